// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's list: its settings, its cells' editor, its keys and
// menu, and its current cell kept as the book is shown again.
#include "ui/book_list.h"

#include "calc/book.h"
#include "present/book_texts.h"
#include "ui/look.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

// The 存期 column is edited with the list of terms. The delegate knows
// whether a cell is being edited, and says when its editor goes.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(std::function<void()> closed, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_closed(std::move(closed))
    {
    }

    [[nodiscard]] bool editing() const { return m_editors > 0; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        ++m_editors;
        if (index.column() != present::kTermColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        for (const calc::Term &term : calc::kTerms)
            box->addItem(QString::fromUtf8(term.caption));
        return box;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        --m_editors;
        QStyledItemDelegate::destroyEditor(editor, index);
        m_closed();
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<void()> m_closed;
    mutable int m_editors = 0;
};

} // namespace

BookList::BookList(QAbstractItemModel *model, QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("depositList"));
    setModel(model);
    setItemDelegate(new CellDelegate([this] { emit editorClosed(); }, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setSortingEnabled(true);
    sortByColumn(present::kMaturityColumn, Qt::AscendingOrder);
    verticalHeader()->hide();
    // The list takes the height the rest leaves, down to a few rows in
    // sight on a small screen; only then does the window scroll.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    setMinimumHeight(5 * verticalHeader()->defaultSectionSize());
    // Columns fit the rows in sight, not all of a long book: once as the
    // window shows and after each change, and the saver may widen one in
    // between. Where they are wider than the list, it scrolls sideways.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setResizeContentsPrecision(0);
    horizontalHeader()->setStretchLastSection(true);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &BookList::keepCurrent);
    connect(model, &QAbstractItemModel::modelReset, this, &BookList::restoreCurrent);
}

bool BookList::editing() const
{
    return static_cast<const CellDelegate *>(itemDelegate())->editing();
}

// Rows a list shows on a screen at most, for the columns' widths.
constexpr int kRowsAScreen = 60;

void BookList::fitColumns()
{
    // Each column but the last as wide as its title and the widest of its
    // texts in sight, with the margins the style draws them in, and no
    // more, whatever a style's size hints add: the last fills the rest.
    const QHeaderView *header = horizontalHeader();
    const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // The rows in sight, or as many as a screen holds where the list is not
    // laid out yet.
    const int first = std::max(0, rowAt(0));
    const int last = std::min(model()->rowCount() - 1,
                              std::max(rowAt(viewport()->height() - 1), first + kRowsAScreen - 1));
    for (int c = 0; c + 1 < present::kBookColumns; ++c) {
        const QString title = model()->headerData(c, Qt::Horizontal).toString();
        int width = 0;
        for (const QString &line : title.split(u'\n'))
            width = std::max(width, header->fontMetrics().horizontalAdvance(line));
        width += 2 * headerMargin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
            width +=
                style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + headerMargin;
        for (int r = first; r <= last; ++r)
            width = std::max(
                width, fontMetrics().horizontalAdvance(model()->index(r, c).data().toString()) +
                           cellMargin + 3);
        setColumnWidth(c, width);
    }
}

void BookList::keepCurrent()
{
    const QModelIndex current = currentIndex();
    m_kept.reset();
    if (current.isValid())
        m_kept.emplace(current.row(), current.column());
}

void BookList::restoreCurrent()
{
    const int rows = model()->rowCount();
    if (m_kept && rows > 0)
        setCurrentIndex(model()->index(std::min(m_kept->first, rows - 1), m_kept->second));
    m_kept.reset();
}

// Delete deletes the current deposit, Ctrl+Z undoes, and Enter edits the
// current cell, or on a verdict draws its curve. While a cell is edited,
// its keys go to the editor, not the list.
void BookList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const QModelIndex current = currentIndex();
    if (event->matches(QKeySequence::Undo)) {
        emit undoAsked();
    } else if (key == Qt::Key_Delete) {
        emit deleteAsked();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
        if (current.column() == present::kVerdictColumn)
            emit curveAsked();
        else
            edit(current);
    } else {
        QTableView::keyPressEvent(event);
    }
}

// By the mouse, the row under it; by the menu key, the current row.
void BookList::contextMenuEvent(QContextMenuEvent *event)
{
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex row =
        byKey ? currentIndex() : indexAt(viewport()->mapFromGlobal(event->globalPos()));
    const QPoint at =
        byKey ? viewport()->mapToGlobal(visualRect(row).center()) : event->globalPos();
    emit menuAsked(row, at);
    event->accept();
}

} // namespace ui
