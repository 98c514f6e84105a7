// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-table window's list of dates and the break-even days of a chosen
// table.
#include "calc/comparison.h"
#include "present/break_even.h"
#include "store/qt_text.h"

#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

using present::RateTableValues;
using ratedata::RateGrid;

namespace {

// Seven rates: demand, then three months to five years.
QStringList table(const QString &date, const QStringList &rates)
{
    return QStringList{date} + rates;
}

template <std::size_t N>
QStringList boxes(const std::array<std::string, N> &texts)
{
    return store::qtexts(std::vector<std::string>(texts.begin(), texts.end()));
}

QStringList breakEvenBoxes(const RateTableValues &window)
{
    return boxes(window.breakEvenDays);
}

QStringList rateBoxes(const RateTableValues &window)
{
    return boxes(window.rates);
}

// Break-even boxes that all show an earlier figure.
RateTableValues filledWindow()
{
    RateTableValues window;
    window.breakEvenDays.fill(std::string("99"));
    return window;
}

} // namespace

class TestBreakEven : public QObject
{
    Q_OBJECT

private slots:
    void fillsTheListInTableOrder();
    void breakEvenDay_data();
    void breakEvenDay();
    void choosingATable_data();
    void choosingATable();
    void positionsBeyondTheTables();
};

void TestBreakEven::fillsTheListInTableOrder()
{
    const RateGrid grid = fixtures::grid({table(" 2004-10-29", fixtures::rates("0.72", "2.25")),
                                          table("2006-08-19", fixtures::rates("0.72", "2.52"))});
    RateTableValues window;
    present::fillTableList(window, grid);
    // The date texts exactly as in the file, the blank included.
    QCOMPARE(store::qtexts(window.tableDates), (QStringList{" 2004-10-29", "2006-08-19"}));
    // The list is not emptied first.
    present::fillTableList(window, grid);
    QCOMPARE(store::qtexts(window.tableDates),
             (QStringList{" 2004-10-29", "2006-08-19", " 2004-10-29", "2006-08-19"}));

    RateTableValues empty;
    present::fillTableList(empty, RateGrid());
    QCOMPARE(store::qtexts(empty.tableDates), QStringList());
}

void TestBreakEven::breakEvenDay_data()
{
    QTest::addColumn<double>("oldRate");
    QTest::addColumn<double>("newRate");
    QTest::addColumn<double>("demandRate");
    QTest::addColumn<int>("termDays");
    QTest::addColumn<int>("day"); // 0: none

    QTest::newRow("one year, 3.00 to 3.50") << 3.00 << 3.50 << 0.50 << 365 << 61;
    QTest::newRow("unchanged rate") << 3.00 << 3.00 << 0.50 << 365 << 1;
    QTest::newRow("five years count 1825 days") << 3.60 << 4.14 << 0.72 << 1825 << 289;
    QTest::newRow("demand rate above the old rate") << 0.50 << 3.00 << 0.72 << 90 << 0;
    // The last day that can be the answer is the term's last day but one.
    QTest::newRow("the last possible day") << 0.51 << 3.50 << 0.50 << 365 << 364;
    QTest::newRow("none up to the last day but one") << 0.505 << 3.50 << 0.50 << 365 << 0;
}

void TestBreakEven::breakEvenDay()
{
    QFETCH(double, oldRate);
    QFETCH(double, newRate);
    QFETCH(double, demandRate);
    QFETCH(int, termDays);
    QFETCH(int, day);
    const auto found = calc::breakEvenDay({oldRate, newRate, demandRate}, termDays);
    QCOMPARE(found.value_or(0), day);
}

void TestBreakEven::choosingATable_data()
{
    QTest::addColumn<QList<QStringList>>("tables"); // none: the shipped file
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("rates");     // Text8, or none to leave unchecked
    QTest::addColumn<QStringList>("breakEven"); // Text6

    const QStringList none{"", "", "", "", "", ""};
    QTest::newRow("first table: no table before it")
        << QList<QStringList>() << 0
        << QStringList{"0.72", "1.71", "2.07", "2.25", "2.70", "3.24", "3.60"} << none;
    // Only the one-year rate rose; the three-month rate is unchanged and the
    // demand rate lies above the six-month rate of the table before.
    QTest::newRow("every term against the table before")
        << QList<QStringList>{table("2011-01-01",
                                    {"0.72", "3.00", "0.40", "3.00", "3.90", "4.50", "5.25"}),
                              table("2011-06-01",
                                    {"0.50", "3.00", "0.90", "3.50", "3.90", "4.50", "5.25"})}
        << 1 << QStringList{"0.50", "3.00", "0.90", "3.50", "3.90", "4.50", "5.25"}
        << QStringList{"1", "", "61", "1", "1", "1"};
    QTest::newRow("shipped file, 2011-07-07 against 2011-04-06")
        << QList<QStringList>() << 16
        << QStringList{"0.50", "3.10", "3.30", "3.50", "4.40", "5.00", "5.50"}
        << QStringList{"9", "17", "31", "47", "61", "92"};
    // The three-month and the two-year rates were cut: each cut clears all
    // six boxes, and the terms after it write theirs again.
    QTest::newRow("a rate cut clears the boxes")
        << QList<QStringList>{table("2011-01-01",
                                    {"0.50", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"}),
                              table("2011-06-01",
                                    {"0.50", "2.50", "3.50", "3.50", "3.90", "5.00", "5.50"})}
        << 1 << QStringList() << QStringList{"", "", "", "", "122", "183"};
    QTest::newRow("a rate that does not read leaves its box empty")
        << QList<QStringList>{table("2011-01-01",
                                    {"0.50", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"}),
                              table("2011-06-01",
                                    {"0.50", "3.00", "3.00", "3.5O", "4.00", "4.50", ""})}
        << 1 << QStringList{"0.50", "3.00", "3.00", "3.5O", "4.00", "4.50", ""}
        << QStringList{"1", "1", "", "1", "1", ""};
    QTest::newRow("a demand rate that does not read leaves every box empty")
        << QList<QStringList>{table("2011-01-01",
                                    {"0.50", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"}),
                              table("2011-06-01",
                                    {"活期", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"})}
        << 1 << QStringList() << none;
}

// Boxes that show an earlier figure get this choice's, or none.
void TestBreakEven::choosingATable()
{
    QFETCH(QList<QStringList>, tables);
    QFETCH(int, position);
    QFETCH(QStringList, rates);
    QFETCH(QStringList, breakEven);

    const RateGrid grid = tables.isEmpty() ? fixtures::shippedGrid() : fixtures::grid(tables);
    RateTableValues window = filledWindow();
    present::onChooseTable(window, grid, position);
    if (!rates.isEmpty())
        QCOMPARE(rateBoxes(window), rates);
    QCOMPARE(breakEvenBoxes(window), breakEven);
}

void TestBreakEven::positionsBeyondTheTables()
{
    // After "利率表" was pressed twice the list holds every date twice:
    // entry n1 + a shows table a, whose date it holds.
    const RateGrid grid = fixtures::shippedGrid();
    RateTableValues once = filledWindow();
    RateTableValues twice = filledWindow();
    present::fillTableList(twice, grid);
    present::fillTableList(twice, grid);
    const int n1 = grid.n1();
    QCOMPARE(twice.tableDates.at(std::size_t(n1 + 16)), std::string("2011-07-07"));

    present::onChooseTable(once, grid, 16);
    present::onChooseTable(twice, grid, n1 + 16);
    QCOMPARE(rateBoxes(twice), rateBoxes(once));
    QCOMPARE(breakEvenBoxes(twice), breakEvenBoxes(once));

    // The second entry for table 0 is the first table, not the one before it.
    present::onChooseTable(twice, grid, n1);
    QCOMPARE(breakEvenBoxes(twice), (QStringList{"", "", "", "", "", ""}));
}

QTEST_APPLESS_MAIN(TestBreakEven)
#include "tst_break_even.moc"
