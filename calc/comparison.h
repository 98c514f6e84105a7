// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rollover comparison as a typed calculation: for a deposit, the rate
// history and today, the interest when the deposit is kept to maturity
// against the interest when it is withdrawn today, with the demand rate for
// the days so far, and deposited again at today's rate; their difference,
// the critical day and the verdict. It knows nothing of windows or texts:
// every window that compares calls it, and a presenter words its result.
#pragma once

#include "calc/rate_history.h"
#include "calc/terms.h"
#include "ratedata/date.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace calc {

// Rates in percent a year.
struct RateChange
{
    double oldRate;    // the term's rate the deposit was made at
    double newRate;    // the term's rate it would be made at again
    double demandRate; // the demand rate for the days already deposited
};

struct Deposit
{
    double amount = 0;
    const Term *term = nullptr; // an entry of kTerms
    Date start;
};

// A figure that the arithmetic gives, none where it is not finite (an
// amount too large).
[[nodiscard]] std::optional<double> finite(double value);

// Interest on `amount` kept for the whole term of `termDays` at `rate` (in
// percent a year, 365 days a year).
[[nodiscard]] double keptInterest(double amount, double rate, int termDays);

// Interest on `amount` withdrawn after `days` at the demand rate, then
// deposited again at `newRate` for the rest of the term's length.
[[nodiscard]] double rolloverInterest(double amount, int days, double demandRate, int termDays,
                                      double newRate);

// The first day from 1 up to the term's last day but one on which
// `rolledOver(day)` is below `kept`; none when there is no such day. Both
// the comparison's critical day and the rate table's break-even days are
// this search, each with its own arithmetic.
template <typename RolledOver>
[[nodiscard]] std::optional<int> firstDayBelow(double kept, int termDays, RolledOver rolledOver)
{
    for (int day = 1; day < termDays; ++day) {
        if (rolledOver(day) < kept)
            return day;
    }
    return std::nullopt;
}

// The critical day: the first day of the term, from 1 on, on which rolling
// over earns less than keeping; none when rolling over pays up to the term's
// last day but one.
[[nodiscard]] std::optional<int> criticalDay(double amount, RateChange rates, int termDays);

// The break-even day for one term of `termDays`, per unit of money: the
// first day from 1 on at which rolling over at the new rate, with the demand
// rate for the days passed, earns less than keeping the old rate.
[[nodiscard]] std::optional<int> breakEvenDay(RateChange rates, int termDays);

enum class Verdict {
    RollOver,     // rolling over today earns more
    Keep,         // keeping to maturity earns as much or more
    CannotCompare // a figure could not be computed: see the cause
};

// A rate that does not read as a finite number: which table, which grid row.
struct RateNotANumber
{
    int table;
    int row;
};

struct Comparison
{
    enum class Problem {
        None,
        Matured,       // the term has run out: nothing to compare
        NoTableInForce // no table is dated on or before the start date or today
    };
    Problem problem = Problem::None;

    int days = 0; // days from the start date to today
    // The tables in force on the start date and today, and their dates.
    int startTable = 0;
    int todayTable = 0;
    Date startTableDate;
    Date todayTableDate;
    // The rates used; none where they do not read as numbers.
    std::optional<double> oldRate;
    std::optional<double> newRate;
    std::optional<double> demandRate;

    // Each none where it could not be computed or is not finite. The
    // difference is taken from the two interests as their texts show them.
    std::optional<double> keptInterest;
    std::optional<double> rolledOverInterest;
    std::optional<double> difference;
    // The interest so far: at the demand rate, and at the term's old rate.
    std::optional<double> demandInterestSoFar;
    std::optional<double> fixedInterestSoFar;

    // Rises of the term's rate from the start date's table to today's.
    int rises = 0;
    // The critical day is searched only when the term's rate rose between
    // the two tables in force, and only when the difference was computed.
    bool criticalDaySearched = false;
    std::optional<int> criticalDay; // none: rolling over pays to the end
    // The last day on which rolling over still pays: the critical day less
    // one, counted from the start date. None when none was found.
    std::optional<Date> lastDayToRollOver;

    Verdict verdict = Verdict::CannotCompare;
    // Why nothing could be compared: a rate that is no number, or, when
    // none is named, an amount so large that a figure overflows.
    std::optional<RateNotANumber> rateNotANumber;

    // Days from the date of today's table to today.
    std::int64_t todayTableAge = 0;

    // The rate row of the verdict's prefix: the two tables are in file order.
    [[nodiscard]] bool tablesInOrder() const { return startTable <= todayTable; }
};

// The comparison for a deposit on `today`. A deposit whose term has run out
// by today, or for which no table is in force, gives only that problem.
[[nodiscard]] Comparison compare(const RateHistory &history, const Deposit &deposit, Date today);
// The same with the days deposited as counted elsewhere: the main window
// counts them when the start date is picked.
[[nodiscard]] Comparison compare(const RateHistory &history, const Deposit &deposit, Date today,
                                 int days);

// The same figures at given rates, with no tables: the deposit book's
// rates come from a deposit slip and a bank's offer. It tells neither rises
// nor causes; a comparison without a difference cannot be compared because
// a figure overflows. `days` is below the term's length.
[[nodiscard]] Comparison compareAtRates(const Deposit &deposit, int days, RateChange rates);

// The gain of rolling over on `day` of the term (1 to its last day but
// one), as the comparison would give it on that day with the same tables:
// rolled-over less kept interest, from their texts. None where the
// comparison has no difference.
[[nodiscard]] std::optional<double> gainOnDay(const Comparison &comparison, const Deposit &deposit,
                                              int day);
// The gain on every day of the term, from day 1 to its last day but one:
// element d - 1 is gainOnDay(comparison, deposit, d). Empty where the
// comparison has no difference.
[[nodiscard]] std::vector<std::optional<double>> gainOnEveryDay(const Comparison &comparison,
                                                                const Deposit &deposit);

} // namespace calc
