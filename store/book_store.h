// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the deposit book lives: its files in the user's data folder, read
// at opening and written whole and atomically on every change, the two
// files together or neither, the files they replace kept as .bak. A file
// that does not read keeps the book read-only and is never written over; a
// file changed elsewhere is not written over either; a second running copy
// of the program, which cannot take the book's lock, only reads it.
#pragma once

#include "calc/book_file.h"
#include "store/platform_file.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace store {

using calc::BookDeposit;
using calc::FileProblem;
using calc::NewRates;

// A file as a store last read or wrote it: none there, or its size, time
// and a hash of its bytes.
struct FileSeen
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    // A hash of the bytes: against an edit that keeps the size within the
    // clock's step, not against a forger.
    size_t hash = 0;
    [[nodiscard]] bool operator==(const FileSeen &other) const;
    [[nodiscard]] bool operator!=(const FileSeen &other) const { return !(*this == other); }
};

class BookStore
{
public:
    // The book's files in `folder`, which need not exist yet: it is made
    // with the first save.
    explicit BookStore(QString folder);
    ~BookStore();
    BookStore(const BookStore &) = delete;
    BookStore &operator=(const BookStore &) = delete;

    // The book's access, which is that of 存单簿.csv.
    enum class Access {
        Writable,
        Unreadable, // 存单簿.csv has lines that do not read: see bookProblems()
        InUse       // another running copy holds the book
    };

    // Reads the files and takes the lock where it can. A book never saved
    // opens empty and writable. Holding the lock, it removes the temporary
    // files a save that was cut short left in the folder.
    void open();

    [[nodiscard]] Access access() const { return m_access; }
    [[nodiscard]] bool writable() const { return m_access == Access::Writable; }
    // Whether the offers can be changed: the book is writable and 新利率.csv
    // read whole.
    [[nodiscard]] bool offersWritable() const { return writable() && m_newRatesProblems.empty(); }
    // The lines of each file that do not read, in the order of their lines.
    [[nodiscard]] const std::vector<FileProblem> &bookProblems() const { return m_bookProblems; }
    [[nodiscard]] const std::vector<FileProblem> &newRatesProblems() const
    {
        return m_newRatesProblems;
    }
    [[nodiscard]] const std::vector<BookDeposit> &deposits() const { return m_deposits; }
    [[nodiscard]] const NewRates &newRates() const { return m_newRates; }

    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] QString bookPath() const;
    [[nodiscard]] QString newRatesPath() const;

    // Whether 存单簿.csv or 新利率.csv is no longer what this store last read
    // or wrote: another program changed it.
    [[nodiscard]] bool changedOnDisk() const;

    // Writes the book and its new rates, both whole in place of the last or
    // neither, the files they replace kept as 存单簿.csv.bak and
    // 新利率.csv.bak; a book with no deposit that was never saved is not
    // written, nor one changed on disk since it was read. Returns what went
    // wrong, the files as they were, or none.
    [[nodiscard]] std::optional<QString> save(const std::vector<BookDeposit> &deposits,
                                              const NewRates &newRates);
    // Whether the last save that failed left a file changed: one file
    // replaced and the other not, nor the first put back. Its message says
    // which.
    [[nodiscard]] bool lastSavePartlySaved() const { return m_partlySaved; }

    // A new, empty book in place of one whose file does not read: the old
    // files keep their contents under a name with today's date. Returns
    // the book's new name, or what went wrong.
    struct Renamed
    {
        QString newName;
        std::optional<QString> error;
    };
    [[nodiscard]] Renamed startNewBook(QDate today);

    // The day the reminders were last shown; none when never.
    [[nodiscard]] std::optional<QDate> lastReminded() const;
    // Notes that they were shown today; false when it could not be written.
    bool setLastReminded(QDate day);

    // The lock's file: beside the other programs' temporary files, so that
    // a book never saved leaves no file in the data folder.
    [[nodiscard]] QString lockPath() const;

private:
    // The name of the first file changed on disk, or none.
    [[nodiscard]] std::optional<QString> changedFile() const;
    [[nodiscard]] std::optional<QString> cannotSave() const;

    const QString m_folder;
    FileLock m_lock;
    FileSeen m_bookSeen;
    FileSeen m_newRatesSeen;
    Access m_access = Access::Writable;
    bool m_partlySaved = false;
    std::vector<FileProblem> m_bookProblems;
    std::vector<FileProblem> m_newRatesProblems;
    std::vector<BookDeposit> m_deposits;
    NewRates m_newRates;
};

// Writes a file whole and atomically: until the new bytes are all written,
// the file stays as it was. What went wrong, as the file's path, what the
// saver can do and the system's words, each on a line of its own, or none.
[[nodiscard]] std::optional<QString> writeWhole(const QString &path, const QByteArray &bytes);

// The book's folder for this user: the application's data folder.
[[nodiscard]] QString defaultBookFolder();

} // namespace store
