// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every handler of the calculator over a rate grid, as a saver would and
// beyond: a date click and a calculate press for several start dates and
// every term, then the choice of every entry of the rate-table list. Returns
// what it found wrong: a box showing what no step could have computed, or a
// handler that ran on after ending the program. Used by the hostile-input
// tests and by the fuzzer.
#pragma once

#include "present/break_even.h"
#include "present/rollover.h"
#include "present/start_date.h"
#include "store/qt_text.h"
#include "support/fake_host.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace fixtures {

namespace detail {

inline bool isNumberOrEmpty(const std::string &box)
{
    if (box.empty())
        return true;
    const auto value = ratedata::readNumber(box);
    return value && std::isfinite(*value);
}

inline bool isDayOrEmpty(const std::string &box, int lastDay, bool noneAllowed)
{
    if (box.empty() || (noneAllowed && box == "无"))
        return true;
    bool ok = false;
    const int day = store::qtext(box).toInt(&ok);
    return ok && day >= 1 && day <= lastDay && box == std::to_string(day);
}

} // namespace detail

inline QStringList exerciseGrid(const ratedata::RateGrid &grid, ratedata::Date today)
{
    QStringList problems;
    const auto problem = [&](const QString &what, const std::string &box) {
        problems.append(what + QStringLiteral(": \"") + store::qtext(box).left(80) + u'"');
    };

    const ratedata::Date starts[] = {today, today.addDays(-30), today.addDays(-400),
                                     ratedata::Date(2011, 3, 1), ratedata::Date(2004, 10, 29)};
    for (const ratedata::Date start : starts) {
        for (const calc::Term &term : calc::kTerms) {
            present::MainValues form;
            form.option = term.option;
            FakeHost click;
            [[maybe_unused]] const bool shown =
                present::onDateClick(form, grid, start, today, click);
            // Past the grid check too: the start date as the click writes it,
            // in a program that did not end.
            form.startDate = ratedata::dateText(start);
            form.daysToToday = std::int16_t(start.daysTo(today));
            FakeHost press;
            present::onCalculate(form, grid, today, press);
            for (const FakeHost *host : {&click, &press}) {
                if (!host->afterEnd.isEmpty())
                    problem(QStringLiteral("ran after the end"),
                            store::utf8(host->afterEnd.join(u'|')));
            }

            for (const std::string *box :
                 {&form.rolledOverInterest, &form.keptInterest, &form.difference,
                  &form.demandInterestSoFar, &form.fixedInterestSoFar}) {
                if (!detail::isNumberOrEmpty(*box))
                    problem(QStringLiteral("interest box"), *box);
            }
            if (!detail::isDayOrEmpty(form.criticalDay, term.days - 1, true))
                problem(QStringLiteral("critical day"), form.criticalDay);
            // Advice only from a difference that was computed; otherwise the
            // verdict says what could not be compared.
            const QString verdict = store::qtext(form.verdict);
            const bool advises = verdict.endsWith(QStringLiteral("转存比较好！")) ||
                                 verdict.endsWith(QStringLiteral("还是不要转存了！"));
            const bool cannotCompare = verdict.startsWith(QStringLiteral("无法比较："));
            if (!verdict.isEmpty() && advises == cannotCompare)
                problem(QStringLiteral("verdict"), form.verdict);
            if (advises && form.difference.empty())
                problem(QStringLiteral("advice without a difference"), form.verdict);
            if (cannotCompare && (!form.difference.empty() || !form.criticalDay.empty()))
                problem(QStringLiteral("difference without figures"), form.difference);
        }
    }

    present::RateTableValues window;
    present::fillTableList(window, grid);
    present::fillTableList(window, grid);
    const int positions = int(std::min<std::size_t>(window.tableDates.size(), 64));
    for (int position = 0; position < positions; ++position) {
        present::onChooseTable(window, grid, position);
        for (std::size_t i = 0; i < window.breakEvenDays.size(); ++i) {
            const int termDays = calc::kTerms[i].breakEvenDays;
            if (!detail::isDayOrEmpty(window.breakEvenDays[i], termDays - 1, false))
                problem(QStringLiteral("break-even day"), window.breakEvenDays[i]);
        }
    }
    return problems;
}

// The same with today as the fuzzer holds it.
inline QStringList exerciseGrid(const ratedata::RateGrid &grid, QDate today)
{
    return exerciseGrid(grid, store::dateOf(today));
}

} // namespace fixtures
