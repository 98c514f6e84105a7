// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/break_even.h"

#include "ratedata/value_text.h"

namespace calc {

// Finds the first day on which rolling over earns less than keeping the deposit, and fills the
// window's rates and break-even boxes from it. breakEvenDay() tries each whole day before the term
// ends; with old rate 2, new rate 3, demand rate 0 and 365 days, day 121 still earns 2.005 against
// 2, day 122 only 1.997, so it returns 122. onChooseTable() takes the old rate from the column
// before the chosen one.
std::optional<int> breakEvenDay(RateChange rates, double termDays)
{
    const double kept = (rates.oldRate / 365) * termDays;
    for (int day = 1; day <= termDays - 1; ++day) {
        const double rolledOver =
            ((rates.demandRate * day) / 365) + (((termDays - day) / 365) * rates.newRate);
        if (rolledOver < kept)
            return day;
    }
    return std::nullopt;
}

// Appends without clearing, so list positions match the columns, and a second call repeats them.
void fillTableList(RateTableValues &window, const ratedata::RateGrid &rates)
{
    for (qint16 i = 0; i < rates.n1(); ++i)
        window.Combo1.append(ratedata::cellText(rates.cell(ratedata::kDateRow, i)));
}

void onChooseTable(RateTableValues &window, const ratedata::RateGrid &rates, int position)
{
    const int n1 = rates.n1();
    if (n1 <= 0 || position < 0)
        return;
    // Wraps positions past the last column: with 5 tables, position 7 means column 2.
    const int table = position % n1;

    for (int j = 0; j < 7; ++j) {
        const int row = j + 1;
        window.Text8[std::size_t(j)] = ratedata::cellText(rates.cell(row, table));
        if (j == 0)
            continue;

        // A box gets a figure only when this choice computes one.
        QString &box = window.Text6[std::size_t(j - 1)];
        box.clear();
        // The first table has no earlier one to compare with.
        if (table == 0)
            continue;

        const ratedata::Cell previous = rates.cell(row, table - 1);
        const ratedata::Cell chosen = rates.cell(row, table);
        const auto termDays = ratedata::readNumber(window.Label7[std::size_t(j - 1)]);
        const auto oldRate = ratedata::readNumber(previous);
        const auto newRate = ratedata::readNumber(chosen);
        const auto demandRate = ratedata::readNumber(rates.cell(ratedata::kDemandRow, table));
        if (termDays && oldRate && newRate && demandRate) {
            if (const auto day = breakEvenDay({*oldRate, *newRate, *demandRate}, *termDays))
                box = ratedata::wholeText(*day);
        }

        // A rate cut clears every break-even box; the terms after it may
        // write theirs again.
        const auto change = ratedata::compareCells(chosen, previous);
        if (change && *change < 0) {
            for (QString &cleared : window.Text6)
                cleared.clear();
        }
    }
}

} // namespace calc
