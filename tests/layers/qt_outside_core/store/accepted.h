// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A store on Qt Core, above the core: what the Qt check accepts.
#pragma once

#include "calc/book.h"
#include <QSaveFile>
#include <QtCore/QFile>
