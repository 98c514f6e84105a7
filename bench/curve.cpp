// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening 收益曲线 for a five-year deposit on the shipped rate file (start
// 2011-03-01, today 2011-08-01, 10000), from the figures to the first
// paint, against opening the same window with nothing to draw. Both run in
// turn in one process, after one opening of each to warm up. Prints rows
// (bench/row.h).
#include "bench/row.h"
#include "bench/window_bench.h"
#include "present/curves.h"
#include "ui/gain_curve_window.h"

#include <QApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

// Milliseconds from the figures to the painted window.
double openOnce(const ratedata::RateGrid &grid, bool draw)
{
    QElapsedTimer timer;
    timer.start();
    present::GainCurve curve;
    if (draw) {
        const calc::Deposit deposit{10000, calc::termOfOption(6), ratedata::Date(2011, 3, 1)};
        curve =
            present::gainCurve(calc::RateHistory(grid), deposit, ratedata::Date(2011, 8, 1), 153);
    }
    ui::GainCurveWindow window;
    window.showCurve(curve);
    window.show();
    const QImage picture = window.grab().toImage();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return picture.isNull() ? -1 : ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const ratedata::RateGrid grid = setUpAsTheProgram();
    const int runs = runsAsked(argc, argv);
    openOnce(grid, true);
    openOnce(grid, false);
    std::vector<double> curve, empty;
    for (int i = 0; i < runs; ++i) {
        curve.push_back(openOnce(grid, true));
        empty.push_back(openOnce(grid, false));
    }
    const std::string measure =
        "open 收益曲线 of a five-year deposit to its first paint, median of " +
        std::to_string(runs);
    printRow("curve-open", measure.c_str(), median(curve), median(empty),
             "the same window with nothing to draw", "ms");
    return 0;
}
