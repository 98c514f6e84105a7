// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page's core under Node: the functions the page calls give the
// desktop's figures and words. The cases and their figures are those of the
// core's own tests (tests/calc/tst_rollover.cpp, tests/golden/expected.txt).
//
//   node web/core/smoke.js build-web/rollover-core.js
'use strict';
const assert = require('assert/strict');
const path = require('path');

const RolloverCore = require(path.resolve(process.argv[2] || 'build-web/rollover-core.js'));
const checks = [];
const check = (name, run) => checks.push({name, run});

// The calculator: five years of 10000 from 2011-03-01, on 2011-08-01, after
// two rises (tst_rollover's "five years, raised twice").
check('calculate gives the desktop figures and verdict', (core) => {
    const today = '2011-08-01';
    let form = core.newForm();
    assert.equal(form.amount, '10000');
    assert.equal(form.tableCount, 32);
    const range = core.pickableRange(today);
    assert.deepEqual(range, {first: '1921-11-14', last: '2094-07-16'});
    form.option = 6;
    const picked = core.pickDate(form, '2011-03-01', today);
    assert.equal(picked.shown, true);
    assert.equal(picked.ended, false);
    assert.deepEqual(picked.messages, []);
    assert.equal(picked.form.daysToToday, 153);
    const pressed = core.calculate(picked.form, today);
    assert.equal(pressed.ended, false);
    assert.deepEqual(pressed.messages, []);
    form = pressed.form;
    assert.equal(form.keptInterest, '2493.15068493151');
    assert.equal(form.rolledOverInterest, '2532.87671232877');
    assert.equal(form.difference, '39.7260273972597');
    assert.equal(form.demandInterestSoFar, '20.958904109589');
    assert.equal(form.fixedInterestSoFar, '209.58904109589');
    assert.equal(form.verdict, '已加息2次，转存比较好！');
    assert.equal(form.criticalDay, '183');
    assert.equal(form.criticalDayShown, true);
    assert.equal(form.lastDayToRollOver, '最晚在2011-08-30转存仍然划算');
    assert.equal(form.rateOnStartSource, '2011-02-09起执行的五年期利率');
    assert.equal(form.rateTodaySource, '2011-07-07起执行的五年期利率');
    const curve = core.gainCurve(form, today);
    assert.equal(curve.gains.length, 1819);
    assert.equal(curve.today, 153);
    assert.equal(curve.todayGainText, '39.7260273972597');
    assert.equal(curve.lastPayingDay, 182);
    assert.equal(curve.lastPayingDate, '2011-08-30');
    assert.equal(curve.title, '收益曲线');
    assert.equal(curve.readouts.length, 1819);
});

check('a press without a start date or term says what is missing', (core) => {
    const none = core.calculate(core.newForm(), '2011-08-01');
    assert.deepEqual(none.messages, [{title: core.texts.kErrorTitle, text: '请选择起存日期'}]);
    const form = core.pickDate(core.newForm(), '2011-03-01', '2011-08-01').form;
    const noTerm = core.calculate(form, '2011-08-01');
    assert.deepEqual(noTerm.messages, [{title: core.texts.kErrorTitle, text: '请选择存期'}]);
});

check('a day before 2008-10-09 gives the tax notice as a message', (core) => {
    const picked = core.pickDate(core.newForm(), '2007-01-10', '2011-08-01');
    assert.equal(picked.shown, true);
    assert.deepEqual(picked.messages.map((m) => m.text), ['所选日期需征收利息税！']);
});

check('the rate table and its steps', (core) => {
    const dates = core.tableDates();
    assert.equal(dates.length, 32);
    assert.equal(dates[0], '2004-10-29');
    assert.equal(dates[31], '2025-05-20');
    const chosen = core.chooseTable(31);
    assert.deepEqual(chosen.rates, ['0.05', '0.65', '0.85', '0.95', '1.05', '1.25', '1.30']);
    assert.equal(chosen.breakEvenDays.length, 6);
    const steps = core.rateSteps();
    assert.equal(steps.dates.length, 32);
    assert.equal(steps.names[0], '活期');
    assert.equal(steps.rates[6][31], 1.3);
    assert.equal(steps.marks[31], '2025-05-20起执行的利率表');
    assert.deepEqual(core.lastFiveYears('2024-02-29'), {from: '2019-02-28', to: '2024-02-29'});
    assert.match(core.notice().join(''), /2004\.10\.29至2025\.05\.20/);
});

check('a book of two deposits round-trips through bookCsv and readBook', (core) => {
    const today = '2026-12-22';
    assert.equal(core.checkDeposit('10000', '2026-08-31', '', today), '');
    assert.equal(core.checkDeposit('5000.5', '2026/3/1', '1.3', today), '');
    const deposits = [core.typedDeposit(' 工商银行\t', '10000', 2, '2026-08-31', '', false),
        core.typedDeposit('某农商行,"东门"', '5000.5', 3, '2026/3/1', '1.3', true)];
    assert.deepEqual(deposits[0], {bank: '工商银行', amount: 10000, option: 2, start: '2026-08-31',
        rate: null, autoRollover: false});
    assert.deepEqual(deposits[1], {bank: '某农商行,"东门"', amount: 5000.5, option: 3,
        start: '2026-03-01', rate: 1.3, autoRollover: true});
    const bytes = core.bookCsv(deposits);
    assert.ok(bytes instanceof Uint8Array);
    const text = Buffer.from(bytes).toString('utf8');
    assert.equal(text.slice(0, 1), '\ufeff');
    assert.ok(text.startsWith('\ufeff银行或备注,金额,存期,起存日,存入利率,自动转存\r\n工商银行,10000,六月,2026-08-31,,\r\n'));
    const read = core.readBook(bytes);
    assert.deepEqual(read, {deposits, problems: []});
    // The page's first form of the new rates, an array of 7, still reads.
    const view = core.bookView(deposits, Array(7).fill(null), today);
    assert.deepEqual(view.rows[0], ['工商银行', '10000.00', '六月', '2026-08-31', '0.85', '',
        '2027-02-28', '41.92', '17.15', '-24.77', '不转存', '', '', '68']);
    assert.deepEqual(view.verdicts[0], 'keep');
    assert.equal(view.daysLeft[0], 68);
    assert.equal(view.headers[13], '剩余天数');
    assert.equal(view.newRates.demand.rate, '0.05');
    assert.equal(view.newRates.demand.tableName, '2025-05-20起执行');
    assert.match(view.totals, /^合计 2 笔/);
});

check('导出日历: the calendar file of a book and its name', (core) => {
    const deposits = [core.typedDeposit('甲银行', '10000', 3, '2026-12-01', '0.5', false)];
    const made = core.calendarFile(deposits, {demand: null, offers: []}, '2026-12-24');
    assert.equal(made.name, '存单簿日历-2026-12-24.ics');
    assert.ok(made.bytes instanceof Uint8Array);
    const text = Buffer.from(made.bytes).toString('utf8');
    assert.ok(text.startsWith('BEGIN:VCALENDAR\r\nVERSION:2.0\r\n'));
    assert.ok(text.endsWith('END:VCALENDAR\r\n'));
    // Its maturity, and its last day to roll over at the table's 0.95.
    assert.deepEqual(text.match(/DTSTART;VALUE=DATE:\d+/g),
        ['DTSTART;VALUE=DATE:20271201', 'DTSTART;VALUE=DATE:20270601']);
    assert.equal(text.match(/TRIGGER:-P7D\r\n/g).length, 2);
    // An offer of 1.30 for a year: (0.05 d + 1.30 (365 - d)) / 3.65 yuan
    // against 50 kept, 72.12 more on day 23 and less from day 234 on.
    const offer = {bank: '某农商行', option: 3, rate: 1.3, kind: 'time', minimum: 0, lastDay: null};
    const offered = Buffer.from(core.calendarFile(deposits, {demand: null, offers: [offer]},
        '2026-12-24').bytes).toString('utf8').replace(/\r\n /g, '');
    assert.match(offered, /\r\nDTSTART;VALUE=DATE:20270722\r\n/);
    assert.match(offered, /转到某农商行一年1\.30%：多得72\.12元，最晚2027-07-22。/);
});

check('an offer turns a verdict to 转存, and offers round-trip', (core) => {
    const today = '2026-12-22';
    const deposits = [core.typedDeposit('工商银行', '10000', 2, '2026-08-31', '', false)];
    const fields = {bank: '某银行', option: 2, rate: 'abc', kind: 'time', minimum: '', lastDay: ''};
    assert.equal(core.checkOffer(fields), core.texts.kBadRate);
    fields.rate = ' 3.5 ';
    assert.equal(core.checkOffer(fields), '');
    const offers = {demand: null, offers: [core.typedOffer(fields)]};
    assert.deepEqual(offers.offers[0],
        {rate: 3.5, bank: '某银行', option: 2, kind: 'time', minimum: 0, lastDay: null});
    const view = core.bookView(deposits, offers, today);
    assert.equal(view.verdicts[0], 'rollOver');
    assert.equal(view.rows[0][10], '转存');
    assert.equal(view.rows[0][11], '某银行六月3.50%');
    assert.deepEqual(view.newRates.offers[0].slice(0, 3), ['某银行', '六月', '3.50']);
    const read = core.readOffers(core.offersCsv(offers));
    assert.deepEqual(read, {offers, problems: []});
    const curve = core.bookCurve(deposits, offers, today, 0);
    assert.match(curve.title, /^收益曲线：工商银行 10000.00元 六月/);
    assert.equal(core.bookCurve(deposits, offers, today, 1), null);
});

check('bad input gives its words', (core) => {
    const today = '2026-12-22';
    assert.equal(core.checkDeposit('abc', '2026-03-01', '', today), '金额应为大于0的数字，例如 10000');
    assert.equal(core.checkDeposit('1e400', '2026-03-01', '', today), core.texts.kAmountAboveBound);
    assert.equal(core.checkDeposit('10000', '2026-02-30', '', today), '起存日应写成年-月-日，例如 2026-03-01');
    assert.equal(core.checkDeposit('10000', '2026-12-23', '', today), '起存日不能晚于今天');
    assert.equal(core.checkDeposit('10000', '2026-03-01', '1.3O', today), '利率应为不小于0的数字，例如 1.30');
    assert.equal(core.typedDeposit('', 'abc', 3, '2026-03-01', '', false), null);
    const broken = new TextEncoder().encode(
        '\ufeff银行或备注,金额,存期,起存日,存入利率\r\n工商银行,三万,一年,2026-03-01,\r\n');
    const read = core.readBook(broken);
    assert.deepEqual(read.deposits, []);
    assert.deepEqual(read.problems, [{line: 2, text: '金额“三万”不是大于0的数字'}]);
    assert.throws(() => core.bookView([{bank: '', amount: 1, option: 9, start: '2026-03-01'}],
        [], today), TypeError);
});

check('GBK goes through the page decoder, and a saver rate file replaces the shipped', (core) => {
    // 银行或备注,金额,存期,起存日,存入利率 and 工商银行,10000,一年,2026-03-01, in GBK.
    const gbkBook = new Uint8Array(Buffer.from(
        'd2f8d0d0bbf2b1b8d7a22cbdf0b6ee2cb4e6c6da2cc6f0b4e6c8d52cb4e6c8ebc0fbc2ca0d0a' +
        'b9a4c9ccd2f8d0d02c31303030302cd2bbc4ea2c323032362d30332d30312c0d0a', 'hex'));
    core.setGbkDecoder(null);
    const undecoded = core.readBook(gbkBook);
    assert.deepEqual(undecoded.deposits, []);
    assert.equal(undecoded.problems[0].line, 1);
    assert.equal(undecoded.problems[0].text, '不是UTF-8或GBK编码的文字');
    core.setGbkDecoder((b) => new TextDecoder('gbk').decode(b));
    assert.deepEqual(core.readBook(gbkBook), {problems: [], deposits: [
        {bank: '工商银行', amount: 10000, option: 3, start: '2026-03-01', rate: null, autoRollover: false}]});
    const shipped = core.shippedRateFile();
    assert.equal(shipped.length, 2282);
    const own = core.setRateFile(shipped.slice(0, shipped.length - 70));
    assert.deepEqual(own, {tables: 31, checked: true, failure: null});
    assert.equal(core.tableDates().length, 31);
    assert.deepEqual(core.setRateFile(new Uint8Array(8 * 1024 * 1024 + 1)).failure,
        '利率表初始化失败！请检查\nintr.txt大于8 MiB');
    assert.deepEqual(core.setRateFile(null), {tables: 32, checked: true, failure: null});
});

RolloverCore().then((core) => {
    let failed = 0;
    for (const {name, run} of checks) {
        try {
            run(core);
            console.log(`ok      ${name}`);
        } catch (error) {
            failed += 1;
            console.log(`FAILED  ${name}\n${error.stack}`);
        }
    }
    console.log(`${checks.length - failed} of ${checks.length} checks passed`);
    process.exitCode = failed ? 1 : 0;
});
