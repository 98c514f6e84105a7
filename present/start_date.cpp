// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A day picked on the calendar: checked against the grid and the days the
// calculator answers for, and turned into the day counts.
#include "present/start_date.h"

#include "calc/rate_history.h"
#include "present/texts.h"
#include "ratedata/value_text.h"

#include <algorithm>
#include <limits>

namespace present {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int16_t>::max();

// Interest on deposits was taxed up to 2008-10-08: the days from the
// reference date before the first day without tax.
constexpr int kFirstUntaxedDay = 1441;

} // namespace

// A cell that does not read as a number fails the check.
bool gridPassesCheck(const ratedata::RateGrid &rates)
{
    const RateHistory history(rates);
    return std::all_of(std::begin(kCheckedRates), std::end(kCheckedRates),
                       [&](const CheckedRate &checked) {
                           const auto rate = history.rate(checked.table, checked.row);
                           return rate && *rate == checked.rate;
                       });
}

DayRange pickableRange(Date today)
{
    // days1 = reference..picked and days3 = picked..today both fit 16 bits.
    return {std::max(kReferenceDate.addDays(kMin), today.addDays(-kMax)),
            std::min(kReferenceDate.addDays(kMax), today.addDays(-kMin))};
}

bool onDateClick(MainValues &form, const ratedata::RateGrid &rates, Date picked, Date today,
                 Host &host, std::optional<ratedata::LoadFailure> loadFailure)
{
    if (!pickableRange(today).contains(picked))
        return false;

    if (!gridPassesCheck(rates)) {
        host.showMessage(texts::badGrid(loadFailure), texts::kErrorTitle);
        host.endProgram();
        return false;
    }

    form.startDate = ratedata::dateText(picked);
    form.daysFromReference = std::int16_t(ratedata::dayDifference(kReferenceDate, picked));
    form.daysToToday = std::int16_t(ratedata::dayDifference(picked, today));

    if (form.daysFromReference > 0 && form.daysFromReference < kFirstUntaxedDay)
        host.showMessage(texts::kTaxed, texts::kNoticeTitle);

    if (form.daysToToday < 0) {
        host.showMessage(texts::kFuture, texts::kErrorTitle);
        host.endProgram();
        return true;
    }
    if (form.daysFromReference < 0) {
        host.showMessage(texts::kTooOld, texts::kErrorTitle);
        host.endProgram();
        return true;
    }
    return true;
}

} // namespace present
