// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' main: the application set up as the program sets itself
// up, from the build's program folder (its own fonts and Qt's Chinese), so
// that the tests see the windows a saver sees. A set-up that misses a step
// fails the whole test program before any test runs.
#pragma once

#include "ui/application.h"

#include <QTest>

#include <cstdio>

namespace fixtures {

// The build's program folder, where the program's own files stand.
inline QString programFolder()
{
    return QStringLiteral(PROGRAM_DIR);
}

inline bool setUpLikeTheProgram()
{
    const ui::ApplicationSetUp done = ui::setUpApplication(programFolder());
    if (!done.qtChinese)
        std::fprintf(stderr, "FAIL: Qt's Chinese texts were not found (qt6-translations-l10n)\n");
    if (!done.bundledFonts)
        std::fprintf(stderr, "FAIL: the program's own fonts were not found beside it\n");
    return done.qtChinese && done.bundledFonts;
}

} // namespace fixtures

// QTEST_MAIN, with the program's set-up before the tests.
#define ROLLOVER_WINDOW_TEST_MAIN(TestObject)                                                      \
    QTEST_MAIN_WRAPPER(                                                                            \
        TestObject, QTEST_MAIN_SETUP() if (!fixtures::setUpLikeTheProgram()) { return 1; })
