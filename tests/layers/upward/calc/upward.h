// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation that includes a window: what the layer check must refuse.
#pragma once

#include "ratedata/rate_grid.h"
#include "ui/main_window.h"
