// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the rate file: line ends, encodings, headings, short tables, the
// bounds, and files that cannot be read.
#include "ratedata/rate_grid.h"
#include "store/qt_text.h"
#include "store/rate_file.h"

#include "support/core_values.h"
#include "support/rate_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace ratedata;
using fixtures::gbk;
using fixtures::rates;
using fixtures::table;

namespace {

const Cell kNoValue = std::nullopt;

// A cell holding the text.
Cell cellOf(const QString &text)
{
    return Cell(text.toStdString());
}

// Rows 0 to 7 of a table.
QList<Cell> column(const RateGrid &grid, int table)
{
    QList<Cell> cells;
    for (int row = 0; row < kRows; ++row)
        cells.append(grid.cell(row, table));
    return cells;
}

QList<Cell> cells(const QString &date, const QStringList &rates)
{
    QList<Cell> result{cellOf(date)};
    for (const QString &rate : rates)
        result.append(cellOf(rate));
    return result;
}

} // namespace

class TestRateGrid : public QObject
{
    Q_OBJECT

private slots:
    void lineEnds_data();
    void lineEnds();
    void linesOutsideTables_data();
    void linesOutsideTables();
    void trimsSpacesOnly();
    void blankBetweenHeadingAndDate();
    void shortLastTable();
    void headingCutsItsLine();
    void tableCount_data();
    void tableCount();
    void holdsMoreThan21Tables();
    void ignoresHeadingsBeyondTheCount();
    void encodings_data();
    void encodings();
    void undecodableBytesDoNotStopTheLoad();
    void decodesLineByLine_data();
    void decodesLineByLine();
    void loadsFromFolder();
    void unreadableFileGivesEmptyGrid();
    void lockedFileIsSaidSo();
    void shippedFile();
    void helpPageTablesAreTheShippedLaterTables_data();
    void helpPageTablesAreTheShippedLaterTables();
};

void TestRateGrid::lineEnds_data()
{
    QTest::addColumn<QString>("eol");
    QTest::addColumn<QString>("after"); // what follows the last table

    QTest::newRow("CR LF") << "\r\n"
                           << "";
    QTest::newRow("CR LF and a final empty line") << "\r\n"
                                                  << "\r\n";
    QTest::newRow("lone CR") << "\r"
                             << "";
    QTest::newRow("lone LF") << "\n"
                             << "";
    QTest::newRow("lone LF and a final empty line") << "\n"
                                                    << "\n";
}

void TestRateGrid::lineEnds()
{
    QFETCH(QString, eol);
    QFETCH(QString, after);

    const QStringList first = rates("0.72", "2.25", "3.60");
    const QStringList second = rates("0.36", "2.50", "4.20");
    const auto grid = store::rateGridOf(
        gbk(table("2004-10-29", first, eol) + table("2010-10-20", second, eol) + after));

    QCOMPARE(grid.n1(), std::int16_t(2));
    QCOMPARE(column(grid, 0), cells("2004-10-29", first));
    QCOMPARE(column(grid, 1), cells("2010-10-20", second));
}

void TestRateGrid::linesOutsideTables_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");

    QTest::newRow("title line") << "中国人民银行公布\r\n"
                                << "";
    QTest::newRow("comment after the seventh rate") << ""
                                                    << "注：自当日起执行\r\n\r\n";
    QTest::newRow("title with the word 利率表") << "历年利率表\r\n"
                                                << "";
    QTest::newRow("comment with the word 利率表") << ""
                                                  << "以上为调整后的利率表\r\n";
}

// Text before the first heading and after a table's seventh rate changes
// nothing, and a stray "利率表" neither adds a table nor shifts one.
void TestRateGrid::linesOutsideTables()
{
    QFETCH(QString, title);
    QFETCH(QString, comment);

    const QStringList first = rates("0.72", "2.25", "3.60");
    const QStringList second = rates("0.36", "2.50", "4.20");
    const auto grid = store::rateGridOf(
        gbk(title + table("2004-10-29", first) + comment + table("2010-10-20", second) + comment));

    QCOMPARE(grid.n1(), std::int16_t(2));
    QCOMPARE(column(grid, 0), cells("2004-10-29", first));
    QCOMPARE(column(grid, 1), cells("2010-10-20", second));
}

void TestRateGrid::trimsSpacesOnly()
{
    QStringList lines = rates("0.72", "  3.25  ");
    lines[1] = "\t2.60";
    lines[2] = QStringLiteral("2.80\u3000");
    const auto grid = store::rateGridOf(gbk("  " + table("2004-10-29  ", lines)));

    QCOMPARE(grid.cell(0, 0), Cell("2004-10-29"));
    QCOMPARE(grid.cell(4, 0), Cell("3.25"));
    QCOMPARE(grid.cell(2, 0), Cell("\t2.60"));
    QCOMPARE(grid.cell(3, 0), cellOf(QStringLiteral("2.80\u3000")));
}

void TestRateGrid::blankBetweenHeadingAndDate()
{
    const auto grid = store::rateGridOf(gbk(table(" 2004-10-29", rates("0.72", "2.25"))));
    QCOMPARE(grid.cell(kDateRow, 0), Cell(" 2004-10-29"));
    QCOMPARE(readDate(grid.cell(kDateRow, 0)), std::optional(Date(2004, 10, 29)));
}

void TestRateGrid::shortLastTable()
{
    // The 5-year line is missing: the empty text takes its row.
    QStringList six = rates("0.72", "2.25");
    six.removeLast();
    auto grid = store::rateGridOf(gbk(table("2004-10-29", six)));
    QCOMPARE(grid.cell(7, 0), Cell(""));
    QCOMPARE(readNumber(grid.cell(7, 0)), std::optional<double>());

    // The 3-year line is missing too: the empty text, then no value.
    QStringList five = six;
    five.removeLast();
    grid = store::rateGridOf(gbk(table("2004-10-29", five)));
    QCOMPARE(grid.cell(6, 0), Cell(""));
    QCOMPARE(grid.cell(7, 0), kNoValue);
    QCOMPARE(readNumber(grid.cell(7, 0)), std::optional(0.0));

    // A table cut short by the next heading takes no line of it.
    grid = store::rateGridOf(gbk(table("2004-10-29", five) + table("2006-08-19", six)));
    QCOMPARE(grid.n1(), std::int16_t(2));
    QCOMPARE(grid.cell(6, 0), Cell(""));
    QCOMPARE(grid.cell(7, 0), kNoValue);
    QCOMPARE(grid.cell(6, 1), Cell("4.50"));
    QCOMPARE(grid.cell(7, 1), Cell(""));
}

void TestRateGrid::headingCutsItsLine()
{
    const auto grid =
        store::rateGridOf(gbk("人民币存款利率表2004-10-29人民币存款利率表2006-08-19\r\n0.72\r\n"));
    QCOMPARE(grid.n1(), std::int16_t(2));
    QCOMPARE(column(grid, 0), (QList<Cell>{Cell("2004-10-29"), kNoValue, kNoValue, kNoValue,
                                           kNoValue, kNoValue, kNoValue, kNoValue}));
    QCOMPARE(column(grid, 1), (QList<Cell>{Cell("2006-08-19"), Cell("0.72"), Cell(""), kNoValue,
                                           kNoValue, kNoValue, kNoValue, kNoValue}));
}

void TestRateGrid::tableCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("n1");

    QTest::newRow("empty file") << QByteArray() << -1;
    QTest::newRow("one empty line") << QByteArray("\r\n") << 0;
    QTest::newRow("no heading") << gbk("0.72\r\n2.25\r\n") << 0;
    QTest::newRow("stray word only") << gbk("利率表\r\n0.72\r\n") << 0;
}

void TestRateGrid::tableCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, n1);
    const auto grid = store::rateGridOf(bytes);
    QCOMPARE(grid.n1(), std::int16_t(n1));
    QCOMPARE(grid.tableCount(), 0);
    QCOMPARE(grid.cell(kDemandRow, 0), kNoValue);
}

void TestRateGrid::holdsMoreThan21Tables()
{
    QString text;
    for (int i = 0; i < 25; ++i)
        text += table(store::qtext(Date(2004, 1, 1).addMonths(i).isoText()),
                      rates(QString::number(i), "2.25"));
    const auto grid = store::rateGridOf(gbk(text));
    QCOMPARE(grid.n1(), std::int16_t(25));
    QCOMPARE(grid.cell(kDemandRow, 24), Cell("24"));
    QCOMPARE(grid.cell(kDateRow, 24), Cell("2006-01-01"));
    QCOMPARE(grid.cell(kDemandRow, 25), kNoValue);
}

void TestRateGrid::ignoresHeadingsBeyondTheCount()
{
    QString text;
    for (int i = 0; i < kMaxTables; ++i)
        text += QStringLiteral("人民币存款利率表%1\n").arg(i);
    text += table("2099-01-01", rates("0.50", "3.50"));
    const auto grid = store::rateGridOf(gbk(text));
    QCOMPARE(grid.n1(), std::int16_t(kMaxTables));
    QCOMPARE(grid.tableCount(), kMaxTables);
    // The last table held ends where the heading that is not held begins, and
    // gains none of that table's rates.
    QCOMPARE(grid.cell(kDateRow, kMaxTables - 1), cellOf(QString::number(kMaxTables - 1)));
    QCOMPARE(grid.cell(kDemandRow, kMaxTables - 1), Cell(""));
    QCOMPARE(grid.cell(2, kMaxTables - 1), kNoValue);
}

void TestRateGrid::encodings_data()
{
    const QString text = "历年存款利率\r\n" + table("2011-07-07", rates("0.50", "3.50"));
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("GBK") << gbk(text);
    QTest::newRow("UTF-8 with byte-order mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("UTF-8 without byte-order mark") << text.toUtf8();
    QTest::newRow("GBK title, UTF-8 table")
        << gbk("历年存款利率\r\n") + table("2011-07-07", rates("0.50", "3.50")).toUtf8();
    QTest::newRow("UTF-8 title, GBK table") << "\xEF\xBB\xBF" +
                                                   QString("历年存款利率\r\n").toUtf8() +
                                                   gbk(table("2011-07-07", rates("0.50", "3.50")));
}

void TestRateGrid::encodings()
{
    QFETCH(QByteArray, bytes);
    const auto grid = store::rateGridOf(bytes);
    QCOMPARE(grid.n1(), std::int16_t(1));
    QCOMPARE(column(grid, 0), cells("2011-07-07", rates("0.50", "3.50")));
}

void TestRateGrid::undecodableBytesDoNotStopTheLoad()
{
    // An invalid GBK pair in a title, a NUL byte in a comment and a lone lead
    // byte at the very end.
    const QByteArray bytes = QByteArray("\x81\x20title\r\n") +
                             gbk(table("2011-07-07", rates("0.50", "3.50"))) +
                             QByteArray("note\0\r\n", 7) + QByteArray("\xB0");
    const auto grid = store::rateGridOf(bytes);
    QCOMPARE(grid.n1(), std::int16_t(1));
    QCOMPARE(column(grid, 0), cells("2011-07-07", rates("0.50", "3.50")));

    // A rate line with a stray byte does not read as the rate.
    const auto stray = store::rateGridOf(
        gbk(table("2011-07-07", rates("0.50", "3.50"))).replace("3.50", "3.50\xB0"));
    QCOMPARE(stray.cell(4, 0), cellOf(QStringLiteral("3.50\uFFFD")));
}

void TestRateGrid::decodesLineByLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("3.50") << "3.50";
    QTest::newRow("GBK") << gbk("人民币存款利率表") << "人民币存款利率表";
    QTest::newRow("UTF-8") << QString("人民币存款利率表").toUtf8() << "人民币存款利率表";
    // Valid UTF-8 would need a lead byte of 0xC2 or above before 0x80 to
    // 0xBF; GBK's trail bytes start at 0x40.
    QTest::newRow("GBK that is no UTF-8") << gbk("利率") << "利率";
    QTest::newRow("UTF-8 cut inside a character")
        << QByteArray("ab\xE4\xBA") << QStringLiteral("ab\u6D5C");
    QTest::newRow("invalid GBK pair") << QByteArray("\x81\x20x") << QStringLiteral("\uFFFD x");
    QTest::newRow("lone lead byte at the end")
        << QByteArray("3.50\xB0") << QStringLiteral("3.50\uFFFD");
    QTest::newRow("only a lead byte") << QByteArray("\xB0") << QStringLiteral("\uFFFD");
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QString(QStringLiteral("a%1b")).arg(QChar(0));
    // Heading lines read as GBK reads them, whether or not they hold other
    // GBK text; a stray lead byte before the word pairs with its first
    // byte, and the word is gone.
    QTest::newRow("heading and date")
        << gbk("人民币存款利率表2011-07-07") << "人民币存款利率表2011-07-07";
    QTest::newRow("two headings amid ASCII")
        << gbk(" x人民币存款利率表1人民币存款利率表2 ") << " x人民币存款利率表1人民币存款利率表2 ";
    QTest::newRow("heading and other GBK")
        << gbk("人民币存款利率表2011-07-07起") << "人民币存款利率表2011-07-07起";
    QTest::newRow("lead byte before the heading") << QByteArray("\xB0") + gbk("人民币存款利率表")
                                                  << QStringLiteral("叭嗣癖掖婵罾\uE36F时\uFFFD");
    QTest::newRow("empty") << QByteArray() << "";
}

void TestRateGrid::decodesLineByLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QCOMPARE(store::decodeRateLine(line), text);
}

void TestRateGrid::loadsFromFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(store::rateFilePath(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbk(table("2011-07-07", rates("0.50", "3.50"))));
    file.close();

    QCOMPARE(store::rateFilePath(dir.path()), dir.path() + "/intr.txt");
    const auto [grid, failure] = store::loadRateFolder(dir.path());
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(grid.n1(), std::int16_t(1));
    QCOMPARE(grid.cell(4, 0), Cell("3.50"));
}

void TestRateGrid::unreadableFileGivesEmptyGrid()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("intr.txt"));

    const auto folderNamedIntr = store::loadRateFolder(dir.path());
    QCOMPARE(folderNamedIntr.grid.tableCount(), 0);
    QCOMPARE(folderNamedIntr.grid.n1(), std::int16_t(-1));
    QCOMPARE(folderNamedIntr.failure, std::optional(LoadFailure::NotRegularFile));

    const auto missing = store::loadRateFile(dir.filePath("missing.txt"));
    QCOMPARE(missing.grid.tableCount(), 0);
    QCOMPARE(missing.grid.n1(), std::int16_t(-1));
    QCOMPARE(missing.failure, std::optional(LoadFailure::Unreadable));
}

// A rate file that another program holds open without sharing it, as some
// editors and sync tools do on Windows, reads as no tables, and says why.
void TestRateGrid::lockedFileIsSaidSo()
{
#ifdef Q_OS_WIN
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(SHIPPED_RATE_FILE), store::rateFilePath(dir.path())));
    const QString native = QDir::toNativeSeparators(store::rateFilePath(dir.path()));
    const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ,
                                    0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    const auto locked = store::loadRateFolder(dir.path());
    CloseHandle(held);
    QCOMPARE(locked.grid.n1(), std::int16_t(-1));
    QCOMPARE(locked.failure, std::optional(LoadFailure::Locked));
    // Once let go, it reads.
    QCOMPARE(store::loadRateFolder(dir.path()).grid.n1(), std::int16_t(fixtures::kShippedTables));
#else
    QSKIP("Only Windows lets a program hold a file so that no other can read it");
#endif
}

// The tables after 2011-07-07, as the help page lists them.
static const QList<QStringList> kLaterTables{
    // The central bank's benchmarks; none for five years from 2014-11-22 on.
    {"2012-06-08", "0.40", "2.85", "3.05", "3.25", "4.10", "4.65", "5.10"},
    {"2012-07-06", "0.35", "2.60", "2.80", "3.00", "3.75", "4.25", "4.75"},
    {"2014-11-22", "0.35", "2.35", "2.55", "2.75", "3.35", "4.00", ""},
    {"2015-03-01", "0.35", "2.10", "2.30", "2.50", "3.10", "3.75", ""},
    {"2015-05-11", "0.35", "1.85", "2.05", "2.25", "2.85", "3.50", ""},
    {"2015-06-28", "0.35", "1.60", "1.80", "2.00", "2.60", "3.25", ""},
    {"2015-08-26", "0.35", "1.35", "1.55", "1.75", "2.35", "3.00", ""},
    // The four big state banks' listed rates from the benchmarks' last change on.
    {"2015-10-24", "0.30", "1.35", "1.55", "1.75", "2.25", "2.75", "2.75"},
    {"2022-09-15", "0.25", "1.25", "1.45", "1.65", "2.15", "2.60", "2.65"},
    {"2023-06-08", "0.20", "1.25", "1.45", "1.65", "2.05", "2.45", "2.50"},
    {"2023-09-01", "0.20", "1.25", "1.45", "1.55", "1.85", "2.20", "2.25"},
    {"2023-12-22", "0.20", "1.15", "1.35", "1.45", "1.65", "1.95", "2.00"},
    {"2024-07-25", "0.15", "1.05", "1.25", "1.35", "1.45", "1.75", "1.80"},
    {"2024-10-18", "0.10", "0.80", "1.00", "1.10", "1.20", "1.50", "1.55"},
    {"2025-05-20", "0.05", "0.65", "0.85", "0.95", "1.05", "1.25", "1.30"},
};

void TestRateGrid::shippedFile()
{
    const QByteArray bytes = fixtures::shippedBytes();
    // GBK with CR LF line ends, the last line included.
    QVERIFY(bytes.startsWith(gbk("人民币存款利率表2004-10-29\r\n")));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));

    const auto [grid, failure] = store::loadRateFile(QStringLiteral(SHIPPED_RATE_FILE));
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(grid.n1(), std::int16_t(fixtures::kShippedTables));
    // What the grid check asks of the first and the sixteenth table.
    QCOMPARE(readNumber(grid.cell(kDemandRow, 0)), std::optional(0.72));
    QCOMPARE(readNumber(grid.cell(7, 15)), std::optional(5.25));
    QCOMPARE(column(grid, 16),
             cells("2011-07-07", {"0.50", "3.10", "3.30", "3.50", "4.40", "5.00", "5.50"}));
    for (int i = 17; i < grid.tableCount(); ++i) {
        const QStringList &later = kLaterTables[i - 17];
        QVERIFY2(column(grid, i) == cells(later.first(), later.mid(1)), qPrintable(later.first()));
    }

    Date previous;
    for (int table = 0; table < grid.tableCount(); ++table) {
        const auto date = readDate(grid.cell(kDateRow, table));
        QVERIFY2(date.has_value(), cellText(grid.cell(kDateRow, table)).c_str());
        // In date order, one table a date.
        QVERIFY2(*date > previous, date->isoText().c_str());
        previous = *date;
        for (int row = 1; row < kRows; ++row) {
            const Cell rate = grid.cell(row, table);
            if (rate == Cell(std::string()) && row == 7 && table >= 19 && table <= 23)
                continue; // no five-year benchmark
            QVERIFY2(readNumber(rate).has_value(), cellText(rate).c_str());
            // Rates are written with two decimals.
            QVERIFY2(rate->size() - rate->find('.') == 3, rate->c_str());
        }
    }
}

// The tables the help page gives, ready to paste at the end of intr.txt:
// the text of each of its blocks of tables, in page order.
QStringList helpPageTables()
{
    QFile help(HELP_PAGE);
    if (!help.open(QIODevice::ReadOnly))
        return {};
    const QString page = QString::fromUtf8(help.readAll());
    const QString open = QStringLiteral("<pre class=\"tables\">");
    QStringList blocks;
    for (qsizetype start = page.indexOf(open); start >= 0; start = page.indexOf(open, start)) {
        start += open.size();
        blocks.append(page.mid(start, page.indexOf(QStringLiteral("</pre>"), start) - start));
    }
    return blocks;
}

void TestRateGrid::helpPageTablesAreTheShippedLaterTables_data()
{
    QTest::addColumn<bool>("utf8"); // else GBK with CR LF

    QTest::newRow("pasted in UTF-8, LF") << true;
    QTest::newRow("pasted in GBK, CR LF") << false;
}

// A saver who kept a file of 2011 pastes the help page's tables at its end,
// in GBK or, with a text editor here, in UTF-8 with LF. She then has the
// tables the program now ships.
void TestRateGrid::helpPageTablesAreTheShippedLaterTables()
{
    QFETCH(bool, utf8);

    const QStringList pasted = helpPageTables();
    QCOMPARE(pasted.size(), 2);
    QByteArray bytes = fixtures::tablesTo2011Bytes();
    QCOMPARE(store::rateGridOf(bytes).n1(), std::int16_t(17));
    for (QString text : pasted)
        bytes += utf8 ? text.toUtf8() : gbk(text.replace("\n", "\r\n"));
    const auto grid = store::rateGridOf(bytes);
    const auto shipped = fixtures::shippedGrid();

    QCOMPARE(grid.n1(), shipped.n1());
    for (int table = 0; table < grid.tableCount(); ++table)
        QCOMPARE(column(grid, table), column(shipped, table));
}

QTEST_APPLESS_MAIN(TestRateGrid)
#include "tst_rate_grid.moc"
