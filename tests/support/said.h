// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A message as the fake host and the fake desktop record it: "title: text".
#pragma once

#include "store/qt_text.h"
#include "support/core_text.h"

#include <QString>

#include <string>

namespace fixtures {

inline QString said(const QString &title, const QString &text)
{
    return title + QStringLiteral(": ") + text;
}

// The same of the core's texts.
inline QString said(const std::string &title, const std::string &text)
{
    return said(store::qtext(title), store::qtext(text));
}

inline QString said(const std::string &title, const QString &text)
{
    return said(store::qtext(title), text);
}

} // namespace fixtures
