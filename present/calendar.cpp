// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's calendar: its events in the book's words, and the file's
// lines as calendars read them.
#include "present/calendar.h"

#include "present/book_texts.h"
#include "ratedata/text.h"
#include "ratedata/value_text.h"

#include <cstdio>
#include <map>
#include <tuple>

namespace present {
namespace {

// A day as the calendar writes it: 20261224.
std::string compactDate(Date day)
{
    // The modulo holds a longer year to four digits, since the date has fixed places for year,
    // month and day with no separators.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.year() % 10000, day.month(), day.day());
    return text;
}

CalendarEvent maturityEvent(const BookDeposit &deposit, const BookRow &row, const std::string &key)
{
    const std::string name = depositName(deposit);
    const std::string maturity = ratedata::dateText(row.maturity);
    // A deposit rolled on automatically: its current round.
    std::string description =
        row.rounds > 0 ? ratedata::arg("%1，已自动转存%2次，本轮%3起存，%4到期。",
                                       {name, std::to_string(row.rounds),
                                        ratedata::dateText(row.roundStart), maturity})
                       : ratedata::arg("%1，%2起存，%3到期。",
                                       {name, ratedata::dateText(deposit.start), maturity});
    // The interest is mentioned only where the row has a figure; the event is made either way.
    if (row.interestAtMaturity)
        description += "到期利息" + moneyText(*row.interestAtMaturity) + "元。";
    if (deposit.autoRollover)
        description += "到期自动转存。";
    // The suffix keeps this event apart from the same deposit's last-day event, which shares the
    // key. Changing it would make calendars take the next export's events for new ones.
    return {key + "-maturity@rollover", row.maturity, "存单到期：" + name, description,
            "7天后到期：" + name};
}

// Where rolling over pays best and what it gains, as the book's verdict
// names it, on the day of the export.
CalendarEvent lastDayEvent(const BookDay &day, const BookDeposit &deposit, const BookRow &row,
                           const std::string &key)
{
    const std::string name = depositName(deposit);
    // Read without a check: calendarEvents calls this only for a row that has the day.
    const Date last = *row.lastDayToRollOver;
    // When there is no wording for the best choice, the description falls back to naming the last
    // day itself.
    const std::string best = bestChoiceText(day.newRates(), deposit, row);
    const std::string description =
        ratedata::arg("%1：按%2的利率，%3。",
                      {name, ratedata::dateText(day.today()),
                       best.empty() ? "最晚" + ratedata::dateText(last) + "转存划算" : best});
    return {key + "-lastday@rollover", last, "最晚转存日：" + name, description,
            "7天后是最晚转存日：" + name};
}

// A property's line: its name, then its value as written.
void addLine(std::string &file, std::string_view name, std::string_view value)
{
    // Name and value are folded together because the limit is on the whole line. The value is
    // written as given, so free text has to pass through calendarText first.
    std::string line(name);
    line += ':';
    line += value;
    file += foldedLine(line);
}

void addEvent(std::string &file, const CalendarEvent &event, const std::string &stamp)
{
    addLine(file, "BEGIN", "VEVENT");
    addLine(file, "UID", event.uid);
    addLine(file, "DTSTAMP", stamp);
    addLine(file, "DTSTART;VALUE=DATE", compactDate(event.day));
    // In iCalendar the end date is exclusive: an event on 20261224 ends on 20261225 and fills just
    // the one day.
    addLine(file, "DTEND;VALUE=DATE", compactDate(event.day.addDays(1)));
    addLine(file, "SUMMARY", calendarText(event.summary));
    addLine(file, "DESCRIPTION", calendarText(event.description));
    // A reminder, not an appointment: the day stays free.
    addLine(file, "TRANSP", "TRANSPARENT");
    // The alarm has to be closed before the event, since it is nested within it. A DISPLAY alarm
    // needs a DESCRIPTION of its own.
    addLine(file, "BEGIN", "VALARM");
    addLine(file, "ACTION", "DISPLAY");
    addLine(file, "DESCRIPTION", calendarText(event.alarm));
    // Seven days before the event's start. The alarm texts above say 7天后, so the two must change
    // together.
    addLine(file, "TRIGGER", "-P7D");
    addLine(file, "END", "VALARM");
    addLine(file, "END", "VEVENT");
}

} // namespace

std::vector<CalendarEvent> calendarEvents(const BookDay &day,
                                          const std::vector<BookDeposit> &deposits,
                                          const std::vector<BookRow> &rows)
{
    std::vector<CalendarEvent> events;
    // How many deposits typed alike came before, by their key's hash.
    std::map<std::string, int> seen;
    // rows[i] must belong to deposits[i]. Where the lists differ in length, the surplus is left
    // out.
    for (std::size_t i = 0; i < deposits.size() && i < rows.size(); ++i) {
        const BookDeposit &deposit = deposits[i];
        const BookRow &row = rows[i];
        // Occurrence 0 serves only to look up the count and is not written to the file. Two
        // deposits typed alike share this key, then get UIDs ending in -1 and -2; if one is
        // removed, the other is -1 at the next export.
        const std::string key = depositKey(deposit, 0);
        const std::string uid = depositKey(deposit, ++seen[key]);
        // A row without a valid maturity date gets no maturity event.
        if (row.maturity.isValid())
            events.push_back(maturityEvent(deposit, row, uid));
        // The day must exist before lastDayEvent reads it, and a day already passed gets no
        // reminder.
        if (row.verdict == BookVerdict::RollOver && row.lastDayToRollOver && !row.lastDayPassed)
            events.push_back(lastDayEvent(day, deposit, row, uid));
    }
    return events;
}

std::string calendarFile(const std::vector<CalendarEvent> &events, Date stamp)
{
    // Made from the date passed in and not from the clock, so the same events and stamp give the
    // same bytes.
    const std::string stamped = compactDate(stamp) + "T000000Z";
    std::string file;
    addLine(file, "BEGIN", "VCALENDAR");
    addLine(file, "VERSION", "2.0");
    addLine(file, "PRODID", "-//The rollover authors//加息转存计算器//ZH");
    addLine(file, "CALSCALE", "GREGORIAN");
    addLine(file, "METHOD", "PUBLISH");
    addLine(file, "X-WR-CALNAME", calendarText(texts::kCalendarName));
    for (const CalendarEvent &event : events)
        addEvent(file, event, stamped);
    addLine(file, "END", "VCALENDAR");
    return file;
}

std::string bookCalendar(const BookDay &day, const std::vector<BookDeposit> &deposits,
                         const std::vector<BookRow> &rows)
{
    return calendarFile(calendarEvents(day, deposits, rows), day.today());
}

std::string calendarFileName(Date today)
{
    return "存单簿日历-" + ratedata::dateText(today) + ".ics";
}

std::string calendarText(std::string_view text)
{
    std::string escaped;
    // Going byte by byte is sound in UTF-8, where every byte of a longer character is 0x80 or
    // above and cannot be mistaken for one of these signs.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // Writes a backslash and the letter n, not a line break, which would end the property.
            escaped += "\\n";
        } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            // The cast in the test above matters where char is signed: the bytes of Chinese text
            // would be negative and turn into spaces. Here they pass unchanged, and only DEL is
            // replaced.
            escaped += c == 0x7f ? ' ' : c;
        } else {
            // No other control character is allowed in a value.
            escaped += ' ';
        }
    }
    return escaped;
}

std::string foldedLine(std::string_view line)
{
    constexpr std::size_t kMostBytes = 75;
    // UTF-8 bytes of the form 10xxxxxx continue a character, so a line must not be cut just before
    // one. The end of the text counts as a clean cut.
    const auto continuation = [&](std::size_t at) {
        return at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80;
    };
    std::string folded;
    std::size_t at = 0;
    // Each line after the first begins with a space, one of its 75 bytes.
    for (std::size_t room = kMostBytes; line.size() - at > room; room = kMostBytes - 1) {
        std::size_t end = at + room;
        // Steps back to the start of a character: one that begins at byte 74 moves whole to the
        // next line. Stopping at at + 1 means each pass takes at least one byte, so malformed text
        // cannot hold the loop forever.
        while (end > at + 1 && continuation(end))
            --end;
        folded.append(line.substr(at, end - at));
        folded += "\r\n ";
        at = end;
    }
    // What remains fits its line. A line of 160 ASCII bytes is cut into 75, 74 and 11, and one of
    // exactly 75 is not folded.
    folded.append(line.substr(at));
    folded += "\r\n";
    return folded;
}

std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // Without the cast, a byte of 0x80 or above could be sign-extended where char is signed
        // and change the upper bits, giving another hash on another platform. The multiplication
        // is meant to wrap at 64 bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string depositKey(const BookDeposit &deposit, int occurrence)
{
    // The fields apart by a byte no typed text holds.
    const std::string typed = ratedata::joined(
        {deposit.bank, moneyText(deposit.amount), deposit.term->caption, deposit.start.isoText()},
        "\x1f");
    char text[40];
    // Padded to 16 digits. The cast matches %llx, as std::uint64_t may be a different type.
    std::snprintf(text, sizeof text, "%016llx-%d", static_cast<unsigned long long>(fnv1a(typed)),
                  occurrence);
    return text;
}

} // namespace present
