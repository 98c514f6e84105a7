// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculator as a program: the application's set-up (ui/application.h),
// then the main window, whose start-up sequence shows the notice and reads
// intr.txt from the program's folder, and the event loop. The program and
// the start-up measurement both run it.
#pragma once

class QApplication;

namespace app {

// Runs the calculator in `application` until it ends; gives the exit status.
int runCalculator(QApplication &application);

} // namespace app
