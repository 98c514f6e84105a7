// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program run: the application set up, the main window's start-up
// sequence, then the event loop.
#include "app/program.h"

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/main_window.h"

#include <QApplication>

namespace app {

int runCalculator(QApplication &application)
{
    const QString folder = QCoreApplication::applicationDirPath();
    ui::setUpApplication(folder);

    ratedata::Module1 module;
    ui::SystemDesktop desktop;
    ui::MainWindow form1(module, desktop, {folder, QStringLiteral(ROLLOVER_HELP_ADDRESS), {}});
    if (!form1.load())
        return 0;
    return application.exec();
}

} // namespace app
