// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's files on disk: saved whole or not at all, kept when they do not
// read or changed elsewhere, and every failure said in words that help.
#include "present/texts.h"
#include "store/book_store.h"
#include "store/qt_text.h"
#include "support/book_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using calc::BookDeposit;
using store::BookStore;

namespace {

const QDate kToday(2026, 12, 22);

BookDeposit deposit(const char *bank, double amount)
{
    return BookDeposit{bank, amount, &calc::kTerms[2], ratedata::Date(2026, 3, 1), {}};
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files in a folder, by name.
QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

// A book's temporary folder, which takes the book's lock file with it: the
// lock file stays on disk after its lock is let go.
struct Folder : QTemporaryDir
{
    Folder() = default;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    ~Folder() { QFile::remove(BookStore(path()).lockPath()); }
};

calc::NewRates offerOf(const QString &bank)
{
    calc::NewRates offers;
    fixtures::put(offers, "一年", 1.30, store::utf8(bank));
    return offers;
}

// A 新利率.csv whose second line does not read.
QByteArray brokenOffers()
{
    return QByteArray::fromStdString(calc::newRatesCsv({})) +
           QStringLiteral("一年,abc,某农商行\r\n").toUtf8();
}

// The child that holds a book: started as "tst_book_store --hold <folder>",
// it opens the book, says whether it holds it, and waits to be killed.
const char kHold[] = "--hold";

int holdBook(const QString &folder)
{
    BookStore store(folder);
    store.open();
    std::puts(store.writable() ? "held" : "not held");
    std::fflush(stdout);
    // Until the test kills it, or ends without doing so.
    while (std::getchar() != EOF) {
    }
    return 0;
}

#ifdef Q_OS_LINUX
// Runs `call` with files limited to 4 KiB, as on a disk that is full.
template <typename Call>
auto onAFullDisk(Call call)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto result = call();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);
    return result;
}
#endif

enum class Outside { Append, SameSize, Write, Remove };

} // namespace

Q_DECLARE_METATYPE(Outside)

class TestBookStore : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void unreadableFileIsLeftAlone();
    void folderThatCannotBeWritten_data();
    void folderThatCannotBeWritten();
    void failingSaveKeepsThePreviousFile();
    void twoCopiesAtOnce();
    void bothFilesOrNeither_data();
    void bothFilesOrNeither();
    void failureSaysWhatToDo_data();
    void failureSaysWhatToDo();
    void folderThatCannotBeMadeSaysWhy_data();
    void folderThatCannotBeMadeSaysWhy();
    void fullDiskSaysToFreeSpace();
    void refusalsSayWhatToDo();
    void exportSaysWhy();
    void keepsTheLastGoodFile();
    void openRemovesTemporaryFiles();
    void lockFileLeftBehindHoldsNothing();
    void killedHolderLeavesTheBookWritable();
    void changeOnDiskIsNotWrittenOver_data();
    void changeOnDiskIsNotWrittenOver();
    void brokenOffersKeepTheDeposits();
    void newBookLeavesTheBakAlone();
};

// Nothing is written until the first save; what was saved reads back.
void TestBookStore::roundTrip()
{
    Folder dir;
    const QString folder = dir.filePath("data/rollover");
    calc::NewRates offers;
    fixtures::put(offers, "一年", 1.30, "某农商行");
    {
        BookStore store(folder);
        store.open();
        QVERIFY(store.writable());
        QVERIFY(store.deposits().empty());
        QVERIFY(!QDir(folder).exists());
        // An offer before the first deposit writes nothing.
        QCOMPARE(store.save({}, offers), std::nullopt);
        QVERIFY(!QDir(folder).exists());

        QCOMPARE(store.save({deposit("甲", 10000), deposit("乙", 20000)}, offers), std::nullopt);
        QVERIFY(bytesOf(store.bookPath()).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{QStringLiteral("存单簿.csv"), QStringLiteral("新利率.csv")}));
    }
    BookStore again(folder);
    again.open();
    QVERIFY(again.writable());
    QVERIFY(again.deposits() == (std::vector{deposit("甲", 10000), deposit("乙", 20000)}));
    QVERIFY(again.newRates() == offers);
}

// A file edited into something unreadable opens read-only, is never
// written, and a new book keeps it under a dated name.
void TestBookStore::unreadableFileIsLeftAlone()
{
    Folder dir;
    BookStore store(dir.path());
    const QByteArray edited =
        QByteArray("\xEF\xBB\xBF") + QStringLiteral("银行或备注,金额,存期,起存日,存入利率\r\n"
                                                    "甲,10000,一年,2026-03-01,\r\n"
                                                    "乙,10000元,一年,2026-03-01,\r\n")
                                         .toUtf8();
    write(store.bookPath(), edited);
    // A file already dated today stays too.
    write(dir.filePath(QStringLiteral("存单簿-2026-12-22.csv")), "older");

    store.open();
    QCOMPARE(store.access(), BookStore::Access::Unreadable);
    QCOMPARE(store.bookProblems().size(), std::size_t(1));
    QCOMPARE(store.bookProblems().front().line, 3);
    QVERIFY(store.newRatesProblems().empty());
    QCOMPARE(store.deposits().size(), std::size_t(1)); // shown, read-only
    QVERIFY(store.save({deposit("丙", 1)}, {}).has_value());
    QCOMPARE(bytesOf(store.bookPath()), edited);

    const BookStore::Renamed renamed = store.startNewBook(kToday);
    QCOMPARE(renamed.error, std::nullopt);
    const QString kept = dir.filePath(QStringLiteral("存单簿-2026-12-22-2.csv"));
    QCOMPARE(renamed.newName, QDir::toNativeSeparators(kept));
    QCOMPARE(bytesOf(kept), edited);
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("存单簿-2026-12-22.csv"))), QByteArray("older"));
    QVERIFY(store.writable());
    QVERIFY(store.deposits().empty());
    QCOMPARE(store.save({deposit("丙", 1)}, {}), std::nullopt);
}

void TestBookStore::folderThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("readOnlyFolder"); // else a file where the folder should be
    QTest::newRow("a file in the folder's place") << false;
    QTest::newRow("a read-only folder") << true;
}

void TestBookStore::folderThatCannotBeWritten()
{
    QFETCH(bool, readOnlyFolder);
    Folder dir;
    const QString folder = dir.filePath("book");
    if (readOnlyFolder) {
#ifdef Q_OS_LINUX
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders; the other row runs here");
#else
        QSKIP("Windows folders have no read-only permission for their owner");
#endif
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        write(folder, "not a folder");
    }
    BookStore store(folder);
    store.open();
    const auto error = store.save({deposit("甲", 10000)}, {});
    QVERIFY(error.has_value());
    QVERIFY2(error->contains(QDir::toNativeSeparators(folder)), qPrintable(*error));
    QVERIFY(store.deposits().empty());
    if (readOnlyFolder) {
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
}

// A disk that fills while the book is written: the save says so, and the
// file saved before stays whole.
void TestBookStore::failingSaveKeepsThePreviousFile()
{
#ifdef Q_OS_LINUX
    Folder dir;
    BookStore store(dir.path());
    store.open();
    QCOMPARE(store.save({deposit("甲", 10000)}, {}), std::nullopt);
    const QByteArray before = bytesOf(store.bookPath());

    std::vector<BookDeposit> many(2000, deposit("乙", 20000));
    // Files may grow to 4 KiB: the larger book does not fit.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = store.save(many, {});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    QVERIFY(error.has_value());
    QCOMPARE(bytesOf(store.bookPath()), before);
    QVERIFY(store.deposits() == std::vector{deposit("甲", 10000)});
    // No half-written file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("存单簿.csv")});
#else
    QSKIP("A file size limit stands in for a full disk on Linux only");
#endif
}

// The first copy holds the book; a second reads it but cannot save, until
// the first is gone.
void TestBookStore::twoCopiesAtOnce()
{
    Folder dir;
    auto first = std::make_unique<BookStore>(dir.path());
    first->open();
    QCOMPARE(first->save({deposit("甲", 10000)}, {}), std::nullopt);

    BookStore second(dir.path());
    second.open();
    QCOMPARE(second.access(), BookStore::Access::InUse);
    QCOMPARE(second.deposits().size(), std::size_t(1));
    QVERIFY(second.save({}, {}).has_value());
    QVERIFY(!second.setLastReminded(kToday));
    QCOMPARE(first->deposits().size(), std::size_t(1));

    first.reset();
    second.open();
    QVERIFY(second.writable());
    QCOMPARE(second.save({}, {}), std::nullopt);
}

void TestBookStore::bothFilesOrNeither_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a folder where 新利率.csv should be
    QTest::newRow("新利率.csv does not fit on the disk") << true;
    QTest::newRow("a folder in the place of 新利率.csv") << false;
}

// A change whose second file fails leaves both files as they were, and
// says which one failed and why.
void TestBookStore::bothFilesOrNeither()
{
    QFETCH(bool, fullDisk);
#ifndef Q_OS_LINUX
    if (fullDisk)
        QSKIP("A file size limit stands in for a full disk on Linux only");
#endif
    Folder dir;
    BookStore store(dir.path());
    store.open();
    const calc::NewRates before = fullDisk ? offerOf(QStringLiteral("某农商行")) : calc::NewRates{};
    QCOMPARE(store.save({deposit("甲", 10000)}, before), std::nullopt);
    const QByteArray book = bytesOf(store.bookPath());
    const QByteArray offers = bytesOf(store.newRatesPath());
    if (!fullDisk)
        QVERIFY(QDir().mkpath(QDir(store.newRatesPath()).filePath(QStringLiteral("里面"))));

    // A bank's name longer than the disk has room for, in the second file.
    const calc::NewRates after = offerOf(QString(3000, QChar(u'行')));
    const std::vector changed{deposit("甲", 10000), deposit("乙", 20000)};
    const auto save = [&] { return store.save(changed, after); };
#ifdef Q_OS_LINUX
    const auto error = fullDisk ? onAFullDisk(save) : save();
#else
    const auto error = save();
#endif
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(QDir::toNativeSeparators(store.newRatesPath()) + u'\n' +
                               (fullDisk ? store::qtext(present::texts::kDiskFull)
                                         : store::qtext(present::texts::kFolderInTheWay))),
             qPrintable(*error));
    QCOMPARE(bytesOf(store.bookPath()), book);
    if (fullDisk)
        QCOMPARE(bytesOf(store.newRatesPath()), offers);
    else
        QVERIFY(QFileInfo(store.newRatesPath()).isDir());
    QVERIFY(store.deposits() == std::vector{deposit("甲", 10000)});
    QVERIFY(store.newRates() == before);
    // No temporary file is left, and a .bak, where there is one, is the book.
    const QStringList expected{QStringLiteral("存单簿.csv"), QStringLiteral("存单簿.csv.bak"),
                               QStringLiteral("新利率.csv")};
    for (const QString &name : filesIn(dir.path()))
        QVERIFY2(expected.contains(name), qPrintable(name));
    if (QFileInfo::exists(store.bookPath() + ".bak"))
        QCOMPARE(bytesOf(store.bookPath() + ".bak"), book);
}

void TestBookStore::failureSaysWhatToDo_data()
{
    QTest::addColumn<long>("code");
    QTest::addColumn<QString>("todo");
    using namespace present::texts;
#ifdef Q_OS_WIN
    QTest::newRow("ERROR_DISK_FULL") << long(ERROR_DISK_FULL) << store::qtext(kDiskFull);
    QTest::newRow("ERROR_HANDLE_DISK_FULL")
        << long(ERROR_HANDLE_DISK_FULL) << store::qtext(kDiskFull);
    QTest::newRow("ERROR_WRITE_PROTECT")
        << long(ERROR_WRITE_PROTECT) << store::qtext(kReadOnlyDisk);
    QTest::newRow("ERROR_SHARING_VIOLATION")
        << long(ERROR_SHARING_VIOLATION) << store::qtext(kFileInUse);
    QTest::newRow("ERROR_LOCK_VIOLATION") << long(ERROR_LOCK_VIOLATION) << store::qtext(kFileInUse);
    QTest::newRow("ERROR_ACCESS_DENIED")
        << long(ERROR_ACCESS_DENIED) << store::qtext(kNoPermission);
    QTest::newRow("ERROR_PATH_NOT_FOUND") << long(ERROR_PATH_NOT_FOUND) << store::qtext(kNoFolder);
    QTest::newRow("ERROR_INVALID_FUNCTION")
        << long(ERROR_INVALID_FUNCTION) << store::qtext(kCannotWrite);
#else
    QTest::newRow("ENOSPC") << long(ENOSPC) << store::qtext(kDiskFull);
    QTest::newRow("EDQUOT") << long(EDQUOT) << store::qtext(kDiskFull);
    QTest::newRow("EFBIG") << long(EFBIG) << store::qtext(kDiskFull);
    QTest::newRow("EROFS") << long(EROFS) << store::qtext(kReadOnlyDisk);
    QTest::newRow("ETXTBSY") << long(ETXTBSY) << store::qtext(kFileInUse);
    QTest::newRow("EACCES") << long(EACCES) << store::qtext(kNoPermission);
    QTest::newRow("EPERM") << long(EPERM) << store::qtext(kNoPermission);
    QTest::newRow("ENOTDIR") << long(ENOTDIR) << store::qtext(kFileInTheWay);
    QTest::newRow("EISDIR") << long(EISDIR) << store::qtext(kFolderInTheWay);
    QTest::newRow("ENOENT") << long(ENOENT) << store::qtext(kNoFolder);
    QTest::newRow("EIO") << long(EIO) << store::qtext(kCannotWrite);
#endif
}

// Each system error is said in a sentence of our own after the file's
// path, the system's words on a line after it.
void TestBookStore::failureSaysWhatToDo()
{
    QFETCH(long, code);
    QFETCH(QString, todo);
    const QString path = QDir::toNativeSeparators(QStringLiteral("/存单簿/新利率.csv"));
    const std::string utf8Path = store::utf8(path);
    QCOMPARE(
        store::qtext(present::texts::fileNotWritten(utf8Path, store::failureOf(code), "words")),
        path + u'\n' + todo + QStringLiteral("\nwords"));
    QCOMPARE(store::qtext(present::texts::fileNotWritten(utf8Path, store::failureOf(code), {})),
             path + u'\n' + todo);
}

void TestBookStore::folderThatCannotBeMadeSaysWhy_data()
{
    QTest::addColumn<QString>("inTheWay"); // the file, in the temporary folder
    QTest::addColumn<QString>("folder");   // the book's, below it
    QTest::newRow("a file in the folder's place") << QStringLiteral("book") << QString();
    QTest::newRow("a path through a file")
        << QStringLiteral("文件") << QStringLiteral("data/rollover");
}

// The folder a first save makes: the file in its way is named, and what
// to do about it.
void TestBookStore::folderThatCannotBeMadeSaysWhy()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, folder);
    Folder dir;
    const QString file = dir.filePath(inTheWay);
    write(file, "not a folder");
    BookStore store(QDir(file).filePath(folder));
    store.open();
    const auto error = store.save({deposit("甲", 10000)}, {});
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(QDir::toNativeSeparators(file) + u'\n' +
                               store::qtext(present::texts::kFileInTheWay) + u'\n'),
             qPrintable(*error));
    QCOMPARE(filesIn(dir.path()), QStringList{inTheWay});
    QCOMPARE(bytesOf(file), QByteArray("not a folder"));
}

// A disk that fills while the book is written: the saver is told to free
// some space.
void TestBookStore::fullDiskSaysToFreeSpace()
{
#ifdef Q_OS_LINUX
    Folder dir;
    BookStore store(dir.path());
    store.open();
    QCOMPARE(store.save({deposit("甲", 10000)}, {}), std::nullopt);
    const std::vector<BookDeposit> many(2000, deposit("乙", 20000));
    const auto error = onAFullDisk([&] { return store.save(many, {}); });
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(QDir::toNativeSeparators(store.bookPath()) + u'\n' +
                               store::qtext(present::texts::kDiskFull) + u'\n'),
             qPrintable(*error));
#else
    QSKIP("A file size limit stands in for a full disk on Linux only");
#endif
}

// A save or a new book that the store refuses says why, and what to do.
void TestBookStore::refusalsSayWhatToDo()
{
    using namespace present::texts;
    Folder dir;
    BookStore first(dir.path());
    first.open();
    QCOMPARE(first.save({deposit("甲", 10000)}, {}), std::nullopt);
    const QString book = QDir::toNativeSeparators(first.bookPath());
    QCOMPARE(first.startNewBook(kToday).error, book + u'\n' + store::qtext(kNothingToSetAside));

    BookStore second(dir.path());
    second.open();
    QCOMPARE(second.startNewBook(kToday).error, book + u'\n' + store::qtext(kBookHeldElsewhere));
    QCOMPARE(second.save({}, {}), book + u'\n' + store::qtext(kBookHeldElsewhere));

    append(first.bookPath(), QStringLiteral("乙,10000元,一年,2026-03-01,\r\n").toUtf8());
    first.open();
    QCOMPARE(first.access(), BookStore::Access::Unreadable);
    QCOMPARE(first.save({deposit("丙", 1)}, {}), book + u'\n' + store::qtext(kBookUnreadableHint));
}

// The export writes through writeWhole: a folder that is not there, and a
// folder in the file's place, are said as a save's failures are.
void TestBookStore::exportSaysWhy()
{
    Folder dir;
    const QString nowhere = dir.filePath(QStringLiteral("没有的文件夹/导出.csv"));
    auto error = store::writeWhole(nowhere, "bytes");
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(QDir::toNativeSeparators(nowhere) + u'\n' +
                               store::qtext(present::texts::kNoFolder)),
             qPrintable(*error));

    const QString folder = dir.filePath(QStringLiteral("导出.csv"));
    QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("里面"))));
    error = store::writeWhole(folder, "bytes");
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(QDir::toNativeSeparators(folder) + u'\n' +
                               store::qtext(present::texts::kFolderInTheWay)),
             qPrintable(*error));
    QVERIFY(filesIn(dir.path()).isEmpty());

    const QString exported = dir.filePath(QStringLiteral("存单簿-2026-12-22.csv"));
    QCOMPARE(store::writeWhole(exported, "first"), std::nullopt);
    QCOMPARE(store::writeWhole(exported, "second"), std::nullopt);
    QCOMPARE(bytesOf(exported), QByteArray("second"));
    // An export keeps no .bak.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("存单簿-2026-12-22.csv")});
}

// Each save keeps the files it replaces, whole, as .bak.
void TestBookStore::keepsTheLastGoodFile()
{
    Folder dir;
    BookStore store(dir.path());
    store.open();
    const QString bookBak = store.bookPath() + ".bak";
    const QString offersBak = store.newRatesPath() + ".bak";
    QCOMPARE(store.save({deposit("甲", 10000)}, offerOf(QStringLiteral("一"))), std::nullopt);
    QVERIFY(!QFileInfo::exists(bookBak));
    QVERIFY(!QFileInfo::exists(offersBak));

    std::vector<BookDeposit> deposits{deposit("甲", 10000)};
    for (const char *bank : {"乙", "丙", "丁"}) {
        const QByteArray book = bytesOf(store.bookPath());
        const QByteArray offers = bytesOf(store.newRatesPath());
        // A longer .bak than the file it is replaced with keeps nothing.
        write(bookBak, QByteArray(10000, 'x'));
        deposits.push_back(deposit(bank, 20000));
        QCOMPARE(store.save(deposits, offerOf(QString::fromUtf8(bank))), std::nullopt);
        QCOMPARE(bytesOf(bookBak), book);
        QCOMPARE(bytesOf(offersBak), offers);
        QVERIFY(bytesOf(store.bookPath()) != book);
    }
    QCOMPARE(filesIn(dir.path()),
             (QStringList{QStringLiteral("存单簿.csv"), QStringLiteral("存单簿.csv.bak"),
                          QStringLiteral("新利率.csv"), QStringLiteral("新利率.csv.bak")}));
}

// The temporary files of a save cut short go at the next opening by the
// copy that holds the book; nothing else in the folder does.
void TestBookStore::openRemovesTemporaryFiles()
{
    Folder dir;
    BookStore holder(dir.path());
    holder.open();
    QVERIFY(holder.writable());
    QCOMPARE(holder.save({deposit("甲", 10000)}, {}), std::nullopt);
    const QStringList left{QStringLiteral("存单簿.csv.Ab12Cd"), QStringLiteral("新利率.csv.x9Y8z7"),
                           QStringLiteral("上次提醒.txt.QWERTY")};
    const QStringList others{
        QStringLiteral("存单簿.csv"),       QStringLiteral("存单簿.csv.bak"),
        QStringLiteral("存单簿.csv.abc"),   QStringLiteral("存单簿.csv.Ab12Cd.txt"),
        QStringLiteral("别的.csv.Ab12Cd"),  QStringLiteral("存单簿-2026-12-22.csv"),
        QStringLiteral("存单簿.csv.Ab-2Cd")};
    for (const QString &name : left + others)
        if (name != QStringLiteral("存单簿.csv"))
            write(dir.filePath(name), "x");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("新利率.csv.folder"))));
    QStringList all = left + others;
    all.sort();

    BookStore second(dir.path());
    second.open();
    QCOMPARE(second.access(), BookStore::Access::InUse);
    QCOMPARE(filesIn(dir.path()), all);

    holder.open();
    QStringList kept = others;
    kept.sort();
    QCOMPARE(filesIn(dir.path()), kept);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("新利率.csv.folder"))).isDir());
    QVERIFY(holder.writable());
    QVERIFY(holder.deposits() == std::vector{deposit("甲", 10000)});
}

// Only a held lock holds the book: a lock file left on disk, even one that
// names this very process as a restarted program's may, holds nothing.
void TestBookStore::lockFileLeftBehindHoldsNothing()
{
    Folder dir;
    BookStore store(dir.path());
    write(store.lockPath(), QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                QCoreApplication::applicationName().toUtf8() + '\n' +
                                QSysInfo::machineHostName().toUtf8() + '\n');
    store.open();
    QCOMPARE(store.access(), BookStore::Access::Writable);
    QCOMPARE(store.save({deposit("甲", 10000)}, {}), std::nullopt);
}

// A copy killed while it holds the book leaves it writable for the next
// one at once; while it lives, another copy only reads.
void TestBookStore::killedHolderLeavesTheBookWritable()
{
    Folder dir;
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(kHold), dir.path()});
    QVERIFY(holder.waitForStarted());
    QVERIFY(holder.waitForReadyRead(60000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

    BookStore store(dir.path());
    store.open();
    QCOMPARE(store.access(), BookStore::Access::InUse);
    const auto refused = store.save({deposit("甲", 10000)}, {});
    QVERIFY(refused.has_value());
    QVERIFY2(refused->contains(store::qtext(present::texts::kBookHeldElsewhere)),
             qPrintable(*refused));

    holder.kill();
    QVERIFY(holder.waitForFinished(60000));
    store.open();
    QCOMPARE(store.access(), BookStore::Access::Writable);
    QCOMPARE(store.save({deposit("甲", 10000)}, {}), std::nullopt);
}

void TestBookStore::changeOnDiskIsNotWrittenOver_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Outside>("change");
    const QString book = QStringLiteral("存单簿.csv");
    const QString offers = QStringLiteral("新利率.csv");
    QTest::newRow("a row added to the book") << book << Outside::Append;
    QTest::newRow("an amount changed, the size kept") << book << Outside::SameSize;
    QTest::newRow("the book removed") << book << Outside::Remove;
    QTest::newRow("the offers written") << offers << Outside::Write;
    QTest::newRow("an offer added") << offers << Outside::Append;
    QTest::newRow("the offers removed") << offers << Outside::Remove;
}

// A file another program changed after the store read it is not written
// over; read again, it is saved as usual.
void TestBookStore::changeOnDiskIsNotWrittenOver()
{
    QFETCH(QString, name);
    QFETCH(Outside, change);
    Folder dir;
    BookStore store(dir.path());
    store.open();
    QVERIFY(!store.changedOnDisk());
    QCOMPARE(store.save({deposit("甲", 10000)}, offerOf(QStringLiteral("某农商行"))), std::nullopt);
    QVERIFY(!store.changedOnDisk());

    const QString path = dir.filePath(name);
    const bool book = name == QStringLiteral("存单簿.csv");
    if (change == Outside::Append)
        append(path, book ? QStringLiteral("丙,30000,一年,2026-03-01,\r\n").toUtf8()
                          : QStringLiteral("二年,1.5,某银行\r\n").toUtf8());
    else if (change == Outside::SameSize)
        write(path, bytesOf(path).replace("10000", "90000"));
    else if (change == Outside::Write)
        write(path,
              QByteArray::fromStdString(calc::newRatesCsv(offerOf(QStringLiteral("别的银行")))));
    else
        QVERIFY(QFile::remove(path));
    const QByteArray outside = bytesOf(path);
    QVERIFY(store.changedOnDisk());

    const std::vector changed{deposit("甲", 10000), deposit("乙", 20000)};
    QCOMPARE(store.save(changed, offerOf(QStringLiteral("某农商行"))),
             store::qtext(present::texts::changedElsewhere(
                 store::utf8(QDir::toNativeSeparators(path)), store::utf8(name))));
    QCOMPARE(bytesOf(path), outside);
    QCOMPARE(QFileInfo::exists(path), change != Outside::Remove);

    // Read again, the outside change is there and the next save keeps it.
    store.open();
    QVERIFY(!store.changedOnDisk());
    std::vector deposits = store.deposits();
    deposits.push_back(deposit("乙", 20000));
    QCOMPARE(store.save(deposits, store.newRates()), std::nullopt);
    BookStore again(dir.path());
    again.open();
    QVERIFY(again.deposits() == deposits);
    QCOMPARE(again.deposits().size(), std::size_t(book && change == Outside::Append   ? 3
                                                  : book && change == Outside::Remove ? 1
                                                                                      : 2));
}

// A good 存单簿.csv beside a 新利率.csv that does not read: the deposits
// can be changed and are kept, the offers are not written, and a new book
// sets aside 新利率.csv alone.
void TestBookStore::brokenOffersKeepTheDeposits()
{
    Folder dir;
    {
        BookStore first(dir.path());
        first.open();
        QCOMPARE(first.save({deposit("甲", 10000), deposit("乙", 20000)}, {}), std::nullopt);
    }
    BookStore store(dir.path());
    write(store.newRatesPath(), brokenOffers());
    store.open();
    QCOMPARE(store.access(), BookStore::Access::Writable);
    QVERIFY(!store.offersWritable());
    QVERIFY(store.bookProblems().empty());
    QCOMPARE(store.newRatesProblems().size(), std::size_t(1));
    QCOMPARE(store.newRatesProblems().front().line, 2);
    QCOMPARE(store.deposits().size(), std::size_t(2));

    const std::vector three{deposit("甲", 10000), deposit("乙", 20000), deposit("丙", 30000)};
    QCOMPARE(store.save(three, offerOf(QStringLiteral("某银行"))), std::nullopt);
    QCOMPARE(bytesOf(store.newRatesPath()), brokenOffers());
    QVERIFY(!QFileInfo::exists(store.newRatesPath() + ".bak"));
    QVERIFY(store.deposits() == three);
    const QByteArray book = bytesOf(store.bookPath());

    const BookStore::Renamed renamed = store.startNewBook(kToday);
    QCOMPARE(renamed.error, std::nullopt);
    const QString kept = dir.filePath(QStringLiteral("新利率-2026-12-22.csv"));
    QCOMPARE(renamed.newName, QDir::toNativeSeparators(kept));
    QCOMPARE(bytesOf(kept), brokenOffers());
    QCOMPARE(bytesOf(store.bookPath()), book);
    QVERIFY(store.deposits() == three);
    QVERIFY(store.offersWritable());

    QCOMPARE(store.save(three, offerOf(QStringLiteral("某银行"))), std::nullopt);
    BookStore again(dir.path());
    again.open();
    QVERIFY(again.deposits() == three);
    QVERIFY(again.newRates() == offerOf(QStringLiteral("某银行")));
}

// A new book sets aside the book that does not read, never its .bak.
void TestBookStore::newBookLeavesTheBakAlone()
{
    Folder dir;
    BookStore store(dir.path());
    const QByteArray lastGood =
        QByteArray::fromStdString(calc::depositsCsv({deposit("甲", 10000)}));
    write(store.bookPath() + ".bak", lastGood);
    const QByteArray broken = lastGood + QStringLiteral("乙,10000元,一年,2026-03-01,\r\n").toUtf8();
    write(store.bookPath(), broken);
    store.open();
    QCOMPARE(store.access(), BookStore::Access::Unreadable);

    const BookStore::Renamed renamed = store.startNewBook(kToday);
    QCOMPARE(renamed.error, std::nullopt);
    const QString kept = dir.filePath(QStringLiteral("存单簿-2026-12-22.csv"));
    QCOMPARE(renamed.newName, QDir::toNativeSeparators(kept));
    QCOMPARE(bytesOf(kept), broken);
    QCOMPARE(bytesOf(store.bookPath() + ".bak"), lastGood);
    QCOMPARE(filesIn(dir.path()), (QStringList{QStringLiteral("存单簿-2026-12-22.csv"),
                                               QStringLiteral("存单簿.csv.bak")}));
    QVERIFY(store.writable());
    QVERIFY(store.deposits().empty());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String(kHold))
        return holdBook(arguments[2]);
    TestBookStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_book_store.moc"
