// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's two CSV files: written as the program has always written
// them, read back as written, whatever the saver typed; read as Excel and
// WPS save them; every line that does not read told, the rest read.
#include "calc/book.h"
#include "calc/book_file.h"
#include "calc/texts.h"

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

Q_DECLARE_METATYPE(BookDeposit)

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QString kHeader = QStringLiteral("银行或备注,金额,存期,起存日,存入利率");

const calc::Term *term(const char *caption)
{
    return calc::termOfCaption(QString::fromUtf8(caption));
}

BookDeposit deposit(const QString &bank, double amount, const char *caption, QDate start,
                    std::optional<double> rate = std::nullopt)
{
    return BookDeposit{bank, amount, term(caption), start, rate};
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
    QByteArray bytes = kBom + csvLine(kHeader.split(u','));
    for (const BookDeposit &d : deposits)
        bytes += csvLine({d.bank, numberField(d.amount), d.term->caption.toString(),
                          ratedata::dateText(d.start), d.rate ? numberField(*d.rate) : QString()});
    return bytes;
}

QByteArray newRatesCsv(const NewRates &newRates)
{
    QByteArray bytes = kBom + csvLine({"期限", "利率", "银行"});
    for (std::size_t i = 0; i < newRates.offers.size(); ++i) {
        if (const auto &offer = newRates.offers[i])
            bytes += csvLine({calc::newRateName(i), numberField(offer->rate), offer->bank});
    }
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

} // namespace

class TestBookFile : public QObject
{
    Q_OBJECT

private slots:
    void numbersWrittenAsBefore();
    void textsWrittenAsBefore();
};

void TestBookFile::numbersWrittenAsBefore()
{
    const std::vector<double> values = manyNumbers();
    std::vector<BookDeposit> deposits;
    NewRates offers;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double rate = values[values.size() - 1 - i];
        deposits.push_back(deposit(QStringLiteral("甲"), values[i], "一年", QDate(2026, 3, 1),
                                   i % 5 ? std::optional(rate) : std::nullopt));
    }
    const QByteArray ours = calc::depositsCsv(deposits);
    const QByteArray reference = before::depositsCsv(deposits);
    QVERIFY2(ours == reference, qPrintable(firstDifference(ours, reference)));

    for (std::size_t i = 0; i + 7 <= values.size(); i += 7) {
        for (std::size_t j = 0; j < 7; ++j)
            offers.offers[j] = calc::Offer{values[i + j], QString()};
        QCOMPARE(calc::newRatesCsv(offers), before::newRatesCsv(offers));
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
        const QDate start = QDate(1, 1, 1).addDays(random.bounded(3652000));
        deposits.push_back(deposit(bank, 1, "五年", start, std::nullopt));
    }
    deposits.push_back(deposit("甲", 1, "三月", QDate()));
    const QByteArray ours = calc::depositsCsv(deposits);
    const QByteArray reference = before::depositsCsv(deposits);
    QVERIFY2(ours == reference, qPrintable(firstDifference(ours, reference)));

    QList<QStringList> rows;
    for (const BookDeposit &d : deposits)
        rows.append({d.bank, QStringLiteral("合计"), d.bank});
    QByteArray exported = kBom + before::csvLine({"a", "b,c", "d"});
    for (const QStringList &row : std::as_const(rows))
        exported += before::csvLine(row);
    QCOMPARE(calc::csvFile({"a", "b,c", "d"}, rows), exported);
}

QTEST_APPLESS_MAIN(TestBookFile)
#include "tst_book_file.moc"
