// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows use of the desktop: modal message boxes, the browser,
// today's date and the end of the program. The program uses the real ones;
// tests put their own in place so that nothing blocks or depends on the date.
#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

#include <memory>

class QMessageBox;
class QWidget;

namespace ui {

class Desktop
{
public:
    virtual ~Desktop() = default;

    // A modal message box: the text, the title, one OK button, no icon.
    virtual void showMessage(QWidget *parent, const QString &text, const QString &title) = 0;
    // The same box, modal to one window alone, that returns at once: the
    // other windows stay usable, and the box goes and comes back with its
    // window as that is minimized and restored. Here the modal box.
    virtual void showWindowMessage(QWidget *window, const QString &text, const QString &title)
    {
        showMessage(window, text, title);
    }
    // Opens a page in the user's browser without waiting for it. False when
    // no program could be started to open it.
    [[nodiscard]] virtual bool openUrl(const QUrl &url) = 0;
    // Shows the folder a file is in, in the system's file manager, without
    // waiting for it. False when none could be started.
    [[nodiscard]] virtual bool openFolder(const QString &filePath) = 0;
    // The platform's box that asks where to save a file, `suggested` filled
    // in: the path chosen, empty where the saver cancelled.
    [[nodiscard]] virtual QString saveFileName(QWidget *parent, const QString &title,
                                               const QString &suggested, const QString &filter);
    [[nodiscard]] virtual QDate today() const = 0;
    // Leaves the program's event loop.
    virtual void quit() = 0;
};

class SystemDesktop final : public Desktop
{
public:
    void showMessage(QWidget *parent, const QString &text, const QString &title) override;
    void showWindowMessage(QWidget *window, const QString &text, const QString &title) override;
    [[nodiscard]] bool openUrl(const QUrl &url) override;
    [[nodiscard]] bool openFolder(const QString &filePath) override;
    [[nodiscard]] QDate today() const override;
    void quit() override;
};

// The calculator's message box: the text, the title, no icon, and one button
// that reads 确定 whatever the language of the system.
[[nodiscard]] std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const QString &text,
                                                      const QString &title);

// Loads Qt's own Simplified Chinese texts (the context menus, the calendar's
// tool tips), whatever the system's language, so that everything the
// windows show is Chinese: from translations/ beside the program where it
// brings them (the Windows folder, the build), else from Qt's own. False
// when neither holds them.
bool installQtChinese(const QString &programFolder);

// A file the program brings, by its path relative to the program's folder:
// beside the program (the build, the portable folder, cmake --install), else
// in share/rollover of the prefix the program is installed in (the .deb).
// The path beside the program when neither exists.
[[nodiscard]] QString programFile(const QString &programFolder, const QString &relativePath);

// The help page's address: a web address as it stands, or a path taken from
// the program's folder as programFile() finds it.
[[nodiscard]] QUrl helpUrl(const QString &address, const QString &programFolder);

} // namespace ui
