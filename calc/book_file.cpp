// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/book_file.h"

#include "ratedata/value_text.h"

#include <QStringDecoder>

namespace calc {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

const QStringList kDepositHeader{QStringLiteral("银行或备注"), QStringLiteral("金额"),
                                 QStringLiteral("存期"), QStringLiteral("起存日"),
                                 QStringLiteral("存入利率")};
const QStringList kNewRatesHeader{QStringLiteral("期限"), QStringLiteral("利率"),
                                  QStringLiteral("银行")};

// A field quoted where it holds a comma, a quote or a line end.
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A number as short as reads back the same.
QString numberField(double value)
{
    const QString shortest = QString::number(value, 'g', 15);
    return shortest.toDouble() == value ? shortest : QString::number(value, 'g', 17);
}

QByteArray csvLine(const QStringList &fields)
{
    QStringList line;
    for (const QString &field : fields)
        line.append(csvField(field));
    return line.join(u',').toUtf8() + "\r\n";
}

// The fields of one line; none where a quote is not closed.
std::optional<QStringList> splitCsvLine(const QString &line)
{
    if (!line.contains(u'"'))
        return line.split(u',');
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    fields.append(field);
    return fields;
}

// The lines of a file: a byte order mark dropped, CR LF or LF ends, UTF-8.
struct Lines
{
    QStringList lines;
    std::optional<FileProblem> problem;
};

Lines linesOf(const QByteArray &bytes)
{
    const QByteArray body = bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes;
    Lines result;
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = whole(body);
    if (!whole.hasError()) {
        result.lines = text.split(u'\n');
        for (QString &line : result.lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
    } else {
        // Line by line, to tell the first that is not UTF-8.
        const QList<QByteArray> raw = body.split('\n');
        for (qsizetype i = 0; i < raw.size(); ++i) {
            QByteArray line = raw[i];
            if (line.endsWith('\r'))
                line.chop(1);
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString decoded = utf8(line);
            if (utf8.hasError()) {
                result.problem = FileProblem{int(i + 1), QStringLiteral("不是UTF-8编码的文字")};
                return result;
            }
            result.lines.append(decoded);
        }
    }
    // A last line end leaves an empty line after it.
    if (!result.lines.isEmpty() && result.lines.back().isEmpty())
        result.lines.removeLast();
    return result;
}

QString quotedText(const QString &text)
{
    return QStringLiteral("“") + text + QStringLiteral("”");
}

// The header row, then each line that is not empty split into `columns`
// fields and handed to `read`, which returns what is wrong or none.
template <typename Read>
std::optional<FileProblem> readCsv(const QByteArray &bytes, const QStringList &header, Read read)
{
    const Lines lines = linesOf(bytes);
    const int last = lines.problem ? lines.problem->line - 1 : int(lines.lines.size());
    for (int i = 0; i < last; ++i) {
        const QString &line = lines.lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const auto fields = splitCsvLine(line);
        if (!fields)
            return FileProblem{i + 1, QStringLiteral("引号没有配对")};
        if (fields->size() != header.size())
            return FileProblem{i + 1, QStringLiteral("应有%1项，用逗号隔开，这一行有%2项")
                                          .arg(header.size())
                                          .arg(fields->size())};
        if (i == 0) {
            if (*fields != header)
                return FileProblem{1, QStringLiteral("第一行应为表头：") + header.join(u',')};
            continue;
        }
        if (auto what = read(*fields))
            return FileProblem{i + 1, *what};
    }
    return lines.problem;
}

} // namespace

QByteArray depositsCsv(const std::vector<BookDeposit> &deposits)
{
    QByteArray bytes = kBom + csvLine(kDepositHeader);
    for (const BookDeposit &d : deposits)
        bytes += csvLine({d.bank, numberField(d.amount), d.term->caption.toString(),
                          ratedata::dateText(d.start), d.rate ? numberField(*d.rate) : QString()});
    return bytes;
}

ReadDeposits readDepositsCsv(const QByteArray &bytes)
{
    ReadDeposits result;
    if (bytes.isEmpty())
        return result;
    result.problem =
        readCsv(bytes, kDepositHeader, [&](const QStringList &f) -> std::optional<QString> {
            BookDeposit d;
            d.bank = f[0];
            const auto amount = readBookAmount(f[1]);
            if (!amount)
                return QStringLiteral("金额") + quotedText(f[1]) +
                       QStringLiteral("不是大于0的数字");
            d.amount = *amount;
            d.term = termOfCaption(f[2]);
            if (!d.term)
                return QStringLiteral("存期") + quotedText(f[2]) +
                       QStringLiteral("不是三月、六月、一年、二年、三年或五年");
            const auto start = readBookDate(f[3]);
            if (!start)
                return QStringLiteral("起存日") + quotedText(f[3]) +
                       QStringLiteral("不是年-月-日的日期");
            d.start = *start;
            if (!f[4].trimmed().isEmpty()) {
                d.rate = readBookRate(f[4]);
                if (!d.rate)
                    return QStringLiteral("存入利率") + quotedText(f[4]) +
                           QStringLiteral("不是不小于0的数字");
            }
            result.deposits.push_back(d);
            return std::nullopt;
        });
    return result;
}

QByteArray newRatesCsv(const NewRates &newRates)
{
    QByteArray bytes = kBom + csvLine(kNewRatesHeader);
    for (std::size_t i = 0; i < newRates.offers.size(); ++i) {
        const auto &offer = newRates.offers[i];
        if (!offer)
            continue;
        bytes += csvLine({newRateName(i), numberField(offer->rate), offer->bank});
    }
    return bytes;
}

ReadNewRates readNewRatesCsv(const QByteArray &bytes)
{
    ReadNewRates result;
    if (bytes.isEmpty())
        return result;
    result.problem =
        readCsv(bytes, kNewRatesHeader, [&](const QStringList &f) -> std::optional<QString> {
            std::size_t index = 0;
            if (f[0].trimmed() != newRateName(0)) {
                const Term *term = termOfCaption(f[0]);
                if (!term)
                    return QStringLiteral("期限") + quotedText(f[0]) +
                           QStringLiteral("不是活期、三月、六月、一年、二年、三年或五年");
                index = offerIndex(term->row);
            }
            const auto rate = readBookRate(f[1]);
            if (!rate)
                return QStringLiteral("利率") + quotedText(f[1]) +
                       QStringLiteral("不是不小于0的数字");
            result.newRates.offers[index] = Offer{*rate, f[2]};
            return std::nullopt;
        });
    return result;
}

QByteArray csvFile(const QStringList &header, const QList<QStringList> &rows)
{
    QByteArray bytes = kBom + csvLine(header);
    for (const QStringList &row : rows)
        bytes += csvLine(row);
    return bytes;
}

} // namespace calc
