// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's window (Form5, 存单簿): every deposit the saver holds,
// with its maturity, interest, today's verdict and last day to roll over at
// the new rates, which the 新利率 panel sets to today's table or to offers
// she types. Deposits are added in the entry row, edited in the list and
// deleted there; Ctrl+Z undoes the last change. Every change is saved at
// once; a book that cannot be saved or read stays as it was.
#pragma once

#include "calc/book.h"
#include "calc/book_store.h"
#include "ratedata/rate_grid.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class BookModel;
class Desktop;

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

    // The window's steps, as its buttons and keys take them.
    void addDeposit();
    void deleteCurrent();
    void undo();
    void exportTo(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct State
    {
        std::vector<calc::BookDeposit> deposits;
        calc::NewRates newRates;
    };

    void buildControls();
    // Saves the new state and shows it; a save that fails says so and
    // keeps the state as it was. False when it was not taken.
    bool apply(State next);
    // Writes a state to the book; a save that fails says so. False then.
    bool save(const State &state);
    // Makes a saved state the one shown.
    void take(State state);
    void recompute();
    void showStore();
    void showState();
    // Fits the columns to the rows in sight.
    void fitColumns();
    // Whether row `left` comes before row `right` by the column's values.
    [[nodiscard]] bool sortsBefore(int left, int right, int column) const;
    [[nodiscard]] QString typedText(int row, int column) const;
    void showNewRates();
    void setWritable(bool writable);
    // An edit of the list's cell; false when it is not taken.
    bool editCell(int deposit, int column, const QString &text);
    void commitOffer(std::size_t index);
    void resetOffer(std::size_t index);
    void onExport();
    void onOpenFolder();
    void onNewBook();
    void say(const QString &text, const QString &title);

    const ratedata::RateGrid &m_rates;
    calc::BookStore &m_store;
    Desktop &m_desktop;
    std::vector<calc::BookDeposit> m_deposits;
    calc::NewRates m_newRates;
    std::vector<calc::BookRow> m_rows;
    std::vector<State> m_undo;
    bool m_committing = false;

    QLineEdit *m_bank;
    QLineEdit *m_amount;
    QComboBox *m_term;
    QLineEdit *m_start;
    QLineEdit *m_rate;
    QPushButton *m_add;
    QTableView *m_view;
    BookModel *m_model;
    QLabel *m_totals;
    std::array<QLineEdit *, 7> m_offerRate{};
    std::array<QLineEdit *, 7> m_offerBank{};
    std::array<QPushButton *, 7> m_offerReset{};
    QLabel *m_path;
    QPushButton *m_delete;
    QPushButton *m_undoButton;
    QPushButton *m_export;
    QPushButton *m_openFolder;
    QPushButton *m_newBook;
    QPushButton *m_close;
};

} // namespace ui
