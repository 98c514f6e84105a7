// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart.h"
#include "ui/gain_curve_window.h"
#include "ui/look.h"
#include "ui/rate_table_window.h"

#include "calc/texts.h"

#include "support/calculator.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

using fixtures::Calculator;

namespace {

const QDate kToday(2011, 8, 1);

// Every text a chart draws.
QString drawnTexts(const ui::Chart &chart)
{
    QString text = chart.message() + chart.readoutText();
    for (const ui::Chart::Series &s : chart.series())
        text += s.name;
    for (const ui::Chart::Mark &m : chart.marks())
        text += m.label;
    return text;
}

} // namespace

class TestCharts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { started.reset(); }

    void curveOpensAfterACalculation();
    void curveSaysWhyItCannotDraw();
    void rateChartFollowsTheTable();
    void drawnInTheBundledFace();
    void savesItsPicture();

private:
    fixtures::StartedCalculator started;
};

// 曲线 waits for a calculation, then draws its deposit: today is marked with
// the gain the main window shows, and the arrow keys move along the curve.
void TestCharts::curveOpensAfterACalculation()
{
    Calculator &calculator = started(kToday);
    auto *curveButton = calculator.find<QPushButton>("Command5");
    QVERIFY(!curveButton->isEnabled());
    calculator.click("Option6");
    calculator.clickDay(QDate(2011, 3, 1));
    calculator.click("Command1");
    QVERIFY(curveButton->isEnabled());
    calculator.click("Command5");

    ui::GainCurveWindow *window = calculator.window->gainCurveWindow();
    QVERIFY(window && window->isVisible());
    ui::Chart *chart = window->chart();
    QCOMPARE(chart->message(), QString());
    QCOMPARE(int(chart->series().front().values.size()), 1819);
    QCOMPARE(chart->series().front().dates.front(), QDate(2011, 3, 2));
    QCOMPARE(chart->marks().size(), std::size_t(2));
    QCOMPARE(chart->marks()[0].date, kToday);
    QCOMPARE(chart->marks()[0].label,
             QStringLiteral("今天转存：") + calculator.text("Text4") + QStringLiteral("元"));
    QCOMPARE(chart->marks()[1].date, QDate(2011, 8, 30));
    QCOMPARE(chart->marks()[1].label, QStringLiteral("最晚在2011-08-30转存仍然划算"));
    // The cursor starts at today; the arrow keys move it a day.
    QCOMPARE(chart->readoutText(), QStringLiteral("2011-08-01转存，收益") +
                                       calculator.text("Text4") + QStringLiteral("元"));
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2011-08-02转存，收益")));
    // The term's last day but one: 1819 days from 2011-03-01.
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2016-02-22转存，收益-")));
}

// Where the comparison cannot be made, the window says why and draws nothing.
void TestCharts::curveSaysWhyItCannotDraw()
{
    ui::GainCurveWindow window;
    const ratedata::RateGrid grid =
        fixtures::grid({QStringList{"2011-01-15"} + fixtures::rates("0.72", "3.00"),
                        QStringList{"2011-03-01"} + fixtures::rates("0.50", "3.5O")});
    const calc::Deposit deposit{10000, calc::termOfOption(3), QDate(2011, 2, 1)};
    window.showCurve(calc::gainCurve(calc::RateHistory(grid), deposit, kToday, 181));
    QCOMPARE(window.chart()->message(),
             QStringLiteral("无法比较：2011-03-01起执行的一年期利率不是数字"));
    QVERIFY(window.chart()->series().front().values.empty());
    QVERIFY(window.chart()->marks().empty());
}

// 利率走势 holds each rate's steps, marks the chosen table, and a legend key
// hides and shows a rate.
void TestCharts::rateChartFollowsTheTable()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::RateTableWindow *table = calculator.window->rateTableWindow();
    ui::Chart *chart = table->chart();
    QCOMPARE(chart->series().size(), std::size_t(7));
    const ui::Chart::Series &fiveYears = chart->series()[6];
    QCOMPARE(fiveYears.name, QStringLiteral("五年"));
    QCOMPARE(int(fiveYears.values.size()), fixtures::kShippedTables);
    QCOMPARE(fiveYears.dates[16], QDate(2011, 7, 7));
    QCOMPARE(fiveYears.values[16], std::optional(5.50));
    // No five-year benchmark from 2014-11-22 on; the banks list one again.
    QCOMPARE(fiveYears.values[19], std::nullopt);
    QCOMPARE(fiveYears.dates.back(), QDate(2025, 5, 20));
    QCOMPARE(fiveYears.values.back(), std::optional(1.30));
    QVERIFY(fiveYears.steps);
    QVERIFY(chart->marks().empty());

    auto *combo = table->findChild<QComboBox *>("Combo1");
    combo->setCurrentIndex(15);
    emit combo->activated(15);
    QCOMPARE(chart->marks().size(), std::size_t(1));
    QCOMPARE(chart->marks()[0].date, QDate(2011, 4, 6));

    QVERIFY(chart->series()[0].shown);
    QTest::keyClick(chart, Qt::Key_1);
    QVERIFY(!chart->series()[0].shown);
    QTest::keyClick(chart, Qt::Key_1);
    QVERIFY(chart->series()[0].shown);
}

// Both pictures draw in the program's own face, which holds every character
// they draw, and they draw something.
void TestCharts::drawnInTheBundledFace()
{
    Calculator &calculator = started(kToday);
    calculator.click("Option6");
    calculator.clickDay(QDate(2011, 3, 1));
    calculator.click("Command1");
    calculator.click("Command5");
    calculator.click("Command4");
    for (ui::Chart *chart : {calculator.window->gainCurveWindow()->chart(),
                             calculator.window->rateTableWindow()->chart()}) {
        QCOMPARE(QFontInfo(chart->font()).family(), QLatin1String(ui::kBundledFamily));
        const QRawFont face = QRawFont::fromFont(chart->font());
        QString missing;
        for (const QChar c : drawnTexts(*chart)) {
            if (c != u' ' && !face.supportsCharacter(c))
                missing += c;
        }
        QCOMPARE(missing, QString());
        const QImage image = chart->grab().toImage();
        QVERIFY(!image.isNull());
        // More than the background: lines and letters.
        int differing = 0;
        const QRgb background = image.pixel(0, image.height() / 2);
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                differing += image.pixel(x, y) != background;
        QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
    }
}

// Right-click offers 保存图片; the picture is saved as a PNG.
void TestCharts::savesItsPicture()
{
    ui::Chart chart;
    chart.setTitles(QStringLiteral("收益曲线"), QStringLiteral("转存日期"), QString());
    chart.setSeries({{QStringLiteral("转存收益"),
                      Qt::blue,
                      {QDate(2011, 1, 1), QDate(2011, 2, 1)},
                      {1.0, -1.0},
                      false,
                      true}});
    chart.resize(400, 300);
    chart.show();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10),
                                chart.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&chart, &menuEvent);
    auto *menu = chart.findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), calc::texts::kSaveImage);
    menu->close();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("收益曲线.png"));
    QVERIFY(chart.saveImage(path));
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), chart.grab().size());
    QVERIFY(!chart.saveImage(dir.filePath(QStringLiteral("no such folder/x.png"))));
}

ROLLOVER_WINDOW_TEST_MAIN(TestCharts)
#include "tst_charts.moc"
