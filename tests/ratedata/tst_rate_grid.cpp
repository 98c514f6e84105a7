#include "rate_grid.h"

#include "../support/rate_fixtures.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace ratedata;
using fixtures::gbk;
using fixtures::rates;
using fixtures::table;

namespace {

const Cell kNoValue = std::nullopt;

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
    QList<Cell> result{Cell(date)};
    for (const QString &rate : rates)
        result.append(Cell(rate));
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
    void gbkDecodesAsOneCall_data();
    void gbkDecodesAsOneCall();
    void loadsFromFolder();
    void unreadableFileGivesEmptyGrid();
    void shippedFile();
    void helpPageTablesExtendTheShippedFile();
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
    const auto grid = RateGrid::fromBytes(
        gbk(table("2004-10-29", first, eol) + table("2010-10-20", second, eol) + after));

    QCOMPARE(grid.n1(), qint16(2));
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
    const auto grid = RateGrid::fromBytes(
        gbk(title + table("2004-10-29", first) + comment + table("2010-10-20", second) + comment));

    QCOMPARE(grid.n1(), qint16(2));
    QCOMPARE(column(grid, 0), cells("2004-10-29", first));
    QCOMPARE(column(grid, 1), cells("2010-10-20", second));
}

void TestRateGrid::trimsSpacesOnly()
{
    QStringList lines = rates("0.72", "  3.25  ");
    lines[1] = "\t2.60";
    lines[2] = QStringLiteral("2.80\u3000");
    const auto grid = RateGrid::fromBytes(gbk("  " + table("2004-10-29  ", lines)));

    QCOMPARE(grid.cell(0, 0), Cell("2004-10-29"));
    QCOMPARE(grid.cell(4, 0), Cell("3.25"));
    QCOMPARE(grid.cell(2, 0), Cell("\t2.60"));
    QCOMPARE(grid.cell(3, 0), Cell(QStringLiteral("2.80\u3000")));
}

void TestRateGrid::blankBetweenHeadingAndDate()
{
    const auto grid = RateGrid::fromBytes(gbk(table(" 2004-10-29", rates("0.72", "2.25"))));
    QCOMPARE(grid.cell(kDateRow, 0), Cell(" 2004-10-29"));
    QCOMPARE(readDate(grid.cell(kDateRow, 0)), std::optional(QDate(2004, 10, 29)));
}

void TestRateGrid::shortLastTable()
{
    // The 5-year line is missing: the empty text takes its row.
    QStringList six = rates("0.72", "2.25");
    six.removeLast();
    auto grid = RateGrid::fromBytes(gbk(table("2004-10-29", six)));
    QCOMPARE(grid.cell(7, 0), Cell(""));
    QCOMPARE(readNumber(grid.cell(7, 0)), std::optional<double>());

    // The 3-year line is missing too: the empty text, then no value.
    QStringList five = six;
    five.removeLast();
    grid = RateGrid::fromBytes(gbk(table("2004-10-29", five)));
    QCOMPARE(grid.cell(6, 0), Cell(""));
    QCOMPARE(grid.cell(7, 0), kNoValue);
    QCOMPARE(readNumber(grid.cell(7, 0)), std::optional(0.0));

    // A table cut short by the next heading takes no line of it.
    grid = RateGrid::fromBytes(gbk(table("2004-10-29", five) + table("2006-08-19", six)));
    QCOMPARE(grid.n1(), qint16(2));
    QCOMPARE(grid.cell(6, 0), Cell(""));
    QCOMPARE(grid.cell(7, 0), kNoValue);
    QCOMPARE(grid.cell(6, 1), Cell("4.50"));
    QCOMPARE(grid.cell(7, 1), Cell(""));
}

void TestRateGrid::headingCutsItsLine()
{
    const auto grid = RateGrid::fromBytes(
        gbk("人民币存款利率表2004-10-29人民币存款利率表2006-08-19\r\n0.72\r\n"));
    QCOMPARE(grid.n1(), qint16(2));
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
    const auto grid = RateGrid::fromBytes(bytes);
    QCOMPARE(grid.n1(), qint16(n1));
    QCOMPARE(grid.tableCount(), 0);
    QCOMPARE(grid.cell(kDemandRow, 0), kNoValue);
}

void TestRateGrid::holdsMoreThan21Tables()
{
    QString text;
    for (int i = 0; i < 25; ++i)
        text += table(QDate(2004, 1, 1).addMonths(i).toString(Qt::ISODate),
                      rates(QString::number(i), "2.25"));
    const auto grid = RateGrid::fromBytes(gbk(text));
    QCOMPARE(grid.n1(), qint16(25));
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
    const auto grid = RateGrid::fromBytes(gbk(text));
    QCOMPARE(grid.n1(), qint16(kMaxTables));
    QCOMPARE(grid.tableCount(), kMaxTables);
    // The last table held ends where the heading that is not held begins, and
    // gains none of that table's rates.
    QCOMPARE(grid.cell(kDateRow, kMaxTables - 1), Cell(QString::number(kMaxTables - 1)));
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
}

void TestRateGrid::encodings()
{
    QFETCH(QByteArray, bytes);
    const auto grid = RateGrid::fromBytes(bytes);
    QCOMPARE(grid.n1(), qint16(1));
    QCOMPARE(column(grid, 0), cells("2011-07-07", rates("0.50", "3.50")));
}

void TestRateGrid::undecodableBytesDoNotStopTheLoad()
{
    // An invalid GBK pair in a title, a NUL byte in a comment and a lone lead
    // byte at the very end.
    const QByteArray bytes = QByteArray("\x81\x20title\r\n") +
                             gbk(table("2011-07-07", rates("0.50", "3.50"))) +
                             QByteArray("note\0\r\n", 7) + QByteArray("\xB0");
    const QString text = decodeRateFile(bytes);
    QVERIFY(text.startsWith(QStringLiteral("\uFFFD title")));
    QVERIFY(text.endsWith(QStringLiteral("\uFFFD")));

    const auto grid = RateGrid::fromBytes(bytes);
    QCOMPARE(grid.n1(), qint16(1));
    QCOMPARE(column(grid, 0), cells("2011-07-07", rates("0.50", "3.50")));

    // Valid UTF-8 that holds the heading, but also bytes that are not UTF-8:
    // read as GBK, where the UTF-8 heading is no heading.
    const QByteArray mixed = table("2011-07-07", rates("0.50", "3.50")).toUtf8() + "\xFF\r\n";
    QCOMPARE(RateGrid::fromBytes(mixed).n1(), qint16(0));
}

void TestRateGrid::gbkDecodesAsOneCall_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII only, longer than eight bytes") << QByteArray("0.72\r\n2.25\r\n3.60\r\n");
    QTest::newRow("heading") << gbk("人民币存款利率表2004-10-29\r\n");
    QTest::newRow("trail byte in the ASCII range") << QByteArray("\x81\x41\x41");
    QTest::newRow("invalid trail byte below 0x40") << QByteArray("\x81\x20"
                                                                 "x");
    QTest::newRow("0xFF after a lead byte") << QByteArray("\x81\xFF\x41");
    QTest::newRow("0x80 alone") << QByteArray("\x80\x81\x41"
                                              "z");
    QTest::newRow("0xFF alone") << QByteArray("a\xFF"
                                              "b");
    QTest::newRow("lone lead byte at the end") << QByteArray("abcdefghij\xB0");
    QTest::newRow("lead byte, then NUL") << QByteArray("\xB0\0a", 3);
    QTest::newRow("only a lead byte") << QByteArray("\xB0");
    QTest::newRow("empty") << QByteArray();
}

// Decoding ASCII runs apart gives what one call to the decoder gives.
void TestRateGrid::gbkDecodesAsOneCall()
{
    QFETCH(QByteArray, bytes);
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    QString expected = decoder(bytes + '\n');
    expected.chop(1);
    QCOMPARE(decodeGbk(bytes), expected);
}

void TestRateGrid::loadsFromFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(rateFilePath(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbk(table("2011-07-07", rates("0.50", "3.50"))));
    file.close();

    QCOMPARE(rateFilePath(dir.path()), dir.path() + "/intr.txt");
    const auto grid = RateGrid::loadFolder(dir.path());
    QCOMPARE(grid.n1(), qint16(1));
    QCOMPARE(grid.cell(4, 0), Cell("3.50"));
}

void TestRateGrid::unreadableFileGivesEmptyGrid()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("intr.txt"));

    const auto folderNamedIntr = RateGrid::loadFolder(dir.path());
    QCOMPARE(folderNamedIntr.tableCount(), 0);
    QCOMPARE(folderNamedIntr.n1(), qint16(-1));

    const auto missing = RateGrid::loadFile(dir.filePath("missing.txt"));
    QCOMPARE(missing.tableCount(), 0);
    QCOMPARE(missing.n1(), qint16(-1));
}

void TestRateGrid::shippedFile()
{
    QFile file(SHIPPED_RATE_FILE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // GBK with CR LF line ends, the last line included.
    QVERIFY(bytes.startsWith(gbk("人民币存款利率表2004-10-29\r\n")));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));

    const auto grid = RateGrid::loadFile(SHIPPED_RATE_FILE);
    QCOMPARE(grid.n1(), qint16(17));
    QCOMPARE(readNumber(grid.cell(kDemandRow, 0)), std::optional(0.72));
    QCOMPARE(readNumber(grid.cell(7, 15)), std::optional(5.25));
    QCOMPARE(grid.cell(kDateRow, 16), Cell("2011-07-07"));

    QDate previous;
    for (int table = 0; table < grid.tableCount(); ++table) {
        const auto date = readDate(grid.cell(kDateRow, table));
        QVERIFY2(date.has_value(), qPrintable(cellText(grid.cell(kDateRow, table))));
        QVERIFY2(*date > previous, qPrintable(date->toString(Qt::ISODate)));
        previous = *date;
        for (int row = 1; row < kRows; ++row) {
            const Cell rate = grid.cell(row, table);
            QVERIFY2(readNumber(rate).has_value(), qPrintable(cellText(rate)));
            // Rates are written with two decimals.
            QCOMPARE(rate->size() - rate->indexOf(u'.'), 3);
        }
    }
}

// The help page gives the tables published after the shipped file, ready to
// paste at its end.
void TestRateGrid::helpPageTablesExtendTheShippedFile()
{
    QFile help(HELP_PAGE);
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    const qsizetype start = page.indexOf("<pre>人民币存款利率表2012-06-08");
    QVERIFY(start >= 0);
    const QString pasted = page.mid(start + 5, page.indexOf("</pre>", start) - start - 5);

    QFile shipped(SHIPPED_RATE_FILE);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const auto grid = RateGrid::fromBytes(shipped.readAll() + gbk(pasted).replace("\n", "\r\n"));

    QCOMPARE(grid.n1(), qint16(25));
    QCOMPARE(grid.cell(kDateRow, 17), Cell("2012-06-08"));
    QCOMPARE(column(grid, 24),
             (QList<Cell>{Cell("2015-10-24"), Cell("0.35"), Cell("1.10"), Cell("1.30"),
                          Cell("1.50"), Cell("2.10"), Cell("2.75"), Cell("")}));
    QDate previous;
    for (int table = 0; table < grid.tableCount(); ++table) {
        const auto date = readDate(grid.cell(kDateRow, table));
        QVERIFY(date && *date > previous);
        previous = *date;
        for (int row = 1; row < kRows - 1; ++row)
            QVERIFY(readNumber(grid.cell(row, table)).has_value());
    }
    // No five-year rate from 2014-11-22 on.
    QCOMPARE(grid.cell(7, 19), Cell(""));
    QCOMPARE(grid.cell(7, 18), Cell("4.75"));
}

QTEST_APPLESS_MAIN(TestRateGrid)
#include "tst_rate_grid.moc"
