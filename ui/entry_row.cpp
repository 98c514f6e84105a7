// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book window's entry rows: captions above boxes in one grid.
#include "ui/entry_row.h"

#include "calc/terms.h"
#include "ui/look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace ui {

// The grid is made with the group as its parent, which installs it as the group's layout and
// leaves it owned by the group.
EntryRow::EntryRow(QGroupBox *group)
    : m_group(group)
    , m_grid(new QGridLayout(group))
{
}

void EntryRow::place(QWidget *box, const QString &caption, int ems)
{
    auto *label = new QLabel(caption, m_group);
    label->setBuddy(box);
    // Digits are measured in the group's font as it is now: at 8 pixels a digit, 10 ems give at
    // least 80 pixels. A font set on the group later does not change the width.
    box->setMinimumWidth(ems * m_group->fontMetrics().horizontalAdvance(u'0'));
    m_grid->addWidget(label, 0, m_column);
    m_grid->addWidget(box, 1, m_column);
    m_grid->setColumnStretch(m_column, ems);
    ++m_column;
}

QLineEdit *EntryRow::field(const char *name, const QString &caption, int ems)
{
    auto *box = named(new QLineEdit(m_group), name);
    place(box, caption, ems);
    return box;
}

void EntryRow::addAfter(QWidget *widget)
{
    // Row 1 is the boxes' line, so row 0 stays empty above the widget. The column gets no stretch:
    // spare width goes to the boxes.
    m_grid->addWidget(widget, 1, m_column++);
}

QComboBox *termChooser(QWidget *parent, const char *name)
{
    auto *box = named(new QComboBox(parent), name);
    for (const calc::Term &term : calc::kTerms)
        box->addItem(QString::fromUtf8(term.caption));
    // Index 2 is the third entry of calc::kTerms. It can only be chosen once the items are in, and
    // the list's order follows that table.
    box->setCurrentIndex(2);
    return box;
}

} // namespace ui
