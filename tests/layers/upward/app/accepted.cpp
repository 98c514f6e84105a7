// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program, which may include every layer: what the layer check accepts.
#include "calc/book.h"
#include "present/book_rows.h"
#include "ratedata/date.h"
#include "store/book_store.h"
#include "ui/book_window.h"
