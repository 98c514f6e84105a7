// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The words around the book window's rows, and the gain curve of one of its
// deposits.
#include "present/book_view.h"

#include "present/book_texts.h"
#include "present/texts.h"
#include "ratedata/text.h"
#include "ratedata/value_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace present {

namespace {

// A field as the problem quotes it.
std::string quoted(const std::string &text)
{
    return "“" + text + "”";
}

} // namespace

std::string problemText(const FileProblem &problem)
{
    using Kind = FileProblem::Kind;
    // Each kind that quotes the value uses this one copy. Header and Other take problem.value as
    // it stands, without the quotes.
    const std::string field = quoted(problem.value);
    switch (problem.kind) {
    case Kind::NotUtf8:
        return "不是UTF-8编码的文字";
    case Kind::NotUtf8OrGbk:
        return "不是UTF-8或GBK编码的文字";
    case Kind::QuoteOpen:
        return "引号没有配对";
    case Kind::FieldCount:
        // columns is the expected count and fills %1, fields is the count found on the line and
        // fills %2.
        return ratedata::arg("应有%1项，用逗号隔开，这一行有%2项",
                             {std::to_string(problem.columns), std::to_string(problem.fields)});
    case Kind::Header:
        return "第一行应为表头：" + problem.value;
    case Kind::BadAmount:
        return "金额" + field + "不是大于0的数字";
    case Kind::AmountTooLarge:
        return "金额" + field + "太大：最多1000000000000元";
    case Kind::BadTerm:
        return "存期" + field + "不是三月、六月、一年、二年、三年或五年";
    case Kind::BadStart:
        return "起存日" + field + "不是年-月-日的日期";
    case Kind::BadRate:
        return "存入利率" + field + "不是不小于0的数字";
    case Kind::BadOfferTerm:
        return "期限" + field + "不是活期、三月、六月、一年、二年、三年或五年";
    case Kind::BadOfferRate:
        return "利率" + field + "不是不小于0的数字";
    case Kind::BadAutoRollover:
        return "自动转存" + field + "不是“是”或“否”";
    case Kind::BadOfferKind:
        return "种类" + field + "不是定期或大额存单";
    case Kind::BadOfferMinimum:
        return "起存金额" + field + "不是不小于0的数字";
    case Kind::BadOfferLastDay:
        return "截止日期" + field + "不是年-月-日的日期";
    // Other carries its whole message in value, so it leaves the switch and the value is returned
    // unchanged.
    case Kind::Other:
        break;
    }
    return problem.value;
}

namespace {

// "存单簿.csv第3行没有读出：金额“两万”不是大于0的数字", or for a file that
// did not read at all "存单簿.csv没有读出：" and the system's words.
std::string unreadLine(const std::string &file, const FileProblem &problem)
{
    // A line above 0 points at one line of the file. A line of 0 means the file as a whole, so no
    // line number is worded.
    return problem.line > 0 ? file + "第" + ratedata::wholeText(problem.line) + "行没有读出：" +
                                  problemText(problem)
                            : file + "没有读出：" + problemText(problem);
}

// "存单簿.csv有2行没有读出", or "存单簿.csv没有读出" for the whole file.
std::string whatDidNotRead(const std::string &file, const std::vector<FileProblem> &problems)
{
    if (problems.size() == 1 && problems.front().line == 0)
        return file + "没有读出";
    return file + "有" + std::to_string(problems.size()) + "行没有读出";
}

// Each line that did not read, at most kMostUnreadNamed of them.
void nameUnread(std::vector<std::string> &lines, const std::string &file,
                const std::vector<FileProblem> &problems)
{
    // The cast gives std::min two arguments of one type. With 7 problems and a limit of 5, five
    // lines are named and a sixth says that 2 more did not read; with 5 or fewer there is no such
    // closing line.
    const std::size_t named = std::min(problems.size(), std::size_t(kMostUnreadNamed));
    for (std::size_t i = 0; i < named; ++i)
        lines.push_back(unreadLine(file, problems[i]));
    if (problems.size() > named)
        lines.push_back(
            file + ratedata::arg("还有%1行没有读出", {std::to_string(problems.size() - named)}));
}

} // namespace

std::string typedBank(const std::string &text)
{
    // The pair goes first, so that a CR LF becomes one space. Taken character by character below,
    // it would become two.
    const std::string once = ratedata::replaced(text, "\r\n", " ");
    std::string bank;
    bank.reserve(once.size());
    for (std::size_t pos = 0; pos < once.size();) {
        // nextChar moves pos on, which is why the loop has no step of its own. Whole characters
        // are compared because U+2028 and U+2029 take three bytes each in UTF-8 and no single byte
        // could match them.
        const char32_t c = ratedata::nextChar(once, pos);
        const bool lineBreak = c == '\n' || c == '\r' || c == '\t' || c == 0x2028 || c == 0x2029;
        ratedata::appendChar(bank, lineBreak ? U' ' : c);
    }
    // Trimming comes last, so that breaks at either end, spaces by now, go too.
    return std::string(ratedata::trimSpaces(bank));
}

std::string unreadNote(const BookFilesRead &read)
{
    std::vector<std::string> lines;
    if (read.inUse)
        lines.push_back(texts::kBookInUse);
    // 新建存单簿 is offered only to the copy that holds the book.
    const std::string hint = read.inUse ? std::string() : texts::kBookUnreadableHint;
    // At most one of the two read-only sentences appears, and the book's comes first. The lines of
    // both files are still named below: with 1 problem in the book and 2 in the new rates, one
    // sentence about the book is followed by three named lines.
    if (!read.bookProblems.empty()) {
        lines.push_back(whatDidNotRead(read.bookFile, read.bookProblems) +
                        "，存单簿现在只能查看，不能修改。" + hint);
    } else if (!read.newRatesProblems.empty()) {
        lines.push_back(whatDidNotRead(read.newRatesFile, read.newRatesProblems) +
                        (read.inUse ? std::string("，新利率只能查看。")
                                    : std::string("，新利率现在只能查看，不能修改；"
                                                  "存单照常可以添加、修改和删除。")) +
                        hint);
    }
    nameUnread(lines, read.bookFile, read.bookProblems);
    nameUnread(lines, read.newRatesFile, read.newRatesProblems);
    return ratedata::joined(lines, "\n");
}

namespace {

// "存入利率1.50%，转到某农商行一年1.50%", or "按利率表1.30%（2025-05-20起执行）".
std::string curveRates(const BookDay &day, const BookRow &row, const Term &term)
{
    // Holds up to two parts, the deposit's own rate and the rate it would move to, and skips
    // whichever is missing. bookCurve tests the result for emptiness to decide on the punctuation
    // before it.
    std::vector<std::string> parts;
    if (row.depositRate)
        parts.push_back(std::string("存入利率") + rateText(*row.depositRate) + '%');
    if (row.bestOffer) {
        // bestOffer is a position in this day's offers, so the row must have been worked out from
        // the same day. An offer takes precedence over the table's rate.
        parts.push_back("转到" + offerName(day.newRates().offers[*row.bestOffer]));
    } else if (const NewRate &table = day.tableRateToday(term.row); table.rate) {
        std::string part = std::string("按利率表") + rateText(*table.rate) + '%';
        if (table.tableDate)
            part += std::string("（") + texts::tableName(*table.tableDate) + "）";
        parts.push_back(part);
    }
    return ratedata::joined(parts, "，");
}

// Each day's gain as the list shows today's: the two interests to the fen,
// then their difference.
std::vector<std::optional<double>> gainsToTheFen(const Deposit &deposit, RateChange rates)
{
    // The term is followed without a check, so a deposit passed here must have one.
    const int termDays = deposit.term->days;
    // Both interests are put to the fen before subtracting, so that the curve agrees with the
    // figures in the list. Interests of 12.344 and 10.006, shown as 12.34 and 10.01, give 2.33,
    // while their unrounded difference is 2.338.
    const double kept =
        calc::shownMoney(calc::keptInterest(deposit.amount, rates.oldRate, termDays));
    std::vector<std::optional<double>> gains;
    gains.reserve(std::size_t(termDays));
    // Day 1 is stored at position 0 and the last entry is for day termDays - 1, so a term of 90
    // days gives 89 entries. The maturity day itself has none.
    for (int day = 1; day < termDays; ++day) {
        const auto rolledOver = calc::finite(
            calc::rolloverInterest(deposit.amount, day, rates.demandRate, termDays, rates.newRate));
        // A gain that is not finite keeps its place as an empty entry, because gainReadout finds a
        // day by its position. The outer check also covers a kept interest that is not finite.
        gains.push_back(rolledOver ? calc::finite(calc::shownMoney(*rolledOver) - kept)
                                   : std::nullopt);
    }
    return gains;
}

} // namespace

namespace {

// The line beside the best rollover's: the table's rate beside an offer's,
// the best offer beside the table's rate; none where there is none.
void drawOther(GainCurve &curve, const BookDay &day, const BookRow &row, const Deposit &round,
               RateChange best)
{
    const Term &term = *round.term;
    const std::string table = "利率表" + calc::termName(&term);
    // Only the amount and term are filled in, and the amount is the current round's, so that the
    // offers are weighed for the money being rolled over now.
    BookDeposit current;
    current.amount = round.amount;
    current.term = &term;
    const auto offer = calc::bestOffer(day, current);
    const auto &tableRate = day.tableRateToday(term.row).rate;
    std::optional<double> other;
    if (row.bestOffer) {
        curve.gainsName = offerName(day.newRates().offers[*row.bestOffer]);
        // The table may have no rate for this term. Then otherName is the table and term alone,
        // and otherGains stays empty.
        other = tableRate;
        curve.otherName = table + (tableRate ? rateText(*tableRate) + '%' : std::string());
    } else {
        curve.gainsName = table + rateText(best.newRate) + '%';
        // The table's rate won, yet an offer may still exist for this amount and term; it becomes
        // the second line.
        if (offer) {
            other = day.newRates().offers[*offer].rate;
            curve.otherName = offerName(day.newRates().offers[*offer]);
        }
    }
    if (other) {
        // best is a copy, so the caller's rates are untouched; bookCurve still needs them for its
        // comparison. The old and demand rates stay the same, so the two lines differ only by the
        // new rate.
        best.newRate = *other;
        curve.otherGains = gainsToTheFen(round, best);
    }
}

} // namespace

BookCurve bookCurve(const RateHistory &history, const BookDay &day, const BookDeposit &deposit)
{
    const BookRow row = calc::bookRow(day, deposit);
    const Term &term = *deposit.term;
    const std::string rates = curveRates(day, row, term);
    // Without any rate to name, the title ends after the deposit's name and no comma is left
    // hanging.
    const std::string comma = rates.empty() ? std::string() : std::string("，");
    BookCurve made{{},
                   std::string("收益曲线：") + depositName(deposit) + comma + rates,
                   std::string("收益曲线") + (rates.empty() ? std::string() : "：" + rates)};
    // A reference into the value returned, so everything set on it below reaches the caller.
    GainCurve &curve = made.curve;
    curve.start = row.roundStart;
    const std::int64_t days = row.roundStart.daysTo(day.today());
    // Clamped before narrowing to int: a round starting in the future is marked at day 0, and one
    // past its term at the term's last day.
    curve.today = int(std::clamp<std::int64_t>(days, 0, term.days));
    if (!row.gainToday) {
        // Matured, no comparison, or the term's days have run out: the
        // verdict says why.
        curve.noComparison =
            row.verdict == BookVerdict::Keep
                ? texts::kTermDaysRunOut
                : bookRowTexts(history, day.newRates(), deposit, row)[kVerdictColumn];
        return made;
    }
    // The curve covers the current round, with its own amount and start, which for a deposit
    // rolled on automatically need not be those typed.
    const Deposit round{row.roundAmount, &term, row.roundStart};
    // These three rates are read without checks, so a row that has a gain today must come with all
    // of them.
    const RateChange change{*row.depositRate, *row.bestRate, *day.demandRate().rate};
    curve.gains = gainsToTheFen(round, change);
    drawOther(curve, day, row, round, change);
    curve.todayGain = row.gainToday;
    curve.todayGainText = moneyText(*row.gainToday);
    // This comparison gets rates but no offer, so the offer's closing day is put in afterwards. If
    // the rates alone pay until 20 June but the offer closes on 10 June and the row names that
    // day, the mark moves to 10 June.
    Comparison c = calc::compareAtRates(round, int(days), change);
    // An offer that closes first ends the days on which rolling over pays.
    if (row.bestOffer && row.lastDayToRollOver &&
        day.newRates().offers[*row.bestOffer].lastDay == row.lastDayToRollOver)
        c.lastDayToRollOver = row.lastDayToRollOver;
    if (c.lastDayToRollOver) {
        // Counted from the round's start, on the same scale as curve.today. The text is made from
        // c after the adjustment, so mark and words name the same day.
        curve.lastPayingDay = int(row.roundStart.daysTo(*c.lastDayToRollOver));
        curve.lastPayingDayText = texts::lastDayToRollOver(c);
    }
    return made;
}

} // namespace present
