// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/book_file.h"

#include "ratedata/gbk.h"
#include "ratedata/value_text.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace calc {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

const QStringList kDepositHeader{QStringLiteral("银行或备注"), QStringLiteral("金额"),
                                 QStringLiteral("存期"), QStringLiteral("起存日"),
                                 QStringLiteral("存入利率")};
const QStringList kNewRatesHeader{QStringLiteral("期限"), QStringLiteral("利率"),
                                  QStringLiteral("银行")};

// Writing. A file is made in a std::string, whose appends are inline, and
// handed over as bytes once.

// A field is quoted where it holds a comma, a quote or a line end.
bool needsQuotes(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c == u',' || c == u'"' || c == u'\n' || c == u'\r'; });
}

// A field in UTF-8, quoted where it needs it, its quotes doubled. From the
// first surrogate on, Qt writes the rest, as QString::toUtf8 writes a
// character beyond the BMP and a surrogate alone.
void appendField(std::string &out, QStringView text)
{
    const bool quoted = needsQuotes(text);
    if (quoted)
        out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'"' && quoted) {
            out += "\"\"";
        } else if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        } else {
            QString rest = text.sliced(i).toString();
            if (quoted)
                rest.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out += rest.toUtf8().toStdString();
            break;
        }
    }
    if (quoted)
        out += '"';
}

// The first digits of a number, without trailing zeros, and the power of
// ten of the first: 1.5e+03 is "15" and 3.
struct Digits
{
    char digits[20];
    int count = 0;
    int exponent = 0;
};

// The digits of to_chars' scientific form ("-1.25e-07"), rounded to the
// first `most` as Qt rounds them: a half away from zero, which takes the
// exact digits after them.
Digits digitsOf(const char *begin, const char *end, int most)
{
    Digits d;
    const char *p = begin + (*begin == '-');
    char dropped = 0; // the first digit after the kept ones
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        if (d.count < most)
            d.digits[d.count++] = *p;
        else if (!dropped)
            dropped = *p;
    }
    std::from_chars(p + 1 + (p[1] == '+'), end, d.exponent);
    if (dropped >= '5') {
        int i = d.count - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else { // 9.99 up to 1.00e+1
            d.digits[0] = '1';
            ++d.exponent;
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// The digits as printf's %.{precision}g writes them: plain where the
// exponent is from -4 to below the precision, else as 1.5e+03.
void appendGeneral(std::string &out, bool negative, const Digits &d, int precision)
{
    if (negative)
        out += '-';
    const int x = d.exponent;
    if (x < -4 || x >= precision) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, std::size_t(d.count - 1));
        }
        out += x < 0 ? "e-" : "e+";
        if (std::abs(x) < 10)
            out += '0';
        out += std::to_string(std::abs(x));
    } else if (x >= 0) {
        const int whole = x + 1;
        out.append(d.digits, std::size_t(std::min(whole, d.count)));
        if (d.count < whole)
            out.append(std::size_t(whole - d.count), '0');
        if (d.count > whole) {
            out += '.';
            out.append(d.digits + whole, std::size_t(d.count - whole));
        }
    } else {
        out += "0.";
        out.append(std::size_t(-x - 1), '0');
        out.append(d.digits, std::size_t(d.count));
    }
}

// A number as QString::number(value, 'g', 15) writes it where that reads
// back the same, else as 'g' with 17 digits: the book's files have always
// been written so. For a normal double whose shortest digits that read
// back are 15 or fewer, those are the 15 digits' own (a double keeps 15
// decimal digits); any other is rounded from its exact digits, at most 767.
void appendNumber(std::string &out, double value)
{
    // Qt writes no sign on a zero. No book holds an infinity or a NaN; Qt
    // writes them as it does.
    if (value == 0) {
        out += '0';
        return;
    }
    if (!std::isfinite(value)) {
        out += QString::number(value, 'g', 15).toStdString();
        return;
    }
    const bool negative = value < 0;
    char text[800];
    const char *end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const Digits shortest = digitsOf(text, end, 17);
    if (shortest.count <= 15 && std::isnormal(value)) {
        appendGeneral(out, negative, shortest, 15);
        return;
    }
    end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 770).ptr;
    std::string fifteen;
    appendGeneral(fifteen, negative, digitsOf(text, end, 15), 15);
    double back = 0;
    std::from_chars(fifteen.data(), fifteen.data() + fifteen.size(), back);
    if (back == value)
        out += fifteen;
    else
        appendGeneral(out, negative, digitsOf(text, end, 17), 17);
}

// A date as 2026-03-01; Qt writes the years it writes otherwise.
void appendDate(std::string &out, QDate date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999) {
        out += ratedata::dateText(date).toStdString();
        return;
    }
    char text[11];
    const auto two = [&](char *at, int n) {
        at[0] = char('0' + n / 10);
        at[1] = char('0' + n % 10);
    };
    two(text, year / 100);
    two(text + 2, year % 100);
    text[4] = text[7] = '-';
    two(text + 5, month);
    two(text + 8, day);
    out.append(text, 10);
}

void appendRecord(std::string &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendField(out, fields[i]);
    }
    out += "\r\n";
}

QByteArray bytesOf(const std::string &out)
{
    return QByteArray(out.data(), qsizetype(out.size()));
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
    std::string out = kBom.toStdString();
    out.reserve(64 * (deposits.size() + 1));
    appendRecord(out, kDepositHeader);
    for (const BookDeposit &d : deposits) {
        appendField(out, d.bank);
        out += ',';
        appendNumber(out, d.amount);
        out += ',';
        appendField(out, d.term->caption);
        out += ',';
        appendDate(out, d.start);
        out += ',';
        if (d.rate)
            appendNumber(out, *d.rate);
        out += "\r\n";
    }
    return bytesOf(out);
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
    std::string out = kBom.toStdString();
    appendRecord(out, kNewRatesHeader);
    for (std::size_t i = 0; i < newRates.offers.size(); ++i) {
        const auto &offer = newRates.offers[i];
        if (!offer)
            continue;
        appendField(out, newRateName(i));
        out += ',';
        appendNumber(out, offer->rate);
        out += ',';
        appendField(out, offer->bank);
        out += "\r\n";
    }
    return bytesOf(out);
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
    std::string out = kBom.toStdString();
    appendRecord(out, header);
    for (const QStringList &row : rows)
        appendRecord(out, row);
    return bytesOf(out);
}

} // namespace calc
