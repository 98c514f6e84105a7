// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's calendar file: its lines folded and its texts escaped as
// calendars read them, its events, and UIDs that stay the same across
// exports so that importing again does not add the events twice.
#include "present/calendar.h"

#include "present/book_texts.h"
#include "ratedata/text.h"
#include "store/qt_text.h"

#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

using calc::BookDeposit;
using ratedata::Date;

Q_DECLARE_METATYPE(BookDeposit)

namespace {

const Date kToday(2026, 12, 22);

// One-year rates of 1.50 from 2020 and of 2.00 from 2026-06-01: a one-year
// deposit at 1.50 started in December 2026 pays to roll over.
ratedata::RateGrid risingGrid()
{
    return fixtures::grid({QStringList{"2020-01-01"} + fixtures::rates("0.35", "1.50"),
                           QStringList{"2026-06-01"} + fixtures::rates("0.35", "2.00")});
}

BookDeposit deposit(const QString &bank, double amount, const char *caption, Date start,
                    std::optional<double> rate = std::nullopt)
{
    BookDeposit d;
    d.bank = store::utf8(bank);
    d.amount = amount;
    d.term = calc::termOfCaption(caption);
    d.start = start;
    d.rate = rate;
    return d;
}

// The book's events on a day, at the table's rates.
std::vector<present::CalendarEvent> eventsOf(const ratedata::RateGrid &grid,
                                             const std::vector<BookDeposit> &deposits, Date today)
{
    const calc::RateHistory history(grid);
    const calc::BookDay day(history, calc::NewRates(), today);
    return present::calendarEvents(day, deposits, calc::bookRows(day, deposits));
}

QStringList uids(const std::vector<present::CalendarEvent> &events)
{
    QStringList list;
    for (const auto &event : events)
        list.append(store::qtext(event.uid));
    return list;
}

// The lines of a file, each without its CR LF; a line not ended by CR LF
// fails the test.
QStringList fileLines(const std::string &file)
{
    QStringList lines;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string::npos) {
            qWarning("a line not ended by CR LF");
            return {};
        }
        const std::string line = file.substr(at, end - at);
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
            qWarning("a bare line break");
        lines.append(store::qtext(line));
        at = end + 2;
    }
    return lines;
}

} // namespace

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
    void foldingKeepsEveryCharacter_data();
    void foldingKeepsEveryCharacter();
    void escaping_data();
    void escaping();
    void fnv1aKnownValues();
    void uidStaysAcrossBooksAndDays();
    void identicalDepositsHaveTheirOwnUids();
    void uidFollowsWhatWasTyped_data();
    void uidFollowsWhatWasTyped();
    void eventsOfABook();
    void lastDayNamesTheBestOffer();
    void fileLayout();
};

void TestCalendar::folding_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("folded");
    const QByteArray a75(75, 'a');
    QTest::newRow("short") << QByteArray("VERSION:2.0") << QByteArray("VERSION:2.0\r\n");
    QTest::newRow("75 bytes") << a75 << a75 + "\r\n";
    QTest::newRow("76 bytes") << a75 + "b" << a75 + "\r\n b\r\n";
    // After the first line each holds the space and 74 bytes more.
    QTest::newRow("75 + 74 + 1") << a75 + QByteArray(74, 'b') + "c"
                                 << a75 + "\r\n " + QByteArray(74, 'b') + "\r\n c\r\n";
    // 73 bytes and 甲 (3 bytes) would end at 76: 甲 goes to the next line.
    QTest::newRow("a character across the end")
        << QByteArray(73, 'a') + "甲乙" << QByteArray(73, 'a') + "\r\n 甲乙\r\n";
    QTest::newRow("a character at the end")
        << QByteArray(72, 'a') + "甲乙" << QByteArray(72, 'a') + "甲\r\n 乙\r\n";
    // 😀 is 4 bytes: 72 + 4 = 76.
    QTest::newRow("four bytes across the end")
        << QByteArray(72, 'a') + "😀" << QByteArray(72, 'a') + "\r\n 😀\r\n";
}

void TestCalendar::folding()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, folded);
    QCOMPARE(QByteArray::fromStdString(present::foldedLine(line.toStdString())), folded);
}

void TestCalendar::foldingKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("piece");
    QTest::newRow("ascii") << "a";
    QTest::newRow("chinese") << "存";
    QTest::newRow("mixed") << "存a";
    QTest::newRow("mixed with four bytes") << "存ab😀";
}

// Every length of every mix: each line at most 75 bytes and whole UTF-8,
// and the lines unfolded give the line back.
void TestCalendar::foldingKeepsEveryCharacter()
{
    QFETCH(QString, piece);
    QString line = QStringLiteral("DESCRIPTION:");
    for (int i = 0; i < 120; ++i) {
        line += piece;
        const std::string folded = present::foldedLine(store::utf8(line));
        const QStringList lines = fileLines(folded);
        QVERIFY(!lines.isEmpty());
        QString unfolded;
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QByteArray bytes = lines[n].toUtf8();
            QVERIFY2(bytes.size() <= 75, qPrintable(lines[n]));
            QVERIFY(bytes.size() > (n == 0 ? 0 : 1));
            QVERIFY(!lines[n].contains(QChar::ReplacementCharacter));
            QCOMPARE(n == 0, !lines[n].startsWith(u' '));
            unfolded += n == 0 ? lines[n] : lines[n].mid(1);
        }
        QCOMPARE(unfolded, line);
        QVERIFY(ratedata::isUtf8(folded));
    }
}

void TestCalendar::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "某农商行 10000.00元 一年"
                           << "某农商行 10000.00元 一年";
    QTest::newRow("comma and semicolon") << "甲,乙;丙"
                                         << "甲\\,乙\\;丙";
    QTest::newRow("backslash first") << "a\\,b"
                                     << "a\\\\\\,b";
    QTest::newRow("colon stays") << "到期：2027-03-01 a:b"
                                 << "到期：2027-03-01 a:b";
    QTest::newRow("line breaks") << "一\n二\r\n三\r四"
                                 << "一\\n二\\n三\\n四";
    QTest::newRow("other controls") << QStringLiteral("a\x01"
                                                      "b\tc")
                                    << "a b\tc";
}

void TestCalendar::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(store::qtext(present::calendarText(store::utf8(text))), escaped);
}

// The published values of the 64-bit FNV-1a hash.
void TestCalendar::fnv1aKnownValues()
{
    QCOMPARE(present::fnv1a(""), std::uint64_t(0xcbf29ce484222325ULL));
    QCOMPARE(present::fnv1a("a"), std::uint64_t(0xaf63dc4c8601ec8cULL));
    QCOMPARE(present::fnv1a("foobar"), std::uint64_t(0x85944171f73967e8ULL));
}

// The same deposit, exported from another book on another day and with
// its slip's rate typed since, keeps its UIDs; so a calendar that imports
// the file again updates its events in place.
void TestCalendar::uidStaysAcrossBooksAndDays()
{
    const ratedata::RateGrid grid = risingGrid();
    const BookDeposit saved = deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5);
    const auto alone = eventsOf(grid, {saved}, kToday);
    QCOMPARE(alone.size(), std::size_t(2)); // its maturity and its last day to roll over
    QVERIFY(alone[0].uid != alone[1].uid);

    BookDeposit rated = saved;
    rated.rate = 1.4;
    const std::vector<BookDeposit> other{deposit("乙银行", 5000, "三月", Date(2026, 11, 1)),
                                         deposit("甲银行", 10000, "二年", Date(2026, 12, 1), 1.5),
                                         rated};
    const auto later = eventsOf(grid, other, kToday.addDays(20));
    QCOMPARE(uids(later).mid(later.size() - 2), uids(alone));
    // Not a UID that any day or book gives.
    QVERIFY(!uids(later).mid(0, later.size() - 2).contains(uids(alone)[0]));
    for (const QString &uid : uids(later))
        QVERIFY2(uid.endsWith(QStringLiteral("@rollover")), qPrintable(uid));
}

void TestCalendar::identicalDepositsHaveTheirOwnUids()
{
    const BookDeposit twice = deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5);
    const auto events = eventsOf(risingGrid(), {twice, twice, twice}, kToday);
    QCOMPARE(events.size(), std::size_t(6));
    QStringList all = uids(events);
    all.removeDuplicates();
    QCOMPARE(all.size(), 6);
    // The first keeps the UIDs it has alone in the book.
    QCOMPARE(uids(events).mid(0, 2), uids(eventsOf(risingGrid(), {twice}, kToday)));
}

void TestCalendar::uidFollowsWhatWasTyped_data()
{
    QTest::addColumn<BookDeposit>("changed");
    QTest::addColumn<bool>("same");
    const BookDeposit base = deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5);
    QTest::newRow("the same") << base << true;
    QTest::newRow("a slip's rate")
        << deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.2) << true;
    QTest::newRow("bank") << deposit("甲银行城东支行", 10000, "一年", Date(2026, 12, 1), 1.5)
                          << false;
    QTest::newRow("amount") << deposit("甲银行", 10000.01, "一年", Date(2026, 12, 1), 1.5) << false;
    QTest::newRow("term") << deposit("甲银行", 10000, "二年", Date(2026, 12, 1), 1.5) << false;
    QTest::newRow("start") << deposit("甲银行", 10000, "一年", Date(2026, 12, 2), 1.5) << false;
}

void TestCalendar::uidFollowsWhatWasTyped()
{
    QFETCH(BookDeposit, changed);
    QFETCH(bool, same);
    const BookDeposit base = deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5);
    QCOMPARE(present::depositKey(changed, 1) == present::depositKey(base, 1), same);
}

// Each deposit's maturity, and the last day to roll over of the one where
// rolling over pays, with the deposit named in each.
void TestCalendar::eventsOfABook()
{
    const ratedata::RateGrid grid = risingGrid();
    const std::vector<BookDeposit> book{deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5),
                                        deposit("乙银行", 5000, "三月", Date(2026, 11, 1), 3.0),
                                        deposit("丙银行,储蓄所", 20000, "六月", Date(2026, 1, 15))};
    const calc::RateHistory history(grid);
    const calc::BookDay day(history, calc::NewRates(), kToday);
    const auto rows = calc::bookRows(day, book);
    QCOMPARE(rows[0].verdict, calc::BookVerdict::RollOver);
    QCOMPARE(rows[1].verdict, calc::BookVerdict::Keep);
    QCOMPARE(rows[2].verdict, calc::BookVerdict::Matured);
    const auto events = present::calendarEvents(day, book, rows);
    QCOMPARE(events.size(), std::size_t(4));
    QCOMPARE(events[0].day, Date(2027, 12, 1));
    QCOMPARE(events[0].summary, std::string("存单到期：甲银行 10000.00元 一年"));
    QCOMPARE(events[0].alarm, std::string("7天后到期：甲银行 10000.00元 一年"));
    QCOMPARE(events[1].summary, std::string("最晚转存日：甲银行 10000.00元 一年"));
    QCOMPARE(events[1].alarm, std::string("7天后是最晚转存日：甲银行 10000.00元 一年"));
    // Rolled over on day d it earns (35 d + 200 (365 - d)) / 365 yuan
    // against 150 kept: 40.51 more on day 21, less from day 111 on.
    QCOMPARE(events[1].day, Date(2027, 3, 21));
    QCOMPARE(events[1].description,
             std::string("甲银行 10000.00元 一年：按2026-12-22的利率，按利率表转存一年2.00%："
                         "多得40.51元，最晚2027-03-21。"));
    QCOMPARE(events[2].day, Date(2027, 2, 1));
    QCOMPARE(events[2].summary, std::string("存单到期：乙银行 5000.00元 三月"));
    QCOMPARE(events[3].day, Date(2026, 7, 15));
    QCOMPARE(events[3].summary, std::string("存单到期：丙银行,储蓄所 20000.00元 六月"));
}

// The last day to roll over names the offer that pays best, not one past
// its closing day.
void TestCalendar::lastDayNamesTheBestOffer()
{
    const ratedata::RateGrid grid = risingGrid();
    const calc::RateHistory history(grid);
    calc::NewRates rates;
    const calc::Term *year = calc::termOfCaption("一年");
    rates.offers.push_back({"乙农商行", year, 3.00, calc::OfferKind::Time, 0, Date(2026, 12, 21)});
    rates.offers.push_back({"某农商行", year, 2.10, calc::OfferKind::Time, 0, std::nullopt});
    const calc::BookDay day(history, rates, kToday);
    const std::vector<BookDeposit> book{deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5)};
    const auto events = present::calendarEvents(day, book, calc::bookRows(day, book));
    QCOMPARE(events.size(), std::size_t(2));
    // (35 d + 210 (365 - d)) / 365 against 150: 49.93 more on day 21, less
    // from day 126 on.
    QCOMPARE(events[1].day, Date(2027, 4, 5));
    QCOMPARE(events[1].description,
             std::string("甲银行 10000.00元 一年：按2026-12-22的利率，转到某农商行一年2.10%："
                         "多得49.93元，最晚2027-04-05。"));
    // The offer changes neither UID.
    QCOMPARE(uids(events), uids(eventsOf(grid, book, kToday)));
}

// A calendar of one event, line by line: an all-day event whose end is the
// next day, across a year's end, stamped with the day given.
void TestCalendar::fileLayout()
{
    present::CalendarEvent event{"0123456789abcdef-1-maturity@rollover", Date(2026, 12, 31),
                                 "存单到期：丙银行,储蓄所 20000.00元 六月", "一;二\n三",
                                 "7天后到期：丙银行,储蓄所 20000.00元 六月"};
    const QStringList lines = fileLines(present::calendarFile({event}, Date(2027, 1, 5)));
    const QStringList expected{"BEGIN:VCALENDAR",
                               "VERSION:2.0",
                               "PRODID:-//The rollover authors//加息转存计算器//ZH",
                               "CALSCALE:GREGORIAN",
                               "METHOD:PUBLISH",
                               "X-WR-CALNAME:存单簿",
                               "BEGIN:VEVENT",
                               "UID:0123456789abcdef-1-maturity@rollover",
                               "DTSTAMP:20270105T000000Z",
                               "DTSTART;VALUE=DATE:20261231",
                               "DTEND;VALUE=DATE:20270101",
                               "SUMMARY:存单到期：丙银行\\,储蓄所 20000.00元 六月",
                               "DESCRIPTION:一\\;二\\n三",
                               "TRANSP:TRANSPARENT",
                               "BEGIN:VALARM",
                               "ACTION:DISPLAY",
                               "DESCRIPTION:7天后到期：丙银行\\,储蓄所 20000.00元 六月",
                               "TRIGGER:-P7D",
                               "END:VALARM",
                               "END:VEVENT",
                               "END:VCALENDAR"};
    QCOMPARE(lines, expected);
    QCOMPARE(store::qtext(present::calendarFileName(kToday)),
             QStringLiteral("存单簿日历-2026-12-22.ics"));
}

QTEST_APPLESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
