// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the calendar files of a small fixture book for check_calendar.py,
// which reads them back with a calendar library of its own: the book on
// 2026-12-22 as book.ics, and on 2027-01-11, holding two of its deposits
// among others, as later.ics.
#include "present/calendar.h"

#include "support/rate_fixtures.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using calc::BookDeposit;
using ratedata::Date;

namespace {

BookDeposit deposit(const char *bank, double amount, const char *caption, Date start,
                    std::optional<double> rate = std::nullopt)
{
    BookDeposit d;
    d.bank = bank;
    d.amount = amount;
    d.term = calc::termOfCaption(caption);
    d.start = start;
    d.rate = rate;
    return d;
}

bool writeCalendar(const std::string &path, const std::vector<BookDeposit> &deposits, Date today)
{
    // One-year rates of 1.50 from 2020 and of 2.00 from 2026-06-01; the
    // other terms' stay.
    const ratedata::RateGrid grid =
        fixtures::grid({QStringList{"2020-01-01"} + fixtures::rates("0.35", "1.50"),
                        QStringList{"2026-06-01"} + fixtures::rates("0.35", "2.00")});
    const calc::RateHistory history(grid);
    const calc::BookDay day(history, calc::NewRates(), today);
    const auto events = present::calendarEvents(day, deposits, calc::bookRows(day, deposits));
    std::ofstream file(path, std::ios::binary);
    file << present::calendarFile(events, today);
    return bool(file.flush());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_calendar <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const BookDeposit paying = deposit("甲银行", 10000, "一年", Date(2026, 12, 1), 1.5);
    const BookDeposit kept = deposit("乙银行", 5000, "三月", Date(2026, 11, 1), 3.0);
    const std::vector<BookDeposit> book{
        paying, kept, deposit("丙银行,储蓄所", 20000, "六月", Date(2026, 1, 15)),
        deposit("某某农村商业银行股份有限公司城东支行第二储蓄所；备注：定期\\存折", 30000, "六月",
                Date(2026, 8, 31)),
        paying};
    const std::vector<BookDeposit> later{deposit("丁银行", 8000, "二年", Date(2025, 6, 30)), kept,
                                         paying};
    if (!writeCalendar(folder + "/book.ics", book, Date(2026, 12, 22)) ||
        !writeCalendar(folder + "/later.ics", later, Date(2027, 1, 11))) {
        std::cerr << "write_calendar: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
