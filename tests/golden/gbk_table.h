// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// GBK for the scenario runner, in standard C++ alone: this platform's GBK
// decoder (store::gbkToUtf8) as a table, made at build time by
// gbk_table_maker, so that the runner reads the shipped rate file, its GBK
// lines and the book's GBK files as the program does without linking Qt.
#pragma once

#include <string>
#include <string_view>

namespace golden {

// What the table holds: the character of each byte read alone, and of each
// pair of a byte of 0x80 or above and the byte after it, or 0 where the
// platform's decoder reads the first byte of the pair alone and the second
// afresh. Filled by the made source (gbk_table_data.cpp).
extern const char32_t kGbkSingle[256];
extern const char32_t kGbkPair[128][256];

// GBK bytes as UTF-8, as store::gbkToUtf8 gives them: from the start, a
// pair where the table has one, else the byte alone.
[[nodiscard]] std::string decodeGbk(std::string_view bytes);

} // namespace golden
