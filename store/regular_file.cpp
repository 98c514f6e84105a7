// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file opened and checked as one regular file, with one branch a platform.
#include "store/regular_file.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace store {

#ifdef Q_OS_UNIX
// Opened without blocking, so that a FIFO without a writer returns at once;
// then the opened file itself is asked what it is and how large.
OpenOutcome openRegularFile(QFile &file, const QString &path, qint64 maxBytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenOutcome::Unreadable;
    struct stat info = {};
    OpenOutcome outcome = OpenOutcome::Opened;
    if (::fstat(fd, &info) != 0)
        outcome = OpenOutcome::Unreadable;
    else if (!S_ISREG(info.st_mode))
        outcome = OpenOutcome::NotRegularFile;
    else if (info.st_size > maxBytes)
        outcome = OpenOutcome::TooLarge;
    else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        outcome = OpenOutcome::Unreadable;
    if (outcome != OpenOutcome::Opened)
        ::close(fd);
    return outcome;
}
#else
// Opened once; the handle itself is then asked whether it is a file on a
// disk (a directory does not open without backup semantics) and how large,
// and it is read through that handle, so that nothing put at the path in
// between is read.
OpenOutcome openRegularFile(QFile &file, const QString &path, qint64 maxBytes)
{
    const QString native = QDir::toNativeSeparators(path);
    const auto *name = reinterpret_cast<const wchar_t *>(native.utf16());
    const HANDLE handle = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION)
            return OpenOutcome::Locked;
        const DWORD attributes = GetFileAttributesW(name);
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        return folder ? OpenOutcome::NotRegularFile : OpenOutcome::Unreadable;
    }
    LARGE_INTEGER size = {};
    OpenOutcome outcome = OpenOutcome::Opened;
    if (GetFileType(handle) != FILE_TYPE_DISK)
        outcome = OpenOutcome::NotRegularFile;
    else if (!GetFileSizeEx(handle, &size))
        outcome = OpenOutcome::Unreadable;
    else if (size.QuadPart > maxBytes)
        outcome = OpenOutcome::TooLarge;
    if (outcome != OpenOutcome::Opened) {
        CloseHandle(handle);
        return outcome;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return OpenOutcome::Unreadable;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return OpenOutcome::Unreadable;
    }
    return OpenOutcome::Opened;
}
#endif

} // namespace store
