// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles to characters and back: the standard library's where it has them
// for doubles, printf's and strtod's otherwise.
#include "ratedata/chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// libstdc++ names its floating-point forms so; libc++ before 20 has none
// for reading.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ROLLOVER_STANDARD_DOUBLE_CHARS 1
#endif

namespace ratedata {

namespace printf_chars {
namespace {

// printf's form of the value into [first, last), or too large.
std::to_chars_result printed(char *first, char *last, const char *form, int precision, double value)
{
    const auto room = static_cast<std::size_t>(last - first);
    const int length = std::snprintf(first, room, form, precision, value);
    if (length < 0 || static_cast<std::size_t>(length) >= room)
        return {last, std::errc::value_too_large};
    return {first + length, std::errc()};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::to_chars_result doubleToChars(char *first, char *last, double value, std::chars_format format,
                                   int precision)
{
    const char *form = format == std::chars_format::scientific ? "%.*e"
                       : format == std::chars_format::fixed    ? "%.*f"
                                                               : "%.*g";
    return printed(first, last, form, precision, value);
}

std::to_chars_result shortestScientific(char *first, char *last, double value)
{
    // Both round to nearest: the fewest digits that read back are the
    // shortest form's.
    for (int precision = 0; precision < 17; ++precision) {
        const std::to_chars_result result = printed(first, last, "%.*e", precision, value);
        if (result.ec != std::errc() || !std::isfinite(value) ||
            std::strtod(std::string(first, result.ptr).c_str(), nullptr) == value)
            return result;
    }
    return printed(first, last, "%.*e", 16, value);
}

std::from_chars_result doubleFromChars(const char *first, const char *last, double &value)
{
    const char *p = first + (first != last && *first == '-');
    if (p == last || !(isDigit(*p) || *p == '.' || isLetter(*p)))
        return {first, std::errc::invalid_argument};
    // The general format reads "0x1p3" as the 0 alone.
    if (*p == '0' && last - p > 1 && (p[1] == 'x' || p[1] == 'X')) {
        value = p == first ? 0.0 : -0.0;
        return {p + 1, std::errc()};
    }
    const std::string text(first, last);
    char *end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0)
        return {first, std::errc::invalid_argument};
    // strtod's range error also marks a number that reads as a subnormal,
    // which from_chars takes.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {first + used, std::errc::result_out_of_range};
    value = read;
    return {first + used, std::errc()};
}

} // namespace printf_chars

#ifdef ROLLOVER_STANDARD_DOUBLE_CHARS

std::to_chars_result doubleToChars(char *first, char *last, double value, std::chars_format format,
                                   int precision)
{
    return std::to_chars(first, last, value, format, precision);
}

std::to_chars_result shortestScientific(char *first, char *last, double value)
{
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

std::from_chars_result doubleFromChars(const char *first, const char *last, double &value)
{
    return std::from_chars(first, last, value);
}

#else

std::to_chars_result doubleToChars(char *first, char *last, double value, std::chars_format format,
                                   int precision)
{
    return printf_chars::doubleToChars(first, last, value, format, precision);
}

std::to_chars_result shortestScientific(char *first, char *last, double value)
{
    return printf_chars::shortestScientific(first, last, value);
}

std::from_chars_result doubleFromChars(const char *first, const char *last, double &value)
{
    return printf_chars::doubleFromChars(first, last, value);
}

#endif

} // namespace ratedata
