// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The few file calls that differ between Linux and Windows, each behind one
// function: making a file whole, putting it in another's place, giving it a
// second name, making a folder, and a lock the system lets go of when the program ends. A call
// that fails says why in the system's code, read right after the call.
#pragma once

#include "present/file_failure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace store {

using present::FileFailure;

struct SystemError
{
    FileFailure failure = FileFailure::Other;
    QString words; // the system's own
};

// The failure a system code stands for: errno on Linux, GetLastError() on
// Windows.
[[nodiscard]] FileFailure failureOf(long code);

// Makes a file that was not there with these bytes, on the disk before it
// returns where `flush` is true; a file that fails is removed again.
[[nodiscard]] std::optional<SystemError> writeNewFile(const QString &path, const QByteArray &bytes,
                                                      bool flush);

// Puts `from` in the place of `to` in one step, whatever `to` held.
[[nodiscard]] std::optional<SystemError> replaceFile(const QString &from, const QString &to);

// A second name for the file at `existing`, where the disk has them.
[[nodiscard]] std::optional<SystemError> linkFile(const QString &existing, const QString &link);

// Makes one folder whose parent is there.
[[nodiscard]] std::optional<SystemError> makeFolder(const QString &path);

// A lock on a file held by an open handle: the system lets it go when the
// handle closes, which it does when the program ends in any way. Only one
// handle holds it, in this program or any other. The file is removed as
// the lock is let go; one left by a program that was killed holds nothing.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock on `path`, making the file where it is not. False when
    // another handle holds it or the file cannot be opened.
    bool tryLock(const QString &path);
    [[nodiscard]] bool isLocked() const { return m_handle != kNoHandle; }

private:
    static constexpr qintptr kNoHandle = -1;
    qintptr m_handle = kNoHandle; // a file descriptor, or a HANDLE
    QString m_path;
};

} // namespace store
