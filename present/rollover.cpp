// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A press of 计算: the comparison for the main window's values, worded into its
// boxes, verdict and messages.
#include "present/rollover.h"

#include "present/texts.h"
#include "ratedata/value_text.h"

namespace present {
namespace {

// The days after the date of the table in force today from which the rate
// file is taken to be out of date: it must gain a table within them for
// today's rates to be found.
constexpr std::int64_t kOutOfDateDays = 1000;

// A figure's text; a figure that was not computed leaves the box empty.
std::string numberBox(std::optional<double> value)
{
    if (!value)
        return {};
    return ratedata::numberText(*value).value_or(std::string());
}

// Every result of an earlier press goes but the critical day, which only
// hides: the next press that searches writes it again.
void clearResults(MainValues &form)
{
    form.criticalDayShown = false;
    form.compared = false;
    form.lastDayToRollOver.clear();
    form.rateOnStartSource.clear();
    form.rateTodaySource.clear();
    form.verdict.clear();
    for (std::string *box : {&form.rolledOverInterest, &form.keptInterest, &form.difference,
                             &form.rateToday, &form.daysDeposited, &form.rateOnStart,
                             &form.demandInterestSoFar, &form.fixedInterestSoFar})
        box->clear();
}

// A deposit and its comparison.
struct Compared
{
    Deposit deposit;
    Comparison comparison;
};

// The checks before anything is computed: a start date picked, a term
// chosen, a deposit not yet matured and tables in force. Each failure says
// why and gives nothing to show.
std::optional<Compared> checkAndCompare(MainValues &form, const RateHistory &history, Date today,
                                        Host &host)
{
    if (form.startDate.empty()) {
        host.showMessage(texts::kChooseStartDate, texts::kErrorTitle);
        return std::nullopt;
    }
    form.daysDeposited = ratedata::wholeText(form.daysToToday);

    const Term *term = calc::termOfOption(form.option);
    if (!term) {
        host.showMessage(texts::kChooseTerm, texts::kErrorTitle);
        return std::nullopt;
    }
    form.termRow = term->row;

    const auto deposit = depositOf(form);
    const Comparison c =
        deposit ? calc::compare(history, *deposit, today, form.daysToToday) : Comparison{};
    if (!deposit || c.problem == Comparison::Problem::NoTableInForce) {
        host.showMessage(texts::kNoTableInForce, texts::kErrorTitle);
        return std::nullopt;
    }
    if (c.problem == Comparison::Problem::Matured) {
        host.showMessage(texts::kMatured, texts::kErrorTitle);
        host.endProgram();
        return std::nullopt;
    }
    return Compared{*deposit, c};
}

// The comparison's figures, rates and their tables in the boxes.
void showFigures(MainValues &form, const Comparison &c, const RateHistory &history,
                 const Term &term)
{
    form.startTable = std::int16_t(c.startTable);
    form.todayTable = std::int16_t(c.todayTable);
    form.rateOnStart = history.rateText(c.startTable, term.row);
    form.rateToday = history.rateText(c.todayTable, term.row);
    const std::string rateName = texts::termRate(term);
    form.rateOnStartSource = texts::rateSource(c.startTableDate, rateName);
    form.rateTodaySource = texts::rateSource(c.todayTableDate, rateName);

    form.rolledOverInterest = numberBox(c.rolledOverInterest);
    form.keptInterest = numberBox(c.keptInterest);
    form.demandInterestSoFar = numberBox(c.demandInterestSoFar);
    form.fixedInterestSoFar = numberBox(c.fixedInterestSoFar);
    form.difference = numberBox(c.difference);
}

// The verdict, and the critical day with the last day to roll over. With no
// difference there is no critical day and no advice.
void showVerdict(MainValues &form, const Comparison &c, const RateHistory &history,
                 const Term &term)
{
    form.verdict = texts::verdict(c, history, term);
    if (c.verdict == Verdict::CannotCompare) {
        form.criticalDay.clear();
        return;
    }
    // A box the comparison did not search is emptied, so that it never shows
    // the figure of an earlier press.
    if (c.criticalDaySearched)
        form.criticalDay =
            c.criticalDay ? ratedata::wholeText(*c.criticalDay) : texts::kNoCriticalDay;
    else
        form.criticalDay.clear();
    form.criticalDayShown = c.rises > 0;
    if (form.criticalDayShown && c.criticalDaySearched)
        form.lastDayToRollOver = texts::lastDayToRollOver(c);
}

// Today's rates are those of a table years old: the saver is told once a
// run, after the boxes are filled, and how to bring the file up to date.
void sayWhenOutOfDate(MainValues &form, const Comparison &c, Host &host)
{
    if (c.todayTableAge < kOutOfDateDays || form.outOfDateSaid)
        return;
    form.outOfDateSaid = true;
    host.showMessage(texts::outOfDate(c.todayTableDate, c.todayTableAge), texts::kHintTitle);
}

} // namespace

void onCalculate(MainValues &form, const ratedata::RateGrid &rates, Date today, Host &host)
{
    clearResults(form);
    const RateHistory history(rates);
    const auto compared = checkAndCompare(form, history, today, host);
    if (!compared)
        return;
    const Term &term = *compared->deposit.term;
    form.compared = true;
    showFigures(form, compared->comparison, history, term);
    showVerdict(form, compared->comparison, history, term);
    sayWhenOutOfDate(form, compared->comparison, host);
}

std::optional<Deposit> depositOf(const MainValues &form)
{
    const Term *term = calc::termOfOption(form.option);
    const auto start = ratedata::readDate(form.startDate);
    if (!term || !start)
        return std::nullopt;
    return Deposit{ratedata::readAmount(form.amount), term, *start};
}

std::optional<GainCurve> gainCurveOf(const MainValues &form, const ratedata::RateGrid &rates,
                                     Date today)
{
    const auto deposit = depositOf(form);
    if (!deposit)
        return std::nullopt;
    return gainCurve(RateHistory(rates), *deposit, today, form.daysToToday);
}

std::optional<std::string> amountWarning(const std::string &amount)
{
    if (ratedata::readAmount(amount) > 0)
        return std::nullopt;
    return texts::kBadAmount;
}

} // namespace present
