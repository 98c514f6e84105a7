// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The typed comparison: the worked example, the gain on every day, and what
// cannot be compared.
#include "calc/comparison.h"

#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

#include <cmath>
#include <random>
#include <vector>

using calc::Comparison;
using calc::Deposit;
using calc::RateHistory;
using calc::Verdict;
using ratedata::Date;

namespace {

// Gives the term itself and not a copy, so &term(3) can be stored in a Deposit. The pointer is
// dereferenced without a check, so callers pass only options that have a term.
const calc::Term &term(int option)
{
    return *calc::termOfOption(option);
}

// Options are not grid rows: a bad one-year rate, option 3, is expected at row 4 below.
constexpr int kOneYear = 3;
constexpr int kFiveYears = 6;

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows its
// namesake fetches. The worked example pins exact figures; the other tests mostly hold functions
// against each other, so a change to the interest formula shows up first in the worked example.
class TestComparison : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void gainOnEveryDay_data();
    void gainOnEveryDay();
    void cannotCompare_data();
    void cannotCompare();
    void problems();
    void criticalDayIsTheFirstDayBelow();
};

// The main window's example: 10000 for five years from 2011-03-01, on
// 2011-08-01, with the shipped file: rates rose twice since.
void TestComparison::workedExample()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const RateHistory history(grid);
    const Deposit deposit{10000, &term(kFiveYears), Date(2011, 3, 1)};
    const Comparison c = calc::compare(history, deposit, Date(2011, 8, 1));

    QCOMPARE(c.problem, Comparison::Problem::None);
    QCOMPARE(c.days, 153);
    // Table numbers count from 0 in the shipped file, so a table added before these dates would
    // shift both numbers while the dates below stayed right.
    QCOMPARE(c.startTable, 14);
    QCOMPARE(c.todayTable, 16);
    QCOMPARE(c.startTableDate, Date(2011, 2, 9));
    QCOMPARE(c.todayTableDate, Date(2011, 7, 7));
    QCOMPARE(c.oldRate, std::optional(5.00));
    QCOMPARE(c.newRate, std::optional(5.50));
    QCOMPARE(c.demandRate, std::optional(0.50));
    // Kept for the whole term: 10000 at 5.00 for 1820 days over a 365-day year, 500 * 1820 / 365.
    // The text carries 15 significant digits, which hides differences in the last bits of a
    // double.
    QCOMPARE(ratedata::numberText(*c.keptInterest), std::string("2493.15068493151"));
    // Demand interest for the 153 days gone, 50 * 153 / 365 = 20.96, plus the new rate for the
    // 1667 days left, 550 * 1667 / 365 = 2511.92.
    QCOMPARE(ratedata::numberText(*c.rolledOverInterest), std::string("2532.87671232877"));
    QCOMPARE(ratedata::numberText(*c.difference), std::string("39.7260273972597"));
    QCOMPARE(ratedata::numberText(*c.demandInterestSoFar), std::string("20.958904109589"));
    QCOMPARE(ratedata::numberText(*c.fixedInterestSoFar), std::string("209.58904109589"));
    QCOMPARE(c.rises, 2);
    QVERIFY(c.criticalDaySearched);
    // In rate times days, rolling over on day d gives 0.5 d + 5.5 (1820 - d) = 10010 - 5 d against
    // 9100 kept. Day 182 ties and day 183 is the first below, so the last day to roll over is 182
    // days after the start.
    QCOMPARE(c.criticalDay, std::optional(183));
    QCOMPARE(c.lastDayToRollOver, std::optional(Date(2011, 8, 30)));
    QCOMPARE(c.verdict, Verdict::RollOver);
    QCOMPARE(c.rateNotANumber.has_value(), false);
    QCOMPARE(c.todayTableAge, std::int64_t(25));
}

void TestComparison::gainOnEveryDay_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<Date>("start");
    QTest::addColumn<Date>("today");

    QTest::newRow("five years, rates rose") << kFiveYears << Date(2011, 3, 1) << Date(2011, 8, 1);
    QTest::newRow("one year, rates rose") << kOneYear << Date(2011, 1, 1) << Date(2011, 8, 1);
    QTest::newRow("one year, rates fell") << kOneYear << Date(2008, 9, 1) << Date(2009, 1, 1);
    QTest::newRow("three months, on its last day") << 1 << Date(2011, 5, 4) << Date(2011, 8, 1);
}

// The gain on the day of today is the difference the comparison gives, and
// the gain on every day is that of each day alone.
void TestComparison::gainOnEveryDay()
{
    QFETCH(int, option);
    QFETCH(Date, start);
    QFETCH(Date, today);

    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const RateHistory history(grid);
    const Deposit deposit{10000, &term(option), start};
    const Comparison c = calc::compare(history, deposit, today);
    QVERIFY(c.difference);
    // Exact equality is meant: both sides must come from the same arithmetic, not merely agree
    // after rounding.
    QCOMPARE(calc::gainOnDay(c, deposit, c.days), c.difference);

    const auto gains = calc::gainOnEveryDay(c, deposit);
    // Day 1 is at index 0, and the list stops one day short of the term because on the maturity
    // day there is nothing left to roll over.
    QCOMPARE(int(gains.size()), deposit.term->days - 1);
    for (int day = 1; day < deposit.term->days; ++day) {
        const auto gain = gains[std::size_t(day - 1)];
        QCOMPARE(gain, calc::gainOnDay(c, deposit, day));
        // Rolling over pays before the critical day, and no more from it on.
        if (c.criticalDaySearched) {
            // A search that finds no critical day means that rolling over pays through the whole
            // term.
            const bool pays = !c.criticalDay || day < *c.criticalDay;
            // Zero passes on both sides because a tie may fall on either: in the five-year row day
            // 182 gives exactly the kept interest on paper, and rounding may tip it.
            QVERIFY2(pays ? *gain >= 0 : *gain <= 0, qPrintable(QString::number(day)));
        }
    }
}

void TestComparison::cannotCompare_data()
{
    QTest::addColumn<QString>("oldRate");
    QTest::addColumn<QString>("newRate");
    QTest::addColumn<QString>("demandRate");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("table"); // -1: the amount is too large
    QTest::addColumn<int>("row");

    QTest::newRow("start date's rate") << "3.0O"
                                       << "3.50"
                                       << "0.50" << 10000.0 << 0 << 4;
    QTest::newRow("today's rate") << "3.00"
                                  << "NaN"
                                  << "0.50" << 10000.0 << 1 << 4;
    QTest::newRow("today's demand rate") << "3.00"
                                         << "3.50"
                                         << "" << 10000.0 << 1 << 1;
    // With all three unreadable, the start date's rate is the one reported.
    QTest::newRow("the first that is no number") << "x"
                                                 << "y"
                                                 << "z" << 10000.0 << 0 << 4;
    // 1e308 is itself a valid double, but the limit is about 1.8e308, so the interest overflows.
    // Every rate reads here, so none may be blamed.
    QTest::newRow("amount too large") << "3.00"
                                      << "3.50"
                                      << "0.50" << 1e308 << -1 << 0;
}

void TestComparison::cannotCompare()
{
    QFETCH(QString, oldRate);
    QFETCH(QString, newRate);
    QFETCH(QString, demandRate);
    QFETCH(double, amount);
    QFETCH(int, table);
    QFETCH(int, row);

    // The deposit starts on 2011-02-01 under table 0, and today falls under table 1. The old rate
    // is therefore read from the first table, and the new and demand rates from the second; the
    // 0.72 is never the cause.
    const ratedata::RateGrid grid =
        fixtures::grid({QStringList{"2011-01-15"} + fixtures::rates("0.72", oldRate),
                        QStringList{"2011-03-01"} + fixtures::rates(demandRate, newRate)});
    const RateHistory history(grid);
    const Deposit deposit{amount, &term(kOneYear), Date(2011, 2, 1)};
    const Comparison c = calc::compare(history, deposit, Date(2011, 8, 1));
    // Problem covers dates that rule out a comparison; figures that rule it out leave it at None
    // and show in the verdict instead.
    QCOMPARE(c.problem, Comparison::Problem::None);
    QCOMPARE(c.verdict, Verdict::CannotCompare);
    QCOMPARE(c.difference, std::nullopt);
    QCOMPARE(c.criticalDaySearched, false);
    QCOMPARE(c.rateNotANumber.has_value(), table >= 0);
    if (table >= 0) {
        QCOMPARE(c.rateNotANumber->table, table);
        QCOMPARE(c.rateNotANumber->row, row);
    }
    // An empty list, not a list of empty gains, stands for no comparison.
    QVERIFY(calc::gainOnEveryDay(c, deposit).empty());
}

void TestComparison::problems()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const RateHistory history(grid);
    const Deposit oneYear{10000, &term(kOneYear), Date(2010, 8, 1)};
    // Day 364 of a 365-day term still compares, and day 365, the maturity day itself, counts as
    // matured.
    QCOMPARE(calc::compare(history, oneYear, Date(2011, 7, 31)).problem, Comparison::Problem::None);
    QCOMPARE(calc::compare(history, oneYear, Date(2011, 8, 1)).problem,
             Comparison::Problem::Matured);
    // Only 65 days pass here, so the deposit has not matured; what fails is that no table was in
    // force on the start date, even though one may be today.
    const Deposit beforeTheTables{10000, &term(kOneYear), Date(2004, 10, 28)};
    QCOMPARE(calc::compare(history, beforeTheTables, Date(2005, 1, 1)).problem,
             Comparison::Problem::NoTableInForce);
}

// No application object is created, so the tests here cannot rely on an event loop. The slot
// defined after this line still runs, since the class already declares it.
QTEST_APPLESS_MAIN(TestComparison)
// The critical day found from where the line crosses is the first day of
// a search day by day, on rates and amounts as savers and files have them,
// and on rates a hair apart.
void TestComparison::criticalDayIsTheFirstDayBelow()
{
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced with
    // the same library.
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> rate(0, 6);
    const std::vector<double> amounts{0.01, 1, 10000, 12345.67, 1e12, 3.3e15};
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        const calc::Term &t = calc::kTerms[std::size_t(i % 6)];
        // Braces evaluate left to right, so the draws go to the old, new and demand rate in that
        // order. The demand rate stays below 1.5, which leaves the new rate above it in most cases
        // and gives the line a downward slope.
        calc::RateChange rates{rate(random), rate(random), rate(random) / 4};
        if (i % 7 == 0) // two decimals, as tables print them
            rates = {std::round(rates.oldRate * 100) / 100, std::round(rates.newRate * 100) / 100,
                     std::round(rates.demandRate * 100) / 100};
        // The next double above the demand rate makes the line almost flat, so finding the
        // crossing means dividing by a tiny difference. This follows the rounding above, which
        // would otherwise wipe the hair's breadth out.
        if (i % 11 == 0)
            rates.newRate = std::nextafter(rates.demandRate, 10.0);
        // The gain starts barely above zero. With 3.00 old, 0.50 demand and 365 days the line
        // crosses after about 0.00000015 days, so the first day below is day 1.
        if (i % 13 == 0)
            rates.newRate = rates.oldRate + 1e-9;
        const double amount = amounts[std::size_t(i) % amounts.size()];
        const double kept = calc::keptInterest(amount, rates.oldRate, t.days);
        // The plain search serves as the reference: it evaluates the rolled-over interest day by
        // day against the same kept figure, so any rounding in the direct solution that lands a
        // day off is caught.
        const auto byDay = calc::firstDayBelow(kept, t.days, [&](int day) {
            return calc::rolloverInterest(amount, day, rates.demandRate, t.days, rates.newRate);
        });
        // Both sides are optional, so agreeing that no day falls below counts as a match too.
        QCOMPARE(calc::criticalDay(amount, rates, t.days), byDay);
        found += byDay.has_value();
    }
    QVERIFY(found > 5000); // the cases reach the crossing, not only its absence
}

#include "tst_comparison.moc"
