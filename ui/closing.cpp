// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/closing.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace ui {
namespace {

// The program's own loop, QApplication::exec, is loop 1; the tests, which
// run none, are at 0.
constexpr int kOutermostLoop = 1;

bool inNestedLoop()
{
    return QThread::currentThread()->loopLevel() > kOutermostLoop;
}

// The windows closed inside a nested loop, deleted once it has returned. A
// timer looks while any is waiting: it fires in nested loops too, and does
// nothing there.
class Discarded : public QObject
{
public:
    explicit Discarded(QObject *parent)
        : QObject(parent)
    {
        m_look.setInterval(50);
        connect(&m_look, &QTimer::timeout, this, &Discarded::flush);
    }

    void add(QWidget *window)
    {
        m_windows.emplace_back(window);
        m_look.start();
    }

private:
    void flush()
    {
        if (inNestedLoop())
            return;
        m_look.stop();
        for (const QPointer<QWidget> &window : std::exchange(m_windows, {})) {
            if (window)
                window->deleteLater();
        }
    }

    std::vector<QPointer<QWidget>> m_windows;
    QTimer m_look;
};

Discarded &discarded()
{
    static QPointer<Discarded> list;
    if (!list)
        list = new Discarded(QCoreApplication::instance());
    return *list;
}

class NoTextDrag : public QObject
{
public:
    explicit NoTextDrag(QTextEdit *box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            // Qt starts a drag from a press inside the selection with any
            // keys held but Shift alone.
            if (press->button() == Qt::LeftButton && press->modifiers() != Qt::ShiftModifier) {
                QTextCursor cursor = m_box->textCursor();
                if (cursor.hasSelection()) {
                    cursor.clearSelection();
                    m_box->setTextCursor(cursor);
                }
            }
        }
        return false;
    }

private:
    QTextEdit *m_box;
};

} // namespace

void letGoOfInput(QWidget *window)
{
    if (!window->findChildren<QDrag *>().isEmpty())
        QDrag::cancel();
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->windowType() == Qt::Popup && child->isVisible())
            child->close();
    }
}

void discardWhenIdle(QWidget *window)
{
    letGoOfInput(window);
    if (inNestedLoop())
        discarded().add(window);
    else
        window->deleteLater();
}

void startNoTextDrag(QTextEdit *box)
{
    box->viewport()->installEventFilter(new NoTextDrag(box));
}

} // namespace ui
