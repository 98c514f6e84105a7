// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Text as the core keeps it: UTF-8 in std::string. These are the few things
// the core asks of such text: whether bytes are UTF-8, its characters one
// by one, and its length as the windows count it (UTF-16 code units).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ratedata {

// The text of GBK bytes as UTF-8. Each platform has its own decoder (the
// store's, or the browser's on the phone page); the core takes it as a
// function. A byte that starts no character becomes U+FFFD.
using GbkDecoder = std::function<std::string(std::string_view)>;

// U+FFFD, the character a byte that does not decode becomes.
inline constexpr char32_t kReplacement = 0xFFFD;

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate,
// nothing beyond U+10FFFF.
[[nodiscard]] bool isUtf8(std::string_view bytes);

// The character at `pos` of UTF-8 text, and `pos` moved past it. A byte
// that starts no well-formed character gives U+FFFD and moves by one.
[[nodiscard]] char32_t nextChar(std::string_view text, std::size_t &pos);

// A character appended as UTF-8.
void appendChar(std::string &text, char32_t c);

// The text's length in UTF-16 code units: a character beyond U+FFFF counts
// two, as the windows' text boxes count it.
[[nodiscard]] std::size_t utf16Length(std::string_view text);

// The text less its blanks (U+0020) at both ends; tabs and ideographic
// spaces stay.
[[nodiscard]] std::string_view trimBlanks(std::string_view text);

// The text less its white space at both ends: the blanks, tabs and line
// ends of ASCII and the spaces of Unicode (the ideographic space U+3000
// among them), as the windows' text boxes trim it.
[[nodiscard]] std::string_view trimSpaces(std::string_view text);

// Whether `text` starts or ends with `part`.
[[nodiscard]] bool startsWith(std::string_view text, std::string_view part);
[[nodiscard]] bool endsWith(std::string_view text, std::string_view part);

// Every `from` in `text` replaced by `to`.
[[nodiscard]] std::string replaced(std::string_view text, std::string_view from,
                                   std::string_view to);

// The parts with `separator` between them.
[[nodiscard]] std::string joined(const std::vector<std::string> &parts, std::string_view separator);

// The pattern with %1, %2 … %9 each replaced by its value, in one pass: a
// value that holds "%2" stays as it is.
[[nodiscard]] std::string arg(std::string_view pattern, const std::vector<std::string> &values);

} // namespace ratedata
