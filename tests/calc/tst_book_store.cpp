// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/book_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using calc::BookDeposit;
using calc::BookStore;

namespace {

const QDate kToday(2026, 12, 22);

BookDeposit deposit(const char *bank, double amount)
{
    return BookDeposit{QString::fromUtf8(bank), amount, &calc::kTerms[2], QDate(2026, 3, 1), {}};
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

} // namespace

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
};

// Nothing is written until the first save; what was saved reads back.
void TestBookStore::roundTrip()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data/rollover");
    calc::NewRates offers;
    offers.offers[3] = calc::Offer{1.30, QStringLiteral("某农商行")};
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
    QTemporaryDir dir;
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
    QTemporaryDir dir;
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
    QTemporaryDir dir;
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
    QTemporaryDir dir;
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

QTEST_APPLESS_MAIN(TestBookStore)
#include "tst_book_store.moc"
