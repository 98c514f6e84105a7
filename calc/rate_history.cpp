// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate grid read as dated tables of numbers, and the table in force on a
// day.
#include "calc/rate_history.h"

#include "ratedata/value_text.h"

namespace calc {

std::optional<Date> RateHistory::date(int table) const
{
    return ratedata::readDate(m_grid.cell(ratedata::kDateRow, table));
}

std::optional<double> RateHistory::rate(int table, int row) const
{
    return ratedata::readNumber(m_grid.cell(row, table));
}

std::string RateHistory::rateText(int table, int row) const
{
    return ratedata::cellText(m_grid.cell(row, table));
}

std::optional<int> RateHistory::tableInForce(Date day) const
{
    std::optional<int> found;
    Date foundDate;
    for (int table = 0; table < tableCount(); ++table) {
        const auto tableDate = date(table);
        if (tableDate && *tableDate <= day && (!found || *tableDate >= foundDate)) {
            found = table;
            foundDate = *tableDate;
        }
    }
    return found;
}

int RateHistory::risesBetween(int row, int from, int to) const
{
    int rises = 0;
    for (int table = from + 1; table <= to; ++table) {
        const auto before = rate(table - 1, row);
        const auto after = rate(table, row);
        if (before && after && *after > *before)
            ++rises;
    }
    return rises;
}

} // namespace calc
