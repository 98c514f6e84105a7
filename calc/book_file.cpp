// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/book_file.h"

#include "ratedata/value_text.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>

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

// The fields of one line, as views into the line or, for a line with
// quotes, into `unquoted`; none where a quote is not closed.
using Fields = QVarLengthArray<QStringView, 8>;

std::optional<Fields> splitCsvLine(QStringView line, QStringList &unquoted)
{
    Fields fields;
    if (!line.contains(u'"')) {
        qsizetype from = 0;
        for (qsizetype comma = line.indexOf(u','); comma >= 0; comma = line.indexOf(u',', from)) {
            fields.append(line.mid(from, comma - from));
            from = comma + 1;
        }
        fields.append(line.mid(from));
        return fields;
    }
    unquoted.clear();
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
            unquoted.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    unquoted.append(field);
    for (const QString &f : std::as_const(unquoted))
        fields.append(f);
    return fields;
}

// The text of a file: a byte order mark dropped, UTF-8; or the number of
// its first line that is not UTF-8, and the text before that line.
struct Text
{
    QString text;
    std::optional<FileProblem> problem;
};

Text textOf(const QByteArray &bytes)
{
    const QByteArrayView body =
        bytes.startsWith(kBom) ? QByteArrayView(bytes).sliced(kBom.size()) : QByteArrayView(bytes);
    Text result;
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    result.text = whole(body);
    if (!whole.hasError())
        return result;
    // Line by line, to tell the first that is not UTF-8.
    result.text.clear();
    qsizetype from = 0;
    for (int number = 1;; ++number) {
        const qsizetype end = body.indexOf('\n', from);
        const QByteArrayView line = end < 0 ? body.sliced(from) : body.sliced(from, end + 1 - from);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(line);
        if (utf8.hasError()) {
            result.problem = FileProblem{number, QStringLiteral("不是UTF-8编码的文字")};
            return result;
        }
        result.text += decoded;
        if (end < 0)
            return result;
        from = end + 1;
    }
}

QString quotedText(QStringView text)
{
    return QStringLiteral("“") + text.toString() + QStringLiteral("”");
}

// The header row, then each line that is not empty split into `columns`
// fields and handed to `read`, which returns what is wrong or none. Lines
// end in CR LF or LF.
template <typename Read>
std::optional<FileProblem> readCsv(const QByteArray &bytes, const QStringList &header, Read read)
{
    const Text file = textOf(bytes);
    const QStringView text(file.text);
    QStringList unquoted;
    qsizetype from = 0;
    for (int number = 1; from < text.size(); ++number) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const auto fields = splitCsvLine(line, unquoted);
        if (!fields)
            return FileProblem{number, QStringLiteral("引号没有配对")};
        if (fields->size() != header.size())
            return FileProblem{number, QStringLiteral("应有%1项，用逗号隔开，这一行有%2项")
                                           .arg(header.size())
                                           .arg(fields->size())};
        if (number == 1) {
            if (!std::equal(fields->begin(), fields->end(), header.begin()))
                return FileProblem{1, QStringLiteral("第一行应为表头：") + header.join(u',')};
            continue;
        }
        if (auto what = read(*fields))
            return FileProblem{number, *what};
    }
    return file.problem;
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
    if (auto problem =
            readCsv(bytes, kDepositHeader, [&](const Fields &f) -> std::optional<QString> {
                BookDeposit d;
                d.bank = f[0].toString();
                const auto amount = readBookAmount(f[1]);
                if (!amount)
                    return QStringLiteral("金额") + quotedText(f[1]) +
                           (amountAboveBound(f[1]) ? QStringLiteral("太大：最多1000000000000元")
                                                   : QStringLiteral("不是大于0的数字"));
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
            }))
        result.problems.push_back(*problem);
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
    if (auto problem =
            readCsv(bytes, kNewRatesHeader, [&](const Fields &f) -> std::optional<QString> {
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
                result.newRates.offers[index] = Offer{*rate, f[2].toString()};
                return std::nullopt;
            }))
        result.problems.push_back(*problem);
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
