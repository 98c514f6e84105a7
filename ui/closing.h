// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows go away. A window that is closed, unloaded or ended hides
// at once, but is deleted only once control is back in the outermost event
// loop: a drag, a message box, a context menu or the calendar's month menu
// runs a nested loop inside one of the window's own handlers, and deleting
// the window there would return that handler into freed memory.
#pragma once

class QWidget;

namespace ui {

// Deletes a closed window once no nested event loop runs; at once (through
// deleteLater) when none does. It lets go of input first (below).
void discardWhenIdle(QWidget *window);

// What a window that closes or hides leaves behind goes with it: a drag
// started from it is cancelled, so that the other windows take clicks
// again, and its menus and popups close, so that none acts on a hidden
// window.
void letGoOfInput(QWidget *window);

} // namespace ui
