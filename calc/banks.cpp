// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's lines by bank and the insurance limit they are held against.
#include "calc/banks.h"

#include <cmath>
#include <unordered_map>

namespace calc {

namespace {

// A figure as the book shows it, in whole fen: a sum of such figures is
// the sum of the figures shown, with no error of binary fractions, up to
// 2^53 fen.
double shownFen(double value)
{
    return std::round(shownMoney(value) * 100);
}

// The limit in fen, and whether a sum in fen passes it.
bool fenAboveLimit(double fen)
{
    return fen > kInsuranceLimit * 100;
}

// The principal a deposit holds in its bank: its current round's.
double principalOf(const BookRow &row)
{
    return row.roundAmount;
}

// A bank's line as its deposits come, its money in whole fen.
struct Tally
{
    BankLine line;
    double principalFen = 0;
    double interestFen = 0;

    void add(std::size_t index, const BookRow &row)
    {
        line.deposits.push_back(index);
        principalFen += shownFen(principalOf(row));
        if (row.interestAtMaturity)
            interestFen += shownFen(*row.interestAtMaturity);
        else
            ++line.unknownInterest;
    }

    BankLine done() &&
    {
        line.principal = principalFen / 100;
        line.interest = interestFen / 100;
        line.total = (principalFen + interestFen) / 100;
        line.aboveLimit = fenAboveLimit(principalFen + interestFen);
        return std::move(line);
    }
};

// A deposit's money in its bank, and were it rolled over today, in fen.
double heldFen(const BookRow &row)
{
    return shownFen(principalOf(row)) +
           (row.interestAtMaturity ? shownFen(*row.interestAtMaturity) : 0);
}

double rolledOverFen(const BookRow &row)
{
    return shownFen(principalOf(row)) + shownFen(*row.interestRolledOver);
}

} // namespace

bool aboveInsuranceLimit(double total)
{
    return fenAboveLimit(shownFen(total));
}

std::vector<BankLine> bankLines(const std::vector<BookDeposit> &deposits,
                                const std::vector<BookRow> &rows)
{
    std::vector<Tally> tallies;
    std::unordered_map<std::string, std::size_t> tallyOf;
    for (std::size_t i = 0; i < deposits.size(); ++i) {
        const auto [at, added] = tallyOf.emplace(deposits[i].bank, tallies.size());
        if (added) {
            tallies.emplace_back();
            tallies.back().line.bank = deposits[i].bank;
        }
        tallies[at->second].add(i, rows[i]);
    }
    std::vector<BankLine> lines;
    lines.reserve(tallies.size());
    for (Tally &tally : tallies)
        lines.push_back(std::move(tally).done());
    return lines;
}

BankBook bankBook(const std::vector<BookDeposit> &deposits, const std::vector<BookRow> &rows,
                  const NewRates &newRates)
{
    BankBook book;
    book.lines = bankLines(deposits, rows);
    book.rowsOverLimit.assign(deposits.size(), false);
    book.offersOverLimit.assign(newRates.offers.size(), false);
    std::unordered_map<std::string, double> totalFen;
    for (const BankLine &line : book.lines)
        totalFen.emplace(line.bank, shownFen(line.total));
    for (std::size_t i = 0; i < deposits.size(); ++i) {
        const BookRow &row = rows[i];
        if (row.verdict != BookVerdict::RollOver || !row.bestOffer || !row.interestRolledOver)
            continue;
        const std::string &bank = newRates.offers.at(*row.bestOffer).bank;
        const auto line = totalFen.find(bank);
        double fen = line == totalFen.end() ? 0 : line->second;
        if (bank == deposits[i].bank)
            fen -= heldFen(row);
        if (fenAboveLimit(fen + rolledOverFen(row))) {
            book.rowsOverLimit[i] = true;
            book.offersOverLimit[*row.bestOffer] = true;
        }
    }
    return book;
}

} // namespace calc
