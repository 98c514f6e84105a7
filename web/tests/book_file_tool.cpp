// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own book store, run alone for the phone page's tests: it
// reads 存单簿.csv in a folder as the desktop program opens it, or writes
// one as the desktop program saves it, or writes the book's 导出日历 file as
// the desktop program does, or says each row's whole sentences and the
// lines of its curve as the book window does.
//
//   book_file_tool read FOLDER    one deposit a line on stdout
//   book_file_tool write FOLDER   one deposit or offer a line from stdin
//   book_file_tool calendar FOLDER RATES TODAY
//                                 the calendar file of the book in FOLDER
//                                 on TODAY (yyyy-mm-dd) over the rate file
//                                 RATES, on stdout
//   book_file_tool rows FOLDER RATES TODAY
//                                 a line a deposit of the book in FOLDER:
//                                 its 最佳选择 sentence (with the mark of a
//                                 rollover past the insurance limit), its
//                                 current round, and its curve's two lines'
//                                 names and the days of the second line,
//                                 tab-separated
//
// A deposit's line is its fields, tab-separated: bank, amount (%.17g),
// option (1-6), start (yyyy-mm-dd), rate (%.17g, empty for the table's) and
// the 自动转存 mark (1 or 0). An offer's line is "offer", then its bank,
// option (1-6), rate, kind (time or largeCd), minimum (0 for any amount)
// and last day (empty for none).
// A line of the file that does not read goes to stderr as "problem LINE
// TEXT", and the tool exits 1.
#include "calc/banks.h"
#include "calc/book.h"
#include "calc/terms.h"
#include "present/banks_texts.h"
#include "present/book_texts.h"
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

std::optional<calc::Offer> offerOf(const std::string &line)
{
    const std::vector<std::string> f = fieldsOf(line);
    if (f.size() != 7 || f[0] != "offer")
        return std::nullopt;
    calc::Offer offer;
    offer.bank = f[1];
    offer.term = calc::termOfOption(std::atoi(f[2].c_str()));
    const auto rate = calc::readBookRate(f[3]);
    offer.kind = f[4] == "largeCd" ? calc::OfferKind::LargeCd : calc::OfferKind::Time;
    offer.minimum = std::atof(f[5].c_str());
    offer.lastDay = calc::readBookDate(f[6]);
    if (!offer.term || !rate || (!f[6].empty() && !offer.lastDay))
        return std::nullopt;
    offer.rate = *rate;
    return offer;
}

int writeBook(const QString &folder)
{
    std::vector<calc::BookDeposit> deposits;
    calc::NewRates newRates;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto deposit = depositOf(line);
        const auto offer = deposit ? std::nullopt : offerOf(line);
        if (!deposit && !offer) {
            std::cerr << "not a deposit or an offer: " << line << '\n';
            return 2;
        }
        if (deposit)
            deposits.push_back(*deposit);
        else
            newRates.offers.push_back(*offer);
    }
    store::BookStore book(folder);
    book.open();
    if (const auto error = book.save(deposits, newRates)) {
        std::cerr << error->toStdString() << '\n';
        return 1;
    }
    return 0;
}

// What `calendar` and `rows` write of the book in a folder on a day.
using BookWriter = void (*)(const calc::RateHistory &, const calc::BookDay &,
                            const std::vector<calc::BookDeposit> &);

int withBook(const QString &folder, const QString &rateFile, const std::string &today,
             BookWriter write)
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
    write(history, bookDay, book.deposits());
    return std::cout.flush() ? 0 : 1;
}

void writeCalendar(const calc::RateHistory &, const calc::BookDay &day,
                   const std::vector<calc::BookDeposit> &deposits)
{
    std::cout << present::bookCalendar(day, deposits, calc::bookRows(day, deposits));
}

// The book window's tip of 最佳选择 with the list's mark, the tip of
// 自动转存, and the curve's lines, a deposit a line.
void writeRows(const calc::RateHistory &history, const calc::BookDay &day,
               const std::vector<calc::BookDeposit> &deposits)
{
    const std::vector<calc::BookRow> rows = calc::bookRows(day, deposits);
    const calc::BankBook banks = calc::bankBook(deposits, rows, day.newRates());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string best =
            present::markedBestChoice(day.newRates(), deposits[i], rows[i], banks.rowOverLimit(i));
        const present::GainCurve curve = present::bookCurve(history, day, deposits[i]).curve;
        std::cout << best << '\t' << present::roundText(deposits[i], rows[i]) << '\t'
                  << curve.gainsName << '\t' << curve.otherName << '\t' << curve.otherGains.size()
                  << '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc >= 3 ? argv[1] : "";
    if (what == "read" && argc == 3)
        return readBook(QString::fromLocal8Bit(argv[2]));
    if (what == "write" && argc == 3)
        return writeBook(QString::fromLocal8Bit(argv[2]));
    if ((what == "calendar" || what == "rows") && argc == 5)
        return withBook(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4],
                        what == "rows" ? writeRows : writeCalendar);
    std::cerr << "usage: book_file_tool read|write FOLDER, book_file_tool calendar|rows FOLDER "
                 "RATES TODAY\n";
    return 2;
}
