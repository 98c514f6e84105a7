// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// One measurement as the bench programs print it, for scripts/bench to
// format: tab-separated fields, one row a line, the numbers plain.
//   id, measure, ours, against, what it is measured against, unit, goal
// The id names the row for the script; the ratio is ours / against; an
// empty goal is none.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// The median of the runs of one measurement.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void printRow(const char *id, const char *measure, double ours, double against,
                     const char *againstWhat, const char *unit, const char *goal = "")
{
    std::printf("%s\t%s\t%.6g\t%.6g\t%s\t%s\t%s\n", id, measure, ours, against, againstWhat, unit,
                goal);
}
