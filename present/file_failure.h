// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be written, as far as the saver can do something
// about it: the store finds it out, the texts say it.
#pragma once

#include "present/core.h"

namespace present {

// Why a file call failed, as far as the saver can do something about it.
enum class FileFailure {
    DiskFull,
    ReadOnlyDisk,
    InUse,        // another program has the file open
    NoPermission, // on Windows also a file another program has open
    FileInTheWay, // a file where a folder should be
    FolderInTheWay,
    NoFolder,
    Exists,
    Other
};

} // namespace present
