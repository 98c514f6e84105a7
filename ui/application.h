// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program does before its first window: Qt's own texts in Chinese,
// the desktop entry it belongs to, its own face as the application font, and
// its icon, given once the first window has painted. The program, the start-up measurement and the
// window tests all set the application up through here, so that the tests see the windows a saver
// sees.
#pragma once

#include <QIcon>
#include <QString>

namespace ui {

// What the set-up could not find. The program goes on without it; the tests
// expect both.
struct ApplicationSetUp
{
    bool qtChinese = false;    // Qt's Simplified Chinese texts are installed
    bool bundledFonts = false; // the program's own face is loaded
};

// Sets up the running QApplication for the program in `programFolder`, the
// folder its own files (fonts/, translations/) are found from.
ApplicationSetUp setUpApplication(const QString &programFolder);

// The program's icon, in the sizes windows show it at (16 to 128 pixels).
[[nodiscard]] QIcon programIcon();

} // namespace ui
