// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two pictures: drawn after their window opens, in the program's face,
// with their cursor, legend, readout, marks and saved picture.
#include "store/qt_text.h"
#include "support/core_text.h"
#include "ui/chart.h"
#include "ui/gain_curve_window.h"
#include "ui/look.h"
#include "ui/rate_table_window.h"

#include "present/texts.h"

#include "support/calculator.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

// A chart of one line over the days from `first` to `last`, a value a week.
std::unique_ptr<ui::Chart> lineOver(QDate first, QDate last, QSize size)
{
    auto chart = std::make_unique<ui::Chart>();
    ui::Chart::Series line{QStringLiteral("转存收益"), Qt::blue, {}, {}, false, true};
    for (QDate day = first; day <= last; day = day.addDays(7)) {
        line.dates.push_back(day);
        line.values.push_back(double(day.dayOfYear()));
    }
    line.dates.back() = last;
    chart->setSeries({line});
    chart->resize(size);
    return chart;
}

// The highlight's share of the pixels in a small square about a point.
double highlightAround(const QImage &image, QPointF at, QColor highlight)
{
    int hits = 0, all = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = 2; dx <= 4; ++dx, ++all)
            hits += image.pixelColor(int(at.x()) + dx, int(at.y()) + dy) == highlight;
    return double(hits) / all;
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
    void datesOnFirsts_data();
    void datesOnFirsts();
    void cursorFollowsAShownSeries();
    void allHiddenKeepsTheRange();
    void mouseMoveKeepsTheLines();
    void readoutWrapsOrShortens();
    void markLabelWithoutRoomIsShown();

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
    const calc::Deposit deposit{10000, calc::termOfOption(3), calc::Date(2011, 2, 1)};
    window.showCurve(
        present::gainCurve(calc::RateHistory(grid), deposit, store::dateOf(kToday), 181));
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
    QCOMPARE(menu->actions().first()->text(), present::texts::kSaveImage);
    menu->close();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("收益曲线.png"));
    QVERIFY(chart.saveImage(path));
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), chart.grab().size());
    QVERIFY(!chart.saveImage(dir.filePath(QStringLiteral("no such folder/x.png"))));
}

void TestCharts::datesOnFirsts_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("years"); // every tick on the first of a year
    QTest::addColumn<int>("width");
    QTest::newRow("the shipped tables, run on")
        << QDate(2004, 10, 29) << QDate(2027, 2, 4) << true << 392;
    QTest::newRow("a five-year term") << QDate(2011, 3, 2) << QDate(2016, 2, 22) << true << 640;
    QTest::newRow("a five-year term, narrow")
        << QDate(2011, 3, 2) << QDate(2016, 2, 22) << true << 300;
    QTest::newRow("a one-year term") << QDate(2011, 1, 2) << QDate(2011, 12, 31) << false << 640;
    QTest::newRow("a three-month term") << QDate(2008, 12, 2) << QDate(2009, 2, 28) << false << 640;
    QTest::newRow("a century") << QDate(1920, 1, 1) << QDate(2025, 5, 20) << true << 640;
}

// The dates under the axis fall on the firsts of months, or of years where
// the span is long; each stays inside the plot, clear of the others.
void TestCharts::datesOnFirsts()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(bool, years);
    QFETCH(int, width);
    const auto chart = lineOver(first, last, QSize(width, 300));
    const ui::Chart::Layout &l = chart->layout();
    int labelled = 0;
    std::vector<QRectF> taken;
    for (const ui::Chart::DateLabel &d : l.dates) {
        QVERIFY(!d.end);
        QCOMPARE(d.date.day(), 1);
        if (years)
            QCOMPARE(d.date.month(), 1);
        QVERIFY(d.date >= first && d.date <= last);
        if (d.rect.isEmpty())
            continue;
        ++labelled;
        QVERIFY2(d.rect.left() >= l.plot.left() && d.rect.right() <= l.plot.right(),
                 qPrintable(d.date.toString(Qt::ISODate)));
        for (const QRectF &other : taken)
            QVERIFY(!other.intersects(d.rect));
        taken.push_back(d.rect);
    }
    QVERIFY2(labelled >= 2, qPrintable(QString::number(labelled)));
    QVERIFY(labelled <= 6);
}

// The cursor moves along the first line shown: with 活期 hidden its dot is
// on 三月 on the same day, inside the plot, and nothing on 活期.
void TestCharts::cursorFollowsAShownSeries()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::Chart *chart = calculator.window->rateTableWindow()->chart();
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Home);
    for (int i = 0; i < 16; ++i)
        QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(chart->cursor(), std::optional<std::size_t>(16));
    QCOMPARE(chart->followedSeries(), std::optional<std::size_t>(0));
    QTest::keyClick(chart, Qt::Key_1);
    QCOMPARE(chart->followedSeries(), std::optional<std::size_t>(1));
    QCOMPARE(chart->cursor(), std::optional<std::size_t>(16));
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2011-07-07起")));

    const QImage image = chart->grab().toImage();
    const ui::Chart::Layout &l = chart->layout();
    const QColor highlight = chart->palette().color(QPalette::Highlight);
    const double x = l.x(QDate(2011, 7, 7));
    QVERIFY(l.plot.contains(QPointF(x, l.y(3.10))));
    QVERIFY(highlightAround(image, QPointF(x, l.y(3.10)), highlight) > 0.5); // 三月 3.10
    QCOMPARE(highlightAround(image, QPointF(x, l.y(0.50)), highlight), 0.0); // 活期 0.50
    // Every line hidden: no dot at all, the day still read out.
    for (int key = Qt::Key_2; key <= Qt::Key_7; ++key)
        QTest::keyClick(chart, Qt::Key(key));
    QCOMPARE(chart->followedSeries(), std::nullopt);
    QVERIFY(chart->readoutText().startsWith(QStringLiteral("2011-07-07起")));
}

// With every line hidden the value axis keeps the range it had, in place
// of one about nothing (1E-09 to -1E-09).
void TestCharts::allHiddenKeepsTheRange()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::Chart *chart = calculator.window->rateTableWindow()->chart();
    for (std::size_t i = 0; i + 1 < chart->series().size(); ++i)
        chart->toggleSeries(i);
    const double low = chart->layout().low, high = chart->layout().high;
    const std::vector<double> ticks = chart->layout().valueTicks;
    QVERIFY2(low < 1.3 && high > 5.85, qPrintable(QStringLiteral("%1 %2").arg(low).arg(high)));
    chart->toggleSeries(chart->series().size() - 1);
    QVERIFY(std::none_of(chart->series().begin(), chart->series().end(),
                         [](const ui::Chart::Series &s) { return s.shown; }));
    QCOMPARE(chart->layout().low, low);
    QCOMPARE(chart->layout().high, high);
    QCOMPARE(chart->layout().valueTicks, ticks);
    // A chart that never had a value to show spans a whole unit about zero.
    ui::Chart empty;
    empty.setZeroLine(true);
    empty.setSeries(
        {{QStringLiteral("转存收益"), Qt::blue, {QDate(2011, 1, 1)}, {{}}, false, true}});
    QVERIFY(empty.layout().high - empty.layout().low >= 1);
}

// A mouse move over 利率走势 moves the cursor and its readout and strokes no
// line again; a new size strokes them once more.
void TestCharts::mouseMoveKeepsTheLines()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::Chart *chart = calculator.window->rateTableWindow()->chart();
    QVERIFY(QTest::qWaitForWindowExposed(chart->window()));
    chart->grab();
    const int strokes = chart->lineStrokes();
    QVERIFY(strokes >= 7);
    const QRectF plot = chart->layout().plot;
    QStringList readouts;
    for (int i = 1; i <= 8; ++i) {
        const QPoint at(int(plot.left() + plot.width() * i / 9), int(plot.center().y()));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), chart->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        chart->grab();
        readouts.append(chart->readoutText());
    }
    readouts.removeDuplicates();
    QVERIFY2(readouts.size() >= 4, qPrintable(readouts.join(u'\n')));
    QCOMPARE(chart->lineStrokes(), strokes);
    chart->resize(chart->size() + QSize(10, 10));
    chart->grab();
    QCOMPARE(chart->lineStrokes(), 2 * strokes);
}

// The readout that is wider than the chart wraps at its blanks; one that
// has no room even so is shortened, never cut.
void TestCharts::readoutWrapsOrShortens()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    ui::Chart *chart = calculator.window->rateTableWindow()->chart();
    chart->placeCursor(16);
    const QString text = chart->readoutText();
    const QFontMetricsF metrics(chart->font());
    for (const int width : {900, 392, 260, 120}) {
        chart->resize(width, 320);
        const QStringList lines = chart->readoutLines();
        const double room = chart->layout().readout.width();
        QVERIFY(room <= width);
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
        if (metrics.horizontalAdvance(text) <= room)
            QCOMPARE(lines, QStringList{text});
        else if (width >= 260)
            QCOMPARE(lines.join(u' ').simplified(), text.simplified());
        else
            QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }
}

// A mark whose label has room neither right nor left of its line, as the
// table of 2014-11-22 had in 利率走势 at 96 dpi, still has its label, inside
// the plot.
void TestCharts::markLabelWithoutRoomIsShown()
{
    const auto chart = lineOver(QDate(2004, 10, 29), QDate(2027, 2, 4), QSize(300, 300));
    const QDate day(2014, 11, 22);
    chart->setMarks({{day, QStringLiteral("2014-11-22起执行的利率表"), Qt::red, std::nullopt}});
    const QRectF plot = chart->layout().plot;
    const double x = chart->layout().x(day);
    const double w = QFontMetricsF(chart->font()).horizontalAdvance(chart->marks()[0].label);
    QVERIFY2(x + w > plot.right() && x - w < plot.left(), "the label has room beside its line");
    const std::vector<QRectF> labels = chart->markLabelRects();
    QVERIFY(!labels.at(0).isEmpty());
    QVERIFY(plot.contains(labels[0]));
}

ROLLOVER_WINDOW_TEST_MAIN(TestCharts)
#include "tst_charts.moc"
