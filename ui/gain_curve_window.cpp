// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 收益曲线 window: the gain curve of the last calculation, or why there is
// none.
#include "ui/gain_curve_window.h"

#include "present/texts.h"
#include "ratedata/value_text.h"
#include "store/qt_text.h"
#include "ui/chart.h"
#include "ui/closing.h"
#include "ui/look.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace ui {

using store::dateOf;
using store::qdate;
using store::qtext;

// Qt::Window makes this a window of its own even when it is given a parent, which then still owns
// it.
GainCurveWindow::GainCurveWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(qtext(present::texts::kGainCurveTitle));
    setFont(songti(9, false));
    m_chart = named(new Chart(this), "Chart1");
    m_chart->setTitles(qtext(present::texts::kGainCurveTitle),
                       qtext(present::texts::kRolloverDateAxis), qtext(present::texts::kGainAxis));
    m_chart->setZeroLine(true);
    m_chart->setEndsLabelled(true);
    m_chart->setLegendShown(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
    const Twips twips = Twips::of(this);
    // At 96 DPI a pixel is 15 twips, so the window asks for 640 by 400 pixels at (160, 120).
    placeWindow(this, twips.rect(2400, 1800, 9600, 6000));
}

void GainCurveWindow::showCurve(const present::GainCurve &curve)
{
    // The copy is kept because the readout below is called after this method returns, when the
    // caller's curve may be gone: MainWindow::onCurve() passes a local one. Showing another curve
    // in the same window replaces it.
    m_curve = curve;
    m_chart->setMessage(qtext(curve.noComparison));
    // Beside the best rollover's line, a deposit of the book draws the other
    // rate it weighed: the table's beside an offer's, or the best offer's.
    const bool two = !curve.otherGains.empty();
    Chart::Series gains{qtext(two ? curve.gainsName : present::texts::kGainSeries),
                        QColor(0x1f, 0x4e, 0x9c),
                        {},
                        {},
                        false,
                        true};
    Chart::Series other{qtext(curve.otherName), QColor(0xd0, 0x70, 0x10), {}, {}, false, true};
    for (std::size_t i = 0; i < curve.gains.size(); ++i) {
        // Days count from 1 and the vector from 0, so gains[0] belongs to day 1. An entry without
        // a value is still added, which keeps each index in step with its day.
        gains.dates.push_back(qdate(curve.dateOf(int(i) + 1)));
        gains.values.push_back(curve.gains[i]);
    }
    for (std::size_t i = 0; i < curve.otherGains.size(); ++i) {
        other.dates.push_back(qdate(curve.dateOf(int(i) + 1)));
        other.values.push_back(curve.otherGains[i]);
    }
    // One line needs no legend. It is set on each call, since the same window may go from two
    // lines to one.
    m_chart->setLegendShown(two);
    m_chart->setSeries(two ? std::vector<Chart::Series>{gains, other}
                           : std::vector<Chart::Series>{gains});
    std::vector<Chart::Mark> marks;
    // Where no comparison could be made, the list stays empty and is still handed to the chart
    // below, in place of the marks of an earlier curve.
    if (curve.noComparison.empty()) {
        marks.push_back({qdate(curve.dateOf(curve.today)), qtext(present::todayMark(curve)),
                         QColor(0x1b, 0x7a, 0x3a), curve.todayGain});
        if (curve.lastPayingDay) {
            const int day = *curve.lastPayingDay;
            // The day is tested against 1 first, as a negative one would turn into a huge
            // std::size_t. With 365 gains, day 365 reads gains[364], while day 0 or 366 gets a
            // mark without a value.
            const bool onCurve = day >= 1 && std::size_t(day) <= curve.gains.size();
            marks.push_back({qdate(curve.dateOf(day)), qtext(curve.lastPayingDayText),
                             QColor(0xc0, 0x30, 0x30),
                             onCurve ? curve.gains[std::size_t(day - 1)] : std::nullopt});
        }
    }
    m_chart->setMarks(std::move(marks));
    // The chart passes an index from 0, turned back into a day from 1. Capturing this is enough,
    // as the chart is a child of this window.
    m_chart->setReadout(
        [this](std::size_t i) { return qtext(present::gainReadout(m_curve, int(i) + 1)); });
    // The cursor starts at today.
    if (curve.today >= 1 && std::size_t(curve.today) <= curve.gains.size())
        m_chart->placeCursor(std::size_t(curve.today - 1));
    m_chart->setFocus();
}

void GainCurveWindow::closeEvent(QCloseEvent *event)
{
    // Closing is never refused, whether it comes from the frame or from the main window's close()
    // at the program's end.
    event->accept();
    discardWhenIdle(this);
}

} // namespace ui
