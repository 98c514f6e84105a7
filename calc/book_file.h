// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's files as bytes: the book, and the offers typed in its
// new rates, each a CSV file in UTF-8 with a byte order mark, CR LF and a
// Chinese header row, so that Excel and WPS open them as they are. Only
// what the saver typed is written, and what is written reads back the
// same: a quoted field may hold commas, quotes and line ends. Reading
// takes the files as Excel and WPS save them too (UTF-8 or GBK, CR LF or
// LF, blank lines before the header), reads every line that reads, and
// tells each one that does not, and what is wrong with it.
#pragma once

#include "calc/book.h"
#include "ratedata/text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A line of a file that does not read: its number from 1 (0 for the whole
// file), for a record across lines the line it starts on, and what is
// wrong, which the book's presenter words.
struct FileProblem
{
    enum class Kind {
        NotUtf8,      // a line of a UTF-8 file that is not UTF-8
        NotUtf8OrGbk, // a line that is neither UTF-8 nor GBK
        QuoteOpen,    // a quote not closed before the file ends
        FieldCount,   // not `columns` fields but `fields`
        Header,       // the first line is not the header, `value`
        BadAmount,    // the deposit's amount, `value`, is no amount
        AmountTooLarge,
        BadTerm,         // a deposit's term
        BadStart,        // a deposit's start date
        BadRate,         // a deposit's rate
        BadAutoRollover, // a deposit's 自动转存 mark: neither 是 nor 否
        BadOfferTerm,    // an offer's term
        BadOfferRate,    // an offer's rate
        BadOfferKind,    // neither 定期 nor 大额存单
        BadOfferMinimum, // an offer's 起存金额
        BadOfferLastDay, // an offer's 截止日期
        Other            // the file as a whole, said in `value`
    };
    int line = 0;
    Kind kind = Kind::Other;
    std::string value; // the field as written, or the header
    std::size_t columns = 0;
    std::size_t fields = 0;
};

struct ReadDeposits
{
    std::vector<BookDeposit> deposits; // the lines that read
    std::vector<FileProblem> problems; // in the order of their lines
};

struct ReadNewRates
{
    NewRates newRates;
    std::vector<FileProblem> problems;
};

[[nodiscard]] std::string depositsCsv(const std::vector<BookDeposit> &deposits);
// Lines that are not UTF-8 are read by the platform's GBK decoder.
[[nodiscard]] ReadDeposits readDepositsCsv(std::string_view bytes,
                                           const ratedata::GbkDecoder &decodeGbk);

// 定期 or 大额存单, as the offers' file and the windows name an offer's kind.
[[nodiscard]] std::string offerKindName(OfferKind kind);

[[nodiscard]] std::string newRatesCsv(const NewRates &newRates);
[[nodiscard]] ReadNewRates readNewRatesCsv(std::string_view bytes,
                                           const ratedata::GbkDecoder &decodeGbk);

// Rows of texts as a CSV file: a header row, then the rows.
[[nodiscard]] std::string csvFile(const std::vector<std::string> &header,
                                  const std::vector<std::vector<std::string>> &rows);

} // namespace calc
