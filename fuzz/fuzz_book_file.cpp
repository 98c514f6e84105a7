// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the readers of the book's two files with arbitrary bytes. Whatever
// reads must read again the same once written, and be written again byte
// for byte: read, write, read gives the same deposits and offers, and the
// second write the same bytes. Any crash, sanitizer report or difference is
// a finding.
#include "calc/book_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what, const QByteArray &first, const QByteArray &second)
{
    std::fprintf(stderr, "%s\nfirst write:\n%s\nsecond write:\n%s\n", what, first.constData(),
                 second.constData());
    std::abort();
}

void checkDeposits(const QByteArray &bytes)
{
    const calc::ReadDeposits read = calc::readDepositsCsv(bytes);
    const QByteArray written = calc::depositsCsv(read.deposits);
    const calc::ReadDeposits again = calc::readDepositsCsv(written);
    const QByteArray rewritten = calc::depositsCsv(again.deposits);
    if (!again.problems.empty())
        fail(qPrintable(QStringLiteral("the book as written does not read: line %1: %2")
                            .arg(again.problems.front().line)
                            .arg(again.problems.front().what)),
             written, rewritten);
    if (!(again.deposits == read.deposits))
        fail("the book as written reads other deposits", written, rewritten);
    if (rewritten != written)
        fail("the book is written otherwise the second time", written, rewritten);
}

void checkOffers(const QByteArray &bytes)
{
    const calc::ReadNewRates read = calc::readNewRatesCsv(bytes);
    const QByteArray written = calc::newRatesCsv(read.newRates);
    const calc::ReadNewRates again = calc::readNewRatesCsv(written);
    const QByteArray rewritten = calc::newRatesCsv(again.newRates);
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
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDeposits(bytes);
    checkOffers(bytes);
    return 0;
}
