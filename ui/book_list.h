// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's list: one row a deposit, sorted by any column, its
// cells edited in place (存期 from the list of terms), its columns fitted
// to the rows in sight. Delete, Ctrl+Z, Enter on a verdict and the context
// menu ask the window for their steps; the current cell stays where it was
// as the model shows the book again.
#pragma once

#include <QTableView>

#include <optional>
#include <utility>

namespace ui {

class BookList : public QTableView
{
    Q_OBJECT

public:
    explicit BookList(QAbstractItemModel *model, QWidget *parent = nullptr);

    // Whether a cell is being edited.
    [[nodiscard]] bool editing() const;
    // Fits the columns to the rows in sight.
    void fitColumns();

signals:
    void deleteAsked();
    void undoAsked();
    void curveAsked();
    // A row's menu, at a point of the screen.
    void menuAsked(const QModelIndex &row, const QPoint &at);
    // A cell's editor went.
    void editorClosed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void keepCurrent();
    void restoreCurrent();

    std::optional<std::pair<int, int>> m_kept; // the current cell's row and column
};

} // namespace ui
