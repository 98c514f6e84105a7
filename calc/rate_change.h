// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The three rates a rollover weighs, named, so that no caller can pass them
// in the wrong order.
#pragma once

namespace calc {

// Rates in percent a year.
struct RateChange
{
    double oldRate;    // the term's rate the deposit was made at
    double newRate;    // the term's rate it would be made at again
    double demandRate; // the demand rate for the days already deposited
};

} // namespace calc
