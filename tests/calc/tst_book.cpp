// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's rows, maturity dates, reminders and totals, and the reading of
// what the saver types into the book.
#include "calc/book.h"
#include "calc/book_file.h"
#include "present/book_texts.h"
#include "present/texts.h"
#include "store/qt_text.h"

#include "support/book_fixtures.h"
#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

#include <cmath>
#include <random>

using calc::BookDeposit;
using calc::BookRow;
using calc::NewRates;
using ratedata::Date;

// addColumn and QFETCH pass values through Qt's meta types, so a type of the core that is a column
// needs this declaration before its first use in a table.
Q_DECLARE_METATYPE(BookDeposit)
Q_DECLARE_METATYPE(NewRates)

namespace {

// A fixed day in place of the clock keeps days left, demand interest and the dates in the
// reminders the same on every run. Rows that need another day give their own.
const Date kToday(2026, 12, 22);

const calc::Term *term(const char *caption)
{
    return calc::termOfCaption(caption);
}

// Without a rate the deposit earns what the table in force on its start day says. autoRollover is
// not among the arguments, so a test that needs it sets it on the result.
BookDeposit deposit(const QString &bank, double amount, const char *caption, Date start,
                    std::optional<double> rate = std::nullopt)
{
    return BookDeposit{store::utf8(bank), amount, term(caption), start, rate};
}

// The caption decides what is typed: 活期 sets the demand rate that newRatesName reads back, while a
// term such as 一年 gives an offer of that bank.
NewRates offerFor(const char *caption, double rate, const QString &bank)
{
    NewRates rates;
    fixtures::put(rates, caption, rate, store::utf8(bank));
    return rates;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the table that its namesake then goes through row by row. The class has no fields:
// each test builds the grid, history and book it needs, so none depends on another having run.
class TestBook : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void maturityDate_data();
    void maturityDate();
    void newRatesName();
    void reminders_data();
    void reminders();
    void remindersNameTenAtMost();
    void totals();
    void shownMoneyIsTheTextShown();
    void badInput_data();
    void badInput();
    void typedNumbers_data();
    void typedNumbers();
    void typedRates_data();
    void typedRates();
    void amountBound_data();
    void amountBound();
    void fileRoundTrip();
    void unreadableLines_data();
    void unreadableLines();
};

void TestBook::rows_data()
{
    QTest::addColumn<BookDeposit>("deposit");
    QTest::addColumn<NewRates>("newRates");
    QTest::addColumn<Date>("today");
    QTest::addColumn<QStringList>("texts");

    // Columns from 存入利率 on: rate, maturity, interest at maturity, the
    // interest rolled over today, the gain (the difference of the two as
    // shown), verdict, last day to roll over, days left; 自动转存 is blank,
    // the best choice is `best`.
    const auto row = [](const BookDeposit &d, const QStringList &rest, const QString &best = {}) {
        // `rest` must hold eight texts: its first goes before the blank 自动转存 column, the next five
        // after it, then `best`, then the last two. That makes 6 + 5 + 1 + 2 = 14 columns, in the
        // order of bookRowTexts. A text left out of `rest` shifts every column after it.
        return QStringList{store::qtext(d.bank),
                           store::qtext(present::moneyText(d.amount)),
                           QString::fromUtf8(d.term->caption),
                           store::qtext(d.start.isoText()),
                           rest[0],
                           QString()} +
               rest.mid(1, 5) + QStringList{best} + rest.mid(6);
    };
    // Nothing typed: the rollover is then reckoned at the rates of the table in force on the row's
    // day.
    const NewRates table;

    // 2026-08-31 and six months: February has no 31st.
    BookDeposit d = deposit("工商银行", 10000, "六月", Date(2026, 8, 31));
    // Six months count as 180 days of a 365-day year: 10000 × 0.85% × 180/365 = 41.92. On kToday
    // 113 days have passed, so rolling over gives 10000 × (113 × 0.05 + 67 × 0.85)/36500 = 17.15.
    // Days left follow the calendar instead, 68 to 2027-02-28, and not the 67 left of the 180.
    QTest::newRow("end of month") << d << table << kToday
                                  << row(d, {"0.85", "2027-02-28", "41.92", "17.15", "-24.77",
                                             "不转存", "", "68"});
    d = deposit("", 10000, "三年", Date(2024, 2, 29));
    // Three years are 1095 days, and 1027 have passed: 10000 × (1027 × 0.05 + 68 × 1.25)/36500 =
    // 37.36, against 585.00 kept.
    QTest::newRow("29 February, three years")
        << d << table << kToday
        << row(d, {"1.95", "2027-02-28", "585.00", "37.36", "-547.64", "不转存", "", "68"});
    d = deposit("", 10000, "一年", Date(2024, 2, 29), 2.0);
    // A matured deposit has no rollover to compare; the best-choice column shows the demand
    // interest since maturity instead. From 2025-02-28 to kToday are 662 days, and 10000 × 0.05% ×
    // 662/365 = 9.07, on the principal without the 200.00 of interest. Days left stop at 0 and do
    // not go negative.
    QTest::newRow("29 February, one year, matured")
        << d << table << kToday
        << row(d, {"2.00", "2025-02-28", "200.00", "", "", "到期未取", "", "0"}, "活期利息9.07元");
    d = deposit("", 10000, "三月", Date(2026, 11, 30));
    // Three months count as 90 days: 10000 × 0.65% × 90/365 = 16.03. With 22 days gone, 10000 ×
    // (22 × 0.05 + 68 × 0.65)/36500 = 12.41.
    QTest::newRow("three months from 30 November")
        << d << table << kToday
        << row(d, {"0.65", "2027-02-28", "16.03", "12.41", "-3.62", "不转存", "", "68"});
    d = deposit("", 10000, "一年", Date(2025, 12, 22));
    // The maturity day itself already counts as matured, with no day of demand interest behind it
    // yet.
    QTest::newRow("matured today")
        << d << table << kToday
        << row(d, {"0.95", "2026-12-22", "95.00", "", "", "到期未取", "", "0"}, "活期利息0.00元");
    // One year is 365 days; 2027-03-01 to 2028-03-01 has 366.
    d = deposit("", 10000, "一年", Date(2027, 3, 1));
    // On 2028-02-29 the 365 counted days have run out while the calendar still has one to go. No
    // day is left to earn a new rate, so the interest rolled over and the gain stay blank, and the
    // deposit is kept, not matured.
    QTest::newRow("term's days run out the day before maturity")
        << d << table << Date(2028, 2, 29)
        << row(d, {"0.95", "2028-03-01", "95.00", "", "", "不转存", "", "1"});
    // No five-year benchmark from 2014-11-22 on.
    d = deposit("", 10000, "五年", Date(2015, 1, 1));
    // The table in force on the start day is the one named. Without the deposit's own rate there
    // is no interest at maturity either, but maturity and days left need no rate and are still
    // shown.
    QTest::newRow("a rate that is no number")
        << d << table << Date(2016, 6, 1)
        << row(d, {"", "2020-01-01", "", "", "", "无法比较：2014-11-22起执行的五年期利率不是数字",
                   "", "1309"});
    d = deposit("", 10000, "五年", Date(2015, 1, 1), 4.0);
    // Five years count as 1820 days here: 10000 × 4% × 1820/365 = 1994.52, where 1825 days would
    // give 2000.00. With the slip's rate present, the start day's table is no longer asked for
    // one.
    QTest::newRow("the slip's rate in place of the table's")
        << d << table << Date(2016, 6, 1)
        << row(d, {"4.00", "2020-01-01", "1994.52", "1024.21", "-970.31", "不转存", "", "1309"});
    // The same deposit, with its own interest known; now it is the table in force today that lacks
    // the number, so that date is named and just the rollover figures stay blank.
    QTest::newRow("today's rate that is no number")
        << d << table << Date(2015, 6, 1)
        << row(d, {"4.00", "2020-01-01", "1994.52", "", "",
                   "无法比较：2015-05-11起执行的五年期利率不是数字", "", "1675"});
    // At 1.30 against 0.95, rolling over pays up to day 102 of 365.
    d = deposit("建设银行", 10000, "一年", Date(2026, 11, 1));
    // On day 51, 10000 × (51 × 0.05 + 314 × 1.30)/36500 = 112.53 against 95.00. Day 102 is the
    // last on which 0.05d + 1.30(365 - d) stays above 0.95 × 365 = 346.75, which is 2027-02-11.
    // `d` stays this deposit down to the row without an offer, so changing it changes the figures
    // of those rows too.
    QTest::newRow("a typed offer")
        << d << offerFor("一年", 1.30, "某农商行") << kToday
        << row(d, {"0.95", "2027-11-01", "95.00", "112.53", "17.53", "转存", "2027-02-11", "314"},
               "某农商行一年1.30%");
    // Past that day rolling over no longer pays, and the day says so. On
    // day 120: 10000 × 0.05% × 120/365 = 1.64 of demand interest, then
    // 10000 × 1.30% × 245/365 = 87.26; 88.90 against 95.00 kept.
    QTest::newRow("a typed offer, its last day passed")
        << d << offerFor("一年", 1.30, "某农商行") << Date(2027, 3, 1)
        << row(d, {"0.95", "2027-11-01", "95.00", "88.90", "-6.10", "不转存", "2027-02-11（已过）",
                   "245"});
    // Three offers for one year on 2026-12-22, day 51 of the deposit: 乙's
    // closed yesterday (已过期), 丙's asks 50000 at least; 某农商行's applies.
    // 10000 × 0.05% × 51/365 = 0.70 of demand interest, then 10000 × 1.50% ×
    // 314/365 = 129.04: 129.74 against 95.00 kept. Rolling over pays while
    // 0.05d + 1.50(365 - d) > 0.95 × 365, to day 138: 2027-03-19.
    NewRates three;
    // 丁's 3.00% is the highest rate but for two years: an offer counts only for the deposit's own
    // term. The indexes below go by this order: 0 is 乙银行, 1 is 丙银行, 2 is 某农商行.
    three.offers = {fixtures::offer("一年", 1.80, "乙银行"),
                    fixtures::offer("一年", 2.00, "丙银行"),
                    fixtures::offer("一年", 1.50, "某农商行"), fixtures::offer("二年", 3.00, "丁")};
    // An offer can still be taken on its lastDay, so the day before kToday is the latest that
    // shuts this one out.
    three.offers[0].lastDay = Date(2026, 12, 21);
    three.offers[1].minimum = 50000;
    QTest::newRow("offers: one applies, one closed, one above the amount")
        << d << three << kToday
        << row(d, {"0.95", "2027-11-01", "95.00", "129.74", "34.74", "转存", "2027-03-19", "314"},
               "某农商行一年1.50%");
    // The offer closes before rolling over stops paying: its last day is the
    // last; the same offer as a certificate is named so.
    NewRates closing = three;
    // The column shows the earlier of two days: 2027-03-19, when rolling over stops paying, and
    // 2027-01-31, when the offer closes. The closing day does not touch the interest, still
    // 129.74.
    closing.offers[2].lastDay = Date(2027, 1, 31);
    // The kind changes the name in the best-choice column, not the figures.
    closing.offers[2].kind = calc::OfferKind::LargeCd;
    QTest::newRow("the offer closes first")
        << d << closing << kToday
        << row(d, {"0.95", "2027-11-01", "95.00", "129.74", "34.74", "转存", "2027-01-31", "314"},
               "某农商行一年大额存单1.50%");
    // On its minimum exactly, 丙's 2.00% applies: 0.70 + 10000 × 2% ×
    // 314/365 = 172.75, 77.75 more, paying while 0.05d + 2(365 - d) > 346.75,
    // to day 196: 2027-05-16.
    NewRates least = three;
    // The minimum is inclusive, so 10000 is enough. 乙银行's offer is still closed in this copy,
    // which leaves 丙银行's 2.00% as the best.
    least.offers[1].minimum = 10000;
    QTest::newRow("an amount on the minimum")
        << d << least << kToday
        << row(d, {"0.95", "2027-11-01", "95.00", "172.75", "77.75", "转存", "2027-05-16", "314"},
               "丙银行一年2.00%");
    // 自动转存 across two rate changes: 2024-06-01 six months at the slip's
    // 1.40, 69.04 at maturity; on 2024-12-01 10069.04 at that day's 1.00,
    // 49.66; on 2025-06-01 10118.70 at 0.85, 42.42 at 2025-12-01. On
    // 2025-07-01, 30 days in: 10118.70 × (0.05 × 30 + 0.85 × 150)/36500 =
    // 35.76 rolled over.
    BookDeposit rolling = deposit("", 10000, "六月", Date(2024, 6, 1), 1.40);
    // The rate, maturity and interest shown are those of the round running today, reckoned on
    // 10118.70, while the amount column keeps the 10000 that was deposited.
    rolling.autoRollover = true;
    QStringList rolled =
        row(rolling, {"0.85", "2025-12-01", "42.42", "35.76", "-6.66", "不转存", "", "153"});
    // row() leaves this column blank, so it is filled in here. Two rollovers are behind the
    // deposit, on 2024-12-01 and 2025-06-01, which makes this the third round.
    rolled[present::kAutoColumn] = QStringLiteral("第3轮 2025-06-01起");
    QTest::newRow("automatic rollover, two rounds")
        << rolling << table << Date(2025, 7, 1) << rolled;
    // At an unchanged 0.95% rolling over can only lose, since the 51 days so far fall to the
    // demand rate: 10000 × (51 × 0.05 + 314 × 0.95)/36500 = 82.42. No day pays, so there is no
    // last day.
    QTest::newRow("no offer: today's table")
        << d << table << kToday
        << row(d, {"0.95", "2027-11-01", "95.00", "82.42", "-12.58", "不转存", "", "314"});
    d = deposit("", 10000, "一年", Date(2027, 1, 1));
    // Interest at maturity is still worked out; the comparison is refused, as no day of the
    // deposit has passed. Days left run from today, 10 to the start and 365 after it.
    QTest::newRow("start after today")
        << d << table << kToday
        << row(d, {"0.95", "2028-01-01", "95.00", "", "", "无法比较：起存日晚于今天", "", "375"});
    d = deposit("", 10000, "一年", Date(2004, 1, 1));
    QTest::newRow("before the first table, matured")
        << d << table << Date(2004, 12, 1)
        << row(d, {"", "2005-01-01", "", "", "", "无法比较：起存日没有适用的利率表", "", "31"});
    d = deposit("", 1e308, "一年", Date(2026, 11, 1));
    // readBookAmount stops at 10^12, so this amount can only be put in the struct directly. It
    // checks that bookRow gives a reason, and blanks, where the figures no longer fit a double.
    QTest::newRow("amount too large")
        << d << table << kToday
        << row(d, {"0.95", "2027-11-01", "", "", "", "无法比较：金额太大", "", "314"});
}

void TestBook::rows()
{
    QFETCH(BookDeposit, deposit);
    QFETCH(NewRates, newRates);
    QFETCH(Date, today);
    QFETCH(QStringList, texts);

    // The grid is a named local declared before the history, so it is destroyed after it.
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    const BookRow row = calc::bookRow(history, newRates, deposit, today);
    QCOMPARE(store::qtexts(present::bookRowTexts(history, newRates, deposit, row)), texts);
    // The sentence is written for the one row of the table that sets autoRollover. Another such
    // row needs its own expected text, or it fails here.
    if (deposit.autoRollover)
        QCOMPARE(store::qtext(present::roundText(deposit, row)),
                 QStringLiteral("已自动转存2次：本轮2025-06-01起存，本金10118.70元（本息转存），"
                                "利率0.85%，2025-12-01到期"));
    // The sentence that names the best choice: where to, the gain, the last day.
    const std::string best = present::bestChoiceText(newRates, deposit, row);
    // The part before the first full-width colon has to end with the same words as the best-choice
    // column, so the sentence and the table cannot name different choices.
    QVERIFY(store::qtext(best).section(u'：', 0, 0).endsWith(texts[present::kBestColumn]));
    // What follows the colon is compared whole for a deposit worth rolling over, with the gain and
    // last day taken from the expected columns: 多得17.53元，最晚2027-02-11 for the first typed offer.
    if (row.verdict == calc::BookVerdict::RollOver)
        QCOMPARE(store::qtext(best).section(u'：', 1),
                 QStringLiteral("多得%1元，最晚%2")
                     .arg(texts[present::kGainColumn], texts[present::kLastDayColumn]));
}

void TestBook::maturityDate_data()
{
    QTest::addColumn<Date>("start");
    QTest::addColumn<QString>("term");
    QTest::addColumn<Date>("maturity");

    // Maturity falls on the start's day of the month, or on the last day of the month where it has
    // no such day; it never runs over into the next month. 31 August and six months give 29
    // February in 2028 and would give 28 February in a common year.
    QTest::newRow("same day") << Date(2026, 3, 15) << "三月" << Date(2026, 6, 15);
    QTest::newRow("31 March, six months") << Date(2026, 3, 31) << "六月" << Date(2026, 9, 30);
    QTest::newRow("31 August, six months, leap year")
        << Date(2027, 8, 31) << "六月" << Date(2028, 2, 29);
    QTest::newRow("29 February, two years") << Date(2024, 2, 29) << "二年" << Date(2026, 2, 28);
    QTest::newRow("29 February, four years on") << Date(2024, 2, 29) << "五年" << Date(2029, 2, 28);
    QTest::newRow("30 November, three months") << Date(2027, 11, 30) << "三月" << Date(2028, 2, 29);
}

void TestBook::maturityDate()
{
    QFETCH(Date, start);
    QFETCH(QString, term);
    QFETCH(Date, maturity);
    // The term is dereferenced without a test, so the captions in the table must be ones that
    // termOfCaption knows.
    QCOMPARE(calc::maturityDate(start, *calc::termOfCaption(store::utf8(term))), maturity);
}

// Without a typed demand rate it is today's table's, by name; a typed one
// stands until reset.
void TestBook::newRatesName()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    // The offer typed is for one year, and it must not pass for a demand rate.
    const calc::NewRate table =
        calc::demandRate(history, offerFor("一年", 1.30, "某农商行"), kToday);
    QVERIFY(!table.offered);
    QCOMPARE(table.rate, std::optional(0.05));
    // This is the date of the shipped table in force on kToday. A newer table that takes effect by
    // then would change this date, and with it the rollover figures in rows_data.
    QCOMPARE(table.tableDate, std::optional(Date(2025, 5, 20)));
    const calc::NewRate typed =
        calc::demandRate(history, offerFor("活期", 0.2, "某农商行"), kToday);
    QVERIFY(typed.offered);
    QCOMPARE(typed.rate, std::optional(0.2));
    QCOMPARE(store::qtext(typed.bank), QStringLiteral("某农商行"));
}

void TestBook::reminders_data()
{
    QTest::addColumn<int>("daysLeft");
    // Days from kToday to the last day to roll over; below -1 it has passed. As -1 is taken, a
    // last day of yesterday cannot be written in this column.
    QTest::addColumn<int>("lastDayIn"); // -1: no last day
    QTest::addColumn<bool>("rollOver");
    QTest::addColumn<QString>("said");

    const QString maturing = QStringLiteral("以下存单已经到期或30天内到期：\n");
    const QString lastDay = QStringLiteral("以下存单现在转存划算，最晚转存日在7天内：\n");
    // The limit of 30 days is inclusive, so 31 is the first that says nothing; for the last day to
    // roll over the same holds of 7 and 8.
    QTest::newRow("matures in 31 days") << 31 << -1 << false << "";
    QTest::newRow("matures in 30 days")
        << 30 << -1 << false << maturing + "甲银行 10000.00元 一年 2027-01-21到期，还有30天";
    QTest::newRow("matures today")
        << 0 << -1 << false << maturing + "甲银行 10000.00元 一年 2026-12-22已到期";
    // However long ago it matured, the line gives the date and no count of days.
    QTest::newRow("matured") << -5 << -1 << false
                             << maturing + "甲银行 10000.00元 一年 2026-12-17已到期";
    QTest::newRow("last day in 8 days") << 200 << 8 << true << "";
    QTest::newRow("last day in 7 days")
        << 200 << 7 << true << lastDay + "甲银行 10000.00元 一年 最晚2026-12-29转存，还有7天";
    QTest::newRow("last day today")
        << 200 << 0 << true << lastDay + "甲银行 10000.00元 一年 最晚2026-12-22转存，就是今天";
    // reminders() goes by the end of this row's name to set the best offer. Renamed, the row would
    // be built without one and fail.
    QTest::newRow("last day in 7 days, to an offer")
        << 200 << 7 << true
        << lastDay + "甲银行 10000.00元 一年 转到某农商行一年1.50%，最晚2026-12-29转存，还有7天";
    // Past its last day rolling over no longer pays: nothing to remind.
    QTest::newRow("last day passed, keep") << 200 << -3 << false << "";
}

void TestBook::reminders()
{
    QFETCH(int, daysLeft);
    QFETCH(int, lastDayIn);
    QFETCH(bool, rollOver);
    QFETCH(QString, said);

    // The row is filled in by hand rather than by bookRow, so each limit can be met exactly
    // without looking for a deposit and rates that lead to it.
    BookRow row;
    row.maturity = kToday.addDays(daysLeft);
    row.daysLeft = daysLeft;
    // Maturity comes first, as daysLeft of 0 or less gives Matured whatever rollOver says.
    row.verdict = daysLeft <= 0
                      ? calc::BookVerdict::Matured
                      : (rollOver ? calc::BookVerdict::RollOver : calc::BookVerdict::Keep);
    if (lastDayIn != -1)
        row.lastDayToRollOver = kToday.addDays(lastDayIn);
    const BookDeposit d = deposit("甲银行", 10000, "一年", Date(2026, 6, 1));
    // The offer is passed for every row of the table, yet a reminder may name it only where the
    // row's bestOffer points to it.
    const NewRates offered = offerFor("一年", 1.50, "某农商行");
    if (QByteArray(QTest::currentDataTag()).endsWith("to an offer")) {
        // An index into offered.offers, which holds this one offer.
        row.bestOffer = 0;
        row.bestRate = 1.50;
        row.gainToday = 52.60;
    }
    QCOMPARE(store::qtext(present::bookReminders({d}, {row}, kToday, offered)), said);
}

void TestBook::remindersNameTenAtMost()
{
    // Twelve deposits maturing on the 1st to 12th day from today, and one
    // whose last day to roll over is tomorrow: ten are named, the soonest.
    std::vector<BookDeposit> deposits;
    std::vector<BookRow> rows;
    for (int i = 1; i <= 13; ++i) {
        BookRow row;
        // 200 days keep the thirteenth clear of the 30-day limit, so it can be reminded of only
        // for its last day to roll over.
        row.daysLeft = i <= 12 ? i : 200;
        row.maturity = kToday.addDays(row.daysLeft);
        row.verdict = i <= 12 ? calc::BookVerdict::Keep : calc::BookVerdict::RollOver;
        if (i == 13)
            row.lastDayToRollOver = kToday.addDays(1);
        deposits.push_back(deposit(QString::number(i) + "号", 10000, "一年", Date(2026, 6, 1)));
        rows.push_back(row);
    }
    // The book's order is not the reminders'.
    std::reverse(deposits.begin(), deposits.end());
    // Deposits and rows belong together by index, so both lists are reversed. The order expected
    // below can then come from the dates alone.
    std::reverse(rows.begin(), rows.end());
    const QStringList said =
        store::qtext(present::bookReminders(deposits, rows, kToday)).split(u'\n');
    // The heading, ten deposits and the closing count. The three not named are 11号, 12号 and 13号:
    // maturities take up the ten places first, though 13号's last day to roll over is tomorrow, and
    // its heading is left out with it.
    QCOMPARE(said.size(), 12);
    QCOMPARE(said.front(), "以下存单已经到期或30天内到期：");
    QCOMPARE(said[1], "1号 10000.00元 一年 2026-12-23到期，还有1天");
    QCOMPARE(said[10], "10号 10000.00元 一年 2027-01-01到期，还有10天");
    QCOMPARE(said.back(), "还有3笔，见存单簿");
}

void TestBook::totals()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    // 乙 starts before the first table and has no rate of its own, so its interest is unknown. Its
    // 20000.50 still counts in the amount, and the 95.00 is 甲's alone.
    const std::vector<BookDeposit> deposits{deposit("甲", 10000, "一年", Date(2026, 11, 1)),
                                            deposit("乙", 20000.5, "五年", Date(2000, 1, 1))};
    const std::vector<BookRow> rows = calc::bookRows(calc::BookDay(history, {}, kToday), deposits);
    QCOMPARE(store::qtext(present::bookTotals(deposits, rows)),
             "合计 2 笔：金额 30000.50，到期利息 95.00（另有 1 笔的到期利息算不出）");
    // The third argument is the number of lines of the file that were not read. It adds a clause
    // and changes neither the count nor the sums.
    QCOMPARE(store::qtext(present::bookTotals(deposits, rows, 2)),
             "合计 2 笔：金额 30000.50，到期利息 95.00（另有 1 笔的到期利息算不出）"
             "；存单簿文件另有 2 行没有读出，不在合计里");
}

void TestBook::shownMoneyIsTheTextShown()
{
    // Exact half fen on both sides of zero, near halves, the ends of what
    // a fen holds, and random interests of every size.
    std::vector<double> values{0.125, -0.125, 0.375,  2.675,  1.005,          0.005, -0.005,
                               1e15,  1e16,   1e300,  -1e300, 4.35e-3,        0.0,   -0.0,
                               123.5, 0.015,  1e-320, 5e-324, 99999999999.995};
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(20261222);
    // The exponent is what is drawn evenly, so amounts of a thousandth are as frequent as those of
    // a billion. Drawn directly, nearly all would lie close to the upper end.
    std::uniform_real_distribution<double> magnitude(-3, 13);
    for (int i = 0; i < 200000; ++i) {
        const double v = std::pow(10.0, magnitude(random)) * (i % 2 ? 1 : -1);
        values.push_back(v);
        // Halves of a fen at every size: exact where the double holds them.
        values.push_back(std::floor(v * 100) / 100 + 0.005);
    }
    for (double v : values) {
        const double shown = store::qtext(present::moneyText(v)).toDouble();
        // Compared with != on purpose: QCOMPARE lets doubles differ by about one part in 10^12,
        // and at 10^11 a whole fen is one part in 10^13 and would pass. The sign of a zero is not
        // tested, as -0.0 equals 0.0.
        if (calc::shownMoney(v) != shown)
            QFAIL(qPrintable(QStringLiteral("%1 shows %2 but gave %3")
                                 .arg(v, 0, 'g', 17)
                                 .arg(store::qtext(present::moneyText(v)))
                                 .arg(calc::shownMoney(v), 0, 'g', 17)));
    }
}

void TestBook::badInput_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("said"); // empty: taken

    QTest::newRow("taken") << "10000"
                           << "2026-03-01"
                           << ""
                           << "";
    QTest::newRow("taken, slashes and a rate") << "5000.5"
                                               << "2026/3/1"
                                               << "1.3"
                                               << "";
    // Zero is refused as an amount but allowed as a rate, as the two messages say.
    QTest::newRow("amount zero") << "0"
                                 << "2026-03-01"
                                 << ""
                                 << "金额应为大于0的数字，例如 10000";
    QTest::newRow("amount negative") << "-100"
                                     << "2026-03-01"
                                     << ""
                                     << "金额应为大于0的数字，例如 10000";
    QTest::newRow("amount with letters") << "10000元"
                                         << "2026-03-01"
                                         << ""
                                         << "金额应为大于0的数字，例如 10000";
    QTest::newRow("amount empty") << ""
                                  << "2026-03-01"
                                  << ""
                                  << "金额应为大于0的数字，例如 10000";
    QTest::newRow("no such date") << "10000"
                                  << "2026-02-30"
                                  << ""
                                  << "起存日应写成年-月-日，例如 2026-03-01";
    // This row and the next hold the limit from both sides: today is the latest start that can be
    // entered.
    QTest::newRow("start tomorrow") << "10000"
                                    << "2026-12-23"
                                    << ""
                                    << "起存日不能晚于今天";
    QTest::newRow("start today") << "10000"
                                 << "2026-12-22"
                                 << ""
                                 << "";
    // The last character is the letter O, not a zero: a text that begins like a number must not be
    // read in part.
    QTest::newRow("rate not a number") << "10000"
                                       << "2026-03-01"
                                       << "1.3O"
                                       << "利率应为不小于0的数字，例如 1.30";
    QTest::newRow("rate infinite") << "10000"
                                   << "2026-03-01"
                                   << "inf"
                                   << "利率应为不小于0的数字，例如 1.30";
    QTest::newRow("as a spreadsheet writes them") << "10,000"
                                                  << "2026-03-01"
                                                  << "1.3%"
                                                  << "";
    QTest::newRow("full-width") << "２０，０００"
                                << "2026-03-01"
                                << "１．３％"
                                << "";
    QTest::newRow("amount a percent") << "10%"
                                      << "2026-03-01"
                                      << ""
                                      << "金额应为大于0的数字，例如 10000";
}

void TestBook::badInput()
{
    QFETCH(QString, amount);
    QFETCH(QString, start);
    QFETCH(QString, rate);
    QFETCH(QString, said);
    // No message means the input is taken. A refused row has one wrong field, so the order in
    // which the fields are checked is not laid down here.
    QCOMPARE(store::qtext(present::badDepositInput(store::utf8(amount), store::utf8(start),
                                                   store::utf8(rate), kToday)
                              .value_or(std::string())),
             said);
}

void TestBook::typedNumbers_data()
{
    QTest::addColumn<QString>("typed");
    // 0: no number. A number reads as a rate, and as an amount where it is
    // at most kMaxBookAmount.
    QTest::addColumn<double>("number");

    QTest::newRow("whole") << "20000" << 20000.0;
    QTest::newRow("fen") << "20000.01" << 20000.01;
    QTest::newRow("tenth") << "0.1" << 0.1;
    QTest::newRow("blanks around") << " 5000.5\t" << 5000.5;
    QTest::newRow("point last") << "5000." << 5000.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("exponent") << "1e4" << 10000.0;
    QTest::newRow("plus sign") << "+300" << 300.0;
    // Above kMaxBookAmount, like the next row but one, so typedNumbers() expects it to read as a
    // rate and to be refused as an amount.
    QTest::newRow("longer than plain")
        << "123456789012345678901234567890123456" << 123456789012345678901234567890123456.0;
    // 2^53 + 1 lies halfway between two doubles, and the tie goes to the even one, 2^53.
    QTest::newRow("halfway in binary") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("blank inside") << "20 000" << 0.0;
    // As a spreadsheet writes it and a Chinese keyboard types it.
    QTest::newRow("group comma") << "20,000" << 20000.0;
    QTest::newRow("full-width digits") << "２００００" << 20000.0;
    // Too large for a double is no number here, not infinity; amountBound_data still expects the
    // same text to be reported as above the bound.
    QTest::newRow("beyond a double") << "1e400" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
    QTest::newRow("thousands commas") << "10,000" << 10000.0;
    QTest::newRow("millions and fen") << "1,234,567.89" << 1234567.89;
    QTest::newRow("commas, signed") << "+1,000" << 1000.0;
    QTest::newRow("full-width commas") << "２０，０００" << 20000.0;
    QTest::newRow("full-width point") << "５０００．５" << 5000.5;
    QTest::newRow("full-width and plain") << "1，000" << 1000.0;
    QTest::newRow("ideographic blanks around") << "\u3000５０００\u3000" << 5000.0;
    // Commas are taken only as thousands separators: one to three digits before the first, exactly
    // three after each, none after the point and none together with an exponent. So 1,5 is refused
    // rather than read as 1.5 or 15.
    QTest::newRow("commas in twos") << "1,00,000" << 0.0;
    QTest::newRow("commas in fours") << "1,0000" << 0.0;
    QTest::newRow("four before a comma") << "1000,000" << 0.0;
    QTest::newRow("comma first") << ",100" << 0.0;
    QTest::newRow("comma last") << "100," << 0.0;
    QTest::newRow("comma after the point") << "1.000,5" << 0.0;
    QTest::newRow("comma as the point") << "1,5" << 0.0;
    QTest::newRow("commas and an exponent") << "1,000e3" << 0.0;
}

void TestBook::typedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(double, number);
    const std::string text = store::utf8(typed);
    const auto amount = calc::readBookAmount(text);
    const auto rate = calc::readBookRate(text);
    // As 0 stands for no number, a typed zero has no place in this table; typedRates_data and
    // badInput_data have it.
    if (number == 0) {
        QVERIFY2(!amount, qPrintable(QString::number(amount.value_or(0), 'g', 17)));
        QVERIFY(!rate);
        return;
    }
    // A failed QVERIFY returns from the test, so the value is dereferenced only where there is
    // one.
    QVERIFY(rate.has_value());
    QCOMPARE(*rate, number);
    if (number <= calc::kMaxBookAmount) {
        QVERIFY(amount.has_value());
        QCOMPARE(*amount, number);
    } else {
        QVERIFY(!amount);
        // Refusing is not enough: the text must be known as too large, so that the saver is told
        // this and not that it is no number.
        QVERIFY(calc::amountAboveBound(text));
    }
}

void TestBook::typedRates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("rate"); // -1: not a rate

    QTest::newRow("percent") << "1.3%" << 1.3;
    QTest::newRow("full-width percent") << "１．３％" << 1.3;
    QTest::newRow("plain and full-width") << "1.30％" << 1.3;
    QTest::newRow("blank before the percent") << " 2.25 %" << 2.25;
    QTest::newRow("zero percent") << "0%" << 0.0;
    QTest::newRow("percent alone") << "%" << -1.0;
    QTest::newRow("two percents") << "1.3%%" << -1.0;
    QTest::newRow("percent first") << "%1.3" << -1.0;
    QTest::newRow("negative percent") << "-1%" << -1.0;
}

// A rate may end in a percent sign; an amount may not.
void TestBook::typedRates()
{
    QFETCH(QString, typed);
    QFETCH(double, rate);
    const std::string text = store::utf8(typed);
    QCOMPARE(calc::readBookRate(text).value_or(-1), rate);
    // Every text in the table has a percent sign in it, so none may be read as an amount, not even
    // 1.3%, which is a fine rate.
    QVERIFY(!calc::readBookAmount(text));
}

void TestBook::amountBound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");

    // The bound itself is still taken. Near 10^12 neighbouring doubles are about 0.0001 apart, so
    // one fen more is a different number and can be refused.
    QTest::newRow("at the bound") << "1000000000000" << true;
    QTest::newRow("at the bound, with commas") << "1,000,000,000,000" << true;
    QTest::newRow("a fen above") << "1000000000000.01" << false;
    QTest::newRow("a yuan above, with commas") << "1,000,000,000,001" << false;
    QTest::newRow("full-width, above") << "２，０００，０００，０００，０００" << false;
    QTest::newRow("1e13") << "1e13" << false;
    QTest::newRow("1e300") << "1e300" << false;
    QTest::newRow("the largest double") << "1.7976931348623157e308" << false;
    QTest::newRow("beyond a double") << "1e400" << false;
}

// An amount above ¥10^12 is refused, as too large, wherever it is typed:
// the entry row and an edited cell through badDepositInput, the book's
// file line by line.
void TestBook::amountBound()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    const std::string text = store::utf8(typed);
    QCOMPARE(calc::readBookAmount(text).has_value(), taken);
    // This is the exact opposite of `taken` because each text in the table is written as a number;
    // what is refused here is refused for its size alone.
    QCOMPARE(calc::amountAboveBound(text), !taken);
    QCOMPARE(present::badDepositInput(text, "2026-03-01", "", kToday),
             taken ? std::nullopt : std::optional(present::texts::kAmountAboveBound));

    const QByteArray line = QStringLiteral("甲,\"%1\",一年,2026-03-01,\r\n").arg(typed).toUtf8();
    const calc::ReadDeposits read = fixtures::readDeposits(
        QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n").toUtf8() + line);
    if (!taken) {
        QVERIFY(read.deposits.empty());
        QCOMPARE(read.problems.size(), 1u);
        QCOMPARE(read.problems[0].line, 2);
        QCOMPARE(fixtures::what(read.problems[0]),
                 QStringLiteral("金额“%1”太大：最多1000000000000元").arg(typed));
        return;
    }
    QVERIFY(read.problems.empty());
    QCOMPARE(read.deposits.size(), 1u);
    // The totals of many deposits at the bound stay finite.
    const std::vector<BookDeposit> many(1000, read.deposits[0]);
    // A thousand times 10^12 is 10^15, below 2^53, so the sum is exact and can be compared to the
    // fen.
    const QString totals =
        store::qtext(present::bookTotals(many, std::vector<calc::BookRow>(1000)));
    QVERIFY2(totals.contains(QStringLiteral("金额 1000000000000000.00")), qPrintable(totals));
}

void TestBook::fileRoundTrip()
{
    // The fields are picked for what a CSV file can lose: a comma and quotation marks in the name,
    // an empty name, and a rate of 0, which has to stay apart from no rate at all.
    const std::vector<BookDeposit> deposits{
        deposit(QStringLiteral("某农商行, 城东支行"), 20000, "一年", Date(2026, 1, 5), 1.30),
        deposit(QStringLiteral("他说“到期提醒”\"别忘\""), 1234.56, "五年", Date(2024, 2, 29)),
        deposit(QString(), 0.1, "三月", Date(2026, 12, 22), 0.0),
    };
    std::vector<BookDeposit> marked = deposits;
    marked[1].autoRollover = true;
    const QByteArray bytes = fixtures::qbytes(calc::depositsCsv(marked));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The header is looked for after the three bytes of the byte order mark.
    QVERIFY(bytes.mid(3).startsWith(
        QStringLiteral("银行或备注,金额,存期,起存日,存入利率,自动转存\r\n").toUtf8()));
    // Only the name with the comma is in quotes, and 1.30 is written 1.3. The comma at the end
    // leaves 自动转存 blank, which means not marked.
    QVERIFY(bytes.contains(
        QStringLiteral("\"某农商行, 城东支行\",20000,一年,2026-01-05,1.3,\r\n").toUtf8()));
    // The blank between the two commas is the missing rate, followed by the mark.
    QVERIFY(bytes.contains(QStringLiteral(",五年,2024-02-29,,是\r\n").toUtf8()));
    QVERIFY(fixtures::readDeposits(bytes).deposits == marked);
    // A book of the version before reads, each deposit not marked.
    QVERIFY(fixtures::readDeposits(
                QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n"
                               "\"某农商行, 城东支行\",20000,一年,2026-01-05,1.3\r\n")
                    .toUtf8())
                .deposits == std::vector<BookDeposit>{deposits[0]});
    const calc::ReadDeposits read = fixtures::readDeposits(bytes);
    QVERIFY(read.problems.empty());
    QVERIFY(read.deposits == marked);

    // Offers and the typed demand rate share one file, so both kinds have to come back from it.
    NewRates offers = offerFor("一年", 1.30, QStringLiteral("某农商行"));
    fixtures::put(offers, "活期", 0.2);
    const calc::ReadNewRates readOffers =
        fixtures::readNewRates(fixtures::qbytes(calc::newRatesCsv(offers)));
    QVERIFY(readOffers.problems.empty());
    QVERIFY(readOffers.newRates == offers);
}

void TestBook::unreadableLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("what");
    // Deposits read: a line that does not read costs only itself, and one
    // good line follows each bad one; a wrong header reads none.
    QTest::addColumn<int>("read");

    const QByteArray header = QByteArray("\xEF\xBB\xBF") +
                              QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n").toUtf8();
    const QByteArray good = QStringLiteral("甲,10000,一年,2026-03-01,\r\n").toUtf8();
    const auto utf8 = [](const char *text) { return QString::fromUtf8(text).toUtf8(); };

    QTest::newRow("amount") << header + good + utf8("乙,一万,一年,2026-03-01,\r\n") + good << 3
                            << "金额“一万”不是大于0的数字" << 2;
    // This line ends in a bare line feed while the others end in CR LF; both have to be taken as
    // line ends.
    QTest::newRow("term") << header + utf8("乙,10000,七年,2026-03-01,\n") + good << 2
                          << "存期“七年”不是三月、六月、一年、二年、三年或五年" << 1;
    QTest::newRow("date") << header + good + good + utf8("乙,10000,一年,2026-13-01,\r\n") + good
                          << 4 << "起存日“2026-13-01”不是年-月-日的日期" << 3;
    // The decimal comma in 1,30 makes a sixth field. Five are expected because this file's header
    // has five columns; a header with 自动转存 has six.
    QTest::newRow("rate") << header + utf8("乙,10000,一年,2026-03-01,1,30\r\n") + good << 2
                          << "应有5项，用逗号隔开，这一行有6项" << 1;
    // The open quote must end with its line. If it ran on, it would swallow the good line after it
    // and none would be read.
    QTest::newRow("quote") << header + utf8("\"乙,10000,一年,2026-03-01,\r\n") + good << 2
                           << "引号没有配对" << 1;
    // Without the right header the columns cannot be relied on, so the good line after it is not
    // read either. The message gives the header with 自动转存, though the shorter one is also
    // accepted.
    QTest::newRow("header") << utf8("bank,amount,term,start,rate\r\n") + good << 1
                            << "第一行应为表头：银行或备注,金额,存期,起存日,存入利率,自动转存" << 0;
    // One line in GBK among lines in UTF-8: the encoding is judged line by line, so the lines
    // around it are still read.
    QTest::newRow("saved as GBK") << header + good +
                                         fixtures::gbk("乙,10000,一年,2026-03-01,\r\n") + good
                                  << 3 << "不是UTF-8编码的文字" << 2;
}

void TestBook::unreadableLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, what);
    QFETCH(int, read);

    const calc::ReadDeposits result = fixtures::readDeposits(bytes);
    // One problem a file: a bad line is reported once and must not set off others in the lines
    // after it.
    QCOMPARE(result.problems.size(), 1u);
    QCOMPARE(result.problems.front().line, line);
    QCOMPARE(fixtures::what(result.problems.front()), what);
    QCOMPARE(int(result.deposits.size()), read);
}

// This main() makes no application object, so a test added here cannot use what needs one, such as
// an event loop. The include after it brings in moc's code, needed because the Q_OBJECT class is
// defined in a .cpp.
QTEST_APPLESS_MAIN(TestBook)
#include "tst_book.moc"
