// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a handler needs from the program around it: showing a message box
// and ending the program. The windows supply the real ones; tests supply
// their own.
#pragma once

#include "present/core.h"

#include <string>

namespace present {

class Host
{
public:
    virtual ~Host() = default;

    // A modal message box with one OK button and no icon; returns once the
    // user has closed it.
    virtual void showMessage(const std::string &text, const std::string &title) = 0;
    // Ends the program: every window closes and no further handler runs. The
    // handler that asks for it returns at once.
    virtual void endProgram() = 0;
};

} // namespace present
