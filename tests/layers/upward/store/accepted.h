// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A store that includes its own layer and every layer below it: what the
// layer check accepts.
#pragma once

#include "calc/book.h"
#include "present/book_rows.h"
#include "ratedata/date.h"
#include "store/book_file.h"
