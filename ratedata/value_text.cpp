// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The readers and writers of value texts: amounts, numbers, dates and the
// general number form.
#include "ratedata/value_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace ratedata {
namespace {

// A decimal number as scanned from text, before it becomes a double.
struct Decimal
{
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    long long exponent = 0;
};

// Far beyond the exponent range of a double, yet safe from overflow while
// digits are added.
constexpr long long kExponentCap = 100'000'000;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

namespace {

// Scans sign, digits with at most one "." and an exponent from `pos` on, and
// moves `pos` past what it took. An exponent letter without digits after it
// is not taken. Gives nothing when there is not a single mantissa digit.
std::optional<Decimal> scanDecimal(QStringView s, qsizetype &pos)
{
    Decimal d;
    qsizetype i = pos;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c))
            (point ? d.fracDigits : d.intDigits).push_back(char(c.unicode()));
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (d.intDigits.empty() && d.fracDigits.empty())
        return std::nullopt;

    if (i < s.size()) {
        const QChar e = s[i].toUpper();
        if (e == u'E' || e == u'D') {
            qsizetype j = i + 1;
            bool negativeExponent = false;
            if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
                negativeExponent = s[j] == u'-';
                ++j;
            }
            long long exponent = 0;
            const qsizetype digitsStart = j;
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent = std::min(kExponentCap, exponent * 10 + (s[j].unicode() - u'0'));
            if (j > digitsStart) {
                d.exponent = negativeExponent ? -exponent : exponent;
                i = j;
            }
        }
    }
    pos = i;
    return d;
}

// The double nearest to the scanned number; an infinity beyond the range of
// a double, zero below it.
double toDouble(const Decimal &d)
{
    std::string text = d.intDigits.empty() ? std::string("0") : d.intDigits;
    if (!d.fracDigits.empty())
        text += '.' + d.fracDigits;
    text += 'e' + std::to_string(d.exponent);

    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    Q_UNUSED(end);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: the place of the first significant digit
        // tells an overflow from an underflow.
        const auto firstInt = d.intDigits.find_first_not_of('0');
        long long order = 0;
        if (firstInt != std::string::npos) {
            order = static_cast<long long>(d.intDigits.size() - firstInt) - 1;
        } else {
            const auto firstFrac = d.fracDigits.find_first_not_of('0');
            order = -static_cast<long long>(firstFrac) - 1;
        }
        value = order + d.exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return d.negative ? -value : value;
}

// The value of a digit in bases up to 16; 16 for any other character.
int digitValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    const QChar upper = c.toUpper();
    if (upper >= u'A' && upper <= u'F')
        return upper.unicode() - u'A' + 10;
    return 16;
}

// A whole number in base 8 or 16, taken up to the first character that is
// not one of its digits, and rounded to a double once. The first 64
// significant bits are kept whole, and any bit after them is folded into
// the lowest: that decides the rounding as the whole number would.
double readBase(QStringView digits, int base)
{
    const int bitsPerDigit = base == 16 ? 4 : 3;
    quint64 top = 0;
    int topBits = 0;     // significant bits in `top`
    long long shift = 0; // bits beyond `top`
    bool sticky = false; // any of them set
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit >= base)
            break;
        for (int bit = bitsPerDigit - 1; bit >= 0; --bit) {
            const bool set = (digit >> bit) & 1;
            if (topBits < 64) {
                top = (top << 1) | quint64(set);
                if (top != 0)
                    ++topBits;
            } else {
                sticky = sticky || set;
                ++shift;
            }
        }
    }
    if (sticky)
        top |= 1;
    return std::ldexp(double(top), int(std::min<long long>(shift, 4096)));
}

} // namespace

double readAmount(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);
    }
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar prefix = s[1].toUpper();
        if (prefix == u'H')
            return readBase(QStringView(s).mid(2), 16);
        if (prefix == u'O')
            return readBase(QStringView(s).mid(2), 8);
    }
    qsizetype pos = 0;
    const auto d = scanDecimal(s, pos);
    return d ? toDouble(*d) : 0.0;
}

std::optional<double> readNumber(const Cell &cell)
{
    if (!cell)
        return 0.0;
    const QStringView text = trimBlanks(*cell);
    qsizetype pos = 0;
    const auto d = scanDecimal(text, pos);
    if (!d || pos != text.size())
        return std::nullopt;
    return toDouble(*d);
}

std::optional<QDate> readDate(const Cell &cell)
{
    if (!cell)
        return std::nullopt;
    const QStringView text = trimBlanks(*cell);
    qsizetype i = 0;
    const auto number = [&](int minDigits, int maxDigits) -> std::optional<int> {
        int value = 0;
        int count = 0;
        for (; i < text.size() && isDigit(text[i]) && count < maxDigits; ++i, ++count)
            value = value * 10 + (text[i].unicode() - u'0');
        if (count < minDigits)
            return std::nullopt;
        return value;
    };
    const auto separator = [&](QChar &sep) {
        while (i < text.size() && text[i] == u' ')
            ++i;
        if (i >= text.size() || (text[i] != u'-' && text[i] != u'/'))
            return false;
        if (sep.isNull())
            sep = text[i];
        else if (text[i] != sep)
            return false;
        ++i;
        while (i < text.size() && text[i] == u' ')
            ++i;
        return true;
    };

    QChar sep;
    const auto year = number(4, 4);
    if (!year || !separator(sep))
        return std::nullopt;
    const auto month = number(1, 2);
    if (!month || !separator(sep))
        return std::nullopt;
    const auto day = number(1, 2);
    if (!day || i != text.size())
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

qint64 dayDifference(QDate from, QDate to)
{
    return from.daysTo(to);
}

std::optional<QString> numberText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde±x: the 15 significant digits, rounded to nearest.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const auto ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string out = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
    } else if (exponent >= 0) {
        const auto intLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLength) {
            out += digits + std::string(intLength - digits.size(), '0');
        } else {
            out += digits.substr(0, intLength) + '.' + digits.substr(intLength);
        }
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

std::optional<double> shownValue(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return 0.0;
    // The general form writes the same 15 significant digits in another
    // layout, and both are read to the nearest double.
    char buffer[40];
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double shown = 0;
    const auto [end, ec] = std::from_chars(buffer, printed.ptr, shown);
    if (ec == std::errc() && end == printed.ptr)
        return shown;
    // Rounded beyond the range of a double: the text tells.
    return readAmount(*numberText(value));
}

QString wholeText(int count)
{
    return QString::number(count);
}

QString dateText(QDate date)
{
    return date.toString(Qt::ISODate);
}

QString cellText(const Cell &cell)
{
    return cell.value_or(QString());
}

} // namespace ratedata
