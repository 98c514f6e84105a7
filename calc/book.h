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
    // 自动转存: at each maturity the bank deposits principal and interest
    // again for the same term, at the rate its table lists on that day.
    bool autoRollover = false;

    friend bool operator==(const BookDeposit &a, const BookDeposit &b)
    {
        return a.bank == b.bank && a.amount == b.amount && a.term == b.term && a.start == b.start &&
               a.rate == b.rate && a.autoRollover == b.autoRollover;
    }
};

// What a bank offers a rate on: a plain time deposit or a certificate.
enum class OfferKind {
    Time,   // 定期
    LargeCd // 大额存单
};

// A rate a bank publishes, as the saver typed it: for a term, from a least
// amount, until a last day. A demand rate has no term.
struct Offer
{
    std::string bank;
    const Term *term = nullptr; // an entry of kTerms; none for 活期
    double rate = 0;
    OfferKind kind = OfferKind::Time;
    double minimum = 0;          // 起存金额; 0 for any amount
    std::optional<Date> lastDay; // 截止日期; none for no closing day

    friend bool operator==(const Offer &a, const Offer &b)
    {
        return a.bank == b.bank && a.term == b.term && a.rate == b.rate && a.kind == b.kind &&
               a.minimum == b.minimum && a.lastDay == b.lastDay;
    }
};

// The rates the book weighs beside today's table: the demand rate the
// saver typed for the days already deposited, else the table's, and any
// number of offers for each term, in her order.
struct NewRates
{
    std::optional<Offer> demand;
    std::vector<Offer> offers;

    friend bool operator==(const NewRates &a, const NewRates &b)
    {
        return a.demand == b.demand && a.offers == b.offers;
    }
};

// The name of a term in the offers' file and the windows: its caption, or
// 活期 for none.
[[nodiscard]] std::string termName(const Term *term);

// Whether an offer has closed: its last day lies before today.
[[nodiscard]] bool offerExpired(const Offer &offer, Date today);
// Whether a deposit can roll over into an offer today: one of the same
// term, not closed, whose least amount is not above the deposit's.
[[nodiscard]] bool offerApplies(const Offer &offer, const BookDeposit &deposit, Date today);

// A rate of today's table, or the demand rate the saver typed.
struct NewRate
{
    std::optional<double> rate; // none where today's table's rate is no number
    bool offered = false;       // typed, else today's table
    std::string bank;           // the typed rate's bank
    std::optional<int> table;   // today's table, where the rate is the table's
    std::optional<Date> tableDate;
};

// Today's demand rate, and the table's rate of a term row.
[[nodiscard]] NewRate demandRate(const RateHistory &history, const NewRates &newRates, Date today);
[[nodiscard]] NewRate tableRateToday(const RateHistory &history, int row, Date today);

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

    // A deposit marked 自动转存 starts again at each maturity up to today:
    // the rounds so far, the current round's start and principal. The
    // maturity, the deposit's rate and the interest at maturity are the
    // current round's.
    int rounds = 0;
    Date roundStart;
    double roundAmount = 0;
    // 到期未取: a deposit past maturity and not marked earns the demand rate
    // of today's table from its maturity on.
    std::optional<double> unclaimedInterest;
    // The best rollover weighed today, whose interest, gain and last day
    // the row gives: at the table's rate, or at an offer's (its index in
    // NewRates::offers). Its last day is never after the offer's.
    std::optional<std::size_t> bestOffer;
    std::optional<double> bestRate;
};

// What every row of a book shares on one day: the new rates as they apply
// today, the tables by date, to find the one in force on a start date
// without a pass over them all, and every table's rates, read once.
class BookDay
{
public:
    BookDay(const RateHistory &history, const NewRates &newRates, Date today);

    [[nodiscard]] Date today() const { return m_today; }
    [[nodiscard]] const NewRates &newRates() const { return m_newRates; }
    // Today's demand rate, and today's table's rate of a term row.
    [[nodiscard]] const NewRate &demandRate() const { return m_demand; }
    [[nodiscard]] const NewRate &tableRateToday(int row) const
    {
        return m_tableToday.at(std::size_t(row - ratedata::kDemandRow));
    }
    // As RateHistory::tableInForce.
    [[nodiscard]] std::optional<int> tableInForce(Date day) const;
    // A table's rate of a grid row, none where it is no finite number.
    [[nodiscard]] std::optional<double> tableRate(int table, int row) const
    {
        return m_rates[std::size_t(table)][std::size_t(row)];
    }

private:
    Date m_today;
    NewRates m_newRates;
    NewRate m_demand;
    std::array<NewRate, 7> m_tableToday;        // by grid row, 活期 first
    std::vector<std::pair<Date, int>> m_tables; // by date, then file order
    // Every table's rates, read once: most deposits share a few tables.
    std::vector<std::array<std::optional<double>, ratedata::kRows>> m_rates;
};

[[nodiscard]] BookRow bookRow(const BookDay &day, const BookDeposit &deposit);

// The offer of the highest rate that applies to a deposit today, of equal
// rates the first in the saver's order: its index in NewRates::offers.
[[nodiscard]] std::optional<std::size_t> bestOffer(const BookDay &day, const BookDeposit &deposit);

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
// An offer's least amount: as an amount, or 0.
[[nodiscard]] std::optional<double> readBookMinimum(std::string_view text);
[[nodiscard]] std::optional<Date> readBookDate(std::string_view text);
// Whether a text reads as a number above kMaxBookAmount, or one beyond a
// double: an amount too large for the book.
[[nodiscard]] bool amountAboveBound(std::string_view text);
// A term by its caption (一年); none for any other text.
[[nodiscard]] const Term *termOfCaption(std::string_view text);

} // namespace calc
