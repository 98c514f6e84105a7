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

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace calc {

// A line of a file that does not read: its number from 1 (0 for the whole
// file), for a record across lines the line it starts on, and what is
// wrong.
struct FileProblem
{
    int line = 0;
    QString what;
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

[[nodiscard]] QByteArray depositsCsv(const std::vector<BookDeposit> &deposits);
[[nodiscard]] ReadDeposits readDepositsCsv(const QByteArray &bytes);

[[nodiscard]] QByteArray newRatesCsv(const NewRates &newRates);
[[nodiscard]] ReadNewRates readNewRatesCsv(const QByteArray &bytes);

// Rows of texts as a CSV file: a header row, then the rows.
[[nodiscard]] QByteArray csvFile(const QStringList &header, const QList<QStringList> &rows);

} // namespace calc
