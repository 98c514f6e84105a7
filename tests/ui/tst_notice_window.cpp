// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice at start-up: its text, when it comes, and how it is confirmed.
#include "store/qt_text.h"
#include "store/rate_file.h"
#include "support/core_text.h"
#include "ui/notice_window.h"

#include "present/texts.h"

#include "support/eventually.h"
#include "support/nested_loop.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

class TestNoticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheNotice();
    void datesOfTheTablesRead_data();
    void datesOfTheTablesRead();
    void textAfterTheFirstPaint();
    void textTakenInOneChange();
    void confirmsOnce_data();
    void confirmsOnce();
    void closedInsideItsOwnHandler_data();
    void closedInsideItsOwnHandler();
    void selectingStartsNoDrag_data();
    void selectingStartsNoDrag();
};

// The notice as the shipped rate file gives it.
QStringList shippedNotice()
{
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    return store::qtexts(present::texts::notice(calc::RateHistory(grid)));
}

void TestNoticeWindow::showsTheNotice()
{
    ui::NoticeWindow notice;
    const QStringList lines = shippedNotice();
    notice.showText(lines);
    QCOMPARE(notice.windowTitle(), QStringLiteral("友情提示！"));
    const auto *text = notice.findChild<QTextEdit *>("Text2");
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(1), QStringLiteral("用，可能会与银行实际利息有差异。"));
    QCOMPARE(lines.at(2), QStringLiteral("本程序收录了由2004.10.29至2025.05.20人民银"));
    QCOMPARE(lines.at(3), QStringLiteral("行的历次利率数据，你可自行按照既定格式添加"));
    QCOMPARE(lines.at(5), QStringLiteral("本程序计算时未考虑利息税,整年按365天算，每"));
    QCOMPARE(lines.at(8), QString());
    QCOMPARE(lines.at(9), QString());
    QCOMPARE(lines.at(10), QStringLiteral("by pelvorin"));
    // The box holds the lines in order, each ended by a line break.
    QCOMPARE(text->toPlainText(), lines.join(u'\n') + u'\n');

    // "确定" takes the focus first, and Enter does not press any default.
    QCOMPARE(notice.focusWidget(), notice.findChild<QWidget *>("Command2"));
    QVERIFY(!notice.findChild<QPushButton *>("Command2")->autoDefault());
}

void TestNoticeWindow::datesOfTheTablesRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("line"); // the notice's third

    const auto rates = fixtures::rates(QStringLiteral("0.72"), QStringLiteral("2.25"));
    const auto tables = [&](const QStringList &dates) {
        QString text;
        for (const QString &date : dates)
            text += fixtures::table(date, rates);
        return fixtures::gbk(text);
    };
    QTest::newRow("the shipped file")
        << fixtures::shippedBytes() << QStringLiteral("本程序收录了由2004.10.29至2025.05.20人民银");
    QTest::newRow("a file of 2011") << fixtures::tablesTo2011Bytes()
                                    << QStringLiteral("本程序收录了由2004.10.29至2011.07.07人民银");
    QTest::newRow("one table") << tables({"2006-08-19"})
                               << QStringLiteral("本程序收录了由2006.08.19至2006.08.19人民银");
    // Tables whose date does not read are passed over, at either end.
    QTest::newRow("dates that do not read at either end")
        << tables({"2006-13-01", "2007-03-18", "2008-12-23", "2009-02-30"})
        << QStringLiteral("本程序收录了由2007.03.18至2008.12.23人民银");
    // In file order, as the tables stand, not the earliest and the latest.
    QTest::newRow("out of date order")
        << tables({"2010-10-20", "2008-12-23", "2009-01-05"})
        << QStringLiteral("本程序收录了由2010.10.20至2009.01.05人民银");
    QTest::newRow("no table") << QByteArray("no rates here\r\n")
                              << QStringLiteral("本程序没有读出intr.txt里人民银");
}

// The notice gives the dates of the tables the program read, in its own
// date style; every other line is as it always was.
void TestNoticeWindow::datesOfTheTablesRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, line);
    const ratedata::RateGrid grid = store::rateGridOf(file);
    QStringList lines = store::qtexts(present::texts::notice(calc::RateHistory(grid)));
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(2), line);
    QStringList others = shippedNotice();
    others.removeAt(2);
    lines.removeAt(2);
    QCOMPARE(lines, others);

    ui::NoticeWindow notice;
    notice.showText(store::qtexts(present::texts::notice(calc::RateHistory(grid))));
    QCOMPARE(notice.findChild<QTextEdit *>("Text2")->toPlainText().split(u'\n').at(2), line);
}

// The window comes up with 确定 alone, says when it has first painted, and
// makes its text box when it is given the text.
void TestNoticeWindow::textAfterTheFirstPaint()
{
    ui::NoticeWindow notice;
    QSignalSpy painted(&notice, &ui::NoticeWindow::firstPainted);
    notice.show();
    QVERIFY(!notice.findChild<QTextEdit *>());
    ROLLOVER_TRY_COMPARE(painted.size(), 1);
    notice.repaint();
    QCOMPARE(painted.size(), 1);

    notice.showText(shippedNotice());
    auto *text = notice.findChild<QTextEdit *>("Text2");
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->toPlainText(), shippedNotice().join(u'\n') + u'\n');
    // The box follows 确定, which keeps the focus.
    QCOMPARE(notice.focusWidget(), notice.findChild<QWidget *>("Command2"));
    QCOMPARE(notice.findChild<QWidget *>("Command2")->nextInFocusChain(), text);
    // It shows from its first line.
    QCOMPARE(text->verticalScrollBar()->value(), 0);
}

// A new text replaces the old in one change of the document, which is laid
// out once for it.
void TestNoticeWindow::textTakenInOneChange()
{
    ui::NoticeWindow notice;
    notice.show();
    notice.showText(shippedNotice());
    QTextDocument *document = notice.findChild<QTextEdit *>("Text2")->document();
    QSignalSpy changes(document, &QTextDocument::contentsChange);
    const ratedata::RateGrid grid = fixtures::tablesTo2011Grid();
    const QStringList lines = store::qtexts(present::texts::notice(calc::RateHistory(grid)));
    notice.showText(lines);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(document->toPlainText(), lines.join(u'\n') + u'\n');
    QCOMPARE(document->blockCount(), 1);
    QCOMPARE(document->firstBlock().blockFormat().lineHeightType(),
             int(QTextBlockFormat::FixedHeight));
}

void TestNoticeWindow::confirmsOnce_data()
{
    QTest::addColumn<int>("how"); // 0: a click on 确定, 1: the frame, 2: Enter, 3: Space
    QTest::newRow("确定") << 0;
    QTest::newRow("frame's close box") << 1;
    QTest::newRow("Enter on 确定") << 2;
    QTest::newRow("Space on 确定") << 3;
}

void TestNoticeWindow::confirmsOnce()
{
    QFETCH(int, how);
    auto *notice = new ui::NoticeWindow;
    QPointer<ui::NoticeWindow> alive = notice;
    QSignalSpy confirmed(notice, &ui::NoticeWindow::confirmed);
    notice->show();

    auto *ok = notice->findChild<QPushButton *>("Command2");
    if (how == 0)
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == 1)
        QVERIFY(notice->close());
    else
        QTest::keyClick(ok, how == 2 ? Qt::Key_Return : Qt::Key_Space);
    QCOMPARE(confirmed.size(), 1);
    QVERIFY(!notice->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
}

void TestNoticeWindow::closedInsideItsOwnHandler_data()
{
    QTest::addColumn<QEvent::Type>("event");
    QTest::newRow("inside a press on its text") << QEvent::MouseButtonPress;
    QTest::newRow("inside a move on its text, as a drag") << QEvent::MouseMove;
}

// Closed from inside a nested loop that one of its own text box's handlers
// runs: hidden at once, and deleted only once control is back in the
// outermost loop, after the handler has returned.
void TestNoticeWindow::closedInsideItsOwnHandler()
{
    QFETCH(QEvent::Type, event);
    auto *notice = new ui::NoticeWindow;
    notice->showText(shippedNotice());
    QPointer<ui::NoticeWindow> alive = notice;
    QSignalSpy confirmed(notice, &ui::NoticeWindow::confirmed);
    notice->show();
    QWidget *text = notice->findChild<QTextEdit *>("Text2")->viewport();
    const QPoint at = text->rect().center();

    bool hiddenAtOnce = false;
    fixtures::NestedLoopOn nested(text, event, [&] {
        QVERIFY(notice->close());
        hiddenAtOnce = !notice->isVisible();
    });
    fixtures::insideOutermostLoop([&] {
        QTest::mousePress(text, Qt::LeftButton, {}, at);
        QTest::mouseMove(text, at + QPoint(20, 5));
        QVERIFY(alive);
        QTest::mouseRelease(text, Qt::LeftButton, {}, at + QPoint(20, 5));
    });
    QVERIFY(nested.ran());
    QVERIFY(hiddenAtOnce);
    QCOMPARE(confirmed.size(), 1);
    // Back in the outermost loop, it goes.
    QVERIFY(QTest::qWaitFor([&] { return !alive; }));
}

void TestNoticeWindow::selectingStartsNoDrag_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("held");
    QTest::newRow("no key") << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Meta") << Qt::KeyboardModifiers(Qt::MetaModifier);
    QTest::newRow("Ctrl+Shift") << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Shift+Alt") << (Qt::ShiftModifier | Qt::AltModifier);
    QTest::newRow("Ctrl+Alt+Shift") << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
}

// Pressing on selected text and moving selects anew, whatever keys are held:
// the read-only notice starts no text drag. Copying the selection still
// works.
void TestNoticeWindow::selectingStartsNoDrag()
{
    QFETCH(Qt::KeyboardModifiers, held);
    ui::NoticeWindow notice;
    notice.showText(shippedNotice());
    notice.show();
    auto *text = notice.findChild<QTextEdit *>("Text2");
    text->selectAll();
    QWidget *viewport = text->viewport();
    // From the start of 计算器 to its end.
    QTextCursor word = text->document()->find(QStringLiteral("计算器"));
    const int end = word.selectionEnd();
    word.setPosition(word.selectionStart());
    // Near the top of the cursor: the lines are set closer than the face's
    // own height, which the cursor keeps.
    const QPoint from = text->cursorRect(word).topLeft() + QPoint(1, 3);
    word.setPosition(end);
    const QPoint to = text->cursorRect(word).topLeft() + QPoint(0, 3);

    QTest::mousePress(viewport, Qt::LeftButton, held, from);
    // No selection is left under the press for a drag to take.
    QVERIFY(!text->textCursor().hasSelection());
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, held, to);
    if (held != Qt::NoModifier)
        return;
    const QString selected = text->textCursor().selectedText();
    QCOMPARE(selected, QStringLiteral("计算器"));

    text->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
}

ROLLOVER_WINDOW_TEST_MAIN(TestNoticeWindow)
#include "tst_notice_window.moc"
