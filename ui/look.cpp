// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The look the windows share: twips, windows kept on the screen, the buttons
// and text boxes, the faces, the grey boxes and the captions.
#include "ui/look.h"

#include "ui/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTableView>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <limits>

namespace ui {

Twips Twips::of(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return Twips(screen ? screen->logicalDotsPerInch() : 96.0);
}

int Twips::operator()(int twips) const
{
    return int(std::lround(twips * m_dpi / 1440.0));
}

QRect Twips::rect(int left, int top, int width, int height) const
{
    return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
}

QRect keptInside(QRect window, QRect area)
{
    if (window.right() > area.right())
        window.moveRight(area.right());
    if (window.bottom() > area.bottom())
        window.moveBottom(area.bottom());
    if (window.left() < area.left())
        window.moveLeft(area.left());
    if (window.top() < area.top())
        window.moveTop(area.top());
    return window;
}

namespace {

// The margins of the frames the window manager draws, known once one of the
// program's windows is on the screen; none before.
QMargins knownFrameMargins()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow *shown : windows) {
        if (shown->isVisible() && !shown->frameMargins().isNull())
            return shown->frameMargins();
    }
    return {};
}

// The area a window's client area may take on the screen it opens on: the
// frame too stays on the screen, title bar and all. None without a screen.
std::optional<QRect> clientArea(const QWidget *window, QRect client)
{
    const QScreen *screen = QGuiApplication::screenAt(client.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry().marginsRemoved(knownFrameMargins());
}

} // namespace

void placeWindow(QWidget *window, QRect client)
{
    const auto area = clientArea(window, client);
    window->setGeometry(area ? keptInside(client, *area) : client);
}

void fitWindow(QWidget *window, QRect client)
{
    if (const auto area = clientArea(window, client))
        client.setSize(client.size().boundedTo(area->size()));
    placeWindow(window, client);
}

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
}

// Only a repeat of a press this button saw is the key held down. Windows
// may mark as repeated the first press after a message box that an Enter
// closed, the box having taken that key's release: that press acts.
void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const quint64 at = event->timestamp();
        const bool held = event->isAutoRepeat() && m_lastEnter && at >= *m_lastEnter &&
                          at - *m_lastEnter <= kHeldWithinMs;
        m_lastEnter = at;
        if (!held)
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

ValueBox::ValueBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void ValueBox::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!isReadOnly() || !hasFocus())
        return;
    // Two pixels wide, just inside the frame the style draws.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
}

void ValueBox::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy && !hasSelectedText()) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QStringList bundledFontFiles()
{
    return {QStringLiteral("fonts/RolloverSong-Regular.ttf"),
            QStringLiteral("fonts/RolloverSong-Bold.ttf")};
}

bool loadBundledFonts(const QString &programFolder)
{
    bool loaded = true;
    for (const QString &file : bundledFontFiles())
        loaded = QFontDatabase::addApplicationFont(programFile(programFolder, file)) >= 0 && loaded;
    return loaded;
}

QStringList songtiFamilies()
{
    // After the bundled face, the 宋体 (Song) faces, then the sans faces of
    // the same fonts' packages: each of fonts-noto-cjk, fonts-arphic-uming
    // and fonts-wqy-zenhei, which the package recommends, gives Chinese.
    return {QString::fromLatin1(kBundledFamily),
            QStringLiteral("SimSun"),
            QStringLiteral("宋体"),
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("WenQuanYi Micro Hei")};
}

QFont inSongti(QFont font)
{
    font.setFamilies(songtiFamilies());
    // The bundled face has no hints: drawn as designed, and soon.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont songti(double points, bool bold)
{
    QFont font = inSongti(QFont());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void place(QWidget *widget, const Twips &twips, int left, int top, int width, int height)
{
    widget->setGeometry(twips.rect(left, top, width, height));
}

void greyBackground(QWidget *box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Dark));
    box->setPalette(palette);
}

void styleBox(QLineEdit *box, bool readOnly)
{
    greyBackground(box);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(songti(12, true));
    box->setReadOnly(readOnly);
    // Text boxes take text of any length.
    box->setMaxLength(std::numeric_limits<int>::max());
}

QStringList wrapCaption(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &candidate) {
        return metrics.horizontalAdvance(candidate) <= width;
    };
    // Appends a word to the line, breaking it where it is wider than a line.
    const auto addWord = [&](QString word) {
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (!line.isEmpty() && !fits(line + word[i])) {
                lines.append(line);
                line.clear();
            }
            line += word[i];
        }
    };

    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        qsizetype wordStart = i;
        while (wordStart < size && text[wordStart] == u' ')
            ++wordStart;
        qsizetype wordEnd = wordStart;
        while (wordEnd < size && text[wordEnd] != u' ')
            ++wordEnd;
        const QString blanks = text.mid(i, wordStart - i);
        const QString word = text.mid(wordStart, wordEnd - wordStart);
        if (line.trimmed().isEmpty() || fits(line + blanks + word)) {
            line += blanks;
        } else {
            lines.append(line);
            line.clear();
        }
        addWord(word);
        i = wordEnd;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

Caption::Caption(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void Caption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);

    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = wrapCaption(text(), metrics, area.width());
    const int pitch = QFontInfo(font()).pixelSize();
    const int height = pitch * int(lines.size());
    const Qt::Alignment align = alignment();
    int top = area.top();
    if (align & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (align & Qt::AlignBottom)
        top += area.height() - height;

    painter.setPen(palette().color(foregroundRole()));
    for (const QString &line : lines) {
        // The font's full height centred on the line's em.
        const int baseline = top + (pitch + metrics.ascent() - metrics.descent()) / 2;
        int left = area.left();
        const int advance = metrics.horizontalAdvance(line);
        if (align & Qt::AlignHCenter)
            left += (area.width() - advance) / 2;
        else if (align & Qt::AlignRight)
            left += area.width() - advance;
        painter.drawText(left, baseline, line);
        top += pitch;
    }
}

QFont fittedCaptionFont(const QString &text, QFont font, QSize area, double smallest)
{
    for (double points = font.pointSizeF(); points > smallest; points -= 1) {
        font.setPointSizeF(points);
        const auto lines = wrapCaption(text, QFontMetrics(font), area.width()).size();
        if (QFontInfo(font).pixelSize() * lines <= area.height())
            return font;
    }
    font.setPointSizeF(smallest);
    return font;
}

Caption *caption(const QString &text, QWidget *parent, double points, bool bold)
{
    auto *label = new Caption(text, parent);
    label->setFont(songti(points, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void fitColumnsButLast(QTableView *table)
{
    const int columns = table->model()->columnCount();
    for (int c = 0; c + 1 < columns; ++c)
        table->resizeColumnToContents(c);
}

} // namespace ui
