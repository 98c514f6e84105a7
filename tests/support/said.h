// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A message as the fake host and the fake desktop record it: "title: text".
#pragma once

#include <QString>

namespace fixtures {

inline QString said(const QString &title, const QString &text)
{
    return title + QStringLiteral(": ") + text;
}

} // namespace fixtures
