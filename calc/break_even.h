// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Break-even days by term, behind the rate-table window: the list of table
// dates, and for a chosen table its seven rates and, per fixed term, the day
// from which withdrawing a deposit made under the table before it and putting
// it in again at the chosen table's rate no longer pays.
#pragma once

#include "calc/rate_change.h"
#include "ratedata/rate_grid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace calc {

// The values the rate-table window shows.
struct RateTableValues
{
    QStringList Combo1;           // the list of table dates
    std::array<QString, 7> Text8; // rates: demand, then the six fixed terms
    std::array<QString, 6> Text6; // break-even days of the six fixed terms
    // Term days of the six fixed terms; five years count 1825 days here.
    std::array<QString, 6> Label7{QStringLiteral("90"),   QStringLiteral("180"),
                                  QStringLiteral("365"),  QStringLiteral("730"),
                                  QStringLiteral("1095"), QStringLiteral("1825")};
};

// The break-even day for one term of `termDays`, per unit of money: the first
// day from 1 on at which rolling over at the new rate, with the demand rate
// for the days passed, earns less than keeping the old rate. None when there
// is none up to the term's last day but one.
[[nodiscard]] std::optional<int> breakEvenDay(RateChange rates, double termDays);

// Appends every table's date text to the list, in table order.
void fillTableList(RateTableValues &window, const ratedata::RateGrid &rates);

// The choice of the entry at `position` in the list. The list may hold the
// dates more than once: position a stands for table a mod the table count.
void onChooseTable(RateTableValues &window, const ratedata::RateGrid &rates, int position);

} // namespace calc
