// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped program, with its windows, icon and fonts, leaving as soon as
// its first window has painted.
#include "app/program.h"
#include "bench/first_paint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QuitOnFirstPaint quitOnFirstPaint;
    application.installEventFilter(&quitOnFirstPaint);
    return app::runCalculator(application);
}
