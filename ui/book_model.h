// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book as its window shows it: the deposits, the new rates, the
// rows worked out on one day, the changes 撤销 can undo, and the book's
// files, saved through the store on every change and watched for changes
// another program makes. Each of the saver's steps reads today once and
// works on that day alone. As a table, one row a deposit in the sorted
// column's order; the window lays it out and shows what it says.
#pragma once

#include "calc/banks.h"
#include "calc/book.h"
#include "present/book_texts.h"
#include "present/book_view.h"
#include "ratedata/rate_grid.h"
#include "store/book_store.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace ui {

class Desktop;

// A new deposit as the saver typed it into the entry row.
struct TypedDeposit
{
    QString bank;
    QString amount;
    int term = 0; // an index of kTerms
    QString start;
    QString rate;
    bool autoRollover = false;
};

class BookModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    BookModel(const ratedata::RateGrid &rates, store::BookStore &store, Desktop &desktop,
              QObject *parent = nullptr);
    ~BookModel() override;

    [[nodiscard]] const store::BookStore &store() const { return m_store; }
    [[nodiscard]] const ratedata::RateGrid &rates() const { return m_rates; }
    [[nodiscard]] const std::vector<calc::BookDeposit> &deposits() const { return m_deposits; }
    [[nodiscard]] const calc::NewRates &newRates() const { return m_newRates; }
    [[nodiscard]] const std::vector<calc::BookRow> &rows() const { return m_rows; }
    // The day the rows were worked out on, with the new rates as they apply
    // on it.
    [[nodiscard]] const calc::BookDay &day() const { return *m_day; }
    // The book by bank, as the rows were worked out.
    [[nodiscard]] const calc::BankBook &banks() const { return m_banks; }
    // The changes 撤销 can undo, the last one last.
    [[nodiscard]] std::size_t undoCount() const { return m_undo.size(); }
    // What the bar above the list says: the files' last change on disk, and
    // the lines that did not read; empty when nothing.
    [[nodiscard]] QString barText() const;
    // Where the book's file is, in words.
    [[nodiscard]] QString pathText() const;
    // Whether 新建存单簿 may start a new book in place of one whose files
    // do not read whole.
    [[nodiscard]] bool offersNewBook() const;
    // The lines of 存单簿.csv that did not read.
    [[nodiscard]] int unreadLines() const;
    // The deposit shown in a row, and the row that shows a deposit.
    [[nodiscard]] int depositAt(int row) const { return m_order[std::size_t(row)]; }
    [[nodiscard]] int rowOf(int deposit) const { return m_rowOf[std::size_t(deposit)]; }

    // Reads the book's files and says what keeps the book read-only.
    void open();
    // Reads the files again, with a note for the bar and nothing said.
    void readAgain(const QString &note);
    // The saver's steps. Each that is not taken says why, unless nothing
    // would change; false then.
    bool add(const TypedDeposit &typed);
    void remove(int deposit);
    void undo();
    bool edit(int deposit, int column, const QString &text);
    // The demand rate typed for the days already deposited, or cleared
    // for the table's again. False where the boxes hold what they show:
    // nothing to take.
    bool setDemandRate(const QString &rate, const QString &bank);
    // The table's demand rate again in place of a typed one; false where
    // there is none.
    bool resetDemandRate();
    // Whether the demand boxes hold other than what the new rates show.
    [[nodiscard]] bool demandTyped(const QString &rate, const QString &bank) const;
    // An offer a bank publishes, added to the new rates; one removed.
    bool addOffer(const present::TypedOffer &typed);
    void removeOffer(std::size_t index);
    // A new, empty book in place of one that does not read.
    void startNewBook();
    // The rows as the list shows them, into a CSV file.
    void exportTo(const QString &path);
    [[nodiscard]] QString exportName() const;
    // The book's reminders, into a calendar file (导出日历).
    void exportCalendarTo(const QString &path);
    [[nodiscard]] QString calendarName() const;
    // A deposit's gain curve on the day its row was worked out.
    [[nodiscard]] present::BookCurve curveOf(int deposit) const;

    // The files changed on disk while the saver held input that is not
    // taken: they are read again once it is, and the bar says so.
    void holdReadAgain();
    [[nodiscard]] bool readAgainPending() const { return m_readAgainPending; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    // The rows, the new rates, the store's state or the note changed.
    void changed();
    // Only the note changed.
    void noteChanged();
    // A step not taken, a save or an export that failed: an error's words.
    void refused(const QString &message);
    // What the saver should know: a hint's words.
    void told(const QString &message);
    // Another program changed the book's files.
    void changedOnDisk();

private:
    // A change to the book, kept for 撤销 as what it did: the deposit added
    // or removed at its index, a deposit edited with its other value, an
    // the new rates replaced with their other value.
    struct Change
    {
        enum class Kind { Added, Removed, Edited, Rates };
        Kind kind = Kind::Added;
        std::size_t index = 0;
        calc::BookDeposit deposit;
        calc::NewRates newRates;
    };
    // Saved, not saved, or not written because another program changed the
    // files, which were read again.
    enum class Saved { Yes, No, ReadAgain };

    // A change made to the book is saved and kept for 撤销; one that
    // cannot be saved is undone again and said. False when not kept.
    bool commit(Change change, QDate today);
    // Saves the book with a change made to it; a change not saved is
    // undone on the book again, and what went wrong is in `error`.
    Saved saveChange(Change &change, QDate today, QString *error);
    // Undoes a change on the book and makes it the change that undoes it
    // again.
    void invert(Change &change);
    // The new rates changed as one step; false where nothing changes or it
    // is not saved.
    bool changeRates(calc::NewRates changed);
    // Works out the rows again after a change saved: its own row alone
    // where nothing else changed.
    void refreshAfter(const Change &change, QDate today);
    void recompute(QDate today);
    // The book as the store read it, with nothing to undo.
    void showStore(QDate today);
    void readAgain(const QString &note, QDate today);
    // The list shows the book as it now is.
    void publish();
    void arrange();
    [[nodiscard]] const QStringList &textsOf(int deposit) const;
    [[nodiscard]] QString typedText(int deposit, int column) const;
    [[nodiscard]] QVariant toolTip(int deposit, int column) const;
    [[nodiscard]] std::optional<QString> badCell(int deposit, int column, const QString &typed,
                                                 QDate today) const;
    // The number a row sorts by in a column other than the bank's.
    [[nodiscard]] double sortKey(int deposit, int column) const;
    void watchFiles();
    void onFilesSettled();

    const ratedata::RateGrid &m_rates;
    store::BookStore &m_store;
    Desktop &m_desktop;
    std::vector<calc::BookDeposit> m_deposits;
    calc::NewRates m_newRates;
    std::vector<calc::BookRow> m_rows;
    std::optional<calc::BookDay> m_day;
    calc::BankBook m_banks;
    std::vector<Change> m_undo;
    QString m_note;
    bool m_readAgainPending = false;
    QFileSystemWatcher *m_watcher;
    QTimer *m_filesSettle;

    // The list: each row's texts worked out once the list asks for them, so
    // that a long book shows as fast as its first screen; the rows in the
    // sorted column's order.
    const QStringList m_headers;
    mutable QList<QStringList> m_texts;
    std::vector<int> m_order;
    std::vector<int> m_rowOf;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace ui
