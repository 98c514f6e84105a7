// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page's core: the calculator's core and presenters as the
// functions the page calls (`await RolloverCore()` gives them). Every text
// is the presenters' own; days are 'yyyy-mm-dd'; today is always the
// page's, which owns the clock. The rate grid in use is the one state kept
// here: the shipped tables until the page gives the saver's own file.
//
// Beyond the functions the page was first given: setRateFile also says
// whether the tables pass the check the first date pick makes (`checked`)
// and gives the reason a file was not read as words (`failure`, null when
// it was read); bookTotals words the totals with unread lines counted;
// bookView gives each row's whole 最佳选择 sentence (bestChoices), its
// current round of 自动转存 in full (rounds, '' for a deposit that has not
// rolled on) and the book by bank (banks: headers, each line's texts, and
// whether it passes the deposit insurance limit), all from one reckoning of
// the rows;
// exportCsv is the desktop's 导出 (the list's texts, as 存单簿-日期.csv);
// calendarFile is its 导出日历 (bytes and name, 存单簿日历-日期.ics);
// the curves also give the last paying day as a date (lastPayingDate);
// terms() gives the six terms' options and captions. typedDeposit gives
// null where the fields do not read, typedOffer null where an offer's
// fields do not (checkOffer says why), typedDemandRate null where the
// rate does not; a deposit
// without a term or a start date makes the book's functions throw a
// TypeError. withdrawalPlan is 我要用钱: the plan of least interest lost.
//
// The script compiles its WebAssembly from its own bytes and makes no
// function from text (DYNAMIC_EXECUTION=0): a Content-Security-Policy of
// "script-src 'self' 'wasm-unsafe-eval'" lets it run, nothing wider.
#include "js_values.h"
#include "shipped_rates.h"

#include "calc/banks.h"
#include "calc/book.h"
#include "calc/book_file.h"
#include "calc/withdrawal.h"
#include "present/banks_texts.h"
#include "present/book_texts.h"
#include "present/book_view.h"
#include "present/break_even.h"
#include "present/calendar.h"
#include "present/curves.h"
#include "present/rollover.h"
#include "present/start_date.h"
#include "present/texts.h"
#include "present/withdrawal_texts.h"
#include "ratedata/rate_grid.h"
#include "ratedata/text.h"

#include <emscripten/bind.h>

namespace web {
namespace {

// ---------------------------------------------------------------------------
// The rates and the page's GBK decoder.

struct Rates
{
    ratedata::RateGrid grid;
    std::optional<ratedata::LoadFailure> failure;
};

val &gbkDecoder()
{
    static val decoder = val::null();
    return decoder;
}

// GBK bytes as the page's decoder reads them; without one, ASCII as it is
// and every other byte U+FFFD.
std::string decodeGbk(std::string_view bytes)
{
    const val &decoder = gbkDecoder();
    if (decoder.typeOf().as<std::string>() == "function") {
        const val text = decoder(uint8Array(bytes));
        if (text.isString())
            return text.as<std::string>();
    }
    std::string text;
    for (const char byte : bytes)
        ratedata::appendChar(text, static_cast<unsigned char>(byte) < 0x80
                                       ? char32_t(static_cast<unsigned char>(byte))
                                       : ratedata::kReplacement);
    return text;
}

Rates ratesOfBytes(std::string_view bytes)
{
    if (std::int64_t(bytes.size()) > ratedata::kMaxFileBytes)
        return {ratedata::RateGrid(), ratedata::LoadFailure::TooLarge};
    return {ratedata::RateGrid::fromBytes(bytes, decodeGbk), std::nullopt};
}

Rates &rates()
{
    static Rates shipped = ratesOfBytes(shippedRateFile());
    return shipped;
}

calc::RateHistory history()
{
    return calc::RateHistory(rates().grid);
}

val setGbkDecoder(val decoder)
{
    gbkDecoder() = std::move(decoder);
    return val::undefined();
}

val setRateFile(const val &bytes)
{
    if (bytes.isNull() || bytes.isUndefined())
        rates() = ratesOfBytes(shippedRateFile());
    else
        rates() = ratesOfBytes(bytesOf(bytes));
    val result = val::object();
    result.set("tables", rates().grid.tableCount());
    result.set("checked", present::gridPassesCheck(rates().grid));
    result.set("failure",
               rates().failure ? val(present::texts::badGrid(rates().failure)) : val::null());
    return result;
}

val shippedRateFileBytes()
{
    return uint8Array(shippedRateFile());
}

val notice()
{
    return textList(present::texts::notice(history()));
}

// ---------------------------------------------------------------------------
// The calculator: the main window's values through its handlers.

// Collects the messages a handler shows, in order, and notes an end of the
// program.
class PageHost : public present::Host
{
public:
    void showMessage(const std::string &text, const std::string &title) override
    {
        val message = val::object();
        message.set("title", title);
        message.set("text", text);
        m_messages.call<void>("push", message);
    }
    void endProgram() override { m_ended = true; }

    // {form, ended, messages} after a handler.
    [[nodiscard]] val result(const present::MainValues &form) const
    {
        val value = val::object();
        value.set("form", formValue(form));
        value.set("ended", m_ended);
        value.set("messages", m_messages);
        return value;
    }

private:
    val m_messages = val::array();
    bool m_ended = false;
};

val newForm()
{
    present::MainValues form;
    form.tableCount = rates().grid.n1();
    return formValue(form);
}

val pickableRange(const val &today)
{
    const present::DayRange range = present::pickableRange(dayOf(today));
    val value = val::object();
    value.set("first", dayValue(range.first));
    value.set("last", dayValue(range.last));
    return value;
}

val pickDate(const val &form, const val &picked, const val &today)
{
    present::MainValues values = formOf(form);
    PageHost host;
    const bool shown = present::onDateClick(values, rates().grid, dayOf(picked), dayOf(today), host,
                                            rates().failure);
    val result = host.result(values);
    result.set("shown", shown);
    return result;
}

val calculate(const val &form, const val &today)
{
    present::MainValues values = formOf(form);
    PageHost host;
    present::onCalculate(values, rates().grid, dayOf(today), host);
    return host.result(values);
}

// '' or the words for an amount that reads as no positive number.
std::string amountWarning(const std::string &amount)
{
    return present::amountWarning(amount).value_or(std::string());
}

val curveOf(const present::GainCurve &curve)
{
    val value = curveValue(curve);
    value.set("lastPayingDate",
              curve.lastPayingDay ? dayValue(curve.dateOf(*curve.lastPayingDay)) : val::null());
    return value;
}

val gainCurve(const val &form, const val &today)
{
    const auto curve = present::gainCurveOf(formOf(form), rates().grid, dayOf(today));
    if (!curve)
        return val::null();
    val value = curveOf(*curve);
    value.set("title", present::texts::kGainCurveTitle);
    return value;
}

// ---------------------------------------------------------------------------
// The rate table.

present::RateTableValues tableWindow()
{
    present::RateTableValues window;
    present::fillTableList(window, rates().grid);
    return window;
}

val tableDates()
{
    return textList(tableWindow().tableDates);
}

val chooseTable(int position)
{
    present::RateTableValues window = tableWindow();
    present::onChooseTable(window, rates().grid, position);
    val value = val::object();
    value.set("rates", textList(window.rates));
    value.set("breakEvenDays", textList(window.breakEvenDays));
    return value;
}

val rateSteps()
{
    const present::RateSteps steps = present::rateSteps(history());
    val tables = val::array();
    val dates = val::array();
    val readouts = val::array();
    val marks = val::array();
    for (std::size_t i = 0; i < steps.tables.size(); ++i) {
        tables.set(i, steps.tables[i]);
        dates.set(i, dayValue(steps.dates[i]));
        readouts.set(i, present::stepsReadout(steps, i));
        marks.set(i, present::tableMark(steps.dates[i]));
    }
    val rateLists = val::array();
    for (std::size_t j = 0; j < steps.rates.size(); ++j) {
        val list = val::array();
        for (std::size_t i = 0; i < steps.rates[j].size(); ++i)
            list.set(i, numberOrNull(steps.rates[j][i]));
        rateLists.set(j, list);
    }
    val value = val::object();
    value.set("tables", tables);
    value.set("dates", dates);
    value.set("names", textList(steps.names));
    value.set("rates", rateLists);
    value.set("readouts", readouts);
    value.set("marks", marks);
    return value;
}

val lastFiveYears(const val &today)
{
    const present::DateSpan span = present::lastFiveYears(dayOf(today));
    val value = val::object();
    value.set("from", dayValue(span.from));
    value.set("to", dayValue(span.to));
    return value;
}

// ---------------------------------------------------------------------------
// The book: its files, what the saver types, and its rows on a day.

val problemsValue(const std::vector<calc::FileProblem> &problems)
{
    val list = val::array();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        val problem = val::object();
        problem.set("line", problems[i].line);
        problem.set("text", present::problemText(problems[i]));
        list.set(i, problem);
    }
    return list;
}

val readBook(const val &bytes)
{
    const calc::ReadDeposits read = calc::readDepositsCsv(bytesOf(bytes), decodeGbk);
    val value = val::object();
    value.set("deposits", depositsValue(read.deposits));
    value.set("problems", problemsValue(read.problems));
    return value;
}

val readOffers(const val &bytes)
{
    const calc::ReadNewRates read = calc::readNewRatesCsv(bytesOf(bytes), decodeGbk);
    val value = val::object();
    value.set("offers", offersValue(read.newRates));
    value.set("problems", problemsValue(read.problems));
    return value;
}

val bookCsv(const val &deposits)
{
    return uint8Array(calc::depositsCsv(depositsOf(deposits)));
}

val offersCsv(const val &offers)
{
    return uint8Array(calc::newRatesCsv(offersOf(offers)));
}

std::string checkDeposit(const val &amount, const val &start, const val &rate, const val &today)
{
    return present::badDepositInput(textOf(amount), textOf(start), textOf(rate), dayOf(today))
        .value_or(std::string());
}

// A deposit as the book window adds it from its entry row; null where the
// fields do not pass checkDeposit's rule (on the start date as today) or
// the option chooses no term.
val typedDeposit(const val &bank, const val &amount, int option, const val &start, const val &rate,
                 bool autoRollover)
{
    const calc::Term *term = calc::termOfOption(option);
    const auto deposit = term ? present::typedDeposit(textOf(bank), textOf(amount), *term,
                                                      textOf(start), textOf(rate), autoRollover)
                              : std::nullopt;
    return deposit ? depositValue(*deposit) : val::null();
}

std::string checkDemandRate(const val &rate)
{
    return calc::readBookRate(std::string(ratedata::trimSpaces(textOf(rate))))
               ? std::string()
               : present::texts::kBadRate;
}

// A demand rate as typed: null where the rate does not read
// (checkDemandRate says why).
val typedDemandRate(const val &rate, const val &bank)
{
    const auto read = calc::readBookRate(std::string(ratedata::trimSpaces(textOf(rate))));
    if (!read)
        return val::null();
    val offer = val::object();
    offer.set("rate", *read);
    offer.set("bank", present::typedBank(textOf(bank)));
    return offer;
}

// An offer's fields as typed: {bank, option, rate, kind, minimum, lastDay}.
present::TypedOffer typedOfferOf(const val &fields)
{
    present::TypedOffer typed;
    typed.bank = textOf(fields["bank"]);
    typed.term = calc::termOfOption(fields["option"].isNumber() ? fields["option"].as<int>() : 0);
    typed.rate = textOf(fields["rate"]);
    typed.kind =
        textOf(fields["kind"]) == "largeCd" ? calc::OfferKind::LargeCd : calc::OfferKind::Time;
    typed.minimum = textOf(fields["minimum"]);
    typed.lastDay = textOf(fields["lastDay"]);
    return typed;
}

// What is wrong with a typed offer, or ''.
std::string checkOffer(const val &fields)
{
    return present::badOfferInput(typedOfferOf(fields)).value_or(std::string());
}

// A typed offer as the page keeps it; null where checkOffer says why not.
val typedOffer(const val &fields)
{
    const auto offer = present::offerOf(typedOfferOf(fields));
    return offer ? offerValue(*offer) : val::null();
}

std::string verdictKind(calc::BookVerdict verdict)
{
    switch (verdict) {
    case calc::BookVerdict::RollOver:
        return "rollOver";
    case calc::BookVerdict::Keep:
        return "keep";
    case calc::BookVerdict::Matured:
        return "matured";
    case calc::BookVerdict::CannotCompare:
        break;
    }
    return "cannotCompare";
}

// The book on a day: its deposits, its offers and their rows.
struct Book
{
    std::vector<calc::BookDeposit> deposits;
    calc::NewRates newRates;
    calc::RateHistory history;
    calc::BookDay day;
    std::vector<calc::BookRow> rows;
    calc::BankBook banks;

    Book(const val &depositList, const val &offers, const val &today)
        : deposits(depositsOf(depositList))
        , newRates(offersOf(offers))
        , history(rates().grid)
        , day(history, newRates, dayOf(today))
        , rows(calc::bookRows(day, deposits))
        , banks(calc::bankBook(deposits, rows, newRates))
    {
    }
};

// Today's demand rate, and each offer's texts in the offers' list.
val newRatesValue(const calc::BookDay &day, const calc::BankBook &banks)
{
    const calc::NewRate &rate = day.demandRate();
    val demand = val::object();
    demand.set("rate", rate.rate ? present::rateText(*rate.rate) : std::string());
    demand.set("offered", rate.offered);
    demand.set("bank", rate.bank);
    demand.set("tableName",
               rate.tableDate ? present::texts::tableName(*rate.tableDate) : std::string());
    val offers = val::array();
    const std::vector<calc::Offer> &list = day.newRates().offers;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto texts = present::offerTexts(list[i], day.today());
        present::markOfferAboveLimit(texts, banks.offerOverLimit(i));
        offers.set(i, textList(texts));
    }
    val value = val::object();
    value.set("demand", demand);
    value.set("offers", offers);
    value.set("headers", textList(present::offerHeaders()));
    return value;
}

val rowsValue(const Book &book)
{
    val rows = val::array();
    val verdicts = val::array();
    val daysLeft = val::array();
    val bestChoices = val::array();
    val rounds = val::array();
    for (std::size_t i = 0; i < book.rows.size(); ++i) {
        auto texts =
            present::bookRowTexts(book.history, book.newRates, book.deposits[i], book.rows[i]);
        present::markRowAboveLimit(texts, book.banks.rowOverLimit(i));
        rows.set(i, textList(texts));
        verdicts.set(i, verdictKind(book.rows[i].verdict));
        daysLeft.set(i, double(book.rows[i].daysLeft));
        bestChoices.set(i, present::markedBestChoice(book.newRates, book.deposits[i], book.rows[i],
                                                     book.banks.rowOverLimit(i)));
        rounds.set(i, present::roundText(book.deposits[i], book.rows[i]));
    }
    val value = val::object();
    value.set("rows", rows);
    value.set("verdicts", verdicts);
    value.set("daysLeft", daysLeft);
    value.set("bestChoices", bestChoices);
    value.set("rounds", rounds);
    return value;
}

// The book by bank, as the desktop's 按银行 shows it.
val bankLinesValue(const Book &book)
{
    const std::vector<calc::BankLine> &lines = book.banks.lines;
    val texts = val::array();
    val above = val::array();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        texts.set(i, textList(present::bankLineTexts(lines[i])));
        above.set(i, lines[i].aboveLimit);
    }
    val value = val::object();
    value.set("headers", textList(present::bankHeaders()));
    value.set("lines", texts);
    value.set("above", above);
    return value;
}

val bookView(const val &deposits, const val &offers, const val &today)
{
    const Book book(deposits, offers, today);
    val value = rowsValue(book);
    value.set("headers", textList(present::bookHeaders()));
    value.set("totals", present::bookTotals(book.deposits, book.rows));
    value.set("reminders",
              present::bookReminders(book.deposits, book.rows, book.day.today(), book.newRates));
    value.set("newRates", newRatesValue(book.day, book.banks));
    value.set("banks", bankLinesValue(book));
    return value;
}

std::string bookTotals(const val &deposits, const val &offers, const val &today, int unread)
{
    const Book book(deposits, offers, today);
    return present::bookTotals(book.deposits, book.rows, unread);
}

// The desktop's 导出: the list's texts under its headers, in the order given.
val exportCsv(const val &deposits, const val &offers, const val &today)
{
    const Book book(deposits, offers, today);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < book.rows.size(); ++i) {
        rows.push_back(
            present::bookRowTexts(book.history, book.newRates, book.deposits[i], book.rows[i]));
        present::markRowAboveLimit(rows.back(), book.banks.rowOverLimit(i));
    }
    return uint8Array(calc::csvFile(present::bookHeaders(), rows));
}

// The desktop's 导出日历: the book's reminders as a calendar file.
val calendarFile(const val &deposits, const val &offers, const val &today)
{
    const Book book(deposits, offers, today);
    val value = val::object();
    value.set("bytes", uint8Array(present::bookCalendar(book.day, book.deposits, book.rows)));
    value.set("name", present::calendarFileName(book.day.today()));
    return value;
}

val bookCurve(const val &deposits, const val &offers, const val &today, int index)
{
    const Book book(deposits, offers, today);
    if (index < 0 || std::size_t(index) >= book.deposits.size())
        return val::null();
    const present::BookCurve made =
        present::bookCurve(book.history, book.day, book.deposits[std::size_t(index)]);
    val value = curveOf(made.curve);
    value.set("title", made.title);
    value.set("chartTitle", made.chartTitle);
    return value;
}

// 我要用钱: the plan for the fields {need, day, demandHeld, minLeft} (the
// texts typed) as the presenter words it: {bad, headers, rows, total,
// nextPlans, note}; bad says what does not read (null when all does), and
// there is no plan then.
val withdrawalPlan(const val &deposits, const val &offers, const val &fields)
{
    const std::string need = textOf(fields["need"]), day = textOf(fields["day"]),
                      held = textOf(fields["demandHeld"]), left = textOf(fields["minLeft"]);
    const auto bad = present::badWithdrawalInput(need, day, held, left);
    const auto typed = present::typedWithdrawal(need, day, held, left);
    present::WithdrawalTexts texts;
    if (typed) {
        const std::vector<calc::BookDeposit> list = depositsOf(deposits);
        const calc::RateHistory history(rates().grid);
        const calc::BookDay planDay(history, offersOf(offers), typed->day);
        texts = present::withdrawalTexts(list, calc::planBookWithdrawal(planDay, list, typed->ask));
    }
    val rows = val::array();
    for (std::size_t i = 0; i < texts.rows.size(); ++i)
        rows.set(i, textList(texts.rows[i]));
    val value = val::object();
    value.set("bad", bad ? val(*bad) : val::null());
    value.set("headers", textList(texts.headers));
    value.set("rows", rows);
    value.set("total", texts.total);
    value.set("nextPlans", textList(texts.nextPlans));
    value.set("note", texts.note);
    return value;
}

// ---------------------------------------------------------------------------
// The words the page says around what the functions give: core.texts.

val textTable()
{
    namespace t = present::texts;
    const std::pair<const char *, const std::string *> words[] = {
        {"kErrorTitle", &t::kErrorTitle},
        {"kNoticeTitle", &t::kNoticeTitle},
        {"kHintTitle", &t::kHintTitle},
        {"kNoRateFile", &t::kNoRateFile},
        {"kBadGrid", &t::kBadGrid},
        {"kTaxed", &t::kTaxed},
        {"kFuture", &t::kFuture},
        {"kTooOld", &t::kTooOld},
        {"kChooseStartDate", &t::kChooseStartDate},
        {"kChooseTerm", &t::kChooseTerm},
        {"kMatured", &t::kMatured},
        {"kNoTableInForce", &t::kNoTableInForce},
        {"kGainCurveTitle", &t::kGainCurveTitle},
        {"kSaveImage", &t::kSaveImage},
        {"kImageNotSaved", &t::kImageNotSaved},
        {"kWholeSpan", &t::kWholeSpan},
        {"kLastFiveYears", &t::kLastFiveYears},
        {"kNoTablesToDraw", &t::kNoTablesToDraw},
        {"kNoCriticalDay", &t::kNoCriticalDay},
        {"kRollOver", &t::kRollOver},
        {"kKeep", &t::kKeep},
        {"kCannotCompare", &t::kCannotCompare},
        {"kBookTitle", &t::kBookTitle},
        {"kBookRollOver", &t::kBookRollOver},
        {"kBookKeep", &t::kBookKeep},
        {"kBookMatured", &t::kBookMatured},
        {"kStartAfterToday", &t::kStartAfterToday},
        {"kNoTableOnStart", &t::kNoTableOnStart},
        {"kNoTableToday", &t::kNoTableToday},
        {"kAmountTooLarge", &t::kAmountTooLarge},
        {"kBadAmount", &t::kBadAmount},
        {"kAmountAboveBound", &t::kAmountAboveBound},
        {"kBadStart", &t::kBadStart},
        {"kFutureStart", &t::kFutureStart},
        {"kBadRate", &t::kBadRate},
        {"kBadTerm", &t::kBadTerm},
        {"kBookNotSaved", &t::kBookNotSaved},
        {"kBookKeptAsItWas", &t::kBookKeptAsItWas},
        {"kDiskFull", &t::kDiskFull},
        {"kExportTitle", &t::kExportTitle},
        {"kNotExported", &t::kNotExported},
        {"kTermDaysRunOut", &t::kTermDaysRunOut},
        {"kCurveTitle", &t::kGainCurveTitle},
        {"kDateAxis", &t::kRolloverDateAxis},
        {"kGainAxis", &t::kGainAxis},
        {"kRateAxis", &t::kRateAxis},
        {"kTableDateAxis", &t::kTableDateAxis},
        {"kPrompt", &t::kChooseTable},
        {"kStorageFull", &t::kStorageFull},
        {"kStorageRefused", &t::kStorageRefused},
        {"kNotSavedYet", &t::kNotSavedYet},
        {"kStoredBookUnreadable", &t::kStoredBookUnreadable},
        {"kFileTooLarge", &t::kFileTooLarge},
        {"kEmptyFile", &t::kEmptyFile},
        {"kNotImported", &t::kNotImported},
        {"kRatesNotRead", &t::kRatesNotRead},
        {"kRatesKept", &t::kRatesKept},
        {"kOwnRates", &t::kOwnRates},
        {"kShippedRates", &t::kShippedRates},
        {"kTablesCount", &t::kTablesCount},
        {"kMoreProblems", &t::kMoreProblems},
        {"kLinesUnread", &t::kLinesUnread},
        {"kEditTitle", &t::kEditTitle},
        {"kNewTitle", &t::kNewTitle},
        {"kSave", &t::kSave},
        {"kAdd", &t::kAdd},
        {"kShare", &t::kShare},
        {"kWithdrawalTitle", &t::kWithdrawalTitle},
        {"kPlanButton", &t::kPlanButton},
        {"kNeedAmount", &t::kNeedAmount},
        {"kNeedDay", &t::kNeedDay},
        {"kDemandHeld", &t::kDemandHeld},
        {"kMinLeft", &t::kMinLeft},
    };
    val table = val::object();
    for (const auto &[name, text] : words)
        table.set(name, *text);
    return table;
}

// The six terms: {option, caption, days}, in the option buttons' order.
val terms()
{
    val list = val::array();
    for (std::size_t i = 0; i < calc::kTerms.size(); ++i) {
        val term = val::object();
        term.set("option", calc::kTerms[i].option);
        term.set("caption", std::string(calc::kTerms[i].caption));
        term.set("days", calc::kTerms[i].days);
        list.set(i, term);
    }
    return list;
}

} // namespace
} // namespace web

EMSCRIPTEN_BINDINGS(rollover_core)
{
    using emscripten::function;
    function("setGbkDecoder", &web::setGbkDecoder);
    function("setRateFile", &web::setRateFile);
    function("shippedRateFile", &web::shippedRateFileBytes);
    function("notice", &web::notice);
    function("newForm", &web::newForm);
    function("pickableRange", &web::pickableRange);
    function("pickDate", &web::pickDate);
    function("calculate", &web::calculate);
    function("amountWarning", &web::amountWarning);
    function("gainCurve", &web::gainCurve);
    function("tableDates", &web::tableDates);
    function("chooseTable", &web::chooseTable);
    function("rateSteps", &web::rateSteps);
    function("lastFiveYears", &web::lastFiveYears);
    function("readBook", &web::readBook);
    function("readOffers", &web::readOffers);
    function("bookCsv", &web::bookCsv);
    function("offersCsv", &web::offersCsv);
    function("checkDeposit", &web::checkDeposit);
    function("typedDeposit", &web::typedDeposit);
    function("checkDemandRate", &web::checkDemandRate);
    function("typedDemandRate", &web::typedDemandRate);
    function("checkOffer", &web::checkOffer);
    function("typedOffer", &web::typedOffer);
    function("bookView", &web::bookView);
    function("bookTotals", &web::bookTotals);
    function("exportCsv", &web::exportCsv);
    function("calendarFile", &web::calendarFile);
    function("bookCurve", &web::bookCurve);
    function("withdrawalPlan", &web::withdrawalPlan);
    function("textTable", &web::textTable);
    function("terms", &web::terms);
}
