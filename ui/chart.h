// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one picture widget, drawn with QPainter in the windows'
// face: lines or steps of values over dates, with a zero line, marked days,
// a legend whose entries hide and show their line, and a cursor that the
// mouse and the arrow keys move along the first shown line, its day and
// value said above the plot. Right-click offers 保存图片. It draws only what
// it is given: the windows fill it from the calculations' plain figures.
//
// The title, legend, axes and lines are drawn once into a picture of the
// widget's size and kept until what they show changes (the series, the
// span, the size, the face, the screen's pixel ratio); the marks, the
// readout and the cursor are drawn over it on every paint.
#pragma once

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ui {

class Chart : public QWidget
{
    Q_OBJECT

public:
    struct Series
    {
        QString name;
        QColor colour;
        std::vector<QDate> dates;
        std::vector<std::optional<double>> values; // none: a gap
        bool steps = false;                        // a value holds until the next date
        bool shown = true;
    };
    struct Mark
    {
        QDate date;
        QString label;
        QColor colour;
        std::optional<double> value; // a dot on the line, where known
    };
    // A date under the axis: a tick on the first of a year or a month, or
    // one end of the axis where the ends are labelled.
    struct DateLabel
    {
        QDate date;
        QRectF rect; // none (empty) where there was no room for its text
        bool end = false;
    };
    // Where everything stands at the widget's present size.
    struct Layout
    {
        QRectF plot;
        QRectF readout;             // the lines of the cursor's readout
        std::vector<QRectF> legend; // one entry a series
        qint64 firstDay = 0, lastDay = 1;
        double low = 0, high = 1;
        std::vector<double> valueTicks;
        std::vector<DateLabel> dates;

        [[nodiscard]] double x(QDate date) const;
        [[nodiscard]] double y(double value) const;
    };

    explicit Chart(QWidget *parent = nullptr);

    void setTitles(const QString &title, const QString &xAxis, const QString &yAxis);
    void setSeries(std::vector<Series> series);
    void setMarks(std::vector<Mark> marks);
    // Steps run on to this date after the last one.
    void setEndDate(QDate end);
    // Only the days from `from` to `to` are drawn; invalid dates draw every
    // day the series hold.
    void setDateSpan(QDate from, QDate to);
    void setZeroLine(bool shown);
    // The first and last day of the axis are written under it, besides the
    // firsts of years or months.
    void setEndsLabelled(bool labelled);
    // Shown in place of the plot: why there is nothing to draw.
    void setMessage(const QString &message);
    // The text said for the cursor at a point of the followed series.
    void setReadout(std::function<QString(std::size_t)> readout);
    void setLegendShown(bool shown);

    [[nodiscard]] const std::vector<Series> &series() const { return m_series; }
    [[nodiscard]] const std::vector<Mark> &marks() const { return m_marks; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] std::optional<std::size_t> cursor() const { return m_cursor; }
    [[nodiscard]] QString readoutText() const;
    // The readout as drawn: wrapped at its blanks to the readout's width,
    // the last line shortened where even the lines it has room for do not
    // hold it.
    [[nodiscard]] QStringList readoutLines() const;
    // The series the cursor moves along: the first shown one; none when
    // every series is hidden.
    [[nodiscard]] std::optional<std::size_t> followedSeries() const;
    // Puts the cursor on a point of the followed series.
    void placeCursor(std::optional<std::size_t> index) { moveCursor(index); }
    // Shows or hides a series, as a click on its legend entry does.
    void toggleSeries(std::size_t index);

    // What the last paint drew where, for the windows' tests.
    [[nodiscard]] const Layout &layout() const;
    [[nodiscard]] std::vector<QRectF> markLabelRects() const;
    // How many times the lines have been stroked since the chart was made.
    [[nodiscard]] int lineStrokes() const { return m_lineStrokes; }

    // The picture as shown, as a PNG file; false when it could not be saved.
    [[nodiscard]] bool saveImage(const QString &path);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Layout
    [[nodiscard]] Layout makeLayout() const;
    [[nodiscard]] double legendBelow(Layout &l, double top) const;
    void setRange(Layout &l) const;
    void setDateLabels(Layout &l) const;
    [[nodiscard]] std::pair<qint64, qint64> daySpan() const;
    [[nodiscard]] bool visible(QDate date) const;
    [[nodiscard]] int readoutRows(double width) const;
    // The picture kept between paints
    void forget();
    void forgetPicture();
    [[nodiscard]] const QPixmap &picture();
    void drawTitle(QPainter &p) const;
    void drawLegend(QPainter &p, const Layout &l) const;
    void drawValueAxis(QPainter &p, const Layout &l) const;
    void drawDateAxis(QPainter &p, const Layout &l) const;
    void drawLines(QPainter &p, const Layout &l);
    // Drawn over it
    void drawMarks(QPainter &p, const Layout &l) const;
    void drawReadout(QPainter &p, const Layout &l) const;
    void drawCursor(QPainter &p, const Layout &l) const;
    [[nodiscard]] std::vector<QRectF> placeMarkLabels(const Layout &l) const;
    // The cursor
    void moveCursor(std::optional<std::size_t> to);
    void moveCursorBy(long steps);
    [[nodiscard]] std::vector<std::size_t> visiblePoints() const;
    void saveAs();

    QString m_title, m_xAxis, m_yAxis, m_message;
    std::vector<Series> m_series;
    std::vector<Mark> m_marks;
    QDate m_end, m_from, m_to;
    bool m_zeroLine = false;
    bool m_endsLabelled = false;
    bool m_legend = true;
    std::function<QString(std::size_t)> m_readout;
    std::optional<std::size_t> m_cursor;

    // The value range last drawn with a line shown, kept while none is.
    mutable std::optional<std::pair<double, double>> m_lastRange;
    mutable std::optional<Layout> m_layout;
    mutable std::optional<std::vector<QRectF>> m_markLabels;
    QPixmap m_picture;
    bool m_pictureValid = false;
    int m_lineStrokes = 0;
};

} // namespace ui
