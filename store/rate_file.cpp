// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate file read from disk into the grid, and why a file was not read,
// logged.
#include "store/rate_file.h"

#include "store/gbk.h"
#include "store/qt_text.h"
#include "store/regular_file.h"

#include <QFile>
#include <QLoggingCategory>

namespace store {
namespace {

using ratedata::LoadFailure;

// Warnings by default; QT_LOGGING_RULES="rollover.ratedata.debug=true" also
// logs every file read and its table count.
Q_LOGGING_CATEGORY(lcRatedata, "rollover.ratedata", QtWarningMsg)

std::optional<LoadFailure> failureOf(OpenOutcome outcome)
{
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when OpenOutcome gains a value. Unreadable, and a value outside the enum, leave the
    // switch for the return below it.
    switch (outcome) {
    case OpenOutcome::Opened:
        return std::nullopt;
    case OpenOutcome::TooLarge:
        return LoadFailure::TooLarge;
    case OpenOutcome::NotRegularFile:
        return LoadFailure::NotRegularFile;
    case OpenOutcome::Locked:
        return LoadFailure::Locked;
    case OpenOutcome::Unreadable:
        break;
    }
    return LoadFailure::Unreadable;
}

const char *describe(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::TooLarge:
        return "larger than the bound";
    case LoadFailure::NotRegularFile:
        return "not a regular file";
    case LoadFailure::Locked:
        return "held open by another program";
    case LoadFailure::Unreadable:
        break;
    }
    return "unreadable";
}

} // namespace

QString rateFilePath(const QString &folder)
{
    // The forward slash serves on Windows too: openRegularFile turns it into the native separator
    // there before opening.
    return folder + u'/' +
           QString::fromUtf8(ratedata::kRateFileName.data(),
                             qsizetype(ratedata::kRateFileName.size()));
}

ratedata::LoadedRates loadRateFolder(const QString &folder)
{
    return loadRateFile(rateFilePath(folder));
}

ratedata::LoadedRates loadRateFile(const QString &path)
{
    QFile file;
    std::optional<LoadFailure> failure =
        failureOf(openRegularFile(file, path, ratedata::kMaxFileBytes));
    QByteArray bytes;
    if (!failure) {
        // One byte more than the bound tells a file that grew since.
        bytes = file.read(ratedata::kMaxFileBytes + 1);
        // A file of exactly kMaxFileBytes passes and one byte more is too large. The size is
        // tested before file.error(), so a file past the bound is called too large even where
        // reading it also failed.
        if (bytes.size() > ratedata::kMaxFileBytes)
            failure = LoadFailure::TooLarge;
        else if (file.error() != QFileDevice::NoError)
            failure = LoadFailure::Unreadable;
    }
    // Failures of opening and of reading meet here and give the empty grid, so bytes read in part
    // never become tables.
    if (failure) {
        qCWarning(lcRatedata, "%s is not read: %s", qUtf8Printable(path), describe(*failure));
        return {ratedata::RateGrid(), failure};
    }
    // From here on the result carries no failure, even where the bytes hold no table; a caller
    // that needs tables has to look at the grid's count as well.
    ratedata::RateGrid grid = rateGridOf(bytes);
    // The count is taken before the return below moves the grid out.
    qCDebug(lcRatedata, "%s: %d tables", qUtf8Printable(path), grid.tableCount());
    return {std::move(grid), std::nullopt};
}

ratedata::RateGrid rateGridOf(QByteArrayView bytes)
{
    return ratedata::RateGrid::fromBytes(std::string_view(bytes.data(), std::size_t(bytes.size())),
                                         gbkToUtf8);
}

QString decodeRateLine(QByteArrayView line)
{
    return qtext(
        ratedata::decodeLine(std::string_view(line.data(), std::size_t(line.size())), gbkToUtf8));
}

} // namespace store
