// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop for the window tests: message boxes are recorded instead of
// shown, pages are not opened, today is whatever the test says.
#pragma once

#include "ui/desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace fixtures {

class FakeDesktop : public ui::Desktop
{
public:
    explicit FakeDesktop(QDate today)
        : m_today(today)
    {
    }

    void showMessage(QWidget *, const QString &text, const QString &title) override
    {
        messages.append(title + QStringLiteral(": ") + text);
        if (onMessage)
            onMessage();
    }
    // A window's own box is recorded too, or shown as the program shows it.
    void showWindowMessage(QWidget *window, const QString &text, const QString &title) override
    {
        if (realWindowBoxes)
            ui::SystemDesktop().showWindowMessage(window, text, title);
        else
            showMessage(window, text, title);
    }
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return opens;
    }
    bool openFolder(const QString &filePath) override
    {
        openedFolders.append(filePath);
        return opens;
    }
    // The save box: asked, answered with saveAnswer (empty: cancelled).
    QString saveFileName(QWidget *, const QString &title, const QString &suggested,
                         const QString &) override
    {
        savesAsked.append(title + QStringLiteral(": ") + suggested);
        return saveAnswer;
    }
    [[nodiscard]] QDate today() const override { return m_today; }
    void quit() override { ++quits; }

    QStringList messages;
    bool realWindowBoxes = false;
    // Runs while a message box would be open.
    std::function<void()> onMessage;
    QList<QUrl> opened;
    QStringList openedFolders;
    bool opens = true; // whether a page can be opened
    QStringList savesAsked;
    QString saveAnswer;
    int quits = 0;

private:
    QDate m_today;
};

} // namespace fixtures
