// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit-rollover calculator: loads the main window, whose start-up
// sequence shows the notice and reads intr.txt from the program's folder.
#include "look.h"
#include "main_window.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#ifdef ROLLOVER_STARTUP_BENCH
// Built for the start-up measurement: the program leaves as soon as its
// first window has painted.
#include "first_paint.h"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::installQtChinese();
    // Task bars and docks show the desktop entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.pelvorin.Rollover"));
#ifdef ROLLOVER_STARTUP_BENCH
    QuitOnFirstPaint quitOnFirstPaint;
    app.installEventFilter(&quitOnFirstPaint);
#endif
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/rollover-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    // The program's own 宋体, for its windows and for everything Qt draws.
    ui::loadBundledFonts(QCoreApplication::applicationDirPath());
    QFont font = QApplication::font();
    font.setFamilies(ui::songtiFamilies());
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);

    ratedata::Module1 module;
    ui::SystemDesktop desktop;
    ui::MainWindow form1(
        module, desktop,
        {QCoreApplication::applicationDirPath(), QStringLiteral(ROLLOVER_HELP_ADDRESS)});
    if (!form1.load())
        return 0;
    return QApplication::exec();
}
