// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book by bank in words: a line per bank with its principal, interest
// at maturity and their sum, the mark of a bank past the deposit insurance
// limit, and the same mark on a row's verdict and on an offer whose
// adoption would carry a bank past it.
#pragma once

#include "calc/banks.h"
#include "present/core.h"

#include <string>
#include <vector>

namespace present {

namespace texts {
// A bank whose principal and interest pass 500,000元.
inline const std::string kAboveInsuranceLimit = "超过50万元存款保险限额";
// After a row's verdict, where rolling over to its offer's bank carries that
// bank past the limit.
inline const std::string kRollOverAboveLimit = "，转入后超过该行50万元存款保险限额";
// Beside an offer that would carry its bank past the limit.
inline const std::string kOfferAboveLimit = "转入后超过该行50万元存款保险限额";
// The book window's tab of the lines by bank, and the phone page's section.
inline const std::string kBanksTab = "按银行";
// A bank field left empty, in the bank's cell.
inline const std::string kNoBank = "（未填）";
} // namespace texts

// The columns of the lines by bank.
enum BankColumn {
    kBankLineBankColumn,
    kBankLinePrincipalColumn,
    kBankLineInterestColumn,
    kBankLineTotalColumn,
    kBankLineMarkColumn,
    kBankColumns
};

// The headers: 银行, 本金, 到期利息, 合计, 存款保险.
[[nodiscard]] std::vector<std::string> bankHeaders();

// A bank's line, one text a column: "某农商行", "490000.00", "9800.00",
// "499800.00", and the mark where the sum passes the limit. A bank whose
// text begins or ends with a blank is in quotes: “某农商行 ”. Interest not
// known for some deposits is counted: "9800.00（另有1笔算不出）".
[[nodiscard]] std::vector<std::string> bankLineTexts(const calc::BankLine &line);

// Every bank's line, in the book's order.
[[nodiscard]] std::vector<std::vector<std::string>>
bankLinesTexts(const std::vector<calc::BankLine> &lines);

// A row's texts (bookRowTexts) with the mark after where it rolls over to
// best, where rolling over to that offer carries its bank past the limit:
// "转到某农商行一年1.50%：多得52.60元，最晚2027-02-11，转入后超过该行50万元存款保险限额".
void markRowAboveLimit(std::vector<std::string> &rowTexts, bool aboveLimit);

// The whole sentence of where a row rolls over to best (bestChoiceText),
// with the same mark: the book window's tip of 最佳选择, the page's card.
[[nodiscard]] std::string markedBestChoice(const NewRates &newRates, const BookDeposit &deposit,
                                           const BookRow &row, bool aboveLimit);

// An offer's texts (offerTexts) with the mark in its state, where it is a
// deposit's best rollover that carries its bank past the limit.
void markOfferAboveLimit(std::vector<std::string> &offerTexts, bool aboveLimit);

} // namespace present
