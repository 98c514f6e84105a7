// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 我要用钱: the planner of money needed early, on hand-worked books and
// against a search over every amount in steps of 100元 on random small books.
#include "calc/withdrawal.h"
#include "present/withdrawal_texts.h"
#include "store/qt_text.h"

#include "support/rate_fixtures.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using calc::PlanOutcome;
using calc::Take;
using calc::WithdrawalAsk;
using calc::WithdrawalPlan;
using calc::WithdrawalPlans;
using calc::WithdrawalSource;

Q_DECLARE_METATYPE(PlanOutcome)
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

constexpr std::int64_t kFen = 100;
constexpr double kHalfFen = 0.005;

// "10000:0.02 5000:0.03w": amounts in yuan, each with its loss per yuan; w
// marks a deposit that may only be withdrawn whole.
std::vector<WithdrawalSource> sourcesOf(const QString &text)
{
    std::vector<WithdrawalSource> sources;
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(':');
        WithdrawalSource source;
        source.amount = parts[0].toLongLong() * kFen;
        source.partAllowed = !parts[1].endsWith('w');
        source.lossPerYuan = QString(parts[1]).remove('w').toDouble();
        sources.push_back(source);
    }
    return sources;
}

// A plan's steps as "P9950 P30 K W3000" (amounts in yuan).
QString stepsText(const WithdrawalPlan &plan)
{
    QStringList words;
    for (const calc::PlanStep &step : plan.steps) {
        const QString amount = QString::number(double(step.amount) / kFen, 'f', 0);
        words << (step.take == Take::Keep ? QStringLiteral("K")
                                          : (step.take == Take::Part ? "P" : "W") + amount);
    }
    return words.join(' ');
}

QString lossesText(const WithdrawalPlans &plans)
{
    QStringList words;
    for (const WithdrawalPlan &plan : plans.plans)
        words << QString::number(plan.loss, 'f', 2);
    return words.join(' ');
}

// The least loss over every amount each deposit may give in steps of
// 100元: none, whole, or in part with at least minLeft left. Infinity where
// no choice meets the need.
class StepSearch
{
public:
    StepSearch(const std::vector<WithdrawalSource> &sources, std::int64_t need,
               std::int64_t minLeft)
        : m_sources(sources)
        , m_need(need)
        , m_minLeft(minLeft)
    {
    }

    double least()
    {
        visit(0, 0, 0);
        return m_least;
    }

private:
    void visit(std::size_t i, std::int64_t taken, double loss)
    {
        if (i == m_sources.size()) {
            if (taken >= m_need)
                m_least = std::min(m_least, loss);
            return;
        }
        const WithdrawalSource &source = m_sources[i];
        const double perFen = source.lossPerYuan / kFen;
        visit(i + 1, taken, loss);
        visit(i + 1, taken + source.amount, loss + perFen * double(source.amount));
        if (!source.partAllowed)
            return;
        for (std::int64_t part = 100 * kFen; source.amount - part >= m_minLeft; part += 100 * kFen)
            visit(i + 1, taken + part, loss + perFen * double(part));
    }

    const std::vector<WithdrawalSource> &m_sources;
    std::int64_t m_need;
    std::int64_t m_minLeft;
    double m_least = std::numeric_limits<double>::infinity();
};

// The loss of one choice of what each deposit does, the amounts chosen as
// well as they can be: the parts taken from the cheapest part up. Infinity
// where the choice cannot meet the need.
double choiceLoss(const std::vector<WithdrawalSource> &sources, const std::vector<Take> &takes,
                  std::int64_t need, std::int64_t minLeft)
{
    std::vector<std::pair<double, std::int64_t>> parts; // loss per fen, the most
    double loss = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const double perFen = sources[i].lossPerYuan / kFen;
        if (takes[i] == Take::Whole) {
            need -= sources[i].amount;
            loss += perFen * double(sources[i].amount);
        } else if (takes[i] == Take::Part) {
            parts.emplace_back(perFen, calc::partCap(sources[i], minLeft));
        }
    }
    std::sort(parts.begin(), parts.end());
    for (const auto &[perFen, most] : parts) {
        const std::int64_t taken = std::clamp<std::int64_t>(need, 0, most);
        loss += perFen * double(taken);
        need -= taken;
    }
    return need > 0 ? std::numeric_limits<double>::infinity() : loss;
}

// The losses of the three cheapest choices that waste nothing, over every
// choice of kept, in part or whole for each deposit.
std::vector<double> cheapestChoices(const std::vector<WithdrawalSource> &sources, std::int64_t need,
                                    std::int64_t minLeft)
{
    std::vector<double> losses;
    std::vector<Take> takes(sources.size(), Take::Keep);
    std::size_t choices = 1;
    for (std::size_t i = 0; i < sources.size(); ++i)
        choices *= 3;
    for (std::size_t choice = 0; choice < choices; ++choice) {
        bool possible = true;
        for (std::size_t i = 0, rest = choice; i < sources.size(); ++i, rest /= 3) {
            takes[i] = Take(rest % 3);
            possible = possible && (takes[i] != Take::Part || calc::partCap(sources[i], minLeft));
        }
        const double loss = choiceLoss(sources, takes, need, minLeft);
        if (!possible || std::isinf(loss))
            continue;
        bool wasteful = false;
        for (std::size_t i = 0; i < sources.size() && !wasteful; ++i) {
            std::vector<Take> kept = takes;
            kept[i] = Take::Keep;
            wasteful =
                takes[i] != Take::Keep && choiceLoss(sources, kept, need, minLeft) <= loss + 1e-9;
        }
        if (!wasteful)
            losses.push_back(loss);
    }
    std::sort(losses.begin(), losses.end());
    losses.resize(std::min<std::size_t>(losses.size(), 3));
    return losses;
}

// A random small book: up to 6 deposits of 100元 to 1,000元 in steps of
// 100元, some matured (no loss), some to be taken whole only.
std::vector<WithdrawalSource> randomBook(std::mt19937 &random)
{
    std::uniform_int_distribution<int> count(1, 6), hundreds(1, 10), loss(0, 400), one(0, 9);
    std::vector<WithdrawalSource> sources(std::size_t(count(random)));
    for (WithdrawalSource &source : sources) {
        source.amount = hundreds(random) * 100 * kFen;
        source.lossPerYuan = one(random) == 0 ? 0 : loss(random) / 10000.0;
        source.partAllowed = one(random) > 1;
    }
    return sources;
}

// Each plan does what it says: parts leave at least minLeft, wholes take
// all, the need is met, the loss is its steps'.
void checkPlanHolds(const std::vector<WithdrawalSource> &sources, const WithdrawalPlans &plans,
                    std::int64_t minLeft)
{
    for (const WithdrawalPlan &plan : plans.plans) {
        QCOMPARE(plan.steps.size(), sources.size());
        double loss = 0;
        std::int64_t taken = 0;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const calc::PlanStep &step = plan.steps[i];
            if (step.take == Take::Part) {
                QVERIFY(sources[i].partAllowed);
                QVERIFY(step.amount > 0 &&
                        sources[i].amount - step.amount >= std::max<std::int64_t>(minLeft, 1));
            }
            if (step.take == Take::Whole)
                QCOMPARE(step.amount, sources[i].amount);
            if (step.take == Take::Keep)
                QCOMPARE(step.amount, std::int64_t(0));
            loss += step.loss;
            taken += step.amount;
        }
        QVERIFY(std::abs(loss - plan.loss) < 1e-9);
        QCOMPARE(taken, plan.taken);
        QVERIFY(taken >= plans.fromDeposits);
    }
}

} // namespace

class TestWithdrawal : public QObject
{
    Q_OBJECT

private slots:
    void handWorked_data();
    void handWorked();
    void leastLossAgreesWithEveryAmount();
    void nextPlansAgreeWithEveryChoice();
    void plansDoWhatTheySay();
    void bookPlanInWords();
    void roundsRolledOn();
    void bookOutcomesInWords();
    void typedInput_data();
    void typedInput();
    void twentyDepositsInTime_data();
    void twentyDepositsInTime();
};

void TestWithdrawal::handWorked_data()
{
    QTest::addColumn<QString>("sources");
    QTest::addColumn<int>("need");       // yuan
    QTest::addColumn<int>("demandHeld"); // yuan
    QTest::addColumn<int>("minLeft");    // yuan
    QTest::addColumn<PlanOutcome>("outcome");
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("losses");
    QTest::addColumn<int>("fromDemand"); // yuan

    // 9,980元 from A at 0.02 and B at 0.03 a yuan: A in part gives at most
    // 9,950元, B the last 30元: 199.00 + 0.90. A whole costs 200.00; B whole
    // and 4,980元 of A 150.00 + 99.60.
    QTest::newRow("a part, the 50元 left rule biting")
        << "10000:0.02 5000:0.03" << 9980 << 0 << 50 << PlanOutcome::Planned << "P9950 P30"
        << "199.90 200.00 249.60" << 0;
    // Without the rule A gives all 9,980元: 199.60; B whole beside A would
    // now waste, A alone meeting the need at less.
    QTest::newRow("a part, nothing need be left")
        << "10000:0.02 5000:0.03" << 9980 << 0 << 0 << PlanOutcome::Planned << "P9980 K"
        << "199.60 200.00" << 0;
    // A part leaves something in, however little the least left: taking all
    // is taking it whole.
    QTest::newRow("a part that would take all")
        << "10000:0.02" << 10000 << 0 << 0 << PlanOutcome::Planned << "W10000"
        << "200.00" << 0;
    // 3,000元 of 活期 first, 2,000元 of A: 40.00; A whole 200.00.
    QTest::newRow("demand money used first")
        << "10000:0.02" << 5000 << 3000 << 50 << PlanOutcome::Planned << "P2000"
        << "40.00 200.00" << 3000;
    QTest::newRow("demand money enough")
        << "10000:0.02" << 5000 << 6000 << 50 << PlanOutcome::MetByDemand << ""
        << "" << 5000;
    QTest::newRow("a need beyond the book")
        << "10000:0.02 5000:0.03" << 20000 << 1000 << 50 << PlanOutcome::BeyondBook << ""
        << "" << 1000;
    // The matured M whole and 2,000元 of A: 40.00; 2,950元 of M and
    // 2,050元 of A: 41.00; A alone 100.00.
    QTest::newRow("a matured deposit taken first")
        << "10000:0.02 3000:0" << 5000 << 0 << 50 << PlanOutcome::Planned << "P2000 W3000"
        << "40.00 41.00 100.00" << 0;
    // Taking 30,000元 of the matured 50,000 or all of it loses nothing either
    // way: the plan takes what is needed, the whole second; A alone 300.00.
    QTest::newRow("of plans that lose the same, the one that takes less")
        << "50000:0 30000:0.01" << 30000 << 0 << 50 << PlanOutcome::Planned << "P30000 K"
        << "0.00 0.00 300.00" << 0;
    // A may only go whole: 100.00; B loses 150.00 withdrawn in part, 180.00 whole.
    QTest::newRow("a deposit taken whole only")
        << "10000:0.01w 6000:0.03" << 5000 << 0 << 50 << PlanOutcome::Planned << "W10000 K"
        << "100.00 150.00 180.00" << 0;
    // The cheaper A whole lets B give less: 1,000元 + 500元 of B 10.00 + 10.00;
    // A in part and 550元 of B 9.50 + 11.00; B alone 30.00.
    QTest::newRow("a cheap whole deposit beside a dear part")
        << "1000:0.01 2000:0.02" << 1500 << 0 << 50 << PlanOutcome::Planned << "W1000 P500"
        << "20.00 20.50 30.00" << 0;
}

void TestWithdrawal::handWorked()
{
    QFETCH(QString, sources);
    QFETCH(int, need);
    QFETCH(int, demandHeld);
    QFETCH(int, minLeft);
    QFETCH(PlanOutcome, outcome);
    QFETCH(QString, best);
    QFETCH(QString, losses);
    QFETCH(int, fromDemand);

    const WithdrawalAsk ask{need * kFen, demandHeld * kFen, minLeft * kFen};
    const WithdrawalPlans plans = calc::planWithdrawal(sourcesOf(sources), ask);
    QCOMPARE(plans.outcome, outcome);
    QCOMPARE(plans.fromDemand, fromDemand * kFen);
    QCOMPARE(plans.plans.empty() ? QString() : stepsText(plans.plans.front()), best);
    QCOMPARE(lossesText(plans), losses);
    if (outcome == PlanOutcome::BeyondBook)
        QCOMPARE(plans.shortfall, (need - demandHeld - 15000) * kFen);
}

void TestWithdrawal::leastLossAgreesWithEveryAmount()
{
    std::mt19937 random(35);
    std::uniform_int_distribution<int> hundreds(1, 40), demand(0, 3);
    for (int book = 0; book < 400; ++book) {
        const std::vector<WithdrawalSource> sources = randomBook(random);
        const WithdrawalAsk ask{hundreds(random) * 100 * kFen, demand(random) * 100 * kFen};
        const WithdrawalPlans plans = calc::planWithdrawal(sources, ask);
        const double least =
            StepSearch(sources, std::max<std::int64_t>(0, ask.need - ask.demandHeld), ask.minLeft)
                .least();
        if (ask.need <= ask.demandHeld) {
            QCOMPARE(plans.outcome, PlanOutcome::MetByDemand);
        } else if (std::isinf(least)) {
            QCOMPARE(plans.outcome, PlanOutcome::BeyondBook);
        } else {
            QCOMPARE(plans.outcome, PlanOutcome::Planned);
            QVERIFY2(std::abs(plans.plans.front().loss - least) < kHalfFen,
                     qPrintable(QStringLiteral("book %1: %2 against %3")
                                    .arg(book)
                                    .arg(plans.plans.front().loss)
                                    .arg(least)));
        }
    }
}

void TestWithdrawal::nextPlansAgreeWithEveryChoice()
{
    std::mt19937 random(3500);
    std::uniform_int_distribution<int> hundreds(1, 40), minLeft(0, 150);
    for (int book = 0; book < 400; ++book) {
        const std::vector<WithdrawalSource> sources = randomBook(random);
        const WithdrawalAsk ask{hundreds(random) * 100 * kFen, 0, minLeft(random) * kFen};
        const WithdrawalPlans plans = calc::planWithdrawal(sources, ask);
        const std::vector<double> cheapest = cheapestChoices(sources, ask.need, ask.minLeft);
        QCOMPARE(plans.plans.size(), cheapest.size());
        for (std::size_t i = 0; i < cheapest.size(); ++i)
            QVERIFY2(std::abs(plans.plans[i].loss - cheapest[i]) < kHalfFen,
                     qPrintable(QStringLiteral("book %1, plan %2").arg(book).arg(i)));
    }
}

void TestWithdrawal::plansDoWhatTheySay()
{
    std::mt19937 random(53);
    std::uniform_int_distribution<int> yuan(1, 4000), minLeft(0, 150);
    for (int book = 0; book < 300; ++book) {
        const std::vector<WithdrawalSource> sources = randomBook(random);
        const WithdrawalAsk ask{yuan(random) * kFen + 37, 0, minLeft(random) * kFen};
        const WithdrawalPlans plans = calc::planWithdrawal(sources, ask);
        checkPlanHolds(sources, plans, ask.minLeft);
        if (QTest::currentTestFailed())
            return;
        for (std::size_t i = 0; i < plans.plans.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY(stepsText(plans.plans[i]) != stepsText(plans.plans[j]));
        }
    }
}

namespace {

const ratedata::Date kToday(2026, 12, 22);

calc::BookDeposit bookDeposit(const char *bank, double amount, const char *term,
                              ratedata::Date start, std::optional<double> rate = std::nullopt)
{
    return {bank, amount, calc::termOfCaption(term), start, rate};
}

// 12,000元 needed on 2026-12-22 with 活期 at 0.05 (the table of 2025-05-20):
// 工商银行's one year at 0.95 since 2026-06-01 (204 days) loses
// (0.95 × 365 − 0.05 × 204) / 36500 a yuan, 7,000元 of it 64.54; 农业银行's
// matured one year nothing; 建设银行's three years at 2.00 since 2025-01-01
// (720 days) (2.00 × 1095 − 0.05 × 720) / 36500, 0.059 a yuan.
std::vector<calc::BookDeposit> fourDeposits()
{
    return {bookDeposit("工商银行", 10000, "一年", ratedata::Date(2026, 6, 1)),
            bookDeposit("建设银行", 20000, "三年", ratedata::Date(2025, 1, 1), 2.0),
            bookDeposit("农业银行", 5000, "一年", ratedata::Date(2025, 6, 1)),
            bookDeposit("某农商行", 8000, "一年", ratedata::Date(2027, 1, 5))};
}

} // namespace

void TestWithdrawal::bookPlanInWords()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    const std::vector<calc::BookDeposit> deposits = fourDeposits();
    const calc::BookDay day(history, {}, kToday);
    const calc::BookWithdrawal withdrawal =
        calc::planBookWithdrawal(day, deposits, WithdrawalAsk{12000 * kFen});
    QCOMPARE(withdrawal.notUsed, std::vector<std::size_t>{3});
    const present::WithdrawalTexts texts = present::withdrawalTexts(deposits, withdrawal);
    const QList<QStringList> rows{{"工商银行 10000.00元 一年", "部分支取 7000.00", "64.54"},
                                  {"建设银行 20000.00元 三年", "不动", ""},
                                  {"农业银行 5000.00元 一年", "全部支取 5000.00", "0.00"},
                                  {"某农商行 8000.00元 一年", "不动", ""}};
    QCOMPARE(texts.rows.size(), std::size_t(rows.size()));
    for (std::size_t i = 0; i < texts.rows.size(); ++i)
        QCOMPARE(store::qtexts(texts.rows[i]), rows[qsizetype(i)]);
    QCOMPARE(store::qtext(texts.total), "合计：从存单支取 12000.00元，少得利息 64.54元");
    // 4,950元 of the matured deposit, 7,050元 of 工商银行: 65.00; 工商银行
    // whole and 2,000元 more: 92.21.
    QCOMPARE(texts.nextPlans.size(), std::size_t(2));
    QCOMPARE(store::qtext(texts.nextPlans[0]),
             "方案二（少得利息 65.00元）：工商银行 10000.00元 一年 部分支取 "
             "7050.00；农业银行 5000.00元 一年 部分支取 4950.00");
    QVERIFY(store::qtext(texts.nextPlans[1])
                .startsWith("方案三（少得利息 92.21元）：工商银行 "
                            "10000.00元 一年 全部支取 10000.00；"));
    QCOMPARE(store::qtext(texts.note),
             "这些存单在用钱日的利率不明，没有算进去：某农商行 8000.00元 一年");
}

// 工商银行's one year of 2024-06-01, marked 自动转存: 1.45 to 2025-06-01
// (145.00), then 0.95 on 10,145.00 (96.38), and since 2026-06-01 0.95 on
// 10,241.38, 204 days by 2026-12-22. 建设银行's, not marked, matured.
void TestWithdrawal::roundsRolledOn()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    std::vector<calc::BookDeposit> deposits{
        bookDeposit("工商银行", 10000, "一年", ratedata::Date(2024, 6, 1)),
        bookDeposit("建设银行", 10000, "一年", ratedata::Date(2024, 6, 1))};
    deposits[0].autoRollover = true;
    const calc::BookDay day(history, {}, kToday);
    const auto rows = [&](std::int64_t need) {
        const present::WithdrawalTexts texts = present::withdrawalTexts(
            deposits, calc::planBookWithdrawal(day, deposits, WithdrawalAsk{need}));
        QStringList shown;
        for (const std::vector<std::string> &row : texts.rows)
            shown << store::qtext(row[present::kPlanTakeColumn] + ' ' +
                                  row[present::kPlanLossColumn]);
        return shown;
    };
    // 2,000元 at (0.95 × 365 − 0.05 × 204) / 36500 a yuan.
    QCOMPARE(rows(12000 * kFen), QStringList({"部分支取 2000.00 18.44", "全部支取 10000.00 0.00"}));
    QCOMPARE(rows(2024138), QStringList({"全部支取 10241.38 94.43", "全部支取 10000.00 0.00"}));
}

void TestWithdrawal::bookOutcomesInWords()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    const std::vector<calc::BookDeposit> deposits = fourDeposits();
    const calc::BookDay day(history, {}, kToday);
    const auto note = [&](const WithdrawalAsk &ask, const std::vector<calc::BookDeposit> &book) {
        const present::WithdrawalTexts texts =
            present::withdrawalTexts(book, calc::planBookWithdrawal(day, book, ask));
        return texts.rows.empty() && texts.total.empty() && texts.nextPlans.empty()
                   ? store::qtext(texts.note)
                   : QString();
    };
    // 35,000元 the three deposits hold, 1,000元 of 活期.
    QCOMPARE(note({40000 * kFen, 1000 * kFen}, deposits),
             "存单全部支取也不够：还差 4000.00元。\n"
             "这些存单在用钱日的利率不明，没有算进去：某农商行 8000.00元 一年");
    QCOMPARE(note({3000 * kFen, 3000 * kFen}, deposits),
             "手头的活期就够用，存单都不用动。\n"
             "这些存单在用钱日的利率不明，没有算进去：某农商行 8000.00元 一年");
    QCOMPARE(note({3000 * kFen}, {}), "存单簿里没有存单。");
    // The demand money used leads the total.
    const present::WithdrawalTexts texts = present::withdrawalTexts(
        deposits, calc::planBookWithdrawal(day, deposits, {15000 * kFen, 3000 * kFen}));
    QCOMPARE(store::qtext(texts.total),
             "先用手头的活期 3000.00元；合计：从存单支取 12000.00元，少得利息 64.54元");
}

void TestWithdrawal::typedInput_data()
{
    QTest::addColumn<QString>("need");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("demandHeld");
    QTest::addColumn<QString>("minLeft");
    QTest::addColumn<QString>("bad"); // what is said, empty where it reads
    QTest::addColumn<qint64>("needFen");
    QTest::addColumn<qint64>("demandFen");
    QTest::addColumn<qint64>("minLeftFen");

    QTest::newRow("need and day alone") << "20000"
                                        << "2026-12-22"
                                        << ""
                                        << ""
                                        << "" << qint64(2000000) << qint64(0) << qint64(5000);
    QTest::newRow("as a Chinese keyboard writes")
        << "２０，０００．５"
        << "2026/12/22"
        << " 3,000 "
        << "0"
        << "" << qint64(2000050) << qint64(300000) << qint64(0);
    QTest::newRow("no need") << ""
                             << "2026-12-22"
                             << ""
                             << ""
                             << "要用的钱应为大于0的数字，例如 20000" << qint64(0) << qint64(0)
                             << qint64(0);
    QTest::newRow("need of 0") << "0"
                               << "2026-12-22"
                               << ""
                               << ""
                               << "要用的钱应为大于0的数字，例如 20000" << qint64(0) << qint64(0)
                               << qint64(0);
    QTest::newRow("need too large")
        << "2000000000000"
        << "2026-12-22"
        << ""
        << ""
        << "金额太大：最多1000000000000元" << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("day that does not read")
        << "20000"
        << "2026-13-01"
        << ""
        << ""
        << "用钱日应写成年-月-日，例如 2026-03-01" << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("demand that does not read")
        << "20000"
        << "2026-12-22"
        << "三千"
        << ""
        << "手头的活期应为大于0的数字，例如 3000，或者不填" << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("least left as a rate")
        << "20000"
        << "2026-12-22"
        << ""
        << "50%"
        << "最少留下应为不小于0的数字，例如 50" << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("least left below 0")
        << "20000"
        << "2026-12-22"
        << ""
        << "-1"
        << "最少留下应为不小于0的数字，例如 50" << qint64(0) << qint64(0) << qint64(0);
}

void TestWithdrawal::typedInput()
{
    QFETCH(QString, need);
    QFETCH(QString, day);
    QFETCH(QString, demandHeld);
    QFETCH(QString, minLeft);
    QFETCH(QString, bad);
    const std::string n = store::utf8(need), d = store::utf8(day), h = store::utf8(demandHeld),
                      m = store::utf8(minLeft);
    const auto said = present::badWithdrawalInput(n, d, h, m);
    QCOMPARE(said ? store::qtext(*said) : QString(), bad);
    const auto typed = present::typedWithdrawal(n, d, h, m);
    QCOMPARE(typed.has_value(), bad.isEmpty());
    if (!typed)
        return;
    QTEST(qint64(typed->ask.need), "needFen");
    QTEST(qint64(typed->ask.demandHeld), "demandFen");
    QTEST(qint64(typed->ask.minLeft), "minLeftFen");
    QCOMPARE(typed->day, kToday);
}

void TestWithdrawal::twentyDepositsInTime_data()
{
    QTest::addColumn<int>("losses");    // how many losses per yuan the deposits share out
    QTest::addColumn<int>("wholeOnly"); // every how many deposits one goes whole only
    QTest::newRow("varied") << 20 << 5;
    // Every plan of the same amounts loses as much: nothing to tell them by.
    QTest::newRow("one loss, every fifth whole only") << 1 << 5;
    QTest::newRow("two losses, every deposit whole only") << 2 << 1;
}

// A book of 20 deposits and 100,000元 needed, planned in under 50 ms.
void TestWithdrawal::twentyDepositsInTime()
{
    QFETCH(int, losses);
    QFETCH(int, wholeOnly);
    std::vector<WithdrawalSource> sources;
    for (int i = 0; i < 20; ++i) {
        const std::int64_t yuan = 5000 + (i * 3719) % 20000;
        sources.push_back({yuan * kFen, 0.005 + (i * 7 % losses) / 1000.0, i % wholeOnly != 0});
    }
    const WithdrawalAsk ask{100000 * kFen};
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const WithdrawalPlans plans = calc::planWithdrawal(sources, ask);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCOMPARE(plans.plans.size(), std::size_t(3));
    }
    std::sort(ms.begin(), ms.end());
    qInfo("planned 20 deposits, 100,000元 needed: %.3f ms (median of 5)", ms[2]);
    QVERIFY(ms[2] < 50);
}

QTEST_GUILESS_MAIN(TestWithdrawal)
#include "tst_withdrawal.moc"
