// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The start date: a day picked on the calendar is checked against the rate
// grid and the dates the calculator can answer for, shown in the start-date
// box, and turned into the day counts the rollover comparison uses.
#pragma once

#include "calc/host.h"
#include "calc/main_values.h"
#include "ratedata/rate_grid.h"

#include <QDate>

namespace calc {

// The date the day counts start from: the first table of the shipped file.
inline const QString kReferenceDate = QStringLiteral("2004 - 10 - 29");

// The days that can be picked with `today` as today: both day counts stay
// within 16 bits. Empty (first after last) when no day satisfies both.
struct DayRange
{
    QDate first;
    QDate last;
    [[nodiscard]] bool contains(QDate day) const { return day >= first && day <= last; }
};
[[nodiscard]] DayRange pickableRange(QDate today);

// A click on a calendar day. Checks the grid, writes the start-date box and
// the day counts, and may show notices and end the program. A day outside
// the pickable range is refused: nothing changes.
void onDateClick(MainValues &form, const ratedata::RateGrid &rates, QDate picked, QDate today,
                 Host &host);

} // namespace calc
