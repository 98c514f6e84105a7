// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's own text, number and line rules held to what Qt gave the
// program before the core did without it: trimming, UTF-16 length, UTF-8
// checks, two decimals, the book's typed amounts and rates, and the rate
// file's lines, over nasty inputs and seeded random ones.
#include "calc/book.h"
#include "ratedata/text.h"
#include "ratedata/value_text.h"
#include "store/gbk.h"
#include "store/qt_text.h"
#include "store/rate_file.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace {

// A text as QTest prints it, the printed copy freed.
QByteArray pretty(const QString &text)
{
    // toPrettyUnicode hands back an array made with new[] that the caller must delete, so a
    // unique_ptr of char[] holds it while QByteArray makes its own copy.
    const std::unique_ptr<char[]> printed(QTest::toPrettyUnicode(text));
    return QByteArray(printed.get());
}

// The rules as the program had them with Qt, kept as the reference.
namespace before {

// A number as C writes it, blanks trimmed; none where it is none, an
// infinity where it is beyond a double; Qt's reading of C numbers for all
// but plain digits with at most one point.
std::optional<double> readCNumber(QStringView t)
{
    char plain[32];
    bool isPlain = !t.isEmpty() && t.size() <= qsizetype(sizeof plain);
    bool point = false;
    bool digit = false;
    for (qsizetype i = 0; isPlain && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            isPlain = false;
        // The character that fails the test is stored too, perhaps cut to a char, but isPlain is
        // then false and the buffer is not read.
        plain[i] = char(c);
    }
    double value = 0;
    if (isPlain && digit) {
        const auto [end, ec] = std::from_chars(plain, plain + t.size(), value);
        if (ec != std::errc() || end != plain + t.size())
            return std::nullopt;
        return value;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    // Qt tells a number beyond a double by its infinity.
    if (!ok && !std::isinf(value))
        return std::nullopt;
    return value;
}

// True only for a number with at least one comma: an optional sign, a first group of one to three
// digits, further groups of exactly three, then an optional point followed by nothing but digits.
// "1,000.5" passes: one digit before the comma, three when the point ends the loop, then "5".
// "1,00" fails with two digits in its last group, and "1,000e3" fails at the "e".
bool groupedInThrees(QStringView t)
{
    qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    int digits = 0;
    bool comma = false;
    for (; i < t.size() && t[i] != u'.'; ++i) {
        if (t[i] >= u'0' && t[i] <= u'9') {
            // A comma needs digits before it: exactly three if a comma came earlier, else one to
            // three. The count then starts afresh, so the last group can be checked after the
            // loop.
            ++digits;
        } else if (t[i] == u',' && digits > 0 && (comma ? digits == 3 : digits <= 3)) {
            comma = true;
            digits = 0;
        } else {
            return false;
        }
    }
    if (!comma || digits != 3)
        return false;
    // The first step skips the point. Without a point i already equals the size, and stepping past
    // it just keeps the loop from running.
    for (++i; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    }
    return true;
}

// Rewrites what a saver may type into C's form: full-width characters become ASCII, one closing
// percent sign goes if allowed, then grouping commas go. None means that nothing changed or that
// the commas are misplaced. With percent set, "１．５％" becomes "1.5%" and then "1.5".
std::optional<QString> asCNumber(QStringView t, bool percent)
{
    QString c(t.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        // The full-width forms U+FF01 to U+FF5E stand 0xFEE0 above their ASCII twins: U+FF11
        // becomes 0x31, the digit 1. This has to come first, since the steps below look for the
        // ASCII percent sign and comma.
        c[i] = QChar(u >= 0xFF01 && u <= 0xFF5E ? char16_t(u - 0xFEE0) : u);
    }
    // The second trim serves a blank before the sign: "1000 %" loses the "%" and then the blank.
    if (percent && c.endsWith(u'%')) {
        c.chop(1);
        c = c.trimmed();
    }
    // The grouping is checked while the commas still stand. Once they are removed, "1,00" would
    // read as 100.
    if (c.contains(u',')) {
        if (!groupedInThrees(c))
            return std::nullopt;
        c.remove(u',');
    }
    // The caller has already tried this very text with readCNumber, so an unchanged one needs no
    // second try.
    if (c == t)
        return std::nullopt;
    return c;
}

// Tries the trimmed text as it stands and rewrites it only if that fails, so a text that already
// reads as a C number keeps Qt's own value. With percent false a "%" stays in the text and makes
// it unreadable.
std::optional<double> readTypedNumber(QStringView text, bool percent)
{
    const QStringView t = text.trimmed();
    if (const auto value = readCNumber(t))
        return value;
    const auto c = asCNumber(t, percent);
    return c ? readCNumber(*c) : std::nullopt;
}

// The bounds are asked as one negated condition because NaN fails every comparison: it is refused
// here along with zero, negatives, infinity and amounts above the bound.
std::optional<double> readBookAmount(QStringView text)
{
    const auto value = readTypedNumber(text, false);
    if (!value || !(*value > 0 && *value <= calc::kMaxBookAmount))
        return std::nullopt;
    return value;
}

// Tells an amount that is too large from one that does not read, which readBookAmount both gives
// as none. "1e400" reads as infinity and counts as above; NaN and unreadable text do not.
bool amountAboveBound(QStringView text)
{
    const auto value = readTypedNumber(text, false);
    return value && *value > calc::kMaxBookAmount;
}

// Zero is a valid rate here, unlike a zero amount. "-0" passes as well, since -0 is not less than
// 0, and it keeps its sign, which sameNumber compares.
std::optional<double> readBookRate(QStringView text)
{
    const auto value = readTypedNumber(text, true);
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

// A line of the rate file: UTF-8 where Qt's decoder finds no error in it,
// which drops a byte order mark that opens it, else GBK.
QString decodeRateLine(const QByteArray &line)
{
    // Stateless makes a sequence cut off at the end of the line an error at once, instead of bytes
    // held back for a next call. So a line ending in a cut sequence falls back to GBK.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object, and turning it into a QString is what runs the decoder. With
    // auto here, hasError() would be asked before any byte was read.
    const QString text = utf8.decode(line);
    // The GBK side of the reference is the store's own decoder. What is held to Qt here is the
    // choice between the encodings and the UTF-8 reading, not the GBK table.
    return utf8.hasError() ? store::decodeGbk(line) : text;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The error is known once the bytes are decoded.
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace before

std::string utf8Of(const QString &text)
{
    return text.toStdString();
}

// The explicit size keeps NUL bytes inside the view. The view owns nothing, so the QByteArray must
// outlive it.
std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// Bytes and texts as a failure names them.
QByteArray shownBytes(const QByteArray &bytes)
{
    // Bytes that would not print show as percent escapes, while the characters listed, common in
    // rates and dates, stay readable.
    return '"' + bytes.toPercentEncoding(" ,.+-%") + '"';
}

// Seventeen significant digits tell any two different doubles apart, so two unequal values do not
// print alike in a failure.
QByteArray shownNumber(std::optional<double> value)
{
    return value ? QByteArray::number(*value, 'g', 17) : QByteArray("none");
}

// The same value, or none on both sides; a zero's sign counts.
bool sameNumber(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    // NaN is unequal even to itself and -0 equals 0, so plain equality would fail the first pair
    // and pass the second; isnan and signbit settle both.
    return (std::isnan(*a) && std::isnan(*b)) || (*a == *b && std::signbit(*a) == std::signbit(*b));
}

// Characters that trimming, counting and decoding can trip on: the
// white space of ASCII and of Unicode and what only looks like it, marks,
// surrogate pairs, the byte order mark, the replacement character,
// noncharacters and the last code point.
const char32_t kNasty[] = {
    0x09,   0x0A,   0x0B,   0x0C,    0x0D,     0x1C,   0x1F,   0x20,   0x85,   0xA0,    0x1680,
    0x180E, 0x2000, 0x2007, 0x200A,  0x200B,   0x2028, 0x2029, 0x202F, 0x205F, 0x3000,  0xFEFF,
    0xFFFD, 0xFFFE, 0xFFFF, 0x00,    0x7F,     0x300,  0x4E00, 0x9FA5, 0xFF10, 0x1F600, 0x20000,
    0xE000, 0xF8FF, 0xD7FF, 0x10000, 0x10FFFF, u'a',   u'.',   u'%'};

// Gives 0 to most code points: about half from kNasty, a quarter printable ASCII, a quarter from
// anywhere above it. The text's size can exceed most, since a code point above U+FFFF takes two
// UTF-16 units.
QString randomText(QRandomGenerator &random, int most)
{
    QString text;
    for (int n = int(random.bounded(most + 1)); n > 0; --n) {
        char32_t c = 0;
        switch (random.bounded(4)) {
        case 0:
        case 1:
            c = kNasty[random.bounded(int(std::size(kNasty)))];
            break;
        case 2:
            c = char32_t(random.bounded(0x20, 0x7F));
            break;
        default:
            // The upper bound is exclusive, so U+10FFFF is the last one drawn. Surrogates are
            // swapped for an ordinary character because a lone one has no UTF-8 form, and the two
            // sides would then be given different texts.
            c = char32_t(random.bounded(0x80, 0x110000));
            if (c >= 0xD800 && c < 0xE000)
                c = 0x4E01;
        }
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// Bytes that are UTF-8 in part: pieces of it, cut and whole, among the
// bytes that start, continue or can never be in a sequence.
QByteArray randomBytes(QRandomGenerator &random)
{
    static const char kEdges[] = "\x80\xBF\xC0\xC1\xC2\xDF\xE0\xED\xEF\xF0\xF4\xF5\xFF\xA0\x9F\x8F"
                                 "\x90\xBB\xFE\x00\x7F";
    QByteArray bytes;
    for (int n = int(random.bounded(8)); n > 0; --n) {
        switch (random.bounded(3)) {
        case 0: {
            const QByteArray piece = randomText(random, 3).toUtf8();
            // The cut may fall anywhere from before the first byte to after the last, so it can
            // split a sequence; whatever is appended next then follows an unfinished one.
            bytes += piece.left(random.bounded(int(piece.size()) + 1));
            break;
        }
        case 1:
            // sizeof less one leaves out the literal's closing NUL but keeps the NUL written
            // inside it, where strlen would stop short.
            bytes += kEdges[random.bounded(int(sizeof kEdges - 1))];
            break;
        default:
            bytes += char(random.bounded(256));
        }
    }
    return bytes;
}

} // namespace

// Holds each core function to Qt itself or to the rules in before, first on chosen inputs, then on
// random ones. The expected value is computed from the reference, not written down, so a row's
// name tells only what the input is. The generators have fixed seeds, so a failing random input
// comes up again on the next run.
class TestQtEquivalence : public QObject
{
    Q_OBJECT

private slots:
    void trimSpacesIsTrimmed();
    void utf16LengthIsSize();
    // QTest does not run a slot ending in _data as a test: it fills the rows for the slot of the
    // same name without the ending. The column name must match the one given to QFETCH there.
    void isUtf8IsWhatQtDecodes_data();
    void isUtf8IsWhatQtDecodes();
    void randomBytesAreUtf8AsQtDecodes();
    void twoDecimalsIsNumber_data();
    void twoDecimalsIsNumber();
    void randomTwoDecimalsAreNumber();
    void typedNumbersReadAsBefore_data();
    void typedNumbersReadAsBefore();
    void randomTypedNumbersReadAsBefore();
    void rateLinesDecodeAsBefore_data();
    void rateLinesDecodeAsBefore();
    void randomRateLinesDecodeAsBefore();

private:
    // These two are not slots, so QTest does not take them for tests. A failed check inside them
    // returns only from the helper, and a caller that loops must ask currentTestFailed().
    void checkTyped(const QString &typed);
    void checkLine(const QByteArray &line);
};

void TestQtEquivalence::trimSpacesIsTrimmed()
{
    QRandomGenerator random(20261224);
    for (int i = 0; i < 100000; ++i) {
        const QString text = randomText(random, 8);
        const std::string bytes = utf8Of(text);
        const QString ours = store::qtext(ratedata::trimSpaces(bytes));
        if (ours != text.trimmed())
            QFAIL(pretty(text).constData());
    }
    // Puts each nasty character once before and twice after an "x". White space must leave "x"
    // alone; anything else must leave the text whole, so trimming too much fails as surely as
    // trimming too little.
    for (const char32_t c : kNasty) {
        const QString one = QString::fromUcs4(&c, 1);
        const QString text = one + u'x' + one + one;
        const QString ours = store::qtext(ratedata::trimSpaces(utf8Of(text)));
        QVERIFY2(ours == text.trimmed(), qPrintable(QString::number(uint(c), 16)));
    }
}

void TestQtEquivalence::utf16LengthIsSize()
{
    QRandomGenerator random(20261225);
    for (int i = 0; i < 100000; ++i) {
        const QString text = randomText(random, 12);
        // The core counts UTF-16 units from UTF-8 bytes: U+1F600 is four bytes there but two units
        // in a QString, and U+4E00 is three bytes and one unit.
        QCOMPARE(qsizetype(ratedata::utf16Length(utf8Of(text))), text.size());
    }
}

void TestQtEquivalence::isUtf8IsWhatQtDecodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the constructor would otherwise stop at the NUL.
    QTest::newRow("ASCII with a NUL") << QByteArray("a\0b", 3);
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("two-byte overlong") << QByteArray("\xC0\x80");
    QTest::newRow("C1 overlong") << QByteArray("\xC1\xBF");
    QTest::newRow("three-byte overlong") << QByteArray("\xE0\x80\x80");
    // This is U+0800, the first code point that needs three bytes; the row above spells a smaller
    // one in three, which UTF-8 forbids.
    QTest::newRow("three-byte, just not overlong") << QByteArray("\xE0\xA0\x80");
    QTest::newRow("four-byte overlong") << QByteArray("\xF0\x80\x80\x80");
    QTest::newRow("first surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("last surrogate") << QByteArray("\xED\xBF\xBF");
    QTest::newRow("before the surrogates") << QByteArray("\xED\x9F\xBF");
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80");
    QTest::newRow("FF") << QByteArray("\xFF");
    QTest::newRow("lone continuation") << QByteArray("a\x80");
    QTest::newRow("cut at the end") << QByteArray("ab\xE4\xBA");
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one.
    QTest::newRow("cut before ASCII") << QByteArray("\xE4\xBA"
                                                    "a");
    // Noncharacters are still well-formed UTF-8, unlike the surrogates above.
    QTest::newRow("noncharacter U+FFFE") << QByteArray("\xEF\xBF\xBE");
    QTest::newRow("noncharacter U+FDD0") << QByteArray("\xEF\xB7\x90");
    QTest::newRow("GBK") << store::encodeGbk(QStringLiteral("人民币存款利率表"));
}

void TestQtEquivalence::isUtf8IsWhatQtDecodes()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(ratedata::isUtf8(viewOf(bytes)), before::isUtf8(bytes));
}

void TestQtEquivalence::randomBytesAreUtf8AsQtDecodes()
{
    QRandomGenerator random(20261226);
    for (int i = 0; i < 200000; ++i) {
        const QByteArray bytes = randomBytes(random);
        const bool ours = ratedata::isUtf8(viewOf(bytes));
        QVERIFY2(ours == before::isUtf8(bytes), shownBytes(bytes).constData());
        if (ours) {
            // And what it holds counts as Qt counts it.
            QCOMPARE(qsizetype(ratedata::utf16Length(viewOf(bytes))),
                     QString::fromUtf8(bytes).size());
        }
    }
}

void TestQtEquivalence::twoDecimalsIsNumber_data()
{
    QTest::addColumn<double>("value");
    // Eighths are exact in binary, so 0.125 is a true tie at two decimals, where rounding rules
    // can differ. 1.005 and 2.675 only look like ties: the stored doubles lie slightly below.
    // 4503599627370495.5 is the last double with a fraction, and the small negatives test the sign
    // of a result that rounds to zero.
    const double values[] = {0.125,
                             -0.125,
                             0.375,
                             0.625,
                             0.875,
                             99.875,
                             -99.875,
                             1.005,
                             2.675,
                             0.005,
                             -0.005,
                             0.0,
                             -0.0,
                             -0.001,
                             -0.004,
                             -0.00499999,
                             0.995,
                             9.995,
                             999999.995,
                             1e15 + 0.125,
                             4503599627370495.5,
                             1e16,
                             1e22,
                             1e23,
                             1e300,
                             -1e300,
                             DBL_MAX,
                             -DBL_MAX,
                             DBL_MIN,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double v : values)
        QTest::newRow(QByteArray::number(v, 'g', 17).constData()) << v;
}

void TestQtEquivalence::twoDecimalsIsNumber()
{
    QFETCH(double, value);
    QCOMPARE(store::qtext(ratedata::twoDecimals(value)), QString::number(value, 'f', 2));
}

void TestQtEquivalence::randomTwoDecimalsAreNumber()
{
    QRandomGenerator random(20261227);
    const double eighths[] = {0.125, 0.375, 0.625, 0.875};
    for (int i = 0; i < 20000; ++i) {
        double bitsValue = 0;
        const quint64 bits = random.generate64();
        // Random bits taken as a double reach every exponent, and with it subnormals, infinities
        // and NaN, which a random decimal would hardly produce.
        std::memcpy(&bitsValue, &bits, sizeof bitsValue);
        // Shifting off at least 11 of the 64 bits leaves at most 53, which a double holds exactly.
        // Adding an eighth stays exact, and so a true tie, while the whole part is below 2^50.
        const double whole = double(random.generate64() >> random.bounded(11, 64));
        const double sign = random.bounded(2) ? 1.0 : -1.0;
        // The four kinds are raw bits, ties at an eighth, thousandths up to 99999.999, and powers
        // of ten with exponents from -6 to just under 25.
        for (const double v : {bitsValue, sign * (whole + eighths[random.bounded(4)]),
                               sign * double(random.bounded(100000000)) / 1000,
                               sign * std::pow(10.0, random.bounded(31.0) - 6)}) {
            const QString ours = store::qtext(ratedata::twoDecimals(v));
            QVERIFY2(ours == QString::number(v, 'f', 2),
                     qPrintable(QStringLiteral("%1: ours %2, Qt %3")
                                    .arg(v, 0, 'g', 17)
                                    .arg(ours, QString::number(v, 'f', 2))));
        }
    }
}

void TestQtEquivalence::checkTyped(const QString &typed)
{
    const std::string text = utf8Of(typed);
    const auto amount = calc::readBookAmount(text);
    const auto rate = calc::readBookRate(text);
    const auto oldAmount = before::readBookAmount(typed);
    const auto oldRate = before::readBookRate(typed);
    const QByteArray which = typed.toUtf8();
    QVERIFY2(sameNumber(amount, oldAmount),
             (which + ": amount " + shownNumber(amount) + ", before " + shownNumber(oldAmount))
                 .constData());
    QVERIFY2(
        sameNumber(rate, oldRate),
        (which + ": rate " + shownNumber(rate) + ", before " + shownNumber(oldRate)).constData());
    // Compared separately because readBookAmount gives none both for an amount beyond the bound
    // and for one that does not read, so the check above cannot tell them apart.
    QVERIFY2(calc::amountAboveBound(text) == before::amountAboveBound(typed),
             (which + ": above the bound " + QByteArray::number(calc::amountAboveBound(text)) +
              ", before " + QByteArray::number(before::amountAboveBound(typed)))
                 .constData());
}

// Typed numbers at the edges of C's form and of a double, in the
// spellings of infinity and NaN, with commas and percent signs, and
// full-width.
const char *const kTypedNumbers[] = {"1e400",
                                     "-1e400",
                                     "1e308",
                                     "1.8e308",
                                     "1e-400",
                                     "1e-310",
                                     "4.9e-324",
                                     "2e-324",
                                     "inf",
                                     "-inf",
                                     "+inf",
                                     "INF",
                                     "Inf",
                                     "infinity",
                                     "nan",
                                     "NaN",
                                     "-nan",
                                     "+nan",
                                     "nan%",
                                     "inf%",
                                     "1e3%",
                                     "1,000e3",
                                     "1,000.5",
                                     "-1,000",
                                     "+1,000",
                                     "1,000,000",
                                     "1,00",
                                     ",",
                                     ".",
                                     "-",
                                     "+",
                                     "e",
                                     "1e",
                                     "1e+",
                                     "1e+5",
                                     "1E-5",
                                     ".5e1",
                                     "5.e1",
                                     "0",
                                     "-0",
                                     "+0",
                                     "-0%",
                                     "00012",
                                     "1 000",
                                     " 1000 ",
                                     "1000 %",
                                     "１ｅ４００",
                                     "ｉｎｆ",
                                     "－１",
                                     "＋１",
                                     "１，０００",
                                     "１．５％",
                                     "　１　",
                                     "1e１",
                                     "0x10",
                                     "1e5000000000",
                                     "123456789012345678901234567890123456",
                                     "0.00000000000000000000000000000000000001"};

void TestQtEquivalence::typedNumbersReadAsBefore_data()
{
    QTest::addColumn<QString>("typed");
    for (const char *text : kTypedNumbers)
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestQtEquivalence::typedNumbersReadAsBefore()
{
    QFETCH(QString, typed);
    // Each text goes through as an amount and as a rate. "1.5%" in full-width form is none as an
    // amount, where no percent sign is allowed, and 1.5 as a rate.
    checkTyped(typed);
}

// Texts of the characters numbers are made of, plain and full-width, as
// random as a saver's typing can be.
void TestQtEquivalence::randomTypedNumbersReadAsBefore()
{
    const QString alphabet = QStringLiteral("0123456789.+-eEinfaN ,%");
    QRandomGenerator random(20261228);
    for (int i = 0; i < 100000; ++i) {
        QString typed;
        // Evenly drawn characters seldom form a number. In about half of the texts, two draws in
        // three are therefore forced to a digit, which the first ten places of the alphabet hold,
        // so that many texts do read.
        const bool digitsMostly = random.bounded(2);
        for (int n = int(random.bounded(11)); n > 0; --n) {
            const qsizetype at = digitsMostly && random.bounded(3)
                                     ? random.bounded(10)
                                     : random.bounded(int(alphabet.size()));
            const char16_t c = alphabet[at].unicode();
            const bool wide = random.bounded(5) == 0;
            // Widening adds the 0xFEE0 that asCNumber takes off. The blank is the exception: its
            // wide form is U+3000, outside that block, and trimming has to deal with it.
            typed += wide ? QChar(c == u' ' ? char16_t(0x3000) : char16_t(c + 0xFEE0)) : QChar(c);
        }
        checkTyped(typed);
        // Stops at the first mismatch; without this the loop would go on and report one failure
        // after another.
        if (QTest::currentTestFailed())
            return;
    }
}

// Holds two decoders, the core's and the store's, to the one reference, and the message says which
// of them strayed.
void TestQtEquivalence::checkLine(const QByteArray &line)
{
    const QString reference = before::decodeRateLine(line);
    // The core's own line, as the grid takes it, and the store's.
    const QString core = store::qtext(ratedata::decodeLine(viewOf(line), store::gbkToUtf8));
    // The words of a failure are made only for one.
    if (core != reference)
        QFAIL((shownBytes(line) + ": the core's " + pretty(core) + ", before " + pretty(reference))
                  .constData());
    const QString ours = store::decodeRateLine(line);
    if (ours != reference)
        QFAIL((shownBytes(line) + ": the store's " + pretty(ours) + ", before " + pretty(reference))
                  .constData());
}

void TestQtEquivalence::rateLinesDecodeAsBefore_data()
{
    QTest::addColumn<QByteArray>("line");
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray heading = store::encodeGbk(QStringLiteral("人民币存款利率表"));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ASCII") << QByteArray("3.50");
    QTest::newRow("UTF-8 with a byte order mark")
        << bom + QStringLiteral("人民币存款利率表2011-07-07").toUtf8();
    QTest::newRow("a byte order mark alone") << bom;
    // Only the mark that opens the line is dropped; the second stays in the text as U+FEFF.
    QTest::newRow("two byte order marks") << bom + bom + "3.50";
    QTest::newRow("a byte order mark inside") << "3.50" + bom;
    QTest::newRow("GBK heading") << heading + "2011-07-07";
    QTest::newRow("GBK heading twice, ASCII around") << " x" + heading + "1" + heading + "2 ";
    // The stray byte pairs with the heading's first byte, so reading pair by pair gets out of step
    // with the heading's characters.
    QTest::newRow("a lead byte before the heading") << "\xB0" + heading;
    QTest::newRow("a lead byte at the end") << QByteArray("3.50\xB0");
    QTest::newRow("a pair that is no GBK") << QByteArray("\x81\x20x");
    QTest::newRow("NUL") << QByteArray("a\0b", 3);
    QTest::newRow("UTF-8 cut") << QByteArray("ab\xE4\xBA");
    // The GBK bytes make the line invalid as UTF-8, so the reference decodes all of it as GBK, the
    // three bytes of the mark included.
    QTest::newRow("a byte order mark, then GBK") << bom + heading;
    QTest::newRow("surrogate in UTF-8 form") << QByteArray("\xED\xA0\x80");
    QTest::newRow("GBK 0x80") << QByteArray("\x80");
    QTest::newRow("GBK 0xFF") << QByteArray("\xFF\xFF");
}

void TestQtEquivalence::rateLinesDecodeAsBefore()
{
    QFETCH(QByteArray, line);
    checkLine(line);
}

// Lines of every kind a file edited by hand holds: GBK, UTF-8, both, the
// heading word in each, byte order marks, and bytes that are neither.
void TestQtEquivalence::randomRateLinesDecodeAsBefore()
{
    const QStringList words{QStringLiteral("人民币存款利率表"), QStringLiteral("年利率"),
                            QStringLiteral("２０１１"),         QStringLiteral("注：自当日起执行"),
                            QStringLiteral("2011-07-07"),       QStringLiteral("3.50 %")};
    QRandomGenerator random(20261229);
    for (int i = 0; i < 50000; ++i) {
        // About one line in six opens with a byte order mark, whatever encoding the pieces after
        // it have.
        QByteArray line = random.bounded(6) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (int n = int(random.bounded(5)); n > 0; --n) {
            const QString word = words[random.bounded(int(words.size()))];
            // Each piece picks its encoding anew, so one line can mix GBK, UTF-8 and broken bytes.
            // A single piece that is not UTF-8 can turn the reading of the whole line to GBK.
            switch (random.bounded(4)) {
            case 0:
                line += store::encodeGbk(word);
                break;
            case 1:
                line += word.toUtf8();
                break;
            case 2:
                line += randomBytes(random);
                break;
            default:
                line += store::encodeGbk(randomText(random, 3));
            }
        }
        checkLine(line);
        if (QTest::currentTestFailed())
            return;
    }
}

// This main creates no application object, and the text and number functions tested need none. The
// moc file included after it holds the class's meta-object, through which QTest finds the slots.
QTEST_APPLESS_MAIN(TestQtEquivalence)
#include "tst_qt_equivalence.moc"
