// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page's values converted to the core's and back.
#include "js_values.h"

#include "calc/terms.h"
#include "ratedata/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace web {

std::string bytesOf(const val &array)
{
    // Bytes come as a Uint8Array; anything else holds none.
    const val uint8Array = val::global("Uint8Array");
    if (array.isNull() || array.isUndefined() || !(array["constructor"] == uint8Array))
        return {};
    const auto length = array["length"].as<std::size_t>();
    std::string bytes(length, '\0');
    // A view of the bytes' own memory, filled from the array at once: nothing
    // runs between, so the view stays valid.
    val view(
        emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(bytes.data())));
    view.call<void>("set", array);
    return bytes;
}

val uint8Array(std::string_view bytes)
{
    const val view(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char *>(bytes.data())));
    return val::global("Uint8Array").new_(view);
}

std::string textOf(const val &text)
{
    return text.isString() ? text.as<std::string>() : std::string();
}

namespace {

// An object, an array among them, and not null.
bool isObject(const val &value)
{
    return !value.isNull() && value.typeOf().as<std::string>() == "object";
}

// The digits of `text` from `from`, `count` of them, as a number; -1 where
// one is no digit.
int digitsAt(const std::string &text, std::size_t from, std::size_t count)
{
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

ratedata::Date dayOf(const val &text)
{
    const std::string t = textOf(text);
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return {};
    const int year = digitsAt(t, 0, 4);
    const int month = digitsAt(t, 5, 2);
    const int day = digitsAt(t, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return ratedata::Date(year, month, day);
}

val dayValue(ratedata::Date day)
{
    return day.isValid() ? val(day.isoText()) : val::null();
}

val textList(const std::vector<std::string> &texts)
{
    val list = val::array();
    for (std::size_t i = 0; i < texts.size(); ++i)
        list.set(i, texts[i]);
    return list;
}

val numberOrNull(std::optional<double> value)
{
    return value ? val(*value) : val::null();
}

namespace {

// The page's number as a whole number in [low, high]; `fallback` for no
// finite number.
template <typename Whole>
Whole wholeOf(const val &number, Whole fallback)
{
    if (!number.isNumber())
        return fallback;
    const double value = number.as<double>();
    if (!std::isfinite(value))
        return fallback;
    const double low = double(std::numeric_limits<Whole>::min());
    const double high = double(std::numeric_limits<Whole>::max());
    return static_cast<Whole>(std::clamp(std::trunc(value), low, high));
}

void readText(const val &form, const char *key, std::string &field)
{
    const val value = form[key];
    if (value.isString())
        field = value.as<std::string>();
}

void readFlag(const val &form, const char *key, bool &field)
{
    const val value = form[key];
    if (!value.isUndefined() && !value.isNull())
        field = value.as<bool>();
}

void readWhole(const val &form, const char *key, std::int16_t &field)
{
    field = wholeOf<std::int16_t>(form[key], field);
}

// The text boxes by their names, for both ways.
template <typename Form, typename Each>
void eachText(Form &form, Each each)
{
    each("startDate", form.startDate);
    each("rolledOverInterest", form.rolledOverInterest);
    each("keptInterest", form.keptInterest);
    each("difference", form.difference);
    each("amount", form.amount);
    each("rateToday", form.rateToday);
    each("daysDeposited", form.daysDeposited);
    each("rateOnStart", form.rateOnStart);
    each("demandInterestSoFar", form.demandInterestSoFar);
    each("fixedInterestSoFar", form.fixedInterestSoFar);
    each("criticalDay", form.criticalDay);
    each("verdict", form.verdict);
    each("lastDayToRollOver", form.lastDayToRollOver);
    each("rateOnStartSource", form.rateOnStartSource);
    each("rateTodaySource", form.rateTodaySource);
}

// The window's 16-bit variables by their names.
template <typename Form, typename Each>
void eachWhole(Form &form, Each each)
{
    each("tableCount", form.tableCount);
    each("termRow", form.termRow);
    each("startTable", form.startTable);
    each("todayTable", form.todayTable);
    each("daysFromReference", form.daysFromReference);
    each("daysToToday", form.daysToToday);
}

} // namespace

present::MainValues formOf(const val &form)
{
    present::MainValues values;
    if (!isObject(form))
        return values;
    eachText(values, [&](const char *key, std::string &field) { readText(form, key, field); });
    eachWhole(values, [&](const char *key, std::int16_t &field) { readWhole(form, key, field); });
    readFlag(form, "criticalDayShown", values.criticalDayShown);
    readFlag(form, "outOfDateSaid", values.outOfDateSaid);
    readFlag(form, "compared", values.compared);
    values.option = wholeOf<int>(form["option"], 0);
    return values;
}

val formValue(const present::MainValues &form)
{
    val value = val::object();
    eachText(form, [&](const char *key, const std::string &field) { value.set(key, field); });
    eachWhole(form, [&](const char *key, std::int16_t field) { value.set(key, int(field)); });
    value.set("criticalDayShown", form.criticalDayShown);
    value.set("outOfDateSaid", form.outOfDateSaid);
    value.set("compared", form.compared);
    value.set("option", form.option);
    return value;
}

calc::BookDeposit depositOf(const val &deposit)
{
    calc::BookDeposit d;
    if (!isObject(deposit))
        return d;
    d.bank = textOf(deposit["bank"]);
    const val amount = deposit["amount"];
    d.amount = amount.isNumber() ? amount.as<double>() : 0;
    d.term = calc::termOfOption(wholeOf<int>(deposit["option"], 0));
    d.start = dayOf(deposit["start"]);
    const val rate = deposit["rate"];
    if (rate.isNumber())
        d.rate = rate.as<double>();
    return d;
}

val depositValue(const calc::BookDeposit &deposit)
{
    val value = val::object();
    value.set("bank", deposit.bank);
    value.set("amount", deposit.amount);
    value.set("option", deposit.term ? deposit.term->option : 0);
    value.set("start", dayValue(deposit.start));
    value.set("rate", numberOrNull(deposit.rate));
    return value;
}

std::vector<calc::BookDeposit> depositsOf(const val &deposits)
{
    std::vector<calc::BookDeposit> list;
    if (!val::global("Array").call<bool>("isArray", deposits))
        return list;
    const auto length = deposits["length"].as<std::size_t>();
    list.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        list.push_back(depositOf(deposits[i]));
        // The core takes no deposit without a term and a start date: the
        // page's own mistake, said at once.
        if (!list.back().term || !list.back().start.isValid())
            val::global("TypeError")
                .new_(val("deposit " + std::to_string(i) +
                          ": option 1..6 and start 'yyyy-mm-dd' are needed"))
                .throw_();
    }
    return list;
}

val depositsValue(const std::vector<calc::BookDeposit> &deposits)
{
    val list = val::array();
    for (std::size_t i = 0; i < deposits.size(); ++i)
        list.set(i, depositValue(deposits[i]));
    return list;
}

calc::NewRates offersOf(const val &offers)
{
    calc::NewRates newRates;
    if (!val::global("Array").call<bool>("isArray", offers))
        return newRates;
    const auto length = std::min(offers["length"].as<std::size_t>(), newRates.offers.size());
    for (std::size_t i = 0; i < length; ++i) {
        const val offer = offers[i];
        if (isObject(offer) && offer["rate"].isNumber())
            newRates.offers[i] = calc::Offer{offer["rate"].as<double>(), textOf(offer["bank"])};
    }
    return newRates;
}

val offersValue(const calc::NewRates &newRates)
{
    val list = val::array();
    for (std::size_t i = 0; i < newRates.offers.size(); ++i) {
        const auto &offer = newRates.offers[i];
        if (!offer) {
            list.set(i, val::null());
            continue;
        }
        val value = val::object();
        value.set("rate", offer->rate);
        value.set("bank", offer->bank);
        list.set(i, value);
    }
    return list;
}

val curveValue(const present::GainCurve &curve)
{
    val value = val::object();
    value.set("start", dayValue(curve.start));
    val gains = val::array();
    val readouts = val::array();
    for (std::size_t i = 0; i < curve.gains.size(); ++i) {
        gains.set(i, numberOrNull(curve.gains[i]));
        readouts.set(i, present::gainReadout(curve, int(i) + 1));
    }
    value.set("gains", gains);
    value.set("readouts", readouts);
    value.set("today", curve.today);
    value.set("todayGain", numberOrNull(curve.todayGain));
    value.set("todayGainText", curve.todayGainText);
    value.set("lastPayingDay", curve.lastPayingDay ? val(*curve.lastPayingDay) : val::null());
    value.set("lastPayingDayText", curve.lastPayingDayText);
    value.set("noComparison", curve.noComparison);
    value.set("todayMark", present::todayMark(curve));
    return value;
}

} // namespace web
