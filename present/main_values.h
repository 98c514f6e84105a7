// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The values the main window shows and keeps, as plain data: its boxes, the
// verdict panel, the term chosen and its variables. The handlers of the start
// date and of the rollover comparison work on these; the window ties them to
// its controls (the box of each value is named beside it).
#pragma once

#include "present/core.h"

#include <cstdint>
#include <string>

namespace present {

struct MainValues
{
    std::string startDate;                     // Text1
    std::string rolledOverInterest;            // Text2
    std::string keptInterest;                  // Text3
    std::string difference;                    // Text4: rolled over less kept
    std::string amount = std::string("10000"); // Text5
    std::string rateToday;                     // Text6: the term's rate today
    std::string daysDeposited;                 // Text7
    std::string rateOnStart;                   // Text8: the term's rate on the start date
    std::string demandInterestSoFar;           // Text9: demand interest for the days deposited
    std::string fixedInterestSoFar;            // Text10: fixed interest for the days deposited
    std::string criticalDay;                   // Text11
    std::string verdict;                       // Label6
    bool criticalDayShown = false;             // Label13 and Text11 are shown
    // The last day on which rolling over pays, as said beside Text11.
    std::string lastDayToRollOver;
    // The table each rate was read from, as said beside Text8 and Text6:
    // "2011-07-07起执行的一年期利率".
    std::string rateOnStartSource;
    std::string rateTodaySource;
    // The word that the rate file is years out of date has been said in
    // this run.
    bool outOfDateSaid = false;
    // The last press compared the deposit: its curve can be drawn.
    bool compared = false;

    int option = 0; // 1 to 6 for Option1 to Option6; 0 when no term is chosen

    // The window's variables, 16-bit as they are kept.
    std::int16_t tableCount = 0;        // tables in the rate file, -1 for a file with no text
    std::int16_t termRow = 0;           // grid row of the chosen term
    std::int16_t startTable = 0;        // table in force on the start date
    std::int16_t todayTable = 0;        // table in force today
    std::int16_t daysFromReference = 0; // days from the reference date to the start date
    std::int16_t daysToToday = 0;       // days from the start date to today
};

} // namespace present
