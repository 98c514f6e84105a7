// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Opening a file that must be a regular file. Whatever stands at the path
// when it is opened is what gets checked, so that a pipe or a device put
// there after an earlier look cannot make the program wait.
#pragma once

#include <QFile>
#include <QString>

namespace ratedata {

// Opens the file at `path` for reading into `file`, without waiting, and
// only when it is a regular file of at most `maxBytes` bytes. False when it
// is not, or cannot be opened.
[[nodiscard]] bool openRegularFile(QFile &file, const QString &path, qint64 maxBytes);

} // namespace ratedata
