// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book window as its tests reach it: a book written as the saver's
// earlier sessions left it, and the window opened from the main window.
#pragma once

#include "support/calculator.h"
#include "ui/book_window.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

namespace fixtures {

// A book in the previous version's columns, whose lines read as they are.
inline void writeBook(const QString &folder, const QString &rows)
{
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("存单簿.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" +
               (QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n") + rows).toUtf8());
}

// The book window as 存单簿 opens it, active.
inline ui::BookWindow *openBook(Calculator &calculator)
{
    calculator.click("Command6");
    ui::BookWindow *book = calculator.window->bookWindow();
    if (!book || !book->isVisible())
        qFatal("no book window");
    book->activateWindow();
    if (!QTest::qWaitForWindowActive(book))
        qFatal("the book window did not become active");
    return book;
}

} // namespace fixtures
