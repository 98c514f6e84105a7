// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// 我要用钱 in words: the typed fields read, the plan worded.
#include "present/withdrawal_texts.h"

#include "present/book_texts.h"
#include "present/texts.h"
#include "ratedata/text.h"

#include <cmath>

namespace present {

namespace {

// Reads the four typed fields into whole fen and a day, and words the computed plans as a table, a
// total, up to two further plans and a note. badWithdrawalInput and typedWithdrawal go through the
// same readers, so the first returns no message exactly when the second returns a value. In the
// other direction withdrawalTexts builds everything shown, and pairs deposits with plan steps by
// index, so both must stand in the same order.
std::int64_t fen(double yuan)
{
    // Rounded, not cut: 0.29 * 100 falls just below 29 as a double, and must still give 29 fen.
    return std::llround(yuan * 100);
}

std::string fenText(std::int64_t amount)
{
    return moneyText(double(amount) / 100);
}

// The demand money held: none typed is none held.
std::optional<std::int64_t> readDemandHeld(const std::string &text)
{
    // Blank is settled first, which leaves nullopt to mean only text that does not read.
    if (ratedata::trimSpaces(text).empty())
        return 0;
    const auto value = calc::readBookAmount(text);
    return value ? std::optional(fen(*value)) : std::nullopt;
}

// The least left in a deposit withdrawn in part: 0 or more, 50元 where none
// is typed.
std::optional<std::int64_t> readMinLeft(const std::string &text)
{
    if (ratedata::trimSpaces(text).empty())
        return calc::kDefaultMinLeft;
    // A percent sign, ASCII or full width, is refused before the rate reader sees the text, so
    // "50%" never passes for 50元.
    if (text.find('%') != std::string::npos || text.find("％") != std::string::npos)
        return std::nullopt;
    // An amount read by the rate reader, so the upper bound on amounts is checked here; the bound
    // itself passes.
    const auto value = calc::readBookRate(text);
    if (!value || *value > calc::kMaxBookAmount)
        return std::nullopt;
    return fen(*value);
}

std::string takeText(const calc::PlanStep &step)
{
    switch (step.take) {
    case calc::Take::Whole:
        return texts::kTakeWhole + ' ' + fenText(step.amount);
    case calc::Take::Part:
        return texts::kTakePart + ' ' + fenText(step.amount);
    case calc::Take::Keep:
        break;
    }
    return texts::kKeepIt;
}

// A plan's loss as its rows show it: each to the fen, then added.
double shownLoss(const calc::WithdrawalPlan &plan)
{
    // Rounding before adding keeps the total equal to the rows: two losses of 1.004 show as 1.00
    // each and add to 2.00, where the raw sum 2.008 would show as 2.01.
    double loss = 0;
    for (const calc::PlanStep &step : plan.steps) {
        if (step.take != calc::Take::Keep)
            loss += calc::shownMoney(step.loss);
    }
    return loss;
}

std::string totalLine(const calc::WithdrawalPlans &plans, const calc::WithdrawalPlan &plan)
{
    std::string line;
    if (plans.fromDemand > 0)
        line = ratedata::arg("先用手头的活期 %1元；", {fenText(plans.fromDemand)});
    line += ratedata::arg("合计：从存单支取 %1元，少得利息 %2元",
                          {fenText(plan.taken), moneyText(shownLoss(plan))});
    // With 1700000 fen asked of the deposits and 2000000 taken, the line ends with 3000.00元 too
    // much.
    if (plan.taken > plans.fromDeposits)
        line += ratedata::arg("（比要用的多取 %1元）", {fenText(plan.taken - plans.fromDeposits)});
    return line;
}

// "方案二（少得利息 130.00元）：工商银行 10000.00元 一年 全部支取 10000.00；…"
std::string planLine(const std::vector<BookDeposit> &deposits, const calc::WithdrawalPlan &plan,
                     const std::string &ordinal)
{
    std::string steps;
    // Kept deposits are skipped, so the separator depends on the text so far, not on i.
    for (std::size_t i = 0; i < deposits.size() && i < plan.steps.size(); ++i) {
        if (plan.steps[i].take == calc::Take::Keep)
            continue;
        steps +=
            (steps.empty() ? "" : "；") + depositName(deposits[i]) + ' ' + takeText(plan.steps[i]);
    }
    return ratedata::arg("方案%1（少得利息 %2元）：%3",
                         {ordinal, moneyText(shownLoss(plan)), steps});
}

std::string notUsedNote(const std::vector<BookDeposit> &deposits,
                        const std::vector<std::size_t> &notUsed)
{
    if (notUsed.empty())
        return {};
    std::string names;
    // The indexes count into this same deposits vector, so each must be below its size.
    for (std::size_t i : notUsed)
        names += (names.empty() ? "" : "；") + depositName(deposits[i]);
    return "这些存单在用钱日的利率不明，没有算进去：" + names;
}

std::string outcomeNote(const std::vector<BookDeposit> &deposits,
                        const calc::WithdrawalPlans &plans)
{
    switch (plans.outcome) {
    case calc::PlanOutcome::MetByDemand:
        return texts::kMetByDemand;
    case calc::PlanOutcome::BeyondBook:
        if (deposits.empty())
            return texts::kNoDepositsToPlan;
        return ratedata::arg("存单全部支取也不够：还差 %1元。", {fenText(plans.shortfall)});
    case calc::PlanOutcome::Planned:
        break;
    }
    return {};
}

void joinNote(std::string &note, const std::string &more)
{
    // The line break goes only between two notes that both have text.
    if (!more.empty())
        note += (note.empty() ? "" : "\n") + more;
}

} // namespace

std::optional<std::string> badWithdrawalInput(const std::string &need, const std::string &day,
                                              const std::string &demandHeld,
                                              const std::string &minLeft)
{
    // The first field that fails decides the one message returned; amountAboveBound only picks its
    // wording once reading has failed.
    if (!calc::readBookAmount(need))
        return calc::amountAboveBound(need) ? texts::kAmountAboveBound : texts::kBadNeed;
    if (!calc::readBookDate(day))
        return texts::kBadNeedDay;
    if (!readDemandHeld(demandHeld))
        return calc::amountAboveBound(demandHeld) ? texts::kAmountAboveBound
                                                  : texts::kBadDemandHeld;
    if (!readMinLeft(minLeft))
        return texts::kBadMinLeft;
    return std::nullopt;
}

std::optional<TypedWithdrawal> typedWithdrawal(const std::string &need, const std::string &day,
                                               const std::string &demandHeld,
                                               const std::string &minLeft)
{
    const auto readNeed = calc::readBookAmount(need);
    const auto readDay = calc::readBookDate(day);
    const auto readDemand = readDemandHeld(demandHeld);
    const auto readLeft = readMinLeft(minLeft);
    // These test whether a value is present: a demand of 0 from a blank field passes.
    if (!readNeed || !readDay || !readDemand || !readLeft)
        return std::nullopt;
    // Only the need is still in yuan here; the other two readers already gave fen.
    return TypedWithdrawal{calc::WithdrawalAsk{fen(*readNeed), *readDemand, *readLeft}, *readDay};
}

WithdrawalTexts withdrawalTexts(const std::vector<BookDeposit> &deposits,
                                const calc::BookWithdrawal &withdrawal)
{
    WithdrawalTexts shown;
    shown.headers = {"存单", "支取", "少得利息（元）"};
    const calc::WithdrawalPlans &plans = withdrawal.plans;
    // Filled before the early return, so that a result without plans still says why, under headers
    // with no rows.
    shown.note = outcomeNote(deposits, plans);
    joinNote(shown.note, notUsedNote(deposits, withdrawal.notUsed));
    if (plans.plans.empty())
        return shown;
    const calc::WithdrawalPlan &best = plans.plans.front();
    for (std::size_t i = 0; i < deposits.size() && i < best.steps.size(); ++i) {
        const calc::PlanStep &step = best.steps[i];
        const bool kept = step.take == calc::Take::Keep;
        // A kept deposit still gets its row, with the loss left blank rather than 0.00.
        shown.rows.push_back({depositName(deposits[i]), takeText(step),
                              kept ? std::string() : moneyText(calc::shownMoney(step.loss))});
    }
    shown.total = totalLine(plans, best);
    // Plan 0 is the table, so plan 1 takes ordinals[0], "二"; plans past the third are not worded.
    const std::vector<std::string> ordinals{"二", "三"};
    for (std::size_t i = 1; i < plans.plans.size() && i <= ordinals.size(); ++i)
        shown.nextPlans.push_back(planLine(deposits, plans.plans[i], ordinals[i - 1]));
    return shown;
}

} // namespace present
