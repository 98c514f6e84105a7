// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows go away. A window that is closed, unloaded or ended hides
// at once, but is deleted only once control is back in the outermost event
// loop: a drag, a message box, a context menu or the calendar's month menu
// runs a nested loop inside one of the window's own handlers, and deleting
// the window there would return that handler into freed memory.
#pragma once

class QTextEdit;
class QWidget;

namespace ui {

// Deletes a closed window once no nested event loop runs; at once (through
// deleteLater) when none does.
void discardWhenIdle(QWidget *window);

// A read-only text box that starts no text drag, there being nothing to drop
// its text on: a press inside the selection starts a new selection, as
// elsewhere. Selecting and copying stay as they are.
void startNoTextDrag(QTextEdit *box);

} // namespace ui
