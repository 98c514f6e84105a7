// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Break-even days by term, behind the rate-table window: the list of table
// dates, and for a chosen table its seven rates and, per fixed term, the day
// from which withdrawing a deposit made under the table before it and putting
// it in again at the chosen table's rate no longer pays.
#pragma once

#include "present/core.h"
#include "ratedata/rate_grid.h"

#include <array>
#include <string>
#include <vector>

namespace present {

// The values the rate-table window shows.
struct RateTableValues
{
    std::vector<std::string> tableDates;      // Combo1
    std::array<std::string, 7> rates;         // Text8: demand, then the six fixed terms
    std::array<std::string, 6> breakEvenDays; // Text6: of the six fixed terms
};

// Appends every table's date text to the list, in table order.
void fillTableList(RateTableValues &window, const ratedata::RateGrid &rates);

// The choice of the entry at `position` in the list. The list may hold the
// dates more than once: position a stands for table a mod the table count.
void onChooseTable(RateTableValues &window, const ratedata::RateGrid &rates, int position);

} // namespace present
