// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation on standard C++ alone, one of whose headers starts with q,
// and a Qt include in a comment: what the Qt check accepts.
#pragma once

#include "ratedata/date.h"
#include <queue>
#include <string>
// #include <QString>
