// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book window's 按银行 tab as the saver uses it: a line per bank, the
// bank past the 500,000元 insurance limit marked, and the lines shown again
// as deposits are added, deleted and undone.
#include "ui/bank_panel.h"
#include "ui/book_model.h"
#include "ui/book_window.h"

#include "present/book_texts.h"

#include "support/book_window.h"
#include "support/calculator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using fixtures::Calculator;

namespace {

const QDate kToday(2026, 12, 22);
const QString kMark = QStringLiteral("超过50万元存款保险限额");

using fixtures::writeBook;

// Two banks: 490,500 at 2% a year is 9,810.00, 500,310.00 in all, above;
// 300,000 at 1.75% for three years (1095 days) is 15,750.00, 315,750.00.
const QString kTwoBanks = QStringLiteral("某农商行,490500,一年,2026-06-01,2\r\n"
                                         "甲银行,300000,三年,2025-01-10,1.75\r\n");

// What the table shows, a list of texts a line.
QList<QStringList> shown(const QTableWidget *table)
{
    QList<QStringList> lines;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < table->columnCount(); ++column)
            line.append(table->item(row, column) ? table->item(row, column)->text() : QString());
        lines.append(line);
    }
    return lines;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestBankPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void linesByBankInTheirTab();
    void shownAgainAsTheBookChanges();
    void offerPastTheLimitMarked();
    void tabByKeyboard();

private:
    static ui::BookWindow *openBook(Calculator &calculator)
    {
        return fixtures::openBook(calculator);
    }
    // The 按银行 tab, chosen with the mouse; its table.
    static QTableWidget *openBanksTab(ui::BookWindow *book)
    {
        auto *tabs = book->findChild<QTabWidget *>(QStringLiteral("bookTabs"));
        if (!tabs)
            qFatal("no bookTabs");
        int tab = -1;
        for (int i = 0; i < tabs->count(); ++i)
            tab = tabs->tabText(i).startsWith(QStringLiteral("按银行")) ? i : tab;
        if (tab < 0)
            qFatal("no tab 按银行");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tab).center());
        auto *table = book->findChild<QTableWidget *>(QStringLiteral("bankTable"));
        if (!table || !table->isVisible())
            qFatal("bankTable not in sight");
        return table;
    }
};

void TestBankPanel::linesByBankInTheirTab()
{
    Calculator calculator(kToday);
    writeBook(calculator.bookFolder(), kTwoBanks);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    QTableWidget *table = openBanksTab(book);

    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("银行"));
    QCOMPARE(shown(table),
             (QList<QStringList>{{"某农商行", "490500.00", "9810.00", "500310.00", kMark},
                                 {"甲银行", "300000.00", "15750.00", "315750.00", ""}}));
    // The mark is in sight and read in full.
    const QRect mark = table->visualItemRect(table->item(0, 4));
    QVERIFY(table->viewport()->rect().contains(mark));
    QVERIFY(mark.width() >= table->fontMetrics().horizontalAdvance(kMark));
    QCOMPARE(calculator.desktop.messages, QStringList());
}

void TestBankPanel::shownAgainAsTheBookChanges()
{
    Calculator calculator(kToday);
    writeBook(calculator.bookFolder(), kTwoBanks);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    QTableWidget *table = openBanksTab(book);

    // 200,000 more at 甲银行, at 1.5% a year: 3,000.00, and 甲银行 passes
    // the limit, 518,750.00 in all.
    book->findChild<QLineEdit *>(QStringLiteral("bankEdit"))->setText(QStringLiteral("甲银行"));
    book->findChild<QLineEdit *>(QStringLiteral("amountEdit"))->setText(QStringLiteral("200000"));
    book->findChild<QLineEdit *>(QStringLiteral("startEdit"))
        ->setText(QStringLiteral("2026-12-01"));
    auto *rate = book->findChild<QLineEdit *>(QStringLiteral("rateEdit"));
    rate->setFocus();
    typeText(rate, QStringLiteral("1.5"));
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(shown(table),
             (QList<QStringList>{{"某农商行", "490500.00", "9810.00", "500310.00", kMark},
                                 {"甲银行", "500000.00", "18750.00", "518750.00", kMark}}));

    // 某农商行's deposit deleted: its line goes; undone, it is back first.
    book->model().remove(0);
    QCOMPARE(shown(table),
             (QList<QStringList>{{"甲银行", "500000.00", "18750.00", "518750.00", kMark}}));
    book->undo();
    QCOMPARE(shown(table),
             (QList<QStringList>{{"某农商行", "490500.00", "9810.00", "500310.00", kMark},
                                 {"甲银行", "500000.00", "18750.00", "518750.00", kMark}}));
}

// 甲银行's 300,000 at 0.95% from 2026-11-01 rolls over best to 乙银行's
// 1.50% offer, which would take 303,892.19 there: with 乙银行's own
// 199,920.00, 503,812.19. The row and the offer say so; neither bank's
// line passes the limit as the book stands.
void TestBankPanel::offerPastTheLimitMarked()
{
    Calculator calculator(kToday);
    writeBook(calculator.bookFolder(), QStringLiteral("甲银行,300000,一年,2026-11-01,0.95\r\n"
                                                      "乙银行,196000,一年,2026-06-01,2\r\n"));
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *offerBank = book->findChild<QLineEdit *>(QStringLiteral("offerBank"));
    auto *offerRate = book->findChild<QLineEdit *>(QStringLiteral("offerRate"));
    QVERIFY(offerBank && offerRate);
    offerBank->setText(QStringLiteral("乙银行"));
    offerRate->setText(QStringLiteral("1.50"));
    QTest::keyClick(offerRate, Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages, QStringList());

    const QString verdictMark = QStringLiteral("，转入后超过该行50万元存款保险限额");
    const auto *list = book->findChild<QTableView *>(QStringLiteral("depositList"));
    QStringList best;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const auto cell = [&](int column) {
            return list->model()->index(row, column).data().toString();
        };
        best.append(cell(present::kBankColumn) + ' ' + cell(present::kBestColumn));
    }
    best.sort();
    QCOMPARE(best, (QStringList{QStringLiteral("乙银行 "),
                                QStringLiteral("甲银行 乙银行一年1.50%") + verdictMark}));
    QVERIFY2(best.value(1).endsWith(verdictMark), qPrintable(best.value(1)));
    // The cell's tip is the whole sentence, with the same mark.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex cell = list->model()->index(row, present::kBestColumn);
        if (cell.data().toString().isEmpty())
            continue;
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.startsWith(QStringLiteral("转到乙银行一年1.50%：多得")) &&
                     tip.endsWith(verdictMark),
                 qPrintable(tip));
    }
    const auto *offers = book->findChild<QTableWidget *>(QStringLiteral("offerTable"));
    QCOMPARE(offers->rowCount(), 1);
    QCOMPARE(offers->item(0, present::kOfferStateColumn)->text(),
             QStringLiteral("转入后超过该行50万元存款保险限额"));
    QTableWidget *table = openBanksTab(book);
    QCOMPARE(shown(table),
             (QList<QStringList>{{"甲银行", "300000.00", "2850.00", "302850.00", ""},
                                 {"乙银行", "196000.00", "3920.00", "199920.00", ""}}));

    // 乙银行 at 190,000 instead: 497,692.19 after, below, and no mark.
    QVERIFY(book->model().edit(1, present::kAmountColumn, QStringLiteral("190000")));
    QCOMPARE(offers->item(0, present::kOfferStateColumn)->text(), QString());
    for (int row = 0; row < list->model()->rowCount(); ++row)
        QVERIFY(!list->model()
                     ->index(row, present::kBestColumn)
                     .data()
                     .toString()
                     .endsWith(verdictMark));
}

// Alt+4 brings the tab up; Tab reaches the table, and the arrows its lines.
void TestBankPanel::tabByKeyboard()
{
    Calculator calculator(kToday);
    writeBook(calculator.bookFolder(), kTwoBanks);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *tabs = book->findChild<QTabWidget *>(QStringLiteral("bookTabs"));
    auto *table = book->findChild<QTableWidget *>(QStringLiteral("bankTable"));
    QVERIFY(tabs && table);
    QVERIFY(!table->isVisible());
    QTest::keyClick(book->focusWidget(), Qt::Key_4, Qt::AltModifier);
    QVERIFY(table->isVisible());
    QCOMPARE(tabs->currentWidget()->findChild<QTableWidget *>(QStringLiteral("bankTable")), table);
    table->setFocus();
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentItem()->text(), QStringLiteral("甲银行"));
    // Tab leaves the table rather than walk its cells.
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(!table->hasFocus());
}

QTEST_MAIN(TestBankPanel)
#include "tst_bank_panel.moc"
