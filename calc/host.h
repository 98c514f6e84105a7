// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a handler needs from the program around it: showing a message box,
// moving the keyboard focus, and ending the program. The windows supply the
// real ones; tests supply their own.
#pragma once

#include <QString>

namespace calc {

class Host
{
public:
    virtual ~Host() = default;

    // A modal message box with one OK button and no icon; returns once the
    // user has closed it.
    virtual void showMessage(const QString &text, const QString &title) = 0;
    // Gives the keyboard focus to the calculate button.
    virtual void focusCalculateButton() = 0;
    // Ends the program: every window closes and no further handler runs. The
    // handler that asks for it returns at once.
    virtual void endProgram() = 0;
};

// Message titles.
inline const QString kErrorTitle = QStringLiteral("出错了");
inline const QString kNoticeTitle = QStringLiteral("注意");
inline const QString kHintTitle = QStringLiteral("提示");

} // namespace calc
