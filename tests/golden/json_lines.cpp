// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON reader of json_lines.h: a descent over the bytes, one function a
// part of the grammar, each saying false where the text is no JSON.
#include "json_lines.h"

#include "ratedata/chars.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

namespace jsonlines {
namespace {

// Arrays and objects one inside the other that a text may hold, as Qt's
// reader allows.
constexpr int kDeepest = 1024;

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string &out, char32_t point)
{
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (point < 0x80) {
        put(point);
    } else if (point < 0x800) {
        put(0xC0 | (point >> 6));
        put(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        put(0xE0 | (point >> 12));
        put(0x80 | ((point >> 6) & 0x3F));
        put(0x80 | (point & 0x3F));
    } else {
        put(0xF0 | (point >> 18));
        put(0x80 | ((point >> 12) & 0x3F));
        put(0x80 | ((point >> 6) & 0x3F));
        put(0x80 | (point & 0x3F));
    }
}

// The length of the UTF-8 sequence that starts `bytes`: 1 to 4, or 0 where
// it is no whole, shortest sequence of a scalar value (a stray or missing
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8Length(std::string_view bytes)
{
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto byte = [&bytes](std::size_t i) {
        return char32_t(static_cast<unsigned char>(bytes[i]));
    };
    const char32_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    const std::size_t length = lead < 0xC2   ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || bytes.size() < length)
        return 0;
    char32_t point = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < least[length] || point > 0x10FFFF || surrogate ? 0 : length;
}

// A text's characters as they are read: UTF-16 units from \u escapes wait
// for their other half; a half that finds none is written as '?', as Qt
// writes it when it turns its UTF-16 text into UTF-8.
class TextBuilder
{
public:
    explicit TextBuilder(std::string &out)
        : m_out(out)
    {
    }

    void unit(char32_t unit)
    {
        if (m_high && isLowSurrogate(unit)) {
            appendUtf8(m_out, 0x10000 + ((m_high - 0xD800) << 10) + (unit - 0xDC00));
            m_high = 0;
        } else if (isHighSurrogate(unit)) {
            end();
            m_high = unit;
        } else {
            point(isLowSurrogate(unit) ? U'?' : unit);
        }
    }
    void point(char32_t point)
    {
        end();
        appendUtf8(m_out, point);
    }
    void bytes(std::string_view bytes)
    {
        end();
        m_out.append(bytes);
    }
    // The text ends here, or a character that is no low half follows.
    void end()
    {
        if (m_high)
            m_out.push_back('?');
        m_high = 0;
    }

private:
    std::string &m_out;
    char32_t m_high = 0;
};

class Reader
{
public:
    explicit Reader(std::string_view json)
        : m_rest(json)
    {
    }

    [[nodiscard]] std::optional<Value> document();

private:
    [[nodiscard]] bool value(Value &out, int depth);
    [[nodiscard]] bool array(Value &out, int depth);
    [[nodiscard]] bool object(Value &out, int depth);
    [[nodiscard]] bool member(std::vector<Member> &members, int depth);
    [[nodiscard]] bool text(std::string &out);
    [[nodiscard]] bool escape(TextBuilder &out);
    [[nodiscard]] bool hexUnit(char32_t &unit);
    [[nodiscard]] bool number(double &out);
    [[nodiscard]] bool word(std::string_view word);
    bool take(char c); // false where `c` does not come next
    void skipSpace();
    [[nodiscard]] bool atEnd() const { return m_rest.empty(); }
    [[nodiscard]] char next() const { return m_rest.front(); }

    std::string_view m_rest;
};

std::optional<Value> Reader::document()
{
    if (m_rest.size() > 3 && m_rest.substr(0, 3) == "\xEF\xBB\xBF")
        m_rest.remove_prefix(3);
    skipSpace();
    Value out;
    if (atEnd() || (next() != '[' && next() != '{') || !value(out, 0))
        return std::nullopt;
    skipSpace();
    if (!atEnd())
        return std::nullopt;
    return out;
}

bool Reader::value(Value &out, int depth)
{
    if (atEnd())
        return false;
    switch (next()) {
    case '"':
        out.kind = Value::Kind::Text;
        return text(out.text);
    case '[':
        return array(out, depth + 1);
    case '{':
        return object(out, depth + 1);
    case 't':
    case 'f':
        out.kind = Value::Kind::Boolean;
        out.boolean = next() == 't';
        return word(out.boolean ? "true" : "false");
    case 'n':
        out.kind = Value::Kind::Null;
        return word("null");
    default:
        out.kind = Value::Kind::Number;
        return number(out.number);
    }
}

bool Reader::array(Value &out, int depth)
{
    out.kind = Value::Kind::Array;
    if (depth > kDeepest || !take('['))
        return false;
    skipSpace();
    if (take(']'))
        return true;
    do {
        skipSpace();
        out.items.emplace_back();
        if (!value(out.items.back(), depth))
            return false;
        skipSpace();
    } while (take(','));
    return take(']');
}

bool Reader::object(Value &out, int depth)
{
    out.kind = Value::Kind::Object;
    if (depth > kDeepest || !take('{'))
        return false;
    skipSpace();
    if (!take('}')) {
        do {
            skipSpace();
            if (!member(out.members, depth))
                return false;
            skipSpace();
        } while (take(','));
        if (!take('}'))
            return false;
    }
    // By key; of a key given twice, the last value stays.
    auto &members = out.members;
    std::stable_sort(members.begin(), members.end(),
                     [](const Member &a, const Member &b) { return a.key < b.key; });
    std::vector<Member> kept;
    for (Member &m : members) {
        if (!kept.empty() && kept.back().key == m.key)
            kept.back().value = std::move(m.value);
        else
            kept.push_back(std::move(m));
    }
    members = std::move(kept);
    return true;
}

bool Reader::member(std::vector<Member> &members, int depth)
{
    Member m;
    if (atEnd() || next() != '"' || !text(m.key))
        return false;
    skipSpace();
    if (!take(':'))
        return false;
    skipSpace();
    if (!value(m.value, depth))
        return false;
    members.push_back(std::move(m));
    return true;
}

bool Reader::text(std::string &out)
{
    if (!take('"'))
        return false;
    TextBuilder built(out);
    bool escaped = false;
    while (!atEnd() && next() != '"') {
        if (next() == '\\') {
            if (!escape(built))
                return false;
            escaped = true;
            continue;
        }
        const std::size_t length = utf8Length(m_rest);
        if (length == 0)
            return false;
        built.bytes(m_rest.substr(0, length));
        m_rest.remove_prefix(length);
    }
    built.end();
    // Qt keeps a text with no escape as UTF-8 and drops a byte order mark
    // that stands first when it reads it back.
    if (!escaped && out.compare(0, 3, "\xEF\xBB\xBF") == 0)
        out.erase(0, 3);
    return take('"');
}

bool Reader::escape(TextBuilder &out)
{
    m_rest.remove_prefix(1); // the backslash
    if (atEnd())
        return false;
    const auto escaped = static_cast<unsigned char>(next());
    m_rest.remove_prefix(1);
    char32_t unit = 0;
    switch (escaped) {
    case 'b':
        out.point(0x08);
        return true;
    case 'f':
        out.point(0x0C);
        return true;
    case 'n':
        out.point(0x0A);
        return true;
    case 'r':
        out.point(0x0D);
        return true;
    case 't':
        out.point(0x09);
        return true;
    case 'u':
        if (!hexUnit(unit))
            return false;
        out.unit(unit);
        return true;
    default: // \" \\ \/, and any other byte as itself, read as Latin-1
        out.point(escaped);
        return true;
    }
}

bool Reader::hexUnit(char32_t &unit)
{
    if (m_rest.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const char c = next();
        char32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = char32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = char32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = char32_t(c - 'A' + 10);
        else
            return false;
        unit = (unit << 4) | digit;
        m_rest.remove_prefix(1);
    }
    return true;
}

bool Reader::number(double &out)
{
    const std::string_view start = m_rest;
    const auto digits = [this] {
        while (!atEnd() && next() >= '0' && next() <= '9')
            m_rest.remove_prefix(1);
    };
    take('-');
    if (!take('0'))
        digits();
    if (take('.'))
        digits();
    if (take('e') || take('E')) {
        if (!take('-'))
            take('+');
        digits();
    }
    const std::string_view scanned = start.substr(0, start.size() - m_rest.size());
    const char *const end = scanned.data() + scanned.size();
    const auto [stop, error] = ratedata::doubleFromChars(scanned.data(), end, out);
    if (error != std::errc() || stop != end)
        return false;
    if (out == 0)
        out = 0; // -0 reads as 0: Qt keeps a whole number as an integer
    return true;
}

bool Reader::word(std::string_view word)
{
    if (m_rest.substr(0, word.size()) != word)
        return false;
    m_rest.remove_prefix(word.size());
    return true;
}

bool Reader::take(char c)
{
    if (atEnd() || next() != c)
        return false;
    m_rest.remove_prefix(1);
    return true;
}

void Reader::skipSpace()
{
    while (!atEnd() && (next() == ' ' || next() == '\t' || next() == '\n' || next() == '\r'))
        m_rest.remove_prefix(1);
}

} // namespace

std::optional<Value> readJson(std::string_view json)
{
    return Reader(json).document();
}

} // namespace jsonlines
