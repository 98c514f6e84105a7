// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A press of the main window's calculate button: the comparison for the
// amount, term and start date the window holds, worded into its boxes, its
// verdict and its messages.
#pragma once

#include "calc/comparison.h"
#include "present/core.h"
#include "present/curves.h"
#include "present/host.h"
#include "present/main_values.h"
#include "ratedata/date.h"
#include "ratedata/rate_grid.h"

#include <optional>
#include <string>

namespace present {

// A press of the calculate button. When a figure the comparison needs could
// not be computed, the verdict names why instead of advising. The first
// press of a run on which today's table is 1000 days old or more says that
// the rate file is out of date, after the boxes are filled.
void onCalculate(MainValues &form, const ratedata::RateGrid &rates, Date today, Host &host);

// The words for an amount that reads as no positive number ("abc", "0"):
// the calculation takes it as the desktop always has, and the phone page
// says these words beside the figures. None for an amount that reads.
[[nodiscard]] std::optional<std::string> amountWarning(const std::string &amount);

// The deposit the window's values hold: the amount, the term chosen and the
// start date as their boxes show them. None while no term is chosen or the
// start date does not read.
[[nodiscard]] std::optional<Deposit> depositOf(const MainValues &form);

// The gain curve of the deposit the values hold, on `today`, with the days
// deposited as the window counted them; none where they hold no deposit.
[[nodiscard]] std::optional<GainCurve> gainCurveOf(const MainValues &form,
                                                   const ratedata::RateGrid &rates, Date today);

} // namespace present
