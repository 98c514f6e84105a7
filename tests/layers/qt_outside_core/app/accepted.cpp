// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on Qt Widgets: what the Qt check accepts.
#include "ui/book_window.h"
#include <QApplication>
