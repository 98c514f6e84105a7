// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include "ui/desktop.h"
#include "ui/look.h"

#include <QApplication>
#include <QIcon>

namespace ui {

ApplicationSetUp setUpApplication(const QString &programFolder)
{
    ApplicationSetUp done;
    done.qtChinese = installQtChinese(programFolder);
    // Task bars and docks show the desktop entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.pelvorin.Rollover"));

    // The program's own 宋体, for its windows and for everything Qt draws.
    done.bundledFonts = loadBundledFonts(programFolder);
    QApplication::setFont(inSongti(QApplication::font()));

    // The window's icon in the sizes title bars and task switchers draw; each
    // is decoded at start-up, and the 256-pixel one cost more than all the
    // others together. Menus take the installed icons of the desktop entry.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/rollover-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    return done;
}

} // namespace ui
