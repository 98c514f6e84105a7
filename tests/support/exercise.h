// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every handler of the calculator over a rate grid, as a saver would and
// beyond: a date click and a calculate press for several start dates and
// every term, then the choice of every entry of the rate-table list. Returns
// what it found wrong: a box showing what no step could have computed, or a
// handler that ran on after ending the program. Used by the hostile-input
// tests and by the fuzzer.
#pragma once

#include "calc/break_even.h"
#include "calc/rollover.h"
#include "calc/start_date.h"
#include "support/fake_host.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace fixtures {

namespace detail {

inline bool isNumberOrEmpty(const QString &box)
{
    if (box.isEmpty())
        return true;
    const auto value = ratedata::readNumber(box);
    return value && std::isfinite(*value);
}

inline bool isDayOrEmpty(const QString &box, int lastDay, bool noneAllowed)
{
    if (box.isEmpty() || (noneAllowed && box == QStringLiteral("无")))
        return true;
    bool ok = false;
    const int day = box.toInt(&ok);
    return ok && day >= 1 && day <= lastDay && box == QString::number(day);
}

} // namespace detail

inline QStringList exerciseGrid(const ratedata::RateGrid &grid, QDate today)
{
    QStringList problems;
    const auto problem = [&](const QString &what, const QString &box) {
        problems.append(what + QStringLiteral(": \"") + box.left(80) + u'"');
    };

    const QDate starts[] = {today, today.addDays(-30), today.addDays(-400), QDate(2011, 3, 1),
                            QDate(2004, 10, 29)};
    for (const QDate start : starts) {
        for (const calc::Term &term : calc::kTerms) {
            calc::MainValues form;
            form.option = term.option;
            FakeHost click;
            [[maybe_unused]] const bool shown = calc::onDateClick(form, grid, start, today, click);
            // Past the grid check too: the start date as the click writes it,
            // in a program that did not end.
            form.startDate = ratedata::dateText(start);
            form.daysToToday = qint16(start.daysTo(today));
            FakeHost press;
            calc::onCalculate(form, grid, today, press);
            for (const FakeHost *host : {&click, &press}) {
                if (!host->afterEnd.isEmpty())
                    problem(QStringLiteral("ran after the end"), host->afterEnd.join(u'|'));
            }

            for (const QString *box :
                 {&form.rolledOverInterest, &form.keptInterest, &form.difference,
                  &form.demandInterestSoFar, &form.fixedInterestSoFar}) {
                if (!detail::isNumberOrEmpty(*box))
                    problem(QStringLiteral("interest box"), *box);
            }
            if (!detail::isDayOrEmpty(form.criticalDay, term.days - 1, true))
                problem(QStringLiteral("critical day"), form.criticalDay);
            // Advice only from a difference that was computed; otherwise the
            // verdict says what could not be compared.
            const bool advises = form.verdict.endsWith(QStringLiteral("转存比较好！")) ||
                                 form.verdict.endsWith(QStringLiteral("还是不要转存了！"));
            const bool cannotCompare = form.verdict.startsWith(QStringLiteral("无法比较："));
            if (!form.verdict.isEmpty() && advises == cannotCompare)
                problem(QStringLiteral("verdict"), form.verdict);
            if (advises && form.difference.isEmpty())
                problem(QStringLiteral("advice without a difference"), form.verdict);
            if (cannotCompare && (!form.difference.isEmpty() || !form.criticalDay.isEmpty()))
                problem(QStringLiteral("difference without figures"), form.difference);
        }
    }

    calc::RateTableValues window;
    calc::fillTableList(window, grid);
    calc::fillTableList(window, grid);
    const int positions = int(std::min<qsizetype>(window.tableDates.size(), 64));
    for (int position = 0; position < positions; ++position) {
        calc::onChooseTable(window, grid, position);
        for (std::size_t i = 0; i < window.breakEvenDays.size(); ++i) {
            const int termDays = calc::kTerms[i].breakEvenDays;
            if (!detail::isDayOrEmpty(window.breakEvenDays[i], termDays - 1, false))
                problem(QStringLiteral("break-even day"), window.breakEvenDays[i]);
        }
    }
    return problems;
}

} // namespace fixtures
