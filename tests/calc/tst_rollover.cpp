// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A press of 计算 as the main window's values and messages show it.
#include "calc/comparison.h"
#include "present/rollover.h"
#include "present/start_date.h"
#include "present/texts.h"
#include "store/qt_text.h"

#include "support/core_values.h"
#include "support/fake_host.h"
#include "support/rate_fixtures.h"
#include "support/said.h"

#include <QTest>

using fixtures::FakeHost;
using present::MainValues;
using ratedata::Date;
using ratedata::RateGrid;

namespace {

constexpr int kOneYear = 3;
constexpr int kFiveYears = 6;

// Table 0 dated shortly before the start date, table 1 between the start
// date and today: the one-year rate rose from 3.00 to 3.50, today's demand
// rate is 0.50. The three-month rate stayed at 2.60.
const Date kStart(2011, 2, 1);
RateGrid twoTables()
{
    return fixtures::grid({QStringList{"2011-01-15"} + fixtures::rates("0.72", "3.00"),
                           QStringList{"2011-03-01"} + fixtures::rates("0.50", "3.50")});
}

// The main window as the date click leaves it, with the given term chosen.
MainValues picked(Date start, int days3, int option)
{
    MainValues form;
    form.startDate = ratedata::dateText(start);
    form.daysToToday = std::int16_t(days3);
    form.option = option;
    return form;
}

struct Run
{
    MainValues form;
    FakeHost host;
};

Run calculate(MainValues form, const RateGrid &grid, Date today)
{
    Run run{std::move(form), {}};
    present::onCalculate(run.form, grid, today, run.host);
    return run;
}

// The result boxes, in a fixed order, for comparing whole windows.
QStringList results(const MainValues &f)
{
    return store::qtexts({f.rolledOverInterest, f.keptInterest, f.difference, f.rateToday,
                          f.daysDeposited, f.rateOnStart, f.demandInterestSoFar,
                          f.fixedInterestSoFar, f.criticalDay});
}

} // namespace

class TestRollover : public QObject
{
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void resetThenNoStartDate();
    void noTerm();
    void matured_data();
    void matured();
    void sameTable();
    void rateDidNotRise();
    void criticalDay_data();
    void criticalDay();
    void verdictCountsRises_data();
    void verdictCountsRises();
    void tableInForce_data();
    void tableInForce();
    void noTableInForce_data();
    void noTableInForce();
    void shippedFile_data();
    void shippedFile();
    void unreadableRate();
    void resultsThatAreNotFinite();
    void emptyAmount();
    void amountThatIsNoAmount_data();
    void amountThatIsNoAmount();
    void ratesNameTheirTable_data();
    void ratesNameTheirTable();
    void outOfDateFileSaidOnce_data();
    void outOfDateFileSaidOnce();
};

void TestRollover::workedExample_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("boxes"); // Text2, Text3, Text4, Text6, Text7, Text8, Text9,
                                            // Text10, Text11
    QTest::addColumn<QString>("verdict");

    QTest::newRow("100 days") << 100 << QStringList{"267.808219178082",
                                                    "300",
                                                    "-32.191780821918",
                                                    "3.50",
                                                    "100",
                                                    "3.00",
                                                    "13.6986301369863",
                                                    "82.1917808219178",
                                                    "61"}
                              << "已加息1次，还是不要转存了！";
    QTest::newRow("30 days") << 30 << QStringList{"325.342465753425",
                                                  "300",
                                                  "25.342465753425",
                                                  "3.50",
                                                  "30",
                                                  "3.00",
                                                  "4.10958904109589",
                                                  "24.6575342465753",
                                                  "61"}
                             << "已加息1次，转存比较好！";
}

void TestRollover::workedExample()
{
    QFETCH(int, days);
    QFETCH(QStringList, boxes);
    QFETCH(QString, verdict);

    const RateGrid grid = twoTables();
    const Run run = calculate(picked(kStart, days, kOneYear), grid, kStart.addDays(days));

    QCOMPARE(run.host.events, QStringList());
    QCOMPARE(results(run.form), boxes);
    QCOMPARE(store::qtext(run.form.verdict), verdict);
    QCOMPARE(run.form.criticalDayShown, true);
    // Critical day 61 from 2011-02-01: rolling over pays up to 60 days on.
    QCOMPARE(store::qtext(run.form.lastDayToRollOver),
             QStringLiteral("最晚在2011-04-02转存仍然划算"));
    QCOMPARE(run.form.termRow, std::int16_t(4));
    QCOMPARE(run.form.startTable, std::int16_t(0));
    QCOMPARE(run.form.todayTable, std::int16_t(1));
    // The amount and the start date are read, never written.
    QCOMPARE(store::qtext(run.form.amount), QStringLiteral("10000"));
    QCOMPARE(store::qtext(run.form.startDate), QStringLiteral("2011-02-01"));
}

void TestRollover::resetThenNoStartDate()
{
    const RateGrid grid = twoTables();
    MainValues form = calculate(picked(kStart, 100, kOneYear), grid, kStart.addDays(100)).form;
    form.startDate.clear();
    form.termRow = 0;

    const Run run = calculate(form, grid, kStart.addDays(100));
    QCOMPARE(run.host.events, QStringList{fixtures::said(present::texts::kErrorTitle,
                                                         present::texts::kChooseStartDate)});
    // Every result box is emptied but the critical day, which stays hidden.
    QCOMPARE(results(run.form), (QStringList{"", "", "", "", "", "", "", "", "61"}));
    QCOMPARE(run.form.verdict, std::string());
    QCOMPARE(run.form.criticalDayShown, false);
    QCOMPARE(run.form.termRow, std::int16_t(0));
}

void TestRollover::noTerm()
{
    const RateGrid grid = twoTables();
    const Run run = calculate(picked(kStart, 100, 0), grid, kStart.addDays(100));
    QCOMPARE(run.host.events,
             QStringList{fixtures::said(present::texts::kErrorTitle, present::texts::kChooseTerm)});
    QCOMPARE(results(run.form), (QStringList{"", "", "", "", "100", "", "", "", ""}));
}

void TestRollover::matured_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("ends");

    QTest::newRow("three months after 89 days") << 1 << 89 << false;
    QTest::newRow("three months after 90 days") << 1 << 90 << true;
    QTest::newRow("one year after 364 days") << kOneYear << 364 << false;
    QTest::newRow("one year after 365 days") << kOneYear << 365 << true;
    QTest::newRow("five years after 1819 days") << kFiveYears << 1819 << false;
    QTest::newRow("five years after 1820 days") << kFiveYears << 1820 << true;
}

void TestRollover::matured()
{
    QFETCH(int, option);
    QFETCH(int, days);
    QFETCH(bool, ends);

    const RateGrid grid = twoTables();
    const Run run = calculate(picked(kStart, days, option), grid, kStart.addDays(days));
    if (ends) {
        QCOMPARE(run.host.events,
                 (QStringList{fixtures::said(present::texts::kErrorTitle, present::texts::kMatured),
                              "end"}));
        QCOMPARE(run.form.rolledOverInterest, std::string());
        QCOMPARE(run.form.verdict, std::string());
    } else {
        // Five years on, the table of 2011-03-01 is over 1000 days old.
        const bool outOfDate = Date(2011, 3, 1).daysTo(kStart.addDays(days)) >= 1000;
        QCOMPARE(run.host.events.size(), outOfDate ? 1 : 0);
        QVERIFY(!outOfDate || run.host.events.first().startsWith(QStringLiteral("提示: ")));
        QVERIFY(!run.form.rolledOverInterest.empty());
    }
}

void TestRollover::sameTable()
{
    const RateGrid grid = twoTables();
    MainValues form = picked(Date(2011, 3, 10), 20, kOneYear);
    form.criticalDay = "61";
    form.lastDayToRollOver = "最晚在2011-04-02转存仍然划算";
    const Run run = calculate(form, grid, Date(2011, 3, 30));

    QCOMPARE(run.host.events, QStringList());
    QCOMPARE(run.form.startTable, std::int16_t(1));
    QCOMPARE(run.form.todayTable, std::int16_t(1));
    QCOMPARE(store::qtext(run.form.verdict), QStringLiteral("没有加息,还是不要转存了！"));
    QCOMPARE(run.form.criticalDayShown, false);
    // The rate did not rise: no critical day, and no figure of an earlier press.
    QCOMPARE(run.form.criticalDay, std::string());
    QCOMPARE(run.form.lastDayToRollOver, std::string());
}

void TestRollover::rateDidNotRise()
{
    const RateGrid grid = twoTables();
    MainValues form = picked(kStart, 30, 1);
    form.criticalDay = "61";
    const Run run = calculate(form, grid, kStart.addDays(30));

    // Another table is in force today, but the three-month rate is the same:
    // no rise to count, and no critical day.
    QCOMPARE(store::qtext(run.form.rateOnStart), QStringLiteral("2.60"));
    QCOMPARE(store::qtext(run.form.rateToday), QStringLiteral("2.60"));
    QCOMPARE(run.form.startTable, std::int16_t(0));
    QCOMPARE(run.form.todayTable, std::int16_t(1));
    QCOMPARE(store::qtext(run.form.verdict), QStringLiteral("没有加息,还是不要转存了！"));
    QCOMPARE(run.form.criticalDayShown, false);
    QCOMPARE(run.form.criticalDay, std::string());
}

void TestRollover::criticalDay_data()
{
    QTest::addColumn<double>("oldRate");
    QTest::addColumn<double>("newRate");
    QTest::addColumn<double>("demandRate");
    QTest::addColumn<int>("day"); // 0: none

    // One year, 10000.
    QTest::newRow("3.00 to 3.50") << 3.00 << 3.50 << 0.50 << 61;
    // The last day that can be the answer is the term's last day but one.
    QTest::newRow("the last possible day") << 0.51 << 3.50 << 0.50 << 364;
    QTest::newRow("none up to the last day but one") << 0.505 << 3.50 << 0.50 << 0;
}

void TestRollover::criticalDay()
{
    QFETCH(double, oldRate);
    QFETCH(double, newRate);
    QFETCH(double, demandRate);
    QFETCH(int, day);
    QCOMPARE(calc::criticalDay(10000, {oldRate, newRate, demandRate}, 365).value_or(0), day);
}

void TestRollover::verdictCountsRises_data()
{
    QTest::addColumn<QStringList>("tables"); // date and one-year rate, in file order
    QTest::addColumn<QString>("verdict");

    // The start date 2011-02-01 falls under the first table, today
    // 2011-08-01 under the last.
    QTest::newRow("one rise") << QStringList{"2011-01-15", "3.00", "2011-03-01", "3.50"}
                              << "已加息1次，转存比较好！";
    QTest::newRow("cuts only") << QStringList{"2011-01-15", "3.00",       "2011-03-01",
                                              "2.75",       "2011-05-01", "2.50"}
                               << "没有加息,还是不要转存了！";
    QTest::newRow("a cut, then two rises")
        << QStringList{"2011-01-15", "3.00", "2011-03-01", "2.50",
                       "2011-05-01", "2.80", "2011-07-01", "3.20"}
        << "已加息2次，还是不要转存了！";
    QTest::newRow("the same rate again")
        << QStringList{"2011-01-15", "3.00", "2011-03-01", "3.00", "2011-05-01", "3.25"}
        << "已加息1次，转存比较好！";
    QTest::newRow("a rate that does not read is no rise")
        << QStringList{"2011-01-15", "3.00", "2011-03-01", "3.5%", "2011-05-01", "3.50"}
        << "没有加息,转存比较好！";
    // The table in force on the start date stands after today's in the file.
    QTest::newRow("start date's table later in the file")
        << QStringList{"2011-05-01", "3.50", "2011-01-15", "3.00"} << "转存比较好！";
}

// The verdict counts the rises of the chosen term's rate from the table in
// force on the start date to today's; Label13 and Text11 show with a rise.
void TestRollover::verdictCountsRises()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, verdict);

    QList<QStringList> columns;
    for (qsizetype i = 0; i < tables.size(); i += 2)
        columns.append(QStringList{tables[i]} + fixtures::rates("0.50", tables[i + 1]));
    const RateGrid grid = fixtures::grid(columns);
    const Run run = calculate(picked(kStart, 30, kOneYear), grid, Date(2011, 8, 1));

    QCOMPARE(run.host.events, QStringList());
    QCOMPARE(store::qtext(run.form.verdict), verdict);
    QCOMPARE(run.form.criticalDayShown, verdict.startsWith(QStringLiteral("已加息")));
}

void TestRollover::tableInForce_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<Date>("day");
    QTest::addColumn<int>("table"); // -1: none

    const QStringList ascending{"2011-01-15", "2011-03-01", "2011-06-01"};
    QTest::newRow("between tables") << ascending << Date(2011, 4, 1) << 1;
    QTest::newRow("dated on the day") << ascending << Date(2011, 3, 1) << 1;
    QTest::newRow("day before a table") << ascending << Date(2011, 2, 28) << 0;
    QTest::newRow("long after the last table") << ascending << Date(2019, 6, 17) << 2;
    QTest::newRow("before the first table") << ascending << Date(2011, 1, 14) << -1;
    QTest::newRow("two tables with one date")
        << QStringList{"2011-01-15", "2011-03-01", "2011-03-01"} << Date(2011, 4, 1) << 2;
    QTest::newRow("unreadable date passed over")
        << QStringList{"2011-01-15", "2011-03-01", "2011-02-30"} << Date(2011, 4, 1) << 1;
    QTest::newRow("out of date order")
        << QStringList{"2011-06-01", "2011-01-15", "2011-03-01"} << Date(2011, 7, 1) << 0;
}

void TestRollover::tableInForce()
{
    QFETCH(QStringList, dates);
    QFETCH(Date, day);
    QFETCH(int, table);

    QList<QStringList> tables;
    for (const QString &date : dates)
        tables.append(QStringList{date} + fixtures::rates("0.50", "3.00"));
    const RateGrid grid = fixtures::grid(tables);
    const auto found = calc::RateHistory(grid).tableInForce(day);
    QCOMPARE(found.has_value(), table >= 0);
    if (found)
        QCOMPARE(int(*found), table);
}

void TestRollover::noTableInForce_data()
{
    QTest::addColumn<Date>("start");
    QTest::addColumn<Date>("today");
    QTest::newRow("none on the start date") << Date(2011, 1, 1) << Date(2011, 4, 1);
    QTest::newRow("none on either day") << Date(2010, 12, 1) << Date(2011, 1, 1);
}

// With no table dated on or before the start date or today, there is no rate
// to compare: the press stops with a message and the program goes on.
void TestRollover::noTableInForce()
{
    QFETCH(Date, start);
    QFETCH(Date, today);
    MainValues form = picked(start, int(start.daysTo(today)), kOneYear);
    form.startTable = 5;
    form.criticalDay = "61";
    const Run run = calculate(form, twoTables(), today);
    QCOMPARE(run.host.events, QStringList{fixtures::said(present::texts::kErrorTitle,
                                                         present::texts::kNoTableInForce)});
    QCOMPARE(results(run.form),
             (QStringList{"", "", "", "", QString::number(start.daysTo(today)), "", "", "", "61"}));
    QCOMPARE(run.form.startTable, std::int16_t(5));
    QCOMPARE(run.form.verdict, std::string());
}

void TestRollover::shippedFile_data()
{
    QTest::addColumn<bool>("since2011"); // the shipped file, else its tables to 2011
    QTest::addColumn<Date>("start");
    QTest::addColumn<Date>("today");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("rates"); // Text8 and Text6
    QTest::addColumn<QString>("verdict");

    QTest::newRow("five years, raised twice")
        << true << Date(2011, 3, 1) << Date(2011, 8, 1) << kFiveYears << "5.00 5.50"
        << "已加息2次，转存比较好！";
    QTest::newRow("one year, raised twice")
        << true << Date(2011, 3, 1) << Date(2011, 8, 1) << kOneYear << "3.00 3.50"
        << "已加息2次，还是不要转存了！";
    // Four cuts between the two tables in force, and no rise.
    QTest::newRow("two years, from 2008 to 2009")
        << true << Date(2008, 1, 15) << Date(2009, 1, 15) << 4 << "4.68 2.79"
        << "没有加息,还是不要转存了！";
    // From the benchmark of 2012-07-06 to the banks' rate of 2015-10-24.
    QTest::newRow("three years, from 2014 to 2016")
        << true << Date(2014, 1, 1) << Date(2016, 6, 1) << 5 << "4.25 2.75"
        << "没有加息,还是不要转存了！";
    QTest::newRow("one year, in 2026")
        << true << Date(2026, 3, 1) << Date(2026, 12, 22) << kOneYear << "0.95 0.95"
        << "没有加息,还是不要转存了！";
    // The last table, 2025-05-20, turns 1000 days old on 2028-02-14.
    QTest::newRow("the day before the file is old")
        << true << Date(2027, 3, 1) << Date(2028, 2, 13) << kOneYear << "0.95 0.95"
        << "没有加息,还是不要转存了！";
    QTest::newRow("the first day the file is old")
        << true << Date(2027, 3, 1) << Date(2028, 2, 14) << kOneYear << "0.95 0.95"
        << "没有加息,还是不要转存了！";
    // A file kept since 2011: its last table stays in force, long out of date.
    QTest::newRow("a file of 2011, today in 2019")
        << false << Date(2019, 1, 1) << Date(2019, 6, 17) << kOneYear << "3.50 3.50"
        << "没有加息,还是不要转存了！";
    QTest::newRow("a file of 2011, today in 2026")
        << false << Date(2026, 3, 1) << Date(2026, 12, 22) << kOneYear << "3.50 3.50"
        << "没有加息,还是不要转存了！";
}

// The saver's path through the calculator: a date click, then calculate.
void TestRollover::shippedFile()
{
    QFETCH(bool, since2011);
    QFETCH(Date, start);
    QFETCH(Date, today);
    QFETCH(int, option);
    QFETCH(QString, rates);
    QFETCH(QString, verdict);

    const RateGrid grid = since2011 ? fixtures::shippedGrid() : fixtures::tablesTo2011Grid();
    MainValues form;
    form.option = option;
    FakeHost host;
    QVERIFY(present::onDateClick(form, grid, start, today, host));
    present::onCalculate(form, grid, today, host);

    // Deposits of 2004-10-30 to 2008-10-08 bring the interest-tax notice.
    QStringList events;
    if (start > Date(2004, 10, 29) && start <= Date(2008, 10, 8))
        events.append(fixtures::said(present::texts::kNoticeTitle, present::texts::kTaxed));
    // The last table is 1000 days old or more from the given day.
    const Date lastTable = since2011 ? Date(2025, 5, 20) : Date(2011, 7, 7);
    if (today >= (since2011 ? Date(2028, 2, 14) : Date(2014, 4, 2)))
        events.append(
            fixtures::said(present::texts::kHintTitle,
                           present::texts::outOfDate(lastTable, lastTable.daysTo(today))));
    QCOMPARE(host.events, events);
    QCOMPARE(store::qtext(form.rateOnStart + ' ' + form.rateToday), rates);
    QCOMPARE(store::qtext(form.verdict), verdict);
    QCOMPARE(form.criticalDayShown, verdict.startsWith(QStringLiteral("已加息")));
    QCOMPARE(store::qtext(form.daysDeposited), QString::number(start.daysTo(today)));
}

void TestRollover::unreadableRate()
{
    // Today's demand rate does not read: the results that need it stay empty,
    // the others are written, and with no interest when rolled over there is
    // no difference, no critical day and no advice.
    const RateGrid grid =
        fixtures::grid({QStringList{"2011-01-15"} + fixtures::rates("0.72", "3.00"),
                        QStringList{"2011-03-01"} + fixtures::rates("0.50%", "3.50")});
    MainValues form = picked(kStart, 100, kOneYear);
    form.criticalDay = "61";
    const Run run = calculate(form, grid, kStart.addDays(100));

    QCOMPARE(run.host.events, QStringList());
    QCOMPARE(results(run.form),
             (QStringList{"", "300", "", "3.50", "100", "3.00", "", "82.1917808219178", ""}));
    QCOMPARE(store::qtext(run.form.verdict),
             QStringLiteral("无法比较：2011-03-01起执行的活期利率不是数字"));
    QCOMPARE(run.form.criticalDayShown, false);
    QCOMPARE(run.form.lastDayToRollOver, std::string());
}

void TestRollover::resultsThatAreNotFinite()
{
    const RateGrid grid = twoTables();
    MainValues form = picked(kStart, 100, kOneYear);
    form.amount = "1e400";
    const Run run = calculate(form, grid, kStart.addDays(100));

    QCOMPARE(run.host.events, QStringList());
    QCOMPARE(results(run.form), (QStringList{"", "", "", "3.50", "100", "3.00", "", "", ""}));
    QCOMPARE(store::qtext(run.form.verdict), QStringLiteral("无法比较：金额太大"));
    QCOMPARE(run.form.criticalDayShown, false);
}

void TestRollover::emptyAmount()
{
    const RateGrid grid = twoTables();
    MainValues form = picked(kStart, 30, kOneYear);
    form.amount.clear();
    const Run run = calculate(form, grid, kStart.addDays(30));
    QCOMPARE(results(run.form), (QStringList{"0", "0", "0", "3.50", "30", "3.00", "0", "0", "无"}));
    QCOMPARE(store::qtext(run.form.verdict), QStringLiteral("已加息1次，还是不要转存了！"));
    QCOMPARE(store::qtext(run.form.lastDayToRollOver), QStringLiteral("到期前转存都划算"));
}

// The words the phone page says beside figures worked out from an amount
// that reads as no positive number; the figures are the desktop's.
void TestRollover::amountThatIsNoAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("said");
    QTest::newRow("letters") << "abc" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative") << "-5" << true;
    QTest::newRow("an amount") << "10000" << false;
    QTest::newRow("digits before letters") << "12abc" << false;
    QTest::newRow("beyond a double") << "1e400" << false;
}

void TestRollover::amountThatIsNoAmount()
{
    QFETCH(QString, amount);
    QFETCH(bool, said);
    const auto warning = present::amountWarning(store::utf8(amount));
    QCOMPARE(warning.has_value(), said);
    if (said)
        QCOMPARE(*warning, present::texts::kBadAmount);
}

void TestRollover::ratesNameTheirTable_data()
{
    QTest::addColumn<Date>("start");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("onStart"); // beside Text8
    QTest::addColumn<QString>("today");   // beside Text6

    QTest::newRow("one year, before the rise")
        << kStart << kOneYear << "2011-01-15起执行的一年期利率"
        << "2011-03-01起执行的一年期利率";
    QTest::newRow("one year, after the rise")
        << Date(2011, 3, 5) << kOneYear << "2011-03-01起执行的一年期利率"
        << "2011-03-01起执行的一年期利率";
    QTest::newRow("three months, before the rise") << kStart << 1 << "2011-01-15起执行的三月期利率"
                                                   << "2011-03-01起执行的三月期利率";
}

void TestRollover::ratesNameTheirTable()
{
    QFETCH(Date, start);
    QFETCH(int, option);
    QFETCH(QString, onStart);
    QFETCH(QString, today);

    const Date day(2011, 5, 1);
    Run run = calculate(picked(start, int(start.daysTo(day)), option), twoTables(), day);
    QCOMPARE(store::qtext(run.form.rateOnStartSource), onStart);
    QCOMPARE(store::qtext(run.form.rateTodaySource), today);

    // A press that stops before the rates are read clears them with the boxes.
    run.form.option = 0;
    present::onCalculate(run.form, twoTables(), day, run.host);
    QCOMPARE(run.form.rateOnStart, std::string());
    QCOMPARE(run.form.rateOnStartSource, std::string());
    QCOMPARE(run.form.rateTodaySource, std::string());
}

void TestRollover::outOfDateFileSaidOnce_data()
{
    QTest::addColumn<int>("age"); // days from the newest table to today
    QTest::addColumn<bool>("said");
    QTest::newRow("999 days") << 999 << false;
    QTest::newRow("1000 days") << 1000 << true;
    QTest::newRow("4000 days") << 4000 << true;
}

// Today's rates come from a table years old: the first press of the run
// says so, after the boxes are filled, and the boxes are as without it.
void TestRollover::outOfDateFileSaidOnce()
{
    QFETCH(int, age);
    QFETCH(bool, said);

    const Date newest(2011, 3, 1);
    const Date today = newest.addDays(age);
    const Date start = today.addDays(-400);
    const QString message =
        fixtures::said(present::texts::kHintTitle, present::texts::outOfDate(newest, age));

    Run run = calculate(picked(start, 400, kFiveYears), twoTables(), today);
    QCOMPARE(run.host.events, said ? QStringList{message} : QStringList());
    QCOMPARE(run.form.outOfDateSaid, said);
    present::onCalculate(run.form, twoTables(), today, run.host);
    QCOMPARE(run.host.events.size(), said ? 1 : 0);

    // The same press in a run that has said it already.
    MainValues quiet = picked(start, 400, kFiveYears);
    quiet.outOfDateSaid = true;
    const Run without = calculate(quiet, twoTables(), today);
    QCOMPARE(without.host.events, QStringList());
    QCOMPARE(results(without.form), results(run.form));
    QCOMPARE(without.form.verdict, run.form.verdict);
    QVERIFY(!run.form.rolledOverInterest.empty());
}

QTEST_APPLESS_MAIN(TestRollover)
#include "tst_rollover.moc"
