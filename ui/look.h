// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The look every window shares: places and sizes given in twips, a window
// kept on its screen, the 宋体 (SimSun) fonts with the program's own face and
// the CJK faces of this platform behind them, the grey boxes, the captions,
// and the calculator's push button and text box.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>

#include <optional>

class QTableView;

class QFontMetrics;
class QWidget;

namespace ui {

// Twips to pixels at a screen's logical DPI: 1440 twips an inch.
class Twips
{
public:
    explicit Twips(double dpi)
        : m_dpi(dpi)
    {
    }
    // The logical DPI of the screen the widget is on.
    [[nodiscard]] static Twips of(const QWidget *widget);

    [[nodiscard]] int operator()(int twips) const;
    [[nodiscard]] QRect rect(int left, int top, int width, int height) const;

private:
    double m_dpi;
};

// Where a window of the given place and size opens in an area of the
// screen: where it would stick out, it is moved in, right and bottom edges
// first, then left and top; its size stays.
[[nodiscard]] QRect keptInside(QRect window, QRect area);

// Gives a window its client area at `client`, moved onto the available area
// of the screen it opens on.
void placeWindow(QWidget *window, QRect client);
// The same for a window that may be made smaller: one larger than the
// available area is as large as the area, frame and all.
void fitWindow(QWidget *window, QRect client);

// A push button of the calculator: Enter and the keypad's Enter press it
// when it has the focus, as Space does, once however long the key is held.
// It is never a window's default button, so Enter elsewhere presses no
// button.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(const QString &text, QWidget *parent = nullptr);

    // A repeated press within this many milliseconds of an Enter press that
    // the button saw is the key held down.
    static constexpr quint64 kHeldWithinMs = 600;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<quint64> m_lastEnter; // when the button last saw Enter pressed
};

// A text box of the calculator. One that only shows a value still shows
// that it has the keyboard focus, with a border in the highlight colour
// inside its frame, so that Tab never seems to do nothing; Ctrl+C copies its
// whole value when nothing of it is selected.
class ValueBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit ValueBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The program's own 宋体 face, a subset of Noto Serif CJK SC that holds
// GB2312, ASCII and every character of the program's texts.
inline constexpr char kBundledFamily[] = "Rollover Song";
// Its files, by their paths relative to the program's folder.
[[nodiscard]] QStringList bundledFontFiles();

// Loads the bundled face, found as the help page is; before the first window
// is made. False when a file is missing or cannot be read.
bool loadBundledFonts(const QString &programFolder);

// The families the windows ask for: the bundled face, 宋体, then the CJK
// faces installed here for any character the bundled face lacks.
[[nodiscard]] QStringList songtiFamilies();

// The font in the families above, drawn unhinted; its size and weight stay.
[[nodiscard]] QFont inSongti(QFont font);

// 宋体 at the given size, in the families above.
[[nodiscard]] QFont songti(double points, bool bold);

// Places a child widget at a rectangle given in twips.
void place(QWidget *widget, const Twips &twips, int left, int top, int width, int height);

// The background of the calculator's text boxes: the style's button-shadow
// grey.
void greyBackground(QWidget *box);

// A text box of the calculator: button-shadow grey, text centred, 宋体 12 pt
// bold; read-only for results.
void styleBox(QLineEdit *box, bool readOnly);

// A caption's lines in a given width: broken at blanks, and inside a word
// only where the word alone is wider than a line. Blanks at a break are
// dropped; those that open the caption stay.
[[nodiscard]] QStringList wrapCaption(const QString &text, const QFontMetrics &metrics, int width);

// A label as the layout was drawn for 宋体, whose lines are one em apart: the
// caption is wrapped at its blanks and its lines are set one em apart, so that
// the taller CJK faces of this platform fit the same boxes.
class Caption : public QLabel
{
    Q_OBJECT

public:
    explicit Caption(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The font at its own size where `text`, wrapped as a Caption wraps it, fits
// `area`; else at the largest smaller size, down to `smallest` points, at
// which it fits, or at `smallest`.
[[nodiscard]] QFont fittedCaptionFont(const QString &text, QFont font, QSize area, double smallest);

// A caption of the calculator: 宋体 at the given size, top left.
[[nodiscard]] Caption *caption(const QString &text, QWidget *parent, double points = 9,
                               bool bold = true);

// A table's columns fitted to their texts but the last, which fills what
// they leave: fitted all, a table in sight kept its last column narrow.
void fitColumnsButLast(QTableView *table);

// Gives a widget its name from the layout, for objectName and for tests.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace ui
