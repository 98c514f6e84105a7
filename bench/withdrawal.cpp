// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 我要用钱: the plan of least interest lost, and the next two, for a book of
// 20 deposits and 100,000元 needed, from the book's rows on the day to the
// plans, against working out the same book's rows alone. Prints a row
// (bench/row.h).
#include "calc/withdrawal.h"
#include "bench/row.h"
#include "store/rate_file.h"

#include <QString>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const ratedata::Date kToday(2026, 12, 22);

// 20 deposits of 5,000元 to 25,000元 at five banks, of a year to five,
// started within the last ten months: none matured, each losing something
// else a yuan; every third with the slip's rate.
std::vector<calc::BookDeposit> twentyDeposits()
{
    std::vector<calc::BookDeposit> deposits;
    for (int i = 0; i < 20; ++i) {
        calc::BookDeposit d;
        d.bank = "银行" + std::to_string(i % 5);
        d.amount = 5000 + (i * 3719) % 20000;
        d.term = &calc::kTerms[std::size_t(2 + i % 4)];
        d.start = kToday.addDays(-(i * 37) % 300 - 1);
        if (i % 3 == 0)
            d.rate = 1.5 + 0.05 * i;
        deposits.push_back(d);
    }
    return deposits;
}

template <typename Step>
double msOf(const Step &step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const ratedata::RateGrid grid = store::loadRateFile(QString::fromUtf8(SHIPPED_RATE_FILE)).grid;
    const calc::RateHistory history(grid);
    const std::vector<calc::BookDeposit> deposits = twentyDeposits();
    const calc::WithdrawalAsk ask{100000 * 100};
    std::vector<double> planned, rowsAlone;
    for (int i = 0; i <= runs; ++i) {
        std::size_t plans = 0, rows = 0;
        const double plan = msOf([&] {
            const calc::BookDay day(history, {}, kToday);
            plans = calc::planBookWithdrawal(day, deposits, ask).plans.plans.size();
        });
        const double alone = msOf([&] {
            const calc::BookDay day(history, {}, kToday);
            rows = calc::bookRows(day, deposits).size();
        });
        if (plans != 3 || rows != deposits.size())
            return 1;
        if (i > 0) { // the first run warms up
            planned.push_back(plan);
            rowsAlone.push_back(alone);
        }
    }
    const std::string measure =
        "我要用钱: plan 100,000元 from 20 deposits, median of " + std::to_string(runs);
    printRow("withdrawal-plan", measure.c_str(), median(planned), median(rowsAlone),
             "the same book's rows alone", "ms", "ours ≤ 50 ms");
    return 0;
}
