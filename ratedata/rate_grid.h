// The rate grid: the published deposit-rate tables of intr.txt, held as
// texts, and the loader that reads the file into it. A table is one column:
// row 0 its date, rows 1 to 7 the demand, 3-month, 6-month, 1-year, 2-year,
// 3-year and 5-year rates in percent a year. The grid is filled once at
// start-up and only read afterwards.
#pragma once

#include "value_text.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace ratedata {

// Rows of a table.
inline constexpr int kRows = 8;
inline constexpr int kDateRow = 0;
inline constexpr int kDemandRow = 1;

// The table count is a 16-bit whole count, so no more tables than this are
// held; headings beyond it are ignored.
inline constexpr int kMaxTables = 32767;

// The word that opens every table heading; the rest of its line is the
// table's date.
inline constexpr QStringView kHeading = u"人民币存款利率表";

// The rate file's name and the path of it in a folder.
inline constexpr QStringView kRateFileName = u"intr.txt";
[[nodiscard]] QString rateFilePath(const QString &folder);

class RateGrid
{
public:
    RateGrid() = default;

    // Reads the rate file; a file that cannot be opened or read gives the
    // empty grid.
    [[nodiscard]] static RateGrid loadFile(const QString &path);
    // Reads intr.txt in the given folder.
    [[nodiscard]] static RateGrid loadFolder(const QString &folder);
    // The grid of a rate file's bytes.
    [[nodiscard]] static RateGrid fromBytes(QByteArrayView bytes);
    // The grid of a rate file's text, once decoded.
    [[nodiscard]] static RateGrid fromText(QStringView text);

    // A cell of the grid; cells the file never filled, and cells of tables
    // beyond the last, have no value.
    [[nodiscard]] Cell cell(int row, int table) const;

    // The number of tables held.
    [[nodiscard]] int tableCount() const { return int(m_tables.size()); }

    // The table count as the calculations keep it (`n1`): the number of
    // headings, or -1 when the file held no text at all.
    [[nodiscard]] qint16 n1() const;

private:
    // Where a cell's text stands in m_cells; a negative start for no value.
    // One text for all cells keeps a large file from costing an allocation
    // for every cell.
    struct Span
    {
        qsizetype start = -1;
        qsizetype length = 0;
    };

    std::vector<std::array<Span, kRows>> m_tables;
    QString m_cells;
    bool m_hasText = false;
};

// The program-wide module: it holds the grid for the whole run.
struct Module1
{
    RateGrid rates;
};

// The text of a rate file. GBK (code page 936) unless the bytes start with
// the UTF-8 byte-order mark, or are valid UTF-8 and hold the heading word in
// UTF-8. Bytes that do not decode become U+FFFD.
[[nodiscard]] QString decodeRateFile(QByteArrayView bytes);

// GBK bytes decoded, alike to handing them all at once to QStringDecoder
// ("GBK"), a lone lead byte at the end included, but faster on the ASCII that
// makes up most of a rate file.
[[nodiscard]] QString decodeGbk(QByteArrayView bytes);

} // namespace ratedata
