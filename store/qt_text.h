// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's text and days as Qt keeps them, and back: UTF-8 std::string to
// QString, ratedata::Date to QDate, for the store and the windows.
#pragma once

#include "ratedata/date.h"

#include <QDate>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace store {

// A byte order mark that opens the text is a character of it, as the core
// keeps it: QString::fromUtf8 would drop it.
[[nodiscard]] inline QString qtext(std::string_view text)
{
    if (text.substr(0, 3) != "\xEF\xBB\xBF")
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

[[nodiscard]] inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

[[nodiscard]] inline QStringList qtexts(const std::vector<std::string> &texts)
{
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const std::string &text : texts)
        list.append(qtext(text));
    return list;
}

[[nodiscard]] inline QDate qdate(ratedata::Date date)
{
    return date.isValid() ? QDate::fromJulianDay(date.toJulianDay()) : QDate();
}

[[nodiscard]] inline ratedata::Date dateOf(QDate date)
{
    return date.isValid() ? ratedata::Date::fromJulianDay(date.toJulianDay()) : ratedata::Date();
}

} // namespace store
