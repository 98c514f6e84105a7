// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notice_window.h"

#include "support/program_set_up.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

class TestNoticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheNotice();
    void confirmsOnce_data();
    void confirmsOnce();
};

void TestNoticeWindow::showsTheNotice()
{
    ui::NoticeWindow notice;
    QCOMPARE(notice.windowTitle(), QStringLiteral("友情提示！"));
    const auto *text = notice.findChild<QTextEdit *>("Text2");
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QStringList lines = ui::noticeLines();
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(2), QStringLiteral("本程序收录了由2004.10.29至2011.07.07人民银"));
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

ROLLOVER_WINDOW_TEST_MAIN(TestNoticeWindow)
#include "tst_notice_window.moc"
