// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the deposit book lives: its files in the user's data folder, read
// at opening and written whole and atomically on every change. A file that
// does not read keeps the book read-only and is never written over; a
// second running copy of the program, which cannot take the book's lock,
// only reads it.
#pragma once

#include "calc/book_file.h"

#include <QDate>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

namespace calc {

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
    // opens empty and writable.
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

    // Writes the book and its new rates, each whole in place of the last;
    // a book with no deposit that was never saved is not written. Returns
    // what went wrong, the files as they were, or none.
    [[nodiscard]] std::optional<QString> save(const std::vector<BookDeposit> &deposits,
                                              const NewRates &newRates);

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
    const QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    Access m_access = Access::Writable;
    std::vector<FileProblem> m_bookProblems;
    std::vector<FileProblem> m_newRatesProblems;
    std::vector<BookDeposit> m_deposits;
    NewRates m_newRates;
};

// Writes a file whole and atomically: until the new bytes are all written,
// the file stays as it was. What went wrong, as the file's path and the
// system's words on a line of their own, or none.
[[nodiscard]] std::optional<QString> writeWhole(const QString &path, const QByteArray &bytes);

// The book's folder for this user: the application's data folder.
[[nodiscard]] QString defaultBookFolder();

} // namespace calc
