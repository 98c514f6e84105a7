// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// GBK, the encoding the rate file is kept in, as the savers' own systems
// read and write it: Qt's decoder where Qt has one, code page 936 on Windows,
// whose Qt has none. Each byte that starts no character becomes U+FFFD.
#pragma once

#include "ratedata/text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>

namespace store {

// The text of GBK bytes. A lead byte without its trail byte, at the end or
// before a byte that cannot follow it, becomes U+FFFD, and the byte after
// it is read on its own.
[[nodiscard]] QString decodeGbk(QByteArrayView bytes);

// The same as UTF-8: the decoder the core is given (ratedata::GbkDecoder).
[[nodiscard]] std::string gbkToUtf8(std::string_view bytes);

// The GBK bytes of a text, for writing rate files (the tests, the fuzzer's
// seeds).
[[nodiscard]] QByteArray encodeGbk(const QString &text);

} // namespace store
