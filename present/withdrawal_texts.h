// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 我要用钱 in words: what the saver typed, read, and the plan of least
// interest lost as a table of texts with its total, the next two plans, and
// what stands in their place when there is no plan.
#pragma once

#include "calc/withdrawal.h"
#include "present/core.h"

#include <optional>
#include <string>
#include <vector>

namespace present {

namespace texts {

inline const std::string kWithdrawalTitle = "我要用钱";
inline const std::string kPlanButton = "算一算";
// The boxes' captions.
inline const std::string kNeedAmount = "要用的钱（元）";
inline const std::string kNeedDay = "用钱日";
inline const std::string kDemandHeld = "手头的活期（元，可不填）";
inline const std::string kMinLeft = "部分支取后最少留下（元）";
// What the saver typed that does not read.
inline const std::string kBadNeed = "要用的钱应为大于0的数字，例如 20000";
inline const std::string kBadNeedDay = "用钱日应写成年-月-日，例如 2026-03-01";
inline const std::string kBadDemandHeld = "手头的活期应为大于0的数字，例如 3000，或者不填";
inline const std::string kBadMinLeft = "最少留下应为不小于0的数字，例如 50";
// What each deposit does in a plan: "全部支取 20000.00", "部分支取 5000.00".
inline const std::string kTakeWhole = "全部支取";
inline const std::string kTakePart = "部分支取";
inline const std::string kKeepIt = "不动";
// In place of a plan.
inline const std::string kMetByDemand = "手头的活期就够用，存单都不用动。";
inline const std::string kNoDepositsToPlan = "存单簿里没有存单。";

} // namespace texts

// What the saver asked, read.
struct TypedWithdrawal
{
    calc::WithdrawalAsk ask;
    Date day;
};

// What is wrong with what the saver typed into 我要用钱, or none: the need
// and its day must read, the demand money held and the least left may be
// left empty (none, and 50元).
[[nodiscard]] std::optional<std::string> badWithdrawalInput(const std::string &need,
                                                            const std::string &day,
                                                            const std::string &demandHeld,
                                                            const std::string &minLeft);
// The same fields read; none where one does not read.
[[nodiscard]] std::optional<TypedWithdrawal> typedWithdrawal(const std::string &need,
                                                             const std::string &day,
                                                             const std::string &demandHeld,
                                                             const std::string &minLeft);

// The plan's table, one row a deposit in the book's order.
enum WithdrawalColumn { kPlanDepositColumn, kPlanTakeColumn, kPlanLossColumn, kPlanColumns };

struct WithdrawalTexts
{
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows; // the best plan's; none without a plan
    // "合计：从存单支取 25000.00元，少得利息 123.45元", led by the demand
    // money used where there is some.
    std::string total;
    // "方案二（少得利息 130.00元）：工商银行 10000.00元 一年 全部支取 10000.00；…"
    std::vector<std::string> nextPlans;
    // Why there is no plan, and the deposits left out; empty when none.
    std::string note;
};

[[nodiscard]] WithdrawalTexts withdrawalTexts(const std::vector<BookDeposit> &deposits,
                                              const calc::BookWithdrawal &withdrawal);

} // namespace present
