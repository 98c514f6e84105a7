// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 read and written character by character, and the small text steps
// the core takes on it.
#include "ratedata/text.h"

namespace ratedata {
namespace {

// The character of a well-formed sequence at `pos`, and its length; length
// 0 where the bytes there form none.
struct Sequence
{
    char32_t c = 0;
    std::size_t length = 0;
};

// `pos` must lie inside `s`, since the lead byte is read without a check. Only a zero length marks
// a failure: a NUL byte also gives c 0, but with length 1.
Sequence sequenceAt(std::string_view s, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // The lead byte fixes the length and supplies the top bits. 0xC0 and 0xC1 could only open
    // overlong forms, 0xF5 and above would pass U+10FFFF, and 0x80 to 0xBF are continuation bytes,
    // so none of these starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (pos + length > s.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return {};
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (next & 0x3Fu);
    }
    // `least` catches overlong forms that the lead byte lets through: E0 80 80 decodes to 0, below
    // 0x800.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, length};
}

} // namespace

bool isUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Sequence s = sequenceAt(bytes, pos);
        if (s.length == 0)
            return false;
        pos += s.length;
    }
    return true;
}

char32_t nextChar(std::string_view text, std::size_t &pos)
{
    const Sequence s = sequenceAt(text, pos);
    if (s.length == 0) {
        // Moving on even after a failure is what lets loops over malformed text end.
        ++pos;
        return kReplacement;
    }
    pos += s.length;
    return s.c;
}

void appendChar(std::string &text, char32_t c)
{
    // The bounds pick the shortest form, as sequenceAt refuses longer ones. U+20AC takes the third
    // branch and gives E2 82 AC.
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | (c >> 18));
        text += char(0x80 | ((c >> 12) & 0x3F));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < text.size();)
        length += nextChar(text, pos) > 0xFFFF ? 2 : 1;
    return length;
}

std::string_view trimBlanks(std::string_view text)
{
    const auto begin = text.find_first_not_of(' ');
    // The result is a view into the caller's bytes, even when it is empty, so those bytes must
    // outlive it.
    if (begin == std::string_view::npos)
        return text.substr(text.size());
    const auto end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

namespace {

// White space as the windows count it: the C0 controls from tab to carriage
// return, the blank, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028,
// U+2029, U+202F, U+205F and U+3000.
bool isSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

std::string_view trimSpaces(std::string_view text)
{
    std::size_t begin = 0;
    // `begin` follows `pos` only after a space was read, so it stays in front of the first other
    // character.
    for (std::size_t pos = 0; pos < text.size() && isSpace(nextChar(text, pos));)
        begin = pos;
    std::size_t end = text.size();
    while (end > begin) {
        // The character that ends at `end`: back over its continuation bytes.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t pos = start;
        // The character must also end exactly at `end`. In E3 80 80 80 the walk back reaches E3,
        // but U+3000 takes three bytes, so the stray last byte stops the trimming.
        if (!isSpace(nextChar(text, pos)) || pos != end)
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool startsWith(std::string_view text, std::string_view part)
{
    return text.substr(0, part.size()) == part;
}

bool endsWith(std::string_view text, std::string_view part)
{
    // The size test comes first because the subtraction would wrap for a shorter text.
    return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t pos = 0;
    // An empty `from` would match without moving `pos` and loop forever. The search resumes after
    // each match, so inserted text is not searched again.
    for (std::size_t at; !from.empty() && (at = text.find(from, pos)) != std::string_view::npos;
         pos = at + from.size())
        out.append(text.substr(pos, at - pos)).append(to);
    out.append(text.substr(pos));
    return out;
}

} // namespace ratedata

namespace ratedata {

std::string joined(const std::vector<std::string> &parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

std::string arg(std::string_view pattern, const std::vector<std::string> &values)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = std::size_t(next - '1');
        // A "%" at the end, or one whose number has no value, is copied as it stands. Only one
        // digit is read: "%10" is the first value followed by "0".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            out += values[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace ratedata
