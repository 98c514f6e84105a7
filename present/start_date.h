// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The start date: a day picked on the calendar is checked against the rate
// grid and the dates the calculator can answer for, shown in the start-date
// box, and turned into the day counts the rollover comparison uses.
#pragma once

#include "calc/terms.h"
#include "present/core.h"
#include "present/host.h"
#include "present/main_values.h"
#include "ratedata/date.h"
#include "ratedata/rate_grid.h"

#include <optional>

namespace present {

using ratedata::Date;

// The date the day counts start from: the first table of the shipped file.
inline const Date kReferenceDate(2004, 10, 29);

// The rate file the calculator was made for, by two of its cells: a table,
// a grid row and the rate it must read as there.
struct CheckedRate
{
    int table;
    int row;
    double rate;
};
// The first table's demand rate and the sixteenth table's five-year rate.
inline constexpr CheckedRate kCheckedRates[] = {{0, ratedata::kDemandRow, 0.72},
                                                {15, kTerms.back().row, 5.25}};
// Whether the grid is the one the calculator was made for: each checked
// cell reads as its rate.
[[nodiscard]] bool gridPassesCheck(const ratedata::RateGrid &rates);

// The days that can be picked with `today` as today: both day counts stay
// within 16 bits. Empty (first after last) when no day satisfies both.
struct DayRange
{
    Date first;
    Date last;
    [[nodiscard]] bool contains(Date day) const { return day >= first && day <= last; }
};
[[nodiscard]] DayRange pickableRange(Date today);

// A click on a calendar day. Checks the grid, writes the start-date box and
// the day counts, and may show notices and end the program; a grid that
// fails the check is said with the reason the file was not read, if it was
// not. A day outside the pickable range is refused: nothing changes. True
// when the start-date box was written, so that the calculate button is what
// the saver presses next.
[[nodiscard]] bool onDateClick(MainValues &form, const ratedata::RateGrid &rates, Date picked,
                               Date today, Host &host,
                               std::optional<ratedata::LoadFailure> loadFailure = std::nullopt);

} // namespace present
