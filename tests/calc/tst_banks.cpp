// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book by bank: deposits grouped by the exact text of their bank
// field, each bank's principal and interest at maturity summed as shown,
// and the mark of a bank past the 500,000元 deposit insurance limit.
#include "calc/banks.h"
#include "present/banks_texts.h"
#include "present/book_texts.h"
#include "store/qt_text.h"

#include "support/book_fixtures.h"
#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

using calc::BookDeposit;
using ratedata::Date;

Q_DECLARE_METATYPE(BookDeposit)
Q_DECLARE_METATYPE(calc::NewRates)

namespace {

const Date kToday(2026, 12, 22);

// A one-year deposit at the slip's rate, or at the table's where none.
BookDeposit deposit(const QString &bank, double amount, std::optional<double> rate = 2.0,
                    Date start = Date(2026, 6, 1))
{
    return BookDeposit{store::utf8(bank), amount, calc::termOfCaption("一年"), start, rate};
}

const ratedata::RateGrid &shippedGrid()
{
    static const ratedata::RateGrid grid = fixtures::shippedGrid();
    return grid;
}

// The rows of a book on kToday at the shipped tables and the new rates.
std::vector<calc::BookRow> rowsOf(const std::vector<BookDeposit> &deposits,
                                  const calc::NewRates &newRates = {})
{
    const calc::RateHistory history(shippedGrid());
    return calc::bookRows(calc::BookDay(history, newRates, kToday), deposits);
}

// The rates with one-year offers of these banks at these rates.
calc::NewRates oneYearOffers(const QList<std::pair<QString, double>> &offers)
{
    calc::NewRates rates;
    for (const auto &[bank, rate] : offers)
        fixtures::put(rates, "一年", rate, store::utf8(bank));
    return rates;
}

QList<bool> listOf(const std::vector<bool> &marks)
{
    return QList<bool>(marks.begin(), marks.end());
}

// 甲银行's 300,000 for one year at 0.95% from 2026-11-01, 51 days in on
// 2026-12-22: rolled over today at 1.50% it gives 300,000 × (51 × 0.05 +
// 314 × 1.50) ÷ 36500 = 3,892.19 (against 2,850.00 kept), and takes
// 303,892.19 to the offer's bank.
BookDeposit mover(double amount = 300000)
{
    return deposit("甲银行", amount, 0.95, Date(2026, 11, 1));
}

QList<QStringList> linesTexts(const std::vector<calc::BankLine> &lines)
{
    QList<QStringList> texts;
    for (const auto &line : present::bankLinesTexts(lines))
        texts.append(store::qtexts(line));
    return texts;
}

const QString kMark = QStringLiteral("超过50万元存款保险限额");

} // namespace

class TestBanks : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void linesHoldTheirDeposits();
    void limit_data();
    void limit();
    void principalOfTheCurrentRound();
    void rollOverPastTheLimit_data();
    void rollOverPastTheLimit();
    void marksInWords();
    void headers();
};

void TestBanks::lines_data()
{
    QTest::addColumn<QList<BookDeposit>>("deposits");
    QTest::addColumn<QList<QStringList>>("lines");

    // One year at 2%: 490,000 × 2% = 9,800.00, 499,800.00 in all.
    QTest::newRow("just below") << QList<BookDeposit>{deposit("某农商行", 490000)}
                                << QList<QStringList>{
                                       {"某农商行", "490000.00", "9800.00", "499800.00", ""}};
    // 490,500 × 2% = 9,810.00: 500,310.00.
    QTest::newRow("just above") << QList<BookDeposit>{deposit("某农商行", 490500)}
                                << QList<QStringList>{
                                       {"某农商行", "490500.00", "9810.00", "500310.00", kMark}};
    // 490,196.08 × 2% = 9,803.9216, shown 9,803.92: 500,000.00 as shown,
    // not above, though the interest unrounded is 0.16 fen more.
    QTest::newRow("exactly the limit as shown")
        << QList<BookDeposit>{deposit("某农商行", 490196.08)}
        << QList<QStringList>{{"某农商行", "490196.08", "9803.92", "500000.00", ""}};
    // One fen more principal passes it.
    QTest::newRow("one fen above")
        << QList<BookDeposit>{deposit("某农商行", 490196.09)}
        << QList<QStringList>{{"某农商行", "490196.09", "9803.92", "500000.01", kMark}};
    // Three deposits of 166,666.6667 at 0%: each shown 166,666.67, and the
    // figures shown add up to 500,000.01, above, though the amounts add up
    // to 500,000.0001.
    QTest::newRow("the sum of the figures shown")
        << QList<BookDeposit>{deposit("某银行", 166666.6667, 0.0),
                              deposit("某银行", 166666.6667, 0.0),
                              deposit("某银行", 166666.6667, 0.0)}
        << QList<QStringList>{{"某银行", "500000.01", "0.00", "500000.01", kMark}};
    // Two of 250,000.004 show 250,000.00 each: 500,000.00, not above, though
    // the amounts add up to 500,000.008.
    QTest::newRow("fractions of a fen not shown")
        << QList<BookDeposit>{deposit("某银行", 250000.004, 0.0),
                              deposit("某银行", 250000.004, 0.0)}
        << QList<QStringList>{{"某银行", "500000.00", "0.00", "500000.00", ""}};
    // Two banks' halves: each below, though the book holds 600,000.
    QTest::newRow("two banks, each below")
        << QList<BookDeposit>{deposit("甲银行", 300000, 1.5), deposit("乙银行", 300000, 1.5)}
        << QList<QStringList>{{"甲银行", "300000.00", "4500.00", "304500.00", ""},
                              {"乙银行", "300000.00", "4500.00", "304500.00", ""}};
    // Names that differ by a space or by case are other banks; each line
    // in the order its bank first appears, its deposits wherever they are.
    // A name that blanks begin or end, an ideographic space among them, is
    // in quotes.
    QTest::newRow("names kept apart")
        << QList<BookDeposit>{deposit("Bank of X", 300000),    deposit("某农商行", 300000),
                              deposit("bank of x", 300000),    deposit("某农商行 ", 300000),
                              deposit("Bank of X", 200000),    deposit("某 农商行", 300000),
                              deposit("　某农商行", 1000, 0.0)}
        << QList<QStringList>{{"Bank of X", "500000.00", "10000.00", "510000.00", kMark},
                              {"某农商行", "300000.00", "6000.00", "306000.00", ""},
                              {"bank of x", "300000.00", "6000.00", "306000.00", ""},
                              {"“某农商行 ”", "300000.00", "6000.00", "306000.00", ""},
                              {"某 农商行", "300000.00", "6000.00", "306000.00", ""},
                              {"“　某农商行”", "1000.00", "0.00", "1000.00", ""}};
    // A deposit made before the first table, with no rate typed: its
    // interest is not known and is counted; its principal still counts.
    // 20,000 × 1.5% = 300.00.
    QTest::newRow("unknown interest counted")
        << QList<BookDeposit>{deposit("某银行", 480000, std::nullopt, Date(2004, 1, 1)),
                              deposit("某银行", 20000, 1.5)}
        << QList<QStringList>{
               {"某银行", "500000.00", "300.00（另有1笔算不出）", "500300.00", kMark}};
    // The principal alone past the limit, every interest unknown.
    QTest::newRow("principal alone above")
        << QList<BookDeposit>{deposit("", 300000, std::nullopt, Date(2004, 1, 1)),
                              deposit("", 200000.01, std::nullopt, Date(2004, 1, 1))}
        << QList<QStringList>{
               {"（未填）", "500000.01", "0.00（另有2笔算不出）", "500000.01", kMark}};
    QTest::newRow("empty book") << QList<BookDeposit>{} << QList<QStringList>{};
}

void TestBanks::lines()
{
    QFETCH(QList<BookDeposit>, deposits);
    QFETCH(QList<QStringList>, lines);

    const std::vector<BookDeposit> book(deposits.begin(), deposits.end());
    QCOMPARE(linesTexts(calc::bankLines(book, rowsOf(book))), lines);
}

void TestBanks::linesHoldTheirDeposits()
{
    const std::vector<BookDeposit> book{deposit("甲银行", 490500), deposit("乙银行", 1000),
                                        deposit("甲银行", 100, std::nullopt, Date(2004, 1, 1)),
                                        deposit("甲银行 ", 1000)};
    const auto lines = calc::bankLines(book, rowsOf(book));
    QCOMPARE(lines.size(), std::size_t(3));
    QCOMPARE(lines[0].bank, std::string("甲银行"));
    QCOMPARE(lines[0].deposits, (std::vector<std::size_t>{0, 2}));
    QCOMPARE(lines[0].principal, 490600.0);
    QCOMPARE(lines[0].interest, 9810.0);
    QCOMPARE(lines[0].unknownInterest, 1);
    QCOMPARE(lines[0].total, 500410.0);
    QVERIFY(lines[0].aboveLimit);
    QCOMPARE(lines[1].deposits, (std::vector<std::size_t>{1}));
    QVERIFY(!lines[1].aboveLimit);
    QCOMPARE(lines[2].bank, std::string("甲银行 "));
    QCOMPARE(lines[2].deposits, (std::vector<std::size_t>{3}));
}

void TestBanks::limit_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("above");

    QTest::newRow("499,999.99") << 499999.99 << false;
    QTest::newRow("500,000.00") << 500000.00 << false;
    QTest::newRow("shown as 500,000.00") << 500000.004 << false;
    QTest::newRow("shown as 500,000.01") << 500000.006 << true;
    QTest::newRow("500,000.01") << 500000.01 << true;
    QTest::newRow("a million") << 1e6 << true;
}

void TestBanks::limit()
{
    QFETCH(double, total);
    QFETCH(bool, above);
    QCOMPARE(calc::aboveInsuranceLimit(total), above);
}

// 490,000 at 2% from 2025-06-01, 自动转存: 499,800.00 from 2026-06-01 at
// that day's table's 0.95%, 4,748.10 at maturity, 504,548.10 in all.
void TestBanks::principalOfTheCurrentRound()
{
    BookDeposit rolledOn = deposit("甲银行", 490000, 2.0, Date(2025, 6, 1));
    rolledOn.autoRollover = true;
    const std::vector<BookDeposit> book{rolledOn};
    QCOMPARE(linesTexts(calc::bankLines(book, rowsOf(book))),
             (QList<QStringList>{{"甲银行", "499800.00", "4748.10", "504548.10", kMark}}));
}

void TestBanks::rollOverPastTheLimit_data()
{
    QTest::addColumn<QList<BookDeposit>>("deposits");
    QTest::addColumn<calc::NewRates>("newRates");
    QTest::addColumn<QList<bool>>("rows");
    QTest::addColumn<QList<bool>>("offers");

    const auto twoBanks = [](const BookDeposit &held) { return QList<BookDeposit>{mover(), held}; };
    const calc::NewRates toYi = oneYearOffers({{"乙银行", 1.50}});
    // 乙银行 keeps 196,000 at 2%, above 1.50: 199,920.00, and 503,812.19
    // with 甲银行's deposit.
    QTest::newRow("carried past") << twoBanks(deposit("乙银行", 196000)) << toYi
                                  << QList<bool>{true, false} << QList<bool>{true};
    // 190,000 at 2%: 193,800.00, and 497,692.19.
    QTest::newRow("stays below") << twoBanks(deposit("乙银行", 190000)) << toYi
                                 << QList<bool>{false, false} << QList<bool>{false};
    // 192,262.56 × 2% = 3,845.25: 196,107.81, and 500,000.00 to the fen.
    QTest::newRow("exactly the limit after") << twoBanks(deposit("乙银行", 192262.56)) << toYi
                                             << QList<bool>{false, false} << QList<bool>{false};
    QTest::newRow("one fen above after") << twoBanks(deposit("乙银行", 192262.57)) << toYi
                                         << QList<bool>{true, false} << QList<bool>{true};
    // To its own bank's offer, 303,892.19 in place of the 302,850.00 it
    // holds there: 498,957.81 becomes 500,000.00, and one fen more passes.
    const calc::NewRates toJia = oneYearOffers({{"甲银行", 1.50}});
    QTest::newRow("its own bank's offer") << twoBanks(deposit("甲银行", 192262.56)) << toJia
                                          << QList<bool>{false, false} << QList<bool>{false};
    QTest::newRow("its own bank's offer, one fen above")
        << twoBanks(deposit("甲银行", 192262.57)) << toJia << QList<bool>{true, false}
        << QList<bool>{true};
    // The best rollover is 丙银行's 1.50, not 乙银行's 1.40: 丙银行 holds
    // nothing else.
    QTest::newRow("the best offer alone") << twoBanks(deposit("乙银行", 196000))
                                          << oneYearOffers({{"乙银行", 1.40}, {"丙银行", 1.50}})
                                          << QList<bool>{false, false} << QList<bool>{false, false};
    // At 2% the deposit is kept: no rollover, though 乙银行 is past the
    // limit already.
    QTest::newRow("kept") << QList<BookDeposit>{deposit("甲银行", 300000),
                                                deposit("乙银行", 490500)}
                          << toYi << QList<bool>{false, false} << QList<bool>{false};
    // The table's rate is no offer: nothing moves to another bank.
    QTest::newRow("no offers") << twoBanks(deposit("甲银行", 490500)) << calc::NewRates()
                               << QList<bool>{false, false} << QList<bool>{};
    // A bank the book does not hold: 499,000 takes 505,481.51 there alone.
    QTest::newRow("to a bank not in the book")
        << QList<BookDeposit>{mover(499000)} << oneYearOffers({{"丁银行", 1.50}})
        << QList<bool>{true} << QList<bool>{true};
}

void TestBanks::rollOverPastTheLimit()
{
    QFETCH(QList<BookDeposit>, deposits);
    QFETCH(calc::NewRates, newRates);
    QFETCH(QList<bool>, rows);
    QFETCH(QList<bool>, offers);

    const std::vector<BookDeposit> book(deposits.begin(), deposits.end());
    const calc::BankBook banks = calc::bankBook(book, rowsOf(book, newRates), newRates);
    QCOMPARE(listOf(banks.rowsOverLimit), rows);
    QCOMPARE(listOf(banks.offersOverLimit), offers);
}

// The mark after the best choice of a row, and in the state of its offer.
void TestBanks::marksInWords()
{
    const calc::NewRates newRates = oneYearOffers({{"乙银行", 1.30}, {"乙银行", 1.50}});
    const std::vector<BookDeposit> book{mover(), deposit("乙银行", 196000)};
    const auto rows = rowsOf(book, newRates);
    const calc::BankBook banks = calc::bankBook(book, rows, newRates);
    const calc::RateHistory history(shippedGrid());

    const auto plain = present::bookRowTexts(history, newRates, book[0], rows[0]);
    QCOMPARE(plain[present::kBestColumn], "乙银行一年1.50%");
    QVERIFY(present::bestChoiceText(newRates, book[0], rows[0])
                .rfind("转到乙银行一年1.50%：多得1042.19元", 0) == 0);
    auto marked = plain;
    present::markRowAboveLimit(marked, banks.rowOverLimit(0));
    QCOMPARE(marked[present::kBestColumn],
             plain[present::kBestColumn] + "，转入后超过该行50万元存款保险限额");
    marked[present::kBestColumn] = plain[present::kBestColumn];
    QCOMPARE(marked, plain);
    // 乙银行's own deposit is kept: no best choice, no mark.
    auto kept = present::bookRowTexts(history, newRates, book[1], rows[1]);
    present::markRowAboveLimit(kept, banks.rowOverLimit(1));
    QCOMPARE(kept[present::kBestColumn], std::string());

    std::vector<std::vector<std::string>> offers;
    for (std::size_t i = 0; i < newRates.offers.size(); ++i) {
        offers.push_back(present::offerTexts(newRates.offers[i], kToday));
        present::markOfferAboveLimit(offers.back(), banks.offerOverLimit(i));
    }
    QCOMPARE(offers[0][present::kOfferStateColumn], std::string());
    QCOMPARE(offers[1][present::kOfferStateColumn],
             std::string("转入后超过该行50万元存款保险限额"));
}

void TestBanks::headers()
{
    QCOMPARE(store::qtexts(present::bankHeaders()),
             (QStringList{"银行", "本金", "到期利息", "合计", "存款保险"}));
}

QTEST_APPLESS_MAIN(TestBanks)
#include "tst_banks.moc"
