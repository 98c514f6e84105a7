// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles to characters and back through printf and strtod, as the phone
// page's core has them, held to std::to_chars and std::from_chars: every
// form the core writes and every text it reads, over tables of edge cases
// and seeded random doubles and texts.
#include "ratedata/chars.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace ratedata;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Text, end and error, as a comparable string: "1.5e+00|8|0".
template <typename Write>
std::string written(Write write)
{
    char buffer[1000];
    const std::to_chars_result result = write(buffer, buffer + sizeof buffer);
    return std::string(buffer, result.ptr) + '|' + std::to_string(int(result.ec));
}

std::string read(const std::string &text, bool portable)
{
    double value = -12345.5; // left as it is on an error
    const char *first = text.data();
    const std::from_chars_result result =
        portable ? printf_chars::doubleFromChars(first, first + text.size(), value)
                 : std::from_chars(first, first + text.size(), value);
    char shown[40];
    std::snprintf(shown, sizeof shown, "%a", value);
    return std::string(shown) + '|' + std::to_string(result.ptr - first) + '|' +
           std::to_string(int(result.ec));
}

// Each form the core writes a double in.
void compareWritten(double value)
{
    struct Form
    {
        std::chars_format format;
        int precision;
    };
    for (const Form form :
         {Form{std::chars_format::scientific, 14}, Form{std::chars_format::scientific, 770},
          Form{std::chars_format::fixed, 2}, Form{std::chars_format::fixed, 3},
          Form{std::chars_format::general, 17}}) {
        const auto standard = written([&](char *first, char *last) {
            return std::to_chars(first, last, value, form.format, form.precision);
        });
        const auto portable = written([&](char *first, char *last) {
            return printf_chars::doubleToChars(first, last, value, form.format, form.precision);
        });
        QCOMPARE(portable, standard);
    }
    const auto standard = written([&](char *first, char *last) {
        return std::to_chars(first, last, value, std::chars_format::scientific);
    });
    const auto portable = written([&](char *first, char *last) {
        return printf_chars::shortestScientific(first, last, value);
    });
    QCOMPARE(portable, standard);
}

double randomDouble(QRandomGenerator &random)
{
    const quint64 bits = random.generate64();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

class TestChars : public QObject
{
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void writtenRandom();
    void tooSmallBuffer();
    void read_data();
    void read();
    void readRandom();
};

void TestChars::written_data()
{
    QTest::addColumn<double>("value");
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             0.125,
                             0.375,
                             2.5,
                             1e15,
                             123456789012345.6,
                             9007199254740993.0,
                             2493.1506849315069,
                             39.726027397259713,
                             -24.770000000000003,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             1e22,
                             1e23,
                             kInf,
                             -kInf,
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values)
        QTest::addRow("%a", value) << value;
}

void TestChars::written()
{
    QFETCH(double, value);
    compareWritten(value);
}

void TestChars::writtenRandom()
{
#ifdef _WIN32
    // The stand-in serves a C++ library without to_chars for doubles (the
    // phone page's); the Windows program writes with to_chars, and the C
    // library there writes some random bit patterns' digits otherwise.
    QSKIP("the printf forms stand in only where to_chars has no doubles");
#endif
    QRandomGenerator random(20261224);
    for (int i = 0; i < 20000; ++i) {
        // Bit patterns of every size, and amounts to the fen.
        compareWritten(randomDouble(random));
        compareWritten(double(random.bounded(100000000)) / 100);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestChars::tooSmallBuffer()
{
    char buffer[4];
    const auto standard = std::to_chars(buffer, buffer + 4, 12345.678, std::chars_format::fixed, 2);
    const auto portable =
        printf_chars::doubleToChars(buffer, buffer + 4, 12345.678, std::chars_format::fixed, 2);
    QCOMPARE(portable.ec, standard.ec);
    // Where each stopped, as places in the buffer: the buffer holds no
    // terminated text to compare.
    QCOMPARE(portable.ptr - buffer, standard.ptr - buffer);
}

void TestChars::read_data()
{
    QTest::addColumn<QString>("text");
    const char *texts[] = {
        "0",
        "-0",
        "1",
        "1.5",
        ".5",
        "5.",
        ".",
        "-",
        "",
        " 1",
        "+1",
        "-+1",
        "1e5",
        "1E-5",
        "1e",
        "1e+",
        "1e+5x",
        "1e400",
        "-1e400",
        "1e-400",
        "1e-320",
        "4e-324",
        "2e-324",
        "0e999999",
        "0x1p3",
        "-0x1p3",
        "0X",
        "inf",
        "-Infinity",
        "infinit",
        "nan",
        "NaN(abc)",
        "nan(",
        "e5",
        "１",
        "12,5",
        "1.2.3",
        "9007199254740993",
        "2493.15068493151",
        "000000000000000000000000000001e-5",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017"
        "977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273"
        "854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704"
        "342711559699508093042880177904174497792"};
    for (const char *text : texts)
        QTest::addRow("%s", text) << QString::fromUtf8(text);
}

void TestChars::read()
{
    QFETCH(QString, text);
    const std::string bytes = text.toStdString();
    QCOMPARE(::read(bytes, true), ::read(bytes, false));
}

void TestChars::readRandom()
{
    QRandomGenerator random(20261225);
    const char alphabet[] = "0123456789.-+eExXinfaINFA ";
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        const int length = int(random.bounded(1, 24));
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(int(sizeof alphabet - 1))];
        QCOMPARE(::read(text, true), ::read(text, false));
    }
    // The texts the core writes read back as written.
    for (int i = 0; i < 20000; ++i) {
        char buffer[40];
        const double value = randomDouble(random);
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17)
                .ptr;
        const std::string text(buffer, end);
        QCOMPARE(::read(text, true), ::read(text, false));
    }
}

QTEST_APPLESS_MAIN(TestChars)
#include "tst_chars.moc"
