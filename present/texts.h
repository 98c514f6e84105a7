// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every message and verdict the calculator says, in one place: the windows,
// their handlers and the tests all take them from here.
#pragma once

#include "calc/comparison.h"
#include "present/core.h"
#include "present/file_failure.h"
#include "ratedata/rate_grid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace present::texts {

// Message titles.
inline const std::string kErrorTitle = "出错了";
inline const std::string kNoticeTitle = "注意";
inline const std::string kHintTitle = "提示";

// At start-up.
inline const std::string kNoRateFile = "需要利率表文件intr.txt！";
// The notice shown at start-up, line by line, with the dates of the first
// and the last table read ("本程序收录了由2004.10.29至2025.05.20人民银"),
// each table taken in file order among those whose date reads.
[[nodiscard]] std::vector<std::string> notice(const RateHistory &history);
// A date pick.
inline const std::string kBadGrid = "利率表初始化失败！请检查";
inline const std::string kTaxed = "所选日期需征收利息税！";
inline const std::string kFuture = "未来是否加息，我也不知道！";
inline const std::string kTooOld = "存得太久，你发财了！";
// A calculate press.
inline const std::string kChooseStartDate = "请选择起存日期";
inline const std::string kChooseTerm = "请选择存期";
inline const std::string kMatured = "您的存款已经到期，请重新选择起存日期。";
inline const std::string kNoTableInForce = "利率表中没有适用的利率！";
// The help page.
inline const std::string kHelpNotOpened = "无法打开帮助页面，请用浏览器打开：\n";
// The pictures.
inline const std::string kGainCurveTitle = "收益曲线";
// Their axes: the gain curve's, and 利率走势's.
inline const std::string kRolloverDateAxis = "转存日期";
inline const std::string kGainAxis = "转存后利息－不转存利息（元）";
// The gain curve's one line, where it draws no second.
inline const std::string kGainSeries = "转存收益";
inline const std::string kRateStepsTitle = "利率走势";
inline const std::string kTableDateAxis = "执行日期";
inline const std::string kRateAxis = "年利率（%）";
// The rate table's list before a table is chosen.
inline const std::string kChooseTable = "请选择时间";
inline const std::string kSaveImage = "保存图片";
inline const std::string kImageNotSaved = "图片没有保存：";
// 利率走势's span: every table, or the last five years to today.
inline const std::string kWholeSpan = "全部";
inline const std::string kLastFiveYears = "近五年";
// 利率走势 with no table whose date reads.
inline const std::string kNoTablesToDraw = "没有可以画出的利率表";

// The critical day's box when rolling over pays to the end of the term.
inline const std::string kNoCriticalDay = "无";
// The verdict's advice.
inline const std::string kRollOver = "转存比较好！";
inline const std::string kKeep = "还是不要转存了！";
inline const std::string kCannotCompare = "无法比较：";

// The first date pick's message when the rate file did not pass the grid
// check; the reason the file was not read, where it was not, on a second
// line: "利率表初始化失败！请检查\nintr.txt大于8 MiB".
[[nodiscard]] std::string badGrid(std::optional<ratedata::LoadFailure> failure);

// "2011-07-07起执行的一年期利率": a rate by its table and what it is.
[[nodiscard]] std::string rateSource(Date tableDate, const std::string &rateName);
// "一年期利率".
[[nodiscard]] std::string termRate(const Term &term);
// "活期利率".
[[nodiscard]] std::string demandRate();

// A rate that is no number, by its table: "2011-07-07起执行的一年期利率不是数字".
[[nodiscard]] std::string rateNotANumber(const RateHistory &history, const Term &term,
                                         RateNotANumber rate);

// The verdict: the rises (已加息2次，), then the advice, or what could not be
// compared and why.
[[nodiscard]] std::string verdict(const Comparison &comparison, const RateHistory &history,
                                  const Term &term);
// Beside the critical day: the last day on which rolling over pays
// ("最晚在2011-08-30转存仍然划算"), or that it pays up to maturity.
[[nodiscard]] std::string lastDayToRollOver(const Comparison &comparison);

// The rate file's newest table in force today is `age` days old.
[[nodiscard]] std::string outOfDate(Date tableDate, std::int64_t age);

// The phone page keeps the book in the browser's storage, and reads the
// saver's own files.
inline const std::string kStorageFull =
    "浏览器的存储空间已满：请先按“导出存单簿”保存一份，再在浏览器的设置里清除一些不用的网站数据，"
    "然后再改一次。";
inline const std::string kStorageRefused =
    "浏览器不让本页保存数据（也许是无痕模式，或者关闭了网站数据）：请先按“导出存单簿”保存一份。";
inline const std::string kNotSavedYet = "存单簿还没有保存：下一次改动时会再试一次。";
inline const std::string kStoredBookUnreadable =
    "浏览器里保存的存单簿读不出来，现在只能查看，不能修改。";
inline const std::string kFileTooLarge = "文件太大：最多 8 MiB。";
inline const std::string kEmptyFile = "这个文件是空的。";
inline const std::string kNotImported = "没有导入：";
inline const std::string kRatesNotRead = "利率文件没有读出：";
inline const std::string kRatesKept = "仍用原来的利率表。";
inline const std::string kOwnRates = "正在用你导入的利率表：";
inline const std::string kShippedRates = "正在用自带的利率表：";
inline const std::string kTablesCount = "张表";
inline const std::string kMoreProblems = "另有";
inline const std::string kLinesUnread = "行读不出来";
inline const std::string kEditTitle = "修改存单";
inline const std::string kNewTitle = "新存单";
inline const std::string kSave = "保存修改";
inline const std::string kAdd = "添加";
inline const std::string kShare = "分享存单簿";

// The deposit book, and where its file is: "存单簿文件：" and the path.
inline const std::string kBookFileAt = "存单簿文件：";
inline const std::string kBookTitle = "存单簿";
inline const std::string kBookRollOver = "转存";
inline const std::string kBookKeep = "不转存";
inline const std::string kBookMatured = "到期未取";
// An offer past its last day, which the book no longer weighs.
inline const std::string kOfferExpired = "已过期";
inline const std::string kStartAfterToday = "起存日晚于今天";
inline const std::string kNoTableOnStart = "起存日没有适用的利率表";
inline const std::string kNoTableToday = "今天没有适用的利率表";
inline const std::string kAmountTooLarge = "金额太大";
// Input that is not taken; nothing is saved.
inline const std::string kBadAmount = "金额应为大于0的数字，例如 10000";
inline const std::string kAmountAboveBound = "金额太大：最多1000000000000元";
inline const std::string kBadStart = "起存日应写成年-月-日，例如 2026-03-01";
inline const std::string kFutureStart = "起存日不能晚于今天";
inline const std::string kBadRate = "利率应为不小于0的数字，例如 1.30";
inline const std::string kBadTerm = "请选择存期";
inline const std::string kBadAutoMark = "自动转存应填“是”或“否”";
inline const std::string kBadMinimum = "起存金额应为不小于0的数字，例如 50000，不限可不填";
inline const std::string kBadLastDay = "截止日期应写成年-月-日，例如 2027-03-31，不限可不填";
// The book's file.
inline const std::string kBookUnreadable = "存单簿文件读不出来，现在只能查看，不能修改：\n";
inline const std::string kBookUnreadableHint =
    "改好这个文件后重新打开存单簿；或者按“新建存单簿”，原来的文件会改名保留。";
inline const std::string kBookInUse =
    "另一个正在运行的加息转存计算器在使用存单簿，这里只能查看，不能修改。";
inline const std::string kBookNotSaved = "存单簿没有保存：";
inline const std::string kBookKeptAsItWas = "上次保存的文件没有改动。";
inline const std::string kBookHeldElsewhere =
    "另一个正在运行的加息转存计算器在使用存单簿：请在那里修改，"
    "或者把它关掉后重新打开存单簿。";
inline const std::string kNothingToSetAside = "存单簿的文件都读得出来，不用新建存单簿。";
// What the saver can do about a file that could not be written.
inline const std::string kDiskFull = "磁盘已满：请删除一些不用的文件，腾出空间后再试一次。";
inline const std::string kReadOnlyDisk =
    "这个位置所在的磁盘是只读的：请查看U盘或存储卡的写保护开关，"
    "或者磁盘是否被设为只读，改好后再试一次。";
inline const std::string kFileInUse =
    "这个文件正被其他程序打开（例如 Excel 或 WPS）：请在那个程序里关闭它，然后再试一次。";
inline const std::string kNoPermission =
    "没有写入的权限：请在这个文件和它所在文件夹的“属性”里取消“只读”，"
    "并确认它没有被其他程序（例如 Excel 或 WPS）打开，然后再试一次。";
inline const std::string kFileInTheWay =
    "这里有一个同名的文件，挡住了要建的文件夹：请把它改名或移走，然后再试一次。";
inline const std::string kFolderInTheWay =
    "这里有一个同名的文件夹，挡住了要写的文件：请把它改名或移走，然后再试一次。";
inline const std::string kNoFolder =
    "它所在的文件夹不存在（也许已被移走或删除）：请确认这个位置，然后再试一次。";
inline const std::string kCannotWrite = "无法写入：请确认这个位置可以写入，然后再试一次。";
inline const std::string kExportTitle = "导出";
inline const std::string kNotExported = "没有导出：";
inline const std::string kFolderNotOpened = "无法打开文件夹：\n";
inline const std::string kOldBookRenamed = "原来的存单簿文件已改名为：\n";

// A file that could not be written: its path, what the saver can do, and
// the system's own words, each on a line of its own:
// "D:\存单簿\新利率.csv\n磁盘已满：…\nThere is not enough space on the disk."
[[nodiscard]] std::string fileNotWritten(const std::string &path, FileFailure failure,
                                         const std::string &systemWords);
// "D:\存单簿\存单簿.csv\n存单簿.csv已被别的程序改动过：…": a file that changed
// on disk after it was read, so that this change was not written over it.
[[nodiscard]] std::string changedElsewhere(const std::string &path, const std::string &fileName);
// A change of which one file was written and the other not.
[[nodiscard]] std::string partlySaved(const std::string &savedName, const std::string &unsavedName);

// "存单簿第3行：金额“abc”不是大于0的数字": a line of the book's file that
// does not read.
[[nodiscard]] std::string bookLine(const std::string &fileName, int line, const std::string &what);

// A table by its date, as the new rates name it: "2025-05-20起执行".
[[nodiscard]] std::string tableName(Date tableDate);

} // namespace present::texts
