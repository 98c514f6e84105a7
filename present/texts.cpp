// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts made from values: the notice, the rates' sources, the verdicts,
// the out-of-date file, and the failures to read or save the book.
#include "present/texts.h"

#include "ratedata/text.h"
#include "ratedata/value_text.h"

namespace present::texts {

namespace {

// The notice's own date style: 2004.10.29.
std::string noticeDate(Date date)
{
    return ratedata::replaced(date.isoText(), "-", ".");
}

// The dates of the first and the last table whose date reads.
std::optional<std::pair<Date, Date>> tableDates(const RateHistory &history)
{
    // First and last go by position in the file, not by the calendar: readable dates of 2011, 2004
    // and 2015 in that order give 2011 and 2015. A table whose date does not read is passed over,
    // so one at either end leaves its neighbour as the end.
    std::optional<Date> first;
    std::optional<Date> last;
    for (int table = 0; table < history.tableCount(); ++table) {
        if (const auto date = history.date(table)) {
            if (!first)
                first = date;
            last = date;
        }
    }
    // Both are set from the first date that reads, so testing one covers the other.
    if (!first)
        return std::nullopt;
    return std::pair(*first, *last);
}

} // namespace

std::vector<std::string> notice(const RateHistory &history)
{
    const auto dates = tableDates(history);
    // The sentence runs on across the lines: this one breaks inside 人民银行 and the next entry starts
    // with 行, so both wordings must end in 人民银.
    const std::string tables = dates ? std::string("本程序收录了由") + noticeDate(dates->first) +
                                           "至" + noticeDate(dates->second) + "人民银"
                                     : std::string("本程序没有读出intr.txt里人民银");
    return {
        std::string("这是一个加息转存计算器，本计算器仅供试算之"),
        std::string("用，可能会与银行实际利息有差异。"),
        tables,
        std::string("行的历次利率数据，你可自行按照既定格式添加"),
        std::string("新的数据，目前可添加六次加息数据。"),
        std::string("本程序计算时未考虑利息税,整年按365天算，每"),
        std::string("月按30天算。同时程序只对加息周期适用，在中"),
        std::string("途出现降息时程序有效性有待验证！"),
        std::string(),
        std::string(),
        std::string("by pelvorin"),
    };
}

std::string badGrid(std::optional<ratedata::LoadFailure> failure)
{
    // No failure means the file was read but its cells did not pass the check, so there is no
    // second line to add.
    if (!failure)
        return kBadGrid;
    const std::string file(ratedata::kRateFileName);
    std::string reason;
    switch (*failure) {
    case ratedata::LoadFailure::TooLarge:
        // The limit is shown in whole MiB: 8388608 bytes reads as 8.
        reason = file + "大于" + std::to_string(ratedata::kMaxFileBytes / (1024 * 1024)) + " MiB";
        break;
    case ratedata::LoadFailure::NotRegularFile:
        reason = file + "不是普通文件";
        break;
    case ratedata::LoadFailure::Locked:
        reason = file + "正被其他程序占用";
        break;
    case ratedata::LoadFailure::Unreadable:
        reason = file + "无法读取";
        break;
    }
    return kBadGrid + '\n' + reason;
}

std::string rateSource(Date tableDate, const std::string &rateName)
{
    return ratedata::dateText(tableDate) + "起执行的" + rateName;
}

std::string termRate(const Term &term)
{
    // The caption gives only the length, such as 一年, which 期利率 completes to 一年期利率.
    return std::string(term.caption) + "期利率";
}

std::string demandRate()
{
    return "活期利率";
}

std::string rateNotANumber(const RateHistory &history, const Term &term, RateNotANumber rate)
{
    // Any row but the term's own is called the demand rate, so the caller must pass one of those
    // two rows.
    const std::string name = rate.row == term.row ? termRate(term) : demandRate();
    // The table's date must read, as it is dereferenced without a test.
    return rateSource(*history.date(rate.table), name) + "不是数字";
}

std::string verdict(const Comparison &comparison, const RateHistory &history, const Term &term)
{
    const Comparison &c = comparison;
    if (c.verdict == Verdict::CannotCompare) {
        // With no unreadable rate to name, the cause given is an amount too large.
        const std::string cause =
            c.rateNotANumber ? rateNotANumber(history, term, *c.rateNotANumber) : kAmountTooLarge;
        return kCannotCompare + cause;
    }
    std::string text;
    // Two rises with advice to roll over give 已加息2次，转存比较好！ With no rise, 没有加息 is said only when
    // the tables are in order; otherwise the advice stands alone.
    if (c.rises > 0)
        text = std::string("已加息") + ratedata::wholeText(c.rises) + "次，";
    else if (c.tablesInOrder())
        text = std::string("没有加息,");
    return text + (c.verdict == Verdict::RollOver ? kRollOver : kKeep);
}

// A missing day is worded as paying up to maturity, so this may be called only after a search:
// showVerdict tests criticalDaySearched first.
std::string lastDayToRollOver(const Comparison &comparison)
{
    if (const auto &day = comparison.lastDayToRollOver)
        return std::string("最晚在") + ratedata::dateText(*day) + "转存仍然划算";
    return "到期前转存都划算";
}

std::string outOfDate(Date tableDate, std::int64_t age)
{
    return std::string("利率文件intr.txt里最新的利率表是") + ratedata::dateText(tableDate) +
           "的，距今天已有" + std::to_string(age) +
           std::string("天，现在的利率可能已经变了，以上结果按这张表计算。"
                       "新的利率请看你开户银行挂牌的利率：可以在存单簿的“新利率”里输入，"
                       "也可以按帮助页（帮助与建议）写的格式添加到intr.txt的末尾。");
}

std::string fileNotWritten(const std::string &path, FileFailure failure,
                           const std::string &systemWords)
{
    // The general advice stands unless a case below replaces it; Exists and Other keep it. The
    // pointer refers to constants that live as long as the program, so no text is copied before
    // the return.
    const std::string *todo = &kCannotWrite;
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
    // Empty system words drop their line break too, so the message does not end in a blank line.
    return path + '\n' + *todo + (systemWords.empty() ? std::string() : '\n' + systemWords);
}

std::string changedElsewhere(const std::string &path, const std::string &fileName)
{
    return path + '\n' + fileName +
           std::string("已被别的程序改动过：为了不盖掉那边的改动，这次的改动没有保存；"
                       "存单簿已重新读入这个文件，请再改一次。");
}

std::string partlySaved(const std::string &savedName, const std::string &unsavedName)
{
    // 上面说的 refers to advice already given, so this text belongs below a message that says what to
    // do, such as fileNotWritten's.
    return savedName + "已经保存了这次的改动，" + unsavedName +
           "却还是上次的样子：请按上面说的改好后再改一次。";
}

std::string bookLine(const std::string &fileName, int line, const std::string &what)
{
    // The number is printed as passed, so it must already count from 1.
    return fileName + "第" + ratedata::wholeText(line) + "行：" + what;
}

std::string tableName(Date tableDate)
{
    return ratedata::dateText(tableDate) + "起执行";
}

} // namespace present::texts
