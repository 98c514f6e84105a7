// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only text box's presses: one inside the selection clears it first,
// so that Qt starts a new selection there and no drag.
#include "ui/text_selection.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

namespace ui {
namespace {

class NoTextDrag : public QObject
{
public:
    explicit NoTextDrag(QTextEdit *box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            // Qt starts a drag from a press inside the selection with any
            // keys held but Shift alone.
            if (press->button() == Qt::LeftButton && press->modifiers() != Qt::ShiftModifier) {
                QTextCursor cursor = m_box->textCursor();
                if (cursor.hasSelection()) {
                    cursor.clearSelection();
                    m_box->setTextCursor(cursor);
                }
            }
        }
        return false;
    }

private:
    QTextEdit *m_box;
};

} // namespace

void startNoTextDrag(QTextEdit *box)
{
    box->viewport()->installEventFilter(new NoTextDrag(box));
}

} // namespace ui
