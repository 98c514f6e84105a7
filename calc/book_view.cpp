// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The words around the book window's rows, and the gain curve of one of its
// deposits.
#include "calc/book_view.h"

#include "calc/texts.h"
#include "ratedata/value_text.h"

#include <QStringList>

namespace calc {

namespace {

// "存单簿.csv第3行没有读出：金额“两万”不是大于0的数字", or for a file that
// did not read at all "存单簿.csv没有读出：" and the system's words.
QString unreadLine(const QString &file, const FileProblem &problem)
{
    return problem.line > 0 ? file + QStringLiteral("第") + ratedata::wholeText(problem.line) +
                                  QStringLiteral("行没有读出：") + problem.what
                            : file + QStringLiteral("没有读出：") + problem.what;
}

// "存单簿.csv有2行没有读出", or "存单簿.csv没有读出" for the whole file.
QString whatDidNotRead(const QString &file, const std::vector<FileProblem> &problems)
{
    if (problems.size() == 1 && problems.front().line == 0)
        return file + QStringLiteral("没有读出");
    return file + QStringLiteral("有") + QString::number(problems.size()) +
           QStringLiteral("行没有读出");
}

// Each line that did not read, at most kMostUnreadNamed of them.
void nameUnread(QStringList &lines, const QString &file, const std::vector<FileProblem> &problems)
{
    const std::size_t named = std::min(problems.size(), std::size_t(kMostUnreadNamed));
    for (std::size_t i = 0; i < named; ++i)
        lines.append(unreadLine(file, problems[i]));
    // Only the remainder is counted here: with three problems more than kMostUnreadNamed, the last
    // line says 还有3行没有读出.
    if (problems.size() > named)
        lines.append(file + QStringLiteral("还有%1行没有读出").arg(problems.size() - named));
}

} // namespace

// Makes a bank's name fit on one line. CR LF is replaced first, as a pair, so that it leaves one
// blank and not two; the loop then swaps each remaining line break or tab for one blank. Text of
// nothing but white space comes back empty, which depositName() takes as no bank.
QString typedBank(const QString &text)
{
    QString bank = text;
    bank.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : bank) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return bank.trimmed();
}

QString unreadNote(const BookFilesRead &read)
{
    QStringList lines;
    if (read.inUse)
        lines.append(texts::kBookInUse);
    // 新建存单簿 is offered only to the copy that holds the book.
    const QString hint = read.inUse ? QString() : texts::kBookUnreadableHint;
    // One summary is enough: an unread book makes the offers read-only as well, so its sentence
    // takes the place of the one on the new rates. The bad lines of both files are still named
    // below. With no lock trouble and no problems the note stays empty.
    if (!read.bookProblems.empty()) {
        lines.append(whatDidNotRead(read.bookFile, read.bookProblems) +
                     QStringLiteral("，存单簿现在只能查看，不能修改。") + hint);
    } else if (!read.newRatesProblems.empty()) {
        lines.append(whatDidNotRead(read.newRatesFile, read.newRatesProblems) +
                     (read.inUse ? QStringLiteral("，新利率只能查看。")
                                 : QStringLiteral("，新利率现在只能查看，不能修改；"
                                                  "存单照常可以添加、修改和删除。")) +
                     hint);
    }
    nameUnread(lines, read.bookFile, read.bookProblems);
    nameUnread(lines, read.newRatesFile, read.newRatesProblems);
    return lines.join(u'\n');
}

namespace {

// "甲银行 10000.00元 一年".
QString depositName(const BookDeposit &deposit)
{
    // The blank belongs to the bank, so a deposit without one does not start with a space. The
    // term is dereferenced unchecked, so the deposit must have one.
    const QString bank = deposit.bank.isEmpty() ? QString() : deposit.bank + u' ';
    return bank + moneyText(deposit.amount) + QStringLiteral("元 ") +
           deposit.term->caption.toString();
}

// "存入利率1.50%，按新利率1.30%（某农商行）", or "按利率表1.30%（2025-05-20起执行）".
QString curveRates(const BookRow &row, const NewRate &newRate)
{
    // Either rate may be missing. With neither, the result is empty, and bookCurve() then leaves
    // out the comma and the colon that would lead up to it.
    QStringList parts;
    if (row.depositRate)
        parts.append(QStringLiteral("存入利率") + rateText(*row.depositRate) + u'%');
    if (newRate.rate) {
        QString part = (newRate.offered ? QStringLiteral("按新利率") : QStringLiteral("按利率表")) +
                       rateText(*newRate.rate) + u'%';
        // An offer is credited to its bank and a table rate to its table's date. Where neither
        // gives a text, the brackets are left out too.
        const QString source = newRate.offered     ? newRate.bank
                               : newRate.tableDate ? texts::tableName(*newRate.tableDate)
                                                   : QString();
        if (!source.isEmpty())
            part += QStringLiteral("（") + source + QStringLiteral("）");
        parts.append(part);
    }
    return parts.join(QStringLiteral("，"));
}

// Each day's gain as the list shows today's: the two interests to the fen,
// then their difference.
std::vector<std::optional<double>> gainsToTheFen(const Deposit &deposit, RateChange rates)
{
    // The two interests are rounded before they are subtracted. If they show as 150.00 and 150.01,
    // the gain is 0.01, even where the unrounded difference is smaller.
    const int termDays = deposit.term->days;
    const double kept = shownMoney(keptInterest(deposit.amount, rates.oldRate, termDays));
    std::vector<std::optional<double>> gains;
    gains.reserve(std::size_t(termDays));
    for (int day = 1; day < termDays; ++day) {
        const auto rolledOver = finite(
            rolloverInterest(deposit.amount, day, rates.demandRate, termDays, rates.newRate));
        // A day without a finite result still takes its place, because the position tells the day:
        // index 0 is day 1, and a term of 90 days gives 89 entries, the last for day 89.
        gains.push_back(rolledOver ? finite(shownMoney(*rolledOver) - kept) : std::nullopt);
    }
    return gains;
}

} // namespace

// Builds the titles first, as they are wanted with or without a curve. Without a gain for today it
// returns early with the reason in noComparison and the gains left empty.
BookCurve bookCurve(const RateHistory &history, const BookDay &day, const BookDeposit &deposit)
{
    const BookRow row = bookRow(day, deposit);
    const Term &term = *deposit.term;
    const NewRate &newRate = day.newRate(term.row);
    const QString rates = curveRates(row, newRate);
    const QString comma = rates.isEmpty() ? QString() : QStringLiteral("，");
    BookCurve made{{},
                   QStringLiteral("收益曲线：") + depositName(deposit) + comma + rates,
                   QStringLiteral("收益曲线") + (rates.isEmpty() ? QString() : u'：' + rates)};
    GainCurve &curve = made.curve;
    curve.start = deposit.start;
    const qint64 days = deposit.start.daysTo(day.today());
    // Clamped while still 64 bits wide, then narrowed. For a term of 365 days, a start 400 days
    // ago gives 365 and a start tomorrow gives 0.
    curve.today = int(std::clamp<qint64>(days, 0, term.days));
    if (!row.gainToday) {
        // Matured, no comparison, or the term's days have run out: the
        // verdict says why.
        curve.noComparison = row.verdict == BookVerdict::Keep
                                 ? texts::kTermDaysRunOut
                                 : bookRowTexts(history, deposit, row)[kVerdictColumn];
        return made;
    }
    // The three rates below are dereferenced unchecked; this relies on gainToday being set only
    // when all of them are there.
    const Deposit typed{deposit.amount, &term, deposit.start};
    const RateChange change{*row.depositRate, *newRate.rate,
                            *day.newRate(ratedata::kDemandRow).rate};
    curve.gains = gainsToTheFen(typed, change);
    curve.todayGain = row.gainToday;
    curve.todayGainText = moneyText(*row.gainToday);
    const Comparison c = compareAtRates(typed, int(days), change);
    if (c.lastDayToRollOver) {
        // Counted from the start date like the gains: a start on 1 January and a last day on 31
        // January give 30.
        curve.lastPayingDay = int(deposit.start.daysTo(*c.lastDayToRollOver));
        curve.lastPayingDayText = texts::lastDayToRollOver(c);
    }
    return made;
}

} // namespace calc
