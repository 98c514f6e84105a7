// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file calls that differ between Linux and Windows, with one branch a
// platform inside each, and the failures they report.
#include "store/platform_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace store {

namespace {

// The last call's failure; called first thing after the call.
SystemError lastError()
{
#ifdef Q_OS_WIN
    const DWORD code = ::GetLastError();
    wchar_t words[512] = {};
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, words, DWORD(std::size(words)), nullptr);
    return SystemError{failureOf(long(code)),
                       QString::fromWCharArray(words, int(length)).trimmed()};
#else
    const int code = errno;
    return SystemError{failureOf(code), QString::fromLocal8Bit(std::strerror(code))};
#endif
}

#ifdef Q_OS_WIN
std::wstring nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}
#else
QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}
#endif

} // namespace

FileFailure failureOf(long code)
{
#ifdef Q_OS_WIN
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack
        return FileFailure::DiskFull;
    case ERROR_WRITE_PROTECT:
        return FileFailure::ReadOnlyDisk;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileFailure::InUse;
    case ERROR_ACCESS_DENIED:
        return FileFailure::NoPermission;
    case ERROR_DIRECTORY:
        return FileFailure::FileInTheWay;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileFailure::NoFolder;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileFailure::Exists;
    }
#else
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileFailure::DiskFull;
    case EROFS:
        return FileFailure::ReadOnlyDisk;
    case ETXTBSY:
    case EBUSY:
        return FileFailure::InUse;
    case EACCES:
    case EPERM:
        return FileFailure::NoPermission;
    case ENOTDIR:
        return FileFailure::FileInTheWay;
    case EISDIR:
        return FileFailure::FolderInTheWay;
    case ENOENT:
        return FileFailure::NoFolder;
    case EEXIST:
        return FileFailure::Exists;
    }
#endif
    return FileFailure::Other;
}

std::optional<SystemError> writeNewFile(const QString &path, const QByteArray &bytes, bool flush)
{
    std::optional<SystemError> error;
#ifdef Q_OS_WIN
    const HANDLE file = ::CreateFileW(nativeName(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    for (qsizetype done = 0; !error && done < bytes.size();) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 20));
        if (::WriteFile(file, bytes.constData() + done, chunk, &written, nullptr))
            done += qsizetype(written);
        else
            error = lastError();
    }
    if (!error && flush && !::FlushFileBuffers(file))
        error = lastError();
    if (!::CloseHandle(file) && !error)
        error = lastError();
    if (error)
        ::DeleteFileW(nativeName(path).c_str());
#else
    const QByteArray name = nativeName(path);
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0)
        return lastError();
    for (qsizetype done = 0; !error && done < bytes.size();) {
        const ssize_t written =
            ::write(file, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written >= 0)
            done += qsizetype(written);
        else if (errno != EINTR)
            error = lastError();
    }
    if (!error && flush && ::fsync(file) != 0)
        error = lastError();
    if (::close(file) != 0 && !error)
        error = lastError();
    if (error)
        ::unlink(name.constData());
#endif
    return error;
}

std::optional<SystemError> replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const bool replaced = ::MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    const bool replaced = ::rename(nativeName(from).constData(), nativeName(to).constData()) == 0;
#endif
    if (replaced)
        return std::nullopt;
    SystemError error = lastError();
    // Windows denies access where a folder has the file's name.
    if (QFileInfo(to).isDir())
        error.failure = FileFailure::FolderInTheWay;
    return error;
}

std::optional<SystemError> linkFile(const QString &existing, const QString &link)
{
#ifdef Q_OS_WIN
    const bool linked =
        ::CreateHardLinkW(nativeName(link).c_str(), nativeName(existing).c_str(), nullptr);
#else
    const bool linked = ::link(nativeName(existing).constData(), nativeName(link).constData()) == 0;
#endif
    if (linked)
        return std::nullopt;
    return lastError();
}

std::optional<SystemError> makeFolder(const QString &path)
{
#ifdef Q_OS_WIN
    const bool made = ::CreateDirectoryW(nativeName(path).c_str(), nullptr);
#else
    const bool made = ::mkdir(nativeName(path).constData(), 0777) == 0;
#endif
    if (made)
        return std::nullopt;
    SystemError error = lastError();
    if (error.failure == FileFailure::Exists) {
        if (QFileInfo(path).isDir())
            return std::nullopt;
        error.failure = FileFailure::FileInTheWay;
    }
    return error;
}

FileLock::~FileLock()
{
    if (!isLocked())
        return;
#ifdef Q_OS_WIN
    // The file goes with the handle: it was opened to be deleted on close.
    ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
#else
    // Removed while still held, so that no one takes a lock on a file that
    // is no longer there; tryLock() refuses one who opened it just before.
    ::unlink(nativeName(m_path).constData());
    ::close(int(m_handle));
#endif
}

bool FileLock::tryLock(const QString &path)
{
    if (isLocked())
        return true;
#ifdef Q_OS_WIN
    // Shared with no one: a second open fails until this handle closes,
    // and then the file goes. The handle is not inherited by programs
    // started from here.
    const HANDLE file =
        ::CreateFileW(nativeName(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    m_handle = reinterpret_cast<qintptr>(file);
#else
    // Closed on exec, so that a program started from here (a file manager)
    // does not keep the book locked after this one ends.
    const QByteArray name = nativeName(path);
    const int file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // The lock must be on the file that is at the path now, not on one its
    // holder removed as it let go.
    struct stat held = {};
    struct stat there = {};
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 || ::fstat(file, &held) != 0 ||
        ::stat(name.constData(), &there) != 0 || held.st_ino != there.st_ino ||
        held.st_dev != there.st_dev) {
        ::close(file);
        return false;
    }
    m_handle = file;
#endif
    m_path = path;
    return true;
}

} // namespace store
