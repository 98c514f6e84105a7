// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the benches that open one of the program's windows share: the
// program's own set-up (its face, its style) beside the bench program, the
// rates of the intr.txt there, and the number of runs asked for.
#pragma once

#include "ratedata/rate_grid.h"
#include "store/rate_file.h"
#include "ui/application.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

// Sets up the application as the program does and reads its rates; called
// once the QApplication exists.
inline ratedata::RateGrid setUpAsTheProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    ui::setUpApplication(folder);
    return store::loadRateFolder(folder).grid;
}

// The runs asked for by the first argument, at least one; 21 without it.
inline int runsAsked(int argc, char *argv[])
{
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
}
