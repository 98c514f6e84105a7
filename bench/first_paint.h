// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a start-up measurement: the event loop is left as soon as the first
// window has painted, that is once the user would see it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class QuitOnFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow())
            QCoreApplication::exit(0);
        return false;
    }
};
