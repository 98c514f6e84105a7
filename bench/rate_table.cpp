// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 利率表 at 32,767 tables: opening the window to its first paint, a mouse
// move over 利率走势 to its paint, and choosing another table to its paint,
// against the same on the shipped rate file; and the mouse move against a
// paint that strokes every line again, as every move did before the lines
// were kept. Each runs in turn in one process, after one run of each to warm
// up. Prints rows (bench/row.h).
#include "bench/row.h"
#include "bench/window_bench.h"
#include "store/rate_file.h"
#include "ui/chart.h"
#include "ui/rate_table_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QDate kToday(2026, 12, 22);

// 32,767 tables a day apart, their rates rising and falling in steps.
ratedata::RateGrid manyTables()
{
    QString text = QStringLiteral("历年人民币存款基准利率\r\n");
    const QDate first(1935, 1, 1);
    for (int i = 0; i < ratedata::kMaxTables; ++i) {
        text += QStringLiteral("人民币存款利率表") + first.addDays(i).toString(Qt::ISODate) +
                QStringLiteral("\r\n");
        const double base = 0.5 + 0.05 * (i / 40 % 60);
        for (int row = 0; row < 7; ++row)
            text += QString::number(base + 0.4 * row, 'f', 2) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return store::rateGridOf(text.toUtf8());
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// As the main window opens it: made, shown, its dates listed, painted (as
// the other window benches paint, into a picture of its own).
std::unique_ptr<ui::RateTableWindow> open(const ratedata::RateGrid &grid)
{
    auto window = std::make_unique<ui::RateTableWindow>(grid, kToday);
    window->show();
    window->fillTableList();
    const QImage picture = window->grab().toImage();
    return picture.isNull() ? nullptr : std::move(window);
}

// The mouse moved across the middle of 利率走势, to a point `step` of 40
// across it.
void moveOver(ui::Chart *chart, int step)
{
    const QPointF at(chart->width() * (0.25 + 0.5 * (step % 40) / 40), chart->height() * 0.6);
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    chart->grab();
}

void choose(ui::RateTableWindow &window, int position)
{
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    combo->setCurrentIndex(position);
    emit combo->activated(position);
    window.grab();
}

struct Figures
{
    std::vector<double> open, move, restroke, choose;
};

void measure(const ratedata::RateGrid &grid, int run, Figures &figures)
{
    std::unique_ptr<ui::RateTableWindow> window;
    figures.open.push_back(msOf([&] { window = open(grid); }));
    ui::Chart *chart = window->chart();
    figures.move.push_back(msOf([&] { moveOver(chart, run); }));
    // The lines thrown away: the next paint strokes them all again.
    figures.restroke.push_back(msOf([&] {
        chart->setLegendShown(true);
        moveOver(chart, run + 20);
    }));
    const int tables = grid.tableCount();
    figures.choose.push_back(msOf([&] { choose(*window, (run * 7919 + tables / 2) % tables); }));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const ratedata::RateGrid shipped = setUpAsTheProgram();
    const ratedata::RateGrid many = manyTables();
    const int runs = runsAsked(argc, argv);
    Figures warm, ours, theirs;
    measure(many, 0, warm);
    measure(shipped, 0, warm);
    for (int i = 0; i < runs; ++i) {
        measure(many, i, ours);
        measure(shipped, i, theirs);
    }
    const std::string of = ", median of " + std::to_string(runs);
    printRow("rate-table-open", ("open 利率表 of 32767 tables to its first paint" + of).c_str(),
             median(ours.open), median(theirs.open), "the shipped rate file", "ms", "≤ 100 ms");
    printRow("rate-chart-move",
             ("a mouse move over 利率走势 of 32767 tables, painted" + of).c_str(),
             median(ours.move), median(ours.restroke),
             "the same move with every line stroked again", "ms", "≤ 100 ms");
    printRow("rate-table-choose",
             ("choose another of 32767 tables in 利率表, painted" + of).c_str(),
             median(ours.choose), median(theirs.choose), "the shipped rate file", "ms", "≤ 100 ms");
    return 0;
}
