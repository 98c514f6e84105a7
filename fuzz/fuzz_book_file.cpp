// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the readers of the book's two files with arbitrary bytes. Whatever
// reads must read again the same once written, and be written again byte
// for byte: read, write, read gives the same deposits and offers, and the
// second write the same bytes. Any crash, sanitizer report or difference is
// a finding. GBK files are read by the store's decoder, as the program
// reads them.
#include "calc/book_file.h"
#include "present/book_view.h"
#include "store/gbk.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void fail(const std::string &what, const std::string &first, const std::string &second)
{
    std::fprintf(stderr, "%s\nfirst write:\n%s\nsecond write:\n%s\n", what.c_str(), first.c_str(),
                 second.c_str());
    std::abort();
}

void checkDeposits(std::string_view bytes)
{
    const calc::ReadDeposits read = calc::readDepositsCsv(bytes, store::gbkToUtf8);
    const std::string written = calc::depositsCsv(read.deposits);
    const calc::ReadDeposits again = calc::readDepositsCsv(written, store::gbkToUtf8);
    const std::string rewritten = calc::depositsCsv(again.deposits);
    if (!again.problems.empty())
        fail("the book as written does not read: line " +
                 std::to_string(again.problems.front().line) + ": " +
                 present::problemText(again.problems.front()),
             written, rewritten);
    if (!(again.deposits == read.deposits))
        fail("the book as written reads other deposits", written, rewritten);
    if (rewritten != written)
        fail("the book is written otherwise the second time", written, rewritten);
}

void checkOffers(std::string_view bytes)
{
    const calc::ReadNewRates read = calc::readNewRatesCsv(bytes, store::gbkToUtf8);
    const std::string written = calc::newRatesCsv(read.newRates);
    const calc::ReadNewRates again = calc::readNewRatesCsv(written, store::gbkToUtf8);
    const std::string rewritten = calc::newRatesCsv(again.newRates);
    if (!again.problems.empty())
        fail("the offers as written do not read", written, rewritten);
    if (!(again.newRates == read.newRates))
        fail("the offers as written read other offers", written, rewritten);
    if (rewritten != written)
        fail("the offers are written otherwise the second time", written, rewritten);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkDeposits(bytes);
    checkOffers(bytes);
    return 0;
}
