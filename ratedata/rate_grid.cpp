// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate file's bytes read into the grid: each line decoded on its own,
// every heading opening a table.
#include "ratedata/rate_grid.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace ratedata {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The heading word in GBK.
constexpr std::string_view
    kHeadingGbk("\xC8\xCB\xC3\xF1\xB1\xD2\xB4\xE6\xBF\xEE\xC0\xFB\xC2\xCA\xB1\xED");

// GBK whose only bytes above ASCII are heading words, as a heading line
// mostly is, read as GBK reads it; none for any other line. Such lines then
// need no GBK decoder, whose tables cost a megabyte of memory to touch.
std::optional<std::string> headingsAndAscii(std::string_view line)
{
    std::string text;
    for (std::size_t i = 0; i < line.size();) {
        if (startsWith(line.substr(i), kHeadingGbk)) {
            text += kHeading;
            i += kHeadingGbk.size();
        } else if (static_cast<unsigned char>(line[i]) < 0x80) {
            text += line[i++];
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// One line of a file: its bytes, cut after kMaxLineBytes, whether one of
// them is above ASCII, as any heading's are, and where the next line starts.
struct RawLine
{
    std::string_view bytes;
    bool aboveAscii = false;
    const char *next = nullptr;
};

// The line that starts at `start`, before `finish`. CR LF, a lone CR and a
// lone LF each end a line.
RawLine lineAt(const char *start, const char *finish)
{
    const char *end = start;
    unsigned char bits = 0;
    for (; end < finish && *end != '\r' && *end != '\n'; ++end)
        bits |= static_cast<unsigned char>(*end);
    const auto length = std::min(std::size_t(end - start), kMaxLineBytes);
    RawLine line{std::string_view(start, length), (bits & 0x80) != 0, end + 1};
    if (end + 1 < finish && end[0] == '\r' && end[1] == '\n')
        ++line.next;
    return line;
}

using Tables = std::vector<std::array<Cell, kRows>>;

// The tables as the lines of a file fill them: a heading word opens a table,
// up to kMaxTables, and the lines after it fill its rows.
class TableFiller
{
public:
    explicit TableFiller(Tables &tables)
        : m_tables(tables)
    {
    }

    [[nodiscard]] bool wantsRow() const { return m_open && m_filled < kRows; }

    void addRow(std::string row)
    {
        if (wantsRow())
            m_tables.back()[std::size_t(m_filled++)] = std::move(row);
    }

    // A line with heading words: the text before each ends the table before
    // it, and the text after it is the new table's first row, its date.
    void addHeadingLine(std::string_view line)
    {
        std::size_t pos = 0;
        for (;;) {
            const std::size_t at = line.find(kHeading, pos);
            if (at == std::string_view::npos) {
                addRow(std::string(line.substr(pos)));
                return;
            }
            addRow(std::string(line.substr(pos, at - pos)));
            m_open = m_tables.size() < std::size_t(kMaxTables);
            if (m_open) {
                m_tables.emplace_back();
                m_filled = 0;
            }
            pos = at + kHeading.size();
        }
    }

private:
    Tables &m_tables;
    bool m_open = false;
    int m_filled = 0;
};

} // namespace

std::string decodeLine(std::string_view line, const GbkDecoder &decodeGbk)
{
    // ASCII reads alike in both.
    if (isUtf8(line)) {
        if (startsWith(line, kBom))
            line.remove_prefix(kBom.size());
        return std::string(line);
    }
    if (auto plain = headingsAndAscii(line))
        return *std::move(plain);
    return decodeGbk(line);
}

// The file is read line by line; every line is trimmed, and every heading
// word in it opens a table. The text after a heading word, to the end of its
// line, is the table's date; the next seven lines are its rates, and the
// lines after them up to the next heading are ignored. A heading later in
// the same line cuts the text before it, which then ends the table. The file
// ends with an empty line: a table cut short by the end of the file has the
// empty text in the row after its last line.
RateGrid RateGrid::fromBytes(std::string_view bytes, const GbkDecoder &decodeGbk)
{
    RateGrid grid;
    grid.m_hasText = !bytes.empty();
    if (startsWith(bytes, kBom))
        bytes.remove_prefix(kBom.size());

    TableFiller tables(grid.m_tables);
    const char *const finish = bytes.data() + bytes.size();
    for (const char *start = bytes.data(); start < finish;) {
        const RawLine raw = lineAt(start, finish);
        start = raw.next;
        // A line that holds the heading word, decoded, holds its bytes in GBK
        // or in UTF-8. A line that is no row and holds no heading is not
        // decoded.
        const bool heading = raw.aboveAscii && (raw.bytes.find(kHeadingGbk) != std::string::npos ||
                                                raw.bytes.find(kHeading) != std::string::npos);
        if (!tables.wantsRow() && !heading)
            continue;
        const std::string line = decodeLine(raw.bytes, decodeGbk);
        const std::string_view trimmed = trimBlanks(line);
        if (heading)
            tables.addHeadingLine(trimmed);
        else
            tables.addRow(std::string(trimmed));
    }
    tables.addRow(std::string());
    return grid;
}

const Cell &RateGrid::cell(int row, int table) const
{
    static const Cell kNoValue;
    if (row < 0 || row >= kRows || table < 0 || table >= tableCount())
        return kNoValue;
    return m_tables[std::size_t(table)][std::size_t(row)];
}

std::int16_t RateGrid::n1() const
{
    return m_hasText ? std::int16_t(tableCount()) : std::int16_t(-1);
}

} // namespace ratedata
