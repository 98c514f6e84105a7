// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of a library that the link check walks and nothing builds:
// what it links, in tests/CMakeLists.txt, is the fixture.
[[nodiscard]] int layersFixtureCore()
{
    return 0;
}
