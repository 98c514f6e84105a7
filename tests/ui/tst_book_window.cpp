// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's window as the saver uses it: adding, editing, deleting
// and undoing by mouse and keys, the files it reads and writes, and how it
// fits the screen.
#include "ui/book_window.h"

#include "present/book_texts.h"
#include "store/gbk.h"
#include "store/qt_text.h"
#include "support/core_text.h"

#include "ui/book_model.h"
#include "ui/chart.h"
#include "ui/gain_curve_window.h"

#include "calc/book_file.h"
#include "present/book_view.h"
#include "present/texts.h"

#include "support/book_fixtures.h"
#include "support/book_window.h"
#include "support/calculator.h"
#include "support/eventually.h"
#include "support/program_set_up.h"
#include "support/rate_fixtures.h"
#include "support/said.h"
#include "support/test_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using fixtures::Calculator;
using fixtures::said;

namespace {

const QDate kToday(2026, 12, 22);

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using fixtures::writeBook;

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
    void offersAddedAndRemoved();
    void remindersOnceADay();
    void unreadableBookOpensReadOnly();
    void secondCopyOnlyReads();
    void exportHasEveryColumn();
    void exportCalendarWritesTheBook();
    void opensItsFolder();
    void pastedBankOnOneLine();
    void everyLineThatReadsIsShown();
    void brokenNewRatesLeaveTheBookWritable();
    void remindersCoverEveryDepositThatReads();
    void readsAgainWhenChangedOnDisk();
    void waitsForUnsavedInput();
    void saveRefusedWhenChangedOnDisk();
    void everyCellByOneRule_data();
    void everyCellByOneRule();
    void readOnlyRatesLookDisabled();
    void curveOfARow();
    void curveByKeyAndMenu();
    void fitsTheScreen();
    void everyTabFitsASaversBook();
    void roundOfAutomaticRolloverInItsTip();
    void tabOrderOfEachTab_data();
    void tabOrderOfEachTab();
    void mnemonicsOfEachTab();
    void tablesFillTheirWidthAfterAChange();
    void boxStaysWithItsWindow();
    void undoKeepsOnlyTheChange();
    void undoEachKindOfChange();
    void oneDayForEachStep();

private:
    static ui::BookWindow *openBook(Calculator &calculator)
    {
        return fixtures::openBook(calculator);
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

    auto *bank = in<QLineEdit>(book, "bankEdit");
    QCOMPARE(book->focusWidget(), bank);
    typeText(bank, QStringLiteral("某农商行"));
    QTest::keyClick(bank, Qt::Key_Tab);
    QTest::keyClicks(book->focusWidget(), QStringLiteral("20000"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Tab);
    QCOMPARE(book->focusWidget(), in<QComboBox>(book, "termBox"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Down); // 一年 to 二年
    QTest::keyClick(book->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(book->focusWidget(), QStringLiteral("2026-01-05"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(book->focusWidget(), QStringLiteral("1.75"));
    QTest::keyClick(book->focusWidget(), Qt::Key_Return);

    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(book->model().deposits().size(), std::size_t(1));
    const QTableView *view = in<QTableView>(book, "depositList");
    QStringList shown;
    for (int c = 0; c < present::kBookColumns; ++c)
        shown.append(view->model()->index(0, c).data().toString());
    // 351 days at 0.05 and 379 at 1.05, against 730 at 1.75.
    QCOMPARE(shown,
             (QStringList{"某农商行", "20000.00", "二年", "2026-01-05", "1.75", "", "2028-01-05",
                          "700.00", "227.67", "-472.33", "不转存", "", "", "379"}));
    QCOMPARE(bytesOf(QDir(calculator.bookFolder()).filePath(QStringLiteral("存单簿.csv"))),
             QByteArray("\xEF\xBB\xBF") +
                 QStringLiteral("银行或备注,金额,存期,起存日,存入利率,自动转存\r\n"
                                "某农商行,20000,二年,2026-01-05,1.75,\r\n")
                     .toUtf8());
    QCOMPARE(in<QLabel>(book, "totalsLabel")->text(),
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
                                      << "" << store::qtext(present::texts::kBadAmount);
    QTest::newRow("amount zero") << "0"
                                 << "2026-03-01"
                                 << "" << store::qtext(present::texts::kBadAmount);
    QTest::newRow("start after today") << "10000"
                                       << "2026-12-23"
                                       << "" << store::qtext(present::texts::kFutureStart);
    QTest::newRow("rate no number") << "10000"
                                    << "2026-03-01"
                                    << "1,30" << store::qtext(present::texts::kBadRate);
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
    in<QLineEdit>(book, "amountEdit")->setText(amount);
    in<QLineEdit>(book, "startEdit")->setText(start);
    in<QLineEdit>(book, "rateEdit")->setText(rate);
    QTest::keyClick(in<QLineEdit>(book, "rateEdit"), Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages,
             QStringList{fixtures::said(present::texts::kErrorTitle, said)});
    QVERIFY(book->model().deposits().empty());
    QVERIFY(!QDir(calculator.bookFolder()).exists());
    // What was typed stays, to be mended.
    QCOMPARE(in<QLineEdit>(book, "amountEdit")->text(), amount);
}

void TestBookWindow::deleteAndUndo()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    // The book as this version writes it.
    const QByteArray before =
        QByteArray::fromStdString(calc::depositsCsv(book->model().deposits()));
    // By maturity date: 乙 (2027-02-01) before 甲 (2027-03-01).
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    // Nothing to undo yet.
    QVERIFY(!in<QPushButton>(book, "undoButton")->isEnabled());

    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(column(view, present::kBankColumn), QStringList{"乙银行"});
    QVERIFY(!bytesOf(path).contains(QStringLiteral("甲银行").toUtf8()));

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    QCOMPARE(bytesOf(path), before);
    // Nothing more to undo.
    QVERIFY(!in<QPushButton>(book, "undoButton")->isEnabled());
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
    auto *view = in<QTableView>(book, "depositList");
    typeIntoCell(view, 1, present::kAmountColumn, QStringLiteral("30000"));
    QCOMPARE(book->model().deposits()[0].amount, 30000.0);
    QCOMPARE(column(view, present::kAmountColumn), (QStringList{"20000.00", "30000.00"}));

    typeIntoCell(view, 1, present::kAmountColumn, QStringLiteral("-5"));
    QCOMPARE(
        calculator.desktop.messages,
        QStringList{said(present::texts::kErrorTitle, store::qtext(present::texts::kBadAmount))});
    QCOMPARE(book->model().deposits()[0].amount, 30000.0);

    // A typed rate cleared is the table's again: 0.95 on 2026-03-01.
    typeIntoCell(view, 0, present::kRateColumn, QString());
    QCOMPARE(book->model().deposits()[1].rate, std::nullopt);
    QCOMPARE(column(view, present::kRateColumn), (QStringList{"0.65", "0.95"}));
}

void TestBookWindow::sortsByAnyColumn()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits + QStringLiteral("丙银行,5000,五年,2022-10-01,2.75\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"乙银行", "甲银行", "丙银行"}));

    QHeaderView *header = view->horizontalHeader();
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickHeader(present::kAmountColumn);
    QCOMPARE(column(view, present::kAmountColumn),
             (QStringList{"5000.00", "10000.00", "20000.00"}));
    clickHeader(present::kAmountColumn);
    QCOMPARE(column(view, present::kAmountColumn),
             (QStringList{"20000.00", "10000.00", "5000.00"}));
    clickHeader(present::kStartColumn);
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"丙银行", "甲银行", "乙银行"}));

    // The current row follows its deposit to its new place, and Delete
    // deletes that deposit.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, present::kBankColumn));
    clickHeader(present::kMaturityColumn);
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"乙银行", "甲银行", "丙银行"}));
    QCOMPARE(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    QCOMPARE(book->model().deposits().size(), std::size_t(2));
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
    auto *view = in<QTableView>(book, "depositList");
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

    typeIntoCell(view, 0, present::kAmountColumn, QStringLiteral("30000"));
    QCOMPARE(column(view, present::kAmountColumn).first(), QStringLiteral("30000.00"));
    QCOMPARE(unfitting(), QStringList());
    QCOMPARE(view->horizontalHeader()->length(), view->viewport()->width());

    const QString longName = QStringLiteral("某某农村商业银行城东支行营业部（大额存单）");
    typeIntoCell(view, 0, present::kBankColumn, longName);
    QCOMPARE(column(view, present::kBankColumn).first(), longName);
    QCOMPARE(unfitting(), QStringList());
}

// An offer added for one year turns 甲's verdict and names where to move;
// one of a least amount above the deposit's is not weighed, nor one past its
// last day, which shows 已过期; a removed offer leaves the table's rate.
void TestBookWindow::offersAddedAndRemoved()
{
    QTemporaryDir shared;
    writeBook(shared.path(), QStringLiteral("甲银行,10000,一年,2026-11-01,\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    auto *tabs = in<QTabWidget>(book, "bookTabs");
    QCOMPARE(column(view, present::kVerdictColumn), QStringList{"不转存"});
    QTest::keyClick(tabs, Qt::Key_2, Qt::AltModifier);
    auto *bank = in<QLineEdit>(book, "offerBank");
    auto *rate = in<QLineEdit>(book, "offerRate");
    auto *minimum = in<QLineEdit>(book, "offerMinimum");
    auto *lastDay = in<QLineEdit>(book, "offerLastDay");
    auto *list = in<QTableWidget>(book, "offerTable");
    const auto addOffer = [&](const QString &name, const QString &typedRate, const QString &least,
                              const QString &closes) {
        bank->setFocus();
        typeText(bank, name);
        QTest::keyClick(bank, Qt::Key_Tab);
        QTest::keyClick(book->focusWidget(), Qt::Key_Tab); // past the term: 一年
        QCOMPARE(book->focusWidget(), rate);
        QTest::keyClicks(rate, typedRate);
        minimum->setText(least);
        lastDay->setText(closes);
        QTest::keyClick(lastDay, Qt::Key_Return);
    };
    addOffer(QStringLiteral("乙农商行"), QStringLiteral("1.60"), QStringLiteral("50000"),
             QString());
    addOffer(QStringLiteral("丙银行"), QStringLiteral("1.80"), QString(),
             QStringLiteral("2026-12-21"));
    addOffer(QStringLiteral("某农商行"), QStringLiteral("1.30"), QString(),
             QStringLiteral("2027-03-31"));
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->item(1, present::kOfferLastDayColumn)->text(), QStringLiteral("2026-12-21"));
    QCOMPARE(list->item(1, present::kOfferStateColumn)->text(), QStringLiteral("已过期"));
    QCOMPARE(column(view, present::kVerdictColumn), QStringList{"转存"});
    QCOMPARE(column(view, present::kBestColumn), QStringList{"某农商行一年1.30%"});
    QCOMPARE(view->model()->index(0, present::kBestColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("转到某农商行一年1.30%：多得17.53元，最晚2027-02-11"));
    const QString offers = QDir(shared.path()).filePath(QStringLiteral("新利率.csv"));
    QVERIFY(bytesOf(offers).contains(
        QStringLiteral("一年,1.3,某农商行,定期,,2027-03-31\r\n").toUtf8()));

    // A bad rate is refused, and nothing is added.
    bank->setFocus();
    QTest::keyClicks(rate, QStringLiteral("abc"));
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages.constLast(),
             said(present::texts::kErrorTitle, store::qtext(present::texts::kBadRate)));
    QCOMPARE(list->rowCount(), 3);
    rate->clear();

    list->setFocus();
    list->setCurrentCell(2, 0);
    auto *remove = in<QPushButton>(book, "removeOfferButton");
    QTest::keyClick(remove, Qt::Key_Space);
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(column(view, present::kVerdictColumn), QStringList{"不转存"});
    QCOMPARE(column(view, present::kBestColumn), QStringList{""});
}

// After the notice, once a day: the deposit maturing within 30 days.
void TestBookWindow::remindersOnceADay()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString reminder =
        said(store::qtext(present::texts::kHintTitle),
             QStringLiteral("以下存单已经到期或30天内到期：\n"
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
             QStringList{said(present::texts::kErrorTitle,
                              store::qtext(present::texts::kBookUnreadable) +
                                  QDir::toNativeSeparators(path) +
                                  QStringLiteral("\n存单簿.csv第3行：金额“两万”不是大于0的数字\n") +
                                  store::qtext(present::texts::kBookUnreadableHint))});
    QCOMPARE(column(in<QTableView>(book, "depositList"), present::kBankColumn),
             QStringList{"甲银行"});
    QVERIFY(!in<QLineEdit>(book, "bankEdit")->isEnabled());
    QVERIFY(!in<QLineEdit>(book, "offerRate")->isEnabled());
    QTest::keyClick(in<QTableView>(book, "depositList"), Qt::Key_Delete);
    QCOMPARE(bytesOf(path), edited);

    auto *newBook = in<QPushButton>(book, "newBookButton");
    QVERIFY(newBook->isVisible());
    QTest::mouseClick(newBook, Qt::LeftButton);
    const QString kept = QDir(shared.path()).filePath(QStringLiteral("存单簿-2026-12-22.csv"));
    QCOMPARE(bytesOf(kept), edited);
    QCOMPARE(calculator.desktop.messages.constLast(),
             said(present::texts::kHintTitle,
                  store::qtext(present::texts::kOldBookRenamed) + QDir::toNativeSeparators(kept)));
    QVERIFY(in<QLineEdit>(book, "bankEdit")->isEnabled());
    QVERIFY(!newBook->isVisible());
    QVERIFY(book->model().deposits().empty());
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
    QCOMPARE(second.desktop.messages, QStringList{said(present::texts::kHintTitle,
                                                       store::qtext(present::texts::kBookInUse))});
    QCOMPARE(book->model().deposits().size(), std::size_t(2));
    QVERIFY(!in<QLineEdit>(book, "bankEdit")->isEnabled());
    QVERIFY(!in<QPushButton>(book, "deleteButton")->isEnabled());
    QVERIFY(!in<QPushButton>(book, "newBookButton")->isVisible());
}

void TestBookWindow::exportHasEveryColumn()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("导出.csv"));
    book->model().exportTo(path);
    const QStringList lines = QString::fromUtf8(bytesOf(path).mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), store::qtexts(present::bookHeaders()).join(u','));
    QCOMPARE(
        lines.value(1),
        QStringLiteral(
            "乙银行,20000.00,三月,2026-11-01,1.50,,2027-02-01,73.97,15.29,-58.68,不转存,,,41"));
    QCOMPARE(lines.value(2).section(u',', 0, 0), QStringLiteral("甲银行"));
    QCOMPARE(lines.size(), 4); // and the last line's end
    QVERIFY(bytesOf(path).startsWith("\xEF\xBB\xBF"));

    // Into a folder that is not there: said, with the path, and nothing made.
    calculator.desktop.messages.clear();
    const QString nowhere = QDir(shared.path()).filePath(QStringLiteral("没有的文件夹/导出.csv"));
    book->model().exportTo(nowhere);
    QCOMPARE(calculator.desktop.messages.size(), 1);
    QVERIFY2(calculator.desktop.messages[0].startsWith(
                 said(present::texts::kErrorTitle, store::qtext(present::texts::kNotExported) +
                                                       QDir::toNativeSeparators(nowhere) + u'\n')),
             qPrintable(calculator.desktop.messages[0]));
    QVERIFY(!QFileInfo::exists(nowhere));
}

// 导出日历 asks in the platform's save box, the day's name in the home
// folder filled in, and writes the book's calendar there: each deposit's
// maturity with its alarm 7 days before. A box cancelled writes nothing; a
// folder that is not there is said, with the path, and nothing is made.
void TestBookWindow::exportCalendarWritesTheBook()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *button = in<QPushButton>(book, "exportCalendarButton");
    QCOMPARE(button->text(), QStringLiteral("导出日历(&O)…"));
    calculator.desktop.messages.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(calculator.desktop.savesAsked,
             QStringList{QStringLiteral("导出日历: ") +
                         QDir::home().filePath(QStringLiteral("存单簿日历-2026-12-22.ics"))});
    QCOMPARE(calculator.desktop.messages, QStringList());

    const QString path = QDir(shared.path()).filePath(QStringLiteral("日历.ics"));
    calculator.desktop.saveAnswer = path;
    QTest::mouseClick(button, Qt::LeftButton);
    const QString text = QString::fromUtf8(bytesOf(path));
    QVERIFY2(text.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n")),
             qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("END:VCALENDAR\r\n")));
    const QStringList lines =
        QString(text).remove(QStringLiteral("\r\n ")).split(QStringLiteral("\r\n"));
    // 甲银行's year from 2026-03-01 and 乙银行's three months from 2026-11-01,
    // both kept at today's table.
    QCOMPARE(lines.filter(QStringLiteral("SUMMARY:")),
             (QStringList{QStringLiteral("SUMMARY:存单到期：甲银行 10000.00元 一年"),
                          QStringLiteral("SUMMARY:存单到期：乙银行 20000.00元 三月")}));
    QCOMPARE(lines.filter(QStringLiteral("DTSTART")),
             (QStringList{QStringLiteral("DTSTART;VALUE=DATE:20270301"),
                          QStringLiteral("DTSTART;VALUE=DATE:20270201")}));
    QCOMPARE(lines.filter(QStringLiteral("TRIGGER:")),
             (QStringList{QStringLiteral("TRIGGER:-P7D"), QStringLiteral("TRIGGER:-P7D")}));
    QCOMPARE(lines.filter(QStringLiteral("DTSTAMP:")).value(0),
             QStringLiteral("DTSTAMP:20261222T000000Z"));
    QCOMPARE(calculator.desktop.messages, QStringList());

    const QString nowhere = QDir(shared.path()).filePath(QStringLiteral("没有的文件夹/日历.ics"));
    calculator.desktop.saveAnswer = nowhere;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(calculator.desktop.messages.size(), 1);
    QVERIFY2(calculator.desktop.messages[0].startsWith(
                 said(present::texts::kErrorTitle, store::qtext(present::texts::kNotExported) +
                                                       QDir::toNativeSeparators(nowhere) + u'\n')),
             qPrintable(calculator.desktop.messages[0]));
    QVERIFY(!QFileInfo::exists(nowhere));
}

void TestBookWindow::opensItsFolder()
{
    Calculator calculator(kToday);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *open = in<QPushButton>(book, "openFolderButton");
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(calculator.desktop.openedFolders,
             QStringList{QDir(calculator.bookFolder()).filePath(QStringLiteral("存单簿.csv"))});
    calculator.desktop.opens = false;
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(calculator.desktop.messages,
             QStringList{said(present::texts::kErrorTitle,
                              store::qtext(present::texts::kFolderNotOpened) +
                                  QDir::toNativeSeparators(calculator.bookFolder()))});
}

// A bank pasted with its line break is kept on one line, in the list, the
// file and the reminders.
void TestBookWindow::pastedBankOnOneLine()
{
    Calculator calculator(kToday);
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *bank = in<QLineEdit>(book, "bankEdit");
    QApplication::clipboard()->setText(QStringLiteral("某农商行\n城东支行\r\n"));
    QTest::keyClick(bank, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(bank->text().contains(u'\n'), qPrintable(bank->text()));
    in<QLineEdit>(book, "amountEdit")->setText(QStringLiteral("30000"));
    in<QLineEdit>(book, "startEdit")->setText(QStringLiteral("2026-06-01"));
    QTest::keyClick(bank, Qt::Key_Return);
    QCOMPARE(calculator.desktop.messages, QStringList());
    QCOMPARE(column(in<QTableView>(book, "depositList"), present::kBankColumn),
             QStringList{"某农商行 城东支行"});
    QVERIFY(bytesOf(QDir(calculator.bookFolder()).filePath(QStringLiteral("存单簿.csv")))
                .contains(QStringLiteral("\r\n某农商行 城东支行,30000,").toUtf8()));
}

// Each line of the book's file that reads is shown; each that does not is
// named in the bar above the list, which stays, and the totals count them.
void TestBookWindow::everyLineThatReadsIsShown()
{
    QTemporaryDir shared;
    writeBook(shared.path(), QStringLiteral("甲银行,10000,一年,2026-03-01,\r\n"
                                            "乙银行,两万,三月,2026-11-01,\r\n"
                                            "丙银行,5000,五年,2022-10-01,2.75\r\n"
                                            "丁银行,3000,十年,2026-01-01,\r\n"
                                            "戊银行,20000,三月,2026-11-01,1.5\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    QCOMPARE(book->model().deposits().size(), std::size_t(3));
    QCOMPARE(column(in<QTableView>(book, "depositList"), present::kBankColumn),
             (QStringList{"戊银行", "甲银行", "丙银行"}));
    auto *bar = in<QLabel>(book, "barLabel");
    QVERIFY(bar->isVisible());
    const QStringList said = bar->text().split(u'\n');
    QCOMPARE(said.value(0),
             QStringLiteral("存单簿.csv有2行没有读出，存单簿现在只能查看，不能修改。") +
                 store::qtext(present::texts::kBookUnreadableHint));
    QCOMPARE(said.value(1), QStringLiteral("存单簿.csv第3行没有读出：金额“两万”不是大于0的数字"));
    QVERIFY2(said.value(2).startsWith(QStringLiteral("存单簿.csv第5行没有读出：存期“十年”")),
             qPrintable(said.value(2)));
    QCOMPARE(said.size(), 3);
    QVERIFY2(in<QLabel>(book, "totalsLabel")->text().contains(QStringLiteral("另有 2 行没有读出")),
             qPrintable(in<QLabel>(book, "totalsLabel")->text()));
    QVERIFY(!in<QLineEdit>(book, "bankEdit")->isEnabled());
    // The bar is no message box: it is still there once the box is gone.
    calculator.desktop.messages.clear();
    QTest::keyClick(in<QTableView>(book, "depositList"), Qt::Key_Delete);
    QVERIFY(bar->isVisible());
}

// A broken 新利率.csv keeps only the offers read-only; 新建存单簿 sets aside
// that file alone.
void TestBookWindow::brokenNewRatesLeaveTheBookWritable()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QDir folder(shared.path());
    const QByteArray offers = "\xEF\xBB\xBF" + QStringLiteral("期限,利率,银行\r\n"
                                                              "一年,1.3,某农商行\r\n"
                                                              "十年,2,某银行\r\n")
                                                   .toUtf8();
    QFile file(folder.filePath(QStringLiteral("新利率.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(offers);
    file.close();
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    calculator.desktop.messages.clear();
    ui::BookWindow *book = openBook(calculator);
    // No box says the book is read-only: the bar says what is.
    QCOMPARE(calculator.desktop.messages, QStringList());
    const QStringList said = in<QLabel>(book, "barLabel")->text().split(u'\n');
    QVERIFY2(said.value(0).startsWith(
                 QStringLiteral("新利率.csv有1行没有读出，新利率现在只能查看，不能修改；")),
             qPrintable(said.value(0)));
    QVERIFY2(said.value(1).startsWith(QStringLiteral("新利率.csv第3行没有读出：期限“十年”")),
             qPrintable(said.value(1)));
    // The deposits stay writable, the offers do not.
    QVERIFY(in<QLineEdit>(book, "bankEdit")->isEnabled());
    QVERIFY(!in<QLineEdit>(book, "offerRate")->isEnabled());
    QVERIFY(!in<QLineEdit>(book, "demandBank")->isEnabled());
    in<QLineEdit>(book, "amountEdit")->setText(QStringLiteral("5000"));
    in<QLineEdit>(book, "startEdit")->setText(QStringLiteral("2026-06-01"));
    QTest::keyClick(in<QLineEdit>(book, "startEdit"), Qt::Key_Return);
    QCOMPARE(book->model().deposits().size(), std::size_t(3));
    QCOMPARE(bytesOf(file.fileName()), offers);

    const QByteArray deposits = bytesOf(folder.filePath(QStringLiteral("存单簿.csv")));
    QTest::mouseClick(in<QPushButton>(book, "newBookButton"), Qt::LeftButton);
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("新利率-2026-12-22.csv"))), offers);
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("存单簿.csv"))), deposits);
    QVERIFY(!folder.exists(QStringLiteral("存单簿-2026-12-22.csv")));
    QCOMPARE(book->model().deposits().size(), std::size_t(3));
    QVERIFY(in<QLineEdit>(book, "offerRate")->isEnabled());
    QVERIFY(in<QLabel>(book, "barLabel")->isHidden());
}

// The reminders after the notice take every deposit that reads, also from
// a book with lines that do not.
void TestBookWindow::remindersCoverEveryDepositThatReads()
{
    QTemporaryDir shared;
    writeBook(shared.path(), QStringLiteral("甲银行,一万,一年,2026-03-01,\r\n"
                                            "乙银行,20000,三月,2026-11-01,1.5\r\n"));
    Calculator calculator(QDate(2027, 1, 2), true, shared.path());
    calculator.start();
    QCOMPARE(calculator.desktop.messages,
             QStringList{said(present::texts::kHintTitle,
                              QStringLiteral("以下存单已经到期或30天内到期：\n"
                                             "乙银行 20000.00元 三月 2027-02-01到期，还有30天"))});
}

namespace {

// A line appended by another program, as an editor saves it: in place, or
// a new file put in its place.
void appendLine(const QString &path, const QString &line, bool replace)
{
    const QByteArray bytes = bytesOf(path) + line.toUtf8();
    if (replace) {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        QVERIFY(file.commit());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(line.toUtf8());
    }
}

} // namespace

// A row appended by another program shows, with a word in the bar; the
// window's own saves are not read again.
void TestBookWindow::readsAgainWhenChangedOnDisk()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *bar = in<QLabel>(book, "barLabel");
    QVERIFY(bar->isHidden());

    // Its own save: nothing is read again, the change stays to be undone.
    typeIntoCell(in<QTableView>(book, "depositList"), 0, present::kBankColumn,
                 QStringLiteral("乙行"));
    QTest::qWait(600);
    QCOMPARE(book->model().undoCount(), std::size_t(1));
    QVERIFY(bar->isHidden());

    appendLine(path, QStringLiteral("丙银行,5000,五年,2022-10-01,2.75,\r\n"), false);
    ROLLOVER_TRY_COMPARE(book->model().deposits().size(), std::size_t(3));
    QCOMPARE(bar->text(), store::qtext(present::texts::kBookChangedOnDisk));
    QVERIFY(bar->isVisible());
    QCOMPARE(book->model().undoCount(), std::size_t(0));
    // Replaced whole, as an editor or another copy saves it.
    appendLine(path, QStringLiteral("丁银行,8000,一年,2026-05-01,\r\n"), true);
    ROLLOVER_TRY_COMPARE(book->model().deposits().size(), std::size_t(4));
    appendLine(path, QStringLiteral("戊银行,9000,一年,2026-05-01,\r\n"), true);
    ROLLOVER_TRY_COMPARE(book->model().deposits().size(), std::size_t(5));
    QCOMPARE(book->model().deposits().back().bank, QStringLiteral("戊银行"));
    QCOMPARE(calculator.desktop.messages, QStringList());
}

// While the saver types, the book is not read again under her: the bar
// says so, and the book is read once her input is added or cleared.
void TestBookWindow::waitsForUnsavedInput()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *bar = in<QLabel>(book, "barLabel");
    auto *bank = in<QLineEdit>(book, "bankEdit");
    typeText(bank, QStringLiteral("某"));
    appendLine(path, QStringLiteral("丙银行,5000,五年,2022-10-01,2.75\r\n"), true);
    ROLLOVER_TRY_COMPARE(bar->text(), store::qtext(present::texts::kBookChangedWhileTyping));
    QCOMPARE(book->model().deposits().size(), std::size_t(2));
    QCOMPARE(bank->text(), QStringLiteral("某"));
    bank->clear();
    ROLLOVER_TRY_COMPARE(book->model().deposits().size(), std::size_t(3));
    QCOMPARE(bar->text(), store::qtext(present::texts::kBookChangedOnDisk));

    // A cell being edited is input too.
    auto *view = in<QTableView>(book, "depositList");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, present::kBankColumn));
    QTest::keyClick(view, Qt::Key_Return);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    appendLine(path, QStringLiteral("丁银行,8000,一年,2026-05-01,\r\n"), true);
    ROLLOVER_TRY_COMPARE(bar->text(), store::qtext(present::texts::kBookChangedWhileTyping));
    QCOMPARE(book->model().deposits().size(), std::size_t(3));
    QTest::keyClick(editor, Qt::Key_Escape);
    ROLLOVER_TRY_COMPARE(book->model().deposits().size(), std::size_t(4));
}

// A change made while the file changed on disk is not written over what
// the other program wrote: the book is read again, and the bar says so.
void TestBookWindow::saveRefusedWhenChangedOnDisk()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    appendLine(path, QStringLiteral("丙银行,5000,五年,2022-10-01,2.75\r\n"), false);
    const QByteArray written = bytesOf(path);
    // Before the window has heard of it.
    auto *view = in<QTableView>(book, "depositList");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(bytesOf(path), written);
    QCOMPARE(book->model().deposits().size(), std::size_t(3));
    QCOMPARE(in<QLabel>(book, "barLabel")->text(),
             store::qtext(present::texts::kBookChangedNotSaved));
}

void TestBookWindow::everyCellByOneRule_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said"); // empty: taken

    const QString one = QStringLiteral("甲银行,10000,一年,2026-03-01,\r\n");
    QTest::newRow("start after today") << one << int(present::kStartColumn) << "2026-12-23"
                                       << store::qtext(present::texts::kFutureStart);
    QTest::newRow("amount zero") << one << int(present::kAmountColumn) << "0"
                                 << store::qtext(present::texts::kBadAmount);
    QTest::newRow("amount 1e300") << one << int(present::kAmountColumn) << "1e300"
                                  << store::qtext(present::texts::kAmountAboveBound);
    QTest::newRow("good amount") << one << int(present::kAmountColumn) << "12000" << QString();
    QTest::newRow("good start") << one << int(present::kStartColumn) << "2026-12-22" << QString();
    // A row whose start date, written in the file, lies after today: any
    // of its cells is refused as the entry row would refuse the deposit.
    const QString future = QStringLiteral("甲银行,10000,一年,2027-03-01,\r\n");
    QTest::newRow("amount of a row starting after today")
        << future << int(present::kAmountColumn) << "12000"
        << store::qtext(present::texts::kFutureStart);
    QTest::newRow("its start mended")
        << future << int(present::kStartColumn) << "2026-03-01" << QString();
}

// Every edited cell goes through the entry row's rule, with the row's
// other fields.
void TestBookWindow::everyCellByOneRule()
{
    QFETCH(QString, rows);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, said);

    QTemporaryDir shared;
    writeBook(shared.path(), rows);
    const QString path = QDir(shared.path()).filePath(QStringLiteral("存单簿.csv"));
    const QByteArray before = bytesOf(path);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    calculator.desktop.messages.clear();
    ui::BookWindow *book = openBook(calculator);
    typeIntoCell(in<QTableView>(book, "depositList"), 0, column, typed);
    if (said.isEmpty()) {
        QCOMPARE(calculator.desktop.messages, QStringList());
        QCOMPARE(in<QTableView>(book, "depositList")->model()->index(0, column).data(Qt::EditRole),
                 QVariant(typed));
        QVERIFY(bytesOf(path) != before);
    } else {
        QCOMPARE(calculator.desktop.messages,
                 QStringList{fixtures::said(present::texts::kErrorTitle, said)});
        QCOMPARE(bytesOf(path), before);
    }
}

// A copy that only reads shows its rate boxes disabled.
void TestBookWindow::readOnlyRatesLookDisabled()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator first(kToday, true, shared.path());
    first.start();
    Calculator second(kToday, true, shared.path());
    second.start();
    ui::BookWindow *book = openBook(second);
    for (const char *box :
         {"demandRate", "demandBank", "offerBank", "offerRate", "offerMinimum", "offerLastDay"})
        QVERIFY(!in<QLineEdit>(book, box)->isEnabled());
    QCOMPARE(in<QLabel>(book, "barLabel")->text(), store::qtext(present::texts::kBookInUse));
}

namespace {

// What the curve window draws, and says it draws.
struct Drawn
{
    QString title;
    std::vector<std::optional<double>> values;
    QString message;
};

Drawn drawn(const ui::BookWindow *book)
{
    const ui::GainCurveWindow *window = book->curveWindow();
    if (!window || !window->isVisible())
        return {};
    const auto &series = window->chart()->series();
    return {window->windowTitle(),
            series.empty() ? std::vector<std::optional<double>>{} : series.front().values,
            window->chart()->message()};
}

} // namespace

// 曲线 draws the current row's deposit at the rate its verdict uses: the
// offer typed for its term, else today's table's.
void TestBookWindow::curveOfARow()
{
    QTemporaryDir shared;
    writeBook(shared.path(), QStringLiteral("甲银行,10000,一年,2026-11-01,\r\n"
                                            "乙银行,20000,三月,2026-01-01,1.5\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    QCOMPARE(column(view, present::kBankColumn), (QStringList{"乙银行", "甲银行"}));
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::mouseClick(in<QPushButton>(book, "curveButton"), Qt::LeftButton);
    Drawn curve = drawn(book);
    QCOMPARE(curve.title,
             QStringLiteral("收益曲线：甲银行 10000.00元 一年，存入利率0.95%，按利率表0.95%"
                            "（2025-05-20起执行）"));
    QCOMPARE(curve.values.size(), std::size_t(364)); // day 1 to the term's last day but one
    QCOMPARE(curve.message, QString());
    // Today's gain as the list shows it: 51 days deposited.
    const QString gain = view->model()->index(1, present::kGainColumn).data().toString();
    QCOMPARE(present::moneyText(*curve.values[51 - 1]), gain);

    // An offer for 一年: the curve is at the offer.
    present::TypedOffer typed;
    typed.bank = "某农商行";
    typed.term = calc::termOfCaption("一年");
    typed.rate = "1.30";
    QVERIFY(book->model().addOffer(typed));
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::mouseClick(in<QPushButton>(book, "curveButton"), Qt::LeftButton);
    curve = drawn(book);
    QCOMPARE(curve.title, QStringLiteral("收益曲线：甲银行 10000.00元 一年，存入利率0.95%，"
                                         "转到某农商行一年1.30%"));
    QCOMPARE(present::moneyText(*curve.values[51 - 1]),
             view->model()->index(1, present::kGainColumn).data().toString());
    QVERIFY(*curve.values[51 - 1] > 0);

    // A matured deposit: the curve window says why it draws nothing.
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::mouseClick(in<QPushButton>(book, "curveButton"), Qt::LeftButton);
    QCOMPARE(drawn(book).message,
             view->model()->index(0, present::kVerdictColumn).data().toString());
    QVERIFY(drawn(book).message.startsWith(store::qtext(present::texts::kBookMatured)));
    // It goes with the book's window.
    book->close();
    QVERIFY(!book->curveWindow() || !book->curveWindow()->isVisible());
}

// Enter on a row's verdict draws its curve; a row's context menu draws it
// or deletes the row, by mouse and by the menu key.
void TestBookWindow::curveByKeyAndMenu()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, present::kVerdictColumn));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(drawn(book).title.startsWith(QStringLiteral("收益曲线：甲银行 10000.00元 一年")));
    book->curveWindow()->close();

    const auto menuAt = [&](int row, QContextMenuEvent::Reason reason) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QWidget *target = reason == QContextMenuEvent::Mouse ? view->viewport() : view;
        QContextMenuEvent event(reason, reason == QContextMenuEvent::Mouse ? at : QPoint(),
                                view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            qFatal("no menu");
        return menu;
    };
    QMenu *menu = menuAt(0, QContextMenuEvent::Mouse);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("曲线(&C)"));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("删除(&E)"));
    menu->actions()[0]->trigger();
    menu->close();
    QVERIFY(drawn(book).title.startsWith(QStringLiteral("收益曲线：乙银行 20000.00元 三月")));

    view->setCurrentIndex(view->model()->index(1, 0));
    menu = menuAt(1, QContextMenuEvent::Keyboard);
    menu->actions()[1]->trigger();
    menu->close();
    QCOMPARE(column(view, present::kBankColumn), QStringList{"乙银行"});
}

// On a 1280×720 work area, at 96, 144 and 192 dpi: the whole frame on the
// screen and every button in view, with the longest texts the book shows.
void TestBookWindow::fitsTheScreen()
{
    QTemporaryDir shared;
    writeBook(shared.path(),
              kTwoDeposits +
                  QStringLiteral("某某农村商业银行城东支行营业部（大额存单）,999999999999,五年,"
                                 "2022-10-01,2.75\r\n"
                                 "乙银行,两万,三月,2026-11-01,\r\n"
                                 "乙银行,20000,三月,2026-11-01,abc\r\n"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    const QRect area = book->screen()->availableGeometry();
    QVERIFY2(area.contains(book->frameGeometry()),
             qPrintable(QStringLiteral("%1 dpi: %2×%3 at %4,%5 in %6×%7")
                            .arg(book->screen()->logicalDotsPerInch())
                            .arg(book->frameGeometry().width())
                            .arg(book->frameGeometry().height())
                            .arg(book->frameGeometry().x())
                            .arg(book->frameGeometry().y())
                            .arg(area.width())
                            .arg(area.height())));
    QCOMPARE(fixtures::whyNotOnScreen(book), QString());
    // A longer line of totals makes the window no wider: it wraps.
    const int width = book->width();
    in<QLabel>(book, "totalsLabel")
        ->setText(QStringLiteral("合计 1 笔：金额 ") + QString(400, u'9'));
    QCoreApplication::processEvents();
    QCOMPARE(book->width(), width);
    QVERIFY(area.contains(book->frameGeometry()));
    const auto inView = [book](const QWidget *widget) {
        return widget && widget->isVisible() &&
               book->rect().contains(QRect(widget->mapTo(book, QPoint(0, 0)), widget->size()));
    };
    for (const char *name : {"deleteButton", "undoButton", "exportButton", "exportCalendarButton",
                             "openFolderButton", "newBookButton", "closeButton", "curveButton"})
        QVERIFY2(inView(book->findChild<QPushButton *>(name)), name);
    // The list has rows in sight.
    auto *view = in<QTableView>(book, "depositList");
    QVERIFY(inView(view));
    QVERIFY(view->viewport()->height() >= 3 * view->rowHeight(0));
}

namespace {

// A saver's book of every kind of row, and her offers: one 自动转存 in its
// sixth round, one matured and left, two at one bank over the insurance
// limit, one whose last day to roll over has passed; one offer past its
// last day.
void writeSaversBook(const QString &folder)
{
    QFile book(QDir(folder).filePath(QStringLiteral("存单簿.csv")));
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write("\xEF\xBB\xBF" + QStringLiteral("银行或备注,金额,存期,起存日,存入利率,自动转存\r\n"
                                               "某农商行,30000,六月,2024-06-01,,是\r\n"
                                               "工商银行,50000,一年,2025-03-10,1.45,\r\n"
                                               "建设银行,300000,三年,2024-09-15,2,\r\n"
                                               "建设银行,220000,二年,2025-08-20,,\r\n"
                                               "招商银行,80000,一年,2026-05-01,1.3,\r\n")
                                    .toUtf8());
    QFile offers(QDir(folder).filePath(QStringLiteral("新利率.csv")));
    QVERIFY(offers.open(QIODevice::WriteOnly));
    offers.write("\xEF\xBB\xBF" + QStringLiteral("期限,利率,银行,种类,起存金额,截止日期\r\n"
                                                 "一年,1.5,某农商行,定期,,2027-02-11\r\n"
                                                 "三年,2.05,某村镇银行,定期,50000,2027-03-31\r\n"
                                                 "三年,1.9,建设银行,大额存单,200000,\r\n"
                                                 "一年,1.6,某城商行,定期,,2026-12-01\r\n")
                                      .toUtf8());
}

// The texts of a table's cells and headers that its columns do not hold,
// and whether its columns are wider than the table.
QStringList cutTexts(const QTableView *view)
{
    QStringList cut;
    const QAbstractItemModel *model = view->model();
    const QHeaderView *header = view->horizontalHeader();
    const int margin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < model->columnCount(); ++c) {
        // A title may wrap, as far as the header is high.
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const QRect room(0, 0, view->columnWidth(c) - 2 * margin, header->height());
        const QRect needs = header->fontMetrics().boundingRect(
            room, int(header->defaultAlignment()) | Qt::TextWordWrap, title);
        if (needs.width() > room.width() || needs.height() > room.height())
            cut.append(title);
        // A cell's text is drawn inside the style's margins and the grid.
        const int textMargin =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            if (view->fontMetrics().horizontalAdvance(text) + textMargin > view->columnWidth(c))
                cut.append(text);
        }
    }
    if (header->length() > view->viewport()->width())
        cut.append(QStringLiteral("%1 columns %2 wide in %3")
                       .arg(view->objectName())
                       .arg(header->length())
                       .arg(view->viewport()->width()));
    return cut;
}

} // namespace

// The 自动转存 cell says the round and its start; its tip the whole round,
// with the principal that rolled on, as the presenter words it.
void TestBookWindow::roundOfAutomaticRolloverInItsTip()
{
    QTemporaryDir shared;
    writeSaversBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    const ui::BookModel &model = book->model();
    auto *view = in<QTableView>(book, "depositList");
    int rolled = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const auto &deposit = model.deposits()[std::size_t(model.depositAt(row))];
        const QModelIndex cell = view->model()->index(row, present::kAutoColumn);
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        QCOMPARE(tip, store::qtext(present::roundText(
                          deposit, model.rows()[std::size_t(model.depositAt(row))])));
        if (!deposit.autoRollover)
            continue;
        ++rolled;
        QVERIFY2(tip.startsWith(QStringLiteral("已自动转存")), qPrintable(tip));
        QVERIFY2(cell.data().toString().startsWith(QStringLiteral("第")),
                 qPrintable(cell.data().toString()));
    }
    QCOMPARE(rolled, 1);
}

// Each tab with the saver's book: its tables hold every text, none wider
// than the window, and each control in sight.
void TestBookWindow::everyTabFitsASaversBook()
{
    QTemporaryDir shared;
    writeSaversBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *tabs = in<QTabWidget>(book, "bookTabs");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QWidget *page = tabs->currentWidget();
        for (const QTableView *view : page->findChildren<QTableView *>())
            QVERIFY2(cutTexts(view).isEmpty(), qPrintable(cutTexts(view).join(u'|')));
        for (const QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(page) || w->parentWidget()->inherits("QAbstractScrollArea"))
                continue;
            const QRect at(w->mapTo(book, QPoint(0, 0)), w->size());
            QVERIFY2(book->rect().contains(at), qPrintable(w->objectName()));
        }
    }
    QCOMPARE(fixtures::whyNotOnScreen(book), QString());
}

void TestBookWindow::tabOrderOfEachTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    // 撤销 waits for a change.
    const QStringList buttons{"deleteButton",         "curveButton",      "exportButton",
                              "exportCalendarButton", "openFolderButton", "closeButton"};
    QTest::newRow("存单") << 0
                          << QStringList{"bankEdit", "amountEdit", "termBox",   "startEdit",
                                         "rateEdit", "autoBox",    "addButton", "depositList"} +
                                 buttons;
    QTest::newRow("新利率") << 1
                            << QStringList{"demandRate",   "demandBank",       "offerBank",
                                           "offerTerm",    "offerRate",        "offerKind",
                                           "offerMinimum", "offerLastDay",     "addOfferButton",
                                           "offerTable",   "removeOfferButton"} +
                                   buttons;
    const QStringList withdrawal{"needAmount", "needDay",    "demandHeld",
                                 "minLeft",    "planButton", "planTable"};
    QTest::newRow("我要用钱") << 2 << withdrawal + buttons;
    // Tab leaves a plan's table as it leaves an empty one.
    QTest::newRow("我要用钱, a plan shown") << 2 << withdrawal + buttons;
    QTest::newRow("按银行") << 3 << QStringList{"bankTable"} + buttons;
}

// From the tabs, Tab walks the tab's boxes left to right, its table, then
// the buttons below, and comes back to the tabs.
void TestBookWindow::tabOrderOfEachTab()
{
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    QTemporaryDir shared;
    writeSaversBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *tabs = in<QTabWidget>(book, "bookTabs");
    QTest::keyClick(book, Qt::Key(Qt::Key_1 + tab), Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), tab);
    if (QString::fromUtf8(QTest::currentDataTag()).endsWith(QStringLiteral("a plan shown"))) {
        auto *need = in<QLineEdit>(book, "needAmount");
        QTest::keyClicks(need, QStringLiteral("60000"));
        QTest::keyClick(need, Qt::Key_Return);
        QVERIFY(in<QTableWidget>(book, "planTable")->rowCount() > 0);
    }
    tabs->tabBar()->setFocus();
    QStringList walked;
    for (int i = 0; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == tabs->tabBar())
            break;
        walked.append(focus->objectName());
    }
    QCOMPARE(walked.join(u' '), order.join(u' '));
    QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
}

// On each tab, no two controls in sight answer to one Alt key.
void TestBookWindow::mnemonicsOfEachTab()
{
    QTemporaryDir shared;
    writeSaversBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *tabs = in<QTabWidget>(book, "bookTabs");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QStringList captions;
        for (int t = 0; t < tabs->count(); ++t)
            captions.append(tabs->tabText(t));
        for (const QLabel *label : book->findChildren<QLabel *>()) {
            if (label->isVisible() && label->buddy())
                captions.append(label->text());
        }
        for (const QAbstractButton *button : book->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                captions.append(button->text());
        }
        QMap<QKeySequence, QStringList> byKey;
        for (const QString &caption : captions) {
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (!key.isEmpty())
                byKey[key].append(caption);
        }
        for (const QStringList &same : byKey) {
            QVERIFY2(same.size() == 1,
                     qPrintable(tabs->tabText(tab) + QStringLiteral(": ") + same.join(u' ')));
        }
    }
}

// A table shown again while in sight still fills its width: its last
// column takes what the others leave.
void TestBookWindow::tablesFillTheirWidthAfterAChange()
{
    QTemporaryDir shared;
    writeSaversBook(shared.path());
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *tabs = in<QTabWidget>(book, "bookTabs");
    const auto fills = [](const QTableView *view) {
        return view->horizontalHeader()->length() == view->viewport()->width();
    };
    QTest::keyClick(book, Qt::Key_2, Qt::AltModifier);
    auto *bank = in<QLineEdit>(book, "offerBank");
    typeText(bank, QStringLiteral("平安银行"));
    in<QLineEdit>(book, "offerRate")->setText(QStringLiteral("2.1"));
    QTest::keyClick(bank, Qt::Key_Return);
    QCOMPARE(in<QTableWidget>(book, "offerTable")->rowCount(), 5);
    QVERIFY(fills(in<QTableWidget>(book, "offerTable")));

    QTest::keyClick(book, Qt::Key_3, Qt::AltModifier);
    auto *need = in<QLineEdit>(book, "needAmount");
    QTest::keyClicks(need, QStringLiteral("60000"));
    QTest::keyClick(need, Qt::Key_Return);
    QVERIFY(in<QTableWidget>(book, "planTable")->rowCount() > 0);
    QVERIFY(fills(in<QTableWidget>(book, "planTable")));

    QTest::keyClick(book, Qt::Key_4, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 3);
    book->model().remove(0);
    QCOMPARE(book->model().deposits().size(), std::size_t(4));
    QVERIFY(fills(in<QTableWidget>(book, "bankTable")));
}

// A message box stays with its window: minimized with it, back with it,
// and the rest of the program can still be used and ended.
void TestBookWindow::boxStaysWithItsWindow()
{
    Calculator calculator(kToday);
    calculator.start();
    calculator.desktop.realWindowBoxes = true;
    ui::BookWindow *book = openBook(calculator);
    in<QLineEdit>(book, "amountEdit")->setText(QStringLiteral("一万"));
    QTest::keyClick(in<QLineEdit>(book, "amountEdit"), Qt::Key_Return);
    // The call came back: no loop of its own waits for the box.
    auto *box = book->findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), store::qtext(present::texts::kBadAmount));
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(QApplication::activeModalWidget(), box);
    QVERIFY(!calculator.window->isHidden());

    book->showMinimized();
    // 存单簿 in the main window brings the window back, with its box.
    calculator.click("Command6");
    QVERIFY(!book->isMinimized());
    QVERIFY(box->isVisible());

    book->showMinimized();
    // 退出 ends the program, box and all.
    const QPointer<QMessageBox> gone(box);
    calculator.click("Command2");
    QVERIFY(!book->isVisible());
    Calculator::deleteClosedWindows();
    QVERIFY(!gone || !gone->isVisible());
}

namespace {

// The bytes the program's heap holds; none where it is not told.
std::optional<std::size_t> heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().uordblks;
#else
    return std::nullopt;
#endif
}

} // namespace

// 撤销 keeps each change, not the book: a long book's changes take no more
// memory than their deposits.
void TestBookWindow::undoKeepsOnlyTheChange()
{
    if (!heapInUse())
        QSKIP("this C library does not tell its heap");
    QTemporaryDir shared;
    QString rows;
    for (int i = 0; i < 20000; ++i)
        rows += QStringLiteral("银行%1,%2,一年,2026-03-01,\r\n").arg(i).arg(10000 + i);
    writeBook(shared.path(), rows);
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // One change first, so that what every change makes once is made.
    QTest::keyClick(view, Qt::Key_Delete);
    const std::size_t before = *heapInUse();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(book->model().undoCount(), std::size_t(5));
    const std::size_t after = *heapInUse();
    // A copy of the book would be more than 1 MB a change.
    QVERIFY2(after < before + 512 * 1024,
             qPrintable(QStringLiteral("%1 bytes more").arg(qint64(after) - qint64(before))));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(book->model().deposits().size(), std::size_t(20000));
    QCOMPARE(book->model().deposits().front().bank, QStringLiteral("银行0"));
}

// Each kind of change undone, the last first, gives back the files as they
// were before it.
void TestBookWindow::undoEachKindOfChange()
{
    QTemporaryDir shared;
    writeBook(shared.path(), kTwoDeposits);
    {
        // The book as this version writes it, so that undone it is the same.
        QFile file(QDir(shared.path()).filePath(QStringLiteral("存单簿.csv")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const auto read = fixtures::readDeposits(file.readAll());
        QVERIFY(file.resize(0));
        file.write(QByteArray::fromStdString(calc::depositsCsv(read.deposits)));
    }
    const QDir folder(shared.path());
    const QString path = folder.filePath(QStringLiteral("存单簿.csv"));
    const QString offers = folder.filePath(QStringLiteral("新利率.csv"));
    Calculator calculator(kToday, true, shared.path());
    calculator.start();
    ui::BookWindow *book = openBook(calculator);
    auto *view = in<QTableView>(book, "depositList");
    // The offers as read: the offers' file, once written, stays, with none.
    const auto state = [&] {
        const QByteArray offersBytes = bytesOf(offers);
        const std::string offersRead = calc::newRatesCsv(
            calc::readNewRatesCsv(offersBytes.toStdString(), store::gbkToUtf8).newRates);
        return bytesOf(path) + "|" + QByteArray::fromStdString(offersRead);
    };
    // Each change works out only its own row: the rows must stay those of
    // the whole book worked out afresh.
    const ratedata::RateGrid grid = fixtures::shippedGrid();
    const calc::RateHistory history(grid);
    const auto texts = [&](const std::vector<calc::BookRow> &rows) {
        std::vector<std::vector<std::string>> all;
        for (std::size_t i = 0; i < rows.size(); ++i)
            all.push_back(present::bookRowTexts(history, book->model().newRates(),
                                                book->model().deposits()[i], rows[i]));
        return all;
    };
    const auto rowsAsWorkedOut = [&] {
        const calc::BookDay day(history, book->model().newRates(), store::dateOf(kToday));
        return texts(book->model().rows()) == texts(calc::bookRows(day, book->model().deposits()));
    };
    QList<QByteArray> states{state()};
    const auto keep = [&] {
        states.append(state());
        QVERIFY(rowsAsWorkedOut());
    };

    in<QLineEdit>(book, "amountEdit")->setText(QStringLiteral("5000"));
    in<QLineEdit>(book, "startEdit")->setText(QStringLiteral("2026-06-01"));
    QTest::keyClick(in<QLineEdit>(book, "startEdit"), Qt::Key_Return);
    keep();
    typeIntoCell(view, 1, present::kAmountColumn, QStringLiteral("30000"));
    keep();
    auto *rate = in<QLineEdit>(book, "demandRate");
    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rate, QStringLiteral("0.30"));
    QTest::keyClick(rate, Qt::Key_Return);
    keep();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Delete);
    keep();
    QCOMPARE(book->model().undoCount(), std::size_t(4));
    QCOMPARE(QSet<QByteArray>(states.begin(), states.end()).size(), 5);
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), states[i]);
        QVERIFY(rowsAsWorkedOut());
    }
    QCOMPARE(book->model().deposits().size(), std::size_t(2));
    QCOMPARE(book->model().newRates(), calc::NewRates{});
    QCOMPARE(calculator.desktop.messages, QStringList());
}

namespace {

// A desktop whose day moves on by one each time it is asked: a step that
// asks twice would work on two days, as one across midnight would.
class AdvancingDesktop : public fixtures::FakeDesktop
{
public:
    using FakeDesktop::FakeDesktop;
    [[nodiscard]] QDate today() const override
    {
        ++asked;
        return FakeDesktop::today().addDays(asked - 1);
    }
    mutable int asked = 0;
};

// A table in force from each day of December 2026 to January 2027, each
// with its own rates: the new rates name the day they were read on.
ratedata::RateGrid aTableEachDay()
{
    QList<QStringList> tables;
    for (QDate day(2026, 12, 1); day <= QDate(2027, 1, 31); day = day.addDays(1)) {
        const QString oneYear = QString::number(1.0 + day.day() / 100.0, 'f', 2);
        const QString demand = QString::number(0.1 + day.month() / 100.0, 'f', 2);
        tables.append(QStringList{day.toString(Qt::ISODate)} + fixtures::rates(demand, oneYear));
    }
    return fixtures::grid(tables);
}

// Every row and every new rate in the panel as they are on `day`.
void showsOneDay(const ui::BookWindow *book, const ratedata::RateGrid &grid, QDate day)
{
    const ui::BookModel &model = book->model();
    const calc::RateHistory history(grid);
    QCOMPARE(model.day().today(), store::dateOf(day));
    for (std::size_t i = 0; i < model.deposits().size(); ++i) {
        const calc::BookDeposit &deposit = model.deposits()[i];
        QCOMPARE(present::bookRowTexts(history, model.newRates(), deposit, model.rows()[i]),
                 present::bookRowTexts(
                     history, model.newRates(), deposit,
                     calc::bookRow(history, model.newRates(), deposit, store::dateOf(day))));
    }
    const calc::NewRate rate = calc::demandRate(history, model.newRates(), store::dateOf(day));
    const auto *rateBox = book->findChild<QLineEdit *>(QStringLiteral("demandRate"));
    const auto *bankBox = book->findChild<QLineEdit *>(QStringLiteral("demandBank"));
    QVERIFY(rateBox && bankBox);
    QCOMPARE(rateBox->text(), rate.rate ? store::qtext(present::rateText(*rate.rate)) : QString());
    QCOMPARE(bankBox->placeholderText(),
             rate.tableDate ? store::qtext(present::texts::tableName(*rate.tableDate)) : QString());
}

} // namespace

// Each step asks for today once and works on that day alone: the rows, the
// rule for what is typed and the new rates panel agree on one day, even as
// the day moves on between asks.
void TestBookWindow::oneDayForEachStep()
{
    QTemporaryDir folder;
    writeBook(folder.path(), kTwoDeposits + QStringLiteral("丙银行,5000,六月,2026-09-30,\r\n"));
    const ratedata::RateGrid grid = aTableEachDay();
    AdvancingDesktop desktop(kToday);
    store::BookStore store(folder.path());
    ui::BookWindow book(grid, store, desktop);
    auto *view = in<QTableView>(&book, "depositList");
    auto *offer = in<QLineEdit>(&book, "demandRate");
    const std::vector<std::pair<const char *, std::function<void()>>> steps{
        {"open", [&] { book.reload(); }},
        {"add",
         [&] {
             in<QLineEdit>(&book, "amountEdit")->setText(QStringLiteral("8000"));
             in<QLineEdit>(&book, "startEdit")->setText(QStringLiteral("2026-12-01"));
             book.addDeposit();
         }},
        {"edit",
         [&] {
             QVERIFY(view->model()->setData(view->model()->index(0, present::kAmountColumn),
                                            QStringLiteral("12345"), Qt::EditRole));
         }},
        {"delete",
         [&] {
             view->setCurrentIndex(view->model()->index(1, 0));
             book.deleteCurrent();
         }},
        {"undo", [&] { book.undo(); }},
        {"offer",
         [&] {
             offer->setText(QStringLiteral("2.5"));
             emit offer->editingFinished();
         }},
        {"table again",
         [&] { QTest::mouseClick(in<QPushButton>(&book, "demandReset"), Qt::LeftButton); }},
        {"read again",
         [&] { book.model().readAgain(store::qtext(present::texts::kBookChangedOnDisk)); }},
    };
    std::size_t deposits[] = {3, 4, 4, 3, 4, 4, 4, 4};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int before = desktop.asked;
        steps[i].second();
        QVERIFY2(desktop.asked == before + 1, qPrintable(QStringLiteral("%1: today asked %2 times")
                                                             .arg(steps[i].first)
                                                             .arg(desktop.asked - before)));
        QCOMPARE(book.model().deposits().size(), deposits[i]);
        showsOneDay(&book, grid, kToday.addDays(desktop.asked - 1));
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(desktop.messages.isEmpty());
    QCOMPARE(book.model().undoCount(), std::size_t(0));
}

ROLLOVER_SCREEN_TEST_MAIN(TestBookWindow)
#include "tst_book_window.moc"
