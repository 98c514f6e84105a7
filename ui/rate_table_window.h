// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-table window (Form3): every rate table by its date, with the
// break-even day of each fixed term against the table before it, and beside
// them 利率走势, each rate's steps across the tables with the chosen table
// marked, over every table (全部) or the last five years (近五年). Opened
// by the main window's "利率表", closed by "返回" or its frame, which
// discards it; it is not modal.
#pragma once

#include "present/break_even.h"
#include "present/curves.h"
#include "ratedata/rate_grid.h"

#include <QDate>
#include <QWidget>

#include <array>

class QComboBox;
namespace ui {
class Chart;
class Twips;
} // namespace ui
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class RateTableWindow : public QWidget
{
    Q_OBJECT

public:
    // `today` ends 利率走势's 近五年.
    RateTableWindow(const ratedata::RateGrid &rates, QDate today, QWidget *parent = nullptr);

    // Appends every table's date to the list ("利率表" pressed).
    void fillTableList();

    [[nodiscard]] const present::RateTableValues &values() const { return m_values; }
    [[nodiscard]] Chart *chart() const { return m_chart; }
    // 利率走势 over the last five years to today, or over every table.
    void showLastFiveYears(bool lastFive);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseTable(int position);
    void showValues();
    void placeBoxes(const Twips &twips);
    void placeRateRows(const Twips &twips);
    void placeSpanButtons(const Twips &twips);
    void showSteps();
    void markTable(int table);

    const ratedata::RateGrid &m_rates;
    QDate m_today;
    present::RateTableValues m_values;
    bool m_chosen = false;

    QComboBox *m_combo1;
    std::array<QLineEdit *, 7> m_text8{};
    std::array<QLineEdit *, 6> m_text6{};
    std::array<QLabel *, 6> m_label7{};
    QPushButton *m_command2;
    QPushButton *m_wholeSpan;
    QPushButton *m_lastFiveYears;
    Chart *m_chart;
    present::RateSteps m_steps;
};

} // namespace ui
