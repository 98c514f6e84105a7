// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A calculate press for each term on the shipped rate file (start 2011-06-01,
// today 2011-08-01, 10000: rates rose on 2011-07-07, and no term has
// matured), against the interest arithmetic alone of the same press: the
// interests and the critical-day search.
#include "calc/comparison.h"
#include "calc/rollover.h"
#include "ratedata/rate_grid.h"
#include "ratedata/value_text.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

const QDate kStart(2011, 6, 1);
const QDate kToday(2011, 8, 1);

class NullHost : public calc::Host
{
public:
    void showMessage(const QString &, const QString &) override {}
    void endProgram() override {}
};

const ratedata::RateGrid &shipped()
{
    static const auto grid = ratedata::RateGrid::loadFile(QStringLiteral(SHIPPED_RATE_FILE)).grid;
    return grid;
}

void press(benchmark::State &state)
{
    calc::MainValues start;
    start.option = int(state.range(0));
    start.startDate = ratedata::dateText(kStart);
    start.daysToToday = qint16(kStart.daysTo(kToday));
    NullHost host;
    for (auto _ : state) {
        calc::MainValues form = start;
        calc::onCalculate(form, shipped(), kToday, host);
        benchmark::DoNotOptimize(form.verdict.data());
    }
}

void arithmetic(benchmark::State &state)
{
    const calc::Term &term = calc::kTerms[std::size_t(state.range(0) - 1)];
    const double r0 = *ratedata::readNumber(shipped().cell(term.row, 15));
    const double r1 = *ratedata::readNumber(shipped().cell(term.row, 16));
    const double q = *ratedata::readNumber(shipped().cell(ratedata::kDemandRow, 16));
    const int days = int(kStart.daysTo(kToday));
    double amount = 10000;
    benchmark::DoNotOptimize(amount);
    for (auto _ : state) {
        double sum = calc::rolloverInterest(amount, days, q, term.days, r1) +
                     calc::keptInterest(amount, r0, term.days) + ((amount * days) * q) / 36500 +
                     ((amount * days) * r0) / 36500;
        benchmark::DoNotOptimize(sum);
        auto day = calc::criticalDay(amount, {r0, r1, q}, term.days);
        benchmark::DoNotOptimize(day);
    }
}

} // namespace

BENCHMARK(press)->DenseRange(1, 6);
BENCHMARK(arithmetic)->DenseRange(1, 6);

BENCHMARK_MAIN();
