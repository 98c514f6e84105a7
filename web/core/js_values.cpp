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

// The result is a copy owned by the string, so it doesn't change when the page later writes to its
// array. An empty array and a value of another type both come back as the empty string, and a
// caller cannot tell them apart.
std::string bytesOf(const val &array)
{
    // Bytes come as a Uint8Array; anything else holds none.
    const val uint8Array = val::global("Uint8Array");
    // Null and undefined are ruled out first, since reading a property of either throws in
    // JavaScript. The constructor is compared by identity, so a plain array of numbers or a
    // subclass of Uint8Array does not match.
    if (array.isNull() || array.isUndefined() || !(array["constructor"] == uint8Array))
        return {};
    const auto length = array["length"].as<std::size_t>();
    // The string gets its full length before the view is made; resizing it later could move its
    // memory away from under the view.
    std::string bytes(length, '\0');
    // A view of the bytes' own memory, filled from the array at once: nothing
    // runs between, so the view stays valid.
    val view(
        emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(bytes.data())));
    view.call<void>("set", array);
    return bytes;
}

// The view aliases WebAssembly memory, which may be reused or moved when memory grows. Building a
// new Uint8Array from a typed array copies its elements, so the result outlives `bytes`.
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
    // JavaScript's typeof gives "object" for null too, hence the separate test. Undefined,
    // functions, strings and numbers fail the comparison.
    return !value.isNull() && value.typeOf().as<std::string>() == "object";
}

// The digits of `text` from `from`, `count` of them, as a number; -1 where
// one is no digit.
int digitsAt(const std::string &text, std::size_t from, std::size_t count)
{
    // There is no bounds check here: the caller must ensure that `from + count` lies within the
    // text. A sign is no digit, so a real result is never negative and -1 is free to mean failure.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        // "2026" builds up as 2, 20, 202, 2026.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

ratedata::Date dayOf(const val &text)
{
    const std::string t = textOf(text);
    // The length is tested first, so both dashes and all the digit reads below, the last at index
    // 9, stay in bounds. "2026-3-5" has 8 characters and gives the null date.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return {};
    const int year = digitsAt(t, 0, 4);
    const int month = digitsAt(t, 5, 2);
    const int day = digitsAt(t, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    // Only the shape has been checked so far: "2026-13-40" reaches the constructor as 2026, 13 and
    // 40. Callers that need a real day ask isValid().
    return ratedata::Date(year, month, day);
}

val dayValue(ratedata::Date day)
{
    // dayOf reads this null back as the null date, because textOf turns anything but a string into
    // an empty text.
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
    // The test is for presence, so a value of 0 goes out as 0 and not as null.
    return value ? val(*value) : val::null();
}

namespace {

// The page's number as a whole number in [low, high]; `fallback` for no
// finite number.
template <typename Whole>
Whole wholeOf(const val &number, Whole fallback)
{
    // A numeric string such as "3" is not a number here and takes the fallback.
    if (!number.isNumber())
        return fallback;
    const double value = number.as<double>();
    // NaN would pass through the clamp unchanged, and casting it to a whole number is undefined.
    // Infinity takes the fallback as well and is not cut to the limit.
    if (!std::isfinite(value))
        return fallback;
    const double low = double(std::numeric_limits<Whole>::min());
    const double high = double(std::numeric_limits<Whole>::max());
    // The clamp must come before the cast, which is undefined for values out of range. For
    // int16_t, 40000 becomes 32767 and -2.9 becomes -2. The limits must be exact as doubles: true
    // for 16 and 32 bits, but not for the maximum of a 64-bit type.
    return static_cast<Whole>(std::clamp(std::trunc(value), low, high));
}

// A missing key or a value of another type leaves the field as it was, so a partly filled form
// keeps the defaults of MainValues.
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
    // The field is its own fallback, so a missing or non-numeric key leaves it unchanged.
    field = wholeOf<std::int16_t>(form[key], field);
}

// The text boxes by their names, for both ways.
template <typename Form, typename Each>
void eachText(Form &form, Each each)
{
    // `Form` is deduced as const or not, so one list serves both formOf and formValue. A name
    // changed here changes in both directions together.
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
    // The flags and the option are outside the shared lists; a new one needs a line here and
    // another in formValue.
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
    // A missing amount becomes 0, whereas a missing rate below is left unset.
    d.amount = amount.isNumber() ? amount.as<double>() : 0;
    // A missing option is looked up as 0, the number depositValue writes for a deposit without a
    // term.
    d.term = calc::termOfOption(wholeOf<int>(deposit["option"], 0));
    d.start = dayOf(deposit["start"]);
    const val rate = deposit["rate"];
    if (rate.isNumber())
        d.rate = rate.as<double>();
    // Only the boolean true counts; 1 or "true" reads as false.
    d.autoRollover = deposit["autoRollover"].isTrue();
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
    value.set("autoRollover", deposit.autoRollover);
    return value;
}

std::vector<calc::BookDeposit> depositsOf(const val &deposits)
{
    std::vector<calc::BookDeposit> list;
    // Anything but an array gives an empty list without an error; only a bad element throws.
    if (!val::global("Array").call<bool>("isArray", deposits))
        return list;
    const auto length = deposits["length"].as<std::size_t>();
    list.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // A null element becomes a blank deposit and so fails the check below. The message counts
        // from 0: the second deposit is "deposit 1". One bad element refuses the whole list.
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

namespace {

// An offer as the page keeps it: {bank, option, rate, kind: 'time' or
// 'largeCd', minimum, lastDay: 'yyyy-mm-dd' or null}; a demand rate
// {rate, bank}. None where it has no rate, or no term where one is needed.
std::optional<calc::Offer> offerOf(const val &offer, bool demand)
{
    if (!isObject(offer) || !offer["rate"].isNumber())
        return std::nullopt;
    calc::Offer o;
    o.rate = offer["rate"].as<double>();
    o.bank = textOf(offer["bank"]);
    // A demand rate leaves before the option is read, so its term stays unset.
    if (demand)
        return o;
    o.term = calc::termOfOption(wholeOf<int>(offer["option"], 0));
    if (!o.term)
        return std::nullopt;
    // Any other kind, a missing one included, reads as Time.
    o.kind = textOf(offer["kind"]) == "largeCd" ? calc::OfferKind::LargeCd : calc::OfferKind::Time;
    const val minimum = offer["minimum"];
    o.minimum = minimum.isNumber() ? minimum.as<double>() : 0;
    const calc::Date lastDay = dayOf(offer["lastDay"]);
    // An unreadable last day is treated like null: the offer is kept without one.
    if (lastDay.isValid())
        o.lastDay = lastDay;
    return o;
}

// The page's first form: an array of 7 (活期, then the six terms), each
// {rate, bank} or null, one offer a term with no kind, least amount or
// last day.
calc::NewRates offersOfSeven(const val &offers)
{
    calc::NewRates newRates;
    // The cap keeps `i - 1` below within the six terms; a shorter array is read as far as it goes.
    const auto length = std::min<std::size_t>(offers["length"].as<std::size_t>(), 7);
    for (std::size_t i = 0; i < length; ++i) {
        // Every entry is read as a demand rate, because none carries an option; the position
        // supplies the term instead.
        auto offer = offerOf(offers[i], true);
        if (!offer)
            continue;
        if (i == 0) {
            newRates.demand = offer;
            continue;
        }
        // Entry 3 takes kTerms[2]. A null entry is skipped without shifting the later ones, since
        // the term follows the index in the page's array.
        offer->term = &calc::kTerms[i - 1];
        newRates.offers.push_back(*offer);
    }
    return newRates;
}

} // namespace

calc::NewRates offersOf(const val &offers)
{
    // This test must come before isObject, which accepts arrays too.
    if (val::global("Array").call<bool>("isArray", offers))
        return offersOfSeven(offers);
    calc::NewRates newRates;
    if (!isObject(offers))
        return newRates;
    newRates.demand = offerOf(offers["demand"], true);
    const val list = offers["offers"];
    if (!val::global("Array").call<bool>("isArray", list))
        return newRates;
    const auto length = list["length"].as<std::size_t>();
    for (std::size_t i = 0; i < length; ++i) {
        // Offers that cannot be read are dropped silently, so positions in the result may differ
        // from those in the page's list.
        if (const auto offer = offerOf(list[i], false))
            newRates.offers.push_back(*offer);
    }
    return newRates;
}

val offerValue(const calc::Offer &offer)
{
    val value = val::object();
    value.set("rate", offer.rate);
    value.set("bank", offer.bank);
    // Without a term the object keeps to {rate, bank}, the shape offerOf reads for a demand rate.
    if (!offer.term)
        return value;
    value.set("option", offer.term->option);
    value.set("kind", offer.kind == calc::OfferKind::LargeCd ? "largeCd" : "time");
    value.set("minimum", offer.minimum);
    value.set("lastDay", offer.lastDay ? val(dayValue(*offer.lastDay)) : val::null());
    return value;
}

val offersValue(const calc::NewRates &newRates)
{
    val value = val::object();
    value.set("demand", newRates.demand ? offerValue(*newRates.demand) : val::null());
    val list = val::array();
    for (std::size_t i = 0; i < newRates.offers.size(); ++i)
        list.set(i, offerValue(newRates.offers[i]));
    value.set("offers", list);
    return value;
}

val curveValue(const present::GainCurve &curve)
{
    val value = val::object();
    value.set("start", dayValue(curve.start));
    val gains = val::array();
    val readouts = val::array();
    for (std::size_t i = 0; i < curve.gains.size(); ++i) {
        gains.set(i, numberOrNull(curve.gains[i]));
        // Readouts are asked for by a number counting from 1: gains[0] goes with 1. A gain without
        // a value still takes its place as null, so both arrays stay aligned.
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
    val others = val::array();
    // The other gains have a loop of their own, so their count need not match that of `gains`.
    for (std::size_t i = 0; i < curve.otherGains.size(); ++i)
        others.set(i, numberOrNull(curve.otherGains[i]));
    value.set("otherGains", others);
    value.set("gainsName", curve.gainsName);
    value.set("otherName", curve.otherName);
    return value;
}

} // namespace web
