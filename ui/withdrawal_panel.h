// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's 我要用钱 tab: the money needed and its day, the demand money
// already held and the least left in a deposit withdrawn in part; 算一算
// shows the plan that loses the least interest as a table, a deposit a row,
// with its total, and the next two plans below it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

class BookModel;

class WithdrawalPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WithdrawalPanel(BookModel &model, QWidget *parent = nullptr);

    // Works out the plan from what the boxes hold, and shows it, or what
    // does not read.
    void plan();

private:
    QWidget *buildAsk();
    void showNote(const QString &note);

    BookModel &m_model;
    bool m_planned = false;
    QLineEdit *m_need;
    QLineEdit *m_day;
    QLineEdit *m_demandHeld;
    QLineEdit *m_minLeft;
    QPushButton *m_planButton;
    QLabel *m_note;
    QTableWidget *m_table;
    QLabel *m_total;
    QLabel *m_nextPlans[2];
};

} // namespace ui
