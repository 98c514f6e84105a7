// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate file read into the grid: each line decoded on its own, every heading
// opening a table, and why a file was not read, logged.
#include "ratedata/rate_grid.h"

#include "ratedata/gbk.h"
#include "ratedata/regular_file.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace ratedata {
namespace {

// Warnings by default; QT_LOGGING_RULES="rollover.ratedata.debug=true" also
// logs every file read and its table count.
Q_LOGGING_CATEGORY(lcRatedata, "rollover.ratedata", QtWarningMsg)

std::optional<LoadFailure> failureOf(OpenOutcome outcome)
{
    switch (outcome) {
    case OpenOutcome::Opened:
        return std::nullopt;
    case OpenOutcome::TooLarge:
        return LoadFailure::TooLarge;
    case OpenOutcome::NotRegularFile:
        return LoadFailure::NotRegularFile;
    case OpenOutcome::Locked:
        return LoadFailure::Locked;
    case OpenOutcome::Unreadable:
        break;
    }
    return LoadFailure::Unreadable;
}

const char *describe(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::TooLarge:
        return "larger than the bound";
    case LoadFailure::NotRegularFile:
        return "not a regular file";
    case LoadFailure::Locked:
        return "held open by another program";
    case LoadFailure::Unreadable:
        break;
    }
    return "unreadable";
}

// Lines lose their blanks at both ends; most have none to lose, and keep
// their text as it is.
void trimSpaces(QString &line)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.size() != line.size())
        line = trimmed.toString();
}

// The heading word in GBK.
constexpr QByteArrayView
    kHeadingGbk("\xC8\xCB\xC3\xF1\xB1\xD2\xB4\xE6\xBF\xEE\xC0\xFB\xC2\xCA\xB1\xED");

// GBK whose only bytes above ASCII are heading words, as a heading line
// mostly is, read as GBK reads it; none for any other line. Such lines then
// need no GBK decoder, whose tables cost a megabyte of memory to touch.
std::optional<QString> headingsAndAscii(QByteArrayView line)
{
    QString text;
    for (qsizetype i = 0; i < line.size();) {
        if (line.sliced(i).startsWith(kHeadingGbk)) {
            text += kHeading;
            i += kHeadingGbk.size();
        } else if (uchar(line[i]) < 0x80) {
            text += QLatin1Char(line[i++]);
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// Decodes lines one at a time, as UTF-8 where they are valid UTF-8 and as
// GBK otherwise.
class LineDecoder
{
public:
    QString operator()(QByteArrayView line)
    {
        // ASCII reads alike in both.
        m_utf8.resetState();
        QString text = m_utf8(line);
        if (!m_utf8.hasError())
            return text;
        if (auto plain = headingsAndAscii(line))
            return *std::move(plain);
        return decodeGbk(line);
    }

private:
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// One line of a file: its bytes, cut after kMaxLineBytes, whether one of
// them is above ASCII, as any heading's are, and where the next line starts.
struct RawLine
{
    QByteArrayView bytes;
    bool aboveAscii = false;
    const char *next = nullptr;
};

// The line that starts at `start`, before `finish`. CR LF, a lone CR and a
// lone LF each end a line.
RawLine lineAt(const char *start, const char *finish)
{
    const char *end = start;
    uchar bits = 0;
    for (; end < finish && *end != '\r' && *end != '\n'; ++end)
        bits |= uchar(*end);
    RawLine line{QByteArrayView(start, std::min<qsizetype>(end - start, kMaxLineBytes)),
                 (bits & 0x80) != 0, end + 1};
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

    void addRow(QString row)
    {
        if (wantsRow())
            m_tables.back()[std::size_t(m_filled++)] = std::move(row);
    }

    // A line with heading words: the text before each ends the table before
    // it, and the text after it is the new table's first row, its date.
    void addHeadingLine(const QString &line)
    {
        qsizetype pos = 0;
        for (;;) {
            const qsizetype at = line.indexOf(kHeading, pos);
            if (at < 0) {
                addRow(line.mid(pos));
                return;
            }
            addRow(line.mid(pos, at - pos));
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

QString rateFilePath(const QString &folder)
{
    return folder + u'/' + kRateFileName.toString();
}

QString decodeLine(QByteArrayView line)
{
    return LineDecoder()(line);
}

LoadedRates RateGrid::loadFolder(const QString &folder)
{
    return loadFile(rateFilePath(folder));
}

LoadedRates RateGrid::loadFile(const QString &path)
{
    QFile file;
    std::optional<LoadFailure> failure = failureOf(openRegularFile(file, path, kMaxFileBytes));
    QByteArray bytes;
    if (!failure) {
        // One byte more than the bound tells a file that grew since.
        bytes = file.read(kMaxFileBytes + 1);
        if (bytes.size() > kMaxFileBytes)
            failure = LoadFailure::TooLarge;
        else if (file.error() != QFileDevice::NoError)
            failure = LoadFailure::Unreadable;
    }
    if (failure) {
        qCWarning(lcRatedata, "%s is not read: %s", qUtf8Printable(path), describe(*failure));
        return {RateGrid(), failure};
    }
    RateGrid grid = fromBytes(bytes);
    qCDebug(lcRatedata, "%s: %d tables", qUtf8Printable(path), grid.tableCount());
    return {std::move(grid), std::nullopt};
}

// The file is read line by line; every line is trimmed, and every heading
// word in it opens a table. The text after a heading word, to the end of its
// line, is the table's date; the next seven lines are its rates, and the
// lines after them up to the next heading are ignored. A heading later in
// the same line cuts the text before it, which then ends the table. The file
// ends with an empty line: a table cut short by the end of the file has the
// empty text in the row after its last line.
RateGrid RateGrid::fromBytes(QByteArrayView bytes)
{
    RateGrid grid;
    grid.m_hasText = !bytes.isEmpty();
    const QByteArrayView bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        bytes = bytes.sliced(bom.size());

    TableFiller tables(grid.m_tables);
    LineDecoder decode;
    // A line that holds the heading word, decoded, holds its bytes in GBK or
    // in UTF-8.
    const QByteArray headingUtf8 = kHeading.toUtf8();
    const char *const finish = bytes.data() + bytes.size();
    for (const char *start = bytes.data(); start < finish;) {
        const RawLine raw = lineAt(start, finish);
        start = raw.next;
        // A line that is no row and holds no heading is not decoded.
        const bool heading =
            raw.aboveAscii && (raw.bytes.contains(kHeadingGbk) || raw.bytes.contains(headingUtf8));
        if (!tables.wantsRow() && !heading)
            continue;
        QString line = decode(raw.bytes);
        trimSpaces(line);
        if (heading)
            tables.addHeadingLine(line);
        else
            tables.addRow(std::move(line));
    }
    tables.addRow(QString());
    return grid;
}

Cell RateGrid::cell(int row, int table) const
{
    if (row < 0 || row >= kRows || table < 0 || table >= tableCount())
        return std::nullopt;
    return m_tables[std::size_t(table)][std::size_t(row)];
}

qint16 RateGrid::n1() const
{
    return m_hasText ? qint16(tableCount()) : qint16(-1);
}

} // namespace ratedata
