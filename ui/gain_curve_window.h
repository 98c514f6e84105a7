// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 收益曲线 window (Form4): for the deposit of the main window's last
// calculation, the gain of rolling over on each day of its term, with
// today and the last day on which rolling over pays marked. It says why
// instead of drawing where the comparison cannot be made. Opened by 曲线,
// closed by its frame, which discards it; it is not modal.
#pragma once

#include "present/curves.h"

#include <QWidget>

namespace ui {

class Chart;

class GainCurveWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GainCurveWindow(QWidget *parent = nullptr);

    void showCurve(const present::GainCurve &curve);
    [[nodiscard]] Chart *chart() const { return m_chart; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Chart *m_chart;
    present::GainCurve m_curve;
};

} // namespace ui
