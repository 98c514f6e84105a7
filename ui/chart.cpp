// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart.h"

#include "ui/desktop.h"
#include "ui/look.h"

#include "calc/texts.h"

#include "ratedata/value_text.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

struct Chart::Frame
{
    QRectF plot;
    std::vector<QRectF> legend; // one entry a series
    qint64 firstDay = 0, lastDay = 1;
    double low = 0, high = 1;

    [[nodiscard]] double x(QDate date) const
    {
        return plot.left() +
               plot.width() * double(date.toJulianDay() - firstDay) / double(lastDay - firstDay);
    }
    [[nodiscard]] double y(double value) const
    {
        return plot.bottom() - plot.height() * (value - low) / (high - low);
    }
};

namespace {

// About five round steps across a range: 1, 2 or 5 times a power of ten.
double tickStep(double range)
{
    const double raw = range / 5;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * power)
            return m * power;
    }
    return 10 * power;
}

QString valueText(double value)
{
    return ratedata::numberText(value).value_or(QString());
}

} // namespace

Chart::Chart(QWidget *parent)
    : QWidget(parent)
{
    setFont(songti(9, false));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void Chart::setTitles(const QString &title, const QString &xAxis, const QString &yAxis)
{
    m_title = title;
    m_xAxis = xAxis;
    m_yAxis = yAxis;
    setAccessibleName(title);
    update();
}

void Chart::setSeries(std::vector<Series> series)
{
    m_series = std::move(series);
    m_cursor.reset();
    update();
}

void Chart::setMarks(std::vector<Mark> marks)
{
    m_marks = std::move(marks);
    update();
}

void Chart::setEndDate(QDate end)
{
    m_end = end;
    update();
}

void Chart::setZeroLine(bool shown)
{
    m_zeroLine = shown;
    update();
}

void Chart::setMessage(const QString &message)
{
    m_message = message;
    setAccessibleDescription(message);
    update();
}

void Chart::setReadout(std::function<QString(std::size_t)> readout)
{
    m_readout = std::move(readout);
    update();
}

void Chart::setLegendShown(bool shown)
{
    m_legend = shown;
    update();
}

QString Chart::readoutText() const
{
    return m_cursor && m_readout ? m_readout(*m_cursor) : QString();
}

void Chart::toggleSeries(std::size_t index)
{
    if (index >= m_series.size())
        return;
    m_series[index].shown = !m_series[index].shown;
    update();
}

bool Chart::saveImage(const QString &path)
{
    return grab().save(path, "PNG");
}

QSize Chart::sizeHint() const
{
    const int em = QFontMetrics(font()).height();
    return {em * 36, em * 22};
}

Chart::Frame Chart::frame() const
{
    Frame f;
    const QFontMetrics metrics(font());
    const double em = metrics.height();
    // The title and the readout above, the legend below them, the dates and
    // the axis title at the bottom, the values at the left.
    double top = em * 2.6;
    double legendHeight = 0;
    if (m_legend && m_series.size() > 1) {
        double x = em * 5;
        double row = top;
        for (const Series &s : m_series) {
            const double entry = em * 1.4 + metrics.horizontalAdvance(s.name) + em;
            if (x + entry > width() - em) {
                x = em * 5;
                row += em * 1.3;
            }
            f.legend.emplace_back(x, row, entry, em * 1.2);
            x += entry;
        }
        legendHeight = row - top + em * 1.5;
    }
    top += legendHeight + em * 0.6;
    f.plot = QRectF(QPointF(em * 5.5, top), QPointF(width() - em * 1.5, height() - em * 3.4));

    bool any = false;
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    qint64 first = std::numeric_limits<qint64>::max(), last = std::numeric_limits<qint64>::min();
    for (const Series &s : m_series) {
        for (std::size_t i = 0; i < s.dates.size(); ++i) {
            first = std::min(first, s.dates[i].toJulianDay());
            last = std::max(last, s.dates[i].toJulianDay());
            if (s.shown && s.values[i]) {
                low = std::min(low, *s.values[i]);
                high = std::max(high, *s.values[i]);
                any = true;
            }
        }
    }
    if (m_end.isValid())
        last = std::max(last, m_end.toJulianDay());
    if (first <= last) {
        f.firstDay = first;
        f.lastDay = std::max(last, first + 1);
    }
    if (!any)
        low = high = 0;
    if (m_zeroLine) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const double pad = std::max((high - low) * 0.08, std::abs(high) * 0.01 + 1e-9);
    f.low = low - pad;
    f.high = high + pad;
    return f;
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const double em = metrics.height();
    QFont bold = songti(10.5, true);
    p.setFont(bold);
    p.drawText(QRectF(0, em * 0.2, width(), em * 1.3), Qt::AlignHCenter, m_title);
    p.setFont(font());
    if (!m_message.isEmpty() || m_series.empty()) {
        p.drawText(rect().adjusted(int(em), int(em * 2), -int(em), -int(em)),
                   Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    const Frame f = frame();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);

    // The readout of the cursor, under the title.
    p.setPen(text);
    p.drawText(QRectF(em, em * 1.4, width() - 2 * em, em * 1.2), Qt::AlignHCenter, readoutText());

    // Legend: a line of each series' colour, greyed where hidden.
    for (std::size_t i = 0; i < f.legend.size(); ++i) {
        const Series &s = m_series[i];
        const QRectF r = f.legend[i];
        const QColor colour = s.shown ? s.colour : grid;
        p.setPen(QPen(colour, 3));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.left() + em, r.center().y()));
        p.setPen(s.shown ? text : grid);
        p.drawText(r.adjusted(em * 1.3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, s.name);
    }

    // Value axis: round steps, with lines across.
    const double step = tickStep(f.high - f.low);
    for (double v = std::ceil(f.low / step) * step; v <= f.high; v += step) {
        const double y = f.y(v);
        p.setPen(QPen(grid, 1, Qt::DotLine));
        p.drawLine(QPointF(f.plot.left(), y), QPointF(f.plot.right(), y));
        p.setPen(text);
        p.drawText(QRectF(0, y - em / 2, f.plot.left() - em * 0.3, em),
                   Qt::AlignRight | Qt::AlignVCenter, valueText(std::abs(v) < step / 1e6 ? 0 : v));
    }
    // Date axis: up to five dates, evenly spaced, as many as have room.
    const qint64 span = f.lastDay - f.firstDay;
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + em;
    const int room = std::max(1, int(f.plot.width() / labelWidth) - 1);
    const int ticks = std::max(1, int(std::min<qint64>(std::min(5, room), span)));
    for (int i = 0; i <= ticks; ++i) {
        const QDate date = QDate::fromJulianDay(f.firstDay + span * i / ticks);
        const double x = f.x(date);
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + em * 0.3));
        p.setPen(text);
        const QString label = ratedata::dateText(date);
        const double w = metrics.horizontalAdvance(label);
        const double left = std::clamp(x - w / 2, 0.0, width() - w);
        p.drawText(QPointF(left, f.plot.bottom() + em * 1.3), label);
    }
    p.drawText(QRectF(0, height() - em * 1.4, width(), em * 1.3), Qt::AlignHCenter, m_xAxis);
    p.save();
    p.translate(em * 0.9, f.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-f.plot.height() / 2, -em, f.plot.height(), em * 1.3), Qt::AlignHCenter,
               m_yAxis);
    p.restore();
    p.setPen(QPen(text, 1));
    p.drawRect(f.plot);
    if (m_zeroLine) {
        p.setPen(QPen(text, 1.5));
        p.drawLine(QPointF(f.plot.left(), f.y(0)), QPointF(f.plot.right(), f.y(0)));
    }

    // The lines, clipped to the plot; a value that is none leaves a gap.
    p.save();
    p.setClipRect(f.plot);
    for (const Series &s : m_series) {
        if (!s.shown)
            continue;
        QPainterPath path;
        bool open = false;
        for (std::size_t i = 0; i < s.dates.size(); ++i) {
            if (!s.values[i]) {
                open = false;
                continue;
            }
            // Steps arrive here at the value before, and rise or fall to
            // this one.
            const QPointF at(f.x(s.dates[i]), f.y(*s.values[i]));
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
            if (s.steps) {
                const QDate until = i + 1 < s.dates.size() ? s.dates[i + 1]
                                                           : (m_end.isValid() ? m_end : s.dates[i]);
                path.lineTo(f.x(until), at.y());
            }
        }
        p.setPen(QPen(s.colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();

    // The marked days, each with its label above the plot's top edge.
    double labelRow = f.plot.top() + em * 0.2;
    for (const Mark &m : m_marks) {
        const double x = f.x(m.date);
        p.setPen(QPen(m.colour, 1.5, Qt::DashLine));
        p.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
        if (m.value) {
            p.setBrush(m.colour);
            p.drawEllipse(QPointF(x, f.y(*m.value)), em * 0.25, em * 0.25);
            p.setBrush(Qt::NoBrush);
        }
        const double w = metrics.horizontalAdvance(m.label);
        const double left = std::clamp(x + em * 0.3, f.plot.left(), f.plot.right() - w);
        p.setPen(m.colour);
        p.drawText(QPointF(left, labelRow + metrics.ascent()), m.label);
        labelRow += em * 1.1;
    }

    // The cursor on the first line.
    if (m_cursor && !m_series.empty()) {
        const Series &s = m_series.front();
        if (*m_cursor < s.dates.size() && s.values[*m_cursor]) {
            const QPointF at(f.x(s.dates[*m_cursor]), f.y(*s.values[*m_cursor]));
            p.setPen(QPen(palette().color(QPalette::Highlight), 1));
            p.drawLine(QPointF(at.x(), f.plot.top()), QPointF(at.x(), f.plot.bottom()));
            p.setBrush(palette().color(QPalette::Highlight));
            p.drawEllipse(at, em * 0.3, em * 0.3);
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void Chart::moveCursor(std::optional<std::size_t> to)
{
    if (m_series.empty() || m_series.front().dates.empty())
        return;
    if (to)
        to = std::min(*to, m_series.front().dates.size() - 1);
    if (to != m_cursor) {
        m_cursor = to;
        setAccessibleDescription(readoutText());
        update();
    }
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    if (m_series.empty() || m_series.front().dates.empty() || !m_message.isEmpty())
        return;
    const Frame f = frame();
    if (!f.plot.contains(event->position()))
        return;
    // The point of the first line nearest the mouse across.
    const std::vector<QDate> &dates = m_series.front().dates;
    const double x = event->position().x();
    const auto nearest = std::min_element(dates.begin(), dates.end(), [&](QDate a, QDate b) {
        return std::abs(f.x(a) - x) < std::abs(f.x(b) - x);
    });
    moveCursor(std::size_t(nearest - dates.begin()));
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const Frame f = frame();
        for (std::size_t i = 0; i < f.legend.size(); ++i) {
            if (f.legend[i].contains(event->position())) {
                toggleSeries(i);
                return;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

// Left and Right move the cursor a day (a table) on, Page keys thirty, Home
// and End to either end; 1 to 9 hide and show the legend's entries.
void Chart::keyPressEvent(QKeyEvent *event)
{
    const std::size_t count = m_series.empty() ? 0 : m_series.front().dates.size();
    if (count == 0)
        return QWidget::keyPressEvent(event);
    const std::size_t at = m_cursor.value_or(0);
    const auto by = [&](long step) {
        const long to = std::clamp(long(at) + step, 0L, long(count) - 1);
        moveCursor(std::size_t(to));
    };
    switch (event->key()) {
    case Qt::Key_Right:
        m_cursor ? by(1) : moveCursor(0);
        return;
    case Qt::Key_Left:
        m_cursor ? by(-1) : moveCursor(0);
        return;
    case Qt::Key_PageUp:
        by(-30);
        return;
    case Qt::Key_PageDown:
        by(30);
        return;
    case Qt::Key_Home:
        moveCursor(0);
        return;
    case Qt::Key_End:
        moveCursor(count - 1);
        return;
    default:
        break;
    }
    if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_9 && m_legend && m_series.size() > 1) {
        toggleSeries(std::size_t(event->key() - Qt::Key_1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void Chart::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(calc::texts::kSaveImage, this, &Chart::saveAs);
    menu->popup(event->globalPos());
}

void Chart::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, calc::texts::kSaveImage,
                                                      m_title + QStringLiteral(".png"),
                                                      QStringLiteral("PNG 图片 (*.png)"));
    if (path.isEmpty())
        return;
    if (!saveImage(path))
        messageBox(this, calc::texts::kImageNotSaved + path, calc::texts::kErrorTitle)->exec();
}

} // namespace ui
