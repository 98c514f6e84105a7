// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate history: a read-only view of the rate grid that gives each
// table's date and each rate as typed values, read as the calculator reads
// every value text, and finds the table in force on a day.
#pragma once

#include "ratedata/date.h"
#include "ratedata/rate_grid.h"

#include <optional>

namespace calc {

using ratedata::Date;

class RateHistory
{
public:
    // The view keeps a reference: the grid outlives it.
    explicit RateHistory(const ratedata::RateGrid &grid)
        : m_grid(grid)
    {
    }

    [[nodiscard]] const ratedata::RateGrid &grid() const { return m_grid; }
    [[nodiscard]] int tableCount() const { return m_grid.tableCount(); }

    // The table's date; none where it does not read as a date.
    [[nodiscard]] std::optional<Date> date(int table) const;
    // A rate of the table, by grid row, in percent a year; none where it
    // does not read as a number. A cell the file never filled reads as 0.
    [[nodiscard]] std::optional<double> rate(int table, int row) const;
    // A rate as the file has it, for the windows.
    [[nodiscard]] std::string rateText(int table, int row) const;

    // The table in force on a day: the latest dated on or before it, of
    // tables with one date the later in the file. Tables whose date does not
    // read are passed over. None when no table is dated on or before the day.
    [[nodiscard]] std::optional<int> tableInForce(Date day) const;

    // How often the rate in grid row `row` rose from table `from` to table
    // `to`: the tables after `from` up to `to`, in file order, whose rate
    // reads above the rate of the table before them. A pair that does not
    // read is no rise.
    [[nodiscard]] int risesBetween(int row, int from, int to) const;

private:
    const ratedata::RateGrid &m_grid;
};

} // namespace calc
