// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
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
    if (problems.size() > named)
        lines.append(file + QStringLiteral("还有%1行没有读出").arg(problems.size() - named));
}

} // namespace

QString typedBank(const QString &text)
{
    QString bank = text;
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

// "收益曲线：甲银行 10000.00元 一年，存入利率1.50%，按新利率1.30%（某农商行）".
QString curveTitle(const BookDeposit &deposit, const BookRow &row, const NewRate &newRate)
{
    QString title = QStringLiteral("收益曲线：");
    if (!deposit.bank.isEmpty())
        title += deposit.bank + u' ';
    title += moneyText(deposit.amount) + QStringLiteral("元 ") + deposit.term->caption.toString();
    if (row.depositRate)
        title += QStringLiteral("，存入利率") + rateText(*row.depositRate) + u'%';
    if (!newRate.rate)
        return title;
    if (newRate.offered) {
        title += QStringLiteral("，按新利率") + rateText(*newRate.rate) + u'%';
        if (!newRate.bank.isEmpty())
            title += QStringLiteral("（") + newRate.bank + QStringLiteral("）");
    } else {
        title += QStringLiteral("，按利率表") + rateText(*newRate.rate) + u'%';
        if (newRate.tableDate)
            title +=
                QStringLiteral("（") + texts::tableName(*newRate.tableDate) + QStringLiteral("）");
    }
    return title;
}

} // namespace

BookCurve bookCurve(const RateHistory &history, const BookDay &day, const BookDeposit &deposit)
{
    const BookRow row = bookRow(day, deposit);
    const Term &term = *deposit.term;
    const NewRate &newRate = day.newRate(term.row);
    BookCurve made{{}, curveTitle(deposit, row, newRate)};
    GainCurve &curve = made.curve;
    curve.start = deposit.start;
    const qint64 days = deposit.start.daysTo(day.today());
    curve.today = int(std::clamp<qint64>(days, 0, term.days));
    if (!row.gainToday) {
        // Matured, no comparison, or the term's days have run out: the
        // verdict says why.
        curve.noComparison = row.verdict == BookVerdict::Keep
                                 ? texts::kTermDaysRunOut
                                 : bookRowTexts(history, deposit, row)[kVerdictColumn];
        return made;
    }
    const Deposit typed{deposit.amount, &term, deposit.start};
    const Comparison c =
        compareAtRates(typed, int(days),
                       {*row.depositRate, *newRate.rate, *day.newRate(ratedata::kDemandRow).rate});
    curve.gains = gainOnEveryDay(c, typed);
    curve.todayGain = c.difference;
    curve.todayGainText =
        c.difference ? ratedata::numberText(*c.difference).value_or(QString()) : QString();
    if (c.lastDayToRollOver) {
        curve.lastPayingDay = int(deposit.start.daysTo(*c.lastDayToRollOver));
        curve.lastPayingDayText = texts::lastDayToRollOver(c);
    }
    return made;
}

} // namespace calc
