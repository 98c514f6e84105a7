// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A presenter that includes the store above it: what the layer check must
// refuse.
#pragma once

#include "calc/book.h"
#include "store/book_store.h"
