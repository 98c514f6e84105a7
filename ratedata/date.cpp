// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Days to year, month and day and back, by the civil-calendar arithmetic of
// 400-year eras, and the month and year steps that keep the day of the month.
#include "ratedata/date.h"

#include <cstdio>

namespace ratedata {
namespace {

// The Julian day number of 1970-01-01.
constexpr std::int64_t kUnixEpochJulianDay = 2440588;

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

bool Date::isLeapYear(int year)
{
    // The calendar has no year 0: 1 BC is year -1, and a leap year.
    if (year < 1)
        ++year;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || year == 0)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

Date::Date(int year, int month, int day)
{
    if (day < 1 || day > daysInMonth(year, month))
        return;
    // Years before 1 count from -1: shift them onto the astronomical count.
    const std::int64_t astronomical = year < 0 ? year + 1 : year;
    m_jd = daysFromCivil(astronomical, month, day) + kUnixEpochJulianDay;
}

Date Date::fromJulianDay(std::int64_t julianDay)
{
    Date date;
    date.m_jd = julianDay;
    return date;
}

Date::Ymd Date::ymd() const
{
    const std::int64_t z = m_jd - kUnixEpochJulianDay + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    if (y <= 0)
        --y;
    return {int(y), m, d};
}

int Date::year() const
{
    return isValid() ? ymd().year : 0;
}

int Date::month() const
{
    return isValid() ? ymd().month : 0;
}

int Date::day() const
{
    return isValid() ? ymd().day : 0;
}

Date Date::addDays(std::int64_t days) const
{
    return isValid() ? fromJulianDay(m_jd + days) : Date();
}

Date Date::addMonths(int months) const
{
    if (!isValid())
        return {};
    const Ymd d = ymd();
    // Months counted from year 1, with no year 0 between -1 and 1.
    const std::int64_t astronomical = d.year < 0 ? d.year + 1 : d.year;
    const std::int64_t total = astronomical * 12 + (d.month - 1) + months;
    std::int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = int(total - year * 12) + 1;
    if (year <= 0)
        --year;
    const int last = daysInMonth(int(year), month);
    return Date(int(year), month, d.day < last ? d.day : last);
}

Date Date::addYears(int years) const
{
    if (!isValid())
        return {};
    const Ymd d = ymd();
    int year = d.year + years;
    // Stepping over year 0, which the calendar does not have.
    if (d.year > 0 && year <= 0)
        --year;
    else if (d.year < 0 && year >= 0)
        ++year;
    const int last = daysInMonth(year, d.month);
    return Date(year, d.month, d.day < last ? d.day : last);
}

std::int64_t Date::daysTo(Date other) const
{
    return isValid() && other.isValid() ? other.m_jd - m_jd : 0;
}

std::string Date::isoText() const
{
    if (!isValid())
        return {};
    const Ymd d = ymd();
    if (d.year < 0 || d.year > 9999)
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer;
}

} // namespace ratedata
