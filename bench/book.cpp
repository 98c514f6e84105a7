// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book: opening 存单簿 on a book of 1,000 deposits, from reading
// its file to the first paint with every verdict, against opening an empty
// book; saving one change to that book, against writing the same bytes in
// place without the atomic save; and making the file of a book of 100,000
// deposits, against reading it back. Each runs in turn in one process, after
// one run of each to warm up. Prints rows (bench/row.h).
#include "bench/book_bench.h"
#include "bench/row.h"
#include "bench/window_bench.h"
#include "calc/book_file.h"
#include "store/book_store.h"
#include "store/gbk.h"
#include "ui/book_model.h"
#include "ui/book_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 100,000 deposits as savers type them: amounts in yuan and fen, banks with
// and without a comma, every term, every seventh with the slip's rate.
std::vector<calc::BookDeposit> hugeBook()
{
    std::vector<calc::BookDeposit> deposits;
    deposits.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        calc::BookDeposit d;
        d.bank = i % 3 ? "银行" + std::to_string(i % 50) : std::string("某农商行, 城东支行");
        d.amount = double(1000000 + 3719 * i % 99000000) / 100;
        d.term = &calc::kTerms[std::size_t(i % 6)];
        d.start = kBenchToday.addDays(-(i * 37) % 3650 - 1);
        if (i % 7 == 0)
            d.rate = double(100 + i % 250) / 100;
        deposits.push_back(d);
    }
    return deposits;
}

// The book's file made from a book, and read back, in turn.
void writeAndRead(int runs)
{
    const std::vector<calc::BookDeposit> deposits = hugeBook();
    std::vector<double> written, read;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::string bytes = calc::depositsCsv(deposits);
        const double writeMs = double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        const calc::ReadDeposits back = calc::readDepositsCsv(bytes, store::gbkToUtf8);
        const double readMs = double(timer.nsecsElapsed()) / 1e6;
        if (back.deposits.size() != deposits.size())
            std::abort();
        if (i > 0) { // the first run warms up
            written.push_back(writeMs);
            read.push_back(readMs);
        }
    }
    const std::string measure =
        "make the file of a book of 100,000 deposits, median of " + std::to_string(runs);
    printRow("book-write", measure.c_str(), median(written), median(read), "reading it back", "ms");
}

double openOnce(const ratedata::RateGrid &grid, const QString &folder, QuietDesktop &desktop)
{
    QElapsedTimer timer;
    timer.start();
    store::BookStore store(folder);
    ui::BookWindow window(grid, store, desktop);
    // As the main window opens it: shown, then the book read into it.
    window.show();
    window.reload();
    const QImage picture = window.grab().toImage();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return picture.isNull() || window.model().rows().size() != store.deposits().size() ? -1 : ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const ratedata::RateGrid grid = setUpAsTheProgram();
    const int runs = runsAsked(argc, argv);
    QuietDesktop desktop;

    QTemporaryDir full;
    QTemporaryDir empty;
    const std::vector<calc::BookDeposit> deposits = manyDeposits(1000);
    if (!saveBook(full.path(), deposits))
        return 1;
    openOnce(grid, full.path(), desktop);
    openOnce(grid, empty.path(), desktop);
    std::vector<double> opened, openedEmpty;
    for (int i = 0; i < runs; ++i) {
        opened.push_back(openOnce(grid, full.path(), desktop));
        openedEmpty.push_back(openOnce(grid, empty.path(), desktop));
    }
    const std::string openMeasure =
        "open 存单簿 of 1,000 deposits with every verdict, to its first paint, median of " +
        std::to_string(runs);
    printRow("book-open", openMeasure.c_str(), median(opened), median(openedEmpty), "an empty book",
             "ms", "1.5");

    // One change saved: the whole book written atomically.
    store::BookStore store(full.path());
    store.open();
    std::vector<calc::BookDeposit> changed = deposits;
    std::vector<double> saves, plain;
    const QString plainPath = QDir(full.path()).filePath("plain.csv");
    for (int i = 0; i < runs; ++i) {
        changed[std::size_t(i)].amount += 1;
        QElapsedTimer timer;
        timer.start();
        if (store.save(changed, {}))
            return 1;
        saves.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        QFile file(plainPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        const std::string bytes = calc::depositsCsv(changed);
        file.write(bytes.data(), qint64(bytes.size()));
        file.close();
        plain.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const std::string saveMeasure =
        "save one change to a book of 1,000 deposits, median of " + std::to_string(runs);
    printRow("book-save", saveMeasure.c_str(), median(saves), median(plain),
             "the same bytes written in place", "ms", "ours ≤ 20 ms");
    writeAndRead(std::min(runs, 11));
    return 0;
}
