// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A presenter that includes Qt by a lower-case header and between quotes:
// what the Qt check must refuse.
#pragma once

#include "QList"
#include <qglobal.h>
