// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/start_date.h"

#include "ratedata/value_text.h"

#include <algorithm>
#include <limits>

namespace calc {
namespace {

constexpr qint64 kMin = std::numeric_limits<qint16>::min();
constexpr qint64 kMax = std::numeric_limits<qint16>::max();

QDate referenceDate()
{
    return *ratedata::readDate(kReferenceDate);
}

// The rate file the calculator was made for: the first table's demand rate
// is 0.72 and the sixteenth table's five-year rate 5.25. A cell that does not
// read as a number fails the check.
bool gridPassesCheck(const ratedata::RateGrid &rates)
{
    const auto demand = ratedata::readNumber(rates.cell(ratedata::kDemandRow, 0));
    const auto fiveYears = ratedata::readNumber(rates.cell(7, 15));
    return demand && *demand == 0.72 && fiveYears && *fiveYears == 5.25;
}

} // namespace

DayRange pickableRange(QDate today)
{
    const QDate reference = referenceDate();
    // days1 = reference..picked and days3 = picked..today both fit 16 bits.
    return {std::max(reference.addDays(kMin), today.addDays(-kMax)),
            std::min(reference.addDays(kMax), today.addDays(-kMin))};
}

void onDateClick(MainValues &form, const ratedata::RateGrid &rates, QDate picked, QDate today,
                 Host &host)
{
    if (!pickableRange(today).contains(picked))
        return;

    if (!gridPassesCheck(rates)) {
        host.showMessage(QStringLiteral("利率表初始化失败！请检查"), kErrorTitle);
        host.endProgram();
        return;
    }

    form.Text1 = ratedata::dateText(picked);
    host.focusCalculateButton();

    form.days1 = qint16(ratedata::dayDifference(referenceDate(), picked));
    form.days3 = qint16(ratedata::dayDifference(picked, today));

    // Interest on deposits was taxed up to 2008-10-08.
    if (form.days1 > 0 && form.days1 < 1441)
        host.showMessage(QStringLiteral("所选日期需征收利息税！"), kNoticeTitle);

    if (form.days3 < 0) {
        host.showMessage(QStringLiteral("未来是否加息，我也不知道！"), kErrorTitle);
        host.endProgram();
        return;
    }
    if (form.days1 < 0) {
        host.showMessage(QStringLiteral("存得太久，你发财了！"), kErrorTitle);
        host.endProgram();
        return;
    }
}

} // namespace calc
