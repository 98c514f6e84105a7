// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a window fits the screen. A test program added with
// rollover_add_screen_test (tests/CMakeLists.txt) runs once at each of 96,
// 144 and 192 dpi, each run on an offscreen screen of the work area a
// window must fit: 1280 × 720 at 96 dpi, and the same area at 144 and 192
// dpi (1920 × 1080, 2560 × 1440), at that logical DPI and unscaled, so that
// twips and points both come out at that DPI.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace fixtures {

// The DPI this run of the test program is for; 0 outside such a run.
[[nodiscard]] inline int screenTestDpi()
{
    return qEnvironmentVariableIntValue("ROLLOVER_TEST_DPI");
}

// The work area at a logical DPI: 1280 × 720 at 96 dpi, scaled.
[[nodiscard]] inline QSize workAreaAt(int dpi)
{
    return {1280 * dpi / 96, 720 * dpi / 96};
}

// Why the primary screen is not the work area at this run's DPI; empty when
// it is.
[[nodiscard]] inline QString whyNotTheWorkArea()
{
    const int dpi = screenTestDpi();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (dpi == 0 || !screen)
        return QStringLiteral("no DPI asked for (ROLLOVER_TEST_DPI), or no screen");
    const QSize size = screen->availableGeometry().size();
    if (size != workAreaAt(dpi) || qRound(screen->logicalDotsPerInch()) != dpi)
        return QStringLiteral("screen %1x%2 at %3 dpi")
            .arg(size.width())
            .arg(size.height())
            .arg(screen->logicalDotsPerInch());
    return {};
}

// Why a shown window does not fit its screen's available area, frame and
// all, or why one of its visible controls is not wholly inside it; empty
// when it fits.
[[nodiscard]] inline QString whyNotOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QStringLiteral("no screen");
    const auto text = [](QRect r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        return window->objectName() + QStringLiteral(" frame ") + text(frame) +
               QStringLiteral(" outside ") + text(area);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        if (child->isWindow() || !child->isVisibleTo(window))
            continue;
        const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!window->rect().contains(at))
            return child->objectName() + QStringLiteral(" at ") + text(at) +
                   QStringLiteral(" outside its window ") + text(window->rect());
    }
    return {};
}

// As whyNotOnScreen, with the window's title for the test's message.
[[nodiscard]] inline QString outsideScreen(const QWidget *window)
{
    const QString why = whyNotOnScreen(window);
    return why.isEmpty() ? why : window->windowTitle() + u' ' + why;
}

} // namespace fixtures
