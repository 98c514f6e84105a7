// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page's values as JavaScript sees them and as the core holds
// them: bytes as Uint8Array, days as 'yyyy-mm-dd', texts as strings, the
// main window's values, deposits and offers as plain objects, one function
// each way.
#pragma once

#include "calc/book.h"
#include "present/curves.h"
#include "present/main_values.h"
#include "ratedata/date.h"

#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

using emscripten::val;

// A Uint8Array's bytes; the empty bytes for anything else.
[[nodiscard]] std::string bytesOf(const val &array);
// Bytes as a new Uint8Array of their own (no view of the core's memory).
[[nodiscard]] val uint8Array(std::string_view bytes);

// 'yyyy-mm-dd' as a day; the null date where it does not read so.
[[nodiscard]] ratedata::Date dayOf(const val &text);
// A day as 'yyyy-mm-dd'; null for the null date.
[[nodiscard]] val dayValue(ratedata::Date day);

// A text of the page as UTF-8; the empty text for anything not a string.
[[nodiscard]] std::string textOf(const val &text);

// A list of texts, and a number or null.
[[nodiscard]] val textList(const std::vector<std::string> &texts);
template <std::size_t N>
[[nodiscard]] val textList(const std::array<std::string, N> &texts)
{
    return textList(std::vector<std::string>(texts.begin(), texts.end()));
}
[[nodiscard]] val numberOrNull(std::optional<double> value);

// The main window's values, by the fields' own names.
[[nodiscard]] present::MainValues formOf(const val &form);
[[nodiscard]] val formValue(const present::MainValues &form);

// A deposit: {bank, amount, option (1..6), start, rate (number or null)}.
[[nodiscard]] calc::BookDeposit depositOf(const val &deposit);
[[nodiscard]] val depositValue(const calc::BookDeposit &deposit);
// A deposit without a term or a start date throws a TypeError.
[[nodiscard]] std::vector<calc::BookDeposit> depositsOf(const val &deposits);
[[nodiscard]] val depositsValue(const std::vector<calc::BookDeposit> &deposits);

// The new rates: {demand: {rate, bank} or null for today's table, offers:
// [{bank, option, rate, kind: 'time' or 'largeCd', minimum, lastDay:
// 'yyyy-mm-dd' or null}]}. The page's first form, an array of 7 (活期, then
// the six terms, each {rate, bank} or null), still reads.
[[nodiscard]] calc::NewRates offersOf(const val &offers);
[[nodiscard]] val offersValue(const calc::NewRates &newRates);
[[nodiscard]] val offerValue(const calc::Offer &offer);

// A gain curve: its figures and the words its picture shows.
[[nodiscard]] val curveValue(const present::GainCurve &curve);

} // namespace web
