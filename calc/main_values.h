// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The values the main window shows and keeps, as plain data: its boxes, the
// verdict panel, the term chosen and its variables. The handlers of the start
// date and of the rollover comparison work on these; the window ties them to
// its controls.
#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace calc {

struct MainValues
{
    QString Text1;                           // start date
    QString Text2;                           // interest when rolled over
    QString Text3;                           // interest when kept
    QString Text4;                           // rolled over minus kept
    QString Text5 = QStringLiteral("10000"); // the amount
    QString Text6;                           // the term's rate today
    QString Text7;                           // days deposited
    QString Text8;                           // the term's rate on the start date
    QString Text9;                           // demand interest for the days deposited
    QString Text10;                          // fixed interest for the days deposited
    QString Text11;                          // critical day
    QString Label6;                          // the verdict
    bool criticalDayShown = false;           // Label13 and Text11 are shown
    QString criticalDate; // the last day on which rolling over pays, as said beside Text11
    // The table each rate was read from, as said beside Text8 and Text6:
    // "2011-07-07起执行的一年期利率".
    QString Text8Table;
    QString Text6Table;
    // The word that the rate file is years out of date has been said in
    // this run.
    bool outOfDateSaid = false;

    int option = 0; // 1 to 6 for Option1 to Option6; 0 when no term is chosen

    // The window's variables, 16-bit as they are kept.
    qint16 n1 = 0;    // tables in the rate file
    qint16 rm = 0;    // grid row of the chosen term
    qint16 ry = 0;    // table in force on the start date
    qint16 ry2 = 0;   // table in force today
    qint16 days1 = 0; // days from 2004-10-29 to the start date
    qint16 days3 = 0; // days from the start date to today
};

// A fixed term: its option button, caption, grid row and length in days.
struct Term
{
    int option;
    QStringView caption;
    qint16 row;
    int days;
};

// Five years count 1820 days here; the break-even days of the rate table
// count 1825.
inline constexpr std::array<Term, 6> kTerms{{
    {1, u"三月", 2, 90},
    {2, u"六月", 3, 180},
    {3, u"一年", 4, 365},
    {4, u"二年", 5, 730},
    {5, u"三年", 6, 1095},
    {6, u"五年", 7, 1820},
}};

} // namespace calc
