// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's window (Form5, 存单簿): every deposit the saver holds,
// with its maturity, interest, today's verdict and last day to roll over at
// the new rates, which the 新利率 panel sets to today's table or to offers
// she types. Deposits are added in the entry row, edited in the list and
// deleted there; Ctrl+Z undoes the last change, and 曲线 draws a deposit's
// gain curve. Every change is saved at once; a book that cannot be saved or
// read stays as it was. A bar above the list names the lines of the book's
// files that did not read; the window reads the files again when they
// change on disk.
#pragma once

#include "calc/book.h"
#include "calc/book_store.h"
#include "ratedata/rate_grid.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <vector>

class QBoxLayout;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class QTimer;

namespace ui {

class BookModel;
class Desktop;
class GainCurveWindow;

class BookWindow : public QWidget
{
    Q_OBJECT

public:
    BookWindow(const ratedata::RateGrid &rates, calc::BookStore &store, Desktop &desktop,
               QWidget *parent = nullptr);
    ~BookWindow() override;

    // Reads the book's files and shows the book, and says what keeps it
    // read-only. The window shows nothing of the book before.
    void reload();

    [[nodiscard]] const std::vector<calc::BookDeposit> &deposits() const { return m_deposits; }
    [[nodiscard]] const calc::NewRates &newRates() const { return m_newRates; }
    [[nodiscard]] const std::vector<calc::BookRow> &rows() const { return m_rows; }
    // The changes 撤销 can undo, the last one last.
    [[nodiscard]] std::size_t undoCount() const { return m_undo.size(); }
    [[nodiscard]] GainCurveWindow *curveWindow() const;

    // The window's steps, as its buttons and keys take them.
    void addDeposit();
    void deleteCurrent();
    void undo();
    // The current row's gain curve, in the curve window.
    void showCurve();
    void exportTo(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A change to the book, kept for 撤销 as what it did: the deposit added
    // or removed at its index, a deposit edited with its other value, an
    // offer replaced with its other value.
    struct Change
    {
        enum class Kind { Added, Removed, Edited, Offer };
        Kind kind = Kind::Added;
        std::size_t index = 0;
        calc::BookDeposit deposit;
        std::optional<calc::Offer> offer;
    };
    // Saved, not saved (and said), or not written because another program
    // changed the files, which were read again.
    enum class Saved { Yes, No, ReadAgain };

    void buildControls();
    QWidget *buildEntry();
    QWidget *buildOffers();
    void buildList();
    void buildButtons(QBoxLayout *layout);
    void setTabOrders();
    // A change made to the shown book is saved and kept for 撤销; one that
    // cannot be saved is undone again. False when it was not kept.
    bool commit(Change change);
    // Undoes a change on the shown book and makes it the change that
    // undoes it again.
    void invert(Change &change);
    // Works out the rows again after a change saved: its own row alone
    // where nothing else changed.
    void refreshAfter(const Change &change);
    // Writes the shown book; what went wrong into `error`.
    Saved save(QString *error);
    // Saves the shown book with a change made to it; a change not saved is
    // undone on the book again and said.
    Saved saveChange(Change &change);
    // Works out and shows the rows of the book as it now is.
    void refresh();
    void recompute();
    void showStore();
    void showState();
    void showBar();
    // Fits the columns to the rows in sight.
    void fitColumns();
    // Whether row `left` comes before row `right` by the column's values.
    [[nodiscard]] bool sortsBefore(int left, int right, int column) const;
    [[nodiscard]] QString typedText(int row, int column) const;
    void showNewRates();
    void setWritable(bool writable);
    // An edit of the list's cell; false when it is not taken.
    bool editCell(int deposit, int column, const QString &text);
    [[nodiscard]] std::optional<QString> badCell(int deposit, int column,
                                                 const QString &typed) const;
    // Whether an offer's boxes hold other than the offer or table they show.
    [[nodiscard]] bool offerTyped(std::size_t index) const;
    void commitOffer(std::size_t index);
    void resetOffer(std::size_t index);
    void onExport();
    void onOpenFolder();
    void onNewBook();
    void showRowMenu(const QModelIndex &row, const QPoint &at);
    void say(const QString &text, const QString &title);

    // The files on disk: watched, and read again when another program
    // changed them, once the saver's unsaved input is taken or cleared.
    void watchFiles();
    void onFilesChanged();
    void readAgain(const QString &note);
    void readAgainIfPending();
    [[nodiscard]] bool holdsUnsavedInput() const;
    [[nodiscard]] bool filesChangedOnDisk() const;

    const ratedata::RateGrid &m_rates;
    calc::BookStore &m_store;
    Desktop &m_desktop;
    std::vector<calc::BookDeposit> m_deposits;
    calc::NewRates m_newRates;
    std::vector<calc::BookRow> m_rows;
    QDate m_rowsDay; // the day m_rows were worked out for
    std::vector<Change> m_undo;
    bool m_committing = false;
    QString m_changeNote;
    bool m_readAgainPending = false;
    QFileSystemWatcher *m_watcher;
    QTimer *m_filesSettle;
    QPointer<GainCurveWindow> m_curve;

    QScrollArea *m_body;
    QLineEdit *m_bank;
    QLineEdit *m_amount;
    QComboBox *m_term;
    QLineEdit *m_start;
    QLineEdit *m_rate;
    QPushButton *m_add;
    QLabel *m_bar;
    QTableView *m_view;
    BookModel *m_model;
    QLabel *m_totals;
    std::array<QLineEdit *, 7> m_offerRate{};
    std::array<QLineEdit *, 7> m_offerBank{};
    std::array<QPushButton *, 7> m_offerReset{};
    QLabel *m_path;
    QPushButton *m_delete;
    QPushButton *m_curveButton;
    QPushButton *m_undoButton;
    QPushButton *m_export;
    QPushButton *m_openFolder;
    QPushButton *m_newBook;
    QPushButton *m_close;
};

} // namespace ui
