// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the deposit book's benches share: a desktop that shows nothing, a
// made-up book of many deposits and its saving.
#pragma once

#include "calc/book.h"
#include "ratedata/date.h"
#include "store/book_store.h"
#include "store/qt_text.h"
#include "ui/desktop.h"

#include <QDate>
#include <QUrl>

#include <string>
#include <vector>

inline const ratedata::Date kBenchToday(2026, 12, 22);

// A desktop that shows nothing: the measured windows say nothing anyway.
class QuietDesktop final : public ui::Desktop
{
public:
    void showMessage(QWidget *, const QString &, const QString &) override {}
    bool openUrl(const QUrl &) override { return false; }
    bool openFolder(const QString &) override { return false; }
    QDate today() const override { return store::qdate(kBenchToday); }
    void quit() override {}
};

// `count` deposits at ten banks, of every term, started over the last five
// years; every tenth with the slip's rate typed.
inline std::vector<calc::BookDeposit> manyDeposits(int count)
{
    std::vector<calc::BookDeposit> deposits;
    deposits.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        calc::BookDeposit d;
        d.bank = "银行" + std::to_string(i % 10);
        d.amount = 10000 + 100 * (i % 1000);
        d.term = &calc::kTerms[std::size_t(i % 6)];
        d.start = kBenchToday.addDays(-(i * 37) % 1800 - 1);
        if (i % 10 == 0)
            d.rate = 1.5;
        deposits.push_back(d);
    }
    return deposits;
}

// Saves a book into `folder` as the window would; false when it could not.
inline bool saveBook(const QString &folder, const std::vector<calc::BookDeposit> &deposits)
{
    store::BookStore store(folder);
    store.open();
    return !store.save(deposits, {});
}
