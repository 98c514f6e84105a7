// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one picture widget, drawn with QPainter in the windows'
// face: lines or steps of values over dates, with a zero line, marked days,
// a legend whose entries hide and show their line, and a cursor that the
// mouse and the arrow keys move along the first line, its day and value
// said above the plot. Right-click offers 保存图片. It draws only what it is
// given: the windows fill it from the calculations' plain figures.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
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

    explicit Chart(QWidget *parent = nullptr);

    void setTitles(const QString &title, const QString &xAxis, const QString &yAxis);
    void setSeries(std::vector<Series> series);
    void setMarks(std::vector<Mark> marks);
    // Steps run on to this date after the last one.
    void setEndDate(QDate end);
    void setZeroLine(bool shown);
    // Shown in place of the plot: why there is nothing to draw.
    void setMessage(const QString &message);
    // The text said for the cursor at a point of the first series.
    void setReadout(std::function<QString(std::size_t)> readout);
    void setLegendShown(bool shown);

    [[nodiscard]] const std::vector<Series> &series() const { return m_series; }
    [[nodiscard]] const std::vector<Mark> &marks() const { return m_marks; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] std::optional<std::size_t> cursor() const { return m_cursor; }
    [[nodiscard]] QString readoutText() const;
    // Puts the cursor on a point of the first series.
    void placeCursor(std::optional<std::size_t> index) { moveCursor(index); }
    // Shows or hides a series, as a click on its legend entry does.
    void toggleSeries(std::size_t index);

    // The picture as shown, as a PNG file; false when it could not be saved.
    [[nodiscard]] bool saveImage(const QString &path);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Frame; // where the plot and its legend stand, and the ranges
    [[nodiscard]] Frame frame() const;
    void moveCursor(std::optional<std::size_t> to);
    void saveAs();

    QString m_title, m_xAxis, m_yAxis, m_message;
    std::vector<Series> m_series;
    std::vector<Mark> m_marks;
    QDate m_end;
    bool m_zeroLine = false;
    bool m_legend = true;
    std::function<QString(std::size_t)> m_readout;
    std::optional<std::size_t> m_cursor;
};

} // namespace ui
