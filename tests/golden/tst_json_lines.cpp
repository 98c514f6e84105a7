// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario runner's JSON reader (json_lines.h) against QJsonDocument,
// which the runner read its lines with before: every scenario line, and a
// table of texts that a reader easily gets wrong, must read to the same
// tree or be refused by both.
#include "json_lines.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands for a refusal by either reader. No tree can be shown as this word, since shown() never
// writes bare letters other than true, false and null.
const QByteArray kRefused = "refused";

// A literal's bytes, NUL bytes inside it too.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the NUL that ends the literal, so one is taken off; the explicit size keeps the
    // NULs before it. "{}\0" has N = 4 and gives three bytes.
    return QByteArray(text, N - 1);
}

// Printable ASCII but for the quote and the backslash stand as they are,
// every other byte as \xNN.
QByteArray textShown(const std::string &text)
{
    QByteArray shown = "\"";
    for (const char c : text) {
        // Where char is signed, 0xC3 is negative and would print as ffffffc3; through unsigned
        // char it prints as c3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(byte));
            shown += hex;
        }
    }
    return shown + '"';
}

// Seventeen significant digits tell any two different finite doubles apart, so equal text means
// the same value. A negative zero would show as -0, which is how the "-0" row can tell it from 0.
QByteArray numberShown(double number)
{
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.17g", number);
    return shown;
}

// Members as "key":value, by key (UTF-8 bytes).
QByteArray objectShown(std::vector<std::pair<std::string, QByteArray>> members)
{
    // The two readers may hand over members in different orders, so both are sorted here before
    // being compared. A key held twice is not merged: both members would show, so dropping the
    // earlier one is left to the reader under test.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray shown = "{";
    // Before the first member only the brace is there, so a size above 1 means that a comma is
    // due.
    for (const auto &[key, value] : members)
        shown += (shown.size() > 1 ? "," : "") + textShown(key) + ':' + value;
    return shown + '}';
}

// One tree written out alike from either reader.
QByteArray shown(const jsonlines::Value &value)
{
    using Kind = jsonlines::Value::Kind;
    switch (value.kind) {
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return value.boolean ? "true" : "false";
    case Kind::Number:
        return numberShown(value.number);
    case Kind::Text:
        return textShown(value.text);
    case Kind::Array: {
        // No value is shown as empty bytes, so empty items means that this is the first one and
        // takes no comma.
        QByteArray items;
        for (const jsonlines::Value &item : value.items)
            items += (items.isEmpty() ? "" : ",") + shown(item);
        return '[' + items + ']';
    }
    case Kind::Object: {
        std::vector<std::pair<std::string, QByteArray>> members;
        for (const jsonlines::Member &member : value.members)
            members.emplace_back(member.key, shown(member.value));
        return objectShown(std::move(members));
    }
    }
    // Reached only by a kind that no case above handles. It has no quotes, so it differs from the
    // text "?", which is shown with them.
    return "?";
}

// Must write each kind exactly as the overload for jsonlines::Value does, through the same
// helpers; a difference in form here would look like a difference between the readers.
QByteArray shown(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    if (value.isDouble())
        return numberShown(value.toDouble());
    if (value.isString())
        return textShown(value.toString().toStdString());
    if (value.isArray()) {
        QByteArray items;
        for (const QJsonValue &item : value.toArray())
            items += (items.isEmpty() ? "" : ",") + shown(item);
        return '[' + items + ']';
    }
    if (value.isObject()) {
        std::vector<std::pair<std::string, QByteArray>> members;
        // toObject() returns by value, so the object is kept in a local: begin() and end() must
        // come from the same one, and it has to outlive the loop.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            members.emplace_back(it.key().toStdString(), shown(it.value()));
        return objectShown(std::move(members));
    }
    // An undefined value is not null and shows as "?".
    return value.isNull() ? "null" : "?";
}

QByteArray readByUs(const QByteArray &json)
{
    // The size goes along with the pointer, so a NUL inside the text reaches the reader instead of
    // ending it.
    const auto read =
        jsonlines::readJson(std::string_view(json.constData(), std::size_t(json.size())));
    return read ? shown(*read) : kRefused;
}

QByteArray readByQt(const QByteArray &json)
{
    // A failed parse gives a null document, while an empty array or object does not, so "{}" is
    // not taken for a refusal.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isNull())
        return kRefused;
    return document.isArray() ? shown(QJsonValue(document.array()))
                              : shown(QJsonValue(document.object()));
}

// `open` arrays one inside the other, or objects each the value of "a".
QByteArray nested(int depth, bool objects)
{
    // Depth must be at least 2 for objects: the first and the innermost are written apart, with
    // depth - 2 between them. Depth 3 gives {"a":{"a":{}}}, where the innermost closes itself and
    // depth - 1 braces close the rest.
    return objects ? "{\"a\":" + QByteArray("{\"a\":").repeated(depth - 2) + "{}" +
                         QByteArray("}").repeated(depth - 1)
                   : QByteArray("[").repeated(depth) + QByteArray("]").repeated(depth);
}

} // namespace

// Qt Test pairs reads() with reads_data() by name and runs reads() once for each row, so the two
// must be renamed together.
class TestJsonLines : public QObject
{
    Q_OBJECT

private slots:
    void everyScenarioReadsAsQtReadsIt();
    void reads_data();
    void reads();
};

void TestJsonLines::everyScenarioReadsAsQtReadsIt()
{
    std::ifstream scenarios(SCENARIOS_FILE, std::ios::binary);
    QVERIFY2(scenarios, SCENARIOS_FILE);
    std::string line;
    // Counts empty lines too, so that a failure names the line as an editor shows it; read counts
    // only the lines compared.
    long number = 0;
    long read = 0;
    while (std::getline(scenarios, line)) {
        ++number;
        if (line.empty())
            continue; // as the runner skips it
        const QByteArray json = QByteArray::fromStdString(line);
        const QByteArray ours = readByUs(json);
        const QByteArray qts = readByQt(json);
        // Two refusals would be equal and pass the comparison below, so the line must first have
        // been read as an object.
        QVERIFY2(ours.startsWith('{'),
                 qPrintable(QString("line %1: %2").arg(number).arg(QString::fromUtf8(ours))));
        // Both texts go into one arg() call, so a "%3" inside the first is not taken for a place
        // to fill.
        QVERIFY2(ours == qts,
                 qPrintable(QString("line %1:\n  ours %2\n  Qt's %3")
                                .arg(number)
                                .arg(QString::fromUtf8(ours), QString::fromUtf8(qts))));
        ++read;
    }
    // A file with nothing but empty lines would otherwise pass without one comparison.
    QVERIFY(read > 0);
}

void TestJsonLines::reads_data()
{
    // The expected column holds what shown() writes, not JSON: no blanks, keys sorted, numbers to
    // 17 digits, and \xNN as four plain characters.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char *name, const QByteArray &json, const QByteArray &expected) {
        QTest::newRow(name) << json << expected;
    };

    // Escapes, and what a backslash before any other byte stands for.
    row("simple escapes", R"(["\"\\\/\b\f\n\r\t"])", R"(["\x22\x5c/\x08\x0c\x0a\x0d\x09"])");
    row("\\u of ASCII", R"(["\u0041\u007a"])", R"(["Az"])");
    row("\\u either case", R"(["\u00e9\u00E9\u4E2d"])", R"(["\xc3\xa9\xc3\xa9\xe4\xb8\xad"])");
    row("\\u0000 inside", R"(["a\u0000b"])", R"(["a\x00b"])");
    // Only the byte after the backslash is taken: \0 gives the digit 0, not a NUL, and \x41 gives
    // x followed by a plain 41.
    row("unknown escape is the byte", R"(["\a\'\0\x41"])", R"(["a'0x41"])");
    row("escaped byte 0xff is Latin-1", bytes("[\"\\\xff\"]"), R"(["\xc3\xbf"])");
    // The backslash takes 0xC3 alone as a character, which leaves 0xA9 as a continuation byte with
    // no lead.
    row("escaped lead byte then its tail", bytes("[\"\\\xc3\xa9\"]"), kRefused);
    row("\\u with a bad digit", R"(["\u12g4"])", kRefused);
    row("\\u short", R"(["\u12"])", kRefused);
    row("backslash last", bytes("[\"\\"), kRefused);
    // Surrogates: a pair is one character, half a pair alone is '?'.
    row("surrogate pair", R"(["\ud83d\ude00"])", R"(["\xf0\x9f\x98\x80"])");
    // 0xD83D gives 0x3D * 0x400 = 0xF400 and 0xDE00 gives 0x200; with 0x10000 added that is
    // U+1F600, in UTF-8 f0 9f 98 80.
    row("surrogate pair upper case", R"(["\uD83D\uDE00x"])", R"(["\xf0\x9f\x98\x80x"])");
    row("high alone", R"(["\ud800"])", R"(["?"])");
    row("low alone", R"(["a\udc00b"])", R"(["a?b"])");
    row("low then high", R"(["\udc00\ud800"])", R"(["??"])");
    // The first half is given up as '?' without using up the second, which still pairs with the
    // low half.
    row("high high low", R"(["\ud800\ud83d\ude00"])", R"(["?\xf0\x9f\x98\x80"])");
    row("high then a letter", R"(["\ud83dx"])", R"(["?x"])");
    row("high then an escape", R"(["\ud83d\n"])", R"(["?\x0a"])");
    row("high then \\u0041", R"(["\ud83d\u0041"])", R"(["?A"])");
    row("high then the raw pair", bytes("[\"\\ud83d\xf0\x9f\x98\x80\"]"),
        R"(["?\xf0\x9f\x98\x80"])");
    row("raw pair then low", bytes("[\"\xf0\x9f\x98\x80\\ude00\"]"), R"(["\xf0\x9f\x98\x80?"])");
    // Raw bytes: any well-formed UTF-8, control characters too.
    row("raw controls", bytes("[\"a\x01\t\n\x7f\"]"), R"(["a\x01\x09\x0a\x7f"])");
    row("raw NUL", bytes("[\"a\0b\"]"), R"(["a\x00b"])");
    row("raw Chinese", "[\"存单簿\"]", R"(["\xe5\xad\x98\xe5\x8d\x95\xe7\xb0\xbf"])");
    row("raw 4 bytes", bytes("[\"\xf0\x9f\x98\x80\"]"), R"(["\xf0\x9f\x98\x80"])");
    row("raw U+FFFF and U+10FFFF", bytes("[\"\xef\xbf\xbf\xf4\x8f\xbf\xbf\"]"),
        R"(["\xef\xbf\xbf\xf4\x8f\xbf\xbf"])");
    row("stray continuation", bytes("[\"\x80\"]"), kRefused);
    row("byte 0xff", bytes("[\"a\xff\"]"), kRefused);
    // This and the next two rows spell '/' (0x2F) in more bytes than it needs.
    row("overlong 2 bytes", bytes("[\"\xc0\xaf\"]"), kRefused);
    row("overlong 3 bytes", bytes("[\"\xe0\x80\xaf\"]"), kRefused);
    row("overlong 4 bytes", bytes("[\"\xf0\x80\x80\xaf\"]"), kRefused);
    // These bytes would decode to U+D800, half a surrogate pair.
    row("encoded surrogate", bytes("[\"\xed\xa0\x80\"]"), kRefused);
    row("beyond U+10FFFF", bytes("[\"\xf4\x90\x80\x80\"]"), kRefused);
    row("5 bytes", bytes("[\"\xf8\x88\x80\x80\x80\"]"), kRefused);
    // A byte order mark first in a text: dropped where no escape follows.
    row("BOM first in a text",
        "[\"\xef\xbb\xbf"
        "a\",\"\xef\xbb\xbf\"]",
        R"(["a",""])");
    row("two BOMs first in a text", "[\"\xef\xbb\xbf\xef\xbb\xbf\"]", R"(["\xef\xbb\xbf"])");
    // The literal is split before the a because a is a hex digit and would be read as part of
    // \xbf.
    row("BOM first, an escape after",
        "[\"\xef\xbb\xbf"
        "a\\n\"]",
        R"(["\xef\xbb\xbfa\x0a"])");
    row("BOM escaped", R"(["\ufeffa"])", R"(["\xef\xbb\xbfa"])");
    row("BOM last", "[\"a\xef\xbb\xbf\"]", R"(["a\xef\xbb\xbf"])");
    // The mark goes from the first key but stays in the second, which has an escape, so the two
    // keys also differ by it.
    row("BOM first in a key",
        "{\"\xef\xbb\xbf"
        "k\":1,\"\xef\xbb\xbf"
        "k\\n\":2}",
        R"({"k":1,"\xef\xbb\xbfk\x0a":2})");
    row("cut short", bytes("[\"\xe4\xb8\"]"), kRefused);
    row("unterminated text", R"(["abc)", kRefused);
    // Numbers, read to the nearest double.
    row("-0", "[-0,-0.0,-0e5,0]", "[0,0,0,0]");
    row("1e-7", "[1e-7]", "[9.9999999999999995e-08]");
    row("1E+300", "[1E+300]", "[1.0000000000000001e+300]");
    row("0.1", "[0.1]", "[0.10000000000000001]");
    row("whole", "[-5833,1604,1.5e3,1.0]", "[-5833,1604,1500,1]");
    // 2^53 + 1 lies halfway between two doubles and goes to the even one, 2^53.
    row("beyond 2^53", "[9007199254740993]", "[9007199254740992]");
    row("beyond 64 bits", "[123456789012345678901234567890]", "[1.2345678901234568e+29]");
    row("largest", "[1.7976931348623157e308]", "[1.7976931348623157e+308]");
    // 4e-324 is nearer to the smallest double, about 4.94e-324, than to zero. 2e-324 further down
    // is below half of it, would become zero and is refused.
    row("smallest", "[5e-324,4e-324]", "[4.9406564584124654e-324,4.9406564584124654e-324]");
    row("subnormal", "[2.2250738585072011e-308]", "[2.2250738585072009e-308]");
    // A zero stays zero under any exponent, so it is not refused as too small the way 1e-400 is.
    row("zero with any exponent", "[0e-999,0.0e99999]", "[0,0]");
    row("lenient forms", "[.5,-.5,1.,1.e5]", "[0.5,-0.5,1,100000]");
    row("too large", "[1e400]", kRefused);
    row("too large negative", "[-1e400]", kRefused);
    row("just too large", "[1.7976931348623159e308]", kRefused);
    row("too small", "[1e-400]", kRefused);
    row("just too small", "[2e-324]", kRefused);
    row("leading zero", "[01]", kRefused);
    row("leading zero negative", "[-01]", kRefused);
    row("plus", "[+1]", kRefused);
    row("minus alone", "[-]", kRefused);
    row("exponent without digits", "[1e]", kRefused);
    row("exponent sign without digits", "[1e+]", kRefused);
    row("point alone", "[.]", kRefused);
    row("exponent alone", "[e5]", kRefused);
    row("hex", "[0x10]", kRefused);
    row("Infinity", "[Infinity]", kRefused);
    row("NaN", "[NaN]", kRefused);
    // Words.
    row("true false null", "[true,false,null]", "[true,false,null]");
    row("tru", "[tru]", kRefused);
    row("True", "[True]", kRefused);
    row("nulll", "[nulll]", kRefused);
    row("truex", "[truex]", kRefused);
    // Arrays and objects.
    row("nested", R"({"a":[{"b":[[]]}],"c":{}})", R"({"a":[{"b":[[]]}],"c":{}})");
    row("empty", "[[],{}]", "[[],{}]");
    // By bytes A is 0x41, a 0x61, b 0x62 and é starts with 0xC3, so it comes last.
    row("keys by bytes", R"({"b":1,"é":2,"A":3,"a":4})", R"({"A":3,"a":4,"b":1,"\xc3\xa9":2})");
    row("last of a key twice", R"({"a":1,"b":0,"a":2,"a":3})", R"({"a":3,"b":0})");
    row("same key escaped", R"({"a":1,"\u0061":2})", R"({"a":2})");
    row("empty key", R"({"":1})", R"({"":1})");
    row("whitespace", " \t\r\n{ \"a\" :\t[ 1 ,\r\n2 ] } \r\n", R"({"a":[1,2]})");
    row("byte order mark", "\xef\xbb\xbf{}", "{}");
    row("byte order mark after a blank", " \xef\xbb\xbf{}", kRefused);
    row("two byte order marks", "\xef\xbb\xbf\xef\xbb\xbf{}", kRefused);
    // The outermost array counts as the first level, and 1024 is the deepest accepted. The input
    // is its own expected text, as it has no blanks and one key at most in each object.
    row("1024 arrays deep", nested(1024, false), nested(1024, false));
    row("1025 arrays deep", nested(1025, false), kRefused);
    row("1024 objects deep", nested(1024, true), nested(1024, true));
    row("1025 objects deep", nested(1025, true), kRefused);
    // No JSON text.
    row("nothing", "", kRefused);
    row("blanks", "  ", kRefused);
    row("number alone", "1", kRefused);
    row("text alone", R"("a")", kRefused);
    row("true alone", "true", kRefused);
    row("two objects", "{}{}", kRefused);
    row("garbage after", "{} x", kRefused);
    // Needs bytes(): a plain literal would end at the NUL and pass only "{}", which is accepted.
    row("NUL after", bytes("{}\0"), kRefused);
    row("NUL as a blank", bytes("[\0 1]"), kRefused);
    row("form feed as a blank", "\f[1]", kRefused);
    row("vertical tab as a blank", "[\v1]", kRefused);
    row("comma last in an array", "[1,]", kRefused);
    row("comma last in an object", R"({"a":1,})", kRefused);
    row("comma alone", "[,]", kRefused);
    row("no comma", "[1 2]", kRefused);
    row("no colon", R"({"a" 1})", kRefused);
    row("colon in an array", "[1:2]", kRefused);
    row("key unquoted", "{a:1}", kRefused);
    row("key a number", "{1:1}", kRefused);
    row("single quotes", "['a']", kRefused);
    row("comment", "[1 /* one */]", kRefused);
    row("array unclosed", "[1", kRefused);
    row("object unclosed", R"({"a":1)", kRefused);
    row("value missing", R"({"a":})", kRefused);
    row("closing alone", "]", kRefused);
    row("closed by the other", "[1}", kRefused);
}

void TestJsonLines::reads()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, expected);
    // Qt's reader is held to the table first, so a wrong expectation, or a Qt that reads
    // otherwise, fails here before our reader is judged.
    QCOMPARE(readByQt(json), expected);
    QCOMPARE(readByUs(json), expected);
}

QTEST_APPLESS_MAIN(TestJsonLines)
#include "tst_json_lines.moc"
