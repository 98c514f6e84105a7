// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/rollover.h"

#include "ratedata/value_text.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// The days after the date of the table in force today from which the rate
// file is taken to be out of date: it must gain a table within them for
// today's rates to be found.
constexpr qint64 kOutOfDateDays = 1000;

// Writes a number into a box when it could be computed: a value that could
// not be read, or that is not finite, leaves the box as it is.
void writeNumber(QString &box, std::optional<double> value)
{
    if (!value)
        return;
    if (const auto text = ratedata::numberText(*value))
        box = *text;
}

// A rate by the table it was read from and its term: "2011-07-07起执行的一年期
// 利率". Only tables whose date reads are ever in force.
QString rateSource(const ratedata::RateGrid &rates, qint16 table, const QString &rateName)
{
    const auto date = ratedata::readDate(rates.cell(ratedata::kDateRow, table));
    return (date ? ratedata::dateText(*date) : QString()) + QStringLiteral("起执行的") + rateName;
}

const Term *chosenTerm(int option)
{
    const auto term = std::find_if(kTerms.begin(), kTerms.end(),
                                   [option](const Term &t) { return t.option == option; });
    return term == kTerms.end() ? nullptr : &*term;
}

} // namespace

double keptInterest(double amount, double rate, int termDays)
{
    return ((amount * rate) * termDays) / 36500;
}

double rolloverInterest(double amount, int days, double demandRate, int termDays, double newRate)
{
    return amount * (((days * demandRate) / 36500) + (((termDays - days) * newRate) / 36500));
}

std::optional<int> criticalDay(double amount, RateChange rates, int termDays)
{
    const double kept = keptInterest(amount, rates.oldRate, termDays);
    for (int day = 1; day < termDays; ++day) {
        if (rolloverInterest(amount, day, rates.demandRate, termDays, rates.newRate) < kept)
            return day;
    }
    return std::nullopt;
}

std::optional<qint16> tableInForce(const ratedata::RateGrid &rates, QDate day)
{
    std::optional<qint16> found;
    QDate foundDate;
    for (qint16 i = 0; i < rates.n1(); ++i) {
        const auto date = ratedata::readDate(rates.cell(ratedata::kDateRow, i));
        if (date && *date <= day && (!found || *date >= foundDate)) {
            found = i;
            foundDate = *date;
        }
    }
    return found;
}

int risesBetween(const ratedata::RateGrid &rates, int row, qint16 from, qint16 to)
{
    int rises = 0;
    for (int table = from + 1; table <= to; ++table) {
        const auto change =
            ratedata::compareCells(rates.cell(row, table), rates.cell(row, table - 1));
        if (change && *change > 0)
            ++rises;
    }
    return rises;
}

void onCalculate(MainValues &form, const ratedata::RateGrid &rates, QDate today, Host &host)
{
    form.criticalDayShown = false;
    form.criticalDate.clear();
    form.Text8Table.clear();
    form.Text6Table.clear();
    form.Label6.clear();
    for (QString *box : {&form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7,
                         &form.Text8, &form.Text9, &form.Text10})
        box->clear();

    const Term *term = chosenTerm(form.option);

    if (form.Text1.isEmpty()) {
        host.showMessage(QStringLiteral("请选择起存日期"), kErrorTitle);
        return;
    }
    form.Text7 = ratedata::wholeText(form.days3);

    if (!term) {
        host.showMessage(QStringLiteral("请选择存期"), kErrorTitle);
        return;
    }
    form.rm = term->row;
    const int termDays = term->days;

    if (form.days3 >= termDays) {
        host.showMessage(QStringLiteral("您的存款已经到期，请重新选择起存日期。"), kErrorTitle);
        host.endProgram();
        return;
    }

    const auto startDate = ratedata::readDate(form.Text1);
    const auto onStart = startDate ? tableInForce(rates, *startDate) : std::nullopt;
    const auto onToday = tableInForce(rates, today);
    if (!onStart || !onToday) {
        host.showMessage(QStringLiteral("利率表中没有适用的利率！"), kErrorTitle);
        return;
    }
    form.ry = *onStart;
    form.ry2 = *onToday;

    const ratedata::Cell oldRateCell = rates.cell(form.rm, form.ry);
    const ratedata::Cell newRateCell = rates.cell(form.rm, form.ry2);
    form.Text8 = ratedata::cellText(oldRateCell);
    form.Text6 = ratedata::cellText(newRateCell);
    const QString termRate = term->caption.toString() + QStringLiteral("期利率");
    form.Text8Table = rateSource(rates, form.ry, termRate);
    form.Text6Table = rateSource(rates, form.ry2, termRate);

    const auto demandRate = ratedata::readNumber(rates.cell(ratedata::kDemandRow, form.ry2));
    const auto oldRate = ratedata::readNumber(oldRateCell);
    const auto newRate = ratedata::readNumber(newRateCell);
    const int days = form.days3;
    const double amount = ratedata::readAmount(form.Text5);

    if (demandRate && newRate)
        writeNumber(form.Text2, rolloverInterest(amount, days, *demandRate, termDays, *newRate));
    if (oldRate)
        writeNumber(form.Text3, keptInterest(amount, *oldRate, termDays));
    if (demandRate)
        writeNumber(form.Text9, ((amount * days) * *demandRate) / 36500);
    if (oldRate)
        writeNumber(form.Text10, ((amount * days) * *oldRate) / 36500);
    // The difference of the two texts as shown, not of the unrounded values.
    if (!form.Text2.isEmpty() && !form.Text3.isEmpty())
        writeNumber(form.Text4,
                    ratedata::readAmount(form.Text2) - ratedata::readAmount(form.Text3));

    if (form.Text4.isEmpty()) {
        // A figure that was never computed gives no difference, no critical
        // day and no advice: the verdict names what is missing instead.
        form.Text11.clear();
        // A rate that reads as infinite or NaN is no number either.
        const auto isNumber = [](std::optional<double> rate) {
            return rate && std::isfinite(*rate);
        };
        QString cause = QStringLiteral("金额太大");
        if (!isNumber(oldRate))
            cause = rateSource(rates, form.ry, termRate) + QStringLiteral("不是数字");
        else if (!isNumber(newRate))
            cause = rateSource(rates, form.ry2, termRate) + QStringLiteral("不是数字");
        else if (!isNumber(demandRate))
            cause = rateSource(rates, form.ry2, QStringLiteral("活期利率")) +
                    QStringLiteral("不是数字");
        form.Label6 = QStringLiteral("无法比较：") + cause;
    } else {
        // The critical day is searched only when the term's rate rose;
        // otherwise the box is emptied so that it never shows the figure of
        // an earlier press.
        const auto rose = ratedata::compareCells(oldRateCell, newRateCell);
        const bool searched = rose && *rose < 0;
        std::optional<int> day;
        if (searched) {
            day = criticalDay(amount, {*oldRate, *newRate, *demandRate}, termDays);
            form.Text11 = day ? ratedata::wholeText(*day) : QStringLiteral("无");
        } else {
            form.Text11.clear();
        }

        // The verdict counts the rises of the chosen term's rate between the
        // two tables in force; cuts among them are not rises.
        const int rises = form.ry < form.ry2 ? risesBetween(rates, form.rm, form.ry, form.ry2) : 0;
        if (rises > 0) {
            form.Label6 =
                QStringLiteral("已加息") + ratedata::wholeText(rises) + QStringLiteral("次，");
            form.criticalDayShown = true;
        } else if (form.ry <= form.ry2) {
            form.Label6 = QStringLiteral("没有加息,");
        }
        // Beside a critical day k, the date by which the saver must act:
        // rolling over still pays after k - 1 days, from the start date on.
        if (form.criticalDayShown && searched) {
            form.criticalDate = day ? QStringLiteral("最晚在") +
                                          ratedata::dateText(startDate->addDays(*day - 1)) +
                                          QStringLiteral("转存仍然划算")
                                    : QStringLiteral("到期前转存都划算");
        }
        form.Label6 += ratedata::readAmount(form.Text4) > 0 ? QStringLiteral("转存比较好！")
                                                            : QStringLiteral("还是不要转存了！");
    }

    // Today's rates are those of a table years old: the saver is told once a
    // run, after the boxes are filled, and how to bring the file up to date.
    const QDate inForceToday = *ratedata::readDate(rates.cell(ratedata::kDateRow, form.ry2));
    const qint64 age = inForceToday.daysTo(today);
    if (age >= kOutOfDateDays && !form.outOfDateSaid) {
        form.outOfDateSaid = true;
        host.showMessage(QStringLiteral("利率文件intr.txt里最新的利率表是") +
                             ratedata::dateText(inForceToday) + QStringLiteral("的，距今天已有") +
                             QString::number(age) +
                             QStringLiteral("天，现在的利率可能已经变了，以上结果按这张表计算。"
                                            "帮助页（帮助与建议）列有此后公布的利率表，"
                                            "可以复制到intr.txt的末尾。"),
                         kHintTitle);
    }
}

} // namespace calc
