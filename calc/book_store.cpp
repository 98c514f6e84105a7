// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/book_store.h"

#include "calc/texts.h"
#include "ratedata/value_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace calc {

namespace {

// Keeps the deposit book's two CSV files and the reminder date in one folder, guarded by a lock
// file. open() has to run first: it takes the lock, reads both CSV files into the members and sets
// m_access, which save() and setLastReminded() check before they write through writeWhole().
// startNewBook() renames the CSV files that did not read and then runs open() again.
const QString kBookFile = QStringLiteral("存单簿.csv");
const QString kNewRatesFile = QStringLiteral("新利率.csv");
const QString kRemindedFile = QStringLiteral("上次提醒.txt");

// What a file holds; none where it exists but cannot be read, and empty
// where it does not exist.
std::optional<QByteArray> contents(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

// "存单簿-2026-12-22.csv", or with -2, -3 … where that name is taken.
QString datedName(const QDir &folder, const QString &name, QDate today)
{
    const QFileInfo info(name);
    const QString stem = info.completeBaseName() + u'-' + ratedata::dateText(today);
    QString dated = stem + u'.' + info.suffix();
    // QFile::rename() refuses a target that exists, so the loop runs until a name is free.
    for (int n = 2; folder.exists(dated); ++n)
        dated = stem + u'-' + QString::number(n) + u'.' + info.suffix();
    return dated;
}

} // namespace

BookStore::BookStore(QString folder)
    : m_folder(std::move(folder))
{
}

BookStore::~BookStore() = default;

QString BookStore::bookPath() const
{
    return QDir(m_folder).filePath(kBookFile);
}

QString BookStore::newRatesPath() const
{
    return QDir(m_folder).filePath(kNewRatesFile);
}

// Hashes the cleaned absolute path, so that copies given the same folder as a relative and as an
// absolute path meet at one lock file. The first 16 hex digits keep the name short and free of
// path separators.
QString BookStore::lockPath() const
{
    const QByteArray id =
        QCryptographicHash::hash(QDir::cleanPath(QDir(m_folder).absolutePath()).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QDir(QDir::tempPath()).filePath(QStringLiteral("rollover-book-") + id + ".lock");
}

void BookStore::open()
{
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(lockPath());
        // Only a lock whose program no longer runs is stale, however old.
        m_lock->setStaleLockTime(0);
    }
    // tryLock(0) does not wait for another copy. isLocked() is asked first because startNewBook()
    // calls open() with the lock already held, and a QLockFile must not be locked twice.
    const bool locked = m_lock->isLocked() || m_lock->tryLock(0);

    m_deposits.clear();
    m_newRates = {};
    m_bookProblems.clear();
    m_newRatesProblems.clear();

    QString error;
    if (const auto bytes = contents(bookPath(), &error)) {
        ReadDeposits read = readDepositsCsv(*bytes);
        m_deposits = std::move(read.deposits);
        m_bookProblems = std::move(read.problems);
    } else {
        m_bookProblems.push_back(FileProblem{0, error});
    }
    if (const auto bytes = contents(newRatesPath(), &error)) {
        ReadNewRates read = readNewRatesCsv(*bytes);
        m_newRates = read.newRates;
        m_newRatesProblems = std::move(read.problems);
    } else {
        m_newRatesProblems.push_back(FileProblem{0, error});
    }
    // A missing lock counts before unread lines. Problems in the new rates' file do not change the
    // access; they only turn off offersWritable().
    m_access = !locked                  ? Access::InUse
               : m_bookProblems.empty() ? Access::Writable
                                        : Access::Unreadable;
}

std::optional<QString> BookStore::save(const std::vector<BookDeposit> &deposits,
                                       const NewRates &newRates)
{
    if (!writable())
        return QDir::toNativeSeparators(bookPath());
    // Nothing is written until the first deposit: offers typed before it
    // are kept for this run only.
    if (deposits.empty() && !QFile::exists(bookPath())) {
        m_newRates = newRates;
        return std::nullopt;
    }
    if (!QDir().mkpath(m_folder))
        return QDir::toNativeSeparators(m_folder);
    if (auto error = writeWhole(bookPath(), depositsCsv(deposits)))
        return error;
    // The offers' file is written once there is one, or one to write.
    const bool anyOffer =
        std::any_of(newRates.offers.begin(), newRates.offers.end(),
                    [](const std::optional<Offer> &offer) { return offer.has_value(); });
    // The exists() test lets the removal of the last offer reach the disk; without it the old
    // offers would return at the next open(). offersWritable() keeps a file with unread lines from
    // being replaced.
    if (offersWritable() && (anyOffer || QFile::exists(newRatesPath()))) {
        if (auto error = writeWhole(newRatesPath(), newRatesCsv(newRates)))
            return error;
    }
    // The members change only after the writes have succeeded, so after an error deposits() and
    // newRates() still give the old values.
    m_deposits = deposits;
    if (offersWritable())
        m_newRates = newRates;
    return std::nullopt;
}

BookStore::Renamed BookStore::startNewBook(QDate today)
{
    Renamed renamed;
    if (m_access == Access::InUse || (m_bookProblems.empty() && m_newRatesProblems.empty())) {
        renamed.error = QDir::toNativeSeparators(bookPath());
        return renamed;
    }
    const QDir folder(m_folder);
    // Only a file that did not read is set aside.
    for (const QString &name : {kBookFile, kNewRatesFile}) {
        const bool unread =
            name == kBookFile ? !m_bookProblems.empty() : !m_newRatesProblems.empty();
        if (!unread || !folder.exists(name))
            continue;
        const QString dated = datedName(folder, name, today);
        if (!QFile::rename(folder.filePath(name), folder.filePath(dated))) {
            renamed.error = QDir::toNativeSeparators(folder.filePath(name));
            return renamed;
        }
        // The book comes first in the loop, so the offers' new name is reported only where the
        // book itself was not renamed.
        if (name == kBookFile || renamed.newName.isEmpty())
            renamed.newName = QDir::toNativeSeparators(folder.filePath(dated));
    }
    // The renamed files are now missing, which contents() takes as empty, so this clears their
    // problems while the lock stays held.
    open();
    return renamed;
}

std::optional<QDate> BookStore::lastReminded() const
{
    QFile file(QDir(m_folder).filePath(kRemindedFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // trimmed() drops the CR LF that setLastReminded() writes. Text that is no ISO date gives an
    // invalid day, which counts as never reminded.
    const QDate day = QDate::fromString(QString::fromUtf8(file.readAll()).trimmed(), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

bool BookStore::setLastReminded(QDate day)
{
    if (!writable() || !QDir().mkpath(m_folder))
        return false;
    return !writeWhole(QDir(m_folder).filePath(kRemindedFile),
                       ratedata::dateText(day).toUtf8() + "\r\n");
}

std::optional<QString> writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QDir::toNativeSeparators(path) + u'\n' + file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // Copied before cancelWriting(), which sets an error of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return QDir::toNativeSeparators(path) + u'\n' + error;
    }
    // commit() flushes what is still buffered before it replaces the old file, so a full disk may
    // show only here.
    if (!file.commit())
        return QDir::toNativeSeparators(path) + u'\n' + file.errorString();
    return std::nullopt;
}

QString defaultBookFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace calc
