// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the book window says beside its rows: the bar above the list, which
// names each line of the book's files that did not read and what that
// leaves writable, the notes on a file changed on disk, and the gain curve
// of one deposit of the book with the words that name its rates.
#pragma once

#include "calc/book.h"
#include "calc/book_file.h"
#include "present/core.h"
#include "present/curves.h"

#include <string>
#include <vector>

namespace present {

// A bank or note as the saver typed or pasted it: on one line, each line
// break or tab a space, the blanks around it trimmed.
[[nodiscard]] std::string typedBank(const std::string &text);

// What is wrong with a line of a book's file, in words:
// "金额“三万”不是大于0的数字".
[[nodiscard]] std::string problemText(const FileProblem &problem);

// The lines of one file named in the bar at most; the rest are counted.
inline constexpr int kMostUnreadNamed = 5;

// How the book's files read: the name of each file, its problems, and
// whether another running copy holds the book.
struct BookFilesRead
{
    std::string bookFile; // 存单簿.csv
    std::vector<FileProblem> bookProblems;
    std::string newRatesFile; // 新利率.csv
    std::vector<FileProblem> newRatesProblems;
    bool inUse = false;
};

// The bar above the book's list: what keeps the book, or only its new
// rates, read-only, then "存单簿.csv第3行没有读出：…" for each line that did
// not read. Empty when both files read and the book is writable.
[[nodiscard]] std::string unreadNote(const BookFilesRead &read);

namespace texts {
// A file of the book changed on disk while the window was open.
inline const std::string kBookChangedOnDisk = "存单簿的文件在别处改过了，已重新读入。";
inline const std::string kBookChangedWhileTyping =
    "存单簿的文件在别处改过了：正在输入的内容添加或清空后，存单簿会重新读入。";
inline const std::string kBookChangedNotSaved =
    "存单簿的文件在别处改过了，刚才的修改没有保存；已重新读入，请在读入的存单簿上再改一次。";
// A curve that cannot be drawn: the term's days have run out before its
// maturity date, and rolling over gains nothing more.
inline const std::string kTermDaysRunOut = "存期的天数已满，今天转存不会多得利息。";
} // namespace texts

// The gain curve of a deposit of the book on the day's new rates: its own
// rate against the new rate its verdict uses, the offer typed for its term
// or today's table's rate, each day's gain to the fen as the list shows
// it. The window's title says whose curve it is and at which rates, the
// picture's at which rates.
struct BookCurve
{
    GainCurve curve;
    std::string title;
    std::string chartTitle;
};
[[nodiscard]] BookCurve bookCurve(const RateHistory &history, const BookDay &day,
                                  const BookDeposit &deposit);

} // namespace present
