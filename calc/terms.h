// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed terms a deposit can be made for: the option button that chooses
// each, its caption, the rate grid's row of its rates and its length in days.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace calc {

struct Term
{
    int option;          // 1 to 6 for Option1 to Option6
    const char *caption; // UTF-8
    std::int16_t row;    // the rate grid's row of the term's rates
    // The term's length in the rollover comparison, and in the rate table's
    // break-even days. Only five years differ: 1820 days in the comparison,
    // 1825 in the break-even table, as the calculator has always counted.
    int days;
    int breakEvenDays;
};

inline constexpr std::array<Term, 6> kTerms{{
    {1, "三月", 2, 90, 90},
    {2, "六月", 3, 180, 180},
    {3, "一年", 4, 365, 365},
    {4, "二年", 5, 730, 730},
    {5, "三年", 6, 1095, 1095},
    {6, "五年", 7, 1820, 1825},
}};

// The term of an option button; none for 0 or any number that chooses none.
[[nodiscard]] constexpr const Term *termOfOption(int option)
{
    for (const Term &term : kTerms) {
        if (term.option == option)
            return &term;
    }
    return nullptr;
}

} // namespace calc
