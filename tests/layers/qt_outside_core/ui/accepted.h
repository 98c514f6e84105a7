// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window on Qt Widgets: what the Qt check accepts.
#pragma once

#include "store/book_store.h"
#include <QWidget>
