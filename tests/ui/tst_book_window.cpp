// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/book_window.h"

#include "calc/book_file.h"
#include "calc/texts.h"

#include "support/calculator.h"
#include "support/program_set_up.h"
#include "support/said.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using fixtures::Calculator;
using fixtures::said;

namespace {

const QDate kToday(2026, 12, 22);

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A book as the saver's earlier sessions left it.
void writeBook(const QString &folder, const QString &rows)
{
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("存单簿.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" +
               (QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n") + rows).toUtf8());
}

const QString kTwoDeposits = QStringLiteral("甲银行,10000,一年,2026-03-01,\r\n"
                                            "乙银行,20000,三月,2026-11-01,1.5\r\n");

// Typed key by key; an input method would send Chinese as such key texts.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Enter on a cell of the list, the cell's text replaced by `text`, and Enter
// again; the list takes the edit once the event loop runs.
void typeIntoCell(QTableView *view, int row, int column, const QString &text)
{
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_Return);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// What the list shows in a column, top to bottom.
QStringList column(const QTableView *view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(view->model()->index(row, column).data().toString());
    return texts;
}

} // namespace

class TestBookWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void addedByKeyboardAlone();
    void badInputSavesNothing_data();
    void badInputSavesNothing();
    void deleteAndUndo();
    void editACell();
    void sortsByAnyColumn();
    void columnsFitTheirTexts();
    void typedOfferAndBackToTheTable();
    void remindersOnceADay();
    void unreadableBookOpensReadOnly();
    void secondCopyOnlyReads();
    void exportHasEveryColumn();
    void opensItsFolder();

private:
    static ui::BookWindow *openBook(Calculator &calculator)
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
    template <typename W>
    static W *in(ui::BookWindow *book, const char *name)
    {
        W *widget = book->findChild<W *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
};

// From an empty book: typed in, Enter, and the file holds the deposit.
void TestBookWindow::addedByKeyboardAlone()
{
    Calculator calculator(kToday);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    QVERIFY(!QDir(calculator.bookFolder()).exists());

    auto *bank = in<QLineEdit>(book, "Text1");
    QCOMPARE(book->focusWidget(), bank);
    typeText(bank, QStringLiteral("某农商行"));
    QTest::keyClick(bank, Qt::Key_Tab);
    QTest::keyClicks(book->focusWidget(), QStringLiteral("20000"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Tab);
    QCOMPARE(book->focusWidget(), in<QComboBox>(book, "Combo1"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Down); // 一年 to 二年
    QTest::keyClick(book->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(book->focusWidget(), QStringLiteral("2026-01-05"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(book->focusWidget(), QStringLiteral("1.75"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Return);

    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(book->deposits().size(), std::size_t(1));
    const QTableView *view = in<QTableView>(book, "Grid1");
    QStringList shown;
    for (int c = 0; c < calc::kBookColumns; ++c)
        shown.append(view->model()->index(0, c).data().toString());
    // 351 days at 0.05 and 379 at 1.05, against 730 at 1.75.
    QCOMPARE(shown, (QStringList{"某农商行", "20000.00", "二年", "2026-01-05", "1.75", "2028-01-05",
                                 "700.00", "227.67", "-472.33", "不转存", "", "379"}));
    QCOMPARE(bytesOf(QDir(calculator.bookFolder()).filePath(QStringLiteral("存单簿.csv"))),
             QByteArray("\xEF\xBB\xBF") + QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n"
                                                         "某农商行,20000,二年,2026-01-05,1.75\r\n")
                                              .toUtf8());
    QCOMPARE(in<QLabel>(book, "Label2")->text(),
             QStringLiteral("合计 1 笔：金额 20000.00，到期利息 700.00"));
    // The entry row is empty again for the next deposit.
    QCOMPARE(bank->text(), QString());
    QCOMPARE(book->focusWidget(), bank);
}

void TestBookWindow::badInputSavesNothing_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("said");

    QTest::newRow("amount no number") << "一万"
                                      << "2026-03-01"
                                      << "" << calc::texts::kBadAmount;
    QTest::newRow("amount zero") << "0"
                                 << "2026-03-01"
                                 << "" << calc::texts::kBadAmount;
    QTest::newRow("start after today") << "10000"
                                       << "2026-12-23"
                                       << "" << calc::texts::kFutureStart;
    QTest::newRow("rate no number") << "10000"
                                    << "2026-03-01"
                                    << "1,30" << calc::texts::kBadRate;
}

void TestBookWindow::badInputSavesNothing()
{
    QFETCH(QString, amount);
    QFETCH(QString, start);
    QFETCH(QString, rate);
    QFETCH(QString, said);

    Calculator calculator(kToday);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    in<QLineEdit>(book, "Text2")->setText(amount);
    in<QLineEdit>(book, "Text3")->setText(start);
    in<QLineEdit>(book, "Text4")->setText(rate);
    QTest::keyClick(in<QLineEdit>(book, "Text4"), Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(calc::texts::kErrorTitle, said)});
    QVERIFY(book->deposits().empty());
    QVERIFY(!QDir(calculator.bookFolder()).exists());
    // What was typed stays, to be mended.
    QCOMPARE(in<QLineEdit>(book, "Text2")->text(), amount);
}

void TestBookWindow::deleteAndUndo()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    const QByteArray before = bytesOf(path);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "Grid1");
    // By maturity date: 乙 (2027-02-01) before 甲 (2027-03-01).
    QCOMPARE(column(view, calc::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    // Nothing to undo yet.
    QVERIFY(!in<QPushButton>(book, "Command3")->isEnabled());

    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(column(view, calc::kBankColumn), QStringList{"乙银行"});
    QVERIFY(!bytesOf(path).contains(QStringLiteral("甲银行").toUtf8()));

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(view, calc::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    QCOMPARE(bytesOf(path), before);
    // Nothing more to undo.
    QVERIFY(!in<QPushButton>(book, "Command3")->isEnabled());
    QCOMPARE(calculator.desktop.messages, QStringList());
}

// Enter edits the current cell; a bad value is refused and nothing changes.
void TestBookWindow::editACell()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    calculator.desktop.messages.clear();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "Grid1");
    typeIntoCell(view, 1, calc::kAmountColumn, QStringLiteral("30000"));
    QCOMPARE(book->deposits()[0].amount, 30000.0);
    QCOMPARE(column(view, calc::kAmountColumn), (QStringList{"20000.00", "30000.00"}));

    typeIntoCell(view, 1, calc::kAmountColumn, QStringLiteral("-5"));
    QCOMPARE(calculator.desktop.messages,
             QStringList{said(calc::texts::kErrorTitle, calc::texts::kBadAmount)});
    QCOMPARE(book->deposits()[0].amount, 30000.0);

    // A typed rate cleared is the table's again: 0.95 on 2026-03-01.
    typeIntoCell(view, 0, calc::kRateColumn, QString());
    QCOMPARE(book->deposits()[1].rate, std::nullopt);
    QCOMPARE(column(view, calc::kRateColumn), (QStringList{"0.65", "0.95"}));
}

void TestBookWindow::sortsByAnyColumn()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits + QStringLiteral("丙银行,5000,五年,2022-10-01,2.75\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "Grid1");
    QCOMPARE(column(view, calc::kBankColumn), (QStringList{"乙银行", "甲银行", "丙银行"}));

    QHeaderView *header = view->horizontalHeader();
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickHeader(calc::kAmountColumn);
    QCOMPARE(column(view, calc::kAmountColumn), (QStringList{"5000.00", "10000.00", "20000.00"}));
    clickHeader(calc::kAmountColumn);
    QCOMPARE(column(view, calc::kAmountColumn), (QStringList{"20000.00", "10000.00", "5000.00"}));
    clickHeader(calc::kStartColumn);
    QCOMPARE(column(view, calc::kBankColumn), (QStringList{"丙银行", "甲银行", "乙银行"}));

    // The current row follows its deposit to its new place, and Delete
    // deletes that deposit.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, calc::kBankColumn));
    clickHeader(calc::kMaturityColumn);
    QCOMPARE(column(view, calc::kBankColumn), (QStringList{"乙银行", "甲银行", "丙银行"}));
    QCOMPARE(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(column(view, calc::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    QCOMPARE(book->deposits().size(), std::size_t(2));
}

// Every text in sight fits its column when the book opens, and again after
// an edit makes one wider; the last column fills the rest of the list.
void TestBookWindow::columnsFitTheirTexts()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "Grid1");
    const auto unfitting = [view] {
        QStringList cut;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            for (const QString &text : column(view, c)) {
                if (view->fontMetrics().horizontalAdvance(text) > view->columnWidth(c))
                    cut.append(text);
            }
        }
        return cut;
    };
    QCOMPARE(unfitting(), QStringList());
    QCOMPARE(view->horizontalHeader()->length(), view->viewport()->width());

    typeIntoCell(view, 0, calc::kAmountColumn, QStringLiteral("30000"));
    QCOMPARE(column(view, calc::kAmountColumn).first(), QStringLiteral("30000.00"));
    QCOMPARE(unfitting(), QStringList());
    QCOMPARE(view->horizontalHeader()->length(), view->viewport()->width());

    const QString longName = QStringLiteral("某某农村商业银行城东支行营业部（大额存单）");
    typeIntoCell(view, 0, calc::kBankColumn, longName);
    QCOMPARE(column(view, calc::kBankColumn).first(), longName);
    QCOMPARE(unfitting(), QStringList());
}

// An offer typed for one year turns 甲's verdict; it stays until reset.
void TestBookWindow::typedOfferAndBackToTheTable()
{
    QTemporaryDir shared;
    writeBook(shared.path(), QStringLiteral("甲银行,10000,一年,2026-11-01,\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "Grid1");
    auto *rate = in<QLineEdit>(book, "Rate3");
    auto *bank = in<QLineEdit>(book, "Bank3");
    QCOMPARE(rate->text(), QStringLiteral("0.95"));
    QCOMPARE(bank->placeholderText(), QStringLiteral("2025-05-20起执行"));
    QCOMPARE(column(view, calc::kVerdictColumn), QStringList{"不转存"});

    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rate, QStringLiteral("1.30"));
    QTest::keyClick(rate, Qt::Key_Tab);
    QCOMPARE(book->focusWidget(), bank);
    typeText(bank, QStringLiteral("某农商行"));
    QTest::keyClick(bank, Qt::Key_Return);
    QCOMPARE(book->newRates().offers[3],
             std::optional(calc::Offer{1.30, QStringLiteral("某农商行")}));
    QCOMPARE(column(view, calc::kVerdictColumn), QStringList{"转存"});
    QCOMPARE(column(view, calc::kLastDayColumn), QStringList{"2027-02-11"});
    const QString offers = QDir(shared.path()).filePath(QStringLiteral("新利率.csv"));
    QVERIFY(bytesOf(offers).contains(QStringLiteral("一年,1.3,某农商行\r\n").toUtf8()));

    // A bad rate is refused; the offer stays.
    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rate, QStringLiteral("abc"));
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages.constLast(),
             said(calc::texts::kErrorTitle, calc::texts::kBadRate));
    QCOMPARE(rate->text(), QStringLiteral("1.30"));

    auto *reset = in<QPushButton>(book, "Reset3");
    QVERIFY(reset->isEnabled());
    reset->setFocus();
    QTest::keyClick(reset, Qt::Key_Space);
    QCOMPARE(book->newRates().offers[3], std::nullopt);
    QCOMPARE(rate->text(), QStringLiteral("0.95"));
    QCOMPARE(column(view, calc::kVerdictColumn), QStringList{"不转存"});
    QVERIFY(!reset->isEnabled());
}

// After the notice, once a day: the deposit maturing within 30 days.
void TestBookWindow::remindersOnceADay()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString reminder = said(
        calc::texts::kHintTitle, QStringLiteral("以下存单已经到期或30天内到期：\n"
                                                "乙银行 20000.00元 三月 2027-02-01到期，还有41天"));
    {
        // 41 days to go: nothing to remind.
        Calculator calculator(QDate(2026, 12, 22), true, shared.path());
        calculator.start();
        QCOMPARE(calculator.desktop.messages, QStringList());
    }
    {
        Calculator calculator(QDate(2027, 1, 2), true, shared.path());
        QVERIFY(calculator.window->load());
        // Not before the notice's 确定.
        QCOMPARE(calculator.desktop.messages, QStringList());
        QTest::mouseClick(calculator.window->noticeWindow()->findChild<QPushButton *>("Command2"),
                          Qt::LeftButton);
        Calculator::deleteClosedWindows();
        QCOMPARE(calculator.desktop.messages, QStringList{QString(reminder).replace("41", "30")});
    }
    {
        Calculator calculator(QDate(2027, 1, 2), true, shared.path());
        calculator.start();
        QCOMPARE(calculator.desktop.messages, QStringList());
    }
    Calculator calculator(QDate(2027, 1, 3), true, shared.path());
    calculator.start();
    QCOMPARE(calculator.desktop.messages, QStringList{QString(reminder).replace("41", "29")});
}

void TestBookWindow::unreadableBookOpensReadOnly()
{
    QTemporaryDir shared;
    writeBook(shared.path(), QStringLiteral("甲银行,10000,一年,2026-03-01,\r\n"
                                            "乙银行,两万,三月,2026-11-01,\r\n"));
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    const QByteArray edited = bytesOf(path);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    calculator.desktop.messages.clear();
    ui::BookWindow *book = openBook(calculator);
    QCOMPARE(calculator.desktop.messages,
             QStringList{said(calc::texts::kErrorTitle,
                              calc::texts::kBookUnreadable + QDir::toNativeSeparators(path) +
                                  QStringLiteral("\n存单簿.csv第3行：金额“两万”不是大于0的数字\n") +
                                  calc::texts::kBookUnreadableHint)});
    QCOMPARE(column(in<QTableView>(book, "Grid1"), calc::kBankColumn), QStringList{"甲银行"});
    QVERIFY(!in<QLineEdit>(book, "Text1")->isEnabled());
    QVERIFY(in<QLineEdit>(book, "Rate3")->isReadOnly());
    QTest::keyClick(in<QTableView>(book, "Grid1"), Qt::Key_Delete);
    QCOMPARE(bytesOf(path), edited);

    auto *newBook = in<QPushButton>(book, "Command6");
    QVERIFY(newBook->isVisible());
    QTest::mouseClick(newBook, Qt::LeftButton);
    const QString kept = QDir(shared.path()).filePath(QStringLiteral("存单簿-2026-12-22.csv"));
    QCOMPARE(bytesOf(kept), edited);
    QCOMPARE(calculator.desktop.messages.constLast(),
             said(calc::texts::kHintTitle,
                  calc::texts::kOldBookRenamed + QDir::toNativeSeparators(kept)));
    QVERIFY(in<QLineEdit>(book, "Text1")->isEnabled());
    QVERIFY(!newBook->isVisible());
    QVERIFY(book->deposits().empty());
}

void TestBookWindow::secondCopyOnlyReads()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator first(kToday, true, shared.path());
    first.start();
    Calculator second(kToday, true, shared.path());
    second.start();
    second.desktop.messages.clear();
    ui::BookWindow *book = openBook(second);
    QCOMPARE(second.desktop.messages,
             QStringList{said(calc::texts::kHintTitle, calc::texts::kBookInUse)});
    QCOMPARE(book->deposits().size(), std::size_t(2));
    QVERIFY(!in<QLineEdit>(book, "Text1")->isEnabled());
    QVERIFY(!in<QPushButton>(book, "Command2")->isEnabled());
    QVERIFY(!in<QPushButton>(book, "Command6")->isVisible());
}

void TestBookWindow::exportHasEveryColumn()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("导出.csv"));
    book->exportTo(path);
    const QStringList lines = QString::fromUtf8(bytesOf(path).mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), calc::bookHeaders().join(u','));
    QCOMPARE(lines.value(1),
             QStringLiteral(
                 "乙银行,20000.00,三月,2026-11-01,1.50,2027-02-01,73.97,15.29,-58.68,不转存,,41"));
    QCOMPARE(lines.value(2).section(u',', 0, 0), QStringLiteral("甲银行"));
    QCOMPARE(lines.size(), 4); // and the last line's end
    QVERIFY(bytesOf(path).startsWith("\xEF\xBB\xBF"));

    // Into a folder that is not there: said, with the path, and nothing made.
    calculator.desktop.messages.clear();
    const QString nowhere = QDir(shared.path()).filePath(QStringLiteral("没有的文件夹/导出.csv"));
    book->exportTo(nowhere);
    QCOMPARE(calculator.desktop.messages.size(), 1);
    QVERIFY2(calculator.desktop.messages[0].startsWith(
                 said(calc::texts::kErrorTitle,
                      calc::texts::kNotExported + QDir::toNativeSeparators(nowhere) + u'\n')),
             qPrintable(calculator.desktop.messages[0]));
    QVERIFY(!QFileInfo::exists(nowhere));
}

void TestBookWindow::opensItsFolder()
{
    Calculator calculator(kToday);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *open = in<QPushButton>(book, "Command5");
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(calculator.desktop.openedFolders,
             QStringList{QDir(calculator.bookFolder()).filePath(QStringLiteral("存单簿.csv"))});
    calculator.desktop.opens = false;
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(calculator.desktop.messages,
             QStringList{said(calc::texts::kErrorTitle,
                              calc::texts::kFolderNotOpened +
                                  QDir::toNativeSeparators(calculator.bookFolder()))});
}

ROLLOVER_WINDOW_TEST_MAIN(TestBookWindow)
#include "tst_book_window.moc"
