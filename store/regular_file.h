// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Opening a file that must be a regular file. Whatever stands at the path
// when it is opened is what gets checked, so that a pipe or a device put
// there after an earlier look cannot make the program wait.
#pragma once

#include <QFile>
#include <QString>

namespace store {

// What opening came to.
enum class OpenOutcome {
    Opened,
    Unreadable,     // missing, or no permission to read
    NotRegularFile, // a folder, a pipe, a device
    TooLarge,       // over the bound
    Locked,         // held open by another program that shares no reading
};

// Opens the file at `path` for reading into `file`, without waiting, and
// only when it is a regular file of at most `maxBytes` bytes.
[[nodiscard]] OpenOutcome openRegularFile(QFile &file, const QString &path, qint64 maxBytes);

} // namespace store
