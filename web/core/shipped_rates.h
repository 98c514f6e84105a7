// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped rate file, data/intr.txt, built into the phone page's core:
// the page has no folder beside it to read it from.
#pragma once

#include <string_view>

namespace web {

// The file's bytes as shipped; made at build time (embed_file.cmake).
[[nodiscard]] std::string_view shippedRateFile();

} // namespace web
