// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's window (存单簿): every deposit the saver holds,
// with its maturity, interest, today's verdict and last day to roll over at
// the new rates, which the 新利率 panel sets to today's table or to offers
// she types. Deposits are added in the entry row, edited in the list and
// deleted there; Ctrl+Z undoes the last change, and 曲线 draws a deposit's
// gain curve. Every change is saved at once; a book that cannot be saved or
// read stays as it was. A bar above the list names the lines of the book's
// files that did not read; the files are read again when they change on
// disk. The book is its model's (ui/book_model.h): the window lays it out,
// hands the saver's steps to it and shows what it holds and says.
#pragma once

#include "ratedata/rate_grid.h"
#include "store/book_store.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QBoxLayout;
class QCheckBox;
class QTabWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace ui {

class BookList;
class BookModel;
class Desktop;
class GainCurveWindow;
class OffersPanel;

class BookWindow : public QWidget
{
    Q_OBJECT

public:
    BookWindow(const ratedata::RateGrid &rates, store::BookStore &store, Desktop &desktop,
               QWidget *parent = nullptr);
    ~BookWindow() override;

    // Reads the book's files and shows the book, and says what keeps it
    // read-only. The window shows nothing of the book before.
    void reload();

    [[nodiscard]] BookModel &model() const { return *m_model; }
    [[nodiscard]] GainCurveWindow *curveWindow() const;

    // The window's steps, as its buttons and keys take them.
    void addDeposit();
    void deleteCurrent();
    void undo();
    // The current row's gain curve, in the curve window.
    void showCurve();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QWidget *buildEntry();
    void buildBar(QWidget *body);
    void connectList();
    void buildButtons(QBoxLayout *layout);
    void setTabOrders();
    void connectModel();
    // Shows the book as the model now holds it.
    void showState();
    void showBar();
    void showAccess();
    void onExport();
    void onOpenFolder();
    void showRowMenu(const QModelIndex &row, const QPoint &at);
    void say(const QString &text, const QString &title);

    // The files changed on disk are read again once the saver's unsaved
    // input is taken or cleared.
    void onChangedOnDisk();
    void readAgainLater();
    void readAgainIfPending();
    [[nodiscard]] bool holdsUnsavedInput() const;

    Desktop &m_desktop;
    BookModel *m_model;
    QPointer<GainCurveWindow> m_curve;

    QScrollArea *m_body;
    QLineEdit *m_bank;
    QLineEdit *m_amount;
    QComboBox *m_term;
    QLineEdit *m_start;
    QLineEdit *m_rate;
    QCheckBox *m_auto;
    QPushButton *m_add;
    QLabel *m_bar;
    BookList *m_view;
    QLabel *m_totals;
    QTabWidget *m_tabs;
    OffersPanel *m_offers;
    QWidget *m_withdrawal;
    QWidget *m_banks;
    QLabel *m_path;
    QPushButton *m_delete;
    QPushButton *m_curveButton;
    QPushButton *m_undoButton;
    QPushButton *m_export;
    QPushButton *m_exportCalendar;
    QPushButton *m_openFolder;
    QPushButton *m_newBook;
    QPushButton *m_close;
};

} // namespace ui
