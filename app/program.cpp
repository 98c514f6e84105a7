// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "ui/look.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>

namespace app {

int runCalculator(QApplication &application)
{
    ui::installQtChinese();
    // Task bars and docks show the desktop entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.pelvorin.Rollover"));

    // The program's own 宋体, for its windows and for everything Qt draws.
    const QString folder = QCoreApplication::applicationDirPath();
    ui::loadBundledFonts(folder);
    QApplication::setFont(ui::inSongti(QApplication::font()));

    // The window's icon in the sizes title bars and task switchers draw; each
    // is decoded at start-up, and the 256-pixel one cost more than all the
    // others together. Menus take the installed icons of the desktop entry.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/rollover-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    ratedata::Module1 module;
    ui::SystemDesktop desktop;
    ui::MainWindow form1(module, desktop, {folder, QStringLiteral(ROLLOVER_HELP_ADDRESS)});
    if (!form1.load())
        return 0;
    return application.exec();
}

} // namespace app
