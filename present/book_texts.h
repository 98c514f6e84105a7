// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book in words: a row's texts for the book window, the export
// and the reminders, the totals, and the one rule that checks a deposit the
// saver typed, for the entry row and for an edited cell alike.
#pragma once

#include "calc/book.h"
#include "present/core.h"

#include <optional>
#include <string>
#include <vector>

namespace present {

// The book's columns, in the window's order.
enum BookColumn {
    kBankColumn,
    kAmountColumn,
    kTermColumn,
    kStartColumn,
    kRateColumn,
    kAutoColumn,
    kMaturityColumn,
    kInterestColumn,
    kRolledOverColumn,
    kGainColumn,
    kVerdictColumn,
    kBestColumn,
    kLastDayColumn,
    kDaysLeftColumn,
    kBookColumns
};

// The headers of the book's columns.
[[nodiscard]] std::vector<std::string> bookHeaders();

// A row as the book window shows it, one text a column. The rates name
// the offer a row rolls over to best.
[[nodiscard]] std::vector<std::string> bookRowTexts(const RateHistory &history,
                                                    const NewRates &newRates,
                                                    const BookDeposit &deposit, const BookRow &row);

// Where a row rolls over to best, and what it gains by that today:
// "转到某农商行一年1.50%：多得52.60元，最晚2027-02-11", or
// "按利率表转存一年1.30%：多得…". Empty where keeping pays as well or there is
// nothing to weigh.
[[nodiscard]] std::string bestChoiceText(const NewRates &newRates, const BookDeposit &deposit,
                                         const BookRow &row);
// Where rolling over pays best, as a step: "转到某农商行一年1.50%", or
// "按利率表转存一年1.30%"; empty where keeping pays as well.
[[nodiscard]] std::string rolloverTo(const NewRates &newRates, const BookDeposit &deposit,
                                     const BookRow &row);

// The list's 最佳选择 column: where to, "某农商行一年1.50%", the gain and
// the last day standing in their own columns; for a deposit matured and not
// taken out, what it has earned since at the demand rate.
[[nodiscard]] std::string bestPlaceText(const NewRates &newRates, const BookDeposit &deposit,
                                        const BookRow &row);

// "活期利息2.79元": what a deposit left past maturity has earned since.
[[nodiscard]] std::string unclaimedText(double interest);

// The current round of a deposit that has rolled on by itself, in full:
// "已自动转存2次：本轮2026-01-05起存，本金10260.00元（本息转存），利率0.95%，
// 2027-01-05到期"; empty for one that has not.
[[nodiscard]] std::string roundText(const BookDeposit &deposit, const BookRow &row);

// An offer as the lists name it: "某农商行一年1.50%", with 大额存单 after a
// certificate's term.
[[nodiscard]] std::string offerName(const Offer &offer);

// "某农商行 10000.00元 一年": a deposit as the reminders and the curve's
// title name it.
[[nodiscard]] std::string depositName(const BookDeposit &deposit);

// Money and rates as the book shows them: two decimals.
[[nodiscard]] std::string moneyText(double value);
[[nodiscard]] std::string rateText(double rate);

// The book's totals line: the count, the amounts and the interest at
// maturity of the rows where it is known, and how many lines of the book's
// file did not read.
[[nodiscard]] std::string bookTotals(const std::vector<BookDeposit> &deposits,
                                     const std::vector<BookRow> &rows, int unreadLines = 0);

// What is wrong with a deposit the saver typed or changed, or none: the one
// rule for the entry row and for an edited cell, given the row's fields.
[[nodiscard]] std::optional<std::string> badDepositInput(const std::string &amount,
                                                         const std::string &start,
                                                         const std::string &rate, Date today);

// The deposit the saver typed, as the book keeps it: the bank on one line,
// the amount, the start date and the slip's rate read, no rate where none
// was typed. None where a field does not read; badDepositInput says why.
[[nodiscard]] std::optional<BookDeposit>
typedDeposit(const std::string &bank, const std::string &amount, const Term &term,
             const std::string &start, const std::string &rate, bool autoRollover = false);

// The 自动转存 mark as the list shows and takes it.
inline const std::string kAutoMarked = "是";
inline const std::string kAutoNotMarked = "否";
// Whether a typed mark reads: 是, 否, or blank for 否.
[[nodiscard]] std::optional<bool> typedAutoMark(const std::string &text);

// An offer the saver typed, read: its bank on one line, the term, the rate,
// the kind, the least amount (blank for any) and the last day (blank for
// none). None where a field does not read; badOfferInput says why.
struct TypedOffer
{
    std::string bank, rate, minimum, lastDay;
    const Term *term = nullptr;
    OfferKind kind = OfferKind::Time;
};
[[nodiscard]] std::optional<std::string> badOfferInput(const TypedOffer &typed);
[[nodiscard]] std::optional<Offer> offerOf(const TypedOffer &typed);

// The columns of the offers' list, and an offer's texts in them: its
// bank, term, rate, kind, least amount, last day, and 已过期 once it has
// closed.
enum OfferColumn {
    kOfferBankColumn,
    kOfferTermColumn,
    kOfferRateColumn,
    kOfferKindColumn,
    kOfferMinimumColumn,
    kOfferLastDayColumn,
    kOfferStateColumn,
    kOfferColumns
};
[[nodiscard]] std::vector<std::string> offerHeaders();
[[nodiscard]] std::vector<std::string> offerTexts(const Offer &offer, Date today);

// The reminders after the start-up notice: the deposits that mature within
// 30 days or have matured, and those where rolling over pays and its last
// day is within 7 days, with where to, at most kMostReminded of them named,
// the soonest first. Empty when there is nothing to say.
inline constexpr int kMostReminded = 10;
[[nodiscard]] std::string bookReminders(const std::vector<BookDeposit> &deposits,
                                        const std::vector<BookRow> &rows, Date today,
                                        const NewRates &newRates = {});

} // namespace present
