// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a window fits the screen: its frame, title bar and all, inside the
// available area of the screen it is on.
#pragma once

#include <QDebug>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace fixtures {

// Empty when the window's frame lies inside its screen's available area;
// else what sticks out, for the test's message.
inline QString outsideScreen(const QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return {};
    QString said;
    QDebug(&said).nospace() << window->objectName() << " " << window->windowTitle() << ": frame "
                            << frame << " outside " << area;
    return said;
}

} // namespace fixtures
