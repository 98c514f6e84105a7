#include "rate_grid.h"

#include <QFile>
#include <QStringDecoder>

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

} // namespace

QString rateFilePath(const QString &folder)
{
    return folder + u'/' + kRateFileName.toString();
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
    // The GBK decoder keeps a lone lead byte at the very end back, waiting for
    // its trail byte. A line feed after the last byte makes it give that byte
    // up as U+FFFD; the line feed itself is taken off again.
    QByteArray padded(bytes.data(), bytes.size());
    padded.append('\n');
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    QString text = gbk(padded);
    text.chop(1);
    return text;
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
    return fromBytes(file.readAll());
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

    bool tableOpen = false;
    int rowsFilled = 0;
    const auto addRow = [&](QStringView row) {
        if (tableOpen && rowsFilled < kRows)
            grid.m_tables.back()[std::size_t(rowsFilled++)] = row.toString();
    };

    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = trimSpaces(text.mid(start, end - start));

        qsizetype pos = 0;
        for (;;) {
            const qsizetype heading = line.indexOf(kHeading, pos);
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
