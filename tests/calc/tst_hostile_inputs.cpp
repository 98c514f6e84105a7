// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Rate files and amounts as a hand-edited file and a free text box can bring
// them: each has its defined outcome, and none crashes, hangs or makes a box
// show what no step computed.
#include "calc/book_file.h"
#include "present/rollover.h"
#include "present/start_date.h"
#include "present/texts.h"
#include "store/gbk.h"
#include "store/qt_text.h"
#include "store/rate_file.h"

#include "support/book_fixtures.h"
#include "support/core_values.h"
#include "support/exercise.h"
#include "support/fake_host.h"
#include "support/rate_fixtures.h"
#include "support/said.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using fixtures::FakeHost;
using present::MainValues;
using ratedata::Date;
using ratedata::RateGrid;

namespace {

const Date kToday(2011, 8, 1);
const Date kStart(2011, 3, 1);
constexpr int kOneYear = 3;
const QString kBadGrid = fixtures::said(present::texts::kErrorTitle, present::texts::kBadGrid);

using fixtures::kShippedTables;
using fixtures::shippedBytes;

// The shipped file's text; it is GBK throughout.
QString shippedText()
{
    return store::decodeGbk(shippedBytes());
}

// A rate file written into a folder of its own, loaded as the program loads it.
RateGrid loadWritten(const QByteArray &bytes)
{
    QTemporaryDir dir;
    QFile file(store::rateFilePath(dir.path()));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.close();
    return store::loadRateFolder(dir.path()).grid;
}

// The shipped file with one line of the 2011-07-07 table, the one in force on
// kToday, replaced: row 0 its date, rows 1 to 7 its rates.
QByteArray shippedWithLastTable(int row, const QString &text)
{
    QStringList lines = shippedText().split(QStringLiteral("\r\n"));
    const qsizetype heading = lines.lastIndexOf(QStringLiteral("人民币存款利率表2011-07-07"));
    lines[heading + row] = row == 0 ? QStringLiteral("人民币存款利率表") + text : text;
    return fixtures::gbk(lines.join(QStringLiteral("\r\n")));
}

// A date click on the start date, then calculate, as the saver does.
struct Press
{
    MainValues form;
    FakeHost host;
    bool shown = false; // the date click wrote the start date
};

Press press(const RateGrid &grid, const QString &amount, int option, Date start = kStart)
{
    Press p;
    p.form.amount = store::utf8(amount);
    p.form.option = option;
    p.shown = present::onDateClick(p.form, grid, start, kToday, p.host);
    present::onCalculate(p.form, grid, kToday, p.host);
    return p;
}

} // namespace

Q_DECLARE_METATYPE(RateGrid)

class TestHostileInputs : public QObject
{
    Q_OBJECT

private slots:
    void rateFiles_data();
    void rateFiles();
    void bigFiles_data();
    void bigFiles();
    void fileSizeBound_data();
    void fileSizeBound();
    void lineLengthBound_data();
    void lineLengthBound();
    void fifoInPlaceOfTheFile();
    void hostileRates_data();
    void hostileRates();
    void hostileDates_data();
    void hostileDates();
    void tablesOutOfDateOrder();
    void amounts_data();
    void amounts();
    void bookFiles_data();
    void bookFiles();
};

void TestHostileInputs::rateFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("n1");
    QTest::addColumn<bool>("passesCheck");

    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(20261222);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    QByteArray withNuls = shippedBytes();
    withNuls.replace("\r\n\r\n", QByteArray("\r\n\0\0\r\n", 6));
    QByteArray undecodable = shippedBytes();
    undecodable.replace("\r\n\r\n", "\r\n\x81\x20\xFF\xFE\x80\r\n");

    QTest::newRow("empty") << QByteArray() << -1 << false;
    QTest::newRow("binary garbage") << garbage << 0 << false;
    QTest::newRow("NUL bytes between tables") << withNuls << kShippedTables << true;
    QTest::newRow("undecodable GBK between tables") << undecodable << kShippedTables << true;
    QTest::newRow("headings with no rates")
        << fixtures::gbk("人民币存款利率表2011-07-07\r\n人民币存款利率表2011-08-01\r\n") << 2
        << false;
}

void TestHostileInputs::rateFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, n1);
    QFETCH(bool, passesCheck);

    const RateGrid grid = store::rateGridOf(bytes);
    QCOMPARE(grid.n1(), std::int16_t(n1));
    QCOMPARE(fixtures::exerciseGrid(grid, kToday), QStringList());

    MainValues form;
    FakeHost host;
    const bool shown = present::onDateClick(form, grid, kStart, kToday, host);
    QCOMPARE(shown, passesCheck);
    if (passesCheck)
        QCOMPARE(host.events, QStringList());
    else
        QCOMPARE(host.events, (QStringList{kBadGrid, "end"}));
}

void TestHostileInputs::bigFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("n1");
    QTest::addColumn<QStringList>("events"); // of a date click and a press
    QTest::addColumn<QString>("verdict");

    QByteArray headings;
    for (int i = 0; i < 40000; ++i)
        headings += fixtures::gbk(QStringLiteral("人民币存款利率表%1\r\n0.50\r\n").arg(i));
    // No table of it reads 0.72 as its demand rate: the grid check fails.
    const QStringList badGrid{kBadGrid, "end"};
    QTest::newRow("40 000 headings")
        << headings << int(ratedata::kMaxTables) << badGrid << QString();
    // As many tables as can be held, each with a comment, and far below the
    // bound on the file's size.
    QString commented;
    for (int i = 0; i < ratedata::kMaxTables; ++i)
        commented += fixtures::table(store::qtext(Date(1920, 1, 1).addDays(i).isoText()),
                                     fixtures::rates("0.72", "2.25")) +
                     QStringLiteral("注：自当日起执行，以上为年利率（%）\r\n");
    // The last table, 2009-09-16, is in force on both dates.
    QTest::newRow("32767 tables with comments")
        << fixtures::gbk(commented) << int(ratedata::kMaxTables) << QStringList()
        << QStringLiteral("没有加息,还是不要转存了！");
}

void TestHostileInputs::bigFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, n1);
    QFETCH(QStringList, events);
    QFETCH(QString, verdict);

    QElapsedTimer timer;
    timer.start();
    QVERIFY(bytes.size() < ratedata::kMaxFileBytes);
    const RateGrid grid = loadWritten(bytes);
    QCOMPARE(grid.n1(), std::int16_t(n1));
    QCOMPARE(grid.tableCount(), n1);
    const Press p = press(grid, "10000", kOneYear);
    QCOMPARE(p.host.events, events);
    QCOMPARE(store::qtext(p.form.verdict), verdict);
    QCOMPARE(fixtures::exerciseGrid(grid, kToday), QStringList());
    // Seconds, not minutes, even in a sanitizer build.
    QVERIFY2(timer.elapsed() < 60'000, qPrintable(QString::number(timer.elapsed())));
}

void TestHostileInputs::fileSizeBound_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("n1");

    QTest::newRow("at the bound") << qint64(ratedata::kMaxFileBytes) << kShippedTables;
    QTest::newRow("one byte past it") << qint64(ratedata::kMaxFileBytes + 1) << -1;
}

// The shipped tables, then comment lines up to the size. A file past the
// bound reads as one that cannot be read: the empty grid, and the grid
// check's message on the first date click.
void TestHostileInputs::fileSizeBound()
{
    QFETCH(qint64, size);
    QFETCH(int, n1);

    QByteArray bytes = shippedBytes();
    const QByteArray comment = QByteArray(998, 'x') + "\r\n";
    while (bytes.size() + comment.size() <= size)
        bytes += comment;
    bytes += QByteArray(size - bytes.size(), 'x');
    QCOMPARE(bytes.size(), size);

    const RateGrid grid = loadWritten(bytes);
    QCOMPARE(grid.n1(), std::int16_t(n1));
    MainValues form;
    FakeHost host;
    const bool shown = present::onDateClick(form, grid, kStart, kToday, host);
    QCOMPARE(shown, n1 > 0);
    QCOMPARE(host.events, n1 > 0 ? QStringList() : (QStringList{kBadGrid, "end"}));
}

void TestHostileInputs::lineLengthBound_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");

    // The 1-year rate line of 2011-07-07: 3.50, blanks, and a "%" as its
    // last byte, which a line cut at the bound loses.
    QTest::newRow("at the bound") << int(ratedata::kMaxLineBytes) << false;
    QTest::newRow("one byte past it") << int(ratedata::kMaxLineBytes) + 1 << true;
}

void TestHostileInputs::lineLengthBound()
{
    QFETCH(int, length);
    QFETCH(bool, cut);

    const QString line = QStringLiteral("3.50") + QString(length - 5, u' ') + u'%';
    const RateGrid grid = loadWritten(shippedWithLastTable(4, line));
    const Press p = press(grid, "10000", kOneYear);
    QCOMPARE(store::qtext(p.form.rateToday), cut ? QStringLiteral("3.50") : line);
    // Only a rate that reads gives the interest when rolled over.
    QCOMPARE(p.form.rolledOverInterest.empty(), !cut);
}

// A pipe put where the rate file was, between the program's look for the
// file and its opening, reads as a file that cannot be read; the load does
// not wait for a writer.
void TestHostileInputs::fifoInPlaceOfTheFile()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = store::rateFilePath(dir.path());
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
    QSKIP("Windows has no named pipe in the file system to put where intr.txt stands");
    const QString path;
#endif

    QElapsedTimer timer;
    timer.start();
    const auto [grid, failure] = store::loadRateFile(path);
    QCOMPARE(grid.n1(), std::int16_t(-1));
#ifdef Q_OS_UNIX
    QCOMPARE(failure, std::optional(ratedata::LoadFailure::NotRegularFile));
#endif
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

void TestHostileInputs::hostileRates_data()
{
    QTest::addColumn<int>("row"); // of the table in force today
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("boxes"); // Text2, Text3, Text4, Text6, Text9, Text11
    QTest::addColumn<QString>("verdict");

    // One year from 2011-03-01 (3.00) to 2011-08-01, 10000: the one-year rate
    // or today's demand rate is replaced. A rate that is no number gives no
    // interest when rolled over, and so no difference and no advice.
    const QString oneYear = QStringLiteral("无法比较：2011-07-07起执行的一年期利率不是数字");
    QTest::newRow("1e309 beyond double range")
        << 4 << "1e309" << QStringList{"", "300", "", "1e309", "20.958904109589", ""} << oneYear;
    QTest::newRow("NaN") << 4 << "NaN" << QStringList{"", "300", "", "NaN", "20.958904109589", ""}
                         << oneYear;
    QTest::newRow("&H10 is not a plain decimal")
        << 4 << "&H10" << QStringList{"", "300", "", "&H10", "20.958904109589", ""} << oneYear;
    QTest::newRow("full-width digits")
        << 4 << "３.２５" << QStringList{"", "300", "", "３.２５", "20.958904109589", ""}
        << oneYear;
    QTest::newRow("demand rate -0")
        << 1 << "-0"
        << QStringList{"203.287671232877", "300", "-96.712328767123", "3.50", "0", "53"}
        << "已加息2次，还是不要转存了！";
    QTest::newRow("demand rate NaN") << 1 << "NaN" << QStringList{"", "300", "", "3.50", "", ""}
                                     << "无法比较：2011-07-07起执行的活期利率不是数字";
}

void TestHostileInputs::hostileRates()
{
    QFETCH(int, row);
    QFETCH(QString, rate);
    QFETCH(QStringList, boxes);
    QFETCH(QString, verdict);

    const RateGrid grid = store::rateGridOf(shippedWithLastTable(row, rate));
    QCOMPARE(grid.cell(row, 16), ratedata::Cell(store::utf8(rate)));
    const Press p = press(grid, "10000", kOneYear);
    QVERIFY(p.shown);
    QCOMPARE(p.host.events, QStringList());
    const MainValues &f = p.form;
    QCOMPARE(store::qtexts({f.rolledOverInterest, f.keptInterest, f.difference, f.rateToday,
                            f.demandInterestSoFar, f.criticalDay}),
             boxes);
    QCOMPARE(store::qtext(f.verdict), verdict);
    QCOMPARE(f.criticalDayShown, verdict.startsWith(QStringLiteral("已加息")));
    QCOMPARE(fixtures::exerciseGrid(grid, kToday), QStringList());
}

void TestHostileInputs::hostileDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("todaysRate");
    QTest::addColumn<QString>("verdict");

    // A date that does not read, or lies after today, leaves 2011-04-06 in
    // force today.
    QTest::newRow("no such day") << "2011-02-30"
                                 << "3.25"
                                 << "已加息1次，还是不要转存了！";
    QTest::newRow("year zero") << "0000-01-01"
                               << "3.25"
                               << "已加息1次，还是不要转存了！";
    QTest::newRow("last day") << "9999-12-31"
                              << "3.25"
                              << "已加息1次，还是不要转存了！";
    QTest::newRow("one-digit month and day") << "2011-7-7"
                                             << "3.50"
                                             << "已加息2次，还是不要转存了！";
}

void TestHostileInputs::hostileDates()
{
    QFETCH(QString, date);
    QFETCH(QString, todaysRate);
    QFETCH(QString, verdict);

    const RateGrid grid = store::rateGridOf(shippedWithLastTable(0, date));
    const Press p = press(grid, "10000", kOneYear);
    QCOMPARE(store::qtext(p.form.rateToday), todaysRate);
    QCOMPARE(store::qtext(p.form.verdict), verdict);
    QCOMPARE(fixtures::exerciseGrid(grid, kToday), QStringList());
}

void TestHostileInputs::tablesOutOfDateOrder()
{
    // The 2010-12-26 table stands before 2010-10-20 in the file.
    const QString file = shippedText();
    const qsizetype october = file.indexOf(QStringLiteral("人民币存款利率表2010-10-20"));
    const qsizetype december = file.indexOf(QStringLiteral("人民币存款利率表2010-12-26"));
    const qsizetype february = file.indexOf(QStringLiteral("人民币存款利率表2011-02-09"));
    const QString swapped = file.left(october) + file.mid(december, february - december) +
                            file.mid(october, december - october) + file.mid(february);
    const RateGrid grid = store::rateGridOf(fixtures::gbk(swapped));
    QCOMPARE(grid.cell(ratedata::kDateRow, 12), ratedata::Cell("2010-12-26"));
    QCOMPARE(grid.cell(ratedata::kDateRow, 13), ratedata::Cell("2010-10-20"));

    // The table in force goes by date, not by place in the file; the count
    // in the verdict goes by place.
    const Press p = press(grid, "10000", kOneYear, Date(2010, 11, 1));
    QVERIFY(p.shown);
    QCOMPARE(p.host.events, QStringList());
    QCOMPARE(p.form.startTable, std::int16_t(13));
    QCOMPARE(p.form.todayTable, std::int16_t(16));
    QCOMPARE(store::qtext(p.form.rateOnStart), QStringLiteral("2.50"));
    QCOMPARE(store::qtext(p.form.rateToday), QStringLiteral("3.50"));
    QVERIFY(store::qtext(p.form.verdict).startsWith(QStringLiteral("已加息3次，")));
    QCOMPARE(fixtures::exerciseGrid(grid, kToday), QStringList());
}

void TestHostileInputs::amounts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("boxes"); // Text2, Text3, Text4, Text9, Text10, Text11
    QTest::addColumn<QString>("verdict");

    // Interests that overflow are not shown, and give no difference and no
    // advice.
    const QStringList notFinite{"", "", "", "", "", ""};
    const QString tooLarge = QStringLiteral("无法比较：金额太大");
    const QStringList zero{"0", "0", "0", "0", "0", "无"};
    const QString advice = QStringLiteral("已加息2次，还是不要转存了！");
    QTest::newRow("1e400") << "1e400" << notFinite << tooLarge;
    QTest::newRow("-1e400") << "-1e400" << notFinite << tooLarge;
    // The interest when kept overflows, the one when rolled over does not.
    QTest::newRow("1e308") << "1e308" << QStringList{"2.24246575342466E+306", "", "", "", "", ""}
                           << tooLarge;
    QTest::newRow("ten thousand digits") << QString(10000, u'7') << notFinite << tooLarge;
    QTest::newRow("&O") << "&O" << zero << advice;
    QTest::newRow("lone minus") << "-" << zero << advice;
    QTest::newRow("plus and point") << "+." << zero << advice;
    QTest::newRow("&HFFFFFFFFFFFFFFFFFFFF")
        << "&HFFFFFFFFFFFFFFFFFFFF"
        << QStringList{"2.71097474891664E+22", "3.62677745884389E+22", "-9.1580270992725E+21",
                       "2.53377603289094E+21", "1.52026561973456E+22", "61"}
        << advice;
}

void TestHostileInputs::amounts()
{
    QFETCH(QString, amount);
    QFETCH(QStringList, boxes);
    QFETCH(QString, verdict);

    const Press p = press(fixtures::shippedGrid(), amount, kOneYear);
    QVERIFY(p.shown);
    QCOMPARE(p.host.events, QStringList());
    const MainValues &f = p.form;
    QCOMPARE(store::qtexts({f.rolledOverInterest, f.keptInterest, f.difference,
                            f.demandInterestSoFar, f.fixedInterestSoFar, f.criticalDay}),
             boxes);
    QCOMPARE(store::qtext(f.verdict), verdict);
}

void TestHostileInputs::bookFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("problems");  // -1: some
    QTest::addColumn<int>("firstLine"); // of the first problem

    const QByteArray header = QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n").toUtf8();
    const QByteArray good = QStringLiteral("甲,10000,一年,2026-03-01,\r\n").toUtf8();
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(20261224);
    for (char &byte : garbage)
        byte = char(random.bounded(256));

    QTest::newRow("binary garbage") << garbage << 0 << 1 << 1;
    // Each line of it that is not UTF-8 is one problem; the line after it
    // reads.
    QTest::newRow("binary garbage after the header")
        << header + good + garbage + "\n" + good << 2 << -1 << 3;
    static const char nuls[] = "\0\0,1,\xE4\xB8\x80\xE5\xB9\xB4,2026-03-01,\r\n";
    QTest::newRow("NUL bytes in a bank")
        << header + QByteArray(nuls, sizeof nuls - 1) << 1 << 0 << 0;
    QTest::newRow("a quote never closed, then 100,000 lines")
        << header + "\"\r\n" + good.repeated(100000) << 100000 << 1 << 2;
    QTest::newRow("100,000 lines of one quote")
        << header + QByteArray("\"\r\n").repeated(100000) << 0 << 50000 << 2;
    QTest::newRow("100,000 lines that do not read")
        << header + QByteArray("乙,一万,一年,2026-03-01,\r\n").repeated(100000) << 0 << 100000 << 2;
    QTest::newRow("a bank of 8 MiB across 1,000,000 lines")
        << header + '"' + QByteArray("甲\r\n乙,").repeated(1000000) + "\",1,一年,2026-03-01,\r\n"
        << 1 << 0 << 0;
    QTest::newRow("1e308 twice") << header + QByteArray("甲,1e308,一年,2026-03-01,\r\n").repeated(2)
                                 << 0 << 2 << 2;
}

// A book file as a hand edit or a broken disk can leave it: read in
// seconds, whatever reads written and read back the same.
void TestHostileInputs::bookFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, read);
    QFETCH(int, problems);
    QFETCH(int, firstLine);

    QElapsedTimer timer;
    timer.start();
    const calc::ReadDeposits result = fixtures::readDeposits(bytes);
    QCOMPARE(int(result.deposits.size()), read);
    if (problems >= 0)
        QCOMPARE(int(result.problems.size()), problems);
    if (problems != 0)
        QCOMPARE(result.problems.front().line, firstLine);
    const calc::ReadDeposits again = fixtures::readDeposits(calc::depositsCsv(result.deposits));
    QVERIFY(again.problems.empty());
    QVERIFY(again.deposits == result.deposits);
    // Seconds, not minutes, even in a sanitizer build.
    QVERIFY2(timer.elapsed() < 60'000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_APPLESS_MAIN(TestHostileInputs)
#include "tst_hostile_inputs.moc"
