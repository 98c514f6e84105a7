// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the calculator's start-up: a window that draws one line of the
// notice and its "确定" button in the bundled face, in the notice's fonts,
// and does nothing else of the program's set-up.
#include "bench/first_paint.h"
#include "ui/look.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!ui::loadBundledFonts(QCoreApplication::applicationDirPath()))
        return 1;
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    QWidget window;
    auto *line = new QLabel(QStringLiteral("这是一个加息转存计算器，本计算器仅供试算之"), &window);
    line->setFont(ui::songti(9, false));
    auto *ok = new QPushButton(QStringLiteral("确定"), &window);
    ok->setFont(ui::songti(10.5, true));
    ok->move(0, 40);
    window.show();
    return QApplication::exec();
}
