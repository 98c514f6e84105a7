// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book by bank: deposits grouped by the exact text of their bank
// field, each bank's principal and interest at maturity summed as shown,
// and the mark of a bank past the 500,000元 deposit insurance limit.
#include "calc/banks.h"
#include "present/banks_texts.h"
#include "store/qt_text.h"

#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

using calc::BookDeposit;
using ratedata::Date;

Q_DECLARE_METATYPE(BookDeposit)

namespace {

const Date kToday(2026, 12, 22);

// A one-year deposit at the slip's rate, or at the table's where none.
BookDeposit deposit(const QString &bank, double amount, std::optional<double> rate = 2.0,
                    Date start = Date(2026, 6, 1))
{
    return BookDeposit{store::utf8(bank), amount, calc::termOfCaption("一年"), start, rate};
}

// The rows of a book on kToday at the shipped tables.
std::vector<calc::BookRow> rowsOf(const std::vector<BookDeposit> &deposits)
{
    static const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    return calc::bookRows(calc::BookDay(history, calc::NewRates(), kToday), deposits);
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
    QTest::newRow("names kept apart")
        << QList<BookDeposit>{deposit("Bank of X", 300000), deposit("某农商行", 300000),
                              deposit("bank of x", 300000), deposit("某农商行 ", 300000),
                              deposit("Bank of X", 200000), deposit("某 农商行", 300000)}
        << QList<QStringList>{{"Bank of X", "500000.00", "10000.00", "510000.00", kMark},
                              {"某农商行", "300000.00", "6000.00", "306000.00", ""},
                              {"bank of x", "300000.00", "6000.00", "306000.00", ""},
                              {"某农商行 ", "300000.00", "6000.00", "306000.00", ""},
                              {"某 农商行", "300000.00", "6000.00", "306000.00", ""}};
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

void TestBanks::headers()
{
    QCOMPARE(store::qtexts(present::bankHeaders()),
             (QStringList{"银行", "本金", "到期利息", "合计", "存款保险"}));
}

QTEST_APPLESS_MAIN(TestBanks)
#include "tst_banks.moc"
