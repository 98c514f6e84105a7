// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts made from values: the notice, the rates' sources, the verdicts,
// the out-of-date file, and the failures to read or save the book.
#include "calc/texts.h"

#include "ratedata/value_text.h"

namespace calc::texts {

namespace {

// The notice's own date style: 2004.10.29.
QString noticeDate(QDate date)
{
    // Qt reads MM as the month and mm as minutes, so the capitals matter. A date that is not valid
    // would come out as an empty string.
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

// The dates of the first and the last table whose date reads.
std::optional<std::pair<QDate, QDate>> tableDates(const RateHistory &history)
{
    // Tables are taken in file order and nothing is sorted, so these are the ends of the file, not
    // the earliest and latest days. With dates unreadable, A, B, unreadable, the pair is A and B;
    // with one readable date, it is that date twice.
    std::optional<QDate> first;
    std::optional<QDate> last;
    for (int table = 0; table < history.tableCount(); ++table) {
        if (const auto date = history.date(table)) {
            if (!first)
                first = date;
            last = date;
        }
    }
    // Both are set on the first date that reads, so testing one covers the other.
    if (!first)
        return std::nullopt;
    return std::pair(*first, *last);
}

} // namespace

QStringList notice(const RateHistory &history)
{
    const auto dates = tableDates(history);
    // Both wordings must end in 人民银, because the next line of the notice opens with 行 and
    // completes the word 人民银行.
    const QString tables = dates ? QStringLiteral("本程序收录了由") + noticeDate(dates->first) +
                                       QStringLiteral("至") + noticeDate(dates->second) +
                                       QStringLiteral("人民银")
                                 : QStringLiteral("本程序没有读出intr.txt里人民银");
    return {
        QStringLiteral("这是一个加息转存计算器，本计算器仅供试算之"),
        QStringLiteral("用，可能会与银行实际利息有差异。"),
        tables,
        QStringLiteral("行的历次利率数据，你可自行按照既定格式添加"),
        QStringLiteral("新的数据，目前可添加六次加息数据。"),
        QStringLiteral("本程序计算时未考虑利息税,整年按365天算，每"),
        QStringLiteral("月按30天算。同时程序只对加息周期适用，在中"),
        QStringLiteral("途出现降息时程序有效性有待验证！"),
        QString(),
        QString(),
        QStringLiteral("by pelvorin"),
    };
}

QString badGrid(std::optional<ratedata::LoadFailure> failure)
{
    if (!failure)
        return kBadGrid;
    const QString file = ratedata::kRateFileName.toString();
    // The switch has no default, so a new LoadFailure value needs its own case here; without one
    // the reason stays empty and the message ends in a bare line break.
    QString reason;
    switch (*failure) {
    case ratedata::LoadFailure::TooLarge:
        // The limit is worded from the constant that defines it. The division is in whole numbers,
        // so a limit that is not a full count of MiB would be shown rounded down.
        reason = file + QStringLiteral("大于") +
                 QString::number(ratedata::kMaxFileBytes / (1024 * 1024)) + QStringLiteral(" MiB");
        break;
    case ratedata::LoadFailure::NotRegularFile:
        reason = file + QStringLiteral("不是普通文件");
        break;
    case ratedata::LoadFailure::Locked:
        reason = file + QStringLiteral("正被其他程序占用");
        break;
    case ratedata::LoadFailure::Unreadable:
        reason = file + QStringLiteral("无法读取");
        break;
    }
    return kBadGrid + u'\n' + reason;
}

QString rateSource(QDate tableDate, const QString &rateName)
{
    return ratedata::dateText(tableDate) + QStringLiteral("起执行的") + rateName;
}

QString termRate(const Term &term)
{
    return term.caption.toString() + QStringLiteral("期利率");
}

QString demandRate()
{
    return QStringLiteral("活期利率");
}

QString rateNotANumber(const RateHistory &history, const Term &term, RateNotANumber rate)
{
    // A row other than the term's own is worded as the demand rate: for a term on row 4, a rate on
    // row 4 is named by the term and one on any other row as 活期利率.
    const QString name = rate.row == term.row ? termRate(term) : demandRate();
    // The date is used without a test, so rate.table must be a table whose date reads.
    return rateSource(*history.date(rate.table), name) + QStringLiteral("不是数字");
}

QString verdict(const Comparison &comparison, const RateHistory &history, const Term &term)
{
    const Comparison &c = comparison;
    // This case leaves first, so neither a count of rises nor advice is worded. With no rate
    // recorded as the cause, the amount is named as too large.
    if (c.verdict == Verdict::CannotCompare) {
        const QString cause =
            c.rateNotANumber ? rateNotANumber(history, term, *c.rateNotANumber) : kAmountTooLarge;
        return kCannotCompare + cause;
    }
    QString text;
    // Two rises and RollOver give 已加息2次，转存比较好！ With no rises and the tables out of order, nothing
    // is said about rises and the advice stands alone.
    if (c.rises > 0)
        text = QStringLiteral("已加息") + ratedata::wholeText(c.rises) + QStringLiteral("次，");
    else if (c.tablesInOrder())
        text = QStringLiteral("没有加息,");
    return text + (c.verdict == Verdict::RollOver ? kRollOver : kKeep);
}

QString lastDayToRollOver(const Comparison &comparison)
{
    // The verdict is not looked at: an absent day is always worded as paying up to maturity.
    if (const auto &day = comparison.lastDayToRollOver)
        return QStringLiteral("最晚在") + ratedata::dateText(*day) + QStringLiteral("转存仍然划算");
    return QStringLiteral("到期前转存都划算");
}

QString outOfDate(QDate tableDate, qint64 age)
{
    return QStringLiteral("利率文件intr.txt里最新的利率表是") + ratedata::dateText(tableDate) +
           QStringLiteral("的，距今天已有") + QString::number(age) +
           QStringLiteral("天，现在的利率可能已经变了，以上结果按这张表计算。"
                          "新的利率请看你开户银行挂牌的利率：可以在存单簿的“新利率”里输入，"
                          "也可以按帮助页（帮助与建议）写的格式添加到intr.txt的末尾。");
}

QString fileNotWritten(const QString &path, FileFailure failure, const QString &systemWords)
{
    // Starts at the general advice, which Exists and Other keep. The pointer refers to constants
    // that last for the whole run.
    const QString *todo = &kCannotWrite;
    switch (failure) {
    case FileFailure::DiskFull:
        todo = &kDiskFull;
        break;
    case FileFailure::ReadOnlyDisk:
        todo = &kReadOnlyDisk;
        break;
    case FileFailure::InUse:
        todo = &kFileInUse;
        break;
    case FileFailure::NoPermission:
        todo = &kNoPermission;
        break;
    case FileFailure::FileInTheWay:
        todo = &kFileInTheWay;
        break;
    case FileFailure::FolderInTheWay:
        todo = &kFolderInTheWay;
        break;
    case FileFailure::NoFolder:
        todo = &kNoFolder;
        break;
    case FileFailure::Exists:
    case FileFailure::Other:
        break;
    }
    // Without system words the line break before them is dropped too, so the message does not end
    // in an empty line.
    return path + u'\n' + *todo + (systemWords.isEmpty() ? QString() : u'\n' + systemWords);
}

QString changedElsewhere(const QString &path, const QString &fileName)
{
    // The words say that the change was not saved and the book was read again. Nothing here does
    // either, so the caller must have done so.
    return path + u'\n' + fileName +
           QStringLiteral("已被别的程序改动过：为了不盖掉那边的改动，这次的改动没有保存；"
                          "存单簿已重新读入这个文件，请再改一次。");
}

QString partlySaved(const QString &savedName, const QString &unsavedName)
{
    // 按上面说的 points to text above, so this belongs beneath a message that gives the reason, such as
    // one from fileNotWritten.
    return savedName + QStringLiteral("已经保存了这次的改动，") + unsavedName +
           QStringLiteral("却还是上次的样子：请按上面说的改好后再改一次。");
}

QString bookLine(const QString &fileName, int line, const QString &what)
{
    // The number is shown as given, so the caller counts lines from 1.
    return fileName + QStringLiteral("第") + ratedata::wholeText(line) + QStringLiteral("行：") +
           what;
}

QString tableName(QDate tableDate)
{
    return ratedata::dateText(tableDate) + QStringLiteral("起执行");
}

} // namespace calc::texts
