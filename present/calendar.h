// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's reminders as a calendar file (iCalendar, as a phone's or a
// desktop's calendar imports it): each deposit's maturity and, where
// rolling over pays, its last day to do so, each an all-day event with an
// alarm 7 days before. The same deposit gives the same events' UIDs at
// every export, so that importing the file again updates them in place.
#pragma once

#include "present/core.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace present {

namespace texts {
// 导出日历: its save box, and the calendar's name in the saver's calendar.
inline const std::string kCalendarExportTitle = "导出日历";
inline const std::string kCalendarName = "存单簿";
} // namespace texts

// One all-day event of the calendar, in the book's words.
struct CalendarEvent
{
    std::string uid;
    Date day;
    std::string summary;
    std::string description;
    std::string alarm; // what the alarm 7 days before says
};

// The events of a book on its day: for each deposit in the book's order its
// maturity, then, where rolling over pays today, its last day to do so.
[[nodiscard]] std::vector<CalendarEvent> calendarEvents(const BookDay &day,
                                                        const std::vector<BookDeposit> &deposits,
                                                        const std::vector<BookRow> &rows);

// The calendar file's bytes: UTF-8, each line ended by CR LF and folded at
// 75 bytes; every event stamped with `stamp` at midnight UTC (the day of
// the export: the clock is the caller's).
[[nodiscard]] std::string calendarFile(const std::vector<CalendarEvent> &events, Date stamp);

// 导出日历's file: the events of the book's rows on their day, stamped with
// that day. The desktop and the phone page both write it so.
[[nodiscard]] std::string bookCalendar(const BookDay &day, const std::vector<BookDeposit> &deposits,
                                       const std::vector<BookRow> &rows);

// "存单簿日历-2026-12-24.ics".
[[nodiscard]] std::string calendarFileName(Date today);

// The parts, for the tests.
// A text as a calendar value: \ ; , escaped, each line break \n.
[[nodiscard]] std::string calendarText(std::string_view text);
// A content line, folded: at most 75 bytes a line, never within a UTF-8
// character, each line after the first begun by a space; CR LF after each.
[[nodiscard]] std::string foldedLine(std::string_view line);
// The 64-bit FNV-1a hash of the bytes.
[[nodiscard]] std::uint64_t fnv1a(std::string_view bytes);
// What names a deposit across exports: the hash of what the saver typed
// (bank, amount, term, start) in hex, and which of the book's deposits
// typed alike it is (1 for the first).
[[nodiscard]] std::string depositKey(const BookDeposit &deposit, int occurrence);

} // namespace present
