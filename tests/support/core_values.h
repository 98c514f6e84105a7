// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's values in QtTest: a ratedata::Date and a UTF-8 std::string, or
// none, as a failed QCOMPARE prints them, and the date as a column of a
// test's table.
#pragma once

#include "ratedata/date.h"

#include <QDebug>
#include <QMetaType>
#include <QTest>

#include <optional>
#include <string>

namespace ratedata {

// yyyy-MM-dd, or that the date is null.
inline QDebug operator<<(QDebug debug, Date date)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Date(" << (date.isNull() ? "null" : date.isoText().c_str()) << ')';
    return debug;
}

} // namespace ratedata

Q_DECLARE_METATYPE(ratedata::Date)

namespace QTest {

template <>
inline char *toString(const std::string &text)
{
    return QTest::toPrettyUnicode(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

template <>
inline char *toString(const std::optional<std::string> &text)
{
    return text ? toString(*text) : qstrdup("none");
}

} // namespace QTest
