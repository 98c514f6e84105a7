// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture widget: its layout, the kept picture of its lines, the marks,
// the cursor and the readout drawn over it, keys, mouse and 保存图片.
#include "ui/chart.h"

#include "present/texts.h"
#include "ratedata/value_text.h"
#include "store/qt_text.h"
#include "ui/desktop.h"
#include "ui/look.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontMetricsF>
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

using store::qtext;

double Chart::Layout::x(QDate date) const
{
    return plot.left() +
           plot.width() * double(date.toJulianDay() - firstDay) / double(lastDay - firstDay);
}

double Chart::Layout::y(double value) const
{
    return plot.bottom() - plot.height() * (value - low) / (high - low);
}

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
    return qtext(ratedata::numberText(value).value_or(std::string()));
}

// A date as months since the start of year 0, and back: the first of that
// month.
qint64 monthOf(QDate date)
{
    return qint64(date.year()) * 12 + date.month() - 1;
}

QDate firstOfMonth(qint64 month)
{
    const qint64 year = month >= 0 ? month / 12 : (month - 11) / 12;
    return QDate(int(year), int(month - year * 12) + 1, 1);
}

// The firsts of months, `step` months apart and on a multiple of it (whole
// years from twelve months up), from the first day to the last.
std::pair<qint64, qint64> tickMonths(qint64 firstDay, qint64 lastDay, qint64 step)
{
    const QDate first = QDate::fromJulianDay(firstDay);
    const qint64 from = monthOf(first) + (first.day() == 1 ? 0 : 1);
    const qint64 to = monthOf(QDate::fromJulianDay(lastDay));
    const auto up = [step](qint64 m) { return m >= 0 ? (m + step - 1) / step : m / step; };
    const auto down = [step](qint64 m) { return m >= 0 ? m / step : (m - step + 1) / step; };
    return {up(from) * step, down(to) * step};
}

// The line height of the chart's texts.
double lineHeight(const QFontMetricsF &metrics)
{
    return metrics.height() * 1.15;
}

constexpr int kMostReadoutRows = 3;

// A line's path built a pixel column at a time: the points that fall in
// one column after its first add the one upright stroke they cover, so that
// a line of thousands of points costs what a line across the plot's width
// costs, and looks the same.
class ColumnPath
{
public:
    explicit ColumnPath(double pixelRatio)
        : m_ratio(pixelRatio)
    {
    }

    void moveTo(QPointF at)
    {
        flush();
        m_path.moveTo(at);
        start(at);
    }
    void lineTo(QPointF at)
    {
        if (std::floor(at.x() * m_ratio) != m_column) {
            flush();
            m_path.lineTo(at);
            start(at);
            return;
        }
        m_low = std::min(m_low, at.y());
        m_high = std::max(m_high, at.y());
        m_last = at;
        m_more = true;
    }
    [[nodiscard]] QPainterPath take()
    {
        flush();
        return std::move(m_path);
    }

private:
    void start(QPointF at)
    {
        m_column = std::floor(at.x() * m_ratio);
        m_low = m_high = at.y();
        m_last = at;
        m_more = false;
    }
    void flush()
    {
        if (!m_more)
            return;
        m_path.lineTo(m_last.x(), m_low);
        m_path.lineTo(m_last.x(), m_high);
        m_path.lineTo(m_last);
        m_more = false;
    }

    QPainterPath m_path;
    double m_ratio;
    double m_column = 0, m_low = 0, m_high = 0;
    QPointF m_last;
    bool m_more = false;
};

} // namespace

Chart::Chart(QWidget *parent)
    : QWidget(parent)
{
    setFont(songti(9, false));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::setTitles(const QString &title, const QString &xAxis, const QString &yAxis)
{
    m_title = title;
    m_xAxis = xAxis;
    m_yAxis = yAxis;
    setAccessibleName(title);
    forgetPicture();
}

void Chart::setSeries(std::vector<Series> series)
{
    m_series = std::move(series);
    m_cursor.reset();
    m_lastRange.reset();
    forget();
}

void Chart::setMarks(std::vector<Mark> marks)
{
    m_marks = std::move(marks);
    m_markLabels.reset();
    update();
}

void Chart::setEndDate(QDate end)
{
    m_end = end;
    forget();
}

void Chart::setDateSpan(QDate from, QDate to)
{
    m_from = from;
    m_to = to;
    forget();
    // The cursor stays on a day that is drawn.
    if (m_cursor)
        moveCursor(m_cursor);
}

void Chart::setZeroLine(bool shown)
{
    m_zeroLine = shown;
    forget();
}

void Chart::setEndsLabelled(bool labelled)
{
    m_endsLabelled = labelled;
    forget();
}

void Chart::setMessage(const QString &message)
{
    m_message = message;
    setAccessibleDescription(message);
    forget();
}

void Chart::setReadout(std::function<QString(std::size_t)> readout)
{
    m_readout = std::move(readout);
    forget();
}

void Chart::setLegendShown(bool shown)
{
    m_legend = shown;
    forget();
}

QString Chart::readoutText() const
{
    return m_cursor && m_readout ? m_readout(*m_cursor) : QString();
}

std::optional<std::size_t> Chart::followedSeries() const
{
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        if (m_series[i].shown && !m_series[i].dates.empty())
            return i;
    }
    return std::nullopt;
}

void Chart::toggleSeries(std::size_t index)
{
    if (index >= m_series.size())
        return;
    const auto before = followedSeries();
    // An invalid date where no cursor is shown.
    const QDate at = m_cursor && before ? m_series[*before].dates[*m_cursor] : QDate();
    m_series[index].shown = !m_series[index].shown;
    forget();
    // The cursor keeps its day on the line it now follows.
    const auto after = followedSeries();
    if (at.isValid() && after && after != before) {
        const std::vector<QDate> &dates = m_series[*after].dates;
        const auto same = std::find(dates.begin(), dates.end(), at);
        moveCursor(same != dates.end() ? std::size_t(same - dates.begin()) : 0);
    }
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

const Chart::Layout &Chart::layout() const
{
    if (!m_layout)
        m_layout = makeLayout();
    return *m_layout;
}

std::vector<QRectF> Chart::markLabelRects() const
{
    if (!m_markLabels)
        m_markLabels = placeMarkLabels(layout());
    return *m_markLabels;
}

void Chart::forget()
{
    m_layout.reset();
    m_markLabels.reset();
    forgetPicture();
}

void Chart::forgetPicture()
{
    m_pictureValid = false;
    update();
}

void Chart::resizeEvent(QResizeEvent *event)
{
    forget();
    QWidget::resizeEvent(event);
}

void Chart::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:
        forget();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// The title at the top, the readout's lines under it, then the legend; the
// dates and the axis title at the bottom, the values at the left.
Chart::Layout Chart::makeLayout() const
{
    Layout l;
    const QFontMetricsF metrics(font());
    const double em = metrics.height();
    const double readoutWidth = std::max(em, width() - 2 * em);
    l.readout = QRectF(em, em * 1.4, readoutWidth, readoutRows(readoutWidth) * lineHeight(metrics));
    const double top = legendBelow(l, l.readout.bottom() + em * 0.3) + em * 0.6;
    const double bottom = std::max(top + em, height() - em * 3.4);
    l.plot =
        QRectF(QPointF(em * 5.5, top), QPointF(std::max(em * 6.5, width() - em * 1.5), bottom));
    const auto [first, last] = daySpan();
    l.firstDay = first;
    l.lastDay = std::max(last, first + 1);
    setRange(l);
    setDateLabels(l);
    return l;
}

// The legend's entries in rows from `top`; where its last row ends.
double Chart::legendBelow(Layout &l, double top) const
{
    if (!m_legend || m_series.size() < 2)
        return top;
    const QFontMetricsF metrics(font());
    const double em = metrics.height();
    double x = em * 5;
    double row = top;
    for (const Series &s : m_series) {
        const double entry = em * 1.4 + metrics.horizontalAdvance(s.name) + em;
        if (x + entry > width() - em && x > em * 5) {
            x = em * 5;
            row += em * 1.3;
        }
        l.legend.emplace_back(x, row, entry, em * 1.2);
        x += entry;
    }
    return row + em * 1.2;
}

std::pair<qint64, qint64> Chart::daySpan() const
{
    if (m_from.isValid() && m_to.isValid())
        return {m_from.toJulianDay(), m_to.toJulianDay()};
    qint64 first = std::numeric_limits<qint64>::max(), last = std::numeric_limits<qint64>::min();
    for (const Series &s : m_series) {
        for (const QDate date : s.dates) {
            first = std::min(first, date.toJulianDay());
            last = std::max(last, date.toJulianDay());
        }
    }
    if (first > last)
        return {0, 1};
    if (m_end.isValid())
        last = std::max(last, m_end.toJulianDay());
    return {first, last};
}

bool Chart::visible(QDate date) const
{
    return !m_from.isValid() || !m_to.isValid() || (date >= m_from && date <= m_to);
}

// The value range of the shown lines over the days drawn, with the value
// in force on the first day where a line is steps. With every line hidden
// the range last drawn stays, so that the axis does not jump.
void Chart::setRange(Layout &l) const
{
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    const auto take = [&](const std::optional<double> &v) {
        if (v) {
            low = std::min(low, *v);
            high = std::max(high, *v);
        }
    };
    for (const Series &s : m_series) {
        std::optional<std::size_t> inForce; // the latest point before the first day
        for (std::size_t i = 0; i < s.dates.size(); ++i) {
            const qint64 day = s.dates[i].toJulianDay();
            if (day >= l.firstDay && day <= l.lastDay)
                take(s.shown ? s.values[i] : std::nullopt);
            else if (day < l.firstDay && (!inForce || s.dates[*inForce] < s.dates[i]))
                inForce = i;
        }
        if (s.steps && s.shown && inForce)
            take(s.values[*inForce]);
    }
    if (low <= high)
        m_lastRange = std::pair(low, high);
    else if (m_lastRange)
        std::tie(low, high) = *m_lastRange;
    else
        low = high = 0;
    if (m_zeroLine) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const double pad = high > low ? (high - low) * 0.08 : std::max(std::abs(high) * 0.1, 1.0);
    l.low = low - pad;
    l.high = high + pad;
    const double step = tickStep(l.high - l.low);
    // A range too wide or too narrow for a double to step across gets no
    // more than a few dozen ticks.
    for (double v = std::ceil(l.low / step) * step; v <= l.high && l.valueTicks.size() < 40;
         v += step)
        l.valueTicks.push_back(std::abs(v) < step / 1e6 ? 0 : v);
}

// Ticks on the firsts of months, a round number of months apart, or of
// years as the span needs, as many as have room for their dates; where the
// ends are labelled, they come first and the ticks beside them lose their
// texts.
void Chart::setDateLabels(Layout &l) const
{
    const QFontMetricsF metrics(font());
    const double em = metrics.height();
    const double gap = em * 1.2;
    const double top = l.plot.bottom() + em * 0.4;
    std::vector<QRectF> taken;
    const auto labelAt = [&](QDate date, double left) {
        const double w = metrics.horizontalAdvance(date.toString(Qt::ISODate)) + 2;
        left = std::clamp(left, l.plot.left(), l.plot.right() - w);
        const QRectF rect(left, top, w, em);
        for (const QRectF &other : taken) {
            if (rect.adjusted(-gap / 2, 0, gap / 2, 0).intersects(other))
                return QRectF();
        }
        taken.push_back(rect);
        return rect;
    };
    if (m_endsLabelled) {
        const QDate first = QDate::fromJulianDay(l.firstDay),
                    last = QDate::fromJulianDay(l.lastDay);
        l.dates.push_back({first, labelAt(first, l.plot.left()), true});
        l.dates.push_back({last, labelAt(last, l.plot.right()), true});
    }
    // The step whose ticks stand a date and a gap apart.
    const double width = metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 2;
    const double pixelsADay = l.plot.width() / double(l.lastDay - l.firstDay);
    qint64 step = 1;
    for (const qint64 s : {1, 2, 3, 6, 12, 24, 36, 60, 120, 240, 600, 1200, 6000}) {
        step = s;
        if (double(s) * 28 * pixelsADay >= width + gap)
            break;
    }
    const std::pair<qint64, qint64> months = tickMonths(l.firstDay, l.lastDay, step);
    for (qint64 m = months.first; m <= months.second; m += step) {
        const QDate date = firstOfMonth(m);
        const double w = metrics.horizontalAdvance(date.toString(Qt::ISODate)) + 2;
        l.dates.push_back({date, labelAt(date, l.x(date) - w / 2), false});
    }
}

// The rows the readout takes: as many as the first and the last point's
// readouts wrap to, up to three.
int Chart::readoutRows(double width) const
{
    const auto follow = followedSeries();
    if (!m_readout || m_series.empty())
        return 1;
    const std::size_t count = m_series[follow.value_or(0)].dates.size();
    const QFontMetrics metrics(font());
    int rows = 1;
    for (const std::size_t i : {std::size_t(0), count - 1}) {
        if (i < count)
            rows = std::max(rows, int(wrapCaption(m_readout(i), metrics, int(width)).size()));
    }
    return std::min(rows, kMostReadoutRows);
}

QStringList Chart::readoutLines() const
{
    const QString text = readoutText();
    if (text.isEmpty())
        return {};
    const Layout &l = layout();
    const QFontMetrics metrics(font());
    const int width = int(l.readout.width());
    QStringList lines = wrapCaption(text, metrics, width);
    const auto rows =
        qsizetype(std::lround(l.readout.height() / lineHeight(QFontMetricsF(font()))));
    if (lines.size() > rows) {
        const QString rest = lines.mid(rows - 1).join(u' ');
        lines = lines.mid(0, rows - 1);
        lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
    }
    return lines;
}

// The title, legend, axes and lines, drawn again only when they change.
const QPixmap &Chart::picture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_pictureValid && m_picture.size() == pixels && m_picture.devicePixelRatio() == ratio)
        return m_picture;
    m_picture = QPixmap(pixels);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(palette().color(QPalette::Base));
    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing);
    drawTitle(p);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    if (!m_message.isEmpty() || m_series.empty()) {
        const double em = QFontMetricsF(font()).height();
        p.drawText(QRectF(rect()).adjusted(em, em * 2, -em, -em),
                   Qt::AlignCenter | Qt::TextWordWrap, m_message);
    } else {
        const Layout &l = layout();
        drawLegend(p, l);
        drawValueAxis(p, l);
        drawDateAxis(p, l);
        drawLines(p, l);
    }
    m_pictureValid = true;
    return m_picture;
}

void Chart::drawTitle(QPainter &p) const
{
    p.setFont(songti(10.5, true));
    p.setPen(palette().color(QPalette::Text));
    const double em = QFontMetricsF(font()).height();
    p.drawText(QRectF(0, em * 0.2, width(), em * 1.3), Qt::AlignHCenter, m_title);
}

// A line of each series' colour, greyed where hidden.
void Chart::drawLegend(QPainter &p, const Layout &l) const
{
    const double em = QFontMetricsF(font()).height();
    const QColor text = palette().color(QPalette::Text), grey = palette().color(QPalette::Mid);
    for (std::size_t i = 0; i < l.legend.size(); ++i) {
        const Series &s = m_series[i];
        const QRectF r = l.legend[i];
        p.setPen(QPen(s.shown ? s.colour : grey, 3));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.left() + em, r.center().y()));
        p.setPen(s.shown ? text : grey);
        p.drawText(r.adjusted(em * 1.3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, s.name);
    }
}

// Round steps, with dotted lines across; the axis title turned up the left.
void Chart::drawValueAxis(QPainter &p, const Layout &l) const
{
    const double em = QFontMetricsF(font()).height();
    const QColor text = palette().color(QPalette::Text);
    for (const double v : l.valueTicks) {
        const double y = l.y(v);
        p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        p.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
        p.setPen(text);
        p.drawText(QRectF(0, y - em / 2, l.plot.left() - em * 0.3, em),
                   Qt::AlignRight | Qt::AlignVCenter, valueText(v));
    }
    p.save();
    p.translate(em * 0.9, l.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-l.plot.height() / 2, -em, l.plot.height(), em * 1.3), Qt::AlignHCenter,
               m_yAxis);
    p.restore();
    p.setPen(QPen(text, 1));
    p.drawRect(l.plot);
    if (m_zeroLine) {
        p.setPen(QPen(text, 1.5));
        p.drawLine(QPointF(l.plot.left(), l.y(0)), QPointF(l.plot.right(), l.y(0)));
    }
}

void Chart::drawDateAxis(QPainter &p, const Layout &l) const
{
    const double em = QFontMetricsF(font()).height();
    const QColor text = palette().color(QPalette::Text);
    for (const DateLabel &d : l.dates) {
        if (!d.end) {
            const double x = l.x(d.date);
            p.setPen(QPen(palette().color(QPalette::Mid), 1));
            p.drawLine(QPointF(x, l.plot.bottom()), QPointF(x, l.plot.bottom() + em * 0.3));
        }
        if (!d.rect.isEmpty()) {
            p.setPen(text);
            p.drawText(d.rect, Qt::AlignCenter, d.date.toString(Qt::ISODate));
        }
    }
    p.setPen(text);
    p.drawText(QRectF(0, height() - em * 1.4, width(), em * 1.3), Qt::AlignHCenter, m_xAxis);
}

// The lines, clipped to the plot; a value that is none leaves a gap.
void Chart::drawLines(QPainter &p, const Layout &l)
{
    p.save();
    p.setClipRect(l.plot);
    for (const Series &s : m_series) {
        if (!s.shown)
            continue;
        ColumnPath path(p.device()->devicePixelRatioF());
        bool open = false;
        for (std::size_t i = 0; i < s.dates.size(); ++i) {
            if (!s.values[i]) {
                open = false;
                continue;
            }
            // Steps arrive here at the value before, and rise or fall to
            // this one.
            const QPointF at(l.x(s.dates[i]), l.y(*s.values[i]));
            open ? path.lineTo(at) : path.moveTo(at);
            open = true;
            if (s.steps) {
                const QDate until = i + 1 < s.dates.size() ? s.dates[i + 1]
                                                           : (m_end.isValid() ? m_end : s.dates[i]);
                path.lineTo(QPointF(l.x(until), at.y()));
            }
        }
        // Steps run straight across and up: drawn sharp, they look the same
        // and cost a fraction of the smoothed stroke.
        p.setRenderHint(QPainter::Antialiasing, !s.steps);
        p.setPen(QPen(s.colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path.take());
        ++m_lineStrokes;
    }
    p.restore();
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture());
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    if (m_message.isEmpty() && !m_series.empty()) {
        const Layout &l = layout();
        drawMarks(p, l);
        drawReadout(p, l);
        drawCursor(p, l);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// Each marked day: a dashed line across the plot, a dot where its value is
// known, and its label on a ground of its own where the label has room.
void Chart::drawMarks(QPainter &p, const Layout &l) const
{
    const double em = QFontMetricsF(font()).height();
    const std::vector<QRectF> labels = markLabelRects();
    QColor ground = palette().color(QPalette::Base);
    ground.setAlphaF(0.85f);
    p.save();
    p.setClipRect(l.plot.adjusted(-em, -em, em, em));
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const Mark &m = m_marks[i];
        const double x = l.x(m.date);
        p.setPen(QPen(m.colour, 1.5, Qt::DashLine));
        p.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
        if (m.value) {
            p.setBrush(m.colour);
            p.drawEllipse(QPointF(x, l.y(*m.value)), em * 0.25, em * 0.25);
            p.setBrush(Qt::NoBrush);
        }
        if (labels[i].isEmpty())
            continue;
        p.fillRect(labels[i], ground);
        p.setPen(m.colour);
        p.drawText(labels[i], Qt::AlignCenter, m.label);
    }
    p.restore();
}

// Each mark's label in the plot: in the first row from the top where it
// clears the marked days' lines, the zero line and the labels placed
// before it, beside its own line if it can, else beside another's; where
// none is clear, beside its own line across the plot's others, or over it.
std::vector<QRectF> Chart::placeMarkLabels(const Layout &l) const
{
    const QFontMetricsF metrics(font());
    const double em = metrics.height(), gap = em * 0.3;
    std::vector<double> lines;
    for (const Mark &m : m_marks)
        lines.push_back(l.x(m.date));
    std::vector<QRectF> placed;
    const auto clearOfLabels = [&](const QRectF &r) {
        return l.plot.adjusted(1, 1, -1, -1).contains(r) &&
               std::none_of(placed.begin(), placed.end(), [&](const QRectF &other) {
                   return other.adjusted(-gap, -1, gap, 1).intersects(r);
               });
    };
    const auto clear = [&](const QRectF &r) {
        const bool onALine = std::any_of(lines.begin(), lines.end(), [&](double x) {
            return x >= r.left() - 1 && x <= r.right() + 1;
        });
        const bool onZero = m_zeroLine && l.y(0) >= r.top() - 1 && l.y(0) <= r.bottom() + 1;
        return !onALine && !onZero && clearOfLabels(r);
    };
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const double w = metrics.horizontalAdvance(m_marks[i].label) + 4;
        std::vector<double> own{lines[i] + gap, lines[i] - gap - w}, others;
        for (const double x : lines)
            others.insert(others.end(), {x + gap, x - gap - w});
        const double inside = std::clamp(lines[i] + gap, l.plot.left() + 2, l.plot.right() - w - 2);
        const auto first = [&](const std::vector<double> &lefts, const auto &fits) {
            for (double top = l.plot.top() + em * 0.2; top + em < l.plot.bottom();
                 top += em * 1.1) {
                for (const double left : lefts) {
                    if (fits(QRectF(left, top, w, em)))
                        return QRectF(left, top, w, em);
                }
            }
            return QRectF();
        };
        QRectF found = first(own, clear);
        if (found.isEmpty())
            found = first(others, clear);
        if (found.isEmpty())
            found = first({inside}, clearOfLabels);
        placed.push_back(found);
    }
    return placed;
}

void Chart::drawReadout(QPainter &p, const Layout &l) const
{
    const double pitch = lineHeight(QFontMetricsF(font()));
    const QStringList lines = readoutLines();
    p.setPen(palette().color(QPalette::Text));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF row(l.readout.left(), l.readout.top() + double(i) * pitch, l.readout.width(),
                         pitch);
        p.drawText(row, Qt::AlignCenter, lines[i]);
    }
}

// The cursor: a line across the plot at its day, and a dot on the line it
// follows.
void Chart::drawCursor(QPainter &p, const Layout &l) const
{
    const auto follow = followedSeries();
    if (!m_cursor || !follow)
        return;
    const Series &s = m_series[*follow];
    if (*m_cursor >= s.dates.size() || !visible(s.dates[*m_cursor]))
        return;
    const double em = QFontMetricsF(font()).height();
    const double x = std::clamp(l.x(s.dates[*m_cursor]), l.plot.left(), l.plot.right());
    const QColor highlight = palette().color(QPalette::Highlight);
    p.setPen(QPen(highlight, 1));
    p.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
    if (const auto &value = s.values[*m_cursor]) {
        p.setBrush(highlight);
        const double y = std::clamp(l.y(*value), l.plot.top(), l.plot.bottom());
        p.drawEllipse(QPointF(x, y), em * 0.3, em * 0.3);
    }
}

// The points of the followed series on the days drawn, in order.
std::vector<std::size_t> Chart::visiblePoints() const
{
    std::vector<std::size_t> points;
    const auto follow = followedSeries();
    if (!follow)
        return points;
    const std::vector<QDate> &dates = m_series[*follow].dates;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (visible(dates[i]))
            points.push_back(i);
    }
    return points;
}

// A point that is not drawn moves the cursor to the nearest one that is.
void Chart::moveCursor(std::optional<std::size_t> to)
{
    const auto follow = followedSeries();
    if (!follow)
        return;
    const std::vector<QDate> &dates = m_series[*follow].dates;
    if (to) {
        to = std::min(*to, dates.size() - 1);
        if (!visible(dates[*to])) {
            const std::vector<std::size_t> points = visiblePoints();
            const auto off = [&](std::size_t i) { return std::abs(dates[i].daysTo(dates[*to])); };
            to = points.empty()
                     ? std::nullopt
                     : std::optional(*std::min_element(
                           points.begin(), points.end(),
                           [&](std::size_t a, std::size_t b) { return off(a) < off(b); }));
        }
    }
    if (to != m_cursor) {
        m_cursor = to;
        setAccessibleDescription(readoutText());
        update();
    }
}

void Chart::moveCursorBy(long steps)
{
    const std::vector<std::size_t> points = visiblePoints();
    if (points.empty())
        return;
    const auto at = std::lower_bound(points.begin(), points.end(), m_cursor.value_or(0));
    const long from = m_cursor ? long(at - points.begin()) : 0;
    const long to = std::clamp(from + (m_cursor ? steps : 0), 0L, long(points.size()) - 1);
    moveCursor(points[std::size_t(to)]);
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_message.isEmpty())
        return;
    const Layout &l = layout();
    if (!l.plot.contains(event->position()))
        return;
    // The point of the followed line nearest the mouse across.
    const std::vector<std::size_t> points = visiblePoints();
    if (points.empty())
        return;
    const std::vector<QDate> &dates = m_series[*followedSeries()].dates;
    const double x = event->position().x();
    moveCursor(*std::min_element(points.begin(), points.end(), [&](std::size_t a, std::size_t b) {
        return std::abs(l.x(dates[a]) - x) < std::abs(l.x(dates[b]) - x);
    }));
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const Layout &l = layout();
        for (std::size_t i = 0; i < l.legend.size(); ++i) {
            if (l.legend[i].contains(event->position())) {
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
    const std::vector<std::size_t> points = visiblePoints();
    switch (points.empty() ? 0 : event->key()) {
    case Qt::Key_Right:
        return moveCursorBy(1);
    case Qt::Key_Left:
        return moveCursorBy(-1);
    case Qt::Key_PageUp:
        return moveCursorBy(-30);
    case Qt::Key_PageDown:
        return moveCursorBy(30);
    case Qt::Key_Home:
        return moveCursor(points.front());
    case Qt::Key_End:
        return moveCursor(points.back());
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
    menu->addAction(qtext(present::texts::kSaveImage), this, &Chart::saveAs);
    menu->popup(event->globalPos());
}

void Chart::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, qtext(present::texts::kSaveImage),
                                                      m_title + QStringLiteral(".png"),
                                                      QStringLiteral("PNG 图片 (*.png)"));
    if (path.isEmpty())
        return;
    if (!saveImage(path))
        messageBox(this, qtext(present::texts::kImageNotSaved) + path,
                   qtext(present::texts::kErrorTitle))
            ->exec();
}

} // namespace ui
