// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Closed windows deleted once control is back in the outermost event loop,
// and the drags and popups they leave behind ended.
#include "ui/closing.h"

#include <QCoreApplication>
#include <QDrag>
#include <QPointer>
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

} // namespace ui
