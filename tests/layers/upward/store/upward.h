// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A store that includes a window: what the layer check must refuse.
#pragma once

#include "present/book_rows.h"
#include "ui/book_window.h"
