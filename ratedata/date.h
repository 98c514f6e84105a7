// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A calendar day of the proleptic Gregorian calendar, as the calculator
// counts days: by its Julian day number, and by year, month and day. A date
// made of a day that does not exist, and the default date, are null.
#pragma once

#include <cstdint>
#include <string>

namespace ratedata {

class Date
{
public:
    // The null date.
    constexpr Date() = default;
    // The day of the year, month (1 to 12) and day of the month; null where
    // no such day exists (year 0 included).
    Date(int year, int month, int day);

    [[nodiscard]] static Date fromJulianDay(std::int64_t julianDay);
    [[nodiscard]] static bool isLeapYear(int year);
    [[nodiscard]] static int daysInMonth(int year, int month);

    [[nodiscard]] constexpr bool isValid() const { return m_jd != kNullDay; }
    [[nodiscard]] constexpr bool isNull() const { return m_jd == kNullDay; }
    [[nodiscard]] constexpr std::int64_t toJulianDay() const { return m_jd; }

    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;

    // The day `days` later (earlier when negative); null stays null.
    [[nodiscard]] Date addDays(std::int64_t days) const;
    // The same day of the month, `months` later, or that month's last day
    // where it has no such day; null stays null.
    [[nodiscard]] Date addMonths(int months) const;
    // The same day, `years` later; the 29th of February becomes the 28th in
    // a year that is not a leap year.
    [[nodiscard]] Date addYears(int years) const;
    // Days from this date to `other`: negative when `other` lies before.
    // Zero where either is null.
    [[nodiscard]] std::int64_t daysTo(Date other) const;

    // yyyy-MM-dd, the empty text for the null date.
    [[nodiscard]] std::string isoText() const;

    friend constexpr bool operator==(Date a, Date b) { return a.m_jd == b.m_jd; }
    friend constexpr bool operator!=(Date a, Date b) { return a.m_jd != b.m_jd; }
    friend constexpr bool operator<(Date a, Date b) { return a.m_jd < b.m_jd; }
    friend constexpr bool operator<=(Date a, Date b) { return a.m_jd <= b.m_jd; }
    friend constexpr bool operator>(Date a, Date b) { return a.m_jd > b.m_jd; }
    friend constexpr bool operator>=(Date a, Date b) { return a.m_jd >= b.m_jd; }

private:
    struct Ymd
    {
        int year;
        int month;
        int day;
    };
    [[nodiscard]] Ymd ymd() const;

    static constexpr std::int64_t kNullDay = INT64_MIN;
    std::int64_t m_jd = kNullDay;
};

} // namespace ratedata
