// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 我要用钱: money needed before the deposits mature. The planner finds,
// across the deposits the money may come from, the plan that loses the least
// interest, and the next two: each deposit kept, withdrawn in part (once,
// with at least a least amount left in it) or withdrawn whole. Amounts are
// in fen, so that every sum the plan checks is exact.
#pragma once

#include "calc/book.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calc {

// The least left in a deposit withdrawn in part, unless the saver sets
// another: 50元.
inline constexpr std::int64_t kDefaultMinLeft = 5000;

// A deposit the money may come from.
struct WithdrawalSource
{
    std::int64_t amount = 0; // fen
    // The interest lost for each yuan taken out: the interest the yuan would
    // have earned to the round's maturity, less the demand interest it earns
    // for the days it has stood. 0 or more.
    double lossPerYuan = 0;
    bool partAllowed = true; // may be withdrawn in part
};

enum class Take {
    Keep,  // 不动
    Part,  // 部分支取: at least the least amount stays in
    Whole, // 全部支取
};

struct PlanStep
{
    Take take = Take::Keep;
    std::int64_t amount = 0; // fen taken out
    double loss = 0;         // yuan of interest lost
};

// One plan: a step for each source, in the sources' order.
struct WithdrawalPlan
{
    std::vector<PlanStep> steps;
    double loss = 0;        // yuan, the steps' losses together
    std::int64_t taken = 0; // fen, the steps' amounts together
};

struct WithdrawalAsk
{
    std::int64_t need = 0;       // fen
    std::int64_t demandHeld = 0; // fen of 活期 money already held, used first
    std::int64_t minLeft = kDefaultMinLeft;
};

enum class PlanOutcome {
    Planned,     // the deposits give what the demand money does not
    MetByDemand, // the demand money held is enough: no deposit is touched
    BeyondBook,  // every deposit taken whole is not enough
};

struct WithdrawalPlans
{
    PlanOutcome outcome = PlanOutcome::Planned;
    std::int64_t fromDemand = 0;   // fen of the demand money used
    std::int64_t fromDeposits = 0; // fen the deposits are to give
    std::int64_t shortfall = 0;    // fen the whole book falls short by
    // The plans of least loss, the least first: at most three, each doing
    // something else with at least one deposit. None unless Planned.
    std::vector<WithdrawalPlan> plans;
};

// The plans of least interest lost. Only plans that waste nothing are
// weighed: a plan in which keeping one of its withdrawn deposits would still
// meet the need at no more loss is not one. The least loss is exact: that of
// every possible choice of amounts, to the fen.
[[nodiscard]] WithdrawalPlans planWithdrawal(const std::vector<WithdrawalSource> &sources,
                                             const WithdrawalAsk &ask);

// The most a source may give in part: its amount less the least left, and
// at least 1 fen left; 0 where it may not be withdrawn in part.
[[nodiscard]] std::int64_t partCap(const WithdrawalSource &source, std::int64_t minLeft);

// 我要用钱 in the deposit book, on the day the money is needed.
struct BookWithdrawal
{
    // The plans, a source for each of the book's deposits, in its order: a
    // deposit not used holds nothing the plan may take.
    WithdrawalPlans plans;
    // The deposits not used: those whose rate or the day's demand rate is
    // not known, or that start after the day. A deposit gives its current
    // round's principal: for one marked 自动转存, the interest of its past
    // rounds too.
    std::vector<std::size_t> notUsed;
};

// The interest lost for each yuan taken from a deposit on the row's day, or
// none where it is not known: the withdrawn part earns the day's demand rate
// for the days since its current round started, in place of the round's
// rate to maturity; the rest keeps its rate and its maturity. A deposit
// matured on that day (and not rolled on) loses nothing.
[[nodiscard]] std::optional<double> lossPerYuan(const BookDay &day, const BookDeposit &deposit,
                                                const BookRow &row);

[[nodiscard]] BookWithdrawal planBookWithdrawal(const BookDay &day,
                                                const std::vector<BookDeposit> &deposits,
                                                const WithdrawalAsk &ask);

} // namespace calc
