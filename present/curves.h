// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The figures behind the two pictures, as plain data: the gain of rolling
// over on every day of a deposit's term, with today and the last day on
// which it pays marked, and each rate's steps across the rate tables.
#pragma once

#include "calc/comparison.h"
#include "present/core.h"
#include "ratedata/date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace present {

// The gain on each day of rolling over, from day 1 of the term (the day
// after the start date) to its last day but one.
struct GainCurve
{
    Date start;
    // Element d - 1: the gain of rolling over after d days, on
    // start.addDays(d); none where it could not be computed.
    std::vector<std::optional<double>> gains;
    // Days deposited today, the gain then and its text as the main window
    // shows it (利息收入差).
    int today = 0;
    std::optional<double> todayGain;
    std::string todayGainText;
    // The last day on which rolling over pays, as days from the start date,
    // and what is said of it; none where it was not searched or pays to the
    // end of the term.
    std::optional<int> lastPayingDay;
    std::string lastPayingDayText;
    // Why nothing is drawn, where the comparison cannot be made.
    std::string noComparison;
    // A second line beside the gains, with no marks: a deposit of the book
    // draws the best offer beside the table's rate. Each line's name.
    std::vector<std::optional<double>> otherGains;
    std::string gainsName;
    std::string otherName;

    [[nodiscard]] Date dateOf(int day) const { return start.addDays(day); }
};

// The curve of a deposit on `today`, with the days deposited as the main
// window counts them.
[[nodiscard]] GainCurve gainCurve(const RateHistory &history, const Deposit &deposit, Date today,
                                  int days);

// The words the curve's picture shows: the mark of today ("今天转存：52.6元")
// and the readout of day d ("2026-03-02转存，收益12.5元").
[[nodiscard]] std::string todayMark(const GainCurve &curve);
[[nodiscard]] std::string gainReadout(const GainCurve &curve, int day);

// Each rate of the grid across its tables, for the rate table's picture: the
// tables whose date reads, in file order, and for each of the seven rates
// (demand, then the six terms) its value in each of those tables, none where
// it is no number.
struct RateSteps
{
    std::vector<int> tables;
    std::vector<Date> dates;
    std::array<std::vector<std::optional<double>>, 7> rates;
    std::array<std::string, 7> names;
};
[[nodiscard]] RateSteps rateSteps(const RateHistory &history);

// The readout of the rate table's picture at the i-th table it draws
// ("2015-10-24起：活期0.35 三月1.1 …") and the mark of a chosen table
// ("2015-10-24起执行的利率表").
[[nodiscard]] std::string stepsReadout(const RateSteps &steps, std::size_t i);
[[nodiscard]] std::string tableMark(Date tableDate);

// The days 利率走势 draws for 近五年: the five years up to today, from the
// same day five years before (the 28th of February for a 29th).
struct DateSpan
{
    Date from, to;
};
[[nodiscard]] DateSpan lastFiveYears(Date today);

} // namespace present
