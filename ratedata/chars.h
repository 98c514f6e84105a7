// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A double to characters and back, as std::to_chars and std::from_chars
// give them, also where the standard library has these for whole numbers
// only (the libc++ of Debian's emscripten, which builds the phone page):
// there printf's and strtod's forms, in the C locale the core runs in,
// stand in, taken to the standard functions' own rules.
#pragma once

#include <charconv>

namespace ratedata {

// std::to_chars(first, last, value, format, precision).
[[nodiscard]] std::to_chars_result doubleToChars(char *first, char *last, double value,
                                                 std::chars_format format, int precision);
// std::to_chars(first, last, value, std::chars_format::scientific): the
// fewest digits that read back as the value.
[[nodiscard]] std::to_chars_result shortestScientific(char *first, char *last, double value);
// std::from_chars(first, last, value) in the general format: an optional
// minus, no blank, no plus and no hexadecimal; out of range (the value left
// as it was) where the number is beyond a double or below its least.
[[nodiscard]] std::from_chars_result doubleFromChars(const char *first, const char *last,
                                                     double &value);

// The same through printf and strtod, on every platform, so that a test
// holds them to the standard functions where both exist.
namespace printf_chars {
[[nodiscard]] std::to_chars_result doubleToChars(char *first, char *last, double value,
                                                 std::chars_format format, int precision);
[[nodiscard]] std::to_chars_result shortestScientific(char *first, char *last, double value);
[[nodiscard]] std::from_chars_result doubleFromChars(const char *first, const char *last,
                                                     double &value);
} // namespace printf_chars

} // namespace ratedata
