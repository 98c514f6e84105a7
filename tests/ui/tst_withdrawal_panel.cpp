// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 我要用钱 in the book window, by the keyboard alone: the need typed, the plan
// shown, what does not read said, the demand money held used first.
#include "ui/book_window.h"

#include "present/withdrawal_texts.h"
#include "store/qt_text.h"

#include "support/calculator.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using fixtures::Calculator;

namespace {

// 204 days after 甲银行's start and past 乙银行's maturity, so the first still has interest to lose and
// the second none. The figures expected below rest on this day.
const QDate kToday(2026, 12, 22);

// 甲银行's one year at 0.95 since 2026-06-01; 乙银行's matured on 2026-06-01.
void writeBook(const QString &folder)
{
    // The file closes as it goes out of scope, so its bytes are on disk before the caller starts a
    // calculator on the folder.
    QFile file(QDir(folder).filePath(QStringLiteral("存单簿.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A byte order mark, CRLF line ends and an empty last field: neither deposit types a rate, so
    // both take the table's.
    file.write("\xEF\xBB\xBF" + QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n"
                                               "甲银行,10000,一年,2026-06-01,\r\n"
                                               "乙银行,5000,一年,2025-06-01,\r\n")
                                    .toUtf8());
}

// Searches all descendants by object name and aborts when none fits, so callers use the result
// without a null check.
template <typename W>
W *in(QWidget *window, const char *name)
{
    W *widget = window->findChild<W *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// A row becomes one string, its cells joined by "|", so that one comparison covers the whole
// table. A cell must hold an item, as item() gives null for one that was not set.
QStringList tableRows(const QTableWidget *table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        rows << cells.join(u'|');
    }
    return rows;
}

// Alt and a key, then the box it leads to cleared and typed into.
void typeInto(QWidget *window, Qt::Key key, const QString &text)
{
    // The shortcut moves the focus, so the box is asked for after it, and checked to be a line
    // edit before anything is typed.
    QTest::keyClick(window, key, Qt::AltModifier);
    QWidget *box = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(box));
    // Boxes may hold a preset or an earlier entry; without clearing, the new text would be added
    // to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace

// Each test writes its book to a temporary folder of its own and starts its own calculator, so
// neither sees the other's state.
class TestWithdrawalPanel : public QObject
{
    Q_OBJECT

private slots:
    // Otherwise closing one test's last window could quit the application before the next test.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void plannedByKeyboardAlone();
    void tableNamesItsColumnsBeforeAPlan();
};

void TestWithdrawalPanel::plannedByKeyboardAlone()
{
    // Declared before the calculator, so the folder is removed after the calculator is gone.
    QTemporaryDir shared;
    writeBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    calculator.click("Command6");
    ui::BookWindow *book = calculator.window->bookWindow();
    QVERIFY(book && book->isVisible());
    // Alt shortcuts reach the active window alone, so the keys wait for the activation.
    book->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(book));
    QTest::keyClick(in<QTabWidget>(book, "bookTabs"), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(in<QLineEdit>(book, "needDay")->text(), QStringLiteral("2026-12-22"));
    QCOMPARE(in<QLineEdit>(book, "minLeft")->text(), QStringLiteral("50"));
    auto *table = in<QTableWidget>(book, "planTable");
    auto *total = in<QLabel>(book, "planTotal");
    auto *note = in<QLabel>(book, "planNote");

    typeInto(book, Qt::Key_M, QStringLiteral("12000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 乙银行 has matured and gives its 5,000 free; 甲银行 gives the other 7,000. That loses a year at
    // 0.95%, 66.50, less 204 days at the demand rate of 0.05%, 1.96: 64.54.
    QCOMPARE(tableRows(table), QStringList({"甲银行 10000.00元 一年|部分支取 7000.00|64.54",
                                            "乙银行 5000.00元 一年|全部支取 5000.00|0.00"}));
    QCOMPARE(total->text(), QStringLiteral("合计：从存单支取 12000.00元，少得利息 64.54元"));
    // The runner-up leaves the 50 of minLeft in 乙银行: 4,950 from there and 7,050 from 甲银行, losing
    // 66.98 − 1.97, shown as 65.00.
    QCOMPARE(in<QLabel>(book, "nextPlan2")->text(),
             QStringLiteral("方案二（少得利息 65.00元）：甲银行 10000.00元 一年 部分支取 "
                            "7050.00；乙银行 5000.00元 一年 部分支取 4950.00"));
    QVERIFY(in<QLabel>(book, "nextPlan3")->text().startsWith(QStringLiteral("方案三")));

    // A day that does not read is said, and no plan stays shown.
    typeInto(book, Qt::Key_V, QStringLiteral("2026-13-01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(note->text(), store::qtext(present::texts::kBadNeedDay));
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(total->text().isEmpty());

    // 3,000元 of 活期 first; 算一算 pressed by Tab and Space.
    typeInto(book, Qt::Key_V, QStringLiteral("2026-12-22"));
    // The need of 12,000 is still in its box from the first plan; the day had to be typed again
    // because it held the bad one.
    typeInto(book, Qt::Key_S, QStringLiteral("3000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Checked before Space, which would otherwise go to whatever widget had the focus.
    QCOMPARE(QApplication::focusWidget(), in<QPushButton>(book, "planButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // 12,000 less 3,000 leaves 9,000: 5,000 free from 乙银行 and 4,000 from 甲银行, losing 38.00 − 1.12
    // = 36.88.
    QCOMPARE(total->text(), QStringLiteral("先用手头的活期 3000.00元；合计：从存单支取 9000.00元，"
                                           "少得利息 36.88元"));
    QVERIFY(note->text().isEmpty());
}

// The table is named before the first plan, and stays so when what is
// typed does not read.
void TestWithdrawalPanel::tableNamesItsColumnsBeforeAPlan()
{
    QTemporaryDir shared;
    writeBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    calculator.click("Command6");
    ui::BookWindow *book = calculator.window->bookWindow();
    QVERIFY(book && book->isVisible());
    auto *table = in<QTableWidget>(book, "planTable");
    // Reads the titles afresh at each call, so the two comparisons see the table before and after
    // the refused plan.
    const auto headers = [table] {
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c)
            texts << table->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    };
    const QStringList named{"存单", "支取", "少得利息（元）"};
    QCOMPARE(headers(), named);
    in<QLineEdit>(book, "needAmount")->setText(QStringLiteral("一万"));
    QTest::mouseClick(in<QPushButton>(book, "planButton"), Qt::LeftButton);
    QCOMPARE(in<QLabel>(book, "planNote")->text(), store::qtext(present::texts::kBadNeed));
    QCOMPARE(headers(), named);
}

QTEST_MAIN(TestWithdrawalPanel)
#include "tst_withdrawal_panel.moc"
