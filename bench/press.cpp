// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison's costs, each against its interest arithmetic alone, on the
// shipped rate file (today 2011-08-01, 10000: rates rose on 2011-07-07):
// - a calculate press for each term (start 2011-06-01, no term matured),
//   against the interests and the critical-day search of the same press;
// - the verdicts of 1,000 deposits, against their interests and searches;
// - the gain on every day of a five-year term, against its interests;
// - the book's rows of 1,000 deposits on 2026-12-22 with 50 offers of every
//   term, against the same book with none.
// Prints rows (bench/row.h).
#include "bench/row.h"
#include "calc/book.h"
#include "calc/comparison.h"
#include "present/rollover.h"
#include "ratedata/date.h"
#include "ratedata/rate_grid.h"
#include "ratedata/value_text.h"
#include "store/rate_file.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

const ratedata::Date kStart(2011, 6, 1);
const ratedata::Date kToday(2011, 8, 1);

class NullHost : public present::Host
{
public:
    void showMessage(const std::string &, const std::string &) override {}
    void endProgram() override {}
};

const ratedata::RateGrid &shipped()
{
    static const auto grid = store::loadRateFile(QStringLiteral(SHIPPED_RATE_FILE)).grid;
    return grid;
}

const calc::Term &termOf(benchmark::State &state)
{
    return calc::kTerms[std::size_t(state.range(0) - 1)];
}

// The rates of a deposit made under table 15 and rolled over under table 16.
calc::RateChange shippedChange(const calc::Term &term)
{
    return {*ratedata::readNumber(shipped().cell(term.row, 15)),
            *ratedata::readNumber(shipped().cell(term.row, 16)),
            *ratedata::readNumber(shipped().cell(ratedata::kDemandRow, 16))};
}

void press(benchmark::State &state)
{
    present::MainValues start;
    start.option = termOf(state).option;
    start.startDate = ratedata::dateText(kStart);
    start.daysToToday = std::int16_t(kStart.daysTo(kToday));
    NullHost host;
    for (auto _ : state) {
        present::MainValues form = start;
        present::onCalculate(form, shipped(), kToday, host);
        benchmark::DoNotOptimize(form.verdict.data());
    }
}

// What a press computes, less its checks, tables and texts.
double pressArithmetic(double amount, const calc::RateChange &r, int days, int termDays)
{
    return calc::rolloverInterest(amount, days, r.demandRate, termDays, r.newRate) +
           calc::keptInterest(amount, r.oldRate, termDays) +
           ((amount * days) * r.demandRate) / 36500 + ((amount * days) * r.oldRate) / 36500 +
           calc::criticalDay(amount, r, termDays).value_or(0);
}

void arithmetic(benchmark::State &state)
{
    const calc::Term &term = termOf(state);
    const calc::RateChange rates = shippedChange(term);
    const int days = int(kStart.daysTo(kToday));
    double amount = 10000;
    benchmark::DoNotOptimize(amount);
    for (auto _ : state) {
        double sum = pressArithmetic(amount, rates, days, term.days);
        benchmark::DoNotOptimize(sum);
    }
}

// A saver's book of 1,000 deposits: every term, start dates over the last
// five years, amounts from 1,000 up.
std::vector<calc::Deposit> book()
{
    std::vector<calc::Deposit> deposits;
    for (int i = 0; i < 1000; ++i) {
        const calc::Term &term = calc::kTerms[std::size_t(i) % calc::kTerms.size()];
        const ratedata::Date start = kToday.addDays(-(i * 7 % term.days) - 1);
        deposits.push_back({1000.0 + i * 37, &term, start});
    }
    return deposits;
}

void bookVerdicts(benchmark::State &state)
{
    const calc::RateHistory history(shipped());
    const std::vector<calc::Deposit> deposits = book();
    for (auto _ : state) {
        int rollOver = 0;
        for (const calc::Deposit &deposit : deposits)
            rollOver += calc::compare(history, deposit, kToday).verdict == calc::Verdict::RollOver;
        benchmark::DoNotOptimize(rollOver);
    }
}

// 1,000 deposits of the book as savers hold them: every term, amounts from
// 10,000 to 109,900, started within five years of 2026-12-22.
std::vector<calc::BookDeposit> bookDeposits()
{
    std::vector<calc::BookDeposit> deposits;
    for (int i = 0; i < 1000; ++i) {
        calc::BookDeposit d;
        d.bank = "银行" + std::to_string(i % 10);
        d.amount = 10000 + 100 * (i % 1000);
        d.term = &calc::kTerms[std::size_t(i % 6)];
        d.start = ratedata::Date(2026, 12, 22).addDays(-(i * 37) % 1800 - 1);
        deposits.push_back(d);
    }
    return deposits;
}

// 50 offers, about eight a term, some closed, some from 50,000 only.
calc::NewRates fiftyOffers()
{
    calc::NewRates rates;
    for (int i = 0; i < 50; ++i) {
        calc::Offer offer;
        offer.bank = "农商行" + std::to_string(i);
        offer.term = &calc::kTerms[std::size_t(i % 6)];
        offer.rate = 0.8 + 0.03 * i;
        offer.minimum = i % 4 == 0 ? 50000 : 0;
        if (i % 5 == 0)
            offer.lastDay = ratedata::Date(2026, 12, 1).addDays(i);
        rates.offers.push_back(offer);
    }
    return rates;
}

void bookRows(benchmark::State &state, const calc::NewRates &rates)
{
    const calc::RateHistory history(shipped());
    const std::vector<calc::BookDeposit> deposits = bookDeposits();
    for (auto _ : state) {
        const calc::BookDay day(history, rates, ratedata::Date(2026, 12, 22));
        benchmark::DoNotOptimize(calc::bookRows(day, deposits));
    }
}

void bookRowsWithOffers(benchmark::State &state)
{
    bookRows(state, fiftyOffers());
}

void bookRowsWithoutOffers(benchmark::State &state)
{
    bookRows(state, calc::NewRates());
}

void bookArithmetic(benchmark::State &state)
{
    const std::vector<calc::Deposit> deposits = book();
    for (auto _ : state) {
        double sum = 0;
        for (const calc::Deposit &deposit : deposits)
            sum += pressArithmetic(deposit.amount, shippedChange(*deposit.term),
                                   int(deposit.start.daysTo(kToday)), deposit.term->days);
        benchmark::DoNotOptimize(sum);
    }
}

const calc::Term &fiveYears()
{
    return calc::kTerms.back();
}

void gainEveryDay(benchmark::State &state)
{
    const calc::RateHistory history(shipped());
    const calc::Deposit deposit{10000, &fiveYears(), kStart};
    const calc::Comparison comparison = calc::compare(history, deposit, kToday);
    for (auto _ : state) {
        const auto gains = calc::gainOnEveryDay(comparison, deposit);
        benchmark::DoNotOptimize(gains.data());
    }
}

void gainArithmetic(benchmark::State &state)
{
    const calc::RateChange r = shippedChange(fiveYears());
    const int termDays = fiveYears().days;
    double amount = 10000;
    benchmark::DoNotOptimize(amount);
    for (auto _ : state) {
        double sum = 0;
        const double kept = calc::keptInterest(amount, r.oldRate, termDays);
        for (int day = 1; day < termDays; ++day)
            sum += calc::rolloverInterest(amount, day, r.demandRate, termDays, r.newRate) - kept;
        benchmark::DoNotOptimize(sum);
    }
}

// Each run's time in microseconds, by benchmark name.
class Collector : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            microseconds[run.benchmark_name()] = run.GetAdjustedRealTime() / perUnit * 1e6;
        }
    }
    std::map<std::string, double> microseconds;
};

} // namespace

BENCHMARK(press)->DenseRange(1, 6);
BENCHMARK(arithmetic)->DenseRange(1, 6);
BENCHMARK(bookVerdicts);
BENCHMARK(bookArithmetic);
BENCHMARK(bookRowsWithOffers);
BENCHMARK(bookRowsWithoutOffers);
BENCHMARK(gainEveryDay);
BENCHMARK(gainArithmetic);

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto &us = collector.microseconds;
    for (const calc::Term &term : calc::kTerms) {
        const std::string n = std::to_string(term.option);
        const std::string measure = "calculate press, " + std::string(term.caption) + ", a press";
        printRow(("press-" + n).c_str(), measure.c_str(), us["press/" + n], us["arithmetic/" + n],
                 "its interest arithmetic", "µs");
    }
    printRow("book-verdicts", "the verdicts of 1,000 deposits", us["bookVerdicts"],
             us["bookArithmetic"], "their interest arithmetic", "µs");
    printRow("book-offers", "the book's rows of 1,000 deposits with 50 offers",
             us["bookRowsWithOffers"], us["bookRowsWithoutOffers"], "the same book with none", "µs",
             "2");
    printRow("gain-every-day", "the gain on every day of a five-year term", us["gainEveryDay"],
             us["gainArithmetic"], "its interest arithmetic", "µs");
    benchmark::Shutdown();
    return 0;
}
