// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The value texts: reading amounts, numbers and dates, and writing numbers.
#include "ratedata/value_text.h"

#include "support/core_values.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace ratedata;

namespace {
// Serves in both directions: the readers give it for text beyond the double range, and numberText
// and shownValue must refuse it.
constexpr double kInf = std::numeric_limits<double>::infinity();
// A cell without a value is not the empty text: readNumber takes this one as 0 and fails on the
// empty text.
const Cell kNoValue = std::nullopt;

// Both cells read as numbers and compared: negative, 0 or positive as a is
// below, equal to or above b. None when either cell fails to read.
std::optional<int> compareCells(const Cell &a, const Cell &b)
{
    // Both are read as numbers because the order of the texts differs: "10.00" sorts before "9.50"
    // as text, yet 10 is above 9.5.
    const auto x = readNumber(a);
    const auto y = readNumber(b);
    if (!x || !y)
        return std::nullopt;
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}
} // namespace

// Qt Test runs each slot once for every row of the slot of the same name ending in _data, and
// QFETCH finds a column by its name and type, so a column renamed or retyped must change in both.
// The slots share their names with the functions they test, which they hide inside the class, so
// the calls are qualified with ratedata:: or ::.
class TestValueText : public QObject
{
    Q_OBJECT

private slots:
    void readAmount_data();
    void readAmount();
    void readNumber_data();
    void readNumber();
    void readNumberOfNoValueIsZero();
    void readDate_data();
    void readDate();
    void dateTextReadsBack_data();
    void dateTextReadsBack();
    void dayDifference();
    void numberText_data();
    void numberText();
    void numberTextOfNonFiniteFails_data();
    void numberTextOfNonFiniteFails();
    void shownValueIsTheTextRead();
    void wholeText();
    void cellText();
    void compareCells_data();
    void compareCells();
};

// The lenient reader: it returns a plain double and has no way to fail. It takes the longest
// readable start of the text and gives 0 when there is none. The table of readNumber holds the
// strict counterpart, and several texts appear in both with different outcomes.
void TestValueText::readAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("plain") << "10000" << 10000.0;
    QTest::newRow("blanks between and around digits") << " 1 0000 " << 10000.0;
    QTest::newRow("tabs and line feeds skipped") << "\t1\n00" << 100.0;
    // Blanks are skipped within the number too, so this reads as 1e3; readNumber refuses a blank
    // inside.
    QTest::newRow("blanks inside the exponent") << "1 e 3" << 1000.0;
    // A comma is neither skipped like a blank nor taken as a group separator: reading stops there
    // with 1, not 1000.
    QTest::newRow("comma ends the number") << "1,000" << 1.0;
    QTest::newRow("trailing letters ignored") << "12abc" << 12.0;
    QTest::newRow("nothing readable") << "abc" << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent D") << "1D2" << 100.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // An exponent letter with no digits after it is left out and the 7 stands, while readNumber
    // fails on "1e".
    QTest::newRow("exponent letter without digits") << "7e" << 7.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("hexadecimal") << "&H10" << 16.0;
    QTest::newRow("hexadecimal lower case") << "&h1f" << 31.0;
    QTest::newRow("hexadecimal stops at non-digit") << "&H1G" << 1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // The 9 is no octal digit, so only the 1 before it counts.
    QTest::newRow("octal stops at 8") << "&O19" << 1.0;
    QTest::newRow("octal prefix without digits") << "&O" << 0.0;
    // Eighty one-bits are more than the 53 a double keeps, so the expected value, computed in
    // double, is itself rounded to 2^80.
    QTest::newRow("long hexadecimal") << "&HFFFFFFFFFFFFFFFFFFFF" << std::ldexp(1.0, 80) - 1;
    // 2^57 + 24 lies nearer 2^57 + 32 than 2^57: rounding once, not at every
    // digit, gives the nearer double.
    QTest::newRow("hexadecimal rounded once") << "&H200000000000018" << std::ldexp(1.0, 57) + 32;
    // Bits far below the 53 a double keeps still decide a rounding that
    // would otherwise be a tie.
    QTest::newRow("hexadecimal just above halfway")
        << "&H200000000000010000000000000001" << std::ldexp(1.0, 117) + std::ldexp(1.0, 65);
    // Neighbouring doubles at 2^117 lie 2^65 apart. The second 1 stands for 2^64, exactly half of
    // that, and the tie goes to the even neighbour, 2^117.
    QTest::newRow("hexadecimal halfway rounds to even")
        << "&H200000000000010000000000000000" << std::ldexp(1.0, 117);
    // The last two digits, octal 31, are 25. Doubles lie 32 apart here, and 25 is past the
    // midpoint of 16, so the upper neighbour is expected.
    QTest::newRow("octal rounded once") << "&O10000000000000000031" << std::ldexp(1.0, 57) + 32;
    // Zeros in front carry no weight, so the length of the digits alone must not decide that a
    // number is large.
    QTest::newRow("hexadecimal leading zeros") << "&H" + QString(40, u'0') + "10" << 16.0;
    // This is 16^300, or 2^1200, while doubles end just below 2^1024.
    QTest::newRow("hexadecimal beyond double range") << "&H1" + QString(300, u'0') << kInf;
    QTest::newRow("second point ends the number") << "2.5.1" << 2.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("plus and point") << "+." << 0.0;
    QTest::newRow("full-width digits") << "１２" << 0.0;
    QTest::newRow("beyond double range") << "1e400" << kInf;
    QTest::newRow("beyond double range, negative") << "-1e400" << -kInf;
    QTest::newRow("below double range") << "1e-400" << 0.0;
    // The exponent itself is too large for a 64-bit integer; it must still count as huge and not
    // wrap to some smaller or negative value.
    QTest::newRow("huge exponent") << "1e99999999999999999999" << kInf;
    QTest::newRow("ten thousand digits") << QString(10000, u'9') << kInf;
    // The digits stand for 1e-401, and the exponent lifts that to 1e99. Either part alone leaves
    // the double range, to 0 or to infinity, so the exponent has to be combined with the point's
    // position before anything is converted.
    QTest::newRow("long fraction") << "0." + QString(400, u'0') + "1e500" << 1e99;
}

void TestValueText::readAmount()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ratedata::readAmount(text.toStdString()), expected);
}

// The strict reader: the text as a whole must be a number, with only blanks allowed around it, or
// there is no result. Rows that fail carry 0.0 as a filler that the test does not compare.
void TestValueText::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("expected");

    QTest::newRow("blank on each side") << " 2.25 " << true << 2.25;
    QTest::newRow("trailing zeros") << "0.720" << true << 0.72;
    QTest::newRow("sign") << "-3.5" << true << -3.5;
    QTest::newRow("plus sign") << "+3.5" << true << 3.5;
    QTest::newRow("no fraction digits") << "5." << true << 5.0;
    QTest::newRow("no integer digits") << ".5" << true << 0.5;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    // Too large is not a failure: the value is present and infinite, so a caller that needs a
    // finite number has to check for that itself.
    QTest::newRow("beyond double range") << "1e309" << true << kInf;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent D") << "5.25D0" << true << 5.25;
    QTest::newRow("exponent d") << "1d3" << true << 1000.0;
    // Only readAmount knows the &H and &O prefixes.
    QTest::newRow("hexadecimal") << "&H10" << false << 0.0;
    QTest::newRow("full-width digits") << "３.２５" << false << 0.0;
    QTest::newRow("group separator") << "1,000" << false << 0.0;
    QTest::newRow("trailing text") << "2.25 %" << false << 0.0;
    QTest::newRow("blank inside") << "2. 25" << false << 0.0;
    // readAmount skips tabs, but here only the space counts as a blank.
    QTest::newRow("tab is not a blank") << "\t2.25" << false << 0.0;
    QTest::newRow("not a number") << "NaN" << false << 0.0;
    QTest::newRow("infinity spelled out") << "inf" << false << 0.0;
}

void TestValueText::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, expected);
    const auto value = ratedata::readNumber(text.toStdString());
    QCOMPARE(value.has_value(), reads);
    // A row whose has_value differs has already left the test above, so the value is present
    // whenever it is dereferenced.
    if (reads)
        QCOMPARE(*value, expected);
}

void TestValueText::readNumberOfNoValueIsZero()
{
    QCOMPARE(ratedata::readNumber(kNoValue), std::optional<double>(0.0));
    // The empty text is a value, and it fails.
    QCOMPARE(ratedata::readNumber(std::string()), std::optional<double>());
}

void TestValueText::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Date>("expected"); // invalid: the text fails

    QTest::newRow("reference date with blanks") << "2004 - 10 - 29" << Date(2004, 10, 29);
    QTest::newRow("without blanks") << "2004-10-29" << Date(2004, 10, 29);
    QTest::newRow("blanks at both ends") << "  2004-10-29 " << Date(2004, 10, 29);
    QTest::newRow("slashes") << "2011/07/07" << Date(2011, 7, 7);
    QTest::newRow("one-digit month and day") << "2011-7-7" << Date(2011, 7, 7);
    QTest::newRow("last day") << "9999-12-31" << Date(9999, 12, 31);
    QTest::newRow("leap day") << "2008-02-29" << Date(2008, 2, 29);
    QTest::newRow("empty") << "" << Date();
    QTest::newRow("no such day") << "2011-02-30" << Date();
    QTest::newRow("no leap day") << "2011-02-29" << Date();
    QTest::newRow("month 13") << "2011-13-01" << Date();
    QTest::newRow("year zero") << "0000-01-01" << Date();
    QTest::newRow("two-digit year") << "11-7-7" << Date();
    // The second separator must be the same as the first.
    QTest::newRow("mixed separators") << "2011-07/07" << Date();
    QTest::newRow("no separators") << "20110707" << Date();
    QTest::newRow("trailing text") << "2011-07-07调整" << Date();
    // The number 7 would be a valid day; it is the count of digits that fails.
    QTest::newRow("three-digit day") << "2011-07-007" << Date();
}

void TestValueText::readDate()
{
    QFETCH(QString, text);
    QFETCH(Date, expected);
    const auto date = ratedata::readDate(text.toStdString());
    // An invalid date in the table stands for a text that must not read.
    QCOMPARE(date.has_value(), expected.isValid());
    if (date)
        QCOMPARE(*date, expected);
}

void TestValueText::dateTextReadsBack_data()
{
    QTest::addColumn<Date>("date");
    QTest::newRow("reference date") << Date(2004, 10, 29);
    QTest::newRow("first of January") << Date(1915, 1, 1);
    QTest::newRow("last day") << Date(9999, 12, 31);
}

void TestValueText::dateTextReadsBack()
{
    QFETCH(Date, date);
    QCOMPARE(ratedata::readDate(ratedata::dateText(date)), std::optional<Date>(date));
}

void TestValueText::dayDifference()
{
    // Counted from the first date to the second: four years to 2008-10-29 are 1461 days with the
    // leap day of 2008, less 21 days back to the 8th makes 1440. Swapping the dates turns the
    // sign.
    QCOMPARE(ratedata::dayDifference(Date(2004, 10, 29), Date(2008, 10, 8)), std::int64_t(1440));
    QCOMPARE(ratedata::dayDifference(Date(2008, 10, 8), Date(2004, 10, 29)), std::int64_t(-1440));
    QCOMPARE(ratedata::dayDifference(Date(2011, 3, 1), Date(2011, 3, 1)), std::int64_t(0));
    QCOMPARE(ratedata::dateText(Date(2004, 10, 29)), std::string("2004-10-29"));
}

// At most fifteen significant digits, without trailing zeros. The exponent form starts at 1E+15
// and, for small values, below 0.0001, with at least two exponent digits.
void TestValueText::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("hundred thirds") << 100.0 / 3 << "33.3333333333333";
    QTest::newRow("whole") << 325.0 << "325";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("one half") << 0.5 << "0.5";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("sum with binary error") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen nines") << 999999999999999.0 << "999999999999999";
    QTest::newRow("rounds to fifteen digits") << 123456789012345.6 << "123456789012346";
    // The form is chosen after rounding: fifteen digits turn this into 1000000000000000, which has
    // sixteen, so it is written with an exponent although the value is below 1e15.
    QTest::newRow("rounds up to the exponent form") << 999999999999999.9 << "1E+15";
    QTest::newRow("ten to the fifteenth") << 1e15 << "1E+15";
    QTest::newRow("sixteen digits") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("large exponent") << -1e100 << "-1E+100";
    QTest::newRow("ten to the minus fourth") << 0.0001 << "0.0001";
    QTest::newRow("ten to the minus fifth") << 0.00001 << "1E-05";
    QTest::newRow("small with fraction") << -1.5e-10 << "-1.5E-10";
    QTest::newRow("interest") << 10000 * ((100.0 * 0.5) / 36500 + (265.0 * 3.5) / 36500)
                              << "267.808219178082";
}

void TestValueText::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(ratedata::numberText(value), std::optional<std::string>(expected.toStdString()));
}

// Such values can arise from ordinary text, since readAmount gives infinity for "1e400";
// numberText then gives no text at all.
void TestValueText::numberTextOfNonFiniteFails_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("infinity") << kInf;
    QTest::newRow("minus infinity") << -kInf;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestValueText::numberTextOfNonFiniteFails()
{
    QFETCH(double, value);
    QCOMPARE(ratedata::numberText(value), std::optional<std::string>());
}

// shownValue must agree bit for bit with the longer way round, writing the value with numberText
// and reading that text with readAmount. A change to the rounding or the reading in any of the
// three has to keep this equality.
void TestValueText::shownValueIsTheTextRead()
{
    // Where the general form's rounding and the reading back are hard: the
    // ends of the range, halfway digits, the exponent form's edges; then
    // values of every size from random bits, and interests as computed.
    std::vector<double> values{0.1 + 0.2,
                               -0.0,
                               999999999999999.9,
                               1e15,
                               0.0001,
                               0.00001,
                               0.5e-15,
                               1.00000000000005,
                               267.808219178082,
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               4.9406564584124654e-320};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    QRandomGenerator random(20261222);
    for (int i = 0; i < 20000; ++i) {
        const quint64 bits = random.generate64();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Random bits may also form an infinity or a NaN. numberText gives nothing for those, and
        // the loop below dereferences its result unchecked, so only finite values may enter the
        // list.
        if (std::isfinite(value))
            values.push_back(value);
        // The upper bound of bounded is exclusive: amounts run from 0.01 to 99999.99, rates from
        // 0.01 to 5.99 and days from 1 to 1799.
        const double amount = random.bounded(1, 10000000) / 100.0;
        const double rate = random.bounded(1, 600) / 100.0;
        const int days = random.bounded(1, 1800);
        values.push_back(((amount * rate) * days) / 36500);
    }
    for (const double value : values) {
        const double read = ratedata::readAmount(*ratedata::numberText(value));
        const auto shown = ratedata::shownValue(value);
        // The bytes are compared because == takes 0.0 and -0.0 as equal and QCOMPARE allows
        // doubles a small tolerance. For -0.0 the text is "0", so the zero that "0" reads as is
        // required. Seventeen digits in the message identify the failing double exactly.
        QVERIFY2(shown && std::memcmp(&*shown, &read, sizeof read) == 0,
                 qPrintable(QString::number(value, 'g', 17)));
    }
    QCOMPARE(ratedata::shownValue(kInf), std::optional<double>());
    QCOMPARE(ratedata::shownValue(std::numeric_limits<double>::quiet_NaN()),
             std::optional<double>());
}

void TestValueText::wholeText()
{
    QCOMPARE(ratedata::wholeText(61), std::string("61"));
    QCOMPARE(ratedata::wholeText(0), std::string("0"));
    // The lowest 16-bit value, whose positive counterpart does not fit in 16 bits.
    QCOMPARE(ratedata::wholeText(-32768), std::string("-32768"));
}

void TestValueText::cellText()
{
    // No value becomes the empty text, which readNumber refuses although it reads no value as 0,
    // so a cell and its text are not interchangeable. A text comes back as it is, leading blank
    // included.
    QCOMPARE(ratedata::cellText(kNoValue), std::string());
    QCOMPARE(ratedata::cellText(Cell(" 2004-10-29")), std::string(" 2004-10-29"));
}

void TestValueText::compareCells_data()
{
    QTest::addColumn<Cell>("a");
    QTest::addColumn<Cell>("b");
    QTest::addColumn<std::optional<int>>("expected");

    QTest::newRow("equal values, other texts") << Cell("2.5") << Cell("2.50") << std::optional(0);
    QTest::newRow("numeric, not text, order") << Cell("10.00") << Cell("9.50") << std::optional(1);
    QTest::newRow("below") << Cell("3.00") << Cell("3.50") << std::optional(-1);
    // A missing value takes part in the comparison as 0, unlike the empty text in the next row,
    // which leaves no result.
    QTest::newRow("no value reads as 0") << kNoValue << Cell("0") << std::optional(0);
    QTest::newRow("empty text fails") << Cell("") << Cell("1") << std::optional<int>();
    QTest::newRow("second fails") << Cell("1") << Cell("abc") << std::optional<int>();
}

void TestValueText::compareCells()
{
    QFETCH(Cell, a);
    QFETCH(Cell, b);
    QFETCH(std::optional<int>, expected);
    // The leading :: reaches the helper at the top; the plain name would find this slot, which
    // takes no arguments.
    const auto result = ::compareCells(a, b);
    QCOMPARE(result.has_value(), expected.has_value());
    // Only the sign of the result is held to the table, not its size.
    if (result)
        QCOMPARE(*result > 0 ? 1 : (*result < 0 ? -1 : 0), *expected);
}

// No application object is created, as nothing here needs an event loop. The moc output is
// included after the class because the class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestValueText)
#include "tst_value_text.moc"
