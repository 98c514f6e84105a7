// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The planner of money needed early: a search over what each deposit does,
// the cheapest deposits first, that leaves out every branch whose least
// possible loss (the deposits taken as if any amount of each could be)
// cannot beat the third plan found so far.
#include "calc/withdrawal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace calc {

namespace {

// Two losses this close (in yuan) are the same loss.
constexpr double kSameLoss = 1e-9;
constexpr std::size_t kPlansShown = 3;

struct Item
{
    std::size_t source;
    std::int64_t amount;
    std::int64_t cap; // the most a part may be; 0: no part
    double lossPerFen;
};

// The deposits that hold money, by their loss per yuan, the least first,
// then in the sources' order.
std::vector<Item> itemsByLoss(const std::vector<WithdrawalSource> &sources, std::int64_t minLeft)
{
    std::vector<Item> items;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const WithdrawalSource &source = sources[i];
        if (source.amount > 0)
            items.push_back({i, source.amount, partCap(source, minLeft),
                             std::max(0.0, source.lossPerYuan) / 100});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item &a, const Item &b) { return a.lossPerFen < b.lossPerFen; });
    return items;
}

struct Filled
{
    bool met = false;
    double loss = 0;
    std::vector<std::int64_t> amounts; // by item
};

// The amounts of one choice of takes: each whole deposit gives all it holds,
// the parts what the wholes leave to find, the cheapest part first.
Filled fill(const std::vector<Item> &items, const std::vector<Take> &takes, std::int64_t need)
{
    Filled filled;
    filled.amounts.assign(items.size(), 0);
    std::int64_t left = need;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (takes[i] == Take::Whole) {
            filled.amounts[i] = items[i].amount;
            left -= items[i].amount;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (takes[i] == Take::Part) {
            filled.amounts[i] = std::clamp<std::int64_t>(left, 0, items[i].cap);
            left -= filled.amounts[i];
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        filled.loss += items[i].lossPerFen * double(filled.amounts[i]);
    filled.met = left <= 0;
    return filled;
}

// A plan that wastes: keeping one of its withdrawn deposits still meets the
// need, at no more loss.
bool wastes(const std::vector<Item> &items, std::vector<Take> takes, std::int64_t need, double loss)
{
    for (std::size_t i = 0; i < takes.size(); ++i) {
        if (takes[i] == Take::Keep)
            continue;
        const Take take = std::exchange(takes[i], Take::Keep);
        const Filled kept = fill(items, takes, need);
        if (kept.met && kept.loss <= loss + kSameLoss)
            return true;
        takes[i] = take;
    }
    return false;
}

struct Found
{
    double loss;
    std::int64_t taken;      // in fen
    std::vector<Take> takes; // by item
};

// Of two plans, the one that loses less; of two that lose the same, the one
// that takes less out, so that money needed is not taken twice over.
bool better(const Found &a, const Found &b)
{
    if (std::fabs(a.loss - b.loss) > kSameLoss)
        return a.loss < b.loss;
    return a.taken < b.taken;
}

class Search
{
public:
    Search(std::vector<Item> items, std::int64_t need)
        : m_items(std::move(items))
        , m_need(need)
        , m_takes(m_items.size(), Take::Keep)
    {
    }

    std::vector<Found> run()
    {
        visit(0, 0, 0, 0);
        return m_found;
    }

    [[nodiscard]] const std::vector<Item> &items() const { return m_items; }

private:
    // The takes of the items before k are chosen; the wholes among them give
    // `wholes`, the parts at most `parts`.
    void visit(std::size_t k, std::int64_t wholes, double wholesLoss, std::int64_t parts)
    {
        if (wholes + parts >= m_need) {
            // Met: withdrawing any later, dearer deposit too would waste.
            weigh();
            return;
        }
        if (k == m_items.size() || !worthVisiting(k, wholes, wholesLoss))
            return;
        const Item &item = m_items[k];
        m_takes[k] = Take::Whole;
        visit(k + 1, wholes + item.amount, wholesLoss + item.lossPerFen * double(item.amount),
              parts);
        if (item.cap > 0) {
            m_takes[k] = Take::Part;
            visit(k + 1, wholes, wholesLoss, parts + item.cap);
        }
        m_takes[k] = Take::Keep;
        visit(k + 1, wholes, wholesLoss, parts);
    }

    // Whether the least loss any plan under this branch may have could still
    // beat the third plan found: the parts chosen and every later deposit
    // taken in any amount, the cheapest first.
    [[nodiscard]] bool worthVisiting(std::size_t k, std::int64_t wholes, double wholesLoss) const
    {
        std::int64_t left = m_need - wholes;
        double loss = wholesLoss;
        for (std::size_t i = 0; i < m_items.size() && left > 0; ++i) {
            const Item &item = m_items[i];
            const std::int64_t most =
                i >= k ? item.amount : (m_takes[i] == Take::Part ? item.cap : 0);
            const std::int64_t taken = std::min(left, most);
            loss += item.lossPerFen * double(taken);
            left -= taken;
        }
        return left <= 0 && (m_found.size() < kPlansShown || loss < m_found.back().loss);
    }

    // The takes chosen so far, every later deposit kept.
    void weigh()
    {
        const Filled filled = fill(m_items, m_takes, m_need);
        std::int64_t taken = 0;
        for (const std::int64_t amount : filled.amounts)
            taken += amount;
        Found found{filled.loss, taken, m_takes};
        if (m_found.size() == kPlansShown && !better(found, m_found.back()))
            return;
        if (wastes(m_items, m_takes, m_need, filled.loss))
            return;
        const auto at = std::upper_bound(m_found.begin(), m_found.end(), found, better);
        m_found.insert(at, std::move(found));
        if (m_found.size() > kPlansShown)
            m_found.pop_back();
    }

    std::vector<Item> m_items;
    std::int64_t m_need;
    std::vector<Take> m_takes; // by item
    std::vector<Found> m_found;
};

WithdrawalPlan planOf(const std::vector<Item> &items, const Found &found, std::int64_t need,
                      std::size_t sources)
{
    const Filled filled = fill(items, found.takes, need);
    WithdrawalPlan plan;
    plan.steps.resize(sources);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PlanStep &step = plan.steps[items[i].source];
        step.take = found.takes[i];
        step.amount = filled.amounts[i];
        step.loss = items[i].lossPerFen * double(step.amount);
        plan.taken += step.amount;
        plan.loss += step.loss;
    }
    return plan;
}

} // namespace

std::int64_t partCap(const WithdrawalSource &source, std::int64_t minLeft)
{
    if (!source.partAllowed)
        return 0;
    return std::max<std::int64_t>(0, source.amount - std::max<std::int64_t>(minLeft, 1));
}

WithdrawalPlans planWithdrawal(const std::vector<WithdrawalSource> &sources,
                               const WithdrawalAsk &ask)
{
    WithdrawalPlans plans;
    const std::int64_t need = std::max<std::int64_t>(ask.need, 0);
    plans.fromDemand = std::clamp<std::int64_t>(ask.demandHeld, 0, need);
    plans.fromDeposits = need - plans.fromDemand;
    if (plans.fromDeposits == 0) {
        plans.outcome = PlanOutcome::MetByDemand;
        return plans;
    }
    std::int64_t held = 0;
    for (const WithdrawalSource &source : sources)
        held += std::max<std::int64_t>(source.amount, 0);
    if (held < plans.fromDeposits) {
        plans.outcome = PlanOutcome::BeyondBook;
        plans.shortfall = plans.fromDeposits - held;
        return plans;
    }
    Search search(itemsByLoss(sources, ask.minLeft), plans.fromDeposits);
    for (const Found &found : search.run())
        plans.plans.push_back(planOf(search.items(), found, plans.fromDeposits, sources.size()));
    return plans;
}

std::optional<double> lossPerYuan(const BookDay &day, const BookDeposit &deposit,
                                  const BookRow &row)
{
    if (row.verdict == BookVerdict::Matured)
        return 0.0;
    const std::optional<double> demand = day.demandRate().rate;
    const std::int64_t days = row.roundStart.daysTo(day.today());
    if (!row.depositRate || !demand || days < 0)
        return std::nullopt;
    const double kept = *row.depositRate * deposit.term->days;
    return std::max(0.0, (kept - *demand * double(days)) / 36500);
}

BookWithdrawal planBookWithdrawal(const BookDay &day, const std::vector<BookDeposit> &deposits,
                                  const WithdrawalAsk &ask)
{
    BookWithdrawal withdrawal;
    const std::vector<BookRow> rows = bookRows(day, deposits);
    std::vector<WithdrawalSource> sources(deposits.size());
    for (std::size_t i = 0; i < deposits.size(); ++i) {
        const std::optional<double> loss = lossPerYuan(day, deposits[i], rows[i]);
        if (!loss) {
            withdrawal.notUsed.push_back(i);
            continue;
        }
        sources[i].amount = std::llround(rows[i].roundAmount * 100);
        sources[i].lossPerYuan = *loss;
    }
    withdrawal.plans = planWithdrawal(sources, ask);
    return withdrawal;
}

} // namespace calc
