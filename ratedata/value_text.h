// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Value texts: every value the calculator shows lives as text, in the cells of
// the rate grid and in the boxes of its windows. These functions read such
// texts as amounts, numbers and dates and write results back as text, so that
// every calculation and every window reads and writes alike.
//
// A reader that can fail returns an empty optional; the caller then skips the
// statement that needed the value.
#pragma once

#include "ratedata/date.h"
#include "ratedata/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ratedata {

// One cell of the rate grid: the text as it stood in the rate file, or no
// value when the file never filled the cell. A cell with no value is not the
// same as the empty text: the first reads as 0, the second fails.
using Cell = std::optional<std::string>;

// The lenient scan used for the amount box and for reading back result boxes.
// Blanks, tabs and line feeds are skipped wherever they stand; then a sign,
// digits with at most one ".", and an exponent (E or D) are taken up to the
// first character that does not fit. "&H" and "&O" introduce hexadecimal and
// octal whole numbers, rounded to a double as a whole. Nothing readable gives 0; a number beyond
// the range of a double gives an infinity. Never fails.
[[nodiscard]] double readAmount(std::string_view text);

// The whole text, less blanks at both ends, must be a plain decimal number
// (sign, digits with at most one ".", exponent E or D). A cell with no value reads
// as 0; any other text, the empty text included, fails.
[[nodiscard]] std::optional<double> readNumber(const Cell &cell);

// Year (four digits), month and day, separated by "-" or "/" with any blanks
// around the separators and at both ends. Fails on the empty text, on a cell
// with no value and on a day that does not exist.
[[nodiscard]] std::optional<Date> readDate(const Cell &cell);

// Calendar days from `from` to `to`: negative when `to` lies before `from`.
[[nodiscard]] std::int64_t dayDifference(Date from, Date to);

// The general number form: at most 15 significant digits, rounded to nearest;
// exponent form (1E+15, 1E-05) from 10^15 up and below 10^-4. A value that is
// not finite has no text.
[[nodiscard]] std::optional<std::string> numberText(double value);

// The value that a number's general form reads back as: readAmount of its
// numberText, without making the text. None where the value is not finite.
[[nodiscard]] std::optional<double> shownValue(double value);

// The value with two decimals, rounded to nearest and a half away from
// zero; no sign on a zero, "nan" and "inf" where it is not finite.
[[nodiscard]] std::string twoDecimals(double value);

// Decimal digits of a whole count, with "-" when negative.
[[nodiscard]] std::string wholeText(int count);

// The short date form yyyy-MM-dd, which readDate reads back to the same day.
[[nodiscard]] std::string dateText(Date date);

// The cell's text unchanged; a cell with no value gives the empty text.
[[nodiscard]] std::string cellText(const Cell &cell);

} // namespace ratedata
