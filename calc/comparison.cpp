// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rollover comparison: interests kept and rolled over, their difference,
// the critical day and the verdict, and the gain on any day of the term.
#include "calc/comparison.h"

#include "ratedata/value_text.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// A figure as its text shows it: rounded to the general number form and
// read back.
std::optional<double> asShown(std::optional<double> value)
{
    return value ? ratedata::shownValue(*value) : std::nullopt;
}

// Rolled-over less kept interest as their texts show them, so that the
// difference shown is that of the figures shown beside it.
std::optional<double> differenceShown(std::optional<double> rolledOverShown,
                                      std::optional<double> keptShown)
{
    if (!rolledOverShown || !keptShown)
        return std::nullopt;
    return finite(*rolledOverShown - *keptShown);
}

std::optional<double> differenceOfTexts(std::optional<double> rolledOver,
                                        std::optional<double> kept)
{
    return differenceShown(asShown(rolledOver), asShown(kept));
}

std::optional<double> rolledOverOnDay(const Comparison &c, const Deposit &deposit, int day)
{
    return finite(
        rolloverInterest(deposit.amount, day, *c.demandRate, deposit.term->days, *c.newRate));
}

// A rate counts as a number only when it is finite.
bool isNumber(std::optional<double> rate)
{
    return rate && std::isfinite(*rate);
}

// The figures of a comparison whose tables were found.
void computeFigures(Comparison &c, const Deposit &deposit)
{
    const double amount = deposit.amount;
    const int termDays = deposit.term->days;
    if (c.demandRate && c.newRate)
        c.rolledOverInterest =
            finite(rolloverInterest(amount, c.days, *c.demandRate, termDays, *c.newRate));
    if (c.oldRate)
        c.keptInterest = finite(keptInterest(amount, *c.oldRate, termDays));
    if (c.demandRate)
        c.demandInterestSoFar = finite(((amount * c.days) * *c.demandRate) / 36500);
    if (c.oldRate)
        c.fixedInterestSoFar = finite(((amount * c.days) * *c.oldRate) / 36500);
    c.difference = differenceOfTexts(c.rolledOverInterest, c.keptInterest);
}

// What cannot be compared: the first rate that is no number, in the order
// the start date's rate, today's rate, today's demand rate; else the amount.
void nameTheCause(Comparison &c, int row)
{
    c.verdict = Verdict::CannotCompare;
    if (!isNumber(c.oldRate))
        c.rateNotANumber = RateNotANumber{c.startTable, row};
    else if (!isNumber(c.newRate))
        c.rateNotANumber = RateNotANumber{c.todayTable, row};
    else if (!isNumber(c.demandRate))
        c.rateNotANumber = RateNotANumber{c.todayTable, ratedata::kDemandRow};
}

// The critical day and the verdict of a comparison with a difference.
void weighDifference(Comparison &c, const Deposit &deposit)
{
    // The critical day is searched only when the term's rate rose.
    c.criticalDaySearched = *c.oldRate < *c.newRate;
    if (c.criticalDaySearched) {
        c.criticalDay = criticalDay(deposit.amount, {*c.oldRate, *c.newRate, *c.demandRate},
                                    deposit.term->days);
        if (c.criticalDay)
            c.lastDayToRollOver = deposit.start.addDays(*c.criticalDay - 1);
    }
    c.verdict = *c.difference > 0 ? Verdict::RollOver : Verdict::Keep;
}

void weigh(Comparison &c, const RateHistory &history, const Deposit &deposit)
{
    weighDifference(c, deposit);
    // Rises of the term's rate between the two tables in force; cuts among
    // them are not rises.
    const int row = deposit.term->row;
    c.rises =
        c.startTable < c.todayTable ? history.risesBetween(row, c.startTable, c.todayTable) : 0;
}

} // namespace

std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

double keptInterest(double amount, double rate, int termDays)
{
    return ((amount * rate) * termDays) / 36500;
}

double rolloverInterest(double amount, int days, double demandRate, int termDays, double newRate)
{
    return amount * (((days * demandRate) / 36500) + (((termDays - days) * newRate) / 36500));
}

std::optional<int> criticalDay(double amount, RateChange rates, int termDays)
{
    const double kept = keptInterest(amount, rates.oldRate, termDays);
    const auto rolledOver = [&](int day) {
        return rolloverInterest(amount, day, rates.demandRate, termDays, rates.newRate);
    };
    // Where the new rate stands clearly above the demand rate, the rolled-over
    // interest falls by the same amount each day: the first day below lies
    // where the line crosses, and the days beside it settle what the
    // arithmetic gives there. A book weighing many offers searches so.
    const double slope = rates.newRate - rates.demandRate;
    const double guess = termDays * (rates.newRate - rates.oldRate) / slope;
    if (!(slope > 1e-6 * std::fabs(rates.newRate)) || !std::isfinite(guess) ||
        !std::isfinite(kept) || !(std::fabs(guess) < 1e9))
        return firstDayBelow(kept, termDays, rolledOver);
    int day = std::clamp(int(std::floor(guess)) + 1, 1, termDays);
    while (day > 1 && rolledOver(day - 1) < kept)
        --day;
    while (day < termDays && !(rolledOver(day) < kept))
        ++day;
    return day < termDays ? std::optional<int>(day) : std::nullopt;
}

std::optional<int> breakEvenDay(RateChange rates, int termDays)
{
    const double days = termDays;
    return firstDayBelow((rates.oldRate / 365) * days, termDays, [&](int day) {
        return ((rates.demandRate * day) / 365) + (((days - day) / 365) * rates.newRate);
    });
}

Comparison compare(const RateHistory &history, const Deposit &deposit, Date today)
{
    return compare(history, deposit, today, int(deposit.start.daysTo(today)));
}

Comparison compare(const RateHistory &history, const Deposit &deposit, Date today, int days)
{
    Comparison c;
    c.days = days;
    if (c.days >= deposit.term->days) {
        c.problem = Comparison::Problem::Matured;
        return c;
    }
    const auto onStart = history.tableInForce(deposit.start);
    const auto onToday = history.tableInForce(today);
    if (!onStart || !onToday) {
        c.problem = Comparison::Problem::NoTableInForce;
        return c;
    }
    c.startTable = *onStart;
    c.todayTable = *onToday;
    c.startTableDate = *history.date(c.startTable);
    c.todayTableDate = *history.date(c.todayTable);
    c.todayTableAge = c.todayTableDate.daysTo(today);

    const int row = deposit.term->row;
    c.oldRate = history.rate(c.startTable, row);
    c.newRate = history.rate(c.todayTable, row);
    c.demandRate = history.rate(c.todayTable, ratedata::kDemandRow);
    computeFigures(c, deposit);
    if (c.difference)
        weigh(c, history, deposit);
    else
        nameTheCause(c, row);
    return c;
}

Comparison compareAtRates(const Deposit &deposit, int days, RateChange rates)
{
    Comparison c;
    c.days = days;
    c.oldRate = rates.oldRate;
    c.newRate = rates.newRate;
    c.demandRate = rates.demandRate;
    computeFigures(c, deposit);
    if (c.difference)
        weighDifference(c, deposit);
    return c;
}

std::optional<double> gainOnDay(const Comparison &comparison, const Deposit &deposit, int day)
{
    if (!comparison.difference)
        return std::nullopt;
    return differenceOfTexts(rolledOverOnDay(comparison, deposit, day), comparison.keptInterest);
}

std::vector<std::optional<double>> gainOnEveryDay(const Comparison &comparison,
                                                  const Deposit &deposit)
{
    std::vector<std::optional<double>> gains;
    if (!comparison.difference)
        return gains;
    // The kept interest is the same on every day: its text is read once.
    const auto keptShown = asShown(comparison.keptInterest);
    gains.reserve(std::size_t(deposit.term->days));
    for (int day = 1; day < deposit.term->days; ++day)
        gains.push_back(
            differenceShown(asShown(rolledOverOnDay(comparison, deposit, day)), keptShown));
    return gains;
}

} // namespace calc
