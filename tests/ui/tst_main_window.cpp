// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a saver uses it, from start-up to the end of the
// program.
#include "ui/main_window.h"

#include "present/texts.h"

#include "ui/look.h"
#include "ui/notice_window.h"
#include "ui/rate_table_window.h"

#include "support/calculator.h"
#include "support/eventually.h"
#include "support/nested_loop.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"
#include "support/said.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using fixtures::Calculator;

// The window tests' today: a fixed date far from the machine's, so that
// no test passes because of the clock.
const QDate kToday(2011, 8, 1);

namespace {

bool anyWindowVisible()
{
    const auto widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](const QWidget *w) { return w->isVisible(); });
}

// The control that has the keyboard focus, by its name in the layout; the
// calendar's day grid stands for the calendar.
QString focusName(const QWidget *window)
{
    const QWidget *focus = window->focusWidget();
    while (focus && focus->objectName().startsWith(u"qt_"))
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

// Every file under a folder with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray digest;
        if (file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        files.insert(path, digest);
    }
    return files;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startWithoutRateFile_data();
    void startWithoutRateFile();
    void startWithUnreadableRateFile();
    void startWithTooLargeRateFile();
    void writesNoFile();
    void startShowsNoticeFirst();
    void filesReadOnceTheNoticeHasPainted();
    void noticeGivesTheDatesOfTheTablesRead_data();
    void noticeGivesTheDatesOfTheTablesRead();
    void noticeClosedByFrameShowsMainWindow();
    void initialState();
    void endToEnd();
    void keyboardPicksDayOnce();
    void doubleClickPicksDayOnce();
    void calendarBoundedTo16BitDayCounts();
    void calendarWeekStartsOnSunday();
    void endingMessageClosesEveryWindow();
    void endedInsideAHandlerOfTheRateTable();
    void dateClickShowsTheFocusFrame();
    void outOfDateFileSaidOnceAfterTheBoxes();
    void outOfDateShippedFileSaysWhereNewerRatesAre();
    void shippedFileIn2026();
    void noComparisonWithoutBothInterests();
    void exitClosesBothWindows();
    void closeBoxLeavesRateTableOpen();
    void helpOpensBundledPage();
    void helpThatFailsIsSaid();
    void keyboardAlone_data();
    void keyboardAlone();
    void windowsOpenOnTheScreen();
    void qtTextsInChinese();
    void setUpAsTheProgram();
    void helpUrl_data();
    void helpUrl();
    void helpPageFoundWhereInstalled();
    void tabOrder();
    void arrowsChooseTheTerm();
    void keyActsFirstAfterAMessageBox_data();
    void keyActsFirstAfterAMessageBox();
    void menusGoWithTheWindow();
    void geometryInTwips();
    void accessibleNames();

private:
    fixtures::StartedCalculator started;
};

void TestMainWindow::initTestCase()
{
    // The tests close windows without an event loop to leave.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindow::cleanup()
{
    started.reset();
}

void TestMainWindow::startWithoutRateFile_data()
{
    QTest::addColumn<bool>("folderNamedIntr");
    QTest::newRow("no intr.txt") << false;
    QTest::newRow("a folder named intr.txt") << true;
}

void TestMainWindow::startWithoutRateFile()
{
    QFETCH(bool, folderNamedIntr);
    Calculator calculator(kToday, false);
    if (folderNamedIntr)
        QVERIFY(QDir(calculator.folder.path()).mkdir("intr.txt"));

    QVERIFY(!calculator.window->load());
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kErrorTitle, present::texts::kNoRateFile)});
    QCOMPARE(calculator.desktop.quits, 1);
    QVERIFY(calculator.window->hasEnded());
    QVERIFY(!calculator.window->noticeWindow());
    QVERIFY(!anyWindowVisible());
}

void TestMainWindow::startWithUnreadableRateFile()
{
    Calculator calculator(kToday);
    QFile rateFile(calculator.folder.filePath("intr.txt"));
    QVERIFY(rateFile.setPermissions(QFileDevice::WriteOwner));
    if (rateFile.open(QIODevice::ReadOnly))
        QSKIP("Files stay readable here without read permission (root, or Windows): run as "
              "another user on Linux");

    // The file is there, so start-up goes on; it holds no table for the
    // grid check, so the first date pick ends the program with its message.
    calculator.start();
    QCOMPARE(calculator.module.rates.n1(), qint16(-1));
    calculator.clickDay(QDate(2011, 3, 1));
    QCOMPARE(
        calculator.desktop.messages,
        QStringList{fixtures::said(present::texts::kErrorTitle,
                                   present::texts::badGrid(ratedata::LoadFailure::Unreadable))});
    QCOMPARE(calculator.desktop.quits, 1);
}

// A rate file too large to read: the first date pick says so, on the
// message's second line.
void TestMainWindow::startWithTooLargeRateFile()
{
    Calculator calculator(kToday);
    QFile rateFile(calculator.folder.filePath("intr.txt"));
    QVERIFY(rateFile.open(QIODevice::Append));
    QVERIFY(rateFile.resize(ratedata::kMaxFileBytes + 1));
    rateFile.close();

    calculator.start();
    QCOMPARE(calculator.module.loadFailure, std::optional(ratedata::LoadFailure::TooLarge));
    calculator.clickDay(QDate(2011, 3, 1));
    QCOMPARE(calculator.desktop.messages,
             QStringList{QStringLiteral("出错了: 利率表初始化失败！请检查\nintr.txt大于8 MiB")});
    QCOMPARE(calculator.desktop.quits, 1);
}

void TestMainWindow::writesNoFile()
{
    Calculator calculator(kToday);
    const auto before = snapshot(calculator.folder.path());
    QCOMPARE(before.size(), 1);

    calculator.start();
    calculator.click("Option6");
    calculator.clickDay(QDate(2011, 3, 1));
    calculator.click("Command1");
    calculator.click("Command4");
    calculator.click("Command2");
    Calculator::deleteClosedWindows();
    QCOMPARE(calculator.text("Label6"), QStringLiteral("已加息2次，转存比较好！"));
    QCOMPARE(snapshot(calculator.folder.path()), before);
}

void TestMainWindow::startShowsNoticeFirst()
{
    Calculator calculator(kToday);
    QVERIFY(calculator.window->load());
    QCOMPARE(calculator.desktop.messages, QStringList());
    QPointer<ui::NoticeWindow> notice = calculator.window->noticeWindow();
    QVERIFY(notice && notice->isVisible());
    QVERIFY(!calculator.window->isVisible());
    // The rates are loaded while the notice is shown, once it has painted.
    QVERIFY(fixtures::eventually(
        [&] { return calculator.module.rates.n1() == qint16(fixtures::kShippedTables); }));
    QCOMPARE(calculator.module.rates.n1(), qint16(fixtures::kShippedTables));
    QCOMPARE(calculator.window->values().tableCount, qint16(fixtures::kShippedTables));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(!calculator.window->isVisible());

    QTest::mouseClick(notice->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    Calculator::deleteClosedWindows();
    QVERIFY(calculator.window->isVisible());
    QVERIFY(!notice);
}

// Start-up ends at the notice's first paint, whatever the size of the rate
// file and the book: both are read after it, once, and the notice then
// shows the tables read. 确定 reminds of the book as it read it.
void TestMainWindow::filesReadOnceTheNoticeHasPainted()
{
    Calculator calculator(kToday);
    QVERIFY(QDir().mkpath(calculator.bookFolder()));
    QFile book(QDir(calculator.bookFolder()).filePath(QStringLiteral("存单簿.csv")));
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write("\xEF\xBB\xBF" + QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n"
                                               "甲银行,10000,三月,2011-05-10,\r\n")
                                    .toUtf8());
    book.close();

    QVERIFY(calculator.window->load());
    ui::NoticeWindow *notice = calculator.window->noticeWindow();
    QCOMPARE(calculator.module.rates.n1(), qint16(-1));
    QVERIFY(calculator.window->bookStore().deposits().empty());
    QVERIFY(!notice->findChild<QTextEdit *>("Text2"));

    QVERIFY(fixtures::eventually([&] { return notice->findChild<QTextEdit *>("Text2"); }));
    QCOMPARE(calculator.module.rates.n1(), qint16(fixtures::kShippedTables));
    QCOMPARE(calculator.window->bookStore().deposits().size(), std::size_t(1));
    QVERIFY(notice->findChild<QTextEdit *>("Text2")->toPlainText().contains(u"至2025.05.20"));

    // Read once: a file changed later is not read again at 确定.
    calculator.writeRateFile(fixtures::tablesTo2011Bytes());
    QTest::mouseClick(notice->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    Calculator::deleteClosedWindows();
    QCOMPARE(calculator.module.rates.n1(), qint16(fixtures::kShippedTables));
    QCOMPARE(calculator.desktop.messages.size(), 1);
    QVERIFY(calculator.desktop.messages.first().contains(u"甲银行"));
}

void TestMainWindow::noticeGivesTheDatesOfTheTablesRead_data()
{
    QTest::addColumn<bool>("shipped"); // else a file kept since 2011
    QTest::addColumn<QString>("line");
    QTest::newRow("the shipped file")
        << true << QStringLiteral("本程序收录了由2004.10.29至2025.05.20人民银");
    QTest::newRow("a file of 2011")
        << false << QStringLiteral("本程序收录了由2004.10.29至2011.07.07人民银");
}

// The notice at start-up gives the dates of the tables read from the
// program's own intr.txt.
void TestMainWindow::noticeGivesTheDatesOfTheTablesRead()
{
    QFETCH(bool, shipped);
    QFETCH(QString, line);
    Calculator calculator(kToday);
    if (!shipped)
        calculator.writeRateFile(fixtures::tablesTo2011Bytes());
    QVERIFY(calculator.window->load());
    const ui::NoticeWindow *notice = calculator.window->noticeWindow();
    QVERIFY(fixtures::eventually([&] { return notice->findChild<QTextEdit *>("Text2"); }));
    const QStringList lines = notice->findChild<QTextEdit *>("Text2")->toPlainText().split(u'\n');
    QCOMPARE(lines.at(2), line);
    QCOMPARE(lines.at(0), QStringLiteral("这是一个加息转存计算器，本计算器仅供试算之"));
}

void TestMainWindow::noticeClosedByFrameShowsMainWindow()
{
    Calculator calculator(kToday);
    QVERIFY(calculator.window->load());
    QPointer<ui::NoticeWindow> notice = calculator.window->noticeWindow();
    QVERIFY(notice->close());
    Calculator::deleteClosedWindows();
    QVERIFY(calculator.window->isVisible());
    QVERIFY(!notice);
}

void TestMainWindow::initialState()
{
    Calculator &calculator = started(kToday);

    QCOMPARE(calculator.text("Text5"), QStringLiteral("10000"));
    QCOMPARE(calculator.find<QCalendarWidget>("MonthView1")->selectedDate(), kToday);
    for (const char *name : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"})
        QVERIFY2(!calculator.find<QRadioButton>(name)->isChecked(), name);
    QVERIFY(!calculator.find<QLabel>("Label13")->isVisible());
    QVERIFY(!calculator.find<QLineEdit>("Text11")->isVisible());
    QVERIFY(calculator.find<QLineEdit>("Text1")->isReadOnly());
    QVERIFY(!calculator.find<QLineEdit>("Text5")->isReadOnly());
    QCOMPARE(calculator.window->focusWidget(), calculator.find<QWidget>("Text1"));
    QCOMPARE(calculator.window->windowTitle(), QStringLiteral("Lumatrexby pelvorin"));
}

void TestMainWindow::endToEnd()
{
    Calculator &calculator = started(kToday);

    // Text boxes take any length: forty thousand blanks, then the amount.
    auto *amount = calculator.find<QLineEdit>("Text5");
    amount->setText(QString(40000, u' '));
    amount->end(false);
    QTest::keyClicks(amount, "5000");
    QCOMPARE(amount->text().size(), 40004);
    calculator.click("Option3");
    calculator.clickDay(QDate(2011, 3, 1));
    QCOMPARE(calculator.text("Text1"), QStringLiteral("2011-03-01"));
    QCOMPARE(calculator.window->focusWidget(), calculator.find<QWidget>("Command1"));

    calculator.click("Command1");
    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(calculator.text("Text7"), QStringLiteral("153"));
    QCOMPARE(calculator.text("Text8"), QStringLiteral("3.00"));
    QCOMPARE(calculator.text("Text6"), QStringLiteral("3.50"));
    QCOMPARE(calculator.text("Text2"), QStringLiteral("112.123287671233"));
    QCOMPARE(calculator.text("Text3"), QStringLiteral("150"));
    QCOMPARE(calculator.text("Text4"), QStringLiteral("-37.876712328767"));
    QCOMPARE(calculator.text("Text11"), QStringLiteral("61"));
    const QString actBy = QStringLiteral("最晚在2011-04-30转存仍然划算");
    QCOMPARE(calculator.find<QWidget>("Text11")->toolTip(), actBy);
    QCOMPARE(calculator.find<QWidget>("Text11")->accessibleDescription(), actBy);
    QCOMPARE(calculator.find<QWidget>("Label13")->toolTip(), actBy);
    QCOMPARE(calculator.text("Label6"), QStringLiteral("已加息2次，还是不要转存了！"));
    // Each rate names the table it was read from.
    const QString onStart = QStringLiteral("2011-02-09起执行的一年期利率");
    const QString today = QStringLiteral("2011-07-07起执行的一年期利率");
    QCOMPARE(calculator.find<QWidget>("Text8")->toolTip(), onStart);
    QCOMPARE(calculator.find<QWidget>("Text8")->accessibleDescription(), onStart);
    QCOMPARE(calculator.find<QWidget>("Text6")->toolTip(), today);
    QCOMPARE(calculator.find<QWidget>("Text6")->accessibleDescription(), today);
    QVERIFY(calculator.find<QLabel>("Label13")->isVisible());
    QVERIFY(calculator.find<QLineEdit>("Text11")->isVisible());
    // Every box shows what the handlers left in the window's values.
    const present::MainValues &v = calculator.window->values();
    const std::pair<const char *, const std::string *> boxes[] = {{"Text1", &v.startDate},
                                                                  {"Text2", &v.rolledOverInterest},
                                                                  {"Text3", &v.keptInterest},
                                                                  {"Text4", &v.difference},
                                                                  {"Text5", &v.amount},
                                                                  {"Text6", &v.rateToday},
                                                                  {"Text7", &v.daysDeposited},
                                                                  {"Text8", &v.rateOnStart},
                                                                  {"Text9", &v.demandInterestSoFar},
                                                                  {"Text10", &v.fixedInterestSoFar},
                                                                  {"Text11", &v.criticalDay}};
    for (const auto &[name, value] : boxes) {
        QVERIFY2(!value->empty(), name);
        QVERIFY2(calculator.text(name) == store::qtext(*value), name);
    }
    QCOMPARE(calculator.text("Label6"), store::qtext(v.verdict));

    // Five years on the same dates: the verdict turns, the critical day stays.
    calculator.click("Option6");
    calculator.click("Command1");
    QCOMPARE(calculator.text("Label6"), QStringLiteral("已加息2次，转存比较好！"));

    // A start date under the table in force today hides the critical day.
    calculator.clickDay(QDate(2011, 7, 20));
    calculator.click("Command1");
    QCOMPARE(calculator.text("Label6"), QStringLiteral("没有加息,还是不要转存了！"));
    QVERIFY(!calculator.find<QLabel>("Label13")->isVisible());
    QVERIFY(!calculator.find<QLineEdit>("Text11")->isVisible());
    QCOMPARE(calculator.find<QWidget>("Text11")->toolTip(), QString());
}

void TestMainWindow::keyboardPicksDayOnce()
{
    Calculator &calculator = started(kToday);
    auto *calendar = calculator.find<QCalendarWidget>("MonthView1");
    QTableView *view = calendar->findChild<QTableView *>();

    // The arrow keys move without picking; Enter picks.
    calendar->setSelectedDate(QDate(2006, 1, 2));
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(calculator.text("Text1"), QString());
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(calculator.text("Text1"), QStringLiteral("2006-01-01"));
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kNoticeTitle, present::texts::kTaxed)});
}

void TestMainWindow::doubleClickPicksDayOnce()
{
    Calculator &calculator = started(kToday);
    auto *calendar = calculator.find<QCalendarWidget>("MonthView1");
    QTableView *view = calendar->findChild<QTableView *>();
    calendar->setSelectedDate(QDate(2006, 1, 1));
    const QPoint day = view->visualRect(view->currentIndex()).center();

    // A double click reaches the calendar as a click, then a double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, day);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, day);
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kNoticeTitle, present::texts::kTaxed)});
}

void TestMainWindow::calendarBoundedTo16BitDayCounts()
{
    Calculator &calculator = started(kToday);
    auto *calendar = calculator.find<QCalendarWidget>("MonthView1");
    // Both day counts fit 16 bits: from today less 32767 days, to the
    // reference date plus 32767 days.
    QCOMPARE(calendar->minimumDate(), QDate(1921, 11, 14));
    QCOMPARE(calendar->maximumDate(), QDate(2094, 7, 16));
}

// The same weeks whatever Qt's Chinese locale data say: from Qt 6.8 they
// start on Monday.
void TestMainWindow::calendarWeekStartsOnSunday()
{
    Calculator &calculator = started(kToday);
    auto *calendar = calculator.find<QCalendarWidget>("MonthView1");
    const QAbstractItemModel *days = calendar->findChild<QTableView *>()->model();
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QCOMPARE(days->index(0, 0).data().toString(), chinese.dayName(7, QLocale::ShortFormat));
    // August 2011 opens on a Monday: its first week's Sunday is 31 July.
    QCOMPARE(calendar->selectedDate(), kToday);
    QCOMPARE(days->index(1, 0).data().toString(), QStringLiteral("31"));
    QCOMPARE(days->index(1, 1).data().toString(), QStringLiteral("1"));
}

void TestMainWindow::endingMessageClosesEveryWindow()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    QPointer<ui::RateTableWindow> table = calculator.window->rateTableWindow();
    QVERIFY(table && table->isVisible());

    calculator.clickDay(kToday.addDays(1));
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kErrorTitle, present::texts::kFuture)});
    QCOMPARE(calculator.desktop.quits, 1);
    // The start-date box was written before the message.
    QCOMPARE(calculator.text("Text1"), QStringLiteral("2011-08-02"));
    Calculator::deleteClosedWindows();
    QVERIFY(!table);
    QVERIFY(!anyWindowVisible());

    // Nothing runs after the end.
    calculator.click("Command1");
    QCOMPARE(calculator.desktop.messages.size(), 1);
}

// The shipped file is up to date in 2026: one year at the big banks' 0.95,
// and no word of an old file.
void TestMainWindow::shippedFileIn2026()
{
    Calculator calculator(QDate(2026, 12, 22));
    calculator.start();
    calculator.click("Option3");
    calculator.clickDay(QDate(2026, 6, 1));
    calculator.click("Command1");
    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(calculator.text("Text8"), QStringLiteral("0.95"));
    QCOMPARE(calculator.text("Text6"), QStringLiteral("0.95"));
    QCOMPARE(calculator.find<QWidget>("Text6")->toolTip(),
             QStringLiteral("2025-05-20起执行的一年期利率"));
    // 365 days at 0.95, against 204 days at the demand rate 0.05 and 161 at 0.95.
    QCOMPARE(calculator.text("Text3"), QStringLiteral("95"));
    QCOMPARE(calculator.text("Label6"), QStringLiteral("没有加息,还是不要转存了！"));
}

// The program ends from inside a nested loop that a handler of the
// rate-table window runs (a menu, a drag): every window disappears at once,
// and the rate-table window is deleted only after that handler returned.
void TestMainWindow::endedInsideAHandlerOfTheRateTable()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    QPointer<ui::RateTableWindow> table = calculator.window->rateTableWindow();
    QWidget *box = table->findChild<QLineEdit *>("Text8");

    bool goneAtOnce = false;
    fixtures::NestedLoopOn nested(box, QEvent::MouseButtonPress, [&] {
        calculator.clickDay(kToday.addDays(1));
        goneAtOnce = !anyWindowVisible();
    });
    fixtures::insideOutermostLoop([&] {
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(table);
    });
    QVERIFY(nested.ran());
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kErrorTitle, present::texts::kFuture)});
    QCOMPARE(calculator.desktop.quits, 1);
    QVERIFY(goneAtOnce);
    QVERIFY(QTest::qWaitFor([&] { return !table; }));
}

// A click on a day moves the focus to 计算 as a keyboard focus: its focus
// frame shows, so a keyboard user sees where Enter acts.
void TestMainWindow::dateClickShowsTheFocusFrame()
{
    Calculator &calculator = started(kToday);
    auto *calculate = calculator.find<QPushButton>("Command1");
    calculator.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calculator.window.get()));
    calculator.clickDay(QDate(2011, 3, 1));
    QCOMPARE(calculator.window->focusWidget(), calculate);
    QStyleOptionButton option;
    option.initFrom(calculate);
    QVERIFY(option.state & QStyle::State_HasFocus);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
}

// With today 1000 days or more after the table in force, the first press
// that fills the boxes says so, once they are filled; later presses do not.
void TestMainWindow::outOfDateFileSaidOnceAfterTheBoxes()
{
    const QDate today(2026, 12, 22);
    Calculator calculator(today);
    calculator.writeRateFile(fixtures::tablesTo2011Bytes()); // never extended since 2011
    calculator.start();
    QStringList shownWithMessage;
    calculator.desktop.onMessage = [&] {
        for (const char *name : {"Text3", "Text2", "Text4", "Text6", "Label6"})
            shownWithMessage.append(calculator.text(name));
    };
    calculator.click("Option3");
    calculator.clickDay(QDate(2026, 6, 1));
    calculator.click("Command1");
    const QString said = fixtures::said(
        present::texts::kHintTitle,
        present::texts::outOfDate(calc::Date(2011, 7, 7), QDate(2011, 7, 7).daysTo(today)));
    QCOMPARE(calculator.desktop.messages, QStringList{said});
    // 204 days at the demand rate 0.50, then 161 days at 3.50, against 365
    // days at 3.50.
    QCOMPARE(shownWithMessage, (QStringList{"350", "182.328767123288", "-167.671232876712", "3.50",
                                            "没有加息,还是不要转存了！"}));
    QCOMPARE(calculator.find<QWidget>("Text6")->toolTip(),
             QStringLiteral("2011-07-07起执行的一年期利率"));

    calculator.click("Command1");
    QCOMPARE(calculator.desktop.messages.size(), 1);
}

// From the first day the shipped file is old, 2028-02-14, the help page
// lists no later table: the word says where newer rates are found.
void TestMainWindow::outOfDateShippedFileSaysWhereNewerRatesAre()
{
    const QDate today(2028, 2, 14);
    Calculator calculator(today);
    calculator.start();
    calculator.click("Option3");
    calculator.clickDay(QDate(2027, 3, 1));
    calculator.click("Command1");
    QCOMPARE(calculator.desktop.messages,
             QStringList{QStringLiteral(
                 "提示: 利率文件intr.txt里最新的利率表是2025-05-20的，距今天已有1000天，"
                 "现在的利率可能已经变了，以上结果按这张表计算。"
                 "新的利率请看你开户银行挂牌的利率：可以在存单簿的“新利率”里输入，"
                 "也可以按帮助页（帮助与建议）写的格式添加到intr.txt的末尾。")});
    QCOMPARE(calculator.text("Text6"), QStringLiteral("0.95"));
}

// A rate that is no number leaves an interest empty: no difference and no
// advice, and the verdict says which rate; the critical day stays hidden.
void TestMainWindow::noComparisonWithoutBothInterests()
{
    Calculator calculator(kToday);
    QFile file(calculator.folder.filePath("intr.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The 2011-07-07 table's one-year rate, 3.50, with a letter O for the zero.
    const qsizetype at =
        bytes.indexOf("3.50", bytes.indexOf(fixtures::gbk("人民币存款利率表2011-07-07")));
    QVERIFY(at > 0);
    bytes.replace(at, 4, "3.5O");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    calculator.start();
    calculator.click("Option3");
    calculator.clickDay(QDate(2011, 3, 1));
    calculator.click("Command1");
    QCOMPARE(calculator.text("Text3"), QStringLiteral("300"));
    QCOMPARE(calculator.text("Text2"), QString());
    QCOMPARE(calculator.text("Text4"), QString());
    QCOMPARE(calculator.text("Label6"),
             QStringLiteral("无法比较：2011-07-07起执行的一年期利率不是数字"));
    QVERIFY(!calculator.find<QWidget>("Text11")->isVisible());
    // The longer verdict is set smaller, and fits its box whole.
    auto *verdict = calculator.find<QLabel>("Label6");
    const QRect box = verdict->contentsRect();
    const auto lines = ui::wrapCaption(verdict->text(), verdict->fontMetrics(), box.width());
    QVERIFY(verdict->font().pointSizeF() < 24);
    QVERIFY(lines.size() * QFontInfo(verdict->font()).pixelSize() <= box.height());

    // An ordinary verdict is 24 pt again.
    calculator.click("Option6");
    calculator.click("Command1");
    QCOMPARE(calculator.text("Label6"), QStringLiteral("已加息2次，转存比较好！"));
    QCOMPARE(verdict->font().pointSizeF(), 24.0);
}

void TestMainWindow::exitClosesBothWindows()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    QPointer<ui::RateTableWindow> table = calculator.window->rateTableWindow();

    calculator.click("Command2");
    Calculator::deleteClosedWindows();
    QVERIFY(!table);
    QVERIFY(!anyWindowVisible());
}

void TestMainWindow::closeBoxLeavesRateTableOpen()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    QPointer<ui::RateTableWindow> table = calculator.window->rateTableWindow();

    QVERIFY(calculator.window->close());
    Calculator::deleteClosedWindows();
    QVERIFY(table && table->isVisible());
    QCOMPARE(calculator.desktop.quits, 0);
}

void TestMainWindow::helpOpensBundledPage()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command3");
    QCOMPARE(calculator.desktop.opened,
             QList<QUrl>{QUrl::fromLocalFile(calculator.folder.filePath("help/index.html"))});
}

void TestMainWindow::helpThatFailsIsSaid()
{
    Calculator &calculator = started(kToday);
    calculator.desktop.opens = false;
    calculator.click("Command3");
    const QString page = QDir::toNativeSeparators(calculator.folder.filePath("help/index.html"));
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kErrorTitle,
                                        store::qtext(present::texts::kHelpNotOpened) + page)});
    QCOMPARE(calculator.desktop.quits, 0);
}

void TestMainWindow::keyboardAlone_data()
{
    QTest::addColumn<Qt::Key>("enter");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
}

// A saver without a mouse: Enter presses the button that has the focus,
// and nothing else.
void TestMainWindow::keyboardAlone()
{
    QFETCH(Qt::Key, enter);
    Calculator calculator(kToday);
    QVERIFY(calculator.window->load());
    QTest::keyClick(calculator.window->noticeWindow()->focusWidget(), enter);
    Calculator::deleteClosedWindows();
    QVERIFY(calculator.window->isVisible());
    QVERIFY(!calculator.window->noticeWindow());

    // Enter in the amount box and on a term presses no button.
    auto *amount = calculator.find<QLineEdit>("Text5");
    QTest::keyClick(amount, enter);
    auto *option = calculator.find<QRadioButton>("Option3");
    QTest::keyClick(option, Qt::Key_Space);
    QVERIFY(option->isChecked());
    QTest::keyClick(option, enter);
    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(calculator.text("Label6"), QString());

    // Enter on a day of the calendar picks it and moves to 计算; Enter there
    // calculates.
    auto *calendar = calculator.find<QCalendarWidget>("MonthView1");
    calendar->setSelectedDate(QDate(2011, 3, 1));
    QTest::keyClick(calendar->findChild<QTableView *>(), enter);
    QCOMPARE(calculator.text("Text1"), QStringLiteral("2011-03-01"));
    QCOMPARE(calculator.text("Text3"), QString());
    QCOMPARE(calculator.window->focusWidget(), calculator.find<QWidget>("Command1"));
    QTest::keyClick(calculator.window->focusWidget(), enter);
    QCOMPARE(calculator.text("Text3"), QStringLiteral("300"));
    QCOMPARE(calculator.text("Label6"), QStringLiteral("已加息2次，还是不要转存了！"));
    QCOMPARE(calculator.desktop.messages, QStringList());
}

// Each window opens at its place, moved onto the screen where it would
// stick out, and keeps its size.
void TestMainWindow::windowsOpenOnTheScreen()
{
    Calculator calculator(kToday);
    QVERIFY(calculator.window->load());
    ui::NoticeWindow *notice = calculator.window->noticeWindow();
    const QRect area = notice->screen()->availableGeometry();
    const ui::Twips twips = ui::Twips::of(notice);
    QCOMPARE(notice->geometry(), ui::keptInside(twips.rect(5355, 5385, 4680, 3090), area));
    QVERIFY(area.contains(notice->geometry()));
    calculator.start();
    calculator.click("Command4");

    const QList<std::pair<QWidget *, QRect>> windows{
        {calculator.window.get(), twips.rect(2160, 3870, 11700, 5775)},
        {calculator.window->rateTableWindow(), twips.rect(14040, 4095, 5430 + 6000, 5370)}};
    // Once a window is on the screen, the frames are known, and kept inside too.
    for (const auto &[window, place] : windows) {
        const QMargins frame = window->windowHandle()->frameMargins();
        QCOMPARE(window->size(), place.size());
        QCOMPARE(window->geometry(), ui::keptInside(place, area.marginsRemoved(frame)));
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(window->objectName()));
    }
}

// Qt's own texts are Chinese, and so is the message box's one button,
// whatever the language of the system (the tests run with LANG=C): the
// program's set-up loads Qt's Chinese from beside the program.
void TestMainWindow::qtTextsInChinese()
{
    QCOMPARE(ui::messageBox(nullptr, "x", "出错了")->buttons().first()->text(),
             QStringLiteral("确定"));
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("撤消(&U)\tCtrl+Z"));
}

// The tests run in the application as the program sets it up: its own face
// for everything Qt draws, its icon (once a first window has painted) and
// its desktop entry.
void TestMainWindow::setUpAsTheProgram()
{
    QCOMPARE(QFontInfo(QApplication::font()).family(), QLatin1String(ui::kBundledFamily));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("net.pelvorin.Rollover"));
    Calculator &calculator = started(kToday);
    QVERIFY(fixtures::eventually(
        [&] { return QApplication::windowIcon().availableSizes().size() == 6; }));
    QCOMPARE(QApplication::windowIcon().availableSizes().size(), 6);
    for (const char *name : {"Option3", "Command1", "Label6", "Text5"}) {
        const QFontInfo info(calculator.find<QWidget>(name)->font());
        QVERIFY2(info.family() == QLatin1String(ui::kBundledFamily), name);
    }
}

// Folders as the platform writes them.
#ifdef Q_OS_WIN
const QString kProgramFolder = QStringLiteral("C:/Program Files/rollover");
const QString kAbsolutePage = QStringLiteral("D:/doc/rollover/index.html");
#else
const QString kProgramFolder = QStringLiteral("/opt/rollover");
const QString kAbsolutePage = QStringLiteral("/usr/share/doc/rollover/index.html");
#endif

void TestMainWindow::helpUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("url");

    QTest::newRow("bundled page") << "help/index.html"
                                  << QUrl::fromLocalFile(kProgramFolder + "/help/index.html");
    QTest::newRow("web page") << "https://example.org/help?x=1"
                              << QUrl("https://example.org/help?x=1");
    QTest::newRow("absolute path") << kAbsolutePage << QUrl::fromLocalFile(kAbsolutePage);
}

void TestMainWindow::helpUrl()
{
    QFETCH(QString, address);
    QFETCH(QUrl, url);
    QCOMPARE(ui::helpUrl(address, kProgramFolder), url);
}

// Installed from the .deb, the help page is under share/rollover of the
// prefix; beside the program it is found first.
void TestMainWindow::helpPageFoundWhereInstalled()
{
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    QVERIFY(root.mkpath("lib/rollover") && root.mkpath("share/rollover/help"));
    QFile(root.filePath("share/rollover/help/index.html")).open(QIODevice::WriteOnly);
    const QString program = root.filePath("lib/rollover");
    QCOMPARE(ui::helpUrl("help/index.html", program),
             QUrl::fromLocalFile(root.filePath("share/rollover/help/index.html")));

    QVERIFY(root.mkpath("lib/rollover/help"));
    QFile(root.filePath("lib/rollover/help/index.html")).open(QIODevice::WriteOnly);
    QCOMPARE(ui::helpUrl("help/index.html", program),
             QUrl::fromLocalFile(root.filePath("lib/rollover/help/index.html")));
}

void TestMainWindow::tabOrder()
{
    Calculator &calculator = started(kToday);
    calculator.click("Option3");
    calculator.find<QLineEdit>("Text1")->setFocus();
    calculator.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calculator.window.get()));

    QStringList order{focusName(calculator.window.get())};
    for (int i = 0; i < 17; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(focusName(calculator.window.get()));
    }
    // The six options are one stop, entered at the first; Text11 is hidden,
    // and so skipped, as is 曲线 before a calculation. 存单簿 follows 利率表,
    // beside it.
    QCOMPARE(order,
             (QStringList{"Text1", "Text2", "Text3", "Text4", "Text5", "Command1", "Command2",
                          "Command3", "Option1", "Text6", "Text7", "Text8", "MonthView1",
                          "Command4", "Command6", "Text9", "Text10", "Text1"}));
}

// In 存期 the arrow keys choose the term they move to, from the first press,
// and stop at either end.
void TestMainWindow::arrowsChooseTheTerm()
{
    Calculator &calculator = started(kToday);
    calculator.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calculator.window.get()));
    auto *first = calculator.find<QRadioButton>("Option1");
    first->setFocus(Qt::TabFocusReason);
    QVERIFY(!first->isChecked());
    QTest::keyClick(first, Qt::Key_Right);
    auto *second = calculator.find<QRadioButton>("Option2");
    QVERIFY(second->isChecked());
    QCOMPARE(QApplication::focusWidget(), second);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    auto *last = calculator.find<QRadioButton>("Option6");
    QVERIFY(last->isChecked());
    QCOMPARE(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Left);
    QVERIFY(calculator.find<QRadioButton>("Option5")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(calculator.find<QRadioButton>("Option4")->isChecked());
}

void TestMainWindow::keyActsFirstAfterAMessageBox_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

// The interest-tax notice is closed by a key, as a user does; the same key
// on 计算, which has the focus, calculates at its first press.
void TestMainWindow::keyActsFirstAfterAMessageBox()
{
    QFETCH(Qt::Key, key);
    Calculator &calculator = started(kToday);
    calculator.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calculator.window.get()));
    calculator.click("Option6");
    calculator.desktop.onMessage = [&] {
        const auto box =
            ui::messageBox(calculator.window.get(), store::qtext(present::texts::kTaxed),
                           store::qtext(present::texts::kNoticeTitle));
        // Enter on the box, Space on its focused button; a box that no key
        // closed is closed after a while, and the test fails below.
        QTimer::singleShot(0, box.get(), [&] {
            QWidget *target = box.get();
            if (key == Qt::Key_Space)
                target = box->button(QMessageBox::Ok);
            QTest::keyClick(target, key);
        });
        QTimer::singleShot(5000, box.get(), &QDialog::reject);
        box->exec();
    };
    calculator.clickDay(QDate(2007, 3, 1));
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kNoticeTitle, present::texts::kTaxed)});
    auto *calculate = calculator.find<QPushButton>("Command1");
    QCOMPARE(calculator.window->focusWidget(), calculate);
    QTest::keyClick(calculate, key);
    QCOMPARE(calculator.text("Label6"), QStringLiteral("已加息11次，还是不要转存了！"));
}

// A box's menu closes when the main window is closed under it; the rate
// table stays open, as it does without a menu.
void TestMainWindow::menusGoWithTheWindow()
{
    Calculator &calculator = started(kToday);
    calculator.click("Command4");
    auto *box = calculator.find<QLineEdit>("Text3");
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, box->rect().center(),
                                box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &menuEvent);
    QPointer<QMenu> menu = box->findChild<QMenu *>();
    QVERIFY(menu && menu->isVisible());

    QVERIFY(calculator.window->close());
    QVERIFY(!menu || !menu->isVisible());
    QVERIFY(calculator.window->rateTableWindow()->isVisible());
}

void TestMainWindow::geometryInTwips()
{
    QCOMPARE(ui::Twips(96)(15), 1);
    QCOMPARE(ui::Twips(96)(11700), 780);
    QCOMPARE(ui::Twips(144)(11700), 1170);
    QCOMPARE(ui::Twips(96).rect(2160, 3870, 11700, 5775), QRect(144, 258, 780, 385));

    Calculator &calculator = started(kToday);
    const ui::Twips twips = ui::Twips::of(calculator.window.get());
    const QSize client(twips(11700), twips(5775));
    QCOMPARE(calculator.window->size(), client);
    QCOMPARE(calculator.window->minimumSize(), client);
    QCOMPARE(calculator.window->maximumSize(), client);
    QCOMPARE(calculator.find<QWidget>("Label6")->geometry(), twips.rect(6240, 3360, 4575, 1095));
}

void TestMainWindow::accessibleNames()
{
    Calculator &calculator = started(kToday);
    const QList<std::pair<const char *, QString>> names{{"Text1", "起存日"},
                                                        {"Text5", "存入金额"},
                                                        {"Text3", "不转存利息"},
                                                        {"Text2", "转存后利息"},
                                                        {"Text4", "利息收入差"},
                                                        {"Text9", "提支所得活期利息"},
                                                        {"Text10", "这段时间定期利息"},
                                                        {"Text11", "临界天数"},
                                                        {"Text8", "存入日利率"}};
    for (const auto &[name, accessible] : names) {
        const QString actual = calculator.find<QWidget>(name)->accessibleName();
        QVERIFY2(actual == accessible, qPrintable(QString::fromLatin1(name) + ": " + actual));
    }
}

ROLLOVER_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
