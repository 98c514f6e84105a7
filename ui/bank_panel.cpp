// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines by bank in a read-only table, refreshed as the book changes.
#include "ui/bank_panel.h"

#include "present/banks_texts.h"
#include "store/qt_text.h"
#include "ui/book_model.h"
#include "ui/look.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

// The model is kept by reference and must outlive the panel. The panel holds no copy of the lines:
// it asks the model again at each refresh.
BankPanel::BankPanel(const BookModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_table(named(new QTableWidget(this), "bankTable"))
{
    setObjectName(QStringLiteral("bankPanel"));
    m_table->setColumnCount(present::kBankColumns);
    m_table->setHorizontalHeaderLabels(store::qtexts(present::bankHeaders()));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next widget instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    connect(&model, &BookModel::changed, this, &BankPanel::refresh);
    // The signal tells of later changes; this call shows what the model already holds.
    refresh();
}

// The ampersand makes Alt+4 the tab's key.
QString BankPanel::tabTitle()
{
    return store::qtext(present::texts::kBanksTab) + QStringLiteral("(&4)");
}

// Rebuilds the whole table. Setting the row count drops surplus rows, and setItem() takes
// ownership of the new item and deletes the one it replaces.
void BankPanel::refresh()
{
    const std::vector<calc::BankLine> &lines = m_model.banks().lines;
    m_table->setRowCount(int(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> texts = present::bankLineTexts(lines[i]);
        for (int column = 0; column < present::kBankColumns; ++column) {
            auto *item = new QTableWidgetItem(store::qtext(texts[std::size_t(column)]));
            // Figures align right so that their digits line up; the bank and the mark stay as
            // text.
            if (column != present::kBankLineBankColumn && column != present::kBankLineMarkColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(int(i), column, item);
        }
    }
    // Comes last, once the new texts are in.
    fitColumnsButLast(m_table);
}

} // namespace ui
