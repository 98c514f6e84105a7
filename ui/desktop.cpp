#include "desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>

namespace ui {

void SystemDesktop::showMessage(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void SystemDesktop::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

QDate SystemDesktop::today() const
{
    return QDate::currentDate();
}

void SystemDesktop::quit()
{
    QCoreApplication::exit(0);
}

QUrl helpUrl(const QString &address, const QString &programFolder)
{
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QDir(programFolder).absoluteFilePath(address));
}

} // namespace ui
