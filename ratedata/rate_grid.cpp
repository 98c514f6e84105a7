// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ratedata/rate_grid.h"

#include "ratedata/gbk.h"
#include "ratedata/regular_file.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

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

    bool tableOpen = false;
    int rowsFilled = 0;
    const auto wantsRow = [&] { return tableOpen && rowsFilled < kRows; };
    const auto addRow = [&](QString row) {
        if (wantsRow())
            grid.m_tables.back()[std::size_t(rowsFilled++)] = std::move(row);
    };

    LineDecoder decode;
    // A line that holds the heading word, decoded, holds its bytes in GBK or
    // in UTF-8.
    const QByteArray headingUtf8 = kHeading.toUtf8();
    const char *const begin = bytes.data();
    const char *const finish = begin + bytes.size();
    for (const char *start = begin; start < finish;) {
        // The line's end, and whether the line has a byte above ASCII,
        // which any heading has.
        const char *end = start;
        uchar bits = 0;
        for (; end < finish && *end != '\r' && *end != '\n'; ++end)
            bits |= uchar(*end);
        const QByteArrayView raw(start, std::min<qsizetype>(end - start, kMaxLineBytes));
        // CR LF, a lone CR and a lone LF each end a line.
        start = end + 1;
        if (end + 1 < finish && end[0] == '\r' && end[1] == '\n')
            ++start;

        // A line that is no row and holds no heading is not decoded.
        const bool heading =
            (bits & 0x80) && (raw.contains(kHeadingGbk) || raw.contains(headingUtf8));
        if (!wantsRow() && !heading)
            continue;
        QString line = decode(raw);
        trimSpaces(line);
        if (!heading) {
            addRow(std::move(line));
            continue;
        }
        qsizetype pos = 0;
        for (;;) {
            const qsizetype at = line.indexOf(kHeading, pos);
            if (at < 0) {
                addRow(line.mid(pos));
                break;
            }
            addRow(line.mid(pos, at - pos));
            tableOpen = grid.tableCount() < kMaxTables;
            if (tableOpen) {
                grid.m_tables.emplace_back();
                rowsFilled = 0;
            }
            pos = at + kHeading.size();
        }
    }
    addRow(QString());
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
