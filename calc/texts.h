// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every message and verdict the calculator says, in one place: the windows,
// their handlers and the tests all take them from here.
#pragma once

#include "calc/comparison.h"
#include "calc/platform_file.h"
#include "ratedata/rate_grid.h"

#include <QString>
#include <QStringList>

namespace calc::texts {

// Message titles.
inline const QString kErrorTitle = QStringLiteral("出错了");
inline const QString kNoticeTitle = QStringLiteral("注意");
inline const QString kHintTitle = QStringLiteral("提示");

// At start-up.
inline const QString kNoRateFile = QStringLiteral("需要利率表文件intr.txt！");
// The notice shown at start-up, line by line, with the dates of the first
// and the last table read ("本程序收录了由2004.10.29至2025.05.20人民银"),
// each table taken in file order among those whose date reads.
[[nodiscard]] QStringList notice(const RateHistory &history);
// A date pick.
inline const QString kBadGrid = QStringLiteral("利率表初始化失败！请检查");
inline const QString kTaxed = QStringLiteral("所选日期需征收利息税！");
inline const QString kFuture = QStringLiteral("未来是否加息，我也不知道！");
inline const QString kTooOld = QStringLiteral("存得太久，你发财了！");
// A calculate press.
inline const QString kChooseStartDate = QStringLiteral("请选择起存日期");
inline const QString kChooseTerm = QStringLiteral("请选择存期");
inline const QString kMatured = QStringLiteral("您的存款已经到期，请重新选择起存日期。");
inline const QString kNoTableInForce = QStringLiteral("利率表中没有适用的利率！");
// The help page.
inline const QString kHelpNotOpened = QStringLiteral("无法打开帮助页面，请用浏览器打开：\n");
// The pictures.
inline const QString kSaveImage = QStringLiteral("保存图片");
inline const QString kImageNotSaved = QStringLiteral("图片没有保存：");
// 利率走势's span: every table, or the last five years to today.
inline const QString kWholeSpan = QStringLiteral("全部");
inline const QString kLastFiveYears = QStringLiteral("近五年");

// The critical day's box when rolling over pays to the end of the term.
inline const QString kNoCriticalDay = QStringLiteral("无");
// The verdict's advice.
inline const QString kRollOver = QStringLiteral("转存比较好！");
inline const QString kKeep = QStringLiteral("还是不要转存了！");
inline const QString kCannotCompare = QStringLiteral("无法比较：");

// The first date pick's message when the rate file did not pass the grid
// check; the reason the file was not read, where it was not, on a second
// line: "利率表初始化失败！请检查\nintr.txt大于8 MiB".
[[nodiscard]] QString badGrid(std::optional<ratedata::LoadFailure> failure);

// "2011-07-07起执行的一年期利率": a rate by its table and what it is.
[[nodiscard]] QString rateSource(QDate tableDate, const QString &rateName);
// "一年期利率".
[[nodiscard]] QString termRate(const Term &term);
// "活期利率".
[[nodiscard]] QString demandRate();

// A rate that is no number, by its table: "2011-07-07起执行的一年期利率不是数字".
[[nodiscard]] QString rateNotANumber(const RateHistory &history, const Term &term,
                                     RateNotANumber rate);

// The verdict: the rises (已加息2次，), then the advice, or what could not be
// compared and why.
[[nodiscard]] QString verdict(const Comparison &comparison, const RateHistory &history,
                              const Term &term);
// Beside the critical day: the last day on which rolling over pays
// ("最晚在2011-08-30转存仍然划算"), or that it pays up to maturity.
[[nodiscard]] QString lastDayToRollOver(const Comparison &comparison);

// The rate file's newest table in force today is `age` days old.
[[nodiscard]] QString outOfDate(QDate tableDate, qint64 age);

// The deposit book.
inline const QString kBookTitle = QStringLiteral("存单簿");
inline const QString kBookRollOver = QStringLiteral("转存");
inline const QString kBookKeep = QStringLiteral("不转存");
inline const QString kBookMatured = QStringLiteral("已到期");
inline const QString kStartAfterToday = QStringLiteral("起存日晚于今天");
inline const QString kNoTableOnStart = QStringLiteral("起存日没有适用的利率表");
inline const QString kNoTableToday = QStringLiteral("今天没有适用的利率表");
inline const QString kAmountTooLarge = QStringLiteral("金额太大");
// Input that is not taken; nothing is saved.
inline const QString kBadAmount = QStringLiteral("金额应为大于0的数字，例如 10000");
inline const QString kAmountAboveBound = QStringLiteral("金额太大：最多1000000000000元");
inline const QString kBadStart = QStringLiteral("起存日应写成年-月-日，例如 2026-03-01");
inline const QString kFutureStart = QStringLiteral("起存日不能晚于今天");
inline const QString kBadRate = QStringLiteral("利率应为不小于0的数字，例如 1.30");
inline const QString kBadTerm = QStringLiteral("请选择存期");
// The book's file.
inline const QString kBookUnreadable =
    QStringLiteral("存单簿文件读不出来，现在只能查看，不能修改：\n");
inline const QString kBookUnreadableHint =
    QStringLiteral("改好这个文件后重新打开存单簿；或者按“新建存单簿”，原来的文件会改名保留。");
inline const QString kBookInUse =
    QStringLiteral("另一个正在运行的加息转存计算器在使用存单簿，这里只能查看，不能修改。");
inline const QString kBookNotSaved = QStringLiteral("存单簿没有保存：");
inline const QString kBookKeptAsItWas = QStringLiteral("上次保存的文件没有改动。");
inline const QString kBookHeldElsewhere =
    QStringLiteral("另一个正在运行的加息转存计算器在使用存单簿：请在那里修改，"
                   "或者把它关掉后重新打开存单簿。");
inline const QString kNothingToSetAside =
    QStringLiteral("存单簿的文件都读得出来，不用新建存单簿。");
// What the saver can do about a file that could not be written.
inline const QString kDiskFull =
    QStringLiteral("磁盘已满：请删除一些不用的文件，腾出空间后再试一次。");
inline const QString kReadOnlyDisk =
    QStringLiteral("这个位置所在的磁盘是只读的：请查看U盘或存储卡的写保护开关，"
                   "或者磁盘是否被设为只读，改好后再试一次。");
inline const QString kFileInUse = QStringLiteral(
    "这个文件正被其他程序打开（例如 Excel 或 WPS）：请在那个程序里关闭它，然后再试一次。");
inline const QString kNoPermission =
    QStringLiteral("没有写入的权限：请在这个文件和它所在文件夹的“属性”里取消“只读”，"
                   "并确认它没有被其他程序（例如 Excel 或 WPS）打开，然后再试一次。");
inline const QString kFileInTheWay =
    QStringLiteral("这里有一个同名的文件，挡住了要建的文件夹：请把它改名或移走，然后再试一次。");
inline const QString kFolderInTheWay =
    QStringLiteral("这里有一个同名的文件夹，挡住了要写的文件：请把它改名或移走，然后再试一次。");
inline const QString kNoFolder =
    QStringLiteral("它所在的文件夹不存在（也许已被移走或删除）：请确认这个位置，然后再试一次。");
inline const QString kCannotWrite =
    QStringLiteral("无法写入：请确认这个位置可以写入，然后再试一次。");
inline const QString kExportTitle = QStringLiteral("导出");
inline const QString kNotExported = QStringLiteral("没有导出：");
inline const QString kFolderNotOpened = QStringLiteral("无法打开文件夹：\n");
inline const QString kOldBookRenamed = QStringLiteral("原来的存单簿文件已改名为：\n");

// A file that could not be written: its path, what the saver can do, and
// the system's own words, each on a line of its own:
// "D:\存单簿\新利率.csv\n磁盘已满：…\nThere is not enough space on the disk."
[[nodiscard]] QString fileNotWritten(const QString &path, FileFailure failure,
                                     const QString &systemWords);
// "D:\存单簿\存单簿.csv\n存单簿.csv已被别的程序改动过：…": a file that changed
// on disk after it was read, so that this change was not written over it.
[[nodiscard]] QString changedElsewhere(const QString &path, const QString &fileName);
// A change of which one file was written and the other not.
[[nodiscard]] QString partlySaved(const QString &savedName, const QString &unsavedName);

// "存单簿第3行：金额“abc”不是大于0的数字": a line of the book's file that
// does not read.
[[nodiscard]] QString bookLine(const QString &fileName, int line, const QString &what);

// A table by its date, as the new rates name it: "2025-05-20起执行".
[[nodiscard]] QString tableName(QDate tableDate);

} // namespace calc::texts
