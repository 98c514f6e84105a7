// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's files as the tests hold them, in QByteArray: read by the core
// with the store's GBK decoder, and the words of a line that did not read.
#pragma once

#include "calc/book_file.h"
#include "present/book_view.h"
#include "store/gbk.h"
#include "store/qt_text.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace fixtures {

// The bytes as the core takes them, and back.
[[nodiscard]] inline std::string_view bytesView(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

[[nodiscard]] inline QByteArray qbytes(const std::string &bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// An offer of a term at a rate from a bank, of any amount and with no last
// day; with no term, a demand rate.
[[nodiscard]] inline calc::Offer offer(const char *caption, double rate, std::string bank = {})
{
    calc::Offer o;
    o.term = calc::termOfCaption(caption);
    o.rate = rate;
    o.bank = std::move(bank);
    return o;
}

// The rates with an offer added, or for 活期 the demand rate typed.
inline void put(calc::NewRates &rates, const char *caption, double rate, std::string bank = {})
{
    calc::Offer o = offer(caption, rate, std::move(bank));
    if (o.term)
        rates.offers.push_back(std::move(o));
    else
        rates.demand = std::move(o);
}

[[nodiscard]] inline calc::ReadDeposits readDeposits(const QByteArray &bytes)
{
    return calc::readDepositsCsv(bytesView(bytes), store::gbkToUtf8);
}

[[nodiscard]] inline calc::ReadNewRates readNewRates(const QByteArray &bytes)
{
    return calc::readNewRatesCsv(bytesView(bytes), store::gbkToUtf8);
}

// The files as the core writes them.
[[nodiscard]] inline calc::ReadDeposits readDeposits(const std::string &bytes)
{
    return calc::readDepositsCsv(bytes, store::gbkToUtf8);
}

[[nodiscard]] inline calc::ReadNewRates readNewRates(const std::string &bytes)
{
    return calc::readNewRatesCsv(bytes, store::gbkToUtf8);
}

// What is wrong with a line, as the book window says it.
[[nodiscard]] inline QString what(const calc::FileProblem &problem)
{
    return store::qtext(present::problemText(problem));
}

} // namespace fixtures
