// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's calendar day held to QDate, which the program counted days by
// before: every day from 1900 to 2100, every year, month and day near them,
// the month ends and the null date.
#include "ratedata/date.h"

#include <QCalendar>
#include <QDate>
#include <QTest>

#include <cstdint>
#include <vector>

using ratedata::Date;

namespace {

// The days stepped from every day of the walk.
constexpr std::int64_t kDaySteps[] = {
    0,   1,  -1,  2,   -2,   7,   -7,   28,   -28,   29,    -29,    30,    -30,    31,    -31,   59,
    -59, 60, -60, 365, -365, 366, -366, 1461, -1461, 36524, -36524, 36525, -36525, 40000, -40000};
// A leap day tells these apart: from 2024-02-29 a step of 4 lands on 29 February again, a step of
// 1 on 28 February. The steps of 100 reach century years, which are mostly not leap.
constexpr int kYearSteps[] = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 100, -100};

// Every month step from 30 months back to 30 on, and ten and a hundred
// years either way.
std::vector<int> monthSteps()
{
    std::vector<int> steps;
    for (int step = -30; step <= 30; ++step)
        steps.push_back(step);
    // With the 61 steps above this makes 65. 1200 months are 100 years, so from 2000-02-29 this
    // step must end on 2100-02-28.
    for (const int step : {120, -120, 1200, -1200})
        steps.push_back(step);
    return steps;
}

QString said(int year, int month, int day, qint64 julianDay)
{
    return QStringLiteral("%1-%2-%3 (Julian day %4)")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(julianDay);
}

// By its fields, not by isoText(), which is itself held to QDate.
QString said(Date date)
{
    return date.isNull() ? QStringLiteral("null")
                         : said(date.year(), date.month(), date.day(), date.toJulianDay());
}

QString said(QDate date)
{
    return date.isValid() ? said(date.year(), date.month(), date.day(), date.toJulianDay())
                          : QStringLiteral("invalid");
}

// A plain function wins over the template below on an equal match, so a bool reads as a word and
// not as 1 or 0.
QString said(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The quotes keep an empty text visible in the message.
QString said(const QString &text)
{
    return u'"' + text + u'"';
}

template <typename Number>
QString said(Number number)
{
    return QString::number(number);
}

// The same day, or both without one; and the same fields.
bool agree(Date ours, QDate theirs)
{
    // Once either side has no day, they agree only if both have none. The fields and numbers are
    // left out here, so a caller that cares about the number of a day that does not exist must
    // compare it on its own.
    if (ours.isNull() || !theirs.isValid())
        return ours.isNull() == !theirs.isValid();
    int year = 0;
    int month = 0;
    int day = 0;
    theirs.getDate(&year, &month, &day);
    // Number and fields are both checked, since Date could convert wrongly in one direction and
    // still match in the other.
    return ours.toJulianDay() == theirs.toJulianDay() && ours.year() == year &&
           ours.month() == month && ours.day() == day;
}

// Two values of other types are compared with ==. A Date with a QDate goes to the plain overload
// above, which the compiler prefers to a template that matches equally well.
template <typename Ours, typename Theirs>
bool agree(const Ours &ours, const Theirs &theirs)
{
    return ours == theirs;
}

// The first difference between what Date and QDate give, with both values.
// What was compared is said only once they differ, so that a walk of many
// thousand days makes no text while they agree.
class FirstDifference
{
public:
    // The overloads of agree() and said() must stay declared above this class. Argument-dependent
    // lookup does not search this unnamed namespace, so one added further down would not be found
    // from this template.
    template <typename Ours, typename Theirs, typename Say>
    void compare(const Ours &ours, const Theirs &theirs, Say what)
    {
        // The text doubles as the flag: once set it is never empty, so later calls keep the first
        // difference and neither compare nor call what() again.
        if (m_text.isEmpty() && !agree(ours, theirs))
            m_text = what() + QStringLiteral(": Date gives ") + said(ours) +
                     QStringLiteral(", QDate ") + said(theirs);
    }
    [[nodiscard]] bool found() const { return !m_text.isEmpty(); }
    // Returns a new array, so a pointer from constData() on the result is good only within the
    // same full expression, as in the QVERIFY2 calls below.
    [[nodiscard]] QByteArray text() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

QString on(QDate day, const char *what)
{
    return day.toString(Qt::ISODate) + u' ' + QLatin1String(what);
}

// Gives a label such as "2000-02-29 addMonths(-12)", enough to repeat the failing call by hand.
QString on(QDate day, const char *what, qint64 step)
{
    return on(day, what) + u'(' + QString::number(step) + u')';
}

// The day's number, fields and text, both ways from QDate's.
void compareFields(FirstDifference &first, QDate theirs)
{
    const Date ours = Date::fromJulianDay(theirs.toJulianDay());
    first.compare(ours, theirs, [&] { return on(theirs, "fromJulianDay"); });
    // Built from the fields, while the date above is built from the day number, so both
    // conversions are held to the same QDate.
    const Date made(theirs.year(), theirs.month(), theirs.day());
    first.compare(made, theirs, [&] { return on(theirs, "Date(year, month, day)"); });
    first.compare(made.isValid(), theirs.isValid(), [&] { return on(theirs, "isValid"); });
    first.compare(made.isNull(), theirs.isNull(), [&] { return on(theirs, "isNull"); });
    first.compare(made.toJulianDay(), theirs.toJulianDay(),
                  [&] { return on(theirs, "toJulianDay"); });
    first.compare(QString::fromStdString(ours.isoText()), theirs.toString(Qt::ISODate),
                  [&] { return on(theirs, "isoText"); });
}

// Tries 109 steps from one day: 31 of days, 65 of months and 13 of years. Each starts from the day
// itself, so an error in one step does not carry into the next. The parameter hides the function
// monthSteps(), whose result the caller builds once and passes in.
void compareSteps(FirstDifference &first, QDate theirs, const std::vector<int> &monthSteps)
{
    const Date ours = Date::fromJulianDay(theirs.toJulianDay());
    for (const std::int64_t step : kDaySteps)
        first.compare(ours.addDays(step), theirs.addDays(step),
                      [&] { return on(theirs, "addDays", step); });
    for (const int step : monthSteps)
        first.compare(ours.addMonths(step), theirs.addMonths(step),
                      [&] { return on(theirs, "addMonths", step); });
    for (const int step : kYearSteps)
        first.compare(ours.addYears(step), theirs.addYears(step),
                      [&] { return on(theirs, "addYears", step); });
}

// The days to, and the order against, a few fixed days, the days either
// side, and the null date.
void compareWithOthers(FirstDifference &first, QDate theirs)
{
    const Date ours = Date::fromJulianDay(theirs.toJulianDay());
    // The last four entries put the day after, level with and before its neighbours, then against
    // no day at all. Three of them depend on the day, so the array is built anew on each call.
    const QDate others[] = {QDate(1900, 1, 1),  QDate(1970, 1, 1),
                            QDate(2000, 2, 29), QDate(2100, 12, 31),
                            theirs.addDays(-1), theirs,
                            theirs.addDays(1),  QDate()};
    for (const QDate &theirOther : others) {
        // An invalid QDate gives 0 for each field, so the last entry becomes Date(0, 0, 0), which
        // has to be null for the comparisons to match.
        const Date other(theirOther.year(), theirOther.month(), theirOther.day());
        const auto what = [&](const char *operation) {
            return on(theirs, operation) + u' ' + theirOther.toString(Qt::ISODate);
        };
        first.compare(qint64(ours.daysTo(other)), theirs.daysTo(theirOther),
                      [&] { return what("daysTo"); });
        // The same count the other way round, where the sign must flip: 1970-01-02 to 1970-01-01
        // is -1, and back is 1. "daysFrom" is only a label; the call is daysTo with the dates
        // exchanged.
        first.compare(qint64(other.daysTo(ours)), theirOther.daysTo(theirs),
                      [&] { return what("daysFrom"); });
        first.compare(ours == other, theirs == theirOther, [&] { return what("=="); });
        first.compare(ours != other, theirs != theirOther, [&] { return what("!="); });
        first.compare(ours < other, theirs < theirOther, [&] { return what("<"); });
        first.compare(ours <= other, theirs <= theirOther, [&] { return what("<="); });
        first.compare(ours > other, theirs > theirOther, [&] { return what(">"); });
        first.compare(ours >= other, theirs >= theirOther, [&] { return what(">="); });
    }
}

// QDate does the parsing, so a test that uses this does not depend on Date reading text. Text that
// does not parse arrives as three zeros.
Date dateOf(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return Date(date.year(), date.month(), date.day());
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after.
class TestDate : public QObject
{
    Q_OBJECT

private slots:
    void everyDayAsQDate();
    void everyYearMonthAndDayAsQDate();
    void monthLengthsAndLeapYears();
    void nullDates_data();
    void nullDates();
    void monthEnds_data();
    void monthEnds();
};

// Each day from 1900-01-01 to 2100-12-31 once, with all that is compared
// on it.
void TestDate::everyDayAsQDate()
{
    const std::vector<int> months = monthSteps();
    const QDate last(2100, 12, 31);
    FirstDifference first;
    // Walks 73,414 days, about eight million steps in compareSteps alone, and ends after the first
    // day with a difference. QDate moves the walk on, so an error in Date cannot skip or repeat a
    // day.
    for (QDate day(1900, 1, 1); day <= last && !first.found(); day = day.addDays(1)) {
        compareFields(first, day);
        compareSteps(first, day, months);
        compareWithOthers(first, day);
    }
    QVERIFY2(!first.found(), first.text().constData());
}

// Days that exist and days that do not, months -1 to 14 and days -1 to 33,
// the year 1899 to 2101.
void TestDate::everyYearMonthAndDayAsQDate()
{
    FirstDifference first;
    for (int year = 1899; year <= 2101; ++year) {
        for (int month = -1; month <= 14; ++month) {
            for (int day = -1; day <= 33; ++day) {
                const Date ours(year, month, day);
                const QDate theirs(year, month, day);
                // Names the raw numbers, because an invalid QDate prints as empty text and would
                // not show which fields failed.
                const auto what = [&](const char *operation) {
                    return QStringLiteral("%1 of %2, %3, %4")
                        .arg(QLatin1String(operation))
                        .arg(year)
                        .arg(month)
                        .arg(day);
                };
                first.compare(ours, theirs, [&] { return what("Date(year, month, day)"); });
                first.compare(ours.isValid(), theirs.isValid(), [&] { return what("isValid"); });
                first.compare(ours.isNull(), theirs.isNull(), [&] { return what("isNull"); });
                // agree() stops at a null date without looking at its number, so this line is what
                // holds the Julian day of a date that does not exist to QDate's.
                first.compare(qint64(ours.toJulianDay()), theirs.toJulianDay(),
                              [&] { return what("toJulianDay"); });
            }
        }
    }
    QVERIFY2(!first.found(), first.text().constData());
}

void TestDate::monthLengthsAndLeapYears()
{
    const QCalendar gregorian(QCalendar::System::Gregorian);
    FirstDifference first;
    // The range takes in 1800, 1900, 2100 and 2200, which are not leap years, and 2000, which is.
    for (int year = 1800; year <= 2200; ++year) {
        first.compare(Date::isLeapYear(year), QDate::isLeapYear(year),
                      [&] { return QStringLiteral("isLeapYear(%1)").arg(year); });
        for (int month = 0; month <= 13; ++month) {
            const auto what = [&] {
                return QStringLiteral("daysInMonth(%1, %2)").arg(year).arg(month);
            };
            // The argument order differs: Date takes year then month, QCalendar month then year.
            // Months 0 and 13 are compared here as well.
            first.compare(Date::daysInMonth(year, month), gregorian.daysInMonth(month, year), what);
            // QDate answers for the month of a day it holds, so it can only be asked about months
            // that exist.
            if (month >= 1 && month <= 12)
                first.compare(Date::daysInMonth(year, month), QDate(year, month, 1).daysInMonth(),
                              what);
        }
    }
    QVERIFY2(!first.found(), first.text().constData());
}

void TestDate::nullDates_data()
{
    // When true, both dates come from their default constructors and the three number columns are
    // ignored.
    QTest::addColumn<bool>("byDefault");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("the default date") << true << 0 << 0 << 0;
    QTest::newRow("29 February of a common year") << false << 2025 << 2 << 29;
    QTest::newRow("29 February 1900, a century") << false << 1900 << 2 << 29;
    QTest::newRow("31 April") << false << 2025 << 4 << 31;
    QTest::newRow("month 0") << false << 2025 << 0 << 1;
    QTest::newRow("month 13") << false << 2025 << 13 << 1;
    QTest::newRow("month -1") << false << 2025 << -1 << 1;
    QTest::newRow("day 0") << false << 2025 << 1 << 0;
    QTest::newRow("day 32") << false << 2025 << 1 << 32;
    QTest::newRow("day -1") << false << 2025 << 1 << -1;
    QTest::newRow("year 0, which the calendar has not") << false << 0 << 1 << 1;
}

// A day that does not exist is null, as QDate of it is invalid, and stays
// null through every step; its text is empty, its fields 0.
void TestDate::nullDates()
{
    QFETCH(bool, byDefault);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    const Date ours = byDefault ? Date() : Date(year, month, day);
    const QDate theirs = byDefault ? QDate() : QDate(year, month, day);
    // Checks the row itself first: if it named a real day, the test would stop here.
    QVERIFY(!theirs.isValid());
    QVERIFY(ours.isNull());
    QVERIFY(!ours.isValid());
    QCOMPARE(QString::fromStdString(ours.isoText()), theirs.toString(Qt::ISODate));
    QCOMPARE(ours.isoText(), std::string());
    QCOMPARE(ours.year(), theirs.year());
    QCOMPARE(ours.month(), theirs.month());
    QCOMPARE(ours.day(), theirs.day());
    QVERIFY(ours.addDays(1).isNull());
    QVERIFY(ours.addMonths(1).isNull());
    QVERIFY(ours.addYears(1).isNull());
    const Date someDay(2025, 6, 30);
    // QDate counts 0 days when either date is invalid, and Date must do the same in both
    // directions.
    QCOMPARE(qint64(ours.daysTo(someDay)), theirs.daysTo(QDate(2025, 6, 30)));
    QCOMPARE(qint64(someDay.daysTo(ours)), QDate(2025, 6, 30).daysTo(theirs));
    // A null date made from impossible fields equals the default one, so the rejected fields leave
    // no trace.
    QVERIFY(ours == Date());
}

void TestDate::monthEnds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("expected");

    QTest::newRow("31 January, a month on, common year") << "2025-01-31" << 1 << 0 << "2025-02-28";
    QTest::newRow("31 January, a month on, leap year") << "2024-01-31" << 1 << 0 << "2024-02-29";
    QTest::newRow("31 January 1900, a month on") << "1900-01-31" << 1 << 0 << "1900-02-28";
    QTest::newRow("31 January 2000, a month on") << "2000-01-31" << 1 << 0 << "2000-02-29";
    QTest::newRow("31 March, a month back") << "2023-03-31" << -1 << 0 << "2023-02-28";
    QTest::newRow("31 May, a month on") << "2025-05-31" << 1 << 0 << "2025-06-30";
    QTest::newRow("31 December, two months on") << "2025-12-31" << 2 << 0 << "2026-02-28";
    // The step crosses into 2024, so the last day comes from the year reached and not from the
    // year left.
    QTest::newRow("31 August, six months on") << "2023-08-31" << 6 << 0 << "2024-02-29";
    QTest::newRow("29 February, a year on") << "2024-02-29" << 0 << 1 << "2025-02-28";
    QTest::newRow("29 February, a year back") << "2024-02-29" << 0 << -1 << "2023-02-28";
    QTest::newRow("29 February, four years on") << "2024-02-29" << 0 << 4 << "2028-02-29";
    QTest::newRow("29 February 2000, a century on") << "2000-02-29" << 0 << 100 << "2100-02-28";
    QTest::newRow("29 February, twelve months on") << "2024-02-29" << 12 << 0 << "2025-02-28";
}

// The same day of the month, or the month's last where it has no such day,
// as QDate steps it.
void TestDate::monthEnds()
{
    QFETCH(QString, from);
    QFETCH(int, months);
    QFETCH(int, years);
    QFETCH(QString, expected);

    // Months go first, then years. Each row has one of them at 0, so the order does not show. In a
    // row with both it would: 2023-01-31 with one month and one year gives 2024-02-28 this way,
    // but 2024-02-29 with the year first.
    const Date ours = dateOf(from).addMonths(months).addYears(years);
    const QDate theirs = QDate::fromString(from, Qt::ISODate).addMonths(months).addYears(years);
    QCOMPARE(QString::fromStdString(ours.isoText()), expected);
    // QDate is held to the written date too, so a wrong row cannot pass just because both classes
    // agree.
    QCOMPARE(theirs.toString(Qt::ISODate), expected);
}

// Runs the tests without creating an application object. The moc file has to follow the class,
// since Q_OBJECT is used in a source file here.
QTEST_APPLESS_MAIN(TestDate)
#include "tst_date.moc"
