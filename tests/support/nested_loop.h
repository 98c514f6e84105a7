// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of a drag, a message box or a menu opened from a widget's own
// handler: a nested event loop runs inside the delivery of one of the
// widget's events, something happens inside that loop, and then the event
// goes on to the widget, as it does when the nested loop returns.
#pragma once

#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace fixtures {

class NestedLoopOn : public QObject
{
public:
    // Inside the first event of `type` that reaches `widget`, runs a nested
    // loop in which `action` runs once.
    NestedLoopOn(QObject *widget, QEvent::Type type, std::function<void()> action)
        : m_type(type)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool ran() const { return m_ran; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != m_type || m_ran)
            return false;
        m_ran = true;
        QEventLoop nested;
        QTimer::singleShot(0, &nested, [&] {
            m_action();
            // Whatever the action posted is delivered inside the nested loop.
            QTimer::singleShot(10, &nested, &QEventLoop::quit);
        });
        nested.exec();
        // The event goes on to the widget, which must still be there.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
    bool m_ran = false;
};

// Runs `step` inside an event loop of its own, as the program runs its
// handlers inside its outermost loop.
inline void insideOutermostLoop(const std::function<void()> &step)
{
    QEventLoop outermost;
    QTimer::singleShot(0, &outermost, [&] {
        step();
        outermost.quit();
    });
    outermost.exec();
}

} // namespace fixtures
