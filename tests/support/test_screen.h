// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The screen all of a window test's program runs on, the work area every
// window must fit: 1280×720 at 96 dpi, or the same area at the dpi
// ROLLOVER_TEST_DPI names ("144", "192"), as Qt scales a screen of that dpi
// (QT_SCALE_FACTOR), or with "fonts" after it ("144 fonts") by the dpi
// alone, fonts too, as QT_FONT_DPI does where Qt does not scale. The
// offscreen platform is given that screen before the application starts,
// so that the run needs no configuration file of the build's.
#pragma once

#include "support/fits_screen.h"
#include "support/program_set_up.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace fixtures {

struct TestScreen
{
    int dpi = 96;
    bool fontsOnly = false;
    QString configFile;
};

inline TestScreen setUpTestScreen()
{
    TestScreen screen;
    const QList<QByteArray> words = qgetenv("ROLLOVER_TEST_DPI").split(' ');
    if (!words.value(0).isEmpty())
        screen.dpi = words[0].toInt();
    screen.fontsOnly = words.value(1) == "fonts";
    // Beside the test, by a relative path: the platform's options are
    // separated by colons, which a Windows path holds.
    screen.configFile = QStringLiteral("screen-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(screen.configFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(screen.configFile));
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                              R"("width": %1, "height": %2, "logicalDpi": %3}]})")
                   .arg(fixtures::workAreaAt(screen.dpi).width())
                   .arg(fixtures::workAreaAt(screen.dpi).height())
                   .arg(screen.dpi)
                   .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.configFile.toUtf8());
    if (screen.fontsOnly)
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return screen;
}

} // namespace fixtures

// ROLLOVER_WINDOW_TEST_MAIN on the test screen. Fonts follow the screen's
// dpi where Qt does not scale; else, as QtTest has it, 96 dpi.
#define ROLLOVER_SCREEN_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const fixtures::TestScreen screen = fixtures::setUpTestScreen();                           \
        QApplication app(argc, argv);                                                              \
        QFile::remove(screen.configFile);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, !screen.fontsOnly);                                      \
        if (!fixtures::setUpLikeTheProgram())                                                      \
            return 1;                                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
