// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book: every deposit the saver holds, each with its maturity
// date, its interest at maturity and today's verdict on rolling it over at
// the new rates, which are today's table or offers she typed. The typed
// core (bookRow) knows nothing of windows; bookRowTexts words a row for the
// book window, the export and the reminders.
#pragma once

#include "calc/comparison.h"
#include "calc/rate_history.h"
#include "calc/terms.h"
#include "ratedata/date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc {

// A deposit as the saver wrote it into the book.
struct BookDeposit
{
    std::string bank; // 银行或备注
    double amount = 0;
    const Term *term = nullptr; // an entry of kTerms
    Date start;
    // The rate on the deposit slip; none: the rate of the table in force on
    // the start date.
    std::optional<double> rate;

    friend bool operator==(const BookDeposit &a, const BookDeposit &b)
    {
        return a.bank == b.bank && a.amount == b.amount && a.term == b.term && a.start == b.start &&
               a.rate == b.rate;
    }
};

// A rate another bank offers, as the saver typed it.
struct Offer
{
    double rate = 0;
    std::string bank;

    friend bool operator==(const Offer &a, const Offer &b)
    {
        return a.rate == b.rate && a.bank == b.bank;
    }
};

// The rates every row's verdict uses, for 活期 and each term: an offer the
// saver typed, or none for today's table. Index 0 is 活期, 1 to 6 the terms
// in the order of kTerms.
struct NewRates
{
    std::array<std::optional<Offer>, 7> offers;

    friend bool operator==(const NewRates &a, const NewRates &b) { return a.offers == b.offers; }
};

// The index in NewRates::offers of a rate grid row: 0 for 活期 (row 1).
[[nodiscard]] constexpr std::size_t offerIndex(int row)
{
    return std::size_t(row - 1);
}

// The name of the new rate at an index of NewRates::offers: 活期, or the
// term's caption. The offers' file names its lines so, and the windows
// caption the new rates so.
[[nodiscard]] std::string newRateName(std::size_t index);

// One of the new rates as it applies today.
struct NewRate
{
    std::optional<double> rate; // none where today's table's rate is no number
    bool offered = false;       // a typed offer, else today's table
    std::string bank;           // the offer's bank
    std::optional<int> table;   // today's table, where the rate is the table's
    std::optional<Date> tableDate;
};

[[nodiscard]] NewRate newRate(const RateHistory &history, const NewRates &newRates, int row,
                              Date today);

// The months a term runs for on the calendar.
[[nodiscard]] int termMonths(const Term &term);

// The maturity date as banks print it: the same day of the month, the
// term's months later, or that month's last day where it has no such day.
[[nodiscard]] Date maturityDate(Date start, const Term &term);

enum class BookVerdict {
    RollOver,     // 转存: rolling over today at the new rates earns more
    Keep,         // 不转存
    Matured,      // 已到期
    CannotCompare // 无法比较, with the cause
};

struct BookRow
{
    enum class Cause {
        None,
        StartAfterToday, // the start date lies after today
        NoTableOnStart,  // no table is in force on the start date, and no rate was typed
        NoTableToday,    // no table is in force today, for a rate not offered
        RateNotANumber,  // see rateNotANumber
        AmountTooLarge   // a figure overflows
    };

    Date maturity;
    std::int64_t daysLeft = 0; // from today to the maturity date; 0 or less once matured
    // The deposit's rate: the slip's, or that of the table in force on the
    // start date (depositRateTable).
    std::optional<double> depositRate;
    std::optional<int> depositRateTable;
    std::optional<double> interestAtMaturity;
    // The interest were it rolled over today: the demand interest so far and
    // the new term's interest (转存后利息).
    std::optional<double> interestRolledOver;
    // Rolled-over less kept interest, were it rolled over today, as the two
    // shown interests differ: each to the fen first.
    std::optional<double> gainToday;
    BookVerdict verdict = BookVerdict::CannotCompare;
    Cause cause = Cause::None;
    std::optional<RateNotANumber> rateNotANumber;
    // The last day on which rolling over still pays, where the new rate is
    // above the deposit's: the critical day less one, or the term's last
    // day but one when rolling over pays to the end.
    std::optional<Date> lastDayToRollOver;
    // Whether that day lies before today: rolling over no longer pays.
    bool lastDayPassed = false;
};

// What every row of a book shares on one day: the new rates as they apply
// today, the tables by date, to find the one in force on a start date
// without a pass over them all, and every table's rates, read once.
class BookDay
{
public:
    BookDay(const RateHistory &history, const NewRates &newRates, Date today);

    [[nodiscard]] Date today() const { return m_today; }
    // The new rate of a rate grid row, today.
    [[nodiscard]] const NewRate &newRate(int row) const { return m_newRates.at(offerIndex(row)); }
    // As RateHistory::tableInForce.
    [[nodiscard]] std::optional<int> tableInForce(Date day) const;
    // A table's rate of a grid row, none where it is no finite number.
    [[nodiscard]] std::optional<double> tableRate(int table, int row) const
    {
        return m_rates[std::size_t(table)][std::size_t(row)];
    }

private:
    Date m_today;
    std::array<NewRate, 7> m_newRates;
    std::vector<std::pair<Date, int>> m_tables; // by date, then file order
    // Every table's rates, read once: most deposits share a few tables.
    std::vector<std::array<std::optional<double>, ratedata::kRows>> m_rates;
};

[[nodiscard]] BookRow bookRow(const BookDay &day, const BookDeposit &deposit);

// The rows of every deposit, in the book's order, on one day.
[[nodiscard]] std::vector<BookRow> bookRows(const BookDay &day,
                                            const std::vector<BookDeposit> &deposits);

// The row of a deposit on `today` at the new rates. The interests follow
// the calculator: 365 days a year and each term's length in days, which for
// the calendar's leap days and for five years (1820 days) differs from the
// days to the maturity date. Once the term's days have run out before the
// maturity date, rolling over gains nothing more: the verdict is 不转存.
[[nodiscard]] BookRow bookRow(const RateHistory &history, const NewRates &newRates,
                              const BookDeposit &deposit, Date today);

// Money as the book shows it, to the fen, as a number: moneyText's value.
[[nodiscard]] double shownMoney(double value);

// The most a deposit in the book can be: 1,000,000,000,000元. A saver's
// deposit is far less, and the book's totals stay finite.
inline constexpr double kMaxBookAmount = 1e12;

// What the saver typed, read strictly: a positive amount of at most
// kMaxBookAmount, a rate of 0 or more, a date written as 2026-03-01 (or
// 2026/3/1). None where it does not read so. Amounts and rates may be
// written as a spreadsheet or a Chinese keyboard writes them: with
// thousands commas (10,000), in full-width characters (２０，０００); a rate
// may end in a percent sign (1.3%, １．３％).
[[nodiscard]] std::optional<double> readBookAmount(std::string_view text);
[[nodiscard]] std::optional<double> readBookRate(std::string_view text);
[[nodiscard]] std::optional<Date> readBookDate(std::string_view text);
// Whether a text reads as a number above kMaxBookAmount, or one beyond a
// double: an amount too large for the book.
[[nodiscard]] bool amountAboveBound(std::string_view text);
// A term by its caption (一年); none for any other text.
[[nodiscard]] const Term *termOfCaption(std::string_view text);

} // namespace calc
