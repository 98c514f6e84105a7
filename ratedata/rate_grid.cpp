#include "rate_grid.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace ratedata {
namespace {

// Lines lose their spaces (U+0020 only) at both ends; tabs and ideographic
// spaces stay.
QStringView trimSpaces(QStringView line)
{
    while (!line.isEmpty() && line.front() == u' ')
        line = line.mid(1);
    while (!line.isEmpty() && line.back() == u' ')
        line.chop(1);
    return line;
}

// The first heading word in the line from `from` on, or -1. Lines are
// short, and most hold no heading: a plain scan for its first character.
qsizetype findHeading(QStringView line, qsizetype from)
{
    const QChar first = kHeading.front();
    const qsizetype last = line.size() - kHeading.size();
    for (qsizetype at = from; at <= last; ++at) {
        if (line[at] == first && line.sliced(at, kHeading.size()) == kHeading)
            return at;
    }
    return -1;
}

} // namespace

QString rateFilePath(const QString &folder)
{
    return folder + u'/' + kRateFileName.toString();
}

// The system's GBK decoder takes some twenty instructions a byte. A rate file is mostly ASCII,
// which GBK keeps as it is: runs of ASCII are copied here, and only the runs between them go to the
// decoder. A run ends only where a character ends: a lead byte (0x81 to 0xFE) always takes the next
// byte with it, as the decoder does, whether or not that byte is a valid trail byte.
QString decodeGbk(QByteArrayView bytes)
{
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    // No GBK byte sequence decodes to more UTF-16 units than it has bytes.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    QChar *out = text.data();
    const qsizetype size = bytes.size();

    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    // The last run handed to the decoder, and where its text went.
    QByteArrayView previousRun;
    const QChar *previousText = nullptr;
    qsizetype previousLength = 0;
    qsizetype i = 0;
    while (i < size) {
        // The ASCII run, looked for eight bytes at a time, then widened.
        qsizetype ascii = i;
        for (quint64 word; ascii + 8 <= size; ascii += 8) {
            std::memcpy(&word, data + ascii, 8);
            if (word & 0x8080808080808080ULL)
                break;
        }
        while (ascii < size && data[ascii] < 0x80)
            ++ascii;
        out = reinterpret_cast<QChar *>(
            std::copy(data + i, data + ascii, reinterpret_cast<char16_t *>(out)));
        i = ascii;
        if (i == size)
            break;
        qsizetype end = i;
        while (end < size && data[end] >= 0x80)
            end += data[end] >= 0x81 && data[end] <= 0xFE ? 2 : 1;
        if (end > size) {
            // A lone lead byte at the very end: the decoder keeps it back,
            // waiting for its trail byte, unless a line feed follows, which
            // makes it give the byte up as U+FFFD. The line feed is dropped.
            QByteArray last(bytes.sliced(i).data(), size - i);
            last.append('\n');
            out = gbk.appendToBuffer(out, last) - 1;
        } else if (const QByteArrayView run = bytes.sliced(i, end - i); run == previousRun) {
            // Most runs are the heading word again: decoded as before.
            out = std::copy(previousText, previousText + previousLength, out);
        } else {
            previousRun = run;
            previousText = out;
            out = gbk.appendToBuffer(out, run);
            previousLength = out - previousText;
        }
        i = end;
    }
    text.truncate(out - text.data());
    return text;
}

QString decodeRateFile(QByteArrayView bytes)
{
    const QByteArrayView bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8(bytes.sliced(bom.size()));
    }
    if (bytes.indexOf(kHeading.toUtf8()) >= 0) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return decodeGbk(bytes);
}

RateGrid RateGrid::loadFolder(const QString &folder)
{
    return loadFile(rateFilePath(folder));
}

RateGrid RateGrid::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The bytes go as soon as they are decoded.
    const QString text = decodeRateFile(file.readAll());
    return fromText(text);
}

RateGrid RateGrid::fromBytes(QByteArrayView bytes)
{
    return fromText(decodeRateFile(bytes));
}

// The file is read as one text: every line, trimmed, followed by CR LF. That
// text is cut at every heading word; the piece after a heading is cut into
// lines again, and its first eight lines are the table's rows (the date after
// the heading word, then the seven rates). A piece that ends at the end of the
// file ends with an empty line, since every line is followed by CR LF; a piece
// cut short by the next heading ends with the text before that heading.
//
// Here the text is walked line by line instead of being built: the heading
// word holds no line end, so every heading lies within one line.
RateGrid RateGrid::fromText(QStringView text)
{
    RateGrid grid;
    grid.m_hasText = !text.isEmpty();

    // Every cell is a part of the text, and no two overlap: the cells' texts
    // fit in a buffer as long as the text.
    grid.m_cells.resize(text.size());
    QChar *cells = grid.m_cells.data();
    // Every heading word takes eight characters: room for all the tables at
    // once, reserved, but touched only as tables fill it.
    grid.m_tables.reserve(
        std::size_t(std::min<qsizetype>(kMaxTables, text.size() / kHeading.size())));
    qsizetype cellsUsed = 0;

    bool tableOpen = false;
    int rowsFilled = 0;
    const auto addRow = [&](QStringView row) {
        if (tableOpen && rowsFilled < kRows) {
            grid.m_tables.back()[std::size_t(rowsFilled++)] = {cellsUsed, row.size()};
            std::copy(row.begin(), row.end(), cells + cellsUsed);
            cellsUsed += row.size();
        }
    };

    const qsizetype size = text.size();
    const QChar *chars = text.data();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && chars[end] != u'\r' && chars[end] != u'\n')
            ++end;
        const QStringView line = trimSpaces(text.mid(start, end - start));

        qsizetype pos = 0;
        for (;;) {
            const qsizetype heading = findHeading(line, pos);
            if (heading < 0) {
                addRow(line.mid(pos));
                break;
            }
            addRow(line.mid(pos, heading - pos));
            tableOpen = grid.tableCount() < kMaxTables;
            if (tableOpen) {
                grid.m_tables.emplace_back();
                rowsFilled = 0;
            }
            pos = heading + kHeading.size();
        }

        // CR LF, a lone CR and a lone LF each end a line.
        start = end + 1;
        if (end + 1 < size && text[end] == u'\r' && text[end + 1] == u'\n')
            ++start;
    }
    addRow(QStringView());
    // The buffer keeps its length; the part beyond the cells is never
    // touched, and so takes no memory.
    grid.m_cells.truncate(cellsUsed);
    return grid;
}

Cell RateGrid::cell(int row, int table) const
{
    if (row < 0 || row >= kRows || table < 0 || table >= tableCount())
        return std::nullopt;
    const Span span = m_tables[std::size_t(table)][std::size_t(row)];
    if (span.start < 0)
        return std::nullopt;
    return m_cells.mid(span.start, span.length);
}

qint16 RateGrid::n1() const
{
    return m_hasText ? qint16(tableCount()) : qint16(-1);
}

} // namespace ratedata
