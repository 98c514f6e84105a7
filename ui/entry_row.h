// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// An entry row of the book's window: boxes side by side in a group, each
// caption above its box, as the new deposit and a bank's new rate are typed.
#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace ui {

class EntryRow
{
public:
    explicit EntryRow(QGroupBox *group);

    // A box under its caption, at least `ems` digits wide, its share of the
    // row's width as many; the caption's mnemonic leads to it.
    void place(QWidget *box, const QString &caption, int ems);
    // A text box placed so, named for tests.
    QLineEdit *field(const char *name, const QString &caption, int ems);
    // A control on the boxes' line after them: a check box, the add button.
    void addAfter(QWidget *widget);

private:
    QGroupBox *m_group;
    QGridLayout *m_grid;
    int m_column = 0;
};

// The six terms to choose from, 一年 chosen.
[[nodiscard]] QComboBox *termChooser(QWidget *parent, const char *name);

} // namespace ui
