// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-table window as a saver uses it: the dates, a chosen table, 近五年
// and closing.
#include "ui/chart.h"
#include "ui/rate_table_window.h"

#include "support/calculator.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using fixtures::Calculator;

// The window tests' today: a fixed date far from the machine's, so that
// no test passes because of the clock.
const QDate kToday(2011, 8, 1);
constexpr int kTables = fixtures::kShippedTables;

namespace {

// The boxes of a control array, by index.
QStringList boxes(const QWidget *window, const char *name)
{
    QStringList texts;
    for (const QLineEdit *box : window->findChildren<QLineEdit *>(QString::fromLatin1(name)))
        texts.append(box->text());
    return texts;
}

// Chooses the list entry at `position` with the arrow keys, as a keyboard
// user does: every step down chooses the entry it reaches.
void choose(QComboBox *combo, int position)
{
    while (combo->currentIndex() < position)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace

class TestRateTableWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { started.reset(); }

    void opensWithEveryDate();
    void choosingATable();
    void closingDiscardsTheList();
    void pressingTwiceAppends();
    void lastFiveYears();

private:
    fixtures::StartedCalculator started;
};

void TestRateTableWindow::opensWithEveryDate()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");

    ui::RateTableWindow *table = calculator.window->rateTableWindow();
    QVERIFY(table && table->isVisible());
    QCOMPARE(table->windowTitle(), QStringLiteral("利率表"));
    auto *combo = table->findChild<QComboBox *>("Combo1");
    QCOMPARE(combo->count(), kTables);
    QCOMPARE(combo->itemText(0), QStringLiteral("2004-10-29"));
    QCOMPARE(combo->itemText(16), QStringLiteral("2011-07-07"));
    QCOMPARE(combo->itemText(kTables - 1), QStringLiteral("2025-05-20"));
    QCOMPARE(combo->currentText(), QStringLiteral("请选择时间"));
    QCOMPARE(table->focusWidget(), combo);
    // The term days are there for the break-even days, but not shown.
    for (const QLabel *days : table->findChildren<QLabel *>("Label7"))
        QVERIFY(days->isHidden());
}

void TestRateTableWindow::choosingATable()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::RateTableWindow *table = calculator.window->rateTableWindow();
    auto *combo = table->findChild<QComboBox *>("Combo1");

    choose(combo, 0);
    QCOMPARE(boxes(table, "Text8"),
             (QStringList{"0.72", "1.71", "2.07", "2.25", "2.70", "3.24", "3.60"}));
    QCOMPARE(boxes(table, "Text6"), (QStringList{"", "", "", "", "", ""}));

    choose(combo, 16);
    QCOMPARE(combo->currentText(), QStringLiteral("2011-07-07"));
    QCOMPARE(boxes(table, "Text8"),
             (QStringList{"0.50", "3.10", "3.30", "3.50", "4.40", "5.00", "5.50"}));
    QCOMPARE(boxes(table, "Text6"), (QStringList{"9", "17", "31", "47", "61", "92"}));

    // Enter in the list presses no button: the window stays.
    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(table->isVisible());
}

void TestRateTableWindow::closingDiscardsTheList()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    QPointer<ui::RateTableWindow> first = calculator.window->rateTableWindow();
    // Tab from the list to 返回, and Enter.
    QTest::keyClick(first->findChild<QComboBox *>("Combo1"), Qt::Key_Tab);
    QCOMPARE(first->focusWidget(), first->findChild<QWidget *>("Command2"));
    QTest::keyClick(first->focusWidget(), Qt::Key_Return);
    Calculator::deleteClosedWindows();
    QVERIFY(!first);
    QVERIFY(calculator.window->isVisible());

    calculator.click("Command4");
    auto *combo = calculator.window->rateTableWindow()->findChild<QComboBox *>("Combo1");
    QCOMPARE(combo->count(), kTables);
}

void TestRateTableWindow::pressingTwiceAppends()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    calculator.click("Command4");
    ui::RateTableWindow *table = calculator.window->rateTableWindow();
    auto *combo = table->findChild<QComboBox *>("Combo1");
    QCOMPARE(combo->count(), 2 * kTables);
    QCOMPARE(combo->itemText(kTables), QStringLiteral("2004-10-29"));
    // Until the saver chooses, the list keeps asking.
    QCOMPARE(combo->currentText(), QStringLiteral("请选择时间"));

    // The second entry of a date shows that date's table.
    choose(combo, kTables + 16);
    QCOMPARE(boxes(table, "Text6"), (QStringList{"9", "17", "31", "47", "61", "92"}));

    // Once a table is chosen, more dates leave the choice as it is.
    calculator.click("Command4");
    QCOMPARE(combo->count(), 3 * kTables);
    QCOMPARE(combo->currentText(), QStringLiteral("2011-07-07"));
    QCOMPARE(boxes(table, "Text6"), (QStringList{"9", "17", "31", "47", "61", "92"}));
}

// 近五年, reached by Tab from the picture and pressed with Space, draws the
// five years to today (2006-08-01 to 2011-08-01), its values' range and
// its cursor's days within them; 全部 draws every table again.
void TestRateTableWindow::lastFiveYears()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::RateTableWindow *table = calculator.window->rateTableWindow();
    ui::Chart *chart = table->chart();
    auto *whole = table->findChild<QPushButton *>("WholeSpan");
    auto *lastFive = table->findChild<QPushButton *>("LastFiveYears");
    QCOMPARE(whole->text(), QStringLiteral("全部"));
    QCOMPARE(lastFive->text(), QStringLiteral("近五年"));
    QVERIFY(whole->isChecked() && !lastFive->isChecked());
    QCOMPARE(chart->layout().firstDay, QDate(2004, 10, 29).toJulianDay());
    // From every table's lowest rate, 活期 0.05, to its highest, 五年 5.85,
    // and a twelfth and a half of that beyond.
    QCOMPARE(chart->layout().low, 0.05 - 0.08 * (5.85 - 0.05));
    QCOMPARE(chart->layout().high, 5.85 + 0.08 * (5.85 - 0.05));

    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Tab);
    QCOMPARE(table->focusWidget(), whole);
    QTest::keyClick(whole, Qt::Key_Tab);
    QCOMPARE(table->focusWidget(), lastFive);
    QTest::keyClick(lastFive, Qt::Key_Space);
    QVERIFY(lastFive->isChecked() && !whole->isChecked());
    QCOMPARE(chart->layout().firstDay, QDate(2006, 8, 1).toJulianDay());
    QCOMPARE(chart->layout().lastDay, kToday.toJulianDay());
    // 活期 is 0.36 at its lowest in those years; 五年 5.85 at its highest.
    QCOMPARE(chart->layout().low, 0.36 - 0.08 * (5.85 - 0.36));
    QCOMPARE(chart->layout().high, 5.85 + 0.08 * (5.85 - 0.36));
    QTest::keyClick(chart, Qt::Key_Home);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2006-08-19起")));
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2011-07-07起")));
    QTest::keyClick(chart, Qt::Key_PageDown);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2011-07-07起")));

    QTest::keyClick(whole, Qt::Key_Space);
    QVERIFY(whole->isChecked() && !lastFive->isChecked());
    QCOMPARE(chart->layout().firstDay, QDate(2004, 10, 29).toJulianDay());
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2025-05-20起")));
}

ROLLOVER_WINDOW_TEST_MAIN(TestRateTableWindow)
#include "tst_rate_table_window.moc"
