// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculator as a program: Qt's own texts in Chinese, the desktop entry
// it belongs to, its own face and icon, then the main window, whose start-up
// sequence shows the notice and reads intr.txt from the program's folder,
// and the event loop. The program and the start-up measurement both run it.
#pragma once

class QApplication;

namespace app {

// Runs the calculator in `application` until it ends; gives the exit status.
int runCalculator(QApplication &application);

} // namespace app
