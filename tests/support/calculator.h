// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole calculator for the window tests: a program folder with the
// shipped rate file (or without one), a fake desktop with a fixed today, and
// the main window over them.
#pragma once

#include "support/fake_desktop.h"
#include "ui/main_window.h"
#include "ui/notice_window.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace fixtures {

class Calculator
{
public:
    // `book`: the deposit book's folder, where two calculators share one;
    // else one inside the program's folder.
    explicit Calculator(QDate today, bool withRateFile = true, QString book = {})
        : m_book(std::move(book))
        , desktop(today)
    {
        if (withRateFile)
            QFile::copy(QStringLiteral(SHIPPED_RATE_FILE), folder.filePath("intr.txt"));
        window = std::make_unique<ui::MainWindow>(
            module, desktop,
            ui::MainWindowSetup{folder.path(), QStringLiteral("help/index.html"), bookFolder()});
    }

    // The deposit book's folder: inside the program's, never the user's.
    [[nodiscard]] QString bookFolder() const
    {
        return m_book.isEmpty() ? folder.filePath(QStringLiteral("book")) : m_book;
    }

    // Puts these bytes where the shipped rate file stood, before start-up.
    void writeRateFile(const QByteArray &bytes)
    {
        QFile file(folder.filePath("intr.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Start-up, then "确定" on the notice.
    void start()
    {
        QVERIFY(window->load());
        QVERIFY(window->noticeWindow());
        QTest::mouseClick(window->noticeWindow()->findChild<QPushButton *>("Command2"),
                          Qt::LeftButton);
        deleteClosedWindows();
        QVERIFY(window->isVisible());
    }

    template <typename W>
    W *find(const char *name) const
    {
        W *widget = window->findChild<W *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // A mouse click where a person clicks a button: inside a radio button's
    // indicator, in the middle of a push button's face.
    void click(const char *name)
    {
        auto *button = find<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, clickPoint(button));
    }

    static QPoint clickPoint(const QAbstractButton *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle::SubElement element = qobject_cast<const QRadioButton *>(button)
                                               ? QStyle::SE_RadioButtonIndicator
                                               : QStyle::SE_PushButtonContents;
        return button->style()->subElementRect(element, &option, button).center();
    }

    // A mouse click on a day of the calendar.
    void clickDay(QDate day)
    {
        auto *calendar = find<QCalendarWidget>("MonthView1");
        calendar->setSelectedDate(day);
        QTableView *view = calendar->findChild<QTableView *>();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->currentIndex()).center());
    }

    // What a box or a label shows.
    QString text(const char *name) const
    {
        QWidget *widget = find<QWidget>(name);
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            return box->text();
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        return {};
    }

    // Windows that closed themselves are deleted later, by the event loop.
    static void deleteClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir folder;
    QString m_book;
    ratedata::Module1 module;
    FakeDesktop desktop;
    std::unique_ptr<ui::MainWindow> window;
};

// The calculator most tests open with: the shipped rate file, the notice
// confirmed. One a test, kept until the test's cleanup resets it, which also
// deletes the windows that closed during the test.
class StartedCalculator
{
public:
    Calculator &operator()(QDate today)
    {
        m_calculator = std::make_unique<Calculator>(today);
        m_calculator->start();
        return *m_calculator;
    }
    void reset()
    {
        m_calculator.reset();
        Calculator::deleteClosedWindows();
    }

private:
    std::unique_ptr<Calculator> m_calculator;
};

} // namespace fixtures
