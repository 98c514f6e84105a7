// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the gain curve and of the rates' steps.
#include "present/curves.h"
#include "present/rollover.h"
#include "present/texts.h"
#include "store/qt_text.h"

#include "support/core_values.h"
#include "support/fake_host.h"
#include "support/rate_fixtures.h"

#include <QTest>

#include <cmath>

using calc::Deposit;
using calc::RateHistory;
using ratedata::Date;

// The curve is held against two independent readers of the same deposit, the calc functions and
// the main form, while the rate steps are held against the grid's own cells. A change in only one
// of these layers makes the tests disagree.
class TestCurves : public QObject
{
    Q_OBJECT

private slots:
    void gainCurve_data();
    void gainCurve();
    void noComparison();
    void rateSteps();
    void lastFiveYears_data();
    void lastFiveYears();
};

void TestCurves::gainCurve_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<Date>("start");
    QTest::addColumn<Date>("today");
    QTest::addColumn<int>("lastPayingDay"); // -1: none marked

    // Five years from 2011-03-01: the critical day is 183. One year from
    // 2011-01-01 at 2.75, today 3.50 and 0.50: rolling over loses from day
    // 92 (1277.5 - 3d < 1003.75). Two years from 2011-05-01 at 4.15, today
    // 4.40: from day 47 (3212 - 3.9d < 3029.5).
    QTest::newRow("five years, two rises") << 6 << Date(2011, 3, 1) << Date(2011, 8, 1) << 182;
    QTest::newRow("one year, three rises") << 3 << Date(2011, 1, 1) << Date(2011, 8, 1) << 91;
    // No day is marked when rolling over does not pay, and value_or(-1) below turns that absence
    // into the -1 given here.
    QTest::newRow("three months, rates fell") << 1 << Date(2008, 12, 1) << Date(2009, 1, 1) << -1;
    QTest::newRow("two years, one rise") << 4 << Date(2011, 5, 1) << Date(2011, 8, 1) << 46;
}

// The curve holds the core's gain on every day, today's gain as the main
// window's 利息收入差 shows it, and the last day on which rolling over pays.
void TestCurves::gainCurve()
{
    QFETCH(int, option);
    QFETCH(Date, start);
    QFETCH(Date, today);
    QFETCH(int, lastPayingDay);

    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const RateHistory history(grid);
    const Deposit deposit{10000, calc::termOfOption(option), start};
    // The same count goes to the curve, the comparison and the form, so all three speak of the
    // same day.
    const int days = int(start.daysTo(today));
    const present::GainCurve curve = present::gainCurve(history, deposit, today, days);
    const calc::Comparison c = calc::compare(history, deposit, today, days);

    QCOMPARE(curve.noComparison, std::string());
    QCOMPARE(int(curve.gains.size()), deposit.term->days - 1);
    for (int day = 1; day < deposit.term->days; ++day)
        QCOMPARE(curve.gains[std::size_t(day - 1)], calc::gainOnDay(c, deposit, day));
    QCOMPARE(curve.dateOf(1), start.addDays(1));
    QCOMPARE(curve.today, days);
    // Gains start at day 1, so day n sits at index n - 1.
    QCOMPARE(curve.todayGain, curve.gains[std::size_t(days - 1)]);

    // The amount is not set, so the match of texts below rests on the form's default giving the
    // same result as the deposit's 10000.
    present::MainValues form;
    form.startDate = ratedata::dateText(start);
    form.daysToToday = std::int16_t(days);
    form.option = option;
    fixtures::FakeHost host;
    present::onCalculate(form, grid, today, host);
    QCOMPARE(curve.todayGainText, form.difference);

    QCOMPARE(curve.lastPayingDay.value_or(-1), lastPayingDay);
    // The marked day may lie before today: the one-year row ends at day 91, 2011-04-02, while
    // today is 2011-08-01.
    if (curve.lastPayingDay) {
        QCOMPARE(curve.dateOf(*curve.lastPayingDay), *c.lastDayToRollOver);
        QCOMPARE(curve.lastPayingDayText, present::texts::lastDayToRollOver(c));
        // It pays on that day and no more on the next.
        QVERIFY(*curve.gains[std::size_t(lastPayingDay - 1)] >= 0);
        // Index lastPayingDay is the day after it. For the one-year row, day 91 gains (1004.5 -
        // 1003.75) * 100 / 365 = 0.21 yuan and day 92 loses 0.62.
        QVERIFY(*curve.gains[std::size_t(lastPayingDay)] < 0);
    }
}

void TestCurves::noComparison()
{
    // The last rate ends in the letter O, not a zero, so the table in force today has no readable
    // one-year rate.
    const ratedata::RateGrid grid =
        fixtures::grid({QStringList{"2011-01-15"} + fixtures::rates("0.72", "3.00"),
                        QStringList{"2011-03-01"} + fixtures::rates("0.50", "3.5O")});
    const Deposit deposit{10000, calc::termOfOption(3), Date(2011, 2, 1)};
    const present::GainCurve curve =
        present::gainCurve(RateHistory(grid), deposit, Date(2011, 8, 1), 181);
    QCOMPARE(store::qtext(curve.noComparison),
             QStringLiteral("无法比较：2011-03-01起执行的一年期利率不是数字"));
    QVERIFY(curve.gains.empty());
    // The unreadable table is still in force on this date, yet the expected text is the one for
    // maturity: 547 days exceed the term, and that takes precedence over the bad rate.
    const present::GainCurve matured =
        present::gainCurve(RateHistory(grid), deposit, Date(2012, 8, 1), 547);
    QCOMPARE(matured.noComparison, present::texts::kMatured);
}

// Each rate's steps are the grid's values for the tables whose date reads; a
// rate that is no number is a gap.
void TestCurves::rateSteps()
{
    const ratedata::RateGrid grid =
        fixtures::grid({QStringList{"2011-01-15"} + fixtures::rates("0.72", "3.00"),
                        QStringList{"no date"} + fixtures::rates("0.60", "3.10"),
                        QStringList{"2011-03-01"} + fixtures::rates("NaN", "3.5O"),
                        QStringList{"2011-07-07"} + fixtures::rates("0.50", "3.50")});
    const present::RateSteps steps = present::rateSteps(RateHistory(grid));
    // Table 1 is dropped for its date, and the others keep their grid numbers instead of being
    // renumbered, so a step can be traced back to its column.
    QCOMPARE(steps.tables, (std::vector<int>{0, 2, 3}));
    QCOMPARE(steps.dates,
             (std::vector<Date>{Date(2011, 1, 15), Date(2011, 3, 1), Date(2011, 7, 7)}));
    QCOMPARE(store::qtext(steps.names[0]), QStringLiteral("活期"));
    QCOMPARE(store::qtext(steps.names[3]), QStringLiteral("一年"));
    using Rates = std::vector<std::optional<double>>;
    // The first index picks the rate, 0 for demand and 1 to 6 for the terms; the second is the
    // position in steps.tables, not the grid's table number. A gap keeps its place, so rates and
    // dates stay aligned.
    QCOMPARE(steps.rates[0], (Rates{0.72, std::nullopt, 0.50}));
    QCOMPARE(steps.rates[3], (Rates{3.00, std::nullopt, 3.50}));
    QCOMPARE(steps.rates[6], (Rates{5.25, 5.25, 5.25}));

    const ratedata::RateGrid shipped = fixtures::shippedGrid();
    const present::RateSteps all = present::rateSteps(RateHistory(shipped));
    // Equal counts mean that every date in the shipped file reads; otherwise tables would be
    // missing from the steps.
    QCOMPARE(int(all.tables.size()), shipped.tableCount());
    for (std::size_t i = 0; i < all.tables.size(); ++i) {
        for (std::size_t j = 0; j < 7; ++j) {
            // Index 0 has no entry in kTerms, hence the shift by one for the terms.
            const int row = j == 0 ? ratedata::kDemandRow : calc::kTerms[j - 1].row;
            QCOMPARE(all.rates[j][i], ratedata::readNumber(shipped.cell(row, all.tables[i])));
        }
    }
}

void TestCurves::lastFiveYears_data()
{
    QTest::addColumn<Date>("today");
    QTest::addColumn<Date>("from");
    QTest::newRow("a day of any year") << Date(2011, 8, 1) << Date(2006, 8, 1);
    // 2007 has no 29 February, so the span starts on the month's last day and does not spill into
    // March.
    QTest::newRow("the 29th of February") << Date(2012, 2, 29) << Date(2007, 2, 28);
    QTest::newRow("New Year's Day") << Date(2026, 1, 1) << Date(2021, 1, 1);
}

void TestCurves::lastFiveYears()
{
    QFETCH(Date, today);
    QFETCH(Date, from);
    const present::DateSpan span = present::lastFiveYears(today);
    QCOMPARE(span.from, from);
    QCOMPARE(span.to, today);
}

QTEST_APPLESS_MAIN(TestCurves)
#include "tst_curves.moc"
