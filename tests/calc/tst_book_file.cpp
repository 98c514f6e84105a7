// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's two CSV files: written as the program has always written
// them, read back as written, whatever the saver typed; read as Excel and
// WPS save them; every line that does not read told, the rest read.
#include "calc/book.h"
#include "calc/book_file.h"
#include "present/book_texts.h"
#include "present/texts.h"

#include "store/gbk.h"
#include "store/qt_text.h"

#include "support/book_fixtures.h"
#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QRandomGenerator>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using calc::BookDeposit;
using calc::FileProblem;
using calc::NewRates;
using ratedata::Date;

Q_DECLARE_METATYPE(BookDeposit)

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QString kHeader = QStringLiteral("银行或备注,金额,存期,起存日,存入利率");

const calc::Term *term(const char *caption)
{
    return calc::termOfCaption(caption);
}

BookDeposit deposit(const QString &bank, double amount, const char *caption, Date start,
                    std::optional<double> rate = std::nullopt)
{
    return BookDeposit{store::utf8(bank), amount, term(caption), start, rate};
}

// The writer as it was before it wrote through std::to_chars, kept as the
// reference its bytes are held to.
namespace before {

QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString numberField(double value)
{
    const QString shortest = QString::number(value, 'g', 15);
    return shortest.toDouble() == value ? shortest : QString::number(value, 'g', 17);
}

QByteArray csvLine(const QStringList &fields)
{
    QStringList line;
    for (const QString &field : fields)
        line.append(csvField(field));
    return line.join(u',').toUtf8() + "\r\n";
}

QByteArray depositsCsv(const std::vector<BookDeposit> &deposits)
{
    QByteArray bytes = kBom + csvLine((kHeader + QStringLiteral(",自动转存")).split(u','));
    for (const BookDeposit &d : deposits)
        bytes += csvLine(
            {store::qtext(d.bank), numberField(d.amount), QString::fromUtf8(d.term->caption),
             store::qtext(ratedata::dateText(d.start)), d.rate ? numberField(*d.rate) : QString(),
             d.autoRollover ? QStringLiteral("是") : QString()});
    return bytes;
}

QByteArray newRatesCsv(const NewRates &newRates)
{
    QByteArray bytes = kBom + csvLine({"期限", "利率", "银行", "种类", "起存金额", "截止日期"});
    std::vector<calc::Offer> all;
    if (newRates.demand)
        all.push_back(*newRates.demand);
    all.insert(all.end(), newRates.offers.begin(), newRates.offers.end());
    for (const calc::Offer &offer : all)
        bytes +=
            csvLine({store::qtext(calc::termName(offer.term)), numberField(offer.rate),
                     store::qtext(offer.bank), store::qtext(calc::offerKindName(offer.kind)),
                     offer.minimum > 0 ? numberField(offer.minimum) : QString(),
                     offer.lastDay ? store::qtext(ratedata::dateText(*offer.lastDay)) : QString()});
    return bytes;
}

} // namespace before

// The first line where two files differ, for a failure's message.
QString firstDifference(const QByteArray &ours, const QByteArray &reference)
{
    const QList<QByteArray> a = ours.split('\n');
    const QList<QByteArray> b = reference.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return QStringLiteral("line %1: ours %2, before %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(a[i]), QString::fromUtf8(b[i]));
    }
    return QStringLiteral("%1 lines, before %2").arg(a.size()).arg(b.size());
}

// Doubles of every kind a number field can meet: whole yuan, tenths as
// 0.1 steps add up and as typed, fen, large and tiny ones, subnormals,
// random bit patterns, the neighbours of powers of ten and of 1e15 to 1e16,
// where 15 digits stop being enough, and the extremes; an infinity and a
// NaN, which no book holds, too.
std::vector<double> manyNumbers()
{
    QRandomGenerator random(20261224);
    std::vector<double> values{0.0,
                               -0.0,
                               DBL_MAX,
                               -DBL_MAX,
                               DBL_MIN,
                               std::numeric_limits<double>::denorm_min(),
                               std::nextafter(DBL_MIN, 0.0),
                               0.1 + 0.2,
                               1e15,
                               1e16,
                               9007199254740992.0,
                               9007199254740993.0,
                               999999999999999.9,
                               1e12,
                               123456789012345.67,
                               HUGE_VAL,
                               -HUGE_VAL,
                               std::numeric_limits<double>::quiet_NaN()};
    double step = 0;
    for (int i = 0; i < 20000; ++i) {
        step += 0.1;
        values.push_back(step);
        values.push_back(i / 10.0);
        values.push_back(double(random.bounded(100000000)) / 100);
        values.push_back(double(random.generate64() % 1000000000001ULL));
    }
    for (int e = -325; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), 3 * p, p / 7})
            values.push_back(v);
    }
    for (int i = 0; i < 20000; ++i) {
        values.push_back(1e15 + random.bounded(1e16 - 1e15));
        values.push_back(std::nextafter(1e15, 0.0) - double(i));
        values.push_back(1e16 - double(i));
    }
    for (int i = 0; i < 60000; ++i) {
        const quint64 bits = random.generate64();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
        // Subnormals: no exponent bits.
        const quint64 tiny = bits & 0x800FFFFFFFFFFFFFULL;
        std::memcpy(&v, &tiny, sizeof v);
        values.push_back(v);
    }
    return values;
}

// The book's file as text, the header first, each line ended by `eol`.
QByteArray bookText(const QStringList &lines, const QString &eol = QStringLiteral("\r\n"))
{
    return (kHeader + eol + lines.join(eol) + eol).toUtf8();
}

QString problemsText(const std::vector<FileProblem> &problems)
{
    QStringList lines;
    for (const FileProblem &p : problems)
        lines.append(QStringLiteral("%1: %2").arg(p.line).arg(fixtures::what(p)));
    return lines.join(u'\n');
}

const std::vector<BookDeposit> kSmallBook{
    deposit(QStringLiteral("建设银行"), 10000, "一年", Date(2026, 3, 1)),
    deposit(QStringLiteral("某农商行, 城东支行"), 20000.5, "三年", Date(2025, 1, 5), 2.6),
    deposit(QString(), 0.01, "三月", Date(2026, 12, 22), 0.0),
};

// kSmallBook as a text, one line a deposit.
const QStringList kSmallBookLines{
    QStringLiteral("建设银行,10000,一年,2026-03-01,"),
    QStringLiteral("\"某农商行, 城东支行\",20000.5,三年,2025-01-05,2.6"),
    QStringLiteral(",0.01,三月,2026-12-22,0")};

// A random text of what a bank field can hold: any character, a line end,
// a carriage return alone, quotes, commas, a leading = or blanks around,
// or nothing.
QString randomBank(QRandomGenerator &random)
{
    static const QStringList pieces{"\n",       "\r\n",   "\r",         "\"",     "\"\"",
                                    ",",        "=",      " ",          "\t",     "建设银行",
                                    "东门支行", "\u3000", "\U0001F600", "\uFEFF", "\uFFFD"};
    QString bank;
    if (random.bounded(4) == 0)
        bank += random.bounded(2) ? QStringLiteral("=") : QStringLiteral("  ");
    for (int n = int(random.bounded(8)); n > 0; --n) {
        const int kind = int(random.bounded(3));
        if (kind == 0) {
            bank += pieces[random.bounded(int(pieces.size()))];
        } else {
            // A code point of the BMP or beyond, never a surrogate alone.
            char32_t c = kind == 1 ? char32_t(random.bounded(0x80, 0x30000))
                                   : char32_t(random.bounded(0x20, 0x7F));
            if (c >= 0xD800 && c < 0xE000)
                c = u'丁';
            bank += QString::fromUcs4(&c, 1);
        }
    }
    if (random.bounded(4) == 0)
        bank += QStringLiteral(" ");
    return bank;
}

// An amount within the bound as a saver has it: whole yuan, fen, or any
// double up to the bound.
double randomAmount(QRandomGenerator &random)
{
    switch (random.bounded(4)) {
    case 0:
        return double(random.bounded(1, 10000000));
    case 1:
        return double(random.bounded(1, 1000000000)) / 100;
    case 2:
        return std::max(random.bounded(calc::kMaxBookAmount), 1e-300);
    default:
        return calc::kMaxBookAmount;
    }
}

BookDeposit randomDeposit(QRandomGenerator &random)
{
    BookDeposit d;
    d.bank = store::utf8(randomBank(random));
    d.amount = randomAmount(random);
    d.term = &calc::kTerms[random.bounded(int(calc::kTerms.size()))];
    d.start = Date(1000, 1, 1).addDays(random.bounded(3287181)); // to 9999-12-31
    if (random.bounded(3) > 0)
        d.rate = random.bounded(2) ? double(random.bounded(0, 1000)) / 100 : random.bounded(10.0);
    return d;
}

// The text with only the characters GBK holds.
QString gbkRepresentable(const QString &text)
{
    QString kept;
    const QList<uint> points = text.toUcs4();
    for (const uint p : points) {
        const char32_t c = p;
        const QString one = QString::fromUcs4(&c, 1);
        if (store::decodeGbk(store::encodeGbk(one)) == one && one != u'\uFFFD')
            kept += one;
    }
    return kept;
}

} // namespace

class TestBookFile : public QObject
{
    Q_OBJECT

private slots:
    void numbersWrittenAsBefore();
    void textsWrittenAsBefore();
    void lineBreaksInFields_data();
    void lineBreaksInFields();
    void spreadsheetLineBreaks();
    void recordLines_data();
    void recordLines();
    void everyBadLineTold();
    void everyBadOfferTold();
    void offersWithTheirTerms();
    void spreadsheetSaves_data();
    void spreadsheetSaves();
    void undecodableLines_data();
    void undecodableLines();
    void randomBooksRoundTrip();
};

void TestBookFile::numbersWrittenAsBefore()
{
    const std::vector<double> values = manyNumbers();
    std::vector<BookDeposit> deposits;
    NewRates offers;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double rate = values[values.size() - 1 - i];
        deposits.push_back(deposit(QStringLiteral("甲"), values[i], "一年", Date(2026, 3, 1),
                                   i % 5 ? std::optional(rate) : std::nullopt));
    }
    const QByteArray ours = fixtures::qbytes(calc::depositsCsv(deposits));
    const QByteArray reference = before::depositsCsv(deposits);
    QVERIFY2(ours == reference, qPrintable(firstDifference(ours, reference)));

    for (std::size_t i = 0; i + 7 <= values.size(); i += 7) {
        offers = NewRates();
        for (std::size_t j = 0; j < 7; ++j)
            fixtures::put(offers, j == 0 ? "活期" : calc::kTerms[j - 1].caption, values[i + j]);
        QCOMPARE(fixtures::qbytes(calc::newRatesCsv(offers)), before::newRatesCsv(offers));
    }
}

void TestBookFile::textsWrittenAsBefore()
{
    // Banks of every kind of character, stray surrogates too; dates of
    // every year Qt writes.
    QRandomGenerator random(7);
    const char16_t special[] = {u',', u'"',   u'\r',  u'\n',  u'=',
                                u' ', 0xD83D, 0xDE00, 0xDC00, 0xFFFD};
    std::vector<BookDeposit> deposits;
    for (int i = 0; i < 5000; ++i) {
        QString bank;
        for (int n = int(random.bounded(12)); n > 0; --n) {
            const int kind = int(random.bounded(4));
            bank += kind == 0   ? QChar(special[random.bounded(int(std::size(special)))])
                    : kind == 1 ? QChar(char16_t(random.bounded(0x80)))
                                : QChar(char16_t(random.bounded(0x10000)));
        }
        const Date start = Date(1, 1, 1).addDays(random.bounded(3652000));
        deposits.push_back(deposit(bank, 1, "五年", start, std::nullopt));
    }
    deposits.push_back(deposit("甲", 1, "三月", Date()));
    const QByteArray ours = fixtures::qbytes(calc::depositsCsv(deposits));
    const QByteArray reference = before::depositsCsv(deposits);
    QVERIFY2(ours == reference, qPrintable(firstDifference(ours, reference)));

    std::vector<std::vector<std::string>> rows;
    for (const BookDeposit &d : deposits)
        rows.push_back({d.bank, "合计", d.bank});
    QByteArray exported = kBom + before::csvLine({"a", "b,c", "d"});
    for (const std::vector<std::string> &row : rows)
        exported += before::csvLine(store::qtexts(row));
    QCOMPARE(fixtures::qbytes(calc::csvFile({"a", "b,c", "d"}, rows)), exported);
}

void TestBookFile::lineBreaksInFields_data()
{
    QTest::addColumn<QString>("bank");

    QTest::newRow("pasted line feed") << "建设银行\n东门支行";
    QTest::newRow("CR LF inside") << "建设银行\r\n东门支行";
    QTest::newRow("carriage return alone") << "建设银行\r东门支行";
    QTest::newRow("line end first and last") << "\n建设银行\r\n";
    QTest::newRow("only a line end") << "\r\n";
    QTest::newRow("blank lines inside") << "甲\n\n\r\n\n乙";
    QTest::newRow("quotes and commas across lines") << "他说\"到期\n提醒\",\n\"别忘\"";
    QTest::newRow("a quote at a line's end") << "甲\"\n\"乙";
}

// A bank name with a line break is written quoted and read back as
// written, and so are the deposits after it.
void TestBookFile::lineBreaksInFields()
{
    QFETCH(QString, bank);
    std::vector<BookDeposit> book = kSmallBook;
    book.insert(book.begin() + 1, deposit(bank, 5000, "二年", Date(2024, 2, 29), 2.25));
    book.push_back(deposit(bank, 1, "五年", Date(2021, 6, 30)));
    const calc::ReadDeposits read = fixtures::readDeposits(calc::depositsCsv(book));
    QVERIFY2(read.problems.empty(), qPrintable(problemsText(read.problems)));
    QVERIFY(read.deposits == book);

    NewRates offers;
    fixtures::put(offers, "活期", 0.35, store::utf8(bank));
    fixtures::put(offers, "一年", 1.75, store::utf8(bank + bank));
    const calc::ReadNewRates readOffers = fixtures::readNewRates(calc::newRatesCsv(offers));
    QVERIFY2(readOffers.problems.empty(), qPrintable(problemsText(readOffers.problems)));
    QVERIFY(readOffers.newRates == offers);
}

// Excel and WPS write Alt+Enter in a cell as a line feed inside quotes,
// the rows ended by CR LF.
void TestBookFile::spreadsheetLineBreaks()
{
    const QByteArray bytes =
        bookText({QStringLiteral("\"建设银行\n东门支行\",\"10,000\",一年,2026-03-01,"),
                  QStringLiteral("\"多行\n\n备注\",20000,二年,2025-03-01,1.3%")});
    const calc::ReadDeposits read = fixtures::readDeposits(bytes);
    QVERIFY2(read.problems.empty(), qPrintable(problemsText(read.problems)));
    QVERIFY(read.deposits ==
            (std::vector<BookDeposit>{
                deposit(QStringLiteral("建设银行\n东门支行"), 10000, "一年", Date(2026, 3, 1)),
                deposit(QStringLiteral("多行\n\n备注"), 20000, "二年", Date(2025, 3, 1), 1.3)}));
}

void TestBookFile::recordLines_data()
{
    QTest::addColumn<QStringList>("lines"); // after the header, line 1
    QTest::addColumn<QString>("problems");
    QTest::addColumn<int>("read");

    const QString good = QStringLiteral("甲,10000,一年,2026-03-01,");
    const QString bad = QStringLiteral("乙,一万,一年,2026-03-01,");
    const QString said = QStringLiteral("金额“一万”不是大于0的数字");
    QTest::newRow("bad line after a record of three lines")
        << QStringList{QStringLiteral("\"甲"), QString(), QStringLiteral("乙\",1,一年,2026-03-01,"),
                       bad}
        << QStringLiteral("5: ") + said << 1;
    QTest::newRow("bad record of three lines, told by its first")
        << QStringList{good, QStringLiteral("\"甲"), QString(),
                       QStringLiteral("乙\",一万,一年,2026-03-01,"), good}
        << QStringLiteral("3: ") + said << 2;
    QTest::newRow("blank lines counted")
        << QStringList{QString(), good, QStringLiteral("  "), bad, QString()}
        << QStringLiteral("5: ") + said << 1;
    QTest::newRow("quote never closed: its line only")
        << QStringList{good, QStringLiteral("\"乙,10000,一年,2026-03-01,"), good, bad, good}
        << QStringLiteral("3: 引号没有配对\n5: ") + said << 3;
    QTest::newRow("quote never closed in the last line")
        << QStringList{good, QStringLiteral("乙,10000,一年,2026-03-01,\"1.3")}
        << QStringLiteral("3: 引号没有配对") << 1;
}

// A record is told by the number of the line it starts on, counting every
// line of the file: blank ones, and those inside quotes.
void TestBookFile::recordLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, problems);
    QFETCH(int, read);
    for (const QString &eol : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        const calc::ReadDeposits result = fixtures::readDeposits(bookText(lines, eol));
        QCOMPARE(problemsText(result.problems), problems);
        QCOMPARE(int(result.deposits.size()), read);
    }
}

// Each line that does not read is told, in the order of the lines; each
// costs only itself.
void TestBookFile::everyBadLineTold()
{
    const QStringList lines{
        kSmallBookLines[0],
        QStringLiteral("乙,一万,一年,2026-03-01,"),        // 3
        QStringLiteral("乙,10000,七年,2026-03-01,"),       // 4
        kSmallBookLines[1],                                // 5
        QStringLiteral("乙,10000,一年,2026-13-01,"),       // 6
        QStringLiteral("乙,10000,一年,2026-03-01,1,30"),   // 7
        QStringLiteral("乙,10000,一年,2026-03-01,一点三"), // 8
        QStringLiteral("乙,1e300,一年,2026-03-01,"),       // 9
        kSmallBookLines[2],                                // 10
        QStringLiteral("\"乙,10000,一年,2026-03-01,"),     // 11
    };
    const calc::ReadDeposits read = fixtures::readDeposits(kBom + bookText(lines));
    QCOMPARE(problemsText(read.problems),
             QStringLiteral("3: 金额“一万”不是大于0的数字\n"
                            "4: 存期“七年”不是三月、六月、一年、二年、三年或五年\n"
                            "6: 起存日“2026-13-01”不是年-月-日的日期\n"
                            "7: 应有5项，用逗号隔开，这一行有6项\n"
                            "8: 存入利率“一点三”不是不小于0的数字\n"
                            "9: 金额“1e300”太大：最多1000000000000元\n"
                            "11: 引号没有配对"));
    QVERIFY(read.deposits == kSmallBook);
}

// Offers as banks publish them: several for one term, a certificate, a
// least amount and a last day, written and read back the same; each column
// that does not read is told, and the line left out.
void TestBookFile::offersWithTheirTerms()
{
    NewRates offers;
    fixtures::put(offers, "活期", 0.2, "本行");
    fixtures::put(offers, "一年", 1.5, "某农商行");
    fixtures::put(offers, "一年", 1.75, "乙银行");
    fixtures::put(offers, "三年", 2.05, "丙银行");
    offers.offers[1].kind = calc::OfferKind::LargeCd;
    offers.offers[1].minimum = 200000;
    offers.offers[2].lastDay = Date(2027, 2, 11);
    const QByteArray bytes = fixtures::qbytes(calc::newRatesCsv(offers));
    QVERIFY(bytes.contains(QStringLiteral("期限,利率,银行,种类,起存金额,截止日期\r\n"
                                          "活期,0.2,本行,定期,,\r\n"
                                          "一年,1.5,某农商行,定期,,\r\n"
                                          "一年,1.75,乙银行,大额存单,200000,\r\n"
                                          "三年,2.05,丙银行,定期,,2027-02-11\r\n")
                               .toUtf8()));
    const calc::ReadNewRates read = fixtures::readNewRates(bytes);
    QVERIFY2(read.problems.empty(), qPrintable(problemsText(read.problems)));
    QVERIFY(read.newRates == offers);

    const QString text = QStringLiteral(
        "期限,利率,银行,种类,起存金额,截止日期\r\n一年,1.5,甲,存单,,\r\n一年,1.5,乙,,五万,\r\n"
        "一年,1.5,丙,,,明年\r\n一年,1.5,丁,大额存单,-1,\r\n一年,1.5,戊,,\" 1,000 \",2027/3/1\r\n");
    const calc::ReadNewRates bad = fixtures::readNewRates(text.toUtf8());
    QCOMPARE(problemsText(bad.problems), QStringLiteral("2: 种类“存单”不是定期或大额存单\n"
                                                        "3: 起存金额“五万”不是不小于0的数字\n"
                                                        "4: 截止日期“明年”不是年-月-日的日期\n"
                                                        "5: 起存金额“-1”不是不小于0的数字"));
    QCOMPARE(bad.newRates.offers.size(), std::size_t(1));
    QCOMPARE(bad.newRates.offers[0].minimum, 1000.0);
    QCOMPARE(bad.newRates.offers[0].lastDay, std::optional(Date(2027, 3, 1)));
}

// The offers' file alike, in UTF-8 and as a spreadsheet saves it.
void TestBookFile::everyBadOfferTold()
{
    const QString text =
        QStringLiteral("期限,利率,银行\r\n七年,1.3,甲\r\n活期,0.35,乙\r\n一年,一点三,丙\r\n"
                       "三年,2.6%,\"丁\r\n东门\"\r\n五年,2.75\r\n");
    NewRates expected;
    fixtures::put(expected, "活期", 0.35, "乙");
    fixtures::put(expected, "三年", 2.6, "丁\r\n东门");
    const QString said =
        QStringLiteral("%1: 期限“七年”不是活期、三月、六月、一年、二年、三年或五年\n"
                       "%2: 利率“一点三”不是不小于0的数字\n"
                       "%3: 应有3项，用逗号隔开，这一行有2项");
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QByteArray &bytes : {text.toUtf8(), kBom + text.toUtf8(), fixtures::gbk(text),
                                    fixtures::gbk(QStringLiteral("\r\n\r\n") + text)}) {
        const calc::ReadNewRates read = fixtures::readNewRates(bytes);
        const int blank = bytes.startsWith("\r\n") ? 2 : 0;
        QCOMPARE(problemsText(read.problems), said.arg(2 + blank).arg(4 + blank).arg(7 + blank));
        QVERIFY(read.newRates == expected);
    }
    NewRates expectedLf = expected;
    expectedLf.offers.back().bank = "丁\n东门";
    const calc::ReadNewRates read = fixtures::readNewRates(fixtures::gbk(lf));
    QCOMPARE(problemsText(read.problems), said.arg(2).arg(4).arg(7));
    QVERIFY(read.newRates == expectedLf);
}

void TestBookFile::undecodableLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problems");

    const QByteArray gbkBook = fixtures::gbk(kHeader + QStringLiteral("\r\n") + kSmallBookLines[0] +
                                             QStringLiteral("\r\n"));
    const QByteArray utf8Book = bookText({kSmallBookLines[0]});
    const QByteArray rest =
        fixtures::gbk(kSmallBookLines[1] + "\r\n" + kSmallBookLines[2] + "\r\n");
    // 0x81 0x7F is a lead byte before a byte that cannot follow it, which
    // every system's GBK refuses; 0x81 before a line end is a lead byte cut
    // short.
    QTest::newRow("GBK, bytes that are no GBK")
        << gbkBook + "\x81\x7F,10000,一年,2026-03-01,\r\n" + rest << "3: 不是UTF-8或GBK编码的文字";
    QTest::newRow("GBK, a lead byte cut short by the line end")
        << gbkBook + "\x81\r\n" + rest << "3: 不是UTF-8或GBK编码的文字";
    QTest::newRow("GBK, a bad byte inside a quoted field of three lines")
        << gbkBook + "\"\xD2\xF8\r\n\x81\x7F\r\n\",10000,一年,2026-03-01,\r\n" + rest
        << "3: 不是UTF-8或GBK编码的文字";
    QTest::newRow("the program's UTF-8 header, a line in GBK")
        << kBom + utf8Book + fixtures::gbk(QStringLiteral("乙,10000,一年,2026-03-01,\r\n")) +
               bookText({kSmallBookLines[1], kSmallBookLines[2]}).mid(kHeader.toUtf8().size() + 2)
        << "3: 不是UTF-8编码的文字";
    QTest::newRow("UTF-8 header, a line of bytes that are no text")
        << utf8Book + "\xFF\xFE\x80\r\n" +
               bookText({kSmallBookLines[1], kSmallBookLines[2]}).mid(kHeader.toUtf8().size() + 2)
        << "3: 不是UTF-8编码的文字";
}

// In a file that is not UTF-8 throughout, a line that is no text costs
// only itself.
void TestBookFile::undecodableLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problems);
    const calc::ReadDeposits read = fixtures::readDeposits(bytes);
    QCOMPARE(problemsText(read.problems), problems);
    QVERIFY(read.deposits == kSmallBook);
}

void TestBookFile::spreadsheetSaves_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QString text = kHeader + QStringLiteral("\r\n") + kSmallBookLines.join("\r\n") + "\r\n";
    const auto lf = [](QString t) {
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const QString blanks = QStringLiteral("\r\n  \r\n\t\r\n");
    QTest::newRow("as written: UTF-8, a byte order mark, CR LF") << kBom + text.toUtf8();
    QTest::newRow("UTF-8 without the mark") << text.toUtf8();
    QTest::newRow("UTF-8, LF") << kBom + lf(text).toUtf8();
    QTest::newRow("UTF-8, no last line end") << text.chopped(2).toUtf8();
    QTest::newRow("GBK, CR LF") << fixtures::gbk(text);
    QTest::newRow("GBK, LF") << fixtures::gbk(lf(text));
    QTest::newRow("blank lines before the header") << kBom + (blanks + text).toUtf8();
    QTest::newRow("blank lines before the header, LF") << (lf(blanks) + lf(text)).toUtf8();
    QTest::newRow("GBK, blank lines before the header") << fixtures::gbk(blanks + text);
    QTest::newRow("blank lines between and after") << fixtures::gbk(
        QString(text).replace(QStringLiteral("\r\n,0.01"), QStringLiteral("\r\n\r\n \r\n,0.01")) +
        blanks);
}

// The files Excel and WPS save: UTF-8 with or without a byte order mark,
// GBK as they save on a Chinese system, CR LF or LF, blank lines before
// the header.
void TestBookFile::spreadsheetSaves()
{
    QFETCH(QByteArray, bytes);
    const calc::ReadDeposits read = fixtures::readDeposits(bytes);
    QVERIFY2(read.problems.empty(), qPrintable(problemsText(read.problems)));
    QVERIFY(read.deposits == kSmallBook);
}

// Random books, written and read back unchanged; and written, then saved
// as a spreadsheet would: in GBK, with LF for CR LF, without the mark.
void TestBookFile::randomBooksRoundTrip()
{
    QRandomGenerator random(20261222);
    for (int round = 0; round < 200; ++round) {
        std::vector<BookDeposit> book;
        for (int n = int(random.bounded(30)); n > 0; --n)
            book.push_back(randomDeposit(random));
        const QByteArray bytes = fixtures::qbytes(calc::depositsCsv(book));
        const calc::ReadDeposits read = fixtures::readDeposits(bytes);
        QVERIFY2(read.problems.empty(), qPrintable(problemsText(read.problems)));
        QVERIFY(read.deposits == book);
        QCOMPARE(fixtures::qbytes(calc::depositsCsv(read.deposits)), bytes);

        // CR LF to LF, in the fields too, as an editor converts a file.
        std::vector<BookDeposit> lf = book;
        for (BookDeposit &d : lf)
            d.bank = store::utf8(
                store::qtext(d.bank).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QByteArray lfBytes = bytes;
        lfBytes.replace("\r\n", "\n");
        QVERIFY(fixtures::readDeposits(lfBytes).deposits == lf);
        QVERIFY(fixtures::readDeposits(lfBytes.mid(3)).deposits == lf);

        // GBK: the banks in the characters it has.
        std::vector<BookDeposit> gbk = book;
        for (BookDeposit &d : gbk)
            d.bank = store::utf8(gbkRepresentable(store::qtext(d.bank)));
        const QString text = QString::fromUtf8(fixtures::qbytes(calc::depositsCsv(gbk)).mid(3));
        const calc::ReadDeposits readGbk = fixtures::readDeposits(fixtures::gbk(text));
        QVERIFY2(readGbk.problems.empty(), qPrintable(problemsText(readGbk.problems)));
        QVERIFY(readGbk.deposits == gbk);

        NewRates offers;
        for (std::size_t j = 0; j < 7; ++j) {
            if (random.bounded(2))
                fixtures::put(offers, j == 0 ? "活期" : calc::kTerms[j - 1].caption,
                              random.bounded(10.0), store::utf8(randomBank(random)));
        }
        const QByteArray offersBytes = fixtures::qbytes(calc::newRatesCsv(offers));
        const calc::ReadNewRates readOffers = fixtures::readNewRates(offersBytes);
        QVERIFY2(readOffers.problems.empty(), qPrintable(problemsText(readOffers.problems)));
        QVERIFY(readOffers.newRates == offers);
        QCOMPARE(fixtures::qbytes(calc::newRatesCsv(readOffers.newRates)), offersBytes);
    }
}

QTEST_APPLESS_MAIN(TestBookFile)
#include "tst_book_file.moc"
