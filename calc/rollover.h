// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rollover comparison: for the amount, term and start date of the main
// window, the interest when the deposit is kept to maturity against the
// interest when it is withdrawn today and deposited again at today's rate,
// their difference, the critical day and the verdict.
#pragma once

#include "calc/host.h"
#include "calc/main_values.h"
#include "calc/rate_change.h"
#include "ratedata/rate_grid.h"

#include <QDate>

#include <optional>

namespace calc {

// Interest on `amount` kept for the whole term of `termDays` at `rate` (in
// percent a year, 365 days a year).
[[nodiscard]] double keptInterest(double amount, double rate, int termDays);

// Interest on `amount` withdrawn after `days` at the demand rate, then
// deposited again at `newRate` for the rest of the term's length.
[[nodiscard]] double rolloverInterest(double amount, int days, double demandRate, int termDays,
                                      double newRate);

// The critical day: the first day of the term, from 1 on, on which rolling
// over earns less than keeping; none when rolling over pays up to the term's
// last day but one.
[[nodiscard]] std::optional<int> criticalDay(double amount, RateChange rates, int termDays);

// The table in force on a day: the latest dated on or before it, of tables
// with one date the later in the file. Tables whose date does not read are
// passed over. None when no table is dated on or before the day.
[[nodiscard]] std::optional<qint16> tableInForce(const ratedata::RateGrid &rates, QDate day);

// How often the rate in grid row `row` rose from table `from` to table `to`:
// the tables after `from` up to `to`, in file order, whose rate reads above
// the rate of the table before them. A pair that does not read is no rise.
[[nodiscard]] int risesBetween(const ratedata::RateGrid &rates, int row, qint16 from, qint16 to);

// A press of the calculate button. When a figure the comparison needs could
// not be computed, the verdict names why instead of advising. The first
// press of a run on which today's table is 1000 days old or more says that
// the rate file is out of date, after the boxes are filled.
void onCalculate(MainValues &form, const ratedata::RateGrid &rates, QDate today, Host &host);

} // namespace calc
