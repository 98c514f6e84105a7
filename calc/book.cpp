// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's rows: maturity, interests and verdict of each deposit on
// one day, their texts, the totals and the reminders.
#include "calc/book.h"

#include "calc/texts.h"
#include "ratedata/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace calc {

namespace {

// A table's rate, none where it is no finite number.
std::optional<double> tableRate(const RateHistory &history, int table, int row)
{
    const auto rate = history.rate(table, row);
    return rate ? finite(*rate) : std::nullopt;
}

// A number as C writes it, blanks trimmed; none where it is none, an
// infinity where it is beyond a double. Digits with at most one point, as
// nearly every amount and rate is written, are read straight from their
// characters; any other form goes through Qt's reading of C numbers, which
// gives the same nearest double for these.
std::optional<double> readCNumber(QStringView t)
{
    char plain[32];
    bool isPlain = !t.isEmpty() && t.size() <= qsizetype(sizeof plain);
    bool point = false;
    bool digit = false;
    for (qsizetype i = 0; isPlain && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            isPlain = false;
        plain[i] = char(c);
    }
    double value = 0;
    if (isPlain && digit) {
        const auto [end, ec] = std::from_chars(plain, plain + t.size(), value);
        if (ec != std::errc() || end != plain + t.size())
            return std::nullopt;
        return value;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    // Qt tells a number beyond a double by its infinity.
    if (!ok && !std::isinf(value))
        return std::nullopt;
    return value;
}

// Whether the digits before a point are grouped in threes by commas, as
// in 10,000 or 1,234,567.89, with nothing but digits after the point.
bool groupedInThrees(QStringView t)
{
    qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    int digits = 0;
    bool comma = false;
    for (; i < t.size() && t[i] != u'.'; ++i) {
        if (t[i] >= u'0' && t[i] <= u'9') {
            ++digits;
        } else if (t[i] == u',' && digits > 0 && (comma ? digits == 3 : digits <= 3)) {
            comma = true;
            digits = 0;
        } else {
            return false;
        }
    }
    if (!comma || digits != 3)
        return false;
    for (++i; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    }
    return true;
}

// A number as a saver's keyboard or spreadsheet writes it, in the form C
// reads: full-width characters (２０，０００, １．３) made plain, thousands
// commas dropped, and, where `percent`, a percent sign after it. None where
// none of this applies.
std::optional<QString> asCNumber(QStringView t, bool percent)
{
    QString c(t.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        // The full-width forms of ! to ~ stand 0xFEE0 above them.
        c[i] = QChar(u >= 0xFF01 && u <= 0xFF5E ? char16_t(u - 0xFEE0) : u);
    }
    if (percent && c.endsWith(u'%')) {
        c.chop(1);
        c = c.trimmed();
    }
    if (c.contains(u',')) {
        if (!groupedInThrees(c))
            return std::nullopt;
        c.remove(u',');
    }
    if (c == t)
        return std::nullopt;
    return c;
}

// A number as typed, blanks around it allowed: as C writes it, else as
// asCNumber reads it. An infinity where it is beyond a double.
std::optional<double> readTypedNumber(QStringView text, bool percent)
{
    const QStringView t = text.trimmed();
    if (const auto value = readCNumber(t))
        return value;
    const auto c = asCNumber(t, percent);
    return c ? readCNumber(*c) : std::nullopt;
}

// The words of a row with no verdict, after 无法比较：.
QString causeText(const RateHistory &history, const Term &term, const BookRow &row)
{
    switch (row.cause) {
    case BookRow::Cause::StartAfterToday:
        return texts::kStartAfterToday;
    case BookRow::Cause::NoTableOnStart:
        return texts::kNoTableOnStart;
    case BookRow::Cause::NoTableToday:
        return texts::kNoTableToday;
    case BookRow::Cause::RateNotANumber:
        return texts::rateNotANumber(history, term, *row.rateNotANumber);
    case BookRow::Cause::AmountTooLarge:
    case BookRow::Cause::None:
        break;
    }
    return texts::kAmountTooLarge;
}

QString verdictText(const RateHistory &history, const Term &term, const BookRow &row)
{
    switch (row.verdict) {
    case BookVerdict::RollOver:
        return texts::kBookRollOver;
    case BookVerdict::Keep:
        return texts::kBookKeep;
    case BookVerdict::Matured:
        return texts::kBookMatured;
    case BookVerdict::CannotCompare:
        break;
    }
    return texts::kCannotCompare + causeText(history, term, row);
}

// The last day to roll over, and 已过 once it has passed: a deposit kept
// past its critical day no longer pays to roll over.
QString lastDayText(QDate last, bool passed)
{
    const QString date = ratedata::dateText(last);
    return passed ? date + QStringLiteral("（已过）") : date;
}

// "某农商行 10000.00元 一年": a deposit as the reminders name it.
QString depositName(const BookDeposit &deposit)
{
    QString name = deposit.bank.isEmpty() ? QString() : deposit.bank + u' ';
    return name + moneyText(deposit.amount) + QStringLiteral("元 ") +
           deposit.term->caption.toString();
}

} // namespace

QString newRateName(std::size_t index)
{
    return index == 0 ? QStringLiteral("活期") : kTerms.at(index - 1).caption.toString();
}

NewRate newRate(const RateHistory &history, const NewRates &newRates, int row, QDate today)
{
    NewRate rate;
    if (const auto &offer = newRates.offers.at(offerIndex(row))) {
        rate.rate = offer->rate;
        rate.offered = true;
        rate.bank = offer->bank;
        return rate;
    }
    rate.table = history.tableInForce(today);
    if (rate.table) {
        rate.tableDate = history.date(*rate.table);
        rate.rate = tableRate(history, *rate.table, row);
    }
    return rate;
}

int termMonths(const Term &term)
{
    // 三月, 六月, then the years.
    return term.days < 365 ? term.days / 30 : 12 * int(std::lround(term.days / 365.0));
}

QDate maturityDate(QDate start, const Term &term)
{
    // QDate::addMonths keeps the day of the month and, where the month is
    // shorter, takes its last day.
    return start.addMonths(termMonths(term));
}

BookDay::BookDay(const RateHistory &history, const NewRates &newRates, QDate today)
    : m_today(today)
{
    for (std::size_t i = 0; i < m_newRates.size(); ++i)
        m_newRates[i] = calc::newRate(history, newRates, int(i) + 1, today);
    m_rates.resize(std::size_t(history.tableCount()));
    for (int table = 0; table < history.tableCount(); ++table) {
        if (const auto date = history.date(table))
            m_tables.emplace_back(*date, table);
        for (int row = ratedata::kDemandRow; row < ratedata::kRows; ++row)
            m_rates[std::size_t(table)][std::size_t(row)] = calc::tableRate(history, table, row);
    }
    std::sort(m_tables.begin(), m_tables.end());
}

std::optional<int> BookDay::tableInForce(QDate day) const
{
    // The last table dated on or before the day; of tables with one date,
    // the later in the file.
    const auto after = std::upper_bound(m_tables.begin(), m_tables.end(), day,
                                        [](QDate d, const auto &table) { return d < table.first; });
    if (after == m_tables.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

BookRow bookRow(const RateHistory &history, const NewRates &newRates, const BookDeposit &deposit,
                QDate today)
{
    return bookRow(BookDay(history, newRates, today), deposit);
}

namespace {

// The rate the deposit earns: the slip's, or that of the table in force on
// its start date; and its interest at maturity at that rate.
void setDepositRate(BookRow &row, const BookDay &day, const BookDeposit &deposit)
{
    const Term &term = *deposit.term;
    if (deposit.rate) {
        row.depositRate = deposit.rate;
    } else if (const auto table = day.tableInForce(deposit.start)) {
        row.depositRateTable = table;
        row.depositRate = day.tableRate(*table, term.row);
    }
    if (row.depositRate)
        row.interestAtMaturity = finite(keptInterest(deposit.amount, *row.depositRate, term.days));
}

// Why the deposit has no rate: its table's rate is no number, or no table
// was in force on its start date.
void setNoDepositRateCause(BookRow &row, const Term &term)
{
    if (row.depositRateTable) {
        row.cause = BookRow::Cause::RateNotANumber;
        row.rateNotANumber = RateNotANumber{*row.depositRateTable, term.row};
    } else {
        row.cause = BookRow::Cause::NoTableOnStart;
    }
}

// Whether today's rates for the term and on demand are both there; where
// one is not, the row says why.
bool hasNewRates(BookRow &row, const NewRate &termRate, const NewRate &demandRate, int termRow)
{
    for (const auto &[rate, gridRow] :
         {std::pair{&termRate, termRow}, std::pair{&demandRate, ratedata::kDemandRow}}) {
        if (rate->rate)
            continue;
        if (rate->table) {
            row.cause = BookRow::Cause::RateNotANumber;
            row.rateNotANumber = RateNotANumber{*rate->table, gridRow};
        } else {
            row.cause = BookRow::Cause::NoTableToday;
        }
        return false;
    }
    return true;
}

// The comparison of rolling over today against keeping, `days` into the
// term, at the deposit's rate and today's rates, written into the row.
void compareToday(BookRow &row, const BookDeposit &deposit, qint64 days, double termRate,
                  double demandRate, QDate today)
{
    const Term &term = *deposit.term;
    const Deposit typed{deposit.amount, &term, deposit.start};
    const Comparison c = compareAtRates(typed, int(days), {*row.depositRate, termRate, demandRate});
    if (!c.difference || !c.rolledOverInterest || !row.interestAtMaturity) {
        row.cause = BookRow::Cause::AmountTooLarge;
        return;
    }
    row.interestRolledOver = c.rolledOverInterest;
    // The saver subtracts the interests she sees: the difference is theirs.
    row.gainToday = shownMoney(*c.rolledOverInterest) - shownMoney(*row.interestAtMaturity);
    row.verdict = c.verdict == Verdict::RollOver ? BookVerdict::RollOver : BookVerdict::Keep;
    if (c.criticalDaySearched) {
        row.lastDayToRollOver =
            c.lastDayToRollOver ? *c.lastDayToRollOver : deposit.start.addDays(term.days - 1);
        row.lastDayPassed = *row.lastDayToRollOver < today;
    }
}

} // namespace

BookRow bookRow(const BookDay &day, const BookDeposit &deposit)
{
    const QDate today = day.today();
    const Term &term = *deposit.term;
    BookRow row;
    row.maturity = maturityDate(deposit.start, term);
    row.daysLeft = today.daysTo(row.maturity);
    setDepositRate(row, day, deposit);

    if (row.daysLeft <= 0) {
        row.verdict = BookVerdict::Matured;
        return row;
    }
    const qint64 days = deposit.start.daysTo(today);
    if (days < 0) {
        row.cause = BookRow::Cause::StartAfterToday;
        return row;
    }
    if (!row.depositRate) {
        setNoDepositRateCause(row, term);
        return row;
    }
    const NewRate &termRate = day.newRate(term.row);
    const NewRate &demandRate = day.newRate(ratedata::kDemandRow);
    if (!hasNewRates(row, termRate, demandRate, int(term.row)))
        return row;
    if (days >= term.days) {
        // The term's days have run out before the calendar's maturity date:
        // a deposit made again today would earn nothing more.
        row.verdict = BookVerdict::Keep;
        return row;
    }
    compareToday(row, deposit, days, *termRate.rate, *demandRate.rate, today);
    return row;
}

std::vector<BookRow> bookRows(const BookDay &day, const std::vector<BookDeposit> &deposits)
{
    std::vector<BookRow> rows;
    rows.reserve(deposits.size());
    for (const BookDeposit &deposit : deposits)
        rows.push_back(bookRow(day, deposit));
    return rows;
}

QStringList bookHeaders()
{
    return {QStringLiteral("银行或备注"),
            QStringLiteral("金额"),
            QStringLiteral("存期"),
            QStringLiteral("起存日"),
            QStringLiteral("存入利率"),
            QStringLiteral("到期日"),
            QStringLiteral("到期利息"),
            QStringLiteral("转存后利息"),
            QStringLiteral("今天转存的利息差"),
            QStringLiteral("结论"),
            QStringLiteral("最晚转存日"),
            QStringLiteral("剩余天数")};
}

QString moneyText(double value)
{
    return QString::number(value, 'f', 2);
}

double shownMoney(double value)
{
    // Away from a half fen, the fen shown is the nearest whole number of
    // fen, and that number over 100 is the double its text reads as: the
    // division rounds once, as reading the text does.
    const double fen = std::fabs(value) * 100;
    if (fen < 1e12) {
        const double whole = std::floor(fen);
        const double part = fen - whole;
        if (std::fabs(part - 0.5) > 0.01) {
            const double shown = (part < 0.5 ? whole : whole + 1) / 100;
            return std::signbit(value) ? -shown : shown;
        }
    }
    return moneyText(value).toDouble();
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 2);
}

QStringList bookRowTexts(const RateHistory &history, const BookDeposit &deposit, const BookRow &row)
{
    QStringList texts(kBookColumns);
    texts[kBankColumn] = deposit.bank;
    texts[kAmountColumn] = moneyText(deposit.amount);
    texts[kTermColumn] = deposit.term->caption.toString();
    texts[kStartColumn] = ratedata::dateText(deposit.start);
    if (row.depositRate)
        texts[kRateColumn] = rateText(*row.depositRate);
    texts[kMaturityColumn] = ratedata::dateText(row.maturity);
    if (row.interestAtMaturity)
        texts[kInterestColumn] = moneyText(*row.interestAtMaturity);
    if (row.interestRolledOver)
        texts[kRolledOverColumn] = moneyText(*row.interestRolledOver);
    if (row.gainToday)
        texts[kGainColumn] = moneyText(*row.gainToday);
    texts[kVerdictColumn] = verdictText(history, *deposit.term, row);
    if (row.lastDayToRollOver)
        texts[kLastDayColumn] = lastDayText(*row.lastDayToRollOver, row.lastDayPassed);
    texts[kDaysLeftColumn] = QString::number(std::max<qint64>(row.daysLeft, 0));
    return texts;
}

QString bookTotals(const std::vector<BookDeposit> &deposits, const std::vector<BookRow> &rows,
                   int unreadLines)
{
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
    QString text = QStringLiteral("合计 %1 笔：金额 %2，到期利息 %3")
                       .arg(deposits.size())
                       .arg(moneyText(amount), moneyText(interest));
    if (unknown > 0)
        text += QStringLiteral("（另有 %1 笔的到期利息算不出）").arg(unknown);
    if (unreadLines > 0)
        text += QStringLiteral("；存单簿文件另有 %1 行没有读出，不在合计里").arg(unreadLines);
    return text;
}

std::optional<double> readBookAmount(QStringView text)
{
    const auto value = readTypedNumber(text, false);
    if (!value || !(*value > 0 && *value <= kMaxBookAmount))
        return std::nullopt;
    return value;
}

bool amountAboveBound(QStringView text)
{
    const auto value = readTypedNumber(text, false);
    return value && *value > kMaxBookAmount;
}

std::optional<double> readBookRate(QStringView text)
{
    const auto value = readTypedNumber(text, true);
    if (!value || !finite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

std::optional<QDate> readBookDate(QStringView text)
{
    // Year, month and day as digits, separated by one kind of - or /.
    const QStringView t = text.trimmed();
    int parts[3] = {0, 0, 0};
    int part = 0;
    int digits = 0;
    QChar separator;
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            if (++digits > (part == 0 ? 4 : 2))
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else if ((c == u'-' || c == u'/') && part < 2 && digits > 0 &&
                   (separator.isNull() || c == separator)) {
            separator = c;
            ++part;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits == 0)
        return std::nullopt;
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() && parts[0] >= 1000 ? std::optional<QDate>(date) : std::nullopt;
}

const Term *termOfCaption(QStringView text)
{
    const QStringView caption = text.trimmed();
    for (const Term &term : kTerms) {
        if (term.caption == caption)
            return &term;
    }
    return nullptr;
}

std::optional<QString> badDepositInput(const QString &amount, const QString &start,
                                       const QString &rate, QDate today)
{
    if (!readBookAmount(amount))
        return amountAboveBound(amount) ? texts::kAmountAboveBound : texts::kBadAmount;
    const auto date = readBookDate(start);
    if (!date)
        return texts::kBadStart;
    if (*date > today)
        return texts::kFutureStart;
    if (!rate.trimmed().isEmpty() && !readBookRate(rate))
        return texts::kBadRate;
    return std::nullopt;
}

namespace {

// The deposits a reminder names: those maturing within 30 days or matured,
// by maturity, and those whose last day to roll over is within 7 days, by
// that day.
struct Due
{
    std::vector<std::size_t> maturing;
    std::vector<std::size_t> lastDays;
};

Due dueDeposits(const std::vector<BookRow> &rows, QDate today)
{
    Due due;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BookRow &row = rows[i];
        if (row.daysLeft <= 30)
            due.maturing.push_back(i);
        if (row.verdict == BookVerdict::RollOver && row.lastDayToRollOver &&
            today.daysTo(*row.lastDayToRollOver) <= 7)
            due.lastDays.push_back(i);
    }
    std::sort(due.maturing.begin(), due.maturing.end(),
              [&](std::size_t a, std::size_t b) { return rows[a].maturity < rows[b].maturity; });
    std::sort(due.lastDays.begin(), due.lastDays.end(), [&](std::size_t a, std::size_t b) {
        return *rows[a].lastDayToRollOver < *rows[b].lastDayToRollOver;
    });
    return due;
}

} // namespace

QString bookReminders(const std::vector<BookDeposit> &deposits, const std::vector<BookRow> &rows,
                      QDate today)
{
    const Due due = dueDeposits(rows, today);
    // At most kMostReminded deposits are named, so that the box fits any
    // screen; the rest are counted.
    int named = 0;
    int unnamed = 0;
    QStringList lines;
    const auto name = [&](const QString &line) {
        if (named < kMostReminded) {
            lines.append(line);
            ++named;
        } else {
            ++unnamed;
        }
    };
    if (!due.maturing.empty()) {
        lines.append(QStringLiteral("以下存单已经到期或30天内到期："));
        for (std::size_t i : due.maturing) {
            const BookRow &row = rows[i];
            const QString date = ratedata::dateText(row.maturity);
            name(depositName(deposits[i]) + u' ' +
                 (row.daysLeft <= 0 ? date + QStringLiteral("已到期")
                                    : date + QStringLiteral("到期，还有%1天").arg(row.daysLeft)));
        }
    }
    if (!due.lastDays.empty() && named < kMostReminded)
        lines.append(QStringLiteral("以下存单现在转存划算，最晚转存日在7天内："));
    for (std::size_t i : due.lastDays) {
        const QDate last = *rows[i].lastDayToRollOver;
        const qint64 left = today.daysTo(last);
        name(depositName(deposits[i]) + QStringLiteral(" 最晚") + ratedata::dateText(last) +
             QStringLiteral("转存") +
             (left == 0 ? QStringLiteral("，就是今天") : QStringLiteral("，还有%1天").arg(left)));
    }
    if (unnamed > 0)
        lines.append(QStringLiteral("还有%1笔，见存单簿").arg(unnamed));
    return lines.join(u'\n');
}

} // namespace calc
