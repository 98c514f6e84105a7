// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Rate files made in the tests: tables written as text and encoded as the
// program's users save them.
#pragma once

#include "ratedata/rate_grid.h"
#include "store/gbk.h"
#include "store/rate_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace fixtures {

// The text in GBK, as the rate file is stored.
inline QByteArray gbk(const QString &text)
{
    return store::encodeGbk(text);
}

// One table: the heading word with its date, then the given rate lines, each
// line ended by `eol`.
inline QString table(const QString &date, const QStringList &rates,
                     const QString &eol = QStringLiteral("\r\n"))
{
    QString text = QStringLiteral("人民币存款利率表") + date + eol;
    for (const QString &rate : rates)
        text += rate + eol;
    return text;
}

// Seven rates in the order demand, 3 months, 6 months, 1, 2, 3 and 5 years.
inline QStringList rates(const QString &demand, const QString &oneYear,
                         const QString &fiveYears = QStringLiteral("5.25"))
{
    return {demand,   QStringLiteral("2.60"), QStringLiteral("2.80"),
            oneYear,  QStringLiteral("3.90"), QStringLiteral("4.50"),
            fiveYears};
}

// The grid of a rate file holding the given tables, each its date followed by
// its seven rates.
inline ratedata::RateGrid grid(const QList<QStringList> &tables)
{
    QString text;
    for (const QStringList &t : tables)
        text += table(t.first(), t.mid(1));
    return store::rateGridOf(gbk(text));
}

// The shipped rate file.
inline ratedata::RateGrid shippedGrid()
{
    return store::loadRateFile(QStringLiteral(SHIPPED_RATE_FILE)).grid;
}

// How many tables the shipped rate file holds, one a date: the benchmarks of
// 2004-10-29 to 2015-08-26, then the big four banks' listed rates of
// 2015-10-24 to 2025-05-20.
inline constexpr int kShippedTables = 32;

// The shipped rate file's bytes.
inline QByteArray shippedBytes()
{
    QFile file(QStringLiteral(SHIPPED_RATE_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped file's first 17 tables, 2004-10-29 to 2011-07-07, without the
// later ones: a file that a saver of 2011 kept and never extended. Tests of
// how an old file is treated in later years start from it.
inline QByteArray tablesTo2011Bytes()
{
    const QByteArray bytes = shippedBytes();
    const qsizetype later = bytes.indexOf(gbk(QStringLiteral("人民币存款利率表2012-06-08")));
    return later < 0 ? QByteArray() : bytes.left(later);
}

inline ratedata::RateGrid tablesTo2011Grid()
{
    return store::rateGridOf(tablesTo2011Bytes());
}

} // namespace fixtures
