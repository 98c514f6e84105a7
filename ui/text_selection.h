// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// How a read-only text box selects: it selects and copies as any box does,
// and starts no drag of its text.
#pragma once

class QTextEdit;

namespace ui {

// A read-only text box that starts no text drag, there being nothing to drop
// its text on: a press inside the selection starts a new selection, as
// elsewhere, whatever keys are held with it; Shift alone extends the
// selection, which starts no drag. Selecting and copying stay as they are.
void startNoTextDrag(QTextEdit *box);

} // namespace ui
