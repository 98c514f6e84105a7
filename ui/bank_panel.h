// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book window's 按银行 tab: a line per bank with its principal, its
// interest at maturity and their sum, marked where the sum passes the
// 500,000元 the deposit insurance pays per bank. It shows the book as its
// model holds it, again at each change.
#pragma once

#include <QWidget>

class QTableWidget;

namespace ui {

class BookModel;

class BankPanel : public QWidget
{
    Q_OBJECT

public:
    explicit BankPanel(const BookModel &model, QWidget *parent = nullptr);

    // The tab's title in the book window, with its Alt key: 按银行(&3).
    [[nodiscard]] static QString tabTitle();

    // Shows the lines of the book as the model now holds it.
    void refresh();

private:
    const BookModel &m_model;
    QTableWidget *m_table;
};

} // namespace ui
