// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// GBK bytes read through the table that gbk_table_maker made.
#include "gbk_table.h"

#include "ratedata/text.h"

namespace golden {

std::string decodeGbk(std::string_view bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const char32_t pair = lead >= 0x80 && i + 1 < bytes.size()
                                  ? kGbkPair[lead - 0x80][static_cast<unsigned char>(bytes[i + 1])]
                                  : 0;
        ratedata::appendChar(text, pair != 0 ? pair : kGbkSingle[lead]);
        i += pair != 0 ? 2 : 1;
    }
    return text;
}

} // namespace golden
