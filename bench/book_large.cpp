// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's steps on a book of 100,000 deposits, each as the saver
// takes it in 存单簿 and against the same step on a book of one deposit:
// opening the window to its first paint, adding a deposit, editing an
// amount in the list, deleting a deposit and undoing that. Every step saves
// the whole book, as the window does. Prints rows (bench/row.h).
#include "bench/book_bench.h"
#include "bench/row.h"
#include "bench/window_bench.h"
#include "present/book_texts.h"
#include "store/book_store.h"
#include "ui/book_model.h"
#include "ui/book_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLarge = 100000;

// A book on disk, and its window once opened.
struct OpenBook
{
    std::unique_ptr<store::BookStore> store;
    std::unique_ptr<ui::BookWindow> window;
};

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Opens the book in `folder` as the main window does: shown, then read.
OpenBook open(const ratedata::RateGrid &grid, const QString &folder, QuietDesktop &desktop,
              double *ms)
{
    QElapsedTimer timer;
    timer.start();
    OpenBook book;
    book.store = std::make_unique<store::BookStore>(folder);
    book.window = std::make_unique<ui::BookWindow>(grid, *book.store, desktop);
    book.window->show();
    book.window->reload();
    book.window->repaint();
    *ms = msSince(timer);
    return book;
}

// The time one step takes, the window painted again after it.
double timed(ui::BookWindow &window, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    window.repaint();
    return msSince(timer);
}

struct Steps
{
    std::vector<double> open, add, edit, remove, undo;
};

void runSteps(const ratedata::RateGrid &grid, const QString &folder, QuietDesktop &desktop,
              Steps &steps)
{
    double ms = 0;
    OpenBook book = open(grid, folder, desktop, &ms);
    steps.open.push_back(ms);
    ui::BookWindow &w = *book.window;
    steps.add.push_back(timed(w, [&] {
        w.findChild<QLineEdit *>(QStringLiteral("bankEdit"))->setText(QStringLiteral("新银行"));
        w.findChild<QLineEdit *>(QStringLiteral("amountEdit"))->setText(QStringLiteral("30000"));
        w.findChild<QLineEdit *>(QStringLiteral("startEdit"))
            ->setText(QStringLiteral("2026-12-01"));
        w.addDeposit();
    }));
    auto *view = w.findChild<QTableView *>(QStringLiteral("depositList"));
    // Each run types another amount: the book on disk keeps the last.
    static int edits = 0;
    const QString amount = QString::number(20000 + ++edits);
    steps.edit.push_back(timed(w, [&] {
        const QModelIndex cell = view->model()->index(0, present::kAmountColumn);
        if (!view->model()->setData(cell, amount, Qt::EditRole))
            std::fprintf(stderr, "edit not taken: %s\n", qPrintable(cell.data().toString()));
    }));
    steps.remove.push_back(timed(w, [&] {
        view->setCurrentIndex(view->model()->index(0, 0));
        w.deleteCurrent();
    }));
    steps.undo.push_back(timed(w, [&] { w.undo(); }));
}

void printSteps(const Steps &large, const Steps &small, int runs)
{
    const std::string of =
        " in 存单簿 of 100,000 deposits, saved, median of " + std::to_string(runs);
    const auto row = [&](const char *id, const char *what, const std::vector<double> &ours,
                         const std::vector<double> &against) {
        printRow(id, (what + of).c_str(), median(ours), median(against), "a book of one deposit",
                 "ms", "ours ≤ 100 ms");
    };
    row("book-100k-open", "open to the first paint", large.open, small.open);
    row("book-100k-add", "add a deposit", large.add, small.add);
    row("book-100k-edit", "edit an amount", large.edit, small.edit);
    row("book-100k-delete", "delete a deposit", large.remove, small.remove);
    row("book-100k-undo", "undo the delete", large.undo, small.undo);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const ratedata::RateGrid grid = setUpAsTheProgram();
    const int runs = runsAsked(argc, argv);
    QuietDesktop desktop;

    QTemporaryDir large;
    QTemporaryDir small;
    if (!saveBook(large.path(), manyDeposits(kLarge)) || !saveBook(small.path(), manyDeposits(1)))
        return 1;
    Steps warm, largeSteps, smallSteps;
    runSteps(grid, large.path(), desktop, warm);
    for (int i = 0; i < runs; ++i) {
        runSteps(grid, large.path(), desktop, largeSteps);
        runSteps(grid, small.path(), desktop, smallSteps);
    }
    printSteps(largeSteps, smallSteps, runs);
    return 0;
}
