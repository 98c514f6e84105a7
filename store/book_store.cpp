// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's files on disk: read at opening, both written whole on every change
// or neither, the last good ones kept, a file changed elsewhere left alone.
#include "store/book_store.h"

#include "present/texts.h"
#include "ratedata/value_text.h"
#include "store/gbk.h"
#include "store/qt_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace store {

namespace {

// A file that did not read as a whole: the system's words.
FileProblem wholeFileProblem(const QString &error)
{
    FileProblem problem;
    problem.value = utf8(error);
    return problem;
}

QByteArray bytesOf(const std::string &bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

const QString kBookFile = QStringLiteral("存单簿.csv");
const QString kNewRatesFile = QStringLiteral("新利率.csv");
const QString kRemindedFile = QStringLiteral("上次提醒.txt");
// The last good file beside each file a save replaces.
const QString kKeptSuffix = QStringLiteral(".bak");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

std::optional<QString> said(const QString &path, const SystemError &error)
{
    return qtext(
        present::texts::fileNotWritten(utf8(native(path)), error.failure, utf8(error.words)));
}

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

// A file as it is now, its bytes given where they were just read.
FileSeen seen(const QString &path, std::optional<QByteArray> bytes = std::nullopt)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    if (!bytes) {
        QFile file(path);
        bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return FileSeen{true, info.size(), info.lastModified(),
                    qHashBits(bytes->constData(), size_t(bytes->size()))};
}

// The temporary files of a save are named after the file they stand in
// for, a dot and six letters or digits, as "存单簿.csv.a1B2c3".
QString temporaryPath(QString path)
{
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    path += u'.';
    for (int i = 0; i < 6; ++i)
        path += letters.at(int(QRandomGenerator::global()->bounded(quint32(letters.size()))));
    return path;
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression temporary(QStringLiteral("^(%1|%2|%3)\\.[A-Za-z0-9]{6}$")
                                                  .arg(QRegularExpression::escape(kBookFile),
                                                       QRegularExpression::escape(kNewRatesFile),
                                                       QRegularExpression::escape(kRemindedFile)));
    return temporary.match(name).hasMatch();
}

void removeTemporaryFiles(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        if (isTemporaryName(name))
            QFile::remove(dir.filePath(name));
}

// Makes a folder and those above it that are not there.
std::optional<QString> makeFolders(const QString &folder)
{
    QStringList missing;
    for (QString at = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo(at).isDir();) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString &at : std::as_const(missing))
        if (const auto error = makeFolder(at))
            return said(at, *error);
    return std::nullopt;
}

// A file's new bytes, and whether the file it replaces is kept as .bak.
struct Change
{
    QString path;
    QByteArray bytes;
    bool keepPrevious = false;
};

// Files replaced together: all of them or, where one fails, none. The new
// files are written whole beside their places first; each file replaced
// stays aside until all are in place, and then becomes its .bak. The
// temporary files that are left are removed at the end.
class WholeChange
{
public:
    WholeChange() = default;
    ~WholeChange();
    WholeChange(const WholeChange &) = delete;
    WholeChange &operator=(const WholeChange &) = delete;

    // Writes each file's new bytes beside it, and sets aside what it holds.
    std::optional<QString> prepare(const std::vector<Change> &changes);
    // Puts each new file in its place, then keeps the files replaced as
    // .bak.
    std::optional<QString> commit();
    // A file was replaced and could not be put back: the change is half
    // saved.
    [[nodiscard]] bool partlySaved() const { return m_partlySaved; }

private:
    struct Step
    {
        QString path;
        QString next;  // the new bytes
        QString aside; // the file it replaces; none when it was not there
        bool keepPrevious = false;
    };
    using Make = std::function<std::optional<SystemError>(const QString &temporary)>;
    std::optional<QString> make(const QString &path, const Make &create, QString *temporary);
    std::optional<QString> setAside(const QString &path, QString *temporary);
    bool putBack(std::size_t replaced);

    std::vector<Step> m_steps;
    bool m_partlySaved = false;
    QStringList m_temporaries;
};

WholeChange::~WholeChange()
{
    for (const QString &path : std::as_const(m_temporaries))
        QFile::remove(path);
}

// Makes a temporary file for `path` under a name not yet taken.
std::optional<QString> WholeChange::make(const QString &path, const Make &create,
                                         QString *temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryPath(path);
        const auto error = create(*temporary);
        if (!error) {
            m_temporaries.append(*temporary);
            return std::nullopt;
        }
        if (error->failure != FileFailure::Exists)
            return said(path, *error);
    }
    return said(path, SystemError{});
}

// A second name for the file at `path`, or where the disk has none, a copy.
std::optional<QString> WholeChange::setAside(const QString &path, QString *temporary)
{
    const auto link = [&](const QString &name) { return linkFile(path, name); };
    if (!make(path, link, temporary))
        return std::nullopt;
    QString unread;
    const auto bytes = contents(path, &unread);
    if (!bytes)
        return said(path, SystemError{FileFailure::Other, unread});
    const auto copy = [&](const QString &name) { return writeNewFile(name, *bytes, false); };
    return make(path, copy, temporary);
}

std::optional<QString> WholeChange::prepare(const std::vector<Change> &changes)
{
    for (const Change &change : changes) {
        Step step{change.path, {}, {}, change.keepPrevious};
        // The new bytes are on the disk before they take the old ones' place.
        const Make write = [&](const QString &name) {
            return writeNewFile(name, change.bytes, true);
        };
        if (auto error = make(change.path, write, &step.next))
            return error;
        // The last file replaced is never put back.
        const bool aside = change.keepPrevious || &change != &changes.back();
        if (aside && QFileInfo(change.path).isFile()) {
            if (auto error = setAside(change.path, &step.aside))
                return error;
        }
        m_steps.push_back(step);
    }
    return std::nullopt;
}

std::optional<QString> WholeChange::commit()
{
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const auto error = replaceFile(m_steps[i].next, m_steps[i].path);
        if (!error)
            continue;
        const auto message = said(m_steps[i].path, *error);
        if (putBack(i))
            return message;
        m_partlySaved = true;
        return *message + u'\n' +
               qtext(present::texts::partlySaved(utf8(QFileInfo(m_steps[0].path).fileName()),
                                                 utf8(QFileInfo(m_steps[i].path).fileName())));
    }
    // The change is saved whole; a .bak that cannot be replaced stays as
    // it was.
    for (const Step &step : m_steps) {
        if (step.keepPrevious && !step.aside.isEmpty())
            (void)replaceFile(step.aside, step.path + kKeptSuffix);
    }
    return std::nullopt;
}

// Puts back the files before `replaced`: true when they are as they were.
bool WholeChange::putBack(std::size_t replaced)
{
    bool whole = true;
    for (std::size_t i = replaced; i-- > 0;) {
        const Step &step = m_steps[i];
        whole = (step.aside.isEmpty() ? QFile::remove(step.path)
                                      : !replaceFile(step.aside, step.path)) &&
                whole;
    }
    return whole;
}

// "存单簿-2026-12-22.csv", or with -2, -3 … where that name is taken.
QString datedName(const QDir &folder, const QString &name, QDate today)
{
    const QFileInfo info(name);
    const QString stem = info.completeBaseName() + u'-' + qtext(ratedata::dateText(dateOf(today)));
    QString dated = stem + u'.' + info.suffix();
    for (int n = 2; folder.exists(dated); ++n)
        dated = stem + u'-' + QString::number(n) + u'.' + info.suffix();
    return dated;
}

} // namespace

bool FileSeen::operator==(const FileSeen &other) const
{
    return exists == other.exists && size == other.size && modified == other.modified &&
           hash == other.hash;
}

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
    const bool locked = m_lock.tryLock(lockPath());
    if (locked)
        removeTemporaryFiles(m_folder);

    m_deposits.clear();
    m_newRates = {};
    m_bookProblems.clear();
    m_newRatesProblems.clear();

    QString error;
    const auto book = contents(bookPath(), &error);
    m_bookSeen = seen(bookPath(), book);
    if (book) {
        calc::ReadDeposits read = calc::readDepositsCsv(
            std::string_view(book->data(), std::size_t(book->size())), gbkToUtf8);
        m_deposits = std::move(read.deposits);
        m_bookProblems = std::move(read.problems);
    } else {
        m_bookProblems.push_back(wholeFileProblem(error));
    }
    const auto offers = contents(newRatesPath(), &error);
    m_newRatesSeen = seen(newRatesPath(), offers);
    if (offers) {
        calc::ReadNewRates read = calc::readNewRatesCsv(
            std::string_view(offers->data(), std::size_t(offers->size())), gbkToUtf8);
        m_newRates = read.newRates;
        m_newRatesProblems = std::move(read.problems);
    } else {
        m_newRatesProblems.push_back(wholeFileProblem(error));
    }
    m_access = !locked                  ? Access::InUse
               : m_bookProblems.empty() ? Access::Writable
                                        : Access::Unreadable;
}

std::optional<QString> BookStore::changedFile() const
{
    if (seen(bookPath()) != m_bookSeen)
        return kBookFile;
    if (seen(newRatesPath()) != m_newRatesSeen)
        return kNewRatesFile;
    return std::nullopt;
}

bool BookStore::changedOnDisk() const
{
    return changedFile().has_value();
}

// Why the book cannot be saved as it stands, or none.
std::optional<QString> BookStore::cannotSave() const
{
    if (m_access == Access::InUse)
        return native(bookPath()) + u'\n' + qtext(present::texts::kBookHeldElsewhere);
    if (m_access == Access::Unreadable)
        return native(bookPath()) + u'\n' + qtext(present::texts::kBookUnreadableHint);
    if (const auto name = changedFile())
        return qtext(present::texts::changedElsewhere(utf8(native(QDir(m_folder).filePath(*name))),
                                                      utf8(*name)));
    return std::nullopt;
}

std::optional<QString> BookStore::save(const std::vector<BookDeposit> &deposits,
                                       const NewRates &newRates)
{
    m_partlySaved = false;
    if (auto error = cannotSave())
        return error;
    // Nothing is written until the first deposit: offers typed before it
    // are kept for this run only.
    if (deposits.empty() && !m_bookSeen.exists) {
        m_newRates = newRates;
        return std::nullopt;
    }
    if (auto error = makeFolders(m_folder))
        return error;
    std::vector<Change> changes{{bookPath(), bytesOf(calc::depositsCsv(deposits)), true}};
    // The offers' file is written once there is one, or one to write.
    const bool anyOffer = newRates.demand || !newRates.offers.empty();
    if (offersWritable() && (anyOffer || m_newRatesSeen.exists))
        changes.push_back({newRatesPath(), bytesOf(calc::newRatesCsv(newRates)), true});
    WholeChange change;
    if (auto error = change.prepare(changes))
        return error;
    if (auto error = change.commit()) {
        m_partlySaved = change.partlySaved();
        return error;
    }
    m_deposits = deposits;
    m_bookSeen = seen(bookPath(), changes.front().bytes);
    if (changes.size() > 1)
        m_newRatesSeen = seen(newRatesPath(), changes.back().bytes);
    if (offersWritable())
        m_newRates = newRates;
    return std::nullopt;
}

BookStore::Renamed BookStore::startNewBook(QDate today)
{
    Renamed renamed;
    if (m_access == Access::InUse) {
        renamed.error = native(bookPath()) + u'\n' + qtext(present::texts::kBookHeldElsewhere);
        return renamed;
    }
    if (m_bookProblems.empty() && m_newRatesProblems.empty()) {
        renamed.error = native(bookPath()) + u'\n' + qtext(present::texts::kNothingToSetAside);
        return renamed;
    }
    const QDir folder(m_folder);
    // Only a file that did not read is set aside; its .bak stays as it is.
    for (const QString &name : {kBookFile, kNewRatesFile}) {
        const bool unread =
            name == kBookFile ? !m_bookProblems.empty() : !m_newRatesProblems.empty();
        if (!unread || !folder.exists(name))
            continue;
        const QString dated = datedName(folder, name, today);
        if (const auto error = replaceFile(folder.filePath(name), folder.filePath(dated))) {
            renamed.error = said(folder.filePath(name), *error);
            return renamed;
        }
        if (name == kBookFile || renamed.newName.isEmpty())
            renamed.newName = native(folder.filePath(dated));
    }
    open();
    return renamed;
}

std::optional<QDate> BookStore::lastReminded() const
{
    QFile file(QDir(m_folder).filePath(kRemindedFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QDate day = QDate::fromString(QString::fromUtf8(file.readAll()).trimmed(), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

bool BookStore::setLastReminded(QDate day)
{
    if (!writable() || makeFolders(m_folder))
        return false;
    return !writeWhole(QDir(m_folder).filePath(kRemindedFile),
                       QByteArray::fromStdString(ratedata::dateText(dateOf(day)) + "\r\n"));
}

std::optional<QString> writeWhole(const QString &path, const QByteArray &bytes)
{
    WholeChange change;
    if (auto error = change.prepare({Change{path, bytes, false}}))
        return error;
    return change.commit();
}

QString defaultBookFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace store
