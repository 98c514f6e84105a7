// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A day picked on the calendar: the check of the grid, its messages and the
// range of days that can be picked.
#include "present/start_date.h"
#include "present/texts.h"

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

// A fixed today, far from the machine's.
const Date kToday(2019, 6, 17);
// A tax notice carries the notice title and does not stop the program. The three texts under the
// error title are each followed by "end" in the expected events.
const QString kTax = fixtures::said(present::texts::kNoticeTitle, present::texts::kTaxed);
const QString kFuture = fixtures::said(present::texts::kErrorTitle, present::texts::kFuture);
const QString kTooOld = fixtures::said(present::texts::kErrorTitle, present::texts::kTooOld);
const QString kBadGrid = fixtures::said(present::texts::kErrorTitle, present::texts::kBadGrid);

// Sixteen tables whose demand rate in table 0 and five-year rate in table 15
// are the given texts.
RateGrid sixteenTables(const QString &demand, const QString &fiveYears)
{
    // The table dates run monthly from 2004-10-29, so table 15 is dated 2006-01-29. The other
    // cells keep 0.72 and 3.60, so a rate wrongly read from a neighbouring table shows up as a
    // failure.
    QList<QStringList> tables;
    for (int i = 0; i < 16; ++i) {
        const QString date = store::qtext(Date(2004, 10, 29).addMonths(i).isoText());
        tables.append(QStringList{date} + fixtures::rates(i == 0 ? demand : "0.72", "2.25",
                                                          i == 15 ? fiveYears : "3.60"));
    }
    return fixtures::grid(tables);
}

} // namespace

// Lets a RateGrid pass through the QVariant-based columns of gridCheck_data. The macro has to
// stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(RateGrid)

class TestStartDate : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: X_data fills the table, then X runs once per row, so the
    // two must be renamed together.
    void dateClick_data();
    void dateClick();
    void gridCheck_data();
    void gridCheck();
    void gridCheckSaysWhy_data();
    void gridCheckSaysWhy();
    void refusesDaysOutsideTheRange_data();
    void refusesDaysOutsideTheRange();
    void rangeKeepsDayCountsIn16Bits_data();
    void rangeKeepsDayCountsIn16Bits();
};

// days1 counts from 2004-10-29 to the picked day and days3 from the picked day to today, so their
// sum is the same for one today: 1440 + 3904 and 1441 + 3903 both give 5344 for kToday.
void TestStartDate::dateClick_data()
{
    QTest::addColumn<Date>("picked");
    QTest::addColumn<Date>("today");
    QTest::addColumn<int>("days1");
    QTest::addColumn<int>("days3");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("today") << kToday << kToday << 5344 << 0 << QStringList();
    QTest::newRow("today, in the taxed years")
        << Date(2006, 1, 1) << Date(2006, 1, 1) << 429 << 0 << QStringList{kTax};
    QTest::newRow("reference date") << Date(2004, 10, 29) << kToday << 0 << 5344 << QStringList();
    QTest::newRow("last taxed day")
        << Date(2008, 10, 8) << kToday << 1440 << 3904 << QStringList{kTax};
    QTest::newRow("first day without tax")
        << Date(2008, 10, 9) << kToday << 1441 << 3903 << QStringList();
    // A pick that ends the program still leaves its counts in the form, here -1 and 5345.
    QTest::newRow("day before the reference date")
        << Date(2004, 10, 28) << kToday << -1 << 5345 << QStringList{kTooOld, "end"};
    QTest::newRow("tomorrow") << kToday.addDays(1) << kToday << 5345 << -1
                              << QStringList{kFuture, "end"};
    // Order matters in the event list: the tax notice comes first, then the error, then the end.
    QTest::newRow("tomorrow, in the taxed years")
        << Date(2006, 1, 2) << Date(2006, 1, 1) << 430 << -1 << QStringList{kTax, kFuture, "end"};
}

void TestStartDate::dateClick()
{
    QFETCH(Date, picked);
    QFETCH(Date, today);
    QFETCH(int, days1);
    QFETCH(int, days3);
    QFETCH(QStringList, events);

    MainValues form;
    FakeHost host;
    // The result is true even for picks that end in an error message; false is left for a grid
    // that fails its check or a day outside the pickable range.
    QVERIFY(present::onDateClick(form, fixtures::shippedGrid(), picked, today, host));

    QCOMPARE(host.events, events);
    QCOMPARE(host.afterEnd, QStringList());
    // The start-date box is written before any message, even one that ends
    // the program.
    QCOMPARE(form.startDate, picked.isoText());
    QCOMPARE(int(form.daysFromReference), days1);
    QCOMPARE(int(form.daysToToday), days3);
}

// The rates are compared as numbers, not as texts: "0.720" and padded texts pass, while "0.72%"
// and an empty text fail.
void TestStartDate::gridCheck_data()
{
    QTest::addColumn<RateGrid>("grid");
    QTest::addColumn<bool>("passes");

    QTest::newRow("shipped file") << fixtures::shippedGrid() << true;
    QTest::newRow("0.720 reads as 0.72") << sixteenTables("0.720", "5.25") << true;
    QTest::newRow("padded texts") << sixteenTables(" 0.72", "5.25 ") << true;
    QTest::newRow("other demand rate") << sixteenTables("0.73", "5.25") << false;
    QTest::newRow("demand rate not a number") << sixteenTables("0.72%", "5.25") << false;
    QTest::newRow("five-year rate empty") << sixteenTables("0.72", "") << false;
    // The demand rate is right here, but the indexes stop at 14, so there is no table 15 to hold
    // the five-year rate.
    QList<QStringList> fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen.append(QStringList{"2004-10-29"} + fixtures::rates("0.72", "2.25"));
    QTest::newRow("fewer than 16 tables") << fixtures::grid(fifteen) << false;
    QTest::newRow("no tables") << RateGrid() << false;
}

void TestStartDate::gridCheck()
{
    QFETCH(RateGrid, grid);
    QFETCH(bool, passes);

    MainValues form;
    FakeHost host;
    // 2010-01-01 lies after the last taxed day, 2008-10-08, and before kToday, so the day itself
    // brings no message and whatever is recorded comes from the grid check.
    QCOMPARE(present::onDateClick(form, grid, Date(2010, 1, 1), kToday, host), passes);

    if (passes) {
        QCOMPARE(host.events, QStringList());
        QCOMPARE(form.startDate, "2010-01-01");
    } else {
        QCOMPARE(host.events, (QStringList{kBadGrid, "end"}));
        // Unlike a day that is too old or in the future, a bad grid leaves the form unwritten.
        QCOMPARE(form.startDate, std::string());
        QCOMPARE(form.daysToToday, std::int16_t(0));
    }
    QCOMPARE(host.afterEnd, QStringList());
}

void TestStartDate::gridCheckSaysWhy_data()
{
    QTest::addColumn<int>("failure"); // -1: the file was read
    QTest::addColumn<QString>("message");
    using ratedata::LoadFailure;
    QTest::newRow("read, but no tables") << -1 << "利率表初始化失败！请检查";
    QTest::newRow("too large") << int(LoadFailure::TooLarge)
                               << "利率表初始化失败！请检查\nintr.txt大于8 MiB";
    QTest::newRow("not a regular file")
        << int(LoadFailure::NotRegularFile) << "利率表初始化失败！请检查\nintr.txt不是普通文件";
    QTest::newRow("unreadable") << int(LoadFailure::Unreadable)
                                << "利率表初始化失败！请检查\nintr.txt无法读取";
    QTest::newRow("locked") << int(LoadFailure::Locked)
                            << "利率表初始化失败！请检查\nintr.txt正被其他程序占用";
}

// The first date pick on a rate file that was not read says why on the
// message's second line; a file that was read keeps the message as it was.
void TestStartDate::gridCheckSaysWhy()
{
    QFETCH(int, failure);
    QFETCH(QString, message);
    MainValues form;
    FakeHost host;
    // Both branches convert to std::optional<LoadFailure>, so -1 becomes an empty reason and other
    // values are cast back to the enum.
    const auto why = failure < 0 ? std::nullopt : std::optional(ratedata::LoadFailure(failure));
    // The empty grid fails in each row, so the reason changes only the message text.
    QVERIFY(!present::onDateClick(form, RateGrid(), Date(2010, 1, 1), kToday, host, why));
    QCOMPARE(host.events, (QStringList{QStringLiteral("出错了: ") + message, "end"}));
}

// The first two rows follow pickableRange, so they check that onDateClick refuses exactly where
// that range stops.
void TestStartDate::refusesDaysOutsideTheRange_data()
{
    const present::DayRange range = present::pickableRange(kToday);
    QTest::addColumn<Date>("day");
    QTest::newRow("the day before the first") << range.first.addDays(-1);
    QTest::newRow("the day after the last") << range.last.addDays(1);
    QTest::newRow("the calendar's first day") << Date(1753, 1, 1);
}

void TestStartDate::refusesDaysOutsideTheRange()
{
    QFETCH(Date, day);
    MainValues form;
    // A marker value none of these days would give, so a write to the field before the refusal
    // would show.
    form.daysFromReference = 7;
    FakeHost host;
    QVERIFY(!present::onDateClick(form, fixtures::shippedGrid(), day, kToday, host));
    // The refusal is silent: no message and no end.
    QCOMPARE(host.events, QStringList());
    QCOMPARE(form.startDate, std::string());
    QCOMPARE(form.daysFromReference, std::int16_t(7));
}

// With today after 2004-10-29, the count to today limits the first day and the count from the
// reference date limits the last. For 1950 the two swap.
void TestStartDate::rangeKeepsDayCountsIn16Bits_data()
{
    QTest::addColumn<Date>("today");
    QTest::newRow("today") << kToday;
    QTest::newRow("long ago") << Date(1950, 6, 1);
    QTest::newRow("far ahead") << Date(2090, 1, 1);
}

void TestStartDate::rangeKeepsDayCountsIn16Bits()
{
    QFETCH(Date, today);
    const Date reference(2004, 10, 29);
    const present::DayRange range = present::pickableRange(today);
    QVERIFY(range.first <= range.last);
    // Both counts change steadily from day to day, so if the two ends fit, the days between them
    // fit as well.
    for (const Date day : {range.first, range.last}) {
        const std::string which = day.isoText();
        QVERIFY2(range.contains(day), which.c_str());
        // Together the two conditions mean -32768 to 32767: the absolute value alone would let
        // 32768 through.
        QVERIFY2(qAbs(reference.daysTo(day)) <= 32768 && reference.daysTo(day) <= 32767,
                 which.c_str());
        QVERIFY2(qAbs(day.daysTo(today)) <= 32768 && day.daysTo(today) <= 32767, which.c_str());
    }
    // One day further on either side would leave 16 bits.
    const auto fits = [](std::int64_t n) { return n >= -32768 && n <= 32767; };
    // One count leaving the range is enough. For kToday the day before the first is 32768 days
    // from today, yet its count from the reference date is 5344 - 32768 = -27424, which fits.
    QVERIFY(!fits(reference.daysTo(range.first.addDays(-1))) ||
            !fits(range.first.addDays(-1).daysTo(today)));
    QVERIFY(!fits(reference.daysTo(range.last.addDays(1))) ||
            !fits(range.last.addDays(1).daysTo(today)));
}

// This main() creates no application object, so tests here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestStartDate)
#include "tst_start_date.moc"
