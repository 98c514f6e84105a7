// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop: message boxes, the browser, today, and Qt's own texts in
// Chinese.
#include "ui/desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>

namespace ui {

// Message boxes, links, folders and file lookups that go through Qt to the system. Both message
// calls build their box with messageBox; one waits for the answer, the other returns while the box
// is still up. helpUrl passes a full address through and sends anything else to programFile, which
// looks in two places on disk.
std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const QString &text, const QString &title)
{
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    // Set by hand, so the button reads the same when no Qt translation was loaded.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    return box;
}

bool installQtChinese(const QString &programFolder)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QString folders[] = {QDir(programFolder).filePath(QStringLiteral("translations")),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // The application is the parent and deletes the translator once release() gives it up; until
    // then the unique_ptr frees it if neither folder has the file.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString &folder : folders) {
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator.release());
    }
    return false;
}

QString Desktop::saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                              const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void SystemDesktop::showMessage(QWidget *parent, const QString &text, const QString &title)
{
    messageBox(parent, text, title)->exec();
}

void SystemDesktop::showWindowMessage(QWidget *window, const QString &text, const QString &title)
{
    // Released because the box outlives this call: it deletes itself on closing, or goes with its
    // parent window if that is deleted first.
    QMessageBox *box = messageBox(window, text, title).release();
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool SystemDesktop::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFolder(const QString &filePath)
{
    const QFileInfo file(filePath);
#ifdef Q_OS_WIN
    // Explorer opens the folder with the file selected, where it exists. The
    // path goes as one argument, never through a shell.
    if (file.exists())
        return QProcess::startDetached(
            QStringLiteral("explorer.exe"),
            {QStringLiteral("/select,"), QDir::toNativeSeparators(file.absoluteFilePath())});
#endif
    // absolutePath() drops the file name, so the folder opens even when the file does not exist.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

QDate SystemDesktop::today() const
{
    return QDate::currentDate();
}

void SystemDesktop::quit()
{
    QCoreApplication::exit(0);
}

QString programFile(const QString &programFolder, const QString &relativePath)
{
    const QDir folder(programFolder);
    const QString beside = folder.absoluteFilePath(relativePath);
    if (QFileInfo::exists(beside))
        return beside;
    // From /usr/lib/rollover this gives /usr/share/rollover/ plus the relative path.
    const QString shared = QDir::cleanPath(
        folder.absoluteFilePath(QStringLiteral("../../share/rollover/") + relativePath));
    // When neither file exists the path beside the program is returned, so the result may name a
    // missing file.
    return QFileInfo::exists(shared) ? shared : beside;
}

QUrl helpUrl(const QString &address, const QString &programFolder)
{
    const QUrl url(address, QUrl::StrictMode);
    // A one-letter scheme is a drive: C:/help.html parses with scheme "c" and must be treated as a
    // file.
    if (url.isValid() && !url.isRelative() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(programFile(programFolder, address));
}

} // namespace ui
