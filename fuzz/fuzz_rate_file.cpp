// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the rate-file loader with arbitrary bytes, then runs every
// calculation over the grid it loaded. Any crash, sanitizer report or box
// showing what no step computed is a finding. The bytes' GBK lines are read
// by the store's decoder, as the program reads them.
#include "ratedata/rate_grid.h"
#include "store/gbk.h"
#include "support/exercise.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto grid = ratedata::RateGrid::fromBytes(bytes, store::gbkToUtf8);
    const QStringList problems = fixtures::exerciseGrid(grid, ratedata::Date(2019, 6, 17));
    if (!problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join(u'\n')));
        std::abort();
    }
    return 0;
}
