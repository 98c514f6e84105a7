// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The values the main window shows and keeps, as plain data: its boxes, the
// verdict panel, the term chosen and its variables. The handlers of the start
// date and of the rollover comparison work on these; the window ties them to
// its controls (the box of each value is named beside it).
#pragma once

#include <QString>

namespace calc {

struct MainValues
{
    QString startDate;                        // Text1
    QString rolledOverInterest;               // Text2
    QString keptInterest;                     // Text3
    QString difference;                       // Text4: rolled over less kept
    QString amount = QStringLiteral("10000"); // Text5
    QString rateToday;                        // Text6: the term's rate today
    QString daysDeposited;                    // Text7
    QString rateOnStart;                      // Text8: the term's rate on the start date
    QString demandInterestSoFar;              // Text9: demand interest for the days deposited
    QString fixedInterestSoFar;               // Text10: fixed interest for the days deposited
    QString criticalDay;                      // Text11
    QString verdict;                          // Label6
    bool criticalDayShown = false;            // Label13 and Text11 are shown
    // The last day on which rolling over pays, as said beside Text11.
    QString lastDayToRollOver;
    // The table each rate was read from, as said beside Text8 and Text6:
    // "2011-07-07起执行的一年期利率".
    QString rateOnStartSource;
    QString rateTodaySource;
    // The word that the rate file is years out of date has been said in
    // this run.
    bool outOfDateSaid = false;
    // The last press compared the deposit: its curve can be drawn.
    bool compared = false;

    int option = 0; // 1 to 6 for Option1 to Option6; 0 when no term is chosen

    // The window's variables, 16-bit as they are kept.
    qint16 tableCount = 0;        // tables in the rate file, -1 for a file with no text
    qint16 termRow = 0;           // grid row of the chosen term
    qint16 startTable = 0;        // table in force on the start date
    qint16 todayTable = 0;        // table in force today
    qint16 daysFromReference = 0; // days from the reference date to the start date
    qint16 daysToToday = 0;       // days from the start date to today
};

} // namespace calc
