// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A rate file reader that includes a presenter: what the layer check must
// refuse.
#include "present/book_rows.h"
#include "ratedata/rate_grid.h"
