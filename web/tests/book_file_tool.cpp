// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own book store, run alone for the phone page's tests: it
// reads 存单簿.csv in a folder as the desktop program opens it, or writes
// one as the desktop program saves it, or writes the book's 导出日历 file as
// the desktop program does.
//
//   book_file_tool read FOLDER    one deposit a line on stdout
//   book_file_tool write FOLDER   one deposit a line from stdin
//   book_file_tool calendar FOLDER RATES TODAY
//                                 the calendar file of the book in FOLDER
//                                 on TODAY (yyyy-mm-dd) over the rate file
//                                 RATES, on stdout
//
// A deposit's line is its fields, tab-separated: bank, amount (%.17g),
// option (1-6), start (yyyy-mm-dd), rate (%.17g, empty for the table's) and
// the 自动转存 mark (1 or 0).
// A line of the file that does not read goes to stderr as "problem LINE
// TEXT", and the tool exits 1.
#include "calc/book.h"
#include "calc/terms.h"
#include "present/book_view.h"
#include "present/calendar.h"
#include "ratedata/value_text.h"
#include "store/book_store.h"
#include "store/rate_file.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

int readBook(const QString &folder)
{
    store::BookStore book(folder);
    book.open();
    for (const calc::FileProblem &problem : book.bookProblems())
        std::cerr << "problem " << problem.line << ' ' << present::problemText(problem) << '\n';
    if (!book.bookProblems().empty())
        return 1;
    for (const calc::BookDeposit &d : book.deposits())
        std::cout << d.bank << '\t' << number(d.amount) << '\t' << (d.term ? d.term->option : 0)
                  << '\t' << ratedata::dateText(d.start) << '\t'
                  << (d.rate ? number(*d.rate) : std::string()) << '\t' << (d.autoRollover ? 1 : 0)
                  << '\n';
    return 0;
}

std::vector<std::string> fieldsOf(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

std::optional<calc::BookDeposit> depositOf(const std::string &line)
{
    const std::vector<std::string> f = fieldsOf(line);
    if (f.size() != 6)
        return std::nullopt;
    calc::BookDeposit d;
    d.bank = f[0];
    const auto amount = calc::readBookAmount(f[1]);
    d.term = calc::termOfOption(std::atoi(f[2].c_str()));
    const auto start = calc::readBookDate(f[3]);
    d.rate = calc::readBookRate(f[4]);
    if (!amount || !d.term || !start || (!f[4].empty() && !d.rate))
        return std::nullopt;
    d.amount = *amount;
    d.start = *start;
    d.autoRollover = f[5] == "1";
    return d;
}

int writeBook(const QString &folder)
{
    std::vector<calc::BookDeposit> deposits;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto deposit = depositOf(line);
        if (!deposit) {
            std::cerr << "not a deposit: " << line << '\n';
            return 2;
        }
        deposits.push_back(*deposit);
    }
    store::BookStore book(folder);
    book.open();
    if (const auto error = book.save(deposits, {})) {
        std::cerr << error->toStdString() << '\n';
        return 1;
    }
    return 0;
}

int writeCalendar(const QString &folder, const QString &rateFile, const std::string &today)
{
    const auto day = calc::readBookDate(today);
    const ratedata::LoadedRates rates = store::loadRateFile(rateFile);
    if (!day || rates.failure) {
        std::cerr << "no date or no rates\n";
        return 2;
    }
    store::BookStore book(folder);
    book.open();
    const calc::RateHistory history(rates.grid);
    const calc::BookDay bookDay(history, book.newRates(), *day);
    std::cout << present::bookCalendar(bookDay, book.deposits(),
                                       calc::bookRows(bookDay, book.deposits()));
    return std::cout.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc >= 3 ? argv[1] : "";
    if (what == "read" && argc == 3)
        return readBook(QString::fromLocal8Bit(argv[2]));
    if (what == "write" && argc == 3)
        return writeBook(QString::fromLocal8Bit(argv[2]));
    if (what == "calendar" && argc == 5)
        return writeCalendar(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             argv[4]);
    std::cerr << "usage: book_file_tool read|write FOLDER, book_file_tool calendar FOLDER RATES "
                 "TODAY\n";
    return 2;
}
