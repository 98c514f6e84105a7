// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's two CSV files: written in UTF-8 with a byte order mark and CR LF,
// read from the forms Excel and WPS save, every line that does not read told.
#include "calc/book_file.h"

#include "ratedata/gbk.h"
#include "ratedata/value_text.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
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

// Reading. The fields of a record are views into the file's text or, for
// a record with quotes, into the reader's copies of them.
using Fields = QVarLengthArray<QStringView, 8>;

struct Record
{
    int line = 0;     // the line it starts on, from 1
    int lastLine = 0; // the line it ends on: a quoted field may hold line ends
    Fields fields;
    bool quoteOpen = false; // a quote not closed before the file ends
};

// Reads a CSV text record by record, blank lines skipped. A record ends at
// a line feed outside quotes, a carriage return before it belonging to the
// line end; a quote opens or closes quoting wherever it stands, and two
// quotes inside quotes are one. A quote still open at the end of the text
// costs only the line where its record starts: reading goes on after it.
class CsvReader
{
public:
    explicit CsvReader(QStringView text)
        : m_text(text)
    {
    }

    // The next record that is not blank; false at the end of the text.
    [[nodiscard]] bool next(Record &record);

private:
    void readQuoted(Record &record);

    QStringView m_text;
    qsizetype m_at = 0;
    int m_line = 1;
    QStringList m_unquoted;
};

bool CsvReader::next(Record &record)
{
    while (m_at < m_text.size()) {
        const qsizetype lineFeed = m_text.indexOf(u'\n', m_at);
        const qsizetype end = lineFeed < 0 ? m_text.size() : lineFeed;
        QStringView line = m_text.sliced(m_at, end - m_at);
        record.fields.clear();
        record.quoteOpen = false;
        record.line = record.lastLine = m_line;
        if (line.contains(u'"')) {
            readQuoted(record);
            return true;
        }
        m_at = end + 1;
        ++m_line;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        qsizetype from = 0;
        for (qsizetype comma = line.indexOf(u','); comma >= 0; comma = line.indexOf(u',', from)) {
            record.fields.append(line.sliced(from, comma - from));
            from = comma + 1;
        }
        record.fields.append(line.sliced(from));
        return true;
    }
    return false;
}

void CsvReader::readQuoted(Record &record)
{
    m_unquoted.clear();
    QString field;
    bool quoted = false;
    int lineEnds = 0;
    const qsizetype size = m_text.size();
    qsizetype i = m_at;
    for (; i < size; ++i) {
        const QChar c = m_text[i];
        if (quoted) {
            if (c != u'"') {
                // On to the next quote at once.
                qsizetype quote = m_text.indexOf(u'"', i);
                if (quote < 0)
                    quote = size;
                const QStringView run = m_text.sliced(i, quote - i);
                field += run;
                lineEnds += int(run.count(u'\n'));
                i = quote - 1;
            } else if (i + 1 < size && m_text[i + 1] == u'"') {
                field += m_text[++i];
            } else {
                quoted = false;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            m_unquoted.append(field);
            field.clear();
        } else if (c == u'\n') {
            break;
        } else if (c != u'\r' || (i + 1 < size && m_text[i + 1] != u'\n')) {
            field += c;
        }
    }
    if (quoted) {
        record.quoteOpen = true;
        const qsizetype lineFeed = m_text.indexOf(u'\n', m_at);
        m_at = lineFeed < 0 ? size : lineFeed + 1;
        ++m_line;
        return;
    }
    m_unquoted.append(field);
    for (const QString &f : std::as_const(m_unquoted))
        record.fields.append(f);
    record.lastLine = m_line + lineEnds;
    m_line = record.lastLine + 1;
    m_at = i + 1;
}

// The text of a file, and the lines in it that are no text.
struct Decoded
{
    QString text;
    std::vector<int> badLines; // in order
    QString badLineWhat;

    [[nodiscard]] bool holdsBadLine(int first, int last) const
    {
        const auto bad = std::lower_bound(badLines.begin(), badLines.end(), first);
        return bad != badLines.end() && *bad <= last;
    }
};

// The line of `bytes` starting at `from`, its line feed kept.
QByteArrayView lineAt(QByteArrayView bytes, qsizetype from)
{
    const qsizetype lineFeed = bytes.indexOf('\n', from);
    return bytes.sliced(from, (lineFeed < 0 ? bytes.size() : lineFeed + 1) - from);
}

// Whether the first line that is not blank is the header in UTF-8.
bool headerInUtf8(QByteArrayView bytes, const QStringList &header)
{
    for (qsizetype from = 0; from < bytes.size();) {
        const QByteArrayView line = lineAt(bytes, from);
        from += line.size();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(line);
        if (!utf8.hasError() && text.trimmed().isEmpty())
            continue;
        return !utf8.hasError() && QStringView(text).trimmed() == header.join(u',');
    }
    return false;
}

// A file in UTF-8 but for some lines: each of those stands as one U+FFFD,
// with its line end.
Decoded utf8ByLine(QByteArrayView bytes)
{
    Decoded file{QString(), {}, QStringLiteral("不是UTF-8编码的文字")};
    int number = 1;
    for (qsizetype from = 0; from < bytes.size(); ++number) {
        const QByteArrayView line = lineAt(bytes, from);
        from += line.size();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(line);
        if (!utf8.hasError()) {
            file.text += text;
            continue;
        }
        file.badLines.push_back(number);
        file.text += QChar::ReplacementCharacter;
        if (line.endsWith('\n'))
            file.text += u'\n';
    }
    return file;
}

// A file in GBK; a byte that starts no GBK character, which the decoder
// makes U+FFFD (a character GBK has not), spoils its line.
Decoded gbkFile(QByteArrayView bytes)
{
    Decoded file{ratedata::decodeGbk(bytes), {}, QStringLiteral("不是UTF-8或GBK编码的文字")};
    int number = 1;
    for (const QChar c : std::as_const(file.text)) {
        if (c == u'\n')
            ++number;
        else if (c == QChar::ReplacementCharacter &&
                 (file.badLines.empty() || file.badLines.back() != number))
            file.badLines.push_back(number);
    }
    return file;
}

// The text of a file as Excel, WPS or this program saved it: UTF-8 where
// the whole file is UTF-8, a byte order mark dropped; else GBK, as a
// spreadsheet on a Chinese system saves it, unless its header is this
// program's in UTF-8, when it is UTF-8 with lines that are not.
Decoded decode(QByteArrayView bytes, const QStringList &header)
{
    if (bytes.startsWith(kBom))
        bytes = bytes.sliced(kBom.size());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    Decoded file{utf8(bytes), {}, {}};
    if (!utf8.hasError())
        return file;
    return headerInUtf8(bytes, header) ? utf8ByLine(bytes) : gbkFile(bytes);
}

// What is wrong with a record as a line of the file, or none.
std::optional<QString> recordProblem(const Decoded &file, const Record &record, qsizetype columns)
{
    if (file.holdsBadLine(record.line, record.lastLine))
        return file.badLineWhat;
    if (record.quoteOpen)
        return QStringLiteral("引号没有配对");
    if (record.fields.size() != columns)
        return QStringLiteral("应有%1项，用逗号隔开，这一行有%2项")
            .arg(columns)
            .arg(record.fields.size());
    return std::nullopt;
}

// What is wrong with the first record as the header, or none.
std::optional<QString> headerProblem(const Decoded &file, const Record &record,
                                     const QStringList &header)
{
    if (file.holdsBadLine(record.line, record.lastLine))
        return file.badLineWhat;
    if (record.quoteOpen ||
        !std::equal(record.fields.begin(), record.fields.end(), header.begin(), header.end()))
        return QStringLiteral("第一行应为表头：") + header.join(u',');
    return std::nullopt;
}

// The header row, the first that is not blank, then each record handed
// to `read`, which returns what is wrong with it or none. Each record that
// does not read is told, in the order of the lines; a file whose header is
// wrong reads nothing more.
template <typename Read>
std::vector<FileProblem> readCsv(QByteArrayView bytes, const QStringList &header, Read read)
{
    const Decoded file = decode(bytes, header);
    CsvReader reader(file.text);
    std::vector<FileProblem> problems;
    Record record;
    if (!reader.next(record))
        return problems;
    if (auto what = headerProblem(file, record, header)) {
        problems.push_back(FileProblem{record.line, *what});
        return problems;
    }
    while (reader.next(record)) {
        auto what = recordProblem(file, record, header.size());
        if (!what)
            what = read(record.fields);
        if (what)
            problems.push_back(FileProblem{record.line, *what});
    }
    return problems;
}

QString quotedText(QStringView text)
{
    return QStringLiteral("“") + text.toString() + QStringLiteral("”");
}

// A line of the book as a deposit, or what is wrong with it.
std::optional<QString> readDeposit(const Fields &f, BookDeposit &d)
{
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
        return QStringLiteral("起存日") + quotedText(f[3]) + QStringLiteral("不是年-月-日的日期");
    d.start = *start;
    d.rate.reset();
    if (!f[4].trimmed().isEmpty()) {
        d.rate = readBookRate(f[4]);
        if (!d.rate)
            return QStringLiteral("存入利率") + quotedText(f[4]) +
                   QStringLiteral("不是不小于0的数字");
    }
    return std::nullopt;
}

// A line of the offers' file into its place in `newRates`, or what is
// wrong with it.
std::optional<QString> readOffer(const Fields &f, NewRates &newRates)
{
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
        return QStringLiteral("利率") + quotedText(f[1]) + QStringLiteral("不是不小于0的数字");
    newRates.offers[index] = Offer{*rate, f[2].toString()};
    return std::nullopt;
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
    BookDeposit d;
    result.problems = readCsv(bytes, kDepositHeader, [&](const Fields &f) {
        auto what = readDeposit(f, d);
        if (!what)
            result.deposits.push_back(d);
        return what;
    });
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
    result.problems = readCsv(bytes, kNewRatesHeader,
                              [&](const Fields &f) { return readOffer(f, result.newRates); });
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
