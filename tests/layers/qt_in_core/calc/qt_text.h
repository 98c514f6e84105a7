// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation that includes a Qt header: what the Qt check must refuse,
// naming its line past lines that would join a CMake list's elements (an
// open bracket [, a line that ends in a backslash \
// ) and split one (a semicolon;).
#pragma once

#include <QString>
#include <string>
