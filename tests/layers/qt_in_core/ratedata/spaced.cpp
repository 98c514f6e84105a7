// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A rate file reader that includes a Qt header with spaces about the hash:
// what the Qt check must refuse.
#include "ratedata/rate_grid.h"

// clang-format off
  #  include <QtCore/QDate>
// clang-format on
