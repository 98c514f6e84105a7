// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The readers and writers of value texts: amounts, numbers, dates and the
// general number form.
#include "ratedata/value_text.h"

#include "ratedata/chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII letters in upper case; every other byte as it is.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

namespace {

// Scans sign, digits with at most one "." and an exponent from `pos` on, and
// moves `pos` past what it took. An exponent letter without digits after it
// is not taken. Gives nothing when there is not a single mantissa digit.
std::optional<Decimal> scanDecimal(std::string_view s, std::size_t &pos)
{
    Decimal d;
    std::size_t i = pos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c))
            (point ? d.fracDigits : d.intDigits).push_back(c);
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (d.intDigits.empty() && d.fracDigits.empty())
        return std::nullopt;

    if (i < s.size()) {
        const char e = upper(s[i]);
        if (e == 'E' || e == 'D') {
            std::size_t j = i + 1;
            bool negativeExponent = false;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
                negativeExponent = s[j] == '-';
                ++j;
            }
            long long exponent = 0;
            const std::size_t digitsStart = j;
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent = std::min(kExponentCap, exponent * 10 + (s[j] - '0'));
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
    const auto [end, ec] = doubleFromChars(text.data(), text.data() + text.size(), value);
    static_cast<void>(end);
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
int digitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char u = upper(c);
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return 16;
}

// A whole number in base 8 or 16, taken up to the first character that is
// not one of its digits, and rounded to a double once. The first 64
// significant bits are kept whole, and any bit after them is folded into
// the lowest: that decides the rounding as the whole number would.
double readBase(std::string_view digits, int base)
{
    const int bitsPerDigit = base == 16 ? 4 : 3;
    std::uint64_t top = 0;
    int topBits = 0;     // significant bits in `top`
    long long shift = 0; // bits beyond `top`
    bool sticky = false; // any of them set
    for (const char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base)
            break;
        for (int bit = bitsPerDigit - 1; bit >= 0; --bit) {
            const bool set = (digit >> bit) & 1;
            if (topBits < 64) {
                top = (top << 1) | std::uint64_t(set);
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

double readAmount(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            s.push_back(c);
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char prefix = upper(s[1]);
        if (prefix == 'H')
            return readBase(std::string_view(s).substr(2), 16);
        if (prefix == 'O')
            return readBase(std::string_view(s).substr(2), 8);
    }
    std::size_t pos = 0;
    const auto d = scanDecimal(s, pos);
    return d ? toDouble(*d) : 0.0;
}

std::optional<double> readNumber(const Cell &cell)
{
    if (!cell)
        return 0.0;
    const std::string_view text = trimBlanks(*cell);
    std::size_t pos = 0;
    const auto d = scanDecimal(text, pos);
    if (!d || pos != text.size())
        return std::nullopt;
    return toDouble(*d);
}

std::optional<Date> readDate(const Cell &cell)
{
    if (!cell)
        return std::nullopt;
    const std::string_view text = trimBlanks(*cell);
    std::size_t i = 0;
    const auto number = [&](int minDigits, int maxDigits) -> std::optional<int> {
        int value = 0;
        int count = 0;
        for (; i < text.size() && isDigit(text[i]) && count < maxDigits; ++i, ++count)
            value = value * 10 + (text[i] - '0');
        if (count < minDigits)
            return std::nullopt;
        return value;
    };
    const auto separator = [&](char &sep) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i >= text.size() || (text[i] != '-' && text[i] != '/'))
            return false;
        if (sep == '\0')
            sep = text[i];
        else if (text[i] != sep)
            return false;
        ++i;
        while (i < text.size() && text[i] == ' ')
            ++i;
        return true;
    };

    char sep = '\0';
    const auto year = number(4, 4);
    if (!year || !separator(sep))
        return std::nullopt;
    const auto month = number(1, 2);
    if (!month || !separator(sep))
        return std::nullopt;
    const auto day = number(1, 2);
    if (!day || i != text.size())
        return std::nullopt;
    const Date date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::int64_t dayDifference(Date from, Date to)
{
    return from.daysTo(to);
}

std::optional<std::string> numberText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return std::string("0");

    // d.dddddddddddddde±x: the 15 significant digits, rounded to nearest.
    char buffer[40];
    const auto result = doubleToChars(buffer, buffer + sizeof buffer, std::fabs(value),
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
    return out;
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
        doubleToChars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double shown = 0;
    const auto [end, ec] = doubleFromChars(buffer, printed.ptr, shown);
    if (ec == std::errc() && end == printed.ptr)
        return shown;
    // Rounded beyond the range of a double: the text tells.
    return readAmount(*numberText(value));
}

std::string twoDecimals(double value)
{
    if (std::isnan(value))
        return "nan";
    if (value == 0)
        return "0.00";
    char buffer[400];
    const double magnitude = std::fabs(value);
    const double fraction = magnitude - std::floor(magnitude);
    // to_chars rounds an exact half to even; only eighths of odd numerators
    // are such halves at the second decimal, and those round up here.
    const bool half =
        fraction == 0.125 || fraction == 0.375 || fraction == 0.625 || fraction == 0.875;
    const auto end =
        doubleToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, half ? 3 : 2)
            .ptr;
    std::string text(buffer, end);
    if (!half)
        return text;
    text.pop_back(); // the 5
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] == '-')
            return text.insert(i + 1, "1");
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return "1" + text;
}

std::string wholeText(int count)
{
    return std::to_string(count);
}

std::string dateText(Date date)
{
    return date.isoText();
}

std::string cellText(const Cell &cell)
{
    return cell.value_or(std::string());
}

} // namespace ratedata
