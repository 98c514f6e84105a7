// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario runner: reads scenarios, one JSON object a line, runs each
// through the calculator's core and its presenters, and prints every figure
// and text they give, so that two builds of the core can be compared byte
// for byte (tests/golden/expected.txt). Today always comes from the
// scenario; nothing is read from the clock, the locale or the time zone.
//
//   scenario_runner [intr.txt] < scenarios.jsonl > out.txt
//
// A scenario is a flat object: texts, numbers, and arrays of texts, numbers
// or flat objects. "id" names it, "kind" is one of:
//   press   the main window: a rate file (below), "amount", "option" (0-6),
//           "start" and "today"; a date click on the start, 计算 and the
//           curve, or the "steps" given (see runStep).
//   tables  the rate-table window over a rate file: "fills" of the list
//           (1), the "positions" chosen (every table, one past, and -1).
//   book    "deposits" ({bank, amount, term, start, rate} as typed),
//           "offers" ({term, rate, bank}), "today", "unread" lines, a rate
//           file (the shipped one); with "banks", the lines by bank and
//           the marks of a rollover past the insurance limit too.
//   csv     a book's file ("file": deposits or new_rates) as "hex" or
//           "text".
//   input   "texts" through the book's readers; "typed" ({amount, start,
//           rate}) through badDepositInput on "today".
//   values  "texts", "numbers" (texts such as "1e15", "inf", "-0"),
//           "dates" ({from, to}) and "lines_hex" through ratedata's value
//           texts and decoders.
// A rate file is "rates": "shipped" (data/intr.txt), or "lines" (texts in
// UTF-8, or {"hex"} for a line's bytes) with "eol", or "bytes_hex"; the
// first two may be edited ("edits": {op, line, text|hex, count}) and cut
// ("cut_bytes"). "load_failure" stands for a file that did not load.
//
// The output is a block a scenario: "== id", then "key: value" lines in a
// fixed order. Texts are UTF-8 with \n, \r, \t, \\ and \" escaped and
// any other control character, invisible character or byte that is no
// UTF-8 as \xNN; in lists they are quoted. Numbers the program shows are
// its own texts; other numbers have 17 significant digits (%.17g). "(none)"
// stands for no value.
//
// The runner is standard C++ alone, as the core is: it links no Qt. A line
// is read by json_lines.h; a text typed into the core goes in as the runner
// read it with Qt before (typedText); GBK is read by gbk_table.h, a table of
// this platform's GBK decoder made at build time.
#include "calc/banks.h"
#include "calc/book.h"
#include "calc/book_file.h"
#include "present/banks_texts.h"
#include "present/book_texts.h"
#include "present/book_view.h"
#include "present/break_even.h"
#include "present/curves.h"
#include "present/rollover.h"
#include "present/start_date.h"
#include "present/texts.h"
#include "ratedata/chars.h"
#include "ratedata/rate_grid.h"
#include "ratedata/value_text.h"

#include "gbk_table.h"
#include "json_lines.h"

#ifdef QT_CORE_LIB
#error "The scenario runner links no Qt: it runs the core as standard C++ alone"
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// A scenario as read: flat objects of texts, numbers and arrays.

struct Field
{
    enum class Kind { Missing, Text, Number, List, Object };
    Kind kind = Kind::Missing;
    std::string text; // UTF-8
    double number = 0;
    std::vector<Field> items;
    std::map<std::string, Field> fields;

    [[nodiscard]] bool has(const std::string &key) const { return fields.count(key) > 0; }
    [[nodiscard]] const Field &operator[](const std::string &key) const
    {
        static const Field missing;
        const auto it = fields.find(key);
        return it == fields.end() ? missing : it->second;
    }
    [[nodiscard]] std::string str(const std::string &fallback = {}) const
    {
        return kind == Kind::Text ? text : fallback;
    }
    [[nodiscard]] int integer(int fallback = 0) const
    {
        return kind == Kind::Number ? int(number) : fallback;
    }
};

// A JSON value as a field; true, false and null stand as missing values.
Field fieldOf(const jsonlines::Value &value)
{
    using Kind = jsonlines::Value::Kind;
    Field f;
    switch (value.kind) {
    case Kind::Text:
        f.kind = Field::Kind::Text;
        f.text = value.text;
        break;
    case Kind::Number:
        f.kind = Field::Kind::Number;
        f.number = value.number;
        break;
    case Kind::Array:
        f.kind = Field::Kind::List;
        for (const jsonlines::Value &item : value.items)
            f.items.push_back(fieldOf(item));
        break;
    case Kind::Object:
        f.kind = Field::Kind::Object;
        for (const jsonlines::Member &member : value.members)
            f.fields[member.key] = fieldOf(member.value);
        break;
    case Kind::Boolean:
    case Kind::Null:
        break;
    }
    return f;
}

// One line of input; none where it is no JSON object.
std::optional<Field> readScenario(const std::string &line)
{
    const auto document = jsonlines::readJson(line);
    if (!document || document->kind != jsonlines::Value::Kind::Object)
        return std::nullopt;
    return fieldOf(*document);
}

// A text of a scenario that the core takes as typed (an amount, a bank, a
// date): less one byte order mark that opens it, as QString::fromUtf8 took
// it in when expected.txt was made; 64 lines of it differ without. (The
// scenarios' texts are well-formed UTF-8: the reader refuses any other.)
// Rate-file lines and book files are bytes and go in as they are.
std::string typedText(const std::string &utf8)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return utf8.compare(0, bom.size(), bom) == 0 ? utf8.substr(bom.size()) : utf8;
}

// "2011-03-01" as a day; an invalid day where it does not read so.
ratedata::Date dayOf(const std::string &text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &day) != 3)
        return {};
    return ratedata::Date(year, month, day);
}

// ---------------------------------------------------------------------------
// Output: "key: value" lines. Texts are their UTF-8 with control
// characters, backslashes, quotes and bytes that are no UTF-8 escaped.

std::string hexByte(unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 15]};
}

// The length of the UTF-8 sequence at `i` and its code point; 0 where the
// bytes there are no whole, shortest sequence of a scalar value.
std::size_t utf8Sequence(const std::string &s, std::size_t i, char32_t &point)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > s.size())
        return 0;
    point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

std::string escaped(const std::string &s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\\' || c == '"')
                out += {'\\', char(c)};
            else if (c < 0x20 || c == 0x7F)
                out += hexByte(c);
            else
                out += char(c);
            ++i;
            continue;
        }
        char32_t point = 0;
        const std::size_t length = utf8Sequence(s, i, point);
        // C1 controls, the byte order mark and the line separators are
        // written as their bytes, so that each shows.
        const bool invisible =
            point < 0xA0 || point == 0xFEFF || point == 0x2028 || point == 0x2029;
        if (length == 0 || invisible) {
            const std::size_t n = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < n; ++k)
                out += hexByte(static_cast<unsigned char>(s[i + k]));
            i += n;
        } else {
            out.append(s, i, length);
            i += length;
        }
    }
    return out;
}

std::string text(const std::string &value)
{
    return escaped(value);
}

std::string quoted(const std::string &value)
{
    return '"' + text(value) + '"';
}

const std::string kNone = "(none)";

// A number no window shows: 17 significant digits, as printf's %.17g.
std::string num(double value)
{
    char buffer[40];
    const auto result = ratedata::doubleToChars(buffer, buffer + sizeof buffer, value,
                                                std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string num(std::optional<double> value)
{
    return value ? num(*value) : kNone;
}

std::string whole(long long value)
{
    return std::to_string(value);
}

std::string whole(std::optional<int> value)
{
    return value ? whole(*value) : kNone;
}

std::string date(ratedata::Date day)
{
    return day.isValid() ? ratedata::dateText(day) : std::string("(invalid)");
}

std::string date(std::optional<ratedata::Date> day)
{
    return day ? date(*day) : kNone;
}

std::string flag(bool value)
{
    return value ? "yes" : "no";
}

template <typename List, typename Show>
std::string listOf(const List &items, Show show)
{
    std::string out = "[";
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            out += ',';
        out += show(item);
        first = false;
    }
    return out + ']';
}

std::string texts(const std::vector<std::string> &list)
{
    return listOf(list, [](const std::string &t) { return quoted(t); });
}

template <std::size_t N>
std::string texts(const std::array<std::string, N> &list)
{
    return listOf(list, [](const std::string &t) { return quoted(t); });
}

std::string cell(const ratedata::Cell &c)
{
    return c ? quoted(*c) : kNone;
}

class Out
{
public:
    void line(const std::string &key, const std::string &value)
    {
        m_text += key;
        m_text += ": ";
        m_text += value;
        m_text += '\n';
    }
    void raw(const std::string &text) { m_text += text; }
    void flush()
    {
        std::fwrite(m_text.data(), 1, m_text.size(), stdout);
        m_text.clear();
    }

private:
    std::string m_text;
};

std::string indexed(const std::string &key, std::size_t index)
{
    return key + '[' + std::to_string(index) + ']';
}

// ---------------------------------------------------------------------------
// Rate files: the shipped one, or lines given as texts or as bytes; either
// may be edited line by line ("edits") and cut short ("cut_bytes"). Lines
// given as texts are written in UTF-8, lines given as "hex" as their bytes
// (GBK, or bytes that are no text).

std::string bytesOfHex(const std::string &hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string fileBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The pieces between the line ends: joined with `eol` they give the bytes
// back, and a file ending in a line end ends in an empty piece.
std::vector<std::string> splitLines(const std::string &bytes, const std::string &eol)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = bytes.find(eol); at != std::string::npos; at = bytes.find(eol, from)) {
        lines.push_back(bytes.substr(from, at - from));
        from = at + eol.size();
    }
    lines.push_back(bytes.substr(from));
    return lines;
}

std::string lineBytes(const Field &item)
{
    if (item.kind == Field::Kind::Object)
        return item.has("hex") ? bytesOfHex(item["hex"].str()) : item["text"].str();
    return item.str();
}

// One edit: "remove" `count` lines (1 unless given), "replace" a line,
// "insert" a line before one, or "cut" the file before a line.
void applyEdit(std::vector<std::string> &lines, const Field &edit)
{
    const std::string op = edit["op"].str();
    const auto at = std::size_t(std::clamp(edit["line"].integer(), 0, int(lines.size())));
    if (op == "remove") {
        const auto count = std::min(std::size_t(edit["count"].integer(1)), lines.size() - at);
        lines.erase(lines.begin() + std::ptrdiff_t(at), lines.begin() + std::ptrdiff_t(at + count));
    } else if (op == "replace" && at < lines.size()) {
        lines[at] = lineBytes(edit);
    } else if (op == "insert") {
        lines.insert(lines.begin() + std::ptrdiff_t(at), lineBytes(edit));
    } else if (op == "cut") {
        lines.resize(at);
    }
}

std::string rateFileBytes(const Field &s, const std::string &shippedPath)
{
    if (s.has("bytes_hex"))
        return bytesOfHex(s["bytes_hex"].str());
    const std::string eol = s["eol"].str("\r\n");
    std::vector<std::string> lines;
    if (s.has("lines")) {
        for (const Field &item : s["lines"].items)
            lines.push_back(lineBytes(item));
        lines.emplace_back(); // the last line's end
    } else {
        lines = splitLines(fileBytes(shippedPath), eol);
    }
    for (const Field &edit : s["edits"].items)
        applyEdit(lines, edit);
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += (i > 0 ? eol : std::string()) + lines[i];
    if (s.has("cut_bytes"))
        bytes.resize(std::min(bytes.size(), std::size_t(std::max(0, s["cut_bytes"].integer()))));
    return bytes;
}

struct Rates
{
    ratedata::RateGrid grid;
    std::optional<ratedata::LoadFailure> failure;
};

// The rates of a scenario. A file that did not load ("load_failure") gives
// the empty grid, as loading gives it, and its reason.
Rates ratesOf(const Field &s, const std::string &shippedPath)
{
    static const std::map<std::string, ratedata::LoadFailure> failures{
        {"TooLarge", ratedata::LoadFailure::TooLarge},
        {"NotRegularFile", ratedata::LoadFailure::NotRegularFile},
        {"Unreadable", ratedata::LoadFailure::Unreadable},
        {"Locked", ratedata::LoadFailure::Locked}};
    const auto failure = failures.find(s["load_failure"].str());
    if (failure != failures.end())
        return {ratedata::RateGrid(), failure->second};
    const std::string bytes = rateFileBytes(s, shippedPath);
    return {ratedata::RateGrid::fromBytes(bytes, golden::decodeGbk), std::nullopt};
}

// ---------------------------------------------------------------------------
// "press": the main window. A date click and a calculate press, as the
// calendar and the button run them, or the steps given.

// Records each message and the end of the program, in order.
class RecordingHost : public present::Host
{
public:
    void showMessage(const std::string &message, const std::string &title) override
    {
        m_events.push_back({"message", listOf(std::array{title, message}, quoted)});
    }
    void endProgram() override
    {
        m_ended = true;
        m_events.push_back({"end", "program"});
    }
    [[nodiscard]] bool ended() const { return m_ended; }
    void printEvents(Out &out)
    {
        for (const auto &[key, value] : m_events)
            out.line(key, value);
        m_events.clear();
    }

private:
    std::vector<std::pair<std::string, std::string>> m_events;
    bool m_ended = false;
};

void printValues(Out &out, const present::MainValues &v)
{
    const std::pair<const char *, const std::string *> boxes[] = {
        {"startDate", &v.startDate},
        {"rolledOverInterest", &v.rolledOverInterest},
        {"keptInterest", &v.keptInterest},
        {"difference", &v.difference},
        {"amount", &v.amount},
        {"rateToday", &v.rateToday},
        {"daysDeposited", &v.daysDeposited},
        {"rateOnStart", &v.rateOnStart},
        {"demandInterestSoFar", &v.demandInterestSoFar},
        {"fixedInterestSoFar", &v.fixedInterestSoFar},
        {"criticalDay", &v.criticalDay},
        {"verdict", &v.verdict},
        {"lastDayToRollOver", &v.lastDayToRollOver},
        {"rateOnStartSource", &v.rateOnStartSource},
        {"rateTodaySource", &v.rateTodaySource}};
    for (const auto &[key, box] : boxes)
        out.line(key, text(*box));
    out.line("criticalDayShown", flag(v.criticalDayShown));
    out.line("outOfDateSaid", flag(v.outOfDateSaid));
    out.line("compared", flag(v.compared));
    out.line("option", whole(v.option));
    out.line("tableCount", whole(v.tableCount));
    out.line("termRow", whole(v.termRow));
    out.line("startTable", whole(v.startTable));
    out.line("todayTable", whole(v.todayTable));
    out.line("daysFromReference", whole(v.daysFromReference));
    out.line("daysToToday", whole(v.daysToToday));
}

// The days of the curve that are printed: every day of a short term; of a
// longer one the first, every 30th, the last, today and the last paying day
// with the day after it. Its sum, least and greatest gains cover the rest.
std::set<int> curveDays(const present::GainCurve &curve)
{
    const int n = int(curve.gains.size());
    std::set<int> days;
    for (int d = 1; d <= n; ++d) {
        if (n <= 100 || d == 1 || d % 30 == 0 || d == n || d == curve.today)
            days.insert(d);
    }
    if (curve.lastPayingDay) {
        for (int d : {*curve.lastPayingDay, *curve.lastPayingDay + 1}) {
            if (d >= 1 && d <= n)
                days.insert(d);
        }
    }
    return days;
}

void printCurveSummary(Out &out, const present::GainCurve &curve)
{
    double sum = 0;
    int missing = 0;
    std::optional<std::pair<double, int>> least;
    std::optional<std::pair<double, int>> greatest;
    for (std::size_t i = 0; i < curve.gains.size(); ++i) {
        const auto gain = curve.gains[i];
        if (!gain) {
            ++missing;
            continue;
        }
        sum += *gain;
        const std::pair<double, int> point{*gain, int(i) + 1};
        if (!least || point.first < least->first)
            least = point;
        if (!greatest || point.first > greatest->first)
            greatest = point;
    }
    const auto show = [](const std::optional<std::pair<double, int>> &p) {
        return p ? whole(p->second) + '=' + num(p->first) : kNone;
    };
    out.line("curve.sum", num(sum));
    out.line("curve.missing", whole(missing));
    out.line("curve.least", show(least));
    out.line("curve.greatest", show(greatest));
}

void printCurve(Out &out, const present::GainCurve &curve)
{
    out.line("curve.start", date(curve.start));
    out.line("curve.days", whole(int(curve.gains.size())));
    out.line("curve.today", whole(curve.today));
    out.line("curve.todayGain", num(curve.todayGain));
    out.line("curve.todayGainText", text(curve.todayGainText));
    out.line("curve.lastPayingDay", whole(curve.lastPayingDay));
    if (curve.lastPayingDay)
        out.line("curve.lastPayingDate", date(curve.dateOf(*curve.lastPayingDay)));
    out.line("curve.lastPayingDayText", text(curve.lastPayingDayText));
    out.line("curve.noComparison", text(curve.noComparison));
    out.line("curve.points", listOf(curveDays(curve), [&](int d) {
                 return whole(d) + '=' + num(curve.gains[std::size_t(d - 1)]);
             }));
    printCurveSummary(out, curve);
}

// The main window's values, as its handlers leave them, and those of its
// last press that compared, which the curve shows.
struct Window
{
    const Rates &rates;
    ratedata::Date today;
    present::MainValues values;
    present::MainValues compared;
    RecordingHost host;
};

// One step: "click" a day, "set_start" as a click would, "calculate", type
// an "amount", choose an "option", open the "curve" (or the
// "curve_of_values" the boxes hold). The window prints its values after a click
// and a press.
void runStep(Window &w, const Field &step, Out &out)
{
    const std::string what = step["do"].str();
    out.raw("-- " + what + '\n');
    if (what == "click") {
        const ratedata::Date day = dayOf(step["day"].str());
        out.line("day", date(day));
        out.line("shown", flag(present::onDateClick(w.values, w.rates.grid, day, w.today, w.host,
                                                    w.rates.failure)));
    } else if (what == "calculate") {
        present::onCalculate(w.values, w.rates.grid, w.today, w.host);
        if (!w.host.ended() && w.values.compared)
            w.compared = w.values;
    } else if (what == "set_start") {
        // The values a click leaves, without its checks: for rate files
        // that would not pass them.
        const ratedata::Date day = dayOf(step["day"].str());
        w.values.startDate = day.isValid() ? ratedata::dateText(day) : std::string();
        w.values.daysToToday = std::int16_t(step["days"].integer());
    } else if (what == "amount") {
        w.values.amount = typedText(step["text"].str());
    } else if (what == "option") {
        w.values.option = step["option"].integer();
    } else if (what == "curve" || what == "curve_of_values") {
        // The window draws the last press that compared; the core also
        // draws what the boxes hold now.
        const bool ofValues = what == "curve_of_values";
        const auto curve =
            ofValues || w.compared.compared
                ? present::gainCurveOf(ofValues ? w.values : w.compared, w.rates.grid, w.today)
                : std::nullopt;
        if (curve)
            printCurve(out, *curve);
        else
            out.line("curve", kNone);
    }
    w.host.printEvents(out);
    if (what == "click" || what == "calculate")
        printValues(out, w.values);
}

Field textField(const std::string &value)
{
    Field f;
    f.kind = Field::Kind::Text;
    f.text = value;
    return f;
}

Field stepOf(const std::string &what, const std::string &day = {})
{
    Field f;
    f.kind = Field::Kind::Object;
    f.fields["do"] = textField(what);
    f.fields["day"] = textField(day);
    return f;
}

// What a saver does first: picks the start date, presses 计算, opens the
// curve.
std::vector<Field> defaultSteps(const Field &s)
{
    return {stepOf("click", s["start"].str()), stepOf("calculate"), stepOf("curve")};
}

void runPress(const Field &s, const std::string &shippedPath, Out &out)
{
    const Rates rates = ratesOf(s, shippedPath);
    Window w{rates, dayOf(s["today"].str()), {}, {}, {}};
    w.values.tableCount = rates.grid.n1();
    if (s.has("amount"))
        w.values.amount = typedText(s["amount"].str());
    w.values.option = s["option"].integer();
    const present::DayRange range = present::pickableRange(w.today);
    out.line("today", date(w.today));
    out.line("pickable", date(range.first) + ".." + date(range.last));
    for (const Field &step : s.has("steps") ? s["steps"].items : defaultSteps(s)) {
        // Once the program has ended no handler runs.
        if (w.host.ended()) {
            out.line("ended", "no more steps");
            break;
        }
        runStep(w, step, out);
    }
}

// ---------------------------------------------------------------------------
// "tables": the rate-table window, and the rate steps behind its picture.

void printGrid(Out &out, const ratedata::RateGrid &grid)
{
    out.line("n1", whole(grid.n1()));
    out.line("tableCount", whole(grid.tableCount()));
    for (int table = 0; table < grid.tableCount(); ++table) {
        std::array<ratedata::Cell, ratedata::kRows> cells;
        for (int row = 0; row < ratedata::kRows; ++row)
            cells[std::size_t(row)] = grid.cell(row, table);
        out.line(indexed("grid", std::size_t(table)), listOf(cells, cell));
    }
}

void printRateSteps(Out &out, const present::RateSteps &steps)
{
    out.line("steps.names", texts(steps.names));
    out.line("steps.tables", listOf(steps.tables, [](int t) { return whole(t); }));
    out.line("steps.dates", listOf(steps.dates, [](ratedata::Date d) { return date(d); }));
    for (std::size_t j = 0; j < steps.rates.size(); ++j)
        out.line(indexed("steps.rates", j),
                 listOf(steps.rates[j], [](std::optional<double> r) { return num(r); }));
}

void runTables(const Field &s, const std::string &shippedPath, Out &out)
{
    const Rates rates = ratesOf(s, shippedPath);
    printGrid(out, rates.grid);
    present::RateTableValues window;
    for (int fill = 0; fill < s["fills"].integer(1); ++fill)
        present::fillTableList(window, rates.grid);
    out.line("tableDates", texts(window.tableDates));
    std::vector<int> positions;
    if (s.has("positions")) {
        for (const Field &p : s["positions"].items)
            positions.push_back(p.integer());
    } else {
        // Every table, then the first again past the end, and no choice.
        for (int p = 0; p <= rates.grid.tableCount(); ++p)
            positions.push_back(p);
        positions.push_back(-1);
    }
    for (int p : positions) {
        present::onChooseTable(window, rates.grid, p);
        out.line("choose", whole(p));
        out.line("rates", texts(window.rates));
        out.line("breakEvenDays", texts(window.breakEvenDays));
    }
    printRateSteps(out, present::rateSteps(calc::RateHistory(rates.grid)));
}

// ---------------------------------------------------------------------------
// "book": deposits and offers as the saver typed them, their rows, texts,
// totals and reminders, and their files written and read back.

std::string verdictName(calc::BookVerdict verdict)
{
    switch (verdict) {
    case calc::BookVerdict::RollOver:
        return "RollOver";
    case calc::BookVerdict::Keep:
        return "Keep";
    case calc::BookVerdict::Matured:
        return "Matured";
    case calc::BookVerdict::CannotCompare:
        break;
    }
    return "CannotCompare";
}

std::string causeName(calc::BookRow::Cause cause)
{
    using Cause = calc::BookRow::Cause;
    switch (cause) {
    case Cause::None:
        return "None";
    case Cause::StartAfterToday:
        return "StartAfterToday";
    case Cause::NoTableOnStart:
        return "NoTableOnStart";
    case Cause::NoTableToday:
        return "NoTableToday";
    case Cause::RateNotANumber:
        return "RateNotANumber";
    case Cause::AmountTooLarge:
        break;
    }
    return "AmountTooLarge";
}

std::string rowFields(const calc::BookRow &row)
{
    const std::string notANumber =
        row.rateNotANumber ? whole(row.rateNotANumber->table) + '/' + whole(row.rateNotANumber->row)
                           : kNone;
    return "maturity=" + date(row.maturity) + " daysLeft=" + whole(row.daysLeft) +
           " depositRate=" + num(row.depositRate) +
           " depositRateTable=" + whole(row.depositRateTable) +
           " interestAtMaturity=" + num(row.interestAtMaturity) +
           " interestRolledOver=" + num(row.interestRolledOver) +
           " gainToday=" + num(row.gainToday) + " verdict=" + verdictName(row.verdict) +
           " cause=" + causeName(row.cause) + " rateNotANumber=" + notANumber +
           " lastDayToRollOver=" + date(row.lastDayToRollOver) +
           " lastDayPassed=" + flag(row.lastDayPassed) + " rounds=" + whole(row.rounds) +
           " roundStart=" + date(row.roundStart) + " roundAmount=" + num(row.roundAmount) +
           " unclaimedInterest=" + num(row.unclaimedInterest) +
           " bestOffer=" + (row.bestOffer ? whole(int(*row.bestOffer)) : kNone) +
           " bestRate=" + num(row.bestRate);
}

std::string depositFields(const calc::BookDeposit &d)
{
    return "bank=" + quoted(d.bank) + " amount=" + num(d.amount) +
           " term=" + (d.term ? quoted(d.term->caption) : kNone) + " start=" + date(d.start) +
           " rate=" + num(d.rate) + " auto=" + flag(d.autoRollover);
}

std::string offerFields(const calc::Offer &o)
{
    return quoted(calc::termName(o.term)) + " rate=" + num(o.rate) + " bank=" + quoted(o.bank) +
           " kind=" + quoted(calc::offerKindName(o.kind)) + " minimum=" + num(o.minimum) +
           " lastDay=" + date(o.lastDay);
}

void printNewRates(Out &out, const std::string &key, const calc::NewRates &newRates)
{
    out.line(key + "_demand", newRates.demand ? offerFields(*newRates.demand) : kNone);
    for (std::size_t i = 0; i < newRates.offers.size(); ++i)
        out.line(indexed(key, i), offerFields(newRates.offers[i]));
}

void printProblems(Out &out, const std::vector<calc::FileProblem> &problems)
{
    for (std::size_t i = 0; i < problems.size(); ++i)
        out.line(indexed("problem", i), "line=" + whole(problems[i].line) +
                                            " what=" + quoted(present::problemText(problems[i])));
}

void printReadDeposits(Out &out, const calc::ReadDeposits &read)
{
    out.line("deposits", whole(int(read.deposits.size())));
    for (std::size_t i = 0; i < read.deposits.size(); ++i)
        out.line(indexed("deposit", i), depositFields(read.deposits[i]));
    printProblems(out, read.problems);
}

void printReadNewRates(Out &out, const calc::ReadNewRates &read)
{
    printNewRates(out, "offer", read.newRates);
    printProblems(out, read.problems);
}

struct TypedBook
{
    std::vector<calc::BookDeposit> deposits;
    calc::NewRates newRates;
};

// The deposits and offers as the book window takes them; a field that does
// not read is said, and its deposit or offer left out.
TypedBook typedBook(const Field &s, Out &out)
{
    TypedBook book;
    for (std::size_t i = 0; i < s["deposits"].items.size(); ++i) {
        const Field &f = s["deposits"].items[i];
        calc::BookDeposit d;
        d.bank = typedText(f["bank"].str());
        const auto amount = calc::readBookAmount(typedText(f["amount"].str()));
        d.term = calc::termOfCaption(typedText(f["term"].str()));
        const auto start = calc::readBookDate(typedText(f["start"].str()));
        const std::string rate = f["rate"].str();
        d.rate = calc::readBookRate(typedText(rate));
        // A rate left empty is the table's.
        const bool noRate = rate.find_first_not_of(" \t") == std::string::npos;
        if (!amount || !d.term || !start || (!noRate && !d.rate)) {
            out.line(indexed("not_taken", i), "deposit");
            continue;
        }
        d.amount = *amount;
        d.start = *start;
        d.autoRollover = f["auto"].integer() != 0;
        book.deposits.push_back(d);
    }
    for (const Field &f : s["offers"].items) {
        const std::string term = typedText(f["term"].str());
        present::TypedOffer typed;
        typed.term = calc::termOfCaption(term);
        typed.rate = typedText(f["rate"].str());
        typed.bank = f["bank"].str();
        typed.kind =
            f["kind"].str() == "大额存单" ? calc::OfferKind::LargeCd : calc::OfferKind::Time;
        typed.minimum = typedText(f["minimum"].str());
        typed.lastDay = typedText(f["lastDay"].str());
        if (term == calc::termName(nullptr) && calc::readBookRate(typed.rate)) {
            calc::Offer demand;
            demand.rate = *calc::readBookRate(typed.rate);
            demand.bank = present::typedBank(typed.bank);
            book.newRates.demand = demand;
        } else if (const auto offer = present::offerOf(typed)) {
            book.newRates.offers.push_back(*offer);
        } else {
            out.line("not_taken", "offer " + quoted(term));
        }
    }
    return book;
}

void printNewRatesToday(Out &out, const calc::BookDay &day)
{
    for (int row = ratedata::kDemandRow; row < ratedata::kRows; ++row) {
        const calc::NewRate &r =
            row == ratedata::kDemandRow ? day.demandRate() : day.tableRateToday(row);
        out.line(indexed("newRate", std::size_t(row - ratedata::kDemandRow)),
                 "rate=" + num(r.rate) + " offered=" + flag(r.offered) + " bank=" + quoted(r.bank) +
                     " table=" + whole(r.table) + " tableDate=" + date(r.tableDate));
    }
}

void printBookFiles(Out &out, const TypedBook &book)
{
    const std::string deposits = calc::depositsCsv(book.deposits);
    out.line("depositsCsv", escaped(deposits));
    const calc::ReadDeposits readDeposits = calc::readDepositsCsv(deposits, golden::decodeGbk);
    if (readDeposits.deposits == book.deposits && readDeposits.problems.empty())
        out.line("depositsRead", "the same");
    else
        printReadDeposits(out, readDeposits);
    const std::string newRates = calc::newRatesCsv(book.newRates);
    out.line("newRatesCsv", escaped(newRates));
    const calc::ReadNewRates readNewRates = calc::readNewRatesCsv(newRates, golden::decodeGbk);
    if (readNewRates.newRates == book.newRates && readNewRates.problems.empty())
        out.line("newRatesRead", "the same");
    else
        printReadNewRates(out, readNewRates);
}

// The lines by bank, and each row's best choice and each offer's state with
// the mark of a rollover past the insurance limit.
void printBanks(Out &out, const calc::RateHistory &history, const TypedBook &book,
                const std::vector<calc::BookRow> &rows, ratedata::Date today)
{
    const calc::BankBook banks = calc::bankBook(book.deposits, rows, book.newRates);
    for (std::size_t i = 0; i < banks.lines.size(); ++i)
        out.line(indexed("bank", i), texts(present::bankLineTexts(banks.lines[i])));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto row = present::bookRowTexts(history, book.newRates, book.deposits[i], rows[i]);
        present::markRowAboveLimit(row, banks.rowOverLimit(i));
        const std::string &best = row[present::kBestColumn];
        out.line(indexed("best", i), quoted(best));
    }
    for (std::size_t i = 0; i < book.newRates.offers.size(); ++i) {
        auto offer = present::offerTexts(book.newRates.offers[i], today);
        present::markOfferAboveLimit(offer, banks.offerOverLimit(i));
        const std::string &state = offer[present::kOfferStateColumn];
        out.line(indexed("offerState", i), quoted(state));
    }
}

void runBook(const Field &s, const std::string &shippedPath, Out &out)
{
    const Rates rates = ratesOf(s, shippedPath);
    const calc::RateHistory history(rates.grid);
    const ratedata::Date today = dayOf(s["today"].str());
    const TypedBook book = typedBook(s, out);
    const calc::BookDay day(history, book.newRates, today);
    out.line("today", date(today));
    printNewRatesToday(out, day);
    const std::vector<calc::BookRow> rows = calc::bookRows(day, book.deposits);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out.line(indexed("row", i), rowFields(rows[i]));
        out.line(indexed("texts", i),
                 texts(present::bookRowTexts(history, book.newRates, book.deposits[i], rows[i])));
    }
    out.line("headers", texts(present::bookHeaders()));
    out.line("totals", text(present::bookTotals(book.deposits, rows, s["unread"].integer())));
    out.line("reminders", text(present::bookReminders(book.deposits, rows, today, book.newRates)));
    if (s.has("banks"))
        printBanks(out, history, book, rows, today);
    printBookFiles(out, book);
}

// ---------------------------------------------------------------------------
// "csv": a book's file as bytes ("hex") or as UTF-8 text, read.

void runCsv(const Field &s, Out &out)
{
    const std::string file = s.has("hex") ? bytesOfHex(s["hex"].str()) : s["text"].str();
    if (s["file"].str() == "new_rates")
        printReadNewRates(out, calc::readNewRatesCsv(file, golden::decodeGbk));
    else
        printReadDeposits(out, calc::readDepositsCsv(file, golden::decodeGbk));
}

// ---------------------------------------------------------------------------
// "input": what the saver types into the book, read strictly.

void runInput(const Field &s, Out &out)
{
    const auto &items = s["texts"].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string t = typedText(items[i].str());
        const calc::Term *term = calc::termOfCaption(t);
        out.line(indexed("text", i), quoted(t));
        out.line("read", "amount=" + num(calc::readBookAmount(t)) + " rate=" +
                             num(calc::readBookRate(t)) + " date=" + date(calc::readBookDate(t)) +
                             " term=" + (term ? whole(term->option) : kNone));
    }
    const ratedata::Date today = dayOf(s["today"].str());
    const auto &typed = s["typed"].items;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto bad = present::badDepositInput(typedText(typed[i]["amount"].str()),
                                                  typedText(typed[i]["start"].str()),
                                                  typedText(typed[i]["rate"].str()), today);
        out.line(indexed("typed", i), bad ? quoted(*bad) : kNone);
    }
}

// ---------------------------------------------------------------------------
// "values": ratedata's value texts, and the book's money and rate texts.

// A number given as a JSON number or as text ("inf", "nan", "-0", digits
// read to the nearest double).
double numberOf(const Field &f)
{
    if (f.kind == Field::Kind::Number)
        return f.number;
    double value = 0;
    const std::string &t = f.text;
    const auto [end, ec] = ratedata::doubleFromChars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) {
        std::fprintf(stderr, "not a number: %s\n", t.c_str());
        std::exit(2);
    }
    return value;
}

void printText(Out &out, std::size_t i, const std::string &t)
{
    const ratedata::Cell c = t;
    out.line(indexed("text", i), quoted(t));
    out.line("read", "trim=" + quoted(std::string(ratedata::trimBlanks(t))) + " amount=" +
                         num(ratedata::readAmount(t)) + " number=" + num(ratedata::readNumber(c)) +
                         " date=" + date(ratedata::readDate(c)) +
                         " cell=" + quoted(ratedata::cellText(c)));
}

void printNumber(Out &out, std::size_t i, double v)
{
    const auto shown = ratedata::numberText(v);
    const bool isWhole = v == double(int(std::clamp(v, -2e9, 2e9))) && std::abs(v) < 2e9;
    out.line(indexed("number", i), num(v));
    out.line("shown", "text=" + (shown ? quoted(*shown) : kNone) +
                          " value=" + num(ratedata::shownValue(v)) +
                          " readBack=" + (shown ? num(ratedata::readAmount(*shown)) : kNone) +
                          " whole=" + (isWhole ? quoted(ratedata::wholeText(int(v))) : kNone));
    out.line("book", "money=" + quoted(present::moneyText(v)) + " rate=" +
                         quoted(present::rateText(v)) + " shownMoney=" + num(calc::shownMoney(v)));
}

void runValues(const Field &s, Out &out)
{
    for (std::size_t i = 0; i < s["texts"].items.size(); ++i)
        printText(out, i, typedText(s["texts"].items[i].str()));
    for (std::size_t i = 0; i < s["numbers"].items.size(); ++i)
        printNumber(out, i, numberOf(s["numbers"].items[i]));
    for (const Field &d : s["dates"].items) {
        const ratedata::Date from = dayOf(d["from"].str());
        const ratedata::Date to = dayOf(d["to"].str());
        out.line("days", date(from) + ".." + date(to) + '=' +
                             whole(ratedata::dayDifference(from, to)) +
                             " readBack=" + date(ratedata::readDate(ratedata::dateText(from))));
    }
    for (const Field &line : s["lines_hex"].items) {
        const std::string bytes = bytesOfHex(line.str());
        out.line("line", line.str());
        out.line("decoded", quoted(ratedata::decodeLine(bytes, golden::decodeGbk)) +
                                " gbk=" + quoted(golden::decodeGbk(bytes)));
    }
}

// ---------------------------------------------------------------------------

void runScenario(const Field &s, const std::string &shippedPath, Out &out)
{
    const std::string kind = s["kind"].str();
    out.raw("== " + s["id"].str() + '\n');
    out.line("kind", kind);
    if (kind == "press")
        runPress(s, shippedPath, out);
    else if (kind == "tables")
        runTables(s, shippedPath, out);
    else if (kind == "book")
        runBook(s, shippedPath, out);
    else if (kind == "csv")
        runCsv(s, out);
    else if (kind == "input")
        runInput(s, out);
    else if (kind == "values")
        runValues(s, out);
    else
        out.line("unknown", "kind");
}

} // namespace

int main(int argc, char **argv)
{
    const std::string shipped = argc > 1 ? argv[1] : SHIPPED_RATE_FILE;
    Out out;
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        if (line.empty())
            continue;
        const auto scenario = readScenario(line);
        if (!scenario) {
            std::fprintf(stderr, "line %ld: not a JSON object\n", number);
            return 2;
        }
        runScenario(*scenario, shipped, out);
        out.flush();
    }
    return 0;
}
