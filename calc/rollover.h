// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A press of the main window's calculate button: the comparison for the
// amount, term and start date the window holds, worded into its boxes, its
// verdict and its messages.
#pragma once

#include "calc/host.h"
#include "calc/main_values.h"
#include "ratedata/rate_grid.h"

#include <QDate>

namespace calc {

// A press of the calculate button. When a figure the comparison needs could
// not be computed, the verdict names why instead of advising. The first
// press of a run on which today's table is 1000 days old or more says that
// the rate file is out of date, after the boxes are filled.
void onCalculate(MainValues &form, const ratedata::RateGrid &rates, QDate today, Host &host);

} // namespace calc
