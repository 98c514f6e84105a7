// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the value texts: the three readers on arbitrary text, and number
// text followed by read number, which must give back the value rounded to 15
// significant digits.
#include "ratedata/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void finding(const char *what, double value, const std::string &text)
{
    std::fprintf(stderr, "%s: %.17g -> \"%s\"\n", what, value, text.c_str());
    std::abort();
}

// The value rounded to 15 significant digits, the way number text rounds it.
// Next to the largest double that rounding can leave the range of a double:
// the text then reads as an infinity.
double rounded(double value)
{
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    double result = 0;
    if (std::from_chars(buffer, end, result).ec == std::errc::result_out_of_range)
        return std::copysign(HUGE_VAL, value);
    return result;
}

void checkRoundTrip(double value)
{
    const auto text = ratedata::numberText(value);
    if (!std::isfinite(value)) {
        if (text)
            finding("text for a value that is not finite", value, *text);
        return;
    }
    if (!text)
        finding("no text for a finite value", value, std::string());
    const auto back = ratedata::readNumber(*text);
    const double expected = rounded(value) == 0 ? 0.0 : rounded(value);
    if (!back || *back != expected)
        finding("read number does not give the value back", value, *text);
    if (ratedata::readAmount(*text) != expected)
        finding("read amount does not give the value back", value, *text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    // The core's texts are UTF-8, but what a saver pastes or a file holds
    // need not be: the readers take any bytes.
    const std::string text(reinterpret_cast<const char *>(data), size);
    const double amount = ratedata::readAmount(text);
    const auto number = ratedata::readNumber(text);
    const auto date = ratedata::readDate(text);

    if (std::isnan(amount))
        finding("read amount gave NaN", amount, text);
    if (number) {
        if (std::isnan(*number))
            finding("read number gave NaN", *number, text);
        checkRoundTrip(*number);
    }
    if (date && ratedata::readDate(ratedata::dateText(*date)) != date)
        finding("date text does not read back", 0, text);
    checkRoundTrip(amount);

    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        checkRoundTrip(value);
    }
    return 0;
}
