// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two pictures' windows at one DPI (run at 96, 144 and 192 dpi, each on
// the work area of that DPI): each window fits the screen with its
// controls, and what the pictures write fits them: the readout within the
// picture's width, the marks' labels clear of the marked days' lines, the
// zero line and each other, every date under the axis inside the plot.
#include "ui/chart.h"
#include "ui/gain_curve_window.h"
#include "ui/rate_table_window.h"

#include "support/calculator.h"
#include "support/fits_screen.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QTest>

using fixtures::Calculator;

namespace {

const QDate kToday(2011, 8, 1);

// The five-year deposit of 2011-03-01 in 收益曲线, and 利率表, both open.
Calculator &openBoth(fixtures::StartedCalculator &started)
{
    Calculator &calculator = started(kToday);
    calculator.click("Option6");
    calculator.clickDay(QDate(2011, 3, 1));
    calculator.click("Command1");
    calculator.click("Command5");
    calculator.click("Command4");
    return calculator;
}

// Why a chart's readout does not fit it: a line wider than the readout, or
// the readout wider than the chart; empty when it fits.
QString whyReadoutDoesNotFit(const ui::Chart &chart)
{
    const QRectF readout = chart.layout().readout;
    if (!QRectF(chart.rect()).contains(readout))
        return QStringLiteral("readout outside the chart");
    const QFontMetricsF metrics(chart.font());
    const QStringList lines = chart.readoutLines();
    if (lines.isEmpty())
        return QStringLiteral("no readout");
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > readout.width())
            return line + QStringLiteral(": wider than ") + QString::number(readout.width());
    }
    if (double(lines.size()) * metrics.height() > readout.height() + 1)
        return QStringLiteral("%1 lines in %2 px").arg(lines.size()).arg(readout.height());
    return {};
}

// Every text the chart wrote under or in its plot, outside it or over
// another, or over a line it must keep clear of; empty when none is.
QString whyLabelsCollide(const ui::Chart &chart)
{
    const ui::Chart::Layout &l = chart.layout();
    std::vector<QRectF> labels = chart.markLabelRects();
    for (const QRectF &label : labels) {
        if (label.isEmpty() || !l.plot.contains(label))
            return QStringLiteral("a mark's label has no room in the plot");
        for (const ui::Chart::Mark &m : chart.marks()) {
            if (label.left() <= l.x(m.date) && l.x(m.date) <= label.right())
                return m.label + QStringLiteral(": a label on its dashed line");
        }
        if (chart.series().size() == 1 && label.top() <= l.y(0) && l.y(0) <= label.bottom())
            return QStringLiteral("a label on the zero line");
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i].intersects(labels[j]))
                return QStringLiteral("two marks' labels over each other");
    std::vector<QRectF> dates;
    for (const ui::Chart::DateLabel &d : l.dates) {
        if (d.rect.isEmpty())
            continue;
        if (d.rect.left() < l.plot.left() || d.rect.right() > l.plot.right())
            return d.date.toString(Qt::ISODate) + QStringLiteral(": outside the plot");
        for (const QRectF &other : dates)
            if (other.intersects(d.rect))
                return d.date.toString(Qt::ISODate) + QStringLiteral(": over another date");
        dates.push_back(d.rect);
    }
    return {};
}

} // namespace

class TestPicturesFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { started.reset(); }

    void windowsFitTheScreen();
    void readoutsFit_data();
    void readoutsFit();
    void labelsKeepClear();

private:
    fixtures::StartedCalculator started;
};

void TestPicturesFit::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QCOMPARE(fixtures::whyNotTheWorkArea(), QString());
}

// 收益曲线 and 利率表 fit the work area, frame and all, with every control
// inside them.
void TestPicturesFit::windowsFitTheScreen()
{
    Calculator &calculator = openBoth(started);
    for (QWidget *window : std::initializer_list<QWidget *>{calculator.window->gainCurveWindow(),
                                                            calculator.window->rateTableWindow()}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(fixtures::whyNotOnScreen(window), QString());
    }
}

void TestPicturesFit::readoutsFit_data()
{
    QTest::addColumn<int>("picture"); // 0 收益曲线, 1 利率走势
    QTest::addColumn<int>("point");   // -1: the last
    QTest::addColumn<bool>("lastFiveYears");
    QTest::newRow("curve, first day") << 0 << 0 << false;
    QTest::newRow("curve, last day") << 0 << -1 << false;
    QTest::newRow("rates, first table") << 1 << 0 << false;
    QTest::newRow("rates, 2011-07-07") << 1 << 16 << false;
    QTest::newRow("rates, last table") << 1 << -1 << false;
    QTest::newRow("rates, five years, 2011-07-07") << 1 << 16 << true;
}

// The readout is wrapped or shortened to the picture's width: no line of it
// is wider than the readout, nor the readout than the picture.
void TestPicturesFit::readoutsFit()
{
    QFETCH(int, picture);
    QFETCH(int, point);
    QFETCH(bool, lastFiveYears);
    Calculator &calculator = openBoth(started);
    ui::Chart *chart = picture == 0 ? calculator.window->gainCurveWindow()->chart()
                                    : calculator.window->rateTableWindow()->chart();
    if (lastFiveYears)
        calculator.window->rateTableWindow()->showLastFiveYears(true);
    const std::size_t count = chart->series().front().dates.size();
    chart->placeCursor(point < 0 ? count - 1 : std::size_t(point));
    QCOMPARE(whyReadoutDoesNotFit(*chart), QString());
    // Nothing is lost where the readout has room for its lines.
    QCOMPARE(chart->readoutLines().join(QString()).remove(u' '), chart->readoutText().remove(u' '));
}

// The marks' labels keep clear of the marked days' lines, of the zero line
// and of each other; the dates under the axis stay inside the plot and off
// each other; the curve's first and last days are written.
void TestPicturesFit::labelsKeepClear()
{
    Calculator &calculator = openBoth(started);
    ui::Chart *curve = calculator.window->gainCurveWindow()->chart();
    QCOMPARE(curve->marks().size(), std::size_t(2));
    QCOMPARE(whyLabelsCollide(*curve), QString());
    const std::vector<ui::Chart::DateLabel> &dates = curve->layout().dates;
    QCOMPARE(dates.at(0).date, QDate(2011, 3, 2));
    QCOMPARE(dates.at(1).date, QDate(2016, 2, 22));
    QVERIFY(!dates.at(0).rect.isEmpty() && !dates.at(1).rect.isEmpty());

    ui::RateTableWindow *table = calculator.window->rateTableWindow();
    auto *combo = table->findChild<QComboBox *>("Combo1");
    for (const int position : {0, 16, fixtures::kShippedTables - 1}) {
        combo->setCurrentIndex(position);
        emit combo->activated(position);
        QCOMPARE(table->chart()->marks().size(), std::size_t(1));
        QCOMPARE(whyLabelsCollide(*table->chart()), QString());
    }
}

ROLLOVER_WINDOW_TEST_MAIN(TestPicturesFit)
#include "tst_pictures_fit.moc"
