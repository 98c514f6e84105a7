// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's 新利率 tab: the demand rate for the days already deposited
// (today's table's, or one the saver typed) and the offers banks publish,
// any number for each term, which the book weighs beside today's table.
// An offer is added from the entry row and removed from the list; one past
// its last day shows 已过期 and is no longer weighed.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

class BookModel;

class OffersPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OffersPanel(BookModel &model, QWidget *parent = nullptr);
    ~OffersPanel() override;

    // Shows the new rates as the rows were worked out with them.
    void showRates();
    // Whether the boxes hold typing that is not taken yet.
    [[nodiscard]] bool holdsUnsavedInput() const;
    // The controls in the order the Tab key takes them.
    [[nodiscard]] QList<QWidget *> tabOrder() const;

    void addOffer();
    void removeCurrentOffer();

signals:
    // Typing ended: the book may be read again.
    void inputEnded();

private:
    QWidget *buildDemand();
    QWidget *buildEntry();
    void commitDemand();
    void showDemand();
    void showOffers();

    BookModel &m_model;
    bool m_committing = false;
    QLineEdit *m_demandRate;
    QLineEdit *m_demandBank;
    QPushButton *m_demandReset;
    QLineEdit *m_bank;
    QComboBox *m_term;
    QLineEdit *m_rate;
    QComboBox *m_kind;
    QLineEdit *m_minimum;
    QLineEdit *m_lastDay;
    QPushButton *m_add;
    QTableWidget *m_list;
    QPushButton *m_remove;
};

} // namespace ui
