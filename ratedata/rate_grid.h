// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate grid: the published deposit-rate tables of intr.txt, held as
// texts, and the loader that reads the file into it. A table is one column:
// row 0 its date, rows 1 to 7 the demand, 3-month, 6-month, 1-year, 2-year,
// 3-year and 5-year rates in percent a year. The grid is filled once at
// start-up and only read afterwards.
#pragma once

#include "ratedata/text.h"
#include "ratedata/value_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ratedata {

// Rows of a table.
inline constexpr int kRows = 8;
inline constexpr int kDateRow = 0;
inline constexpr int kDemandRow = 1;

// The table count is a 16-bit whole count, so no more tables than this are
// held; headings beyond it are ignored.
inline constexpr int kMaxTables = 32767;

// A rate file larger than this is not read, as a file without read
// permission is not: the grid stays empty. The shipped file is about 1 KB;
// 32767 tables, each with a line of comment, fit several times over.
inline constexpr std::int64_t kMaxFileBytes = 8 * 1024 * 1024;

// A line longer than this many bytes is cut there; the rest of it is
// ignored. Rates and dates take a dozen bytes, a comment a few hundred.
inline constexpr std::size_t kMaxLineBytes = 1024;

// The word that opens every table heading; the rest of its line is the
// table's date.
inline constexpr std::string_view kHeading = "人民币存款利率表";

// The rate file's name.
inline constexpr std::string_view kRateFileName = "intr.txt";

// Why a rate file gave the empty grid without being read.
enum class LoadFailure {
    TooLarge,       // larger than kMaxFileBytes
    NotRegularFile, // a folder, a pipe, a device
    Unreadable,     // missing, no permission, or a failed read
    Locked,         // held open by another program that shares no reading
};

class RateGrid
{
public:
    RateGrid() = default;

    // The grid of a rate file's bytes, its lines that are not UTF-8 read
    // by the platform's GBK decoder.
    [[nodiscard]] static RateGrid fromBytes(std::string_view bytes, const GbkDecoder &decodeGbk);

    // A cell of the grid; cells the file never filled, and cells of tables
    // beyond the last, have no value. The reference stays good while the
    // grid does.
    [[nodiscard]] const Cell &cell(int row, int table) const;

    // The number of tables held.
    [[nodiscard]] int tableCount() const { return int(m_tables.size()); }

    // The table count as the calculations keep it (`n1`): the number of
    // headings, or -1 when the file held no text at all.
    [[nodiscard]] std::int16_t n1() const;

private:
    std::vector<std::array<Cell, kRows>> m_tables;
    bool m_hasText = false;
};

// A rate file as loaded: its grid, and why it was not read where it was not.
struct LoadedRates
{
    RateGrid grid;
    std::optional<LoadFailure> failure;
};

// The program-wide module: it holds the grid for the whole run, and why the
// rate file was not read where it was not.
struct Module1
{
    RateGrid rates;
    std::optional<LoadFailure> loadFailure;
};

// One line of a rate file, without its line end. Each line is decoded on its
// own: as UTF-8 when its bytes are valid UTF-8 and hold a byte of 0x80 or
// above, otherwise as GBK (code page 936). So a GBK file with tables added
// by an editor that writes UTF-8 reads whole. Bytes that do not decode
// become U+FFFD. A byte order mark that opens a UTF-8 line is dropped.
[[nodiscard]] std::string decodeLine(std::string_view line, const GbkDecoder &decodeGbk);

} // namespace ratedata
