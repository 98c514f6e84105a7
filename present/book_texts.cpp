// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The book's rows, totals and reminders worded, and what is wrong with a
// deposit the saver typed.
#include "present/book_texts.h"

#include "calc/book_file.h"
#include "present/book_view.h"
#include "present/texts.h"
#include "ratedata/text.h"
#include "ratedata/value_text.h"

#include <algorithm>

namespace present {
namespace {

// The words of a row with no verdict, after 无法比较：.
std::string causeText(const RateHistory &history, const Term &term, const BookRow &row)
{
    // The last two causes leave the switch and share the text after it, so a value is returned on
    // every path.
    switch (row.cause) {
    case BookRow::Cause::StartAfterToday:
        return texts::kStartAfterToday;
    case BookRow::Cause::NoTableOnStart:
        return texts::kNoTableOnStart;
    case BookRow::Cause::NoTableToday:
        return texts::kNoTableToday;
    case BookRow::Cause::RateNotANumber:
        // The row must carry rateNotANumber whenever it has this cause, as it is dereferenced here
        // without a test.
        return texts::rateNotANumber(history, term, *row.rateNotANumber);
    case BookRow::Cause::AmountTooLarge:
    case BookRow::Cause::None:
        break;
    }
    return texts::kAmountTooLarge;
}

std::string verdictText(const RateHistory &history, const Term &term, const BookRow &row)
{
    switch (row.verdict) {
    case BookVerdict::RollOver:
        return texts::kBookRollOver;
    case BookVerdict::Keep:
        return texts::kBookKeep;
    case BookVerdict::Matured:
        return texts::kBookMatured;
    case BookVerdict::CannotCompare:
        // This verdict needs a reason after its words. It leaves the switch for the return below,
        // the one path that uses history and term.
        break;
    }
    return texts::kCannotCompare + causeText(history, term, row);
}

// The last day to roll over, and 已过 once it has passed: a deposit kept
// past its critical day no longer pays to roll over.
std::string lastDayText(Date last, bool passed)
{
    const std::string date = ratedata::dateText(last);
    return passed ? date + "（已过）" : date;
}

} // namespace

std::string depositName(const BookDeposit &deposit)
{
    // The blank is added together with the bank, so a deposit with no bank starts at its amount.
    // The term pointer is followed on the next line and must not be null.
    std::string name = deposit.bank.empty() ? std::string() : deposit.bank + ' ';
    return name + moneyText(deposit.amount) + "元 " + deposit.term->caption;
}

std::vector<std::string> bookHeaders()
{
    // The order must match BookColumn, since bookRowTexts fills its cells by those indexes.
    return {std::string("银行或备注"),       std::string("金额"),     std::string("存期"),
            std::string("起存日"),           std::string("存入利率"), std::string("自动转存"),
            std::string("到期日"),           std::string("到期利息"), std::string("转存后利息"),
            std::string("今天转存的利息差"), std::string("结论"),     std::string("最佳选择"),
            std::string("最晚转存日"),       std::string("剩余天数")};
}

std::string moneyText(double value)
{
    return ratedata::twoDecimals(value);
}

std::string rateText(double rate)
{
    return ratedata::twoDecimals(rate);
}

namespace {

// The 自动转存 column: the mark, and once the deposit has rolled on, how
// often and since when: "第3轮 2026-01-05起" after two rollovers. The
// round's rate and maturity stand in their own columns.
std::string autoText(const BookDeposit &deposit, const BookRow &row)
{
    if (!deposit.autoRollover)
        return std::string();
    // No rollover has happened yet, so the cell shows the plain mark, the same text typedAutoMark
    // reads as true.
    if (row.rounds == 0)
        return kAutoMarked;
    // The count of rollovers is one behind the number of the running round: rounds == 2 gives 第3轮.
    return ratedata::arg("第%1轮 %2起",
                         {std::to_string(row.rounds + 1), ratedata::dateText(row.roundStart)});
}

} // namespace

std::string roundText(const BookDeposit &deposit, const BookRow &row)
{
    if (!deposit.autoRollover || row.rounds == 0)
        return std::string();
    // Here the rollovers themselves are counted, so rounds == 2 reads 2次 where autoText shows 第3轮.
    // A round whose rate is not known still gets its sentence, with 算不出 in the rate's place.
    return ratedata::arg("已自动转存%1次：本轮%2起存，本金%3元（本息转存），利率%4%，%5到期",
                         {std::to_string(row.rounds), ratedata::dateText(row.roundStart),
                          moneyText(row.roundAmount),
                          row.depositRate ? rateText(*row.depositRate) : std::string("算不出"),
                          ratedata::dateText(row.maturity)});
}

std::string unclaimedText(double interest)
{
    return "活期利息" + moneyText(interest) + "元";
}

std::string offerName(const Offer &offer)
{
    return offer.bank + calc::termName(offer.term) +
           (offer.kind == OfferKind::LargeCd ? std::string("大额存单") : std::string()) +
           rateText(offer.rate) + '%';
}

std::string bestPlaceText(const NewRates &newRates, const BookDeposit &deposit, const BookRow &row)
{
    // Matured rows are handled first because the next test returns an empty text for every verdict
    // but RollOver.
    if (row.verdict == BookVerdict::Matured && row.unclaimedInterest)
        return unclaimedText(*row.unclaimedInterest);
    // The gain is not shown here, yet it is tested so that this column names a place for just
    // those rows where rolloverTo does.
    if (row.verdict != BookVerdict::RollOver || !row.gainToday || !row.bestRate)
        return std::string();
    // bestOffer is an index into newRates.offers, so newRates must be the offers the row was
    // worked out with; at() throws when the index is out of range. Without an offer the best rate
    // is shown as the rate table's.
    return row.bestOffer ? offerName(newRates.offers.at(*row.bestOffer))
                         : "利率表" + calc::termName(deposit.term) + rateText(*row.bestRate) + '%';
}

std::string rolloverTo(const NewRates &newRates, const BookDeposit &deposit, const BookRow &row)
{
    // bestChoiceText relies on this test: a text that is not empty means gainToday is set, and it
    // dereferences the gain on the strength of that.
    if (row.verdict != BookVerdict::RollOver || !row.gainToday || !row.bestRate)
        return std::string();
    return row.bestOffer
               ? "转到" + offerName(newRates.offers.at(*row.bestOffer))
               : "按利率表转存" + calc::termName(deposit.term) + rateText(*row.bestRate) + '%';
}

std::string bestChoiceText(const NewRates &newRates, const BookDeposit &deposit, const BookRow &row)
{
    const std::string to = rolloverTo(newRates, deposit, row);
    // With no rollover to name, bestPlaceText can still give the interest earned since maturity.
    // For other rows it fails the same tests as rolloverTo and returns an empty text too.
    if (to.empty())
        return bestPlaceText(newRates, deposit, row);
    std::string text = to + "：多得" + moneyText(*row.gainToday) + "元";
    if (row.lastDayToRollOver)
        text += "，最晚" + ratedata::dateText(*row.lastDayToRollOver);
    return text;
}

std::vector<std::string> bookRowTexts(const RateHistory &history, const NewRates &newRates,
                                      const BookDeposit &deposit, const BookRow &row)
{
    // All cells start empty, and the optional values below are written where they are known, so an
    // unknown figure shows as a blank cell and not as 0.00.
    std::vector<std::string> texts(kBookColumns);
    texts[kBankColumn] = deposit.bank;
    texts[kAmountColumn] = moneyText(deposit.amount);
    texts[kTermColumn] = deposit.term->caption;
    texts[kStartColumn] = ratedata::dateText(deposit.start);
    if (row.depositRate)
        texts[kRateColumn] = rateText(*row.depositRate);
    texts[kAutoColumn] = autoText(deposit, row);
    texts[kMaturityColumn] = ratedata::dateText(row.maturity);
    if (row.interestAtMaturity)
        texts[kInterestColumn] = moneyText(*row.interestAtMaturity);
    if (row.interestRolledOver)
        texts[kRolledOverColumn] = moneyText(*row.interestRolledOver);
    if (row.gainToday)
        texts[kGainColumn] = moneyText(*row.gainToday);
    texts[kVerdictColumn] = verdictText(history, *deposit.term, row);
    texts[kBestColumn] = bestPlaceText(newRates, deposit, row);
    if (row.lastDayToRollOver)
        texts[kLastDayColumn] = lastDayText(*row.lastDayToRollOver, row.lastDayPassed);
    // daysLeft goes below zero once a deposit has matured; a row at -5 shows 0.
    texts[kDaysLeftColumn] = std::to_string(std::max<std::int64_t>(row.daysLeft, 0));
    return texts;
}

std::string bookTotals(const std::vector<BookDeposit> &deposits, const std::vector<BookRow> &rows,
                       int unreadLines)
{
    // The two lists run in parallel: rows[i] belongs to deposits[i], and rows must be at least as
    // long as deposits because it is indexed without a check. A deposit whose interest is not
    // known still adds its amount. With three deposits, one of them lacking interest, the line
    // counts 3 and sums three amounts but two interests, then notes the 1 left out.
    double amount = 0;
    double interest = 0;
    int unknown = 0;
    for (std::size_t i = 0; i < deposits.size(); ++i) {
        amount += deposits[i].amount;
        if (rows[i].interestAtMaturity)
            interest += *rows[i].interestAtMaturity;
        else
            ++unknown;
    }
    std::string text =
        ratedata::arg("合计 %1 笔：金额 %2，到期利息 %3",
                      {std::to_string(deposits.size()), moneyText(amount), moneyText(interest)});
    if (unknown > 0)
        text += ratedata::arg("（另有 %1 笔的到期利息算不出）", {std::to_string(unknown)});
    if (unreadLines > 0)
        text += ratedata::arg("；存单簿文件另有 %1 行没有读出，不在合计里",
                              {std::to_string(unreadLines)});
    return text;
}

std::optional<std::string> badDepositInput(const std::string &amount, const std::string &start,
                                           const std::string &rate, Date today)
{
    // The fields are checked in the order amount, start, rate, and the first fault is the one
    // reported. Whether the amount is above the bound is asked once it has failed to read, to
    // choose between the two messages.
    if (!calc::readBookAmount(amount))
        return calc::amountAboveBound(amount) ? texts::kAmountAboveBound : texts::kBadAmount;
    const auto date = calc::readBookDate(start);
    if (!date)
        return texts::kBadStart;
    // A deposit started today passes; the first day turned down is tomorrow.
    if (*date > today)
        return texts::kFutureStart;
    // A blank rate is no fault: typedDeposit then leaves the deposit without a rate of its own.
    if (!ratedata::trimSpaces(rate).empty() && !calc::readBookRate(rate))
        return texts::kBadRate;
    return std::nullopt;
}

std::optional<BookDeposit> typedDeposit(const std::string &bank, const std::string &amount,
                                        const Term &term, const std::string &start,
                                        const std::string &rate, bool autoRollover)
{
    const auto readAmount = calc::readBookAmount(amount);
    const auto readStart = calc::readBookDate(start);
    // An empty readRate can mean a blank field or one that does not read. This flag tells them
    // apart, so that the first is accepted and the second makes the whole deposit fail.
    const bool noRate = ratedata::trimSpaces(rate).empty();
    const auto readRate = noRate ? std::nullopt : calc::readBookRate(rate);
    // A start date after today gets through here, since this function is not given today;
    // badDepositInput is the one that turns it down.
    if (!readAmount || !readStart || (!noRate && !readRate))
        return std::nullopt;
    BookDeposit deposit;
    deposit.bank = typedBank(bank);
    deposit.amount = *readAmount;
    // The deposit keeps the address of the caller's term, so that term must outlive the deposit
    // and every copy of it.
    deposit.term = &term;
    deposit.start = *readStart;
    deposit.rate = readRate;
    deposit.autoRollover = autoRollover;
    return deposit;
}

std::optional<bool> typedAutoMark(const std::string &text)
{
    const std::string_view mark = ratedata::trimSpaces(text);
    if (mark.empty() || mark == kAutoNotMarked)
        return false;
    if (mark == kAutoMarked)
        return true;
    // No value means the text did not read, which a caller must tell from false, the result for 否
    // or a blank.
    return std::nullopt;
}

std::optional<std::string> badOfferInput(const TypedOffer &typed)
{
    // An offer needs a term and a rate, so a blank rate fails here, unlike in badDepositInput. The
    // minimum and the last day may be blank and are read only when something was typed.
    if (!typed.term)
        return texts::kBadTerm;
    if (!calc::readBookRate(typed.rate))
        return texts::kBadRate;
    if (!ratedata::trimSpaces(typed.minimum).empty() && !calc::readBookMinimum(typed.minimum))
        return texts::kBadMinimum;
    if (!ratedata::trimSpaces(typed.lastDay).empty() && !calc::readBookDate(typed.lastDay))
        return texts::kBadLastDay;
    return std::nullopt;
}

std::optional<Offer> offerOf(const TypedOffer &typed)
{
    // The dereferences below rest on this check: it has put the same texts through the same
    // readers, so the term, the rate and a typed minimum are known to be there.
    if (badOfferInput(typed))
        return std::nullopt;
    Offer offer;
    offer.bank = typedBank(typed.bank);
    offer.term = typed.term;
    offer.rate = *calc::readBookRate(typed.rate);
    offer.kind = typed.kind;
    // A blank minimum or last day leaves the member as Offer sets it up.
    if (!ratedata::trimSpaces(typed.minimum).empty())
        offer.minimum = *calc::readBookMinimum(typed.minimum);
    if (!ratedata::trimSpaces(typed.lastDay).empty())
        offer.lastDay = calc::readBookDate(typed.lastDay);
    return offer;
}

std::vector<std::string> offerHeaders()
{
    return {std::string("银行"), std::string("存期"),     std::string("利率"),
            std::string("种类"), std::string("起存金额"), std::string("截止日期"),
            std::string("状态")};
}

std::vector<std::string> offerTexts(const Offer &offer, Date today)
{
    // The cells for the minimum, the last day and the state stay empty when there is nothing to
    // say. markOfferAboveLimit later looks at whether the state is empty to decide on its comma.
    std::vector<std::string> texts(kOfferColumns);
    texts[kOfferBankColumn] = offer.bank;
    texts[kOfferTermColumn] = calc::termName(offer.term);
    texts[kOfferRateColumn] = rateText(offer.rate);
    texts[kOfferKindColumn] = calc::offerKindName(offer.kind);
    if (offer.minimum > 0)
        texts[kOfferMinimumColumn] = moneyText(offer.minimum);
    if (offer.lastDay)
        texts[kOfferLastDayColumn] = ratedata::dateText(*offer.lastDay);
    if (calc::offerExpired(offer, today))
        texts[kOfferStateColumn] = texts::kOfferExpired;
    return texts;
}

namespace {

// The deposits a reminder names: those maturing within 30 days or matured,
// by maturity, and those whose last day to roll over is within 7 days, by
// that day.
struct Due
{
    // Both lists hold indexes into rows, which are also indexes into deposits. A deposit can be in
    // both, and is then named under each heading.
    std::vector<std::size_t> maturing;
    std::vector<std::size_t> lastDays;
};

Due dueDeposits(const std::vector<BookRow> &rows, Date today)
{
    Due due;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BookRow &row = rows[i];
        // There is no lower limit, so deposits already matured, with zero or negative days left,
        // are taken in as well.
        if (row.daysLeft <= 30)
            due.maturing.push_back(i);
        // The last day is tested before it is dereferenced, and the sort by last day below depends
        // on each index in lastDays having one.
        if (row.verdict == BookVerdict::RollOver && row.lastDayToRollOver &&
            today.daysTo(*row.lastDayToRollOver) <= 7)
            due.lastDays.push_back(i);
    }
    // The indexes are sorted and not the rows, so they still fit deposits. Deposits with the same
    // maturity may come in either order, as std::sort does not keep the order of equals.
    std::sort(due.maturing.begin(), due.maturing.end(),
              [&](std::size_t a, std::size_t b) { return rows[a].maturity < rows[b].maturity; });
    std::sort(due.lastDays.begin(), due.lastDays.end(), [&](std::size_t a, std::size_t b) {
        return *rows[a].lastDayToRollOver < *rows[b].lastDayToRollOver;
    });
    return due;
}

} // namespace

std::string bookReminders(const std::vector<BookDeposit> &deposits,
                          const std::vector<BookRow> &rows, Date today, const NewRates &newRates)
{
    const Due due = dueDeposits(rows, today);
    // At most kMostReminded deposits are named, so that the box fits any
    // screen; the rest are counted.
    int named = 0;
    int unnamed = 0;
    std::vector<std::string> lines;
    // Both lists draw on the same allowance through this one function. With 8 maturing and 5 last
    // days, all 8 are named, then 2 of the 5, and the closing line counts 3.
    const auto name = [&](const std::string &line) {
        if (named < kMostReminded) {
            lines.push_back(line);
            ++named;
        } else {
            ++unnamed;
        }
    };
    if (!due.maturing.empty()) {
        // Headings are pushed directly and not through name, so they do not use up the allowance.
        lines.push_back(std::string("以下存单已经到期或30天内到期："));
        for (std::size_t i : due.maturing) {
            const BookRow &row = rows[i];
            const std::string date = ratedata::dateText(row.maturity);
            name(depositName(deposits[i]) + ' ' +
                 (row.daysLeft <= 0
                      ? date + "已到期"
                      : date + ratedata::arg("到期，还有%1天", {std::to_string(row.daysLeft)})));
        }
    }
    // When the first list has used up the allowance, a heading here would stand over nothing, so
    // it is left out. The loop below still runs, because its deposits must be counted for the
    // closing line.
    if (!due.lastDays.empty() && named < kMostReminded)
        lines.push_back(std::string("以下存单现在转存划算，最晚转存日在7天内："));
    for (std::size_t i : due.lastDays) {
        const Date last = *rows[i].lastDayToRollOver;
        const std::int64_t left = today.daysTo(last);
        // The text is empty when the row lacks its gain or best rate; a single blank then joins
        // the deposit's name to its last day.
        const std::string to = rolloverTo(newRates, deposits[i], rows[i]);
        name(depositName(deposits[i]) + (to.empty() ? std::string(" ") : ' ' + to + "，") + "最晚" +
             ratedata::dateText(last) + "转存" +
             (left == 0 ? std::string("，就是今天")
                        : ratedata::arg("，还有%1天", {std::to_string(left)})));
    }
    if (unnamed > 0)
        lines.push_back(ratedata::arg("还有%1笔，见存单簿", {std::to_string(unnamed)}));
    return ratedata::joined(lines, "\n");
}

} // namespace present
