// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's text beside Qt's in the tests: a QString compares with the
// UTF-8 the core gives.
#pragma once

#include "ratedata/date.h"
#include "store/qt_text.h"
#include "support/core_values.h"

#include <QString>

#include <string>

inline bool operator==(const QString &text, const std::string &utf8)
{
    return text == store::qtext(utf8);
}

inline bool operator==(const std::string &utf8, const QString &text)
{
    return text == store::qtext(utf8);
}

inline bool operator!=(const QString &text, const std::string &utf8)
{
    return !(text == utf8);
}

inline bool operator!=(const std::string &utf8, const QString &text)
{
    return !(text == utf8);
}
