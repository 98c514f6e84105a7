// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book by bank, against the deposit insurance limit: 存款保险 pays a
// depositor up to 500,000元 per bank, principal and interest together. The
// deposits are grouped by the exact text of their bank field, and each
// bank's principal and interest at maturity are summed as the book shows
// them, to the fen.
#pragma once

#include "calc/book.h"

#include <cstddef>
#include <string>
#include <vector>

namespace calc {

// What the insurance pays at most, per depositor per bank.
inline constexpr double kInsuranceLimit = 500000.0;

// Whether a bank's sum passes the limit: strictly above it.
[[nodiscard]] bool aboveInsuranceLimit(double total);

// A bank's line: its deposits, their principal, their interest at maturity
// where it is known, and the sum of the two.
struct BankLine
{
    std::string bank;                  // the bank field's text, as the book holds it
    std::vector<std::size_t> deposits; // their indexes in the book, in its order
    double principal = 0;
    double interest = 0;
    int unknownInterest = 0; // deposits whose interest at maturity is not known
    double total = 0;        // principal and interest
    bool aboveLimit = false;
};

// The book by bank: a line per bank, in the order each first appears, and
// the best rollovers that would carry their bank past the limit.
struct BankBook
{
    std::vector<BankLine> lines;
    // By deposit: rolling it over to its best offer's bank carries that
    // bank's sum past the limit.
    std::vector<bool> rowsOverLimit;
    // By index of the offers: the best rollover of one deposit or more,
    // which would carry its bank past the limit.
    std::vector<bool> offersOverLimit;

    // The same, false past the book's deposits or offers.
    [[nodiscard]] bool rowOverLimit(std::size_t deposit) const
    {
        return deposit < rowsOverLimit.size() && rowsOverLimit[deposit];
    }
    [[nodiscard]] bool offerOverLimit(std::size_t offer) const
    {
        return offer < offersOverLimit.size() && offersOverLimit[offer];
    }
};

// The lines of the book's deposits with their rows, on one day. A
// deposit's principal is its current round's: for one marked 自动转存,
// the principal and interest it rolled on with.
[[nodiscard]] std::vector<BankLine> bankLines(const std::vector<BookDeposit> &deposits,
                                              const std::vector<BookRow> &rows);

// The lines, and the best rollovers that would carry a bank past the limit.
// A deposit whose best rollover is an offer takes its money to the offer's
// bank: its principal and its interest rolled over as its row shows them
// (转存后利息: the demand interest so far and the new term's interest at
// the offer's rate), the principal and interest that bank would hold for
// it. To an offer of its own bank, that money stands in place of its
// principal and interest at maturity there. Each rollover is weighed alone,
// against the book as it is.
[[nodiscard]] BankBook bankBook(const std::vector<BookDeposit> &deposits,
                                const std::vector<BookRow> &rows, const NewRates &newRates);

} // namespace calc
