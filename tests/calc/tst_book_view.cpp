// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The words beside the book's rows and the gain curve of one deposit.
#include "present/book_view.h"

#include "present/book_texts.h"
#include "present/texts.h"
#include "store/qt_text.h"

#include "ratedata/text.h"
#include "support/book_fixtures.h"
#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QTest>

using ratedata::Date;

namespace {

const Date kToday(2026, 12, 22);

std::vector<calc::FileProblem> lines(std::initializer_list<int> numbers)
{
    std::vector<calc::FileProblem> problems;
    for (int line : numbers)
        problems.push_back({line, calc::FileProblem::Kind::BadAmount, "x"});
    return problems;
}

} // namespace

class TestBookView : public QObject
{
    Q_OBJECT

private slots:
    void typedBank_data();
    void typedBank();
    void noteOfUnreadLines_data();
    void noteOfUnreadLines();
    void curveGainsAreTheRowsOfEachDay_data();
    void curveGainsAreTheRowsOfEachDay();
    void curveOfAMaturedDeposit();
};

void TestBookView::typedBank_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("as typed") << "某农商行"
                              << "某农商行";
    QTest::newRow("line break") << "某农商行\n城东支行"
                                << "某农商行 城东支行";
    QTest::newRow("Windows line ends") << "某农商行\r\n城东支行\r\n"
                                       << "某农商行 城东支行";
    QTest::newRow("tab and blanks") << "\t 甲银行 "
                                    << "甲银行";
    QTest::newRow("line separator") << QStringLiteral("甲\u2028乙") << "甲 乙";
}

void TestBookView::typedBank()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(store::qtext(present::typedBank(store::utf8(typed))), kept);
}

void TestBookView::noteOfUnreadLines_data()
{
    QTest::addColumn<std::vector<calc::FileProblem>>("book");
    QTest::addColumn<std::vector<calc::FileProblem>>("newRates");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QStringList>("said");

    const QString line = QStringLiteral("没有读出：金额“x”不是大于0的数字");
    QTest::newRow("both read") << lines({}) << lines({}) << false << QStringList();
    QTest::newRow("two lines of the book")
        << lines({3, 5}) << lines({}) << false
        << QStringList{QStringLiteral("存单簿.csv有2行没有读出，存单簿现在只能查看，不能修改。") +
                           store::qtext(present::texts::kBookUnreadableHint),
                       "存单簿.csv第3行" + line, "存单簿.csv第5行" + line};
    QTest::newRow("more lines than named")
        << lines({2, 3, 4, 5, 6, 7, 9}) << lines({}) << false
        << QStringList{QStringLiteral("存单簿.csv有7行没有读出，存单簿现在只能查看，不能修改。") +
                           store::qtext(present::texts::kBookUnreadableHint),
                       "存单簿.csv第2行" + line,
                       "存单簿.csv第3行" + line,
                       "存单簿.csv第4行" + line,
                       "存单簿.csv第5行" + line,
                       "存单簿.csv第6行" + line,
                       "存单簿.csv还有2行没有读出"};
    QTest::newRow("the whole file")
        << std::vector<calc::FileProblem>{{0, calc::FileProblem::Kind::Other, "Permission denied"}}
        << lines({}) << false
        << QStringList{QStringLiteral("存单簿.csv没有读出，存单簿现在只能查看，不能修改。") +
                           store::qtext(present::texts::kBookUnreadableHint),
                       "存单簿.csv没有读出：Permission denied"};
    QTest::newRow("the offers only")
        << lines({}) << lines({4}) << false
        << QStringList{QStringLiteral("新利率.csv有1行没有读出，新利率现在只能查看，不能修改；"
                                      "存单照常可以添加、修改和删除。") +
                           store::qtext(present::texts::kBookUnreadableHint),
                       "新利率.csv第4行" + line};
    QTest::newRow("another copy holds the book")
        << lines({}) << lines({4}) << true
        << QStringList{store::qtext(present::texts::kBookInUse),
                       QStringLiteral("新利率.csv有1行没有读出，新利率只能查看。"),
                       "新利率.csv第4行" + line};
}

void TestBookView::noteOfUnreadLines()
{
    QFETCH(std::vector<calc::FileProblem>, book);
    QFETCH(std::vector<calc::FileProblem>, newRates);
    QFETCH(bool, inUse);
    QFETCH(QStringList, said);
    const QString note =
        store::qtext(present::unreadNote({"存单簿.csv", book, "新利率.csv", newRates, inUse}));
    QCOMPARE(note.isEmpty() ? QStringList() : note.split(u'\n'), said);
}

void TestBookView::curveGainsAreTheRowsOfEachDay_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<std::optional<double>>("rate");
    QTest::addColumn<std::optional<double>>("offer");
    QTest::newRow("table's rate both ways")
        << "一年" << std::optional<double>() << std::optional<double>();
    QTest::newRow("slip's rate, an offer") << "一年" << std::optional(1.1) << std::optional(1.3);
    QTest::newRow("five years, an offer") << "五年" << std::optional(1.2) << std::optional(2.0);
}

// Each day's gain on the curve is the gain the list would show on that day.
void TestBookView::curveGainsAreTheRowsOfEachDay()
{
    QFETCH(QString, term);
    QFETCH(std::optional<double>, rate);
    QFETCH(std::optional<double>, offer);
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    const calc::BookDeposit deposit{"甲银行", 10000, calc::termOfCaption(store::utf8(term)),
                                    Date(2026, 11, 1), rate};
    calc::NewRates newRates;
    if (offer)
        fixtures::put(newRates, deposit.term->caption, *offer, "某农商行");
    const present::BookCurve made =
        present::bookCurve(history, calc::BookDay(history, newRates, kToday), deposit);
    const auto &gains = made.curve.gains;
    QCOMPARE(gains.size(), std::size_t(deposit.term->days - 1));
    QCOMPARE(made.curve.today, 51);
    for (int day : {1, 51, 100, deposit.term->days - 1}) {
        const calc::BookRow row =
            calc::bookRow(calc::BookDay(history, newRates, deposit.start.addDays(day)), deposit);
        QVERIFY(row.gainToday);
        QCOMPARE(present::moneyText(*gains[std::size_t(day - 1)]),
                 present::moneyText(*row.gainToday));
    }
    QCOMPARE(made.curve.todayGainText, present::moneyText(*gains[50]));
    QCOMPARE(present::todayMark(made.curve), "今天转存：" + made.curve.todayGainText + "元");
    QVERIFY(made.curve.noComparison.empty());
    QVERIFY2(offer ? store::qtext(made.chartTitle).contains(QStringLiteral("，转到某农商行"))
                   : store::qtext(made.chartTitle).endsWith(QStringLiteral("（2025-05-20起执行）")),
             made.chartTitle.c_str());
    // An offer's line is drawn beside the table's rate.
    QCOMPARE(made.curve.otherGains.size(), offer ? gains.size() : std::size_t(0));
    if (offer)
        QVERIFY(ratedata::startsWith(made.curve.otherName, "利率表"));
}

void TestBookView::curveOfAMaturedDeposit()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    const calc::BookDeposit deposit{std::string(), 10000, calc::termOfCaption("三月"),
                                    Date(2026, 3, 1), std::nullopt};
    const present::BookCurve made =
        present::bookCurve(history, calc::BookDay(history, {}, kToday), deposit);
    QVERIFY(made.curve.gains.empty());
    // Matured on 2026-06-01, 204 days before: 10000 × 0.05% × 204/365.
    QCOMPARE(made.curve.noComparison, present::texts::kBookMatured);
    QCOMPARE(present::todayMark(made.curve), std::string()); // no gain to mark
    QCOMPARE(present::bestPlaceText({}, deposit,
                                    calc::bookRow(calc::BookDay(history, {}, kToday), deposit)),
             "活期利息2.79元");
    QCOMPARE(store::qtext(made.title),
             QStringLiteral("收益曲线：10000.00元 三月，存入利率0.65%，按利率表0.65%"
                            "（2025-05-20起执行）"));
}

QTEST_APPLESS_MAIN(TestBookView)
#include "tst_book_view.moc"
