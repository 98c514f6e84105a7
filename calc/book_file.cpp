// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's two CSV files: written in UTF-8 with a byte order mark and CR LF,
// read from the forms Excel and WPS save, every line that does not read told.
#include "calc/book_file.h"

#include "ratedata/chars.h"
#include "ratedata/text.h"
#include "ratedata/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

namespace calc {

namespace {

const std::string kBom("\xEF\xBB\xBF");

using Header = std::vector<std::string>;
// Each file's header, then the headers of the files earlier versions
// wrote, which read as lines of the same columns with the later ones blank.
const std::vector<Header> kDepositHeaders{
    {"银行或备注", "金额", "存期", "起存日", "存入利率", "自动转存"},
    {"银行或备注", "金额", "存期", "起存日", "存入利率"}};
const std::vector<Header> kNewRatesHeaders{{"期限", "利率", "银行", "种类", "起存金额", "截止日期"},
                                           {"期限", "利率", "银行"}};

// The words of the two kinds of offer and of the 自动转存 mark.
const char *const kTimeKind = "定期";
const char *const kLargeCdKind = "大额存单";
const char *const kMarked = "是";
const char *const kNotMarked = "否";

// Writing. A file is made in a std::string, whose appends are inline, and
// handed over as bytes once.

// A field is quoted where it holds a comma, a quote or a line end.
bool needsQuotes(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; });
}

// A field in UTF-8, quoted where it needs it, its quotes doubled.
void appendField(std::string &out, std::string_view text)
{
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    out += ratedata::replaced(text, "\"", "\"\"");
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

// A number as std::string::number(value, 'g', 15) writes it where that reads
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
        out += std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
        return;
    }
    const bool negative = value < 0;
    char text[800];
    const char *end = ratedata::shortestScientific(text, text + sizeof text, value).ptr;
    const Digits shortest = digitsOf(text, end, 17);
    if (shortest.count <= 15 && std::isnormal(value)) {
        appendGeneral(out, negative, shortest, 15);
        return;
    }
    end =
        ratedata::doubleToChars(text, text + sizeof text, value, std::chars_format::scientific, 770)
            .ptr;
    std::string fifteen;
    appendGeneral(fifteen, negative, digitsOf(text, end, 15), 15);
    double back = 0;
    static_cast<void>(
        ratedata::doubleFromChars(fifteen.data(), fifteen.data() + fifteen.size(), back));
    if (back == value)
        out += fifteen;
    else
        appendGeneral(out, negative, digitsOf(text, end, 17), 17);
}

// A date as 2026-03-01; Qt writes the years it writes otherwise.
void appendDate(std::string &out, Date date)
{
    const int year = date.year();
    const int month = date.month();
    const int day = date.day();
    if (year < 1000 || year > 9999) {
        out += ratedata::dateText(date);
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

void appendRecord(std::string &out, const std::vector<std::string> &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendField(out, fields[i]);
    }
    out += "\r\n";
}

// Reading. The fields of a record are views into the file's text or, for
// a record with quotes, into the reader's copies of them.
using Fields = std::vector<std::string_view>;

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
    explicit CsvReader(std::string_view text)
        : m_text(text)
    {
    }

    // The next record that is not blank; false at the end of the text.
    [[nodiscard]] bool next(Record &record);

private:
    void readQuoted(Record &record);

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    std::vector<std::string> m_unquoted;
};

bool CsvReader::next(Record &record)
{
    while (m_at < m_text.size()) {
        const std::size_t lineFeed = m_text.find('\n', m_at);
        const std::size_t end = lineFeed == std::string_view::npos ? m_text.size() : lineFeed;
        std::string_view line = m_text.substr(m_at, end - m_at);
        record.fields.clear();
        record.quoteOpen = false;
        record.line = record.lastLine = m_line;
        if (line.find('"') != std::string_view::npos) {
            readQuoted(record);
            return true;
        }
        m_at = end + 1;
        ++m_line;
        if (ratedata::endsWith(line, "\r"))
            line.remove_suffix(1);
        if (ratedata::trimSpaces(line).empty())
            continue;
        std::size_t from = 0;
        for (std::size_t comma = line.find(','); comma != std::string_view::npos;
             comma = line.find(',', from)) {
            record.fields.push_back(line.substr(from, comma - from));
            from = comma + 1;
        }
        record.fields.push_back(line.substr(from));
        return true;
    }
    return false;
}

void CsvReader::readQuoted(Record &record)
{
    m_unquoted.clear();
    std::string field;
    bool quoted = false;
    int lineEnds = 0;
    const std::size_t size = m_text.size();
    std::size_t i = m_at;
    for (; i < size; ++i) {
        const char c = m_text[i];
        if (quoted) {
            if (c != '"') {
                // On to the next quote at once.
                std::size_t quote = m_text.find('"', i);
                if (quote == std::string_view::npos)
                    quote = size;
                const std::string_view run = m_text.substr(i, quote - i);
                field += run;
                lineEnds += int(std::count(run.begin(), run.end(), '\n'));
                i = quote - 1;
            } else if (i + 1 < size && m_text[i + 1] == '"') {
                field += m_text[++i];
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            m_unquoted.push_back(field);
            field.clear();
        } else if (c == '\n') {
            break;
        } else if (c != '\r' || (i + 1 < size && m_text[i + 1] != '\n')) {
            field += c;
        }
    }
    if (quoted) {
        record.quoteOpen = true;
        const std::size_t lineFeed = m_text.find('\n', m_at);
        m_at = lineFeed == std::string_view::npos ? size : lineFeed + 1;
        ++m_line;
        return;
    }
    m_unquoted.push_back(field);
    for (const std::string &f : m_unquoted)
        record.fields.push_back(f);
    record.lastLine = m_line + lineEnds;
    m_line = record.lastLine + 1;
    m_at = i + 1;
}

// The text of a file, and the lines in it that are no text.
struct Decoded
{
    std::string text;
    std::vector<int> badLines; // in order
    FileProblem::Kind badLineKind = FileProblem::Kind::NotUtf8;

    [[nodiscard]] bool holdsBadLine(int first, int last) const
    {
        const auto bad = std::lower_bound(badLines.begin(), badLines.end(), first);
        return bad != badLines.end() && *bad <= last;
    }
};

// The line of `bytes` starting at `from`, its line feed kept.
std::string_view lineAt(std::string_view bytes, std::size_t from)
{
    const std::size_t lineFeed = bytes.find('\n', from);
    return bytes.substr(from,
                        (lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1) - from);
}

// UTF-8 bytes as text: a byte order mark that opens them is dropped, as a
// decoder that starts on them drops it. None where they are not UTF-8.
std::optional<std::string_view> utf8Text(std::string_view bytes)
{
    if (!ratedata::isUtf8(bytes))
        return std::nullopt;
    if (ratedata::startsWith(bytes, kBom))
        bytes.remove_prefix(kBom.size());
    return bytes;
}

// Whether the first line that is not blank is one of the headers in UTF-8.
bool headerInUtf8(std::string_view bytes, const std::vector<Header> &headers)
{
    for (std::size_t from = 0; from < bytes.size();) {
        const std::string_view line = lineAt(bytes, from);
        from += line.size();
        const auto text = utf8Text(line);
        if (text && ratedata::trimSpaces(*text).empty())
            continue;
        return text && std::any_of(headers.begin(), headers.end(), [&](const Header &header) {
                   return ratedata::trimSpaces(*text) == ratedata::joined(header, ",");
               });
    }
    return false;
}

// A file in UTF-8 but for some lines: each of those stands as one U+FFFD,
// with its line end.
Decoded utf8ByLine(std::string_view bytes)
{
    Decoded file{std::string(), {}, FileProblem::Kind::NotUtf8};
    int number = 1;
    for (std::size_t from = 0; from < bytes.size(); ++number) {
        const std::string_view line = lineAt(bytes, from);
        from += line.size();
        if (const auto text = utf8Text(line)) {
            file.text += *text;
            continue;
        }
        file.badLines.push_back(number);
        ratedata::appendChar(file.text, ratedata::kReplacement);
        if (ratedata::endsWith(line, "\n"))
            file.text += '\n';
    }
    return file;
}

// A file in GBK; a byte that starts no GBK character, which the decoder
// makes U+FFFD (a character GBK has not), spoils its line.
Decoded gbkFile(std::string_view bytes, const ratedata::GbkDecoder &decodeGbk)
{
    Decoded file{decodeGbk(bytes), {}, FileProblem::Kind::NotUtf8OrGbk};
    const std::string_view replacement = "\xEF\xBF\xBD";
    int number = 1;
    const std::string_view text = file.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            ++number;
        else if (text.compare(i, replacement.size(), replacement) == 0 &&
                 (file.badLines.empty() || file.badLines.back() != number))
            file.badLines.push_back(number);
    }
    return file;
}

// The text of a file as Excel, WPS or this program saved it: UTF-8 where
// the whole file is UTF-8, a byte order mark dropped; else GBK, as a
// spreadsheet on a Chinese system saves it, unless its header is this
// program's in UTF-8, when it is UTF-8 with lines that are not.
Decoded decode(std::string_view bytes, const std::vector<Header> &headers,
               const ratedata::GbkDecoder &decodeGbk)
{
    if (ratedata::startsWith(bytes, kBom))
        bytes.remove_prefix(kBom.size());
    if (const auto text = utf8Text(bytes))
        return Decoded{std::string(*text), {}, {}};
    return headerInUtf8(bytes, headers) ? utf8ByLine(bytes) : gbkFile(bytes, decodeGbk);
}

FileProblem problemAt(const Record &record, FileProblem::Kind kind, std::string_view value = {})
{
    FileProblem problem;
    problem.line = record.line;
    problem.kind = kind;
    problem.value = std::string(value);
    return problem;
}

// What is wrong with a record as a line of the file, or none.
std::optional<FileProblem> recordProblem(const Decoded &file, const Record &record,
                                         std::size_t columns)
{
    if (file.holdsBadLine(record.line, record.lastLine))
        return problemAt(record, file.badLineKind);
    if (record.quoteOpen)
        return problemAt(record, FileProblem::Kind::QuoteOpen);
    if (record.fields.size() != columns) {
        FileProblem problem = problemAt(record, FileProblem::Kind::FieldCount);
        problem.columns = columns;
        problem.fields = record.fields.size();
        return problem;
    }
    return std::nullopt;
}

// The header the first record is, or what is wrong with it as the header.
std::variant<const Header *, FileProblem> headerOf(const Decoded &file, const Record &record,
                                                   const std::vector<Header> &headers)
{
    if (file.holdsBadLine(record.line, record.lastLine))
        return problemAt(record, file.badLineKind);
    for (const Header &header : headers) {
        if (!record.quoteOpen &&
            std::equal(record.fields.begin(), record.fields.end(), header.begin(), header.end()))
            return &header;
    }
    return problemAt(record, FileProblem::Kind::Header, ratedata::joined(headers.front(), ","));
}

// The header row, the first that is not blank, then each record handed
// to `read`, which returns what is wrong with it or none. Each record that
// does not read is told, in the order of the lines; a file whose header is
// wrong reads nothing more.
template <typename Read>
std::vector<FileProblem> readCsv(std::string_view bytes, const std::vector<Header> &headers,
                                 const ratedata::GbkDecoder &decodeGbk, Read read)
{
    const Decoded file = decode(bytes, headers, decodeGbk);
    CsvReader reader(file.text);
    std::vector<FileProblem> problems;
    Record record;
    if (!reader.next(record))
        return problems;
    const auto header = headerOf(file, record, headers);
    if (const auto *problem = std::get_if<FileProblem>(&header)) {
        problems.push_back(*problem);
        return problems;
    }
    const std::size_t columns = std::get<const Header *>(header)->size();
    while (reader.next(record)) {
        auto problem = recordProblem(file, record, columns);
        // An earlier version's line: the later columns blank.
        record.fields.resize(headers.front().size());
        if (!problem) {
            if (const auto kind = read(record.fields))
                problem = problemAt(record, kind->first, kind->second);
        }
        if (problem)
            problems.push_back(*std::move(problem));
    }
    return problems;
}

// What is wrong with a field, and its text.
using FieldProblem = std::optional<std::pair<FileProblem::Kind, std::string_view>>;

// A line of the book as a deposit, or what is wrong with it.
FieldProblem readDeposit(const Fields &f, BookDeposit &d)
{
    using Kind = FileProblem::Kind;
    d.bank = std::string(f[0]);
    const auto amount = readBookAmount(f[1]);
    if (!amount)
        return std::pair{amountAboveBound(f[1]) ? Kind::AmountTooLarge : Kind::BadAmount, f[1]};
    d.amount = *amount;
    d.term = termOfCaption(f[2]);
    if (!d.term)
        return std::pair{Kind::BadTerm, f[2]};
    const auto start = readBookDate(f[3]);
    if (!start)
        return std::pair{Kind::BadStart, f[3]};
    d.start = *start;
    d.rate.reset();
    if (!ratedata::trimSpaces(f[4]).empty()) {
        d.rate = readBookRate(f[4]);
        if (!d.rate)
            return std::pair{Kind::BadRate, f[4]};
    }
    const std::string_view mark = ratedata::trimSpaces(f[5]);
    if (!mark.empty() && mark != kMarked && mark != kNotMarked)
        return std::pair{Kind::BadAutoRollover, f[5]};
    d.autoRollover = mark == kMarked;
    return std::nullopt;
}

// An offer's kind, its least amount and its last day, or what is wrong
// with them: blank, they are 定期, any amount and no closing day.
FieldProblem readOfferTerms(const Fields &f, Offer &offer)
{
    using Kind = FileProblem::Kind;
    const std::string_view kind = ratedata::trimSpaces(f[3]);
    if (!kind.empty() && kind != kTimeKind && kind != kLargeCdKind)
        return std::pair{Kind::BadOfferKind, f[3]};
    offer.kind = kind == kLargeCdKind ? OfferKind::LargeCd : OfferKind::Time;
    if (!ratedata::trimSpaces(f[4]).empty()) {
        const auto minimum = readBookMinimum(f[4]);
        if (!minimum)
            return std::pair{Kind::BadOfferMinimum, f[4]};
        offer.minimum = *minimum;
    }
    if (!ratedata::trimSpaces(f[5]).empty()) {
        offer.lastDay = readBookDate(f[5]);
        if (!offer.lastDay)
            return std::pair{Kind::BadOfferLastDay, f[5]};
    }
    return std::nullopt;
}

// A line of the offers' file into `newRates`, or what is wrong with it. A
// line for 活期 is the demand rate; of several, the last.
FieldProblem readOffer(const Fields &f, NewRates &newRates)
{
    using Kind = FileProblem::Kind;
    Offer offer;
    if (ratedata::trimSpaces(f[0]) != termName(nullptr)) {
        offer.term = termOfCaption(f[0]);
        if (!offer.term)
            return std::pair{Kind::BadOfferTerm, f[0]};
    }
    const auto rate = readBookRate(f[1]);
    if (!rate)
        return std::pair{Kind::BadOfferRate, f[1]};
    offer.rate = *rate;
    offer.bank = std::string(f[2]);
    if (auto problem = readOfferTerms(f, offer))
        return problem;
    if (offer.term)
        newRates.offers.push_back(std::move(offer));
    else
        newRates.demand = std::move(offer);
    return std::nullopt;
}

} // namespace

std::string depositsCsv(const std::vector<BookDeposit> &deposits)
{
    std::string out = kBom;
    out.reserve(64 * (deposits.size() + 1));
    appendRecord(out, kDepositHeaders.front());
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
        out += ',';
        if (d.autoRollover)
            out += kMarked;
        out += "\r\n";
    }
    return out;
}

ReadDeposits readDepositsCsv(std::string_view bytes, const ratedata::GbkDecoder &decodeGbk)
{
    ReadDeposits result;
    if (bytes.empty())
        return result;
    BookDeposit d;
    result.problems = readCsv(bytes, kDepositHeaders, decodeGbk, [&](const Fields &f) {
        auto problem = readDeposit(f, d);
        if (!problem)
            result.deposits.push_back(d);
        return problem;
    });
    return result;
}

namespace {

// An offer's line: its kind always, its least amount and last day where
// it has them.
void appendOffer(std::string &out, const Offer &offer)
{
    appendField(out, termName(offer.term));
    out += ',';
    appendNumber(out, offer.rate);
    out += ',';
    appendField(out, offer.bank);
    out += ',';
    out += offerKindName(offer.kind);
    out += ',';
    if (offer.minimum > 0)
        appendNumber(out, offer.minimum);
    out += ',';
    if (offer.lastDay)
        appendDate(out, *offer.lastDay);
    out += "\r\n";
}

} // namespace

std::string offerKindName(OfferKind kind)
{
    return kind == OfferKind::LargeCd ? kLargeCdKind : kTimeKind;
}

std::string newRatesCsv(const NewRates &newRates)
{
    std::string out = kBom;
    appendRecord(out, kNewRatesHeaders.front());
    if (newRates.demand)
        appendOffer(out, *newRates.demand);
    for (const Offer &offer : newRates.offers)
        appendOffer(out, offer);
    return out;
}

ReadNewRates readNewRatesCsv(std::string_view bytes, const ratedata::GbkDecoder &decodeGbk)
{
    ReadNewRates result;
    if (bytes.empty())
        return result;
    result.problems = readCsv(bytes, kNewRatesHeaders, decodeGbk,
                              [&](const Fields &f) { return readOffer(f, result.newRates); });
    return result;
}

std::string csvFile(const std::vector<std::string> &header,
                    const std::vector<std::vector<std::string>> &rows)
{
    std::string out = kBom;
    appendRecord(out, header);
    for (const std::vector<std::string> &row : rows)
        appendRecord(out, row);
    return out;
}

} // namespace calc
