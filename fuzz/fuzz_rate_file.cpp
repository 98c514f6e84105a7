// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the rate-file loader with arbitrary bytes, then runs every
// calculation over the grid it loaded. Any crash, sanitizer report or box
// showing what no step computed is a finding.
#include "ratedata/rate_grid.h"
#include "support/exercise.h"

#include <QDate>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto grid = ratedata::RateGrid::fromBytes(bytes);
    const QStringList problems = fixtures::exerciseGrid(grid, QDate(2019, 6, 17));
    if (!problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join(u'\n')));
        std::abort();
    }
    return 0;
}
