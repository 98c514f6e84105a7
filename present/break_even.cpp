// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-table window's handlers: the list of dates, and a chosen table's
// rates and break-even days.
#include "present/break_even.h"

#include "calc/comparison.h"
#include "calc/rate_history.h"
#include "ratedata/value_text.h"

namespace present {

void fillTableList(RateTableValues &window, const ratedata::RateGrid &rates)
{
    for (int table = 0; table < rates.tableCount(); ++table)
        window.tableDates.push_back(ratedata::cellText(rates.cell(ratedata::kDateRow, table)));
}

void onChooseTable(RateTableValues &window, const ratedata::RateGrid &rates, int position)
{
    const RateHistory history(rates);
    const int tables = history.tableCount();
    if (tables <= 0 || position < 0)
        return;
    const int table = position % tables;

    window.rates[0] = history.rateText(table, ratedata::kDemandRow);
    const auto demandRate = history.rate(table, ratedata::kDemandRow);
    for (std::size_t i = 0; i < kTerms.size(); ++i) {
        const Term &term = kTerms[i];
        window.rates[i + 1] = history.rateText(table, term.row);

        // A box gets a figure only when this choice computes one.
        std::string &box = window.breakEvenDays[i];
        box.clear();
        if (table == 0)
            continue;

        const auto oldRate = history.rate(table - 1, term.row);
        const auto newRate = history.rate(table, term.row);
        if (oldRate && newRate && demandRate) {
            if (const auto day =
                    calc::breakEvenDay({*oldRate, *newRate, *demandRate}, term.breakEvenDays))
                box = ratedata::wholeText(*day);
        }

        // A rate cut clears every break-even box; the terms after it may
        // write theirs again.
        if (oldRate && newRate && *newRate < *oldRate) {
            for (std::string &cleared : window.breakEvenDays)
                cleared.clear();
        }
    }
}

} // namespace present
