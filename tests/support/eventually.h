// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting in a test for what the program does after the event loop runs:
// a condition that must come true within five seconds. QTRY_VERIFY does
// the same, but its expansion in Qt 6.8 narrows a duration to int, which
// the warnings refuse.
#pragma once

#include <QTest>

namespace fixtures {

template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 5000);
}

} // namespace fixtures

// As QTRY_COMPARE: waits for `actual` to come to `expected`, then compares
// them, so that a failure says what it came to.
#define ROLLOVER_TRY_COMPARE(actual, expected)                                                     \
    do {                                                                                           \
        (void)fixtures::eventually([&] { return (actual) == (expected); });                        \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
