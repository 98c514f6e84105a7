// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the two pictures: the gain on each day of a term, and each
// rate's steps across the tables.
#include "present/curves.h"

#include "present/texts.h"
#include "ratedata/value_text.h"

#include <cmath>

namespace present {

GainCurve gainCurve(const RateHistory &history, const Deposit &deposit, Date today, int days)
{
    GainCurve curve;
    curve.start = deposit.start;
    curve.today = days;
    // Both early returns below leave the gains and today's text empty and put the reason in
    // noComparison.
    const Comparison c = calc::compare(history, deposit, today, days);
    if (c.problem != Comparison::Problem::None) {
        // Every problem other than Matured is worded as no table being in force.
        curve.noComparison =
            c.problem == Comparison::Problem::Matured ? texts::kMatured : texts::kNoTableInForce;
        return curve;
    }
    if (c.verdict == Verdict::CannotCompare) {
        curve.noComparison = texts::verdict(c, history, *deposit.term);
        return curve;
    }
    curve.gains = calc::gainOnEveryDay(c, deposit);
    curve.todayGain = c.difference;
    // A figure without a text leaves this empty, and todayMark then writes no mark.
    curve.todayGainText = ratedata::numberText(*c.difference).value_or(std::string());
    if (c.lastDayToRollOver) {
        // A day number counted from the deposit's start, like curve.today.
        curve.lastPayingDay = int(deposit.start.daysTo(*c.lastDayToRollOver));
        curve.lastPayingDayText = texts::lastDayToRollOver(c);
    }
    return curve;
}

namespace {

// A gain as the curve's readout says it, or that it could not be computed.
std::string yuan(std::optional<double> value)
{
    // An absent gain and one that numberText cannot word both end as 无法计算.
    const auto text = value ? ratedata::numberText(*value) : std::nullopt;
    return text ? *text + "元" : std::string("无法计算");
}

} // namespace

std::string todayMark(const GainCurve &curve)
{
    // A curve with nothing compared has no gain today to mark.
    return curve.todayGainText.empty() ? std::string() : "今天转存：" + curve.todayGainText + "元";
}

std::string gainReadout(const GainCurve &curve, int day)
{
    // Days count from 1 and positions from 0. The test for day >= 1 comes first so that a negative
    // day is not converted to a huge index. Outside the curve the date is still named, with the
    // gain as 无法计算.
    const auto gain = day >= 1 && std::size_t(day) <= curve.gains.size()
                          ? curve.gains[std::size_t(day - 1)]
                          : std::nullopt;
    return ratedata::dateText(curve.dateOf(day)) + "转存，收益" + yuan(gain);
}

std::string stepsReadout(const RateSteps &steps, std::size_t i)
{
    std::string text = ratedata::dateText(steps.dates[i]) + "起：";
    for (std::size_t j = 0; j < steps.rates.size(); ++j) {
        // i must be a position within dates; each rate's list has an entry there, empty where the
        // table has no rate.
        const auto &rate = steps.rates[j][i];
        text +=
            steps.names[j] + (rate ? ratedata::numberText(*rate).value_or(std::string()) : "无");
        if (j + 1 < steps.rates.size())
            text += ' ';
    }
    return text;
}

std::string tableMark(Date tableDate)
{
    return ratedata::dateText(tableDate) + "起执行的利率表";
}

RateSteps rateSteps(const RateHistory &history)
{
    RateSteps steps;
    steps.names[0] = std::string("活期");
    for (std::size_t i = 0; i < kTerms.size(); ++i)
        steps.names[i + 1] = kTerms[i].caption;
    for (int table = 0; table < history.tableCount(); ++table) {
        // A table without a date is skipped, so positions can differ from table numbers, and
        // tables keeps the originals. If table 1 of 0, 1 and 2 has no date, position 1 stands for
        // table 2.
        const auto date = history.date(table);
        if (!date)
            continue;
        steps.tables.push_back(table);
        steps.dates.push_back(*date);
        for (std::size_t j = 0; j < steps.rates.size(); ++j) {
            const int row = j == 0 ? ratedata::kDemandRow : kTerms[j - 1].row;
            auto rate = history.rate(table, row);
            // A rate that is not finite is emptied but still added, so that every list stays as
            // long as dates.
            if (rate && !std::isfinite(*rate))
                rate.reset();
            steps.rates[j].push_back(rate);
        }
    }
    return steps;
}

DateSpan lastFiveYears(Date today)
{
    return {today.addYears(-5), today};
}

} // namespace present
