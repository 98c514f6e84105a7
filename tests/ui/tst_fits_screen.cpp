// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, the notice and the message boxes they show fit a 1280 ×
// 720 work area at 96 dpi, and the same area scaled at 144 and 192 dpi: the
// test runs once on each such screen (tests/CMakeLists.txt).
#include "ui/main_window.h"

#include "present/texts.h"
#include "ui/desktop.h"
#include "ui/notice_window.h"

#include "support/calculator.h"
#include "support/eventually.h"
#include "support/fits_screen.h"
#include "support/program_set_up.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

using fixtures::Calculator;

namespace {

const QDate kToday(2011, 8, 1);

// A book whose first `count` deposits mature within 30 days of kToday.
void writeBook(const QString &folder, int count)
{
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("存单簿.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString rows = QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n");
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("某某农村商业银行第%1支行,100000,三月,2011-05-%2,\r\n")
                    .arg(i + 1)
                    .arg(10 + i % 18);
    file.write("\xEF\xBB\xBF" + rows.toUtf8());
}

} // namespace

class TestFitsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void noticeAndMainWindow();
    void messageBoxes_data();
    void messageBoxes();

private:
    // Every message the calculator shows, as a box over the window that
    // shows it, checked while it is open.
    void checkEachMessage(Calculator &calculator);

    QStringList m_outside;
    int m_checked = 0;
};

// The screen is the one the run was set up for: the work area at its dpi.
void TestFitsScreen::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    const int dpi = qEnvironmentVariableIntValue("ROLLOVER_SCREEN_DPI");
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->logicalDotsPerInch(), double(dpi));
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 1280 * dpi / 96, 720 * dpi / 96));
}

void TestFitsScreen::cleanup()
{
    Calculator::deleteClosedWindows();
}

void TestFitsScreen::noticeAndMainWindow()
{
    Calculator calculator(kToday);
    QVERIFY(calculator.window->load());
    ui::NoticeWindow *notice = calculator.window->noticeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    QVERIFY(fixtures::eventually([&] { return notice->findChild<QTextEdit *>("Text2"); }));
    QVERIFY2(fixtures::outsideScreen(notice).isEmpty(),
             qPrintable(fixtures::outsideScreen(notice)));

    // Confirmed as the saver does: the program loads once.
    QTest::mouseClick(notice->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    Calculator::deleteClosedWindows();
    QVERIFY(QTest::qWaitForWindowExposed(calculator.window.get()));
    QVERIFY2(fixtures::outsideScreen(calculator.window.get()).isEmpty(),
             qPrintable(fixtures::outsideScreen(calculator.window.get())));
}

void TestFitsScreen::checkEachMessage(Calculator &calculator)
{
    calculator.desktop.onMessage = [this, &calculator] {
        ui::MainWindow *window = calculator.window.get();
        const QString said = calculator.desktop.messages.last();
        const qsizetype colon = said.indexOf(QStringLiteral(": "));
        const auto box = ui::messageBox(window->isVisible() ? window : nullptr, said.mid(colon + 2),
                                        said.left(colon));
        box->show();
        if (!QTest::qWaitForWindowExposed(box.get()))
            m_outside.append(QStringLiteral("not shown: ") + said);
        else if (const QString outside = fixtures::outsideScreen(box.get()); !outside.isEmpty())
            m_outside.append(outside);
        ++m_checked;
    };
}

void TestFitsScreen::messageBoxes_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("no rate file") << 0;
    QTest::newRow("rate file too large") << 1;
    QTest::newRow("interest tax") << 2;
    QTest::newRow("out-of-date rate file") << 3;
    QTest::newRow("help page not opened") << 4;
    QTest::newRow("reminders of twelve deposits") << 5;
}

void TestFitsScreen::messageBoxes()
{
    QFETCH(int, what);
    m_outside.clear();
    m_checked = 0;
    const QDate today = what == 3 ? QDate(2028, 2, 14) : kToday;
    Calculator calculator(today, what != 0);
    if (what == 5)
        writeBook(calculator.bookFolder(), 12);
    checkEachMessage(calculator);
    if (what == 0) {
        QVERIFY(!calculator.window->load());
    } else if (what == 1) {
        QFile rateFile(calculator.folder.filePath("intr.txt"));
        QVERIFY(rateFile.resize(ratedata::kMaxFileBytes + 1));
        calculator.start();
        calculator.clickDay(QDate(2011, 3, 1));
    } else if (what == 2 || what == 3) {
        calculator.start();
        calculator.click("Option3");
        calculator.clickDay(what == 2 ? QDate(2007, 3, 1) : QDate(2027, 3, 1));
        calculator.click("Command1");
    } else if (what == 4) {
        calculator.desktop.opens = false;
        calculator.start();
        calculator.click("Command3");
    } else {
        calculator.start();
    }
    QVERIFY2(m_checked > 0, "no message was shown");
    QVERIFY2(m_outside.isEmpty(), qPrintable(m_outside.join(u'\n')));
}

ROLLOVER_WINDOW_TEST_MAIN(TestFitsScreen)
#include "tst_fits_screen.moc"
