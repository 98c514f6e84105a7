// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's rows: maturity, interests and verdict of each deposit on
// one day, and the saver's typing read as amounts, rates and dates.
#include "calc/book.h"

#include "ratedata/chars.h"
#include "ratedata/text.h"
#include "ratedata/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace calc {

namespace {

// A table's rate, none where it is no finite number.
std::optional<double> tableRate(const RateHistory &history, int table, int row)
{
    const auto rate = history.rate(table, row);
    return rate ? finite(*rate) : std::nullopt;
}

// The power of ten of the first significant digit of a number in C's
// form: 2 for 150, -3 for 0.001 and for 1e-3.
long long orderOfMagnitude(std::string_view t)
{
    const std::size_t point = t.find('.');
    const std::size_t e = t.find_first_of("eE");
    const std::size_t mantissaEnd = e == std::string_view::npos ? t.size() : e;
    const std::size_t wholeEnd = std::min(point, mantissaEnd);
    std::size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
    // The power of ten of the digit at hand, before the exponent.
    long long place = static_cast<long long>(wholeEnd - i) - 1;
    long long order = 0;
    bool found = false;
    for (; i < mantissaEnd && !found; ++i) {
        if (t[i] == '.')
            continue;
        if (t[i] != '0') {
            order = place;
            found = true;
        }
        --place;
    }
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negative = j < t.size() && t[j] == '-';
        j += j < t.size() && (t[j] == '+' || t[j] == '-') ? 1 : 0;
        for (; j < t.size(); ++j)
            exponent = std::min(exponent * 10 + (t[j] - '0'), 100'000'000LL);
        exponent = negative ? -exponent : exponent;
    }
    return order + exponent;
}

// A number in C's form with no plain digits-and-point shortcut: a sign,
// digits with at most one point, an exponent; or inf with a sign, or nan.
// An infinity beyond a double; none below the least double above 0, as
// for any other text.
std::optional<double> readCForm(std::string_view t)
{
    std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    const auto lower = [](std::string_view word) {
        std::string out(word);
        for (char &c : out)
            c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        return out;
    };
    if (lower(t.substr(i)) == "inf")
        return t[0] == '-' ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    if (lower(t) == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1 + (i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-'));
        const std::size_t exponentDigits = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            ++j;
        if (j == exponentDigits)
            return std::nullopt;
        i = j;
    }
    if (i != t.size())
        return std::nullopt;
    // from_chars takes no plus sign.
    const char *first = t.data() + (t[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, ec] = ratedata::doubleFromChars(first, t.data() + t.size(), value);
    static_cast<void>(end);
    if (ec != std::errc::result_out_of_range)
        return value;
    // Beyond a double is an infinity; below the least one, no number.
    if (orderOfMagnitude(t) < 0)
        return std::nullopt;
    return t[0] == '-' ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
}

// A number as C writes it, blanks trimmed; none where it is none, an
// infinity where it is beyond a double. Digits with at most one point, as
// nearly every amount and rate is written, are read straight from their
// characters.
std::optional<double> readCNumber(std::string_view t)
{
    bool isPlain = !t.empty() && t.size() <= 32;
    bool point = false;
    bool digit = false;
    for (std::size_t i = 0; isPlain && i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            isPlain = false;
    }
    if (isPlain && digit) {
        double value = 0;
        const auto [end, ec] = ratedata::doubleFromChars(t.data(), t.data() + t.size(), value);
        if (ec != std::errc() || end != t.data() + t.size())
            return std::nullopt;
        return value;
    }
    return readCForm(t);
}

// Whether the digits before a point are grouped in threes by commas, as
// in 10,000 or 1,234,567.89, with nothing but digits after the point.
bool groupedInThrees(std::string_view t)
{
    std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    int digits = 0;
    bool comma = false;
    for (; i < t.size() && t[i] != '.'; ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == ',' && digits > 0 && (comma ? digits == 3 : digits <= 3)) {
            comma = true;
            digits = 0;
        } else {
            return false;
        }
    }
    if (!comma || digits != 3)
        return false;
    for (++i; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
    }
    return true;
}

// A number as a saver's keyboard or spreadsheet writes it, in the form C
// reads: full-width characters (２０，０００, １．３) made plain, thousands
// commas dropped, and, where `percent`, a percent sign after it. None where
// none of this applies.
std::optional<std::string> asCNumber(std::string_view t, bool percent)
{
    std::string c;
    c.reserve(t.size());
    for (std::size_t pos = 0; pos < t.size();) {
        const char32_t u = ratedata::nextChar(t, pos);
        // The full-width forms of ! to ~ stand 0xFEE0 above them.
        ratedata::appendChar(c, u >= 0xFF01 && u <= 0xFF5E ? u - 0xFEE0 : u);
    }
    if (percent && ratedata::endsWith(c, "%")) {
        c.pop_back();
        c = std::string(ratedata::trimSpaces(c));
    }
    if (c.find(',') != std::string::npos) {
        if (!groupedInThrees(c))
            return std::nullopt;
        c.erase(std::remove(c.begin(), c.end(), ','), c.end());
    }
    if (c == t)
        return std::nullopt;
    return c;
}

// A number as typed, blanks around it allowed: as C writes it, else as
// asCNumber reads it. An infinity where it is beyond a double.
std::optional<double> readTypedNumber(std::string_view text, bool percent)
{
    const std::string_view t = ratedata::trimSpaces(text);
    if (const auto value = readCNumber(t))
        return value;
    const auto c = asCNumber(t, percent);
    return c ? readCNumber(*c) : std::nullopt;
}

} // namespace

NewRate demandRate(const RateHistory &history, const NewRates &newRates, Date today)
{
    if (const auto &typed = newRates.demand) {
        NewRate rate;
        rate.rate = typed->rate;
        rate.offered = true;
        rate.bank = typed->bank;
        return rate;
    }
    return tableRateToday(history, ratedata::kDemandRow, today);
}

NewRate tableRateToday(const RateHistory &history, int row, Date today)
{
    NewRate rate;
    rate.table = history.tableInForce(today);
    if (rate.table) {
        rate.tableDate = history.date(*rate.table);
        rate.rate = tableRate(history, *rate.table, row);
    }
    return rate;
}

std::string termName(const Term *term)
{
    return term ? std::string(term->caption) : std::string("活期");
}

bool offerExpired(const Offer &offer, Date today)
{
    return offer.lastDay && *offer.lastDay < today;
}

bool offerApplies(const Offer &offer, const BookDeposit &deposit, Date today)
{
    return offer.term == deposit.term && !offerExpired(offer, today) &&
           offer.minimum <= deposit.amount;
}

int termMonths(const Term &term)
{
    // 三月, 六月, then the years.
    return term.days < 365 ? term.days / 30 : 12 * int(std::lround(term.days / 365.0));
}

Date maturityDate(Date start, const Term &term)
{
    // Date::addMonths keeps the day of the month and, where the month is
    // shorter, takes its last day.
    return start.addMonths(termMonths(term));
}

BookDay::BookDay(const RateHistory &history, const NewRates &newRates, Date today)
    : m_today(today)
    , m_newRates(newRates)
    , m_demand(calc::demandRate(history, newRates, today))
{
    for (std::size_t i = 0; i < m_tableToday.size(); ++i)
        m_tableToday[i] = calc::tableRateToday(history, int(i) + ratedata::kDemandRow, today);
    m_rates.resize(std::size_t(history.tableCount()));
    for (int table = 0; table < history.tableCount(); ++table) {
        if (const auto date = history.date(table))
            m_tables.emplace_back(*date, table);
        for (int row = ratedata::kDemandRow; row < ratedata::kRows; ++row)
            m_rates[std::size_t(table)][std::size_t(row)] = calc::tableRate(history, table, row);
    }
    std::sort(m_tables.begin(), m_tables.end());
}

std::optional<int> BookDay::tableInForce(Date day) const
{
    // The last table dated on or before the day; of tables with one date,
    // the later in the file.
    const auto after = std::upper_bound(m_tables.begin(), m_tables.end(), day,
                                        [](Date d, const auto &table) { return d < table.first; });
    if (after == m_tables.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

BookRow bookRow(const RateHistory &history, const NewRates &newRates, const BookDeposit &deposit,
                Date today)
{
    return bookRow(BookDay(history, newRates, today), deposit);
}

namespace {

// The rate the deposit earns: the slip's, or that of the table in force on
// its start date; and its interest at maturity at that rate.
void setDepositRate(BookRow &row, const BookDay &day, const BookDeposit &deposit)
{
    const Term &term = *deposit.term;
    if (deposit.rate) {
        row.depositRate = deposit.rate;
    } else if (const auto table = day.tableInForce(deposit.start)) {
        row.depositRateTable = table;
        row.depositRate = day.tableRate(*table, term.row);
    }
    if (row.depositRate)
        row.interestAtMaturity = finite(keptInterest(deposit.amount, *row.depositRate, term.days));
}

// A deposit marked 自动转存, at each maturity on or before today: principal
// and interest start again for the same term, at the rate of the table in
// force on that day. It stops at a round whose rate or interest is not
// known, which the row then says.
void rollOverAtMaturity(BookRow &row, const BookDay &day, const Term &term)
{
    while (row.maturity <= day.today() && row.interestAtMaturity) {
        const auto table = day.tableInForce(row.maturity);
        row.roundAmount += shownMoney(*row.interestAtMaturity);
        row.roundStart = row.maturity;
        row.maturity = maturityDate(row.roundStart, term);
        ++row.rounds;
        row.depositRateTable = table;
        row.depositRate = table ? day.tableRate(*table, term.row) : std::nullopt;
        row.interestAtMaturity =
            row.depositRate ? finite(keptInterest(row.roundAmount, *row.depositRate, term.days))
                            : std::nullopt;
    }
}

// Why the deposit has no rate: its table's rate is no number, or no table
// was in force on its start date.
void setNoDepositRateCause(BookRow &row, const Term &term)
{
    if (row.depositRateTable) {
        row.cause = BookRow::Cause::RateNotANumber;
        row.rateNotANumber = RateNotANumber{*row.depositRateTable, term.row};
    } else {
        row.cause = BookRow::Cause::NoTableOnStart;
    }
}

// Whether a rate to roll over at and today's demand rate are both there:
// a term's rate of today's table, where no offer applies, and the demand
// rate. Where one is not, the row says why.
bool hasNewRates(BookRow &row, const BookDay &day, bool noOffer, int termRow)
{
    for (const auto &[rate, gridRow] : {std::pair{&day.tableRateToday(termRow), termRow},
                                        std::pair{&day.demandRate(), ratedata::kDemandRow}}) {
        if (rate->rate || (gridRow == termRow && !noOffer))
            continue;
        if (rate->table) {
            row.cause = BookRow::Cause::RateNotANumber;
            row.rateNotANumber = RateNotANumber{*rate->table, gridRow};
        } else {
            row.cause = BookRow::Cause::NoTableToday;
        }
        return false;
    }
    return true;
}

// A rate to roll over at today: today's table's, or an offer's.
struct Rollover
{
    std::optional<std::size_t> offer; // its index in NewRates::offers
    double rate = 0;
};

// The best rollover open to the deposit's current round today. The
// rolled-over interest rises with the new rate, the rest being the same:
// the best is the highest rate of today's table's, where it is a number,
// and each offer that applies; of equal rates the table's, then the offer
// first in the saver's order. None where there is none.
std::optional<Rollover> bestRollover(const BookDay &day, const BookDeposit &deposit)
{
    std::optional<Rollover> best;
    if (const auto &table = day.tableRateToday(deposit.term->row).rate)
        best = Rollover{std::nullopt, *table};
    if (const auto offer = calc::bestOffer(day, deposit)) {
        const double rate = day.newRates().offers[*offer].rate;
        if (!best || rate > best->rate)
            best = Rollover{offer, rate};
    }
    return best;
}

// The best rollover written into the row, weighed against keeping.
void weighRollover(BookRow &row, const Rollover &best, const BookDay &day, const Term &term,
                   std::int64_t days)
{
    const Deposit round{row.roundAmount, &term, row.roundStart};
    const Comparison c =
        compareAtRates(round, int(days), {*row.depositRate, best.rate, *day.demandRate().rate});
    if (!c.difference || !c.rolledOverInterest || !row.interestAtMaturity) {
        row.cause = BookRow::Cause::AmountTooLarge;
        return;
    }
    row.bestOffer = best.offer;
    row.bestRate = best.rate;
    row.interestRolledOver = c.rolledOverInterest;
    // The saver subtracts the interests she sees: the difference is theirs.
    row.gainToday = shownMoney(*c.rolledOverInterest) - shownMoney(*row.interestAtMaturity);
    row.verdict = c.verdict == Verdict::RollOver ? BookVerdict::RollOver : BookVerdict::Keep;
    if (!c.criticalDaySearched)
        return;
    Date last = c.lastDayToRollOver ? *c.lastDayToRollOver : row.roundStart.addDays(term.days - 1);
    if (best.offer) {
        const auto &closes = day.newRates().offers[*best.offer].lastDay;
        last = closes && *closes < last ? *closes : last;
    }
    row.lastDayToRollOver = last;
    row.lastDayPassed = last < day.today();
}

// A deposit past its maturity and not rolled on: the demand interest of
// today's table since its maturity.
void setUnclaimed(BookRow &row, const BookDay &day)
{
    row.verdict = BookVerdict::Matured;
    if (const auto &demand = day.demandRate().rate)
        row.unclaimedInterest =
            finite(((row.roundAmount * double(-row.daysLeft)) * *demand) / 36500);
}

} // namespace

BookRow bookRow(const BookDay &day, const BookDeposit &deposit)
{
    const Date today = day.today();
    const Term &term = *deposit.term;
    BookRow row;
    row.maturity = maturityDate(deposit.start, term);
    row.roundStart = deposit.start;
    row.roundAmount = deposit.amount;
    setDepositRate(row, day, deposit);
    if (deposit.autoRollover)
        rollOverAtMaturity(row, day, term);
    row.daysLeft = today.daysTo(row.maturity);

    if (row.daysLeft <= 0 && !(deposit.autoRollover && !row.depositRate)) {
        setUnclaimed(row, day);
        return row;
    }
    const std::int64_t days = row.roundStart.daysTo(today);
    if (days < 0) {
        row.cause = BookRow::Cause::StartAfterToday;
        return row;
    }
    if (!row.depositRate) {
        setNoDepositRateCause(row, term);
        return row;
    }
    BookDeposit round = deposit;
    round.amount = row.roundAmount;
    const auto best = bestRollover(day, round);
    if (!hasNewRates(row, day, !best || !best->offer, int(term.row)))
        return row;
    if (days >= term.days) {
        // The term's days have run out before the calendar's maturity date:
        // a deposit made again today would earn nothing more.
        row.verdict = BookVerdict::Keep;
        return row;
    }
    weighRollover(row, *best, day, term, days);
    return row;
}

std::optional<std::size_t> bestOffer(const BookDay &day, const BookDeposit &deposit)
{
    std::optional<std::size_t> best;
    const std::vector<Offer> &offers = day.newRates().offers;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offerApplies(offers[i], deposit, day.today()) &&
            (!best || offers[i].rate > offers[*best].rate))
            best = i;
    }
    return best;
}

std::vector<BookRow> bookRows(const BookDay &day, const std::vector<BookDeposit> &deposits)
{
    std::vector<BookRow> rows;
    rows.reserve(deposits.size());
    for (const BookDeposit &deposit : deposits)
        rows.push_back(bookRow(day, deposit));
    return rows;
}

double shownMoney(double value)
{
    // Away from a half fen, the fen shown is the nearest whole number of
    // fen, and that number over 100 is the double its text reads as: the
    // division rounds once, as reading the text does.
    const double fen = std::fabs(value) * 100;
    if (fen < 1e12) {
        const double whole = std::floor(fen);
        const double part = fen - whole;
        if (std::fabs(part - 0.5) > 0.01) {
            const double shown = (part < 0.5 ? whole : whole + 1) / 100;
            return std::signbit(value) ? -shown : shown;
        }
    }
    const std::string text = ratedata::twoDecimals(value);
    double shown = 0;
    static_cast<void>(ratedata::doubleFromChars(text.data(), text.data() + text.size(), shown));
    return shown;
}

std::optional<double> readBookAmount(std::string_view text)
{
    const auto value = readTypedNumber(text, false);
    if (!value || !(*value > 0 && *value <= kMaxBookAmount))
        return std::nullopt;
    return value;
}

bool amountAboveBound(std::string_view text)
{
    const auto value = readTypedNumber(text, false);
    return value && *value > kMaxBookAmount;
}

std::optional<double> readBookRate(std::string_view text)
{
    const auto value = readTypedNumber(text, true);
    if (!value || !finite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

std::optional<double> readBookMinimum(std::string_view text)
{
    const auto value = readTypedNumber(text, false);
    if (!value || !(*value >= 0 && *value <= kMaxBookAmount))
        return std::nullopt;
    return value;
}

std::optional<Date> readBookDate(std::string_view text)
{
    // Year, month and day as digits, separated by one kind of - or /.
    const std::string_view t = ratedata::trimSpaces(text);
    int parts[3] = {0, 0, 0};
    int part = 0;
    int digits = 0;
    char separator = '\0';
    for (const char c : t) {
        if (c >= '0' && c <= '9') {
            if (++digits > (part == 0 ? 4 : 2))
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else if ((c == '-' || c == '/') && part < 2 && digits > 0 &&
                   (separator == '\0' || c == separator)) {
            separator = c;
            ++part;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits == 0)
        return std::nullopt;
    const Date date(parts[0], parts[1], parts[2]);
    return date.isValid() && parts[0] >= 1000 ? std::optional<Date>(date) : std::nullopt;
}

const Term *termOfCaption(std::string_view text)
{
    const std::string_view caption = ratedata::trimSpaces(text);
    for (const Term &term : kTerms) {
        if (term.caption == caption)
            return &term;
    }
    return nullptr;
}

} // namespace calc
