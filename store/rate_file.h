// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate file on disk: opened as one regular file within the bound, its
// bytes read into the grid with this platform's GBK decoder, and why a file
// was not read, logged.
#pragma once

#include "ratedata/rate_grid.h"

#include <QByteArrayView>
#include <QString>

namespace store {

// The path of intr.txt in a folder.
[[nodiscard]] QString rateFilePath(const QString &folder);

// Reads the rate file. A file that cannot be opened or read, that is no
// regular file, or that is larger than kMaxFileBytes gives the empty grid and
// the reason; the reason is logged (rollover.ratedata).
[[nodiscard]] ratedata::LoadedRates loadRateFile(const QString &path);
// Reads intr.txt in the given folder.
[[nodiscard]] ratedata::LoadedRates loadRateFolder(const QString &folder);

// The grid of a rate file's bytes, read with this platform's GBK decoder.
[[nodiscard]] ratedata::RateGrid rateGridOf(QByteArrayView bytes);

// One line of a rate file decoded as the grid decodes it, as text.
[[nodiscard]] QString decodeRateLine(QByteArrayView line);

} // namespace store
