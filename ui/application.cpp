// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's set-up before the first window: Qt's texts in Chinese,
// the desktop entry, the bundled face and the program's icon.
#include "ui/application.h"

#include "ui/desktop.h"
#include "ui/look.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QWidget>

#include <cstring>

namespace ui {
namespace {

// Gives the program its icon once a first window has painted: the saver
// sees that window as soon as a program without an icon would show it, and
// its title bar takes the icon right after.
class IconAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<const QWidget *>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QApplication::setWindowIcon(programIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

ApplicationSetUp setUpApplication(const QString &programFolder)
{
    ApplicationSetUp done;
    done.qtChinese = installQtChinese(programFolder);
    // Task bars and docks show the desktop entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.pelvorin.Rollover"));

    // The program's own 宋体, for its windows and for everything Qt draws.
    done.bundledFonts = loadBundledFonts(programFolder);
    QApplication::setFont(inSongti(QApplication::font()));

    QCoreApplication::instance()->installEventFilter(
        new IconAfterFirstPaint(QCoreApplication::instance()));
    return done;
}

// The sizes title bars and window switchers draw; a 256-pixel one would cost
// more than all the others together. Menus take the installed icons of the
// desktop entry.
QIcon programIcon()
{
    // Their pixels, decoded when the icons were made (app/icons/make-icons):
    // no image is decoded, and no image plugin looked for, at start-up.
    const QResource resource(QStringLiteral(":/icons/rollover.rgba"));
    const QByteArray pixels = resource.uncompressedData();
    QIcon icon;
    qsizetype at = 0;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        QImage image(size, size, QImage::Format_RGBA8888);
        const qsizetype bytes = image.sizeInBytes();
        if (pixels.size() - at < bytes)
            break;
        std::memcpy(image.bits(), pixels.constData() + at, std::size_t(bytes));
        at += bytes;
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace ui
