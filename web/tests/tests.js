// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page's tests in Chromium. Every figure and word expected comes
// from the desktop's own presenters and store (native.js), never from the
// page's core.
//
//   node tests.js DIR [SHOTS]   DIR: the built page; SHOTS: where the
//                               screenshots go (build-web-test/)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./server');
const native = require('./native');
const { launch, openContext, load, ready, check, same, DESKTOP } = require('./harness');

const BOOK_KEY = 'rollover.book';
// The calculator's boxes by the desktop's captions, and the values'
// fields they show.
const FIGURES = [
  ['不转存利息', 'keptInterest'], ['转存后利息', 'rolledOverInterest'], ['利息收入差', 'difference'],
  ['提支所得活期利息', 'demandInterestSoFar'], ['这段时间定期利息', 'fixedInterestSoFar'],
  ['存入日利率', 'rateOnStart'], ['现在利率', 'rateToday'], ['已存入天数', 'daysDeposited'],
];
const TERMS = ['三月', '六月', '一年', '二年', '三年', '五年'];

// ---- The calculator.

// The calculator's page, where its boxes are looked up by their names.
const calculator = page => page.getByRole('region', { name: '计算', exact: true });

async function press(page, amount, term, start) {
  const calc = calculator(page);
  await calc.getByLabel('存入金额').fill(amount);
  await calc.getByRole('radio', { name: term, exact: true }).tap();
  await calc.getByLabel('起存日', { exact: true }).fill(start);
  await calc.getByRole('button', { name: '计算', exact: true }).tap();
}

const figure = (page, name) => page.getByLabel(name, { exact: true }).textContent();
const verdict = page => page.getByRole('status', { name: '结论' }).textContent();

async function overviewExample(t) {
  await load(t);
  same(await t.page.evaluate(() => window.rolloverToday()), '2011-08-01', "the page's today");
  await press(t.page, '10000', '五年', '2011-03-01');
  same(await figure(t.page, '不转存利息'), '2493.15068493151', '不转存利息');
  same(await figure(t.page, '转存后利息'), '2532.87671232877', '转存后利息');
  same(await figure(t.page, '利息收入差'), '39.7260273972597', '利息收入差');
  same(await verdict(t.page), '已加息2次，转存比较好！', '结论');
  same(await figure(t.page, '临界天数'), '183', '临界天数');
  await noSidewaysScroll(t.page, 'the calculator');
}

// Deposits of 2026 against the desktop's presenters over the shipped tables.
async function deposit2026(t) {
  const day = '2026-12-24';
  await load(t);
  same(await t.page.evaluate(() => window.rolloverToday()), day, "the page's today");
  for (const [amount, option, start] of [['20000', 3, '2026-03-01'], ['50000', 5, '2024-06-18'], ['8000.5', 1, '2026-10-31']]) {
    const desktop = native.press(amount, option, start, day);
    check(desktop.compared === 'yes', 'the desktop compares ' + start);
    await press(t.page, amount, TERMS[option - 1], start);
    const what = amount + ' ' + TERMS[option - 1] + ' ' + start + ': ';
    for (const [name, field] of FIGURES) same(await figure(t.page, name), desktop[field], what + name);
    same(await verdict(t.page), desktop.verdict, what + '结论');
    same(await t.page.locator('#rateOnStartSource').textContent(), desktop.rateOnStartSource, what + '存入日利率的表');
    same(await t.page.locator('#rateTodaySource').textContent(), desktop.rateTodaySource, what + '现在利率的表');
    const shown = await t.page.locator('#criticalDayBox').isVisible();
    same(shown, desktop.criticalDayShown === 'yes', what + '临界天数 shown');
    if (shown) {
      same(await figure(t.page, '临界天数'), desktop.criticalDay, what + '临界天数');
      same(await t.page.locator('#lastDayToRollOver').textContent(), desktop.lastDayToRollOver, what + '最晚转存日');
    }
  }
}

// The page's day is China's, whatever the phone's time zone: a minute
// after midnight and a minute before, in China and on a phone set to
// California's time.
async function chinaDay(t) {
  await load(t);
  for (const zone of ['Asia/Shanghai', 'America/Los_Angeles']) {
    for (const [moment, day] of [['2026-12-24T00:01:00+08:00', '2026-12-24'], ['2026-12-24T23:59:00+08:00', '2026-12-24'], ['2027-01-01T00:00:00+08:00', '2027-01-01']]) {
      const phone = await openContext(t.context.browser(), t.server, moment, { timezoneId: zone });
      await load(phone);
      same(await phone.page.evaluate(() => window.rolloverToday()), day, 'the day at ' + moment + ' in ' + zone);
      await phone.context.close();
      same(phone.faults, [], 'faults at ' + moment + ' in ' + zone);
    }
  }
}

// ---- The book.

async function openBook(t) {
  await t.page.getByRole('link', { name: '存单簿' }).tap();
}

async function addDeposit(page, d) {
  await page.getByLabel('银行或备注').fill(d.bank);
  await page.getByLabel('金额', { exact: true }).fill(d.amount);
  await page.getByLabel('存期', { exact: true }).selectOption({ label: d.term });
  await page.locator('#bookStart').fill(d.start);
  await page.getByLabel('存入利率').fill(d.rate);
  await page.getByRole('button', { name: '添加' }).tap();
  same(await page.locator('#entryProblem').textContent(), '', 'no problem with ' + d.bank);
}

const stored = page => page.evaluate(key => localStorage.getItem(key), BOOK_KEY);
const storedDeposits = async page => JSON.parse(await stored(page)).deposits;
const cardNames = page => page.locator('.card h3').allTextContents();
const cardOf = (page, bank) => page.locator('.card', { has: page.getByRole('heading', { name: bank, exact: true }) });
const cardVerdict = (page, bank) => cardOf(page, bank).locator('.f10 dd').textContent();

const THREE = [
  { bank: '甲银行', amount: '10000', term: '一年', start: '2026-11-20', rate: '0.95' },
  { bank: '乙农商行', amount: '50000', term: '三年', start: '2024-06-18', rate: '2.35' },
  { bank: '丙银行 定期', amount: '20000', term: '六月', start: '2026-07-01', rate: '' },
];

async function bookKeepsDeposits(t) {
  await load(t, '#book');
  for (const d of THREE) await addDeposit(t.page, d);
  same((await cardNames(t.page)).sort(), THREE.map(d => d.bank).sort(), 'cards before reload');
  await t.page.reload();
  await ready(t.page);
  await dismissReminders(t.page);
  same((await cardNames(t.page)).sort(), THREE.map(d => d.bank).sort(), 'cards after reload');
  same((await storedDeposits(t.page)).map(d => [d.bank, d.amount, d.option, d.start, d.rate]),
    THREE.map(d => [d.bank, Number(d.amount), TERMS.indexOf(d.term) + 1, d.start, d.rate === '' ? null : Number(d.rate)]),
    'the stored deposits');
  await noSidewaysScroll(t.page, 'the book');
}

async function dismissReminders(page) {
  if (await page.locator('#reminders').isVisible()) await page.locator('#remindersOk').tap();
}

// An offer of another bank for 一年 that turns 甲银行's verdict to 转存.
async function offerTurnsVerdict(t) {
  await load(t, '#book');
  for (const d of THREE) await addDeposit(t.page, d);
  const before = await cardVerdict(t.page, '甲银行');
  check(before !== '转存', '甲银行 is not 转存 before the offer, but ' + before);
  await t.page.locator('summary', { hasText: '新利率' }).tap();
  await t.page.locator('#offerBank').fill('某农商行');
  await t.page.locator('#offerRate').fill('1.30');
  await t.page.locator('#addOffer').tap();
  same(await cardVerdict(t.page, '甲银行'), '转存', '甲银行 after the offer');
  same(JSON.parse(await stored(t.page)).offers.offers[0],
    { rate: 1.3, bank: '某农商行', option: 3, kind: 'time', minimum: 0, lastDay: null }, 'the stored offer');
}

// 我要用钱: 12,000元 on 2026-12-22 from 甲银行's one year of 2026-06-01 and
// 乙银行's, matured: the plan the desktop's 我要用钱 tab shows for the same
// book (tests/ui/tst_withdrawal_panel.cpp). The book is the one the page
// keeps, as an earlier visit left it.
async function moneyNeeded(t) {
  await load(t, '#book');
  const deposits = [
    { bank: '甲银行', amount: 10000, option: 3, start: '2026-06-01', rate: null },
    { bank: '乙银行', amount: 5000, option: 3, start: '2025-06-01', rate: null },
  ];
  await t.page.evaluate(([key, value]) => localStorage.setItem(key, value),
    [BOOK_KEY, JSON.stringify({ version: 1, deposits, offers: [null, null, null, null, null, null, null] })]);
  await t.page.reload();
  await ready(t.page);
  await dismissReminders(t.page);
  await t.page.locator('summary', { hasText: '我要用钱' }).tap();
  same(await t.page.locator('#needDay').inputValue(), '2026-12-22', 'the day, today unless changed');
  await t.page.getByLabel('要用的钱（元）').fill('12000');
  await t.page.getByRole('button', { name: '算一算' }).tap();
  const rows = await t.page.locator('#planTable tbody tr')
    .evaluateAll(trs => trs.map(tr => Array.from(tr.cells, c => c.textContent).join('|')));
  same(rows, ['甲银行 10000.00元 一年|部分支取 7000.00|64.54', '乙银行 5000.00元 一年|全部支取 5000.00|0.00'], 'the plan');
  same(await t.page.locator('#planTotal').textContent(), '合计：从存单支取 12000.00元，少得利息 64.54元', 'its total');
  same(await t.page.locator('#nextPlans li').allTextContents(), [
    '方案二（少得利息 65.00元）：甲银行 10000.00元 一年 部分支取 7050.00；乙银行 5000.00元 一年 部分支取 4950.00',
    '方案三（少得利息 92.21元）：甲银行 10000.00元 一年 全部支取 10000.00；乙银行 5000.00元 一年 部分支取 2000.00',
  ], 'the next two plans');
  await t.page.getByLabel('要用的钱（元）').fill('一万');
  await t.page.getByLabel('要用的钱（元）').press('Enter');
  same(await t.page.locator('#planProblem').textContent(), '要用的钱应为大于0的数字，例如 20000', 'a need that does not read');
  same(await t.page.locator('#planTable tr').count(), 0, 'no plan for it');
  await noSidewaysScroll(t.page, 'the book with a plan');
}

// 按银行: a line per bank as the desktop gives it, the bank whose principal
// and interest pass 500,000元 marked, the other not.
async function banksAgainstLimit(t) {
  await load(t, '#book');
  const deposits = [
    { bank: '某农商行', amount: '490500', term: '一年', start: '2026-06-01', rate: '2' },
    { bank: '甲银行', amount: '300000', term: '三年', start: '2025-01-10', rate: '' },
    { bank: '某农商行', amount: '100', term: '六月', start: '2004-01-01', rate: '' },
  ];
  check(!(await t.page.locator('#bankTable').isVisible()), 'no lines by bank before a deposit');
  for (const d of deposits) await addDeposit(t.page, d);
  const desktop = native.bankLines(deposits, '2026-12-24');
  check(desktop.length === 2 && desktop[0][4] !== '' && desktop[1][4] === '', 'the desktop marks 某农商行 alone: ' + JSON.stringify(desktop));
  const table = t.page.getByRole('region', { name: '按银行' }).locator('#bankTable');
  const shown = await table.locator('tr').evaluateAll(rows => rows.map(r => Array.from(r.cells, c => c.textContent)));
  same(shown.slice(1), desktop, 'the lines by bank');
  same(await table.locator('tbody tr').evaluateAll(rows => rows.map(r => r.classList.contains('aboveLimit'))), [true, false], 'the line marked');
  await noSidewaysScroll(t.page, 'the book by bank');
}

// 导出存单簿 gives the file the desktop writes for the same deposits, and
// the desktop's store reads it back to them.
async function exportReadByDesktop(t) {
  await load(t, '#book');
  for (const d of THREE) await addDeposit(t.page, d);
  const [download] = await Promise.all([
    t.page.waitForEvent('download'),
    t.page.getByRole('button', { name: '导出存单簿' }).tap(),
  ]);
  same(download.suggestedFilename(), '存单簿.csv', 'the exported file name');
  const file = path.join(t.tmp, 'export.csv');
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);
  const deposits = await storedDeposits(t.page);
  const read = native.readDesktopBook(bytes);
  same(read.problems, [], "the desktop's problems with the export");
  same(read.deposits, deposits, 'the deposits the desktop reads');
  same(bytes.toString('hex'), native.writeDesktopBook(deposits).toString('hex'), "the desktop's file for the same deposits");
}

// The events of a calendar file: its lines unfolded, each VEVENT's
// properties by name (the first of each, the alarm's under VALARM).
function calendarEvents(bytes) {
  const lines = bytes.toString('utf8').replace(/\r\n /g, '').split('\r\n');
  const events = [];
  let event = null, prefix = '';
  for (const line of lines) {
    if (line === 'BEGIN:VEVENT') events.push(event = {});
    else if (line === 'BEGIN:VALARM') prefix = 'VALARM.';
    else if (line === 'END:VALARM') prefix = '';
    else if (event && line !== 'END:VEVENT') {
      const colon = line.indexOf(':');
      const name = prefix + line.slice(0, colon);
      if (!(name in event)) event[name] = line.slice(colon + 1).replace(/\\([\\;,])/g, '$1').replace(/\\n/g, '\n');
    }
  }
  return events;
}

async function downloadCalendar(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: '导出日历' }).tap(),
  ]);
  return download;
}

// 导出日历 gives the desktop's calendar file for the same deposits: each
// deposit's maturity, and the last day of the one where rolling over pays,
// each with its alarm 7 days before; a second export of a larger book keeps
// the first events' UIDs.
async function calendarOfTheBook(t) {
  // 丁银行's 0.50 against the table's 0.95 for a year: rolling over pays.
  const book = [...THREE, { bank: '丁银行', amount: '10000', term: '一年', start: '2026-12-01', rate: '0.50' }];
  await load(t, '#book');
  for (const d of book) await addDeposit(t.page, d);
  const download = await downloadCalendar(t.page);
  same(download.suggestedFilename(), '存单簿日历-2026-12-24.ics', 'the calendar file name');
  const file = path.join(t.tmp, 'book.ics');
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);
  const deposits = await storedDeposits(t.page);
  same(bytes.toString('utf8'), native.desktopCalendar(deposits, '2026-12-24').toString('utf8'), "the desktop's calendar for the same deposits");
  const events = calendarEvents(bytes);
  same(events.map(e => [e.SUMMARY, e['DTSTART;VALUE=DATE']]), [
    ['存单到期：甲银行 10000.00元 一年', '20271120'],
    ['存单到期：乙农商行 50000.00元 三年', '20270618'],
    ['存单到期：丙银行 定期 20000.00元 六月', '20270101'],
    ['存单到期：丁银行 10000.00元 一年', '20271201'],
    ['最晚转存日：丁银行 10000.00元 一年', '20270601'],
  ], 'the events');
  for (const e of events) {
    same(e['VALARM.TRIGGER'], '-P7D', 'the alarm of ' + e.SUMMARY);
    same(e['VALARM.ACTION'], 'DISPLAY', 'the alarm of ' + e.SUMMARY);
  }
  same(new Set(events.map(e => e.UID)).size, events.length, 'UIDs apart');

  await addDeposit(t.page, { bank: '戊银行', amount: '3000', term: '三月', start: '2026-12-20', rate: '' });
  const again = calendarEvents(await fs.promises.readFile(await (await downloadCalendar(t.page)).path()));
  same(again.length, events.length + 1, 'events after one more deposit');
  for (const e of events)
    check(again.some(a => a.UID === e.UID && a.SUMMARY === e.SUMMARY), 'the UID of ' + e.SUMMARY + ' kept');
}

// ---- The book's cards, offers and curve as a saver with a phone reads them.

// A book of several banks: 工商银行's one year of 2021 marked 自动转存 and
// rolled on since, 建设银行's matured and left, 甲银行's at 0.95%, and
// 某农商行 near the insurance limit; offers of four banks for one year, one
// past its last day and one above 甲银行's amount.
const SAVER = [
  { bank: '工商银行', amount: 50000, option: 3, start: '2021-03-10', rate: null, autoRollover: true },
  { bank: '建设银行', amount: 20000, option: 3, start: '2025-06-01', rate: null, autoRollover: false },
  { bank: '甲银行', amount: 10000, option: 3, start: '2026-11-20', rate: 0.95, autoRollover: false },
  { bank: '某农商行', amount: 490000, option: 3, start: '2026-06-01', rate: 1, autoRollover: false },
];
const SAVER_OFFERS = [
  { bank: '某农商行', option: 3, rate: 1.5, kind: 'time', minimum: 0, lastDay: null },
  { bank: '某村镇银行', option: 3, rate: 1.8, kind: 'time', minimum: 0, lastDay: '2026-12-01' },
  { bank: '某城商行', option: 3, rate: 1.75, kind: 'largeCd', minimum: 200000, lastDay: '2027-03-31' },
  { bank: '某股份行', option: 3, rate: 1.35, kind: 'time', minimum: 0, lastDay: '2027-01-15' },
];

// The page opened on a book it keeps, as an earlier visit left it.
async function openKeptBook(t, deposits, offers) {
  await load(t, '#book');
  await t.page.evaluate(([key, value]) => localStorage.setItem(key, value),
    [BOOK_KEY, JSON.stringify({ version: 2, deposits, offers: { demand: null, offers } })]);
  await t.page.reload();
  await ready(t.page);
  if (await t.page.locator('#reminders').isVisible()) await t.page.locator('#remindersOk').click();
}

// A card's fields by caption, in the order they stand on the card.
const cardFields = (page, bank) => cardOf(page, bank).locator('dl > div').evaluateAll(divs => divs
  .map(d => [d.getBoundingClientRect().top, d.getBoundingClientRect().left, d.querySelector('dt').textContent, d.querySelector('dd').textContent])
  .sort((a, b) => a[0] - b[0] || a[1] - b[1]).map(f => [f[2], f[3]]));

// Each card says the whole 最佳选择 sentence the desktop gives as its tip
// (where to, the gain and the last day, and the insurance mark) and the
// whole current round of 自动转存; its verdict and best choice come first,
// and a field with nothing in it is left off. After a reload, the same.
async function cardsSayWhole(t) {
  await openKeptBook(t, SAVER, SAVER_OFFERS);
  const desktop = native.desktopRows(SAVER, SAVER_OFFERS, '2026-12-24');
  check(desktop[2].best.startsWith('转到某农商行') && desktop[2].best.includes('最晚'), "the desktop's sentence for 甲银行: " + desktop[2].best);
  check(desktop[0].round.startsWith('已自动转存'), "the desktop's round for 工商银行: " + desktop[0].round);
  for (const pass of ['', ' after a reload']) {
    for (const [i, d] of SAVER.entries()) {
      const fields = await cardFields(t.page, d.bank);
      const byCaption = Object.fromEntries(fields);
      same(byCaption['最佳选择'], desktop[i].best || undefined, d.bank + "'s 最佳选择" + pass);
      same(byCaption['自动转存'], desktop[i].round || (d.autoRollover ? byCaption['自动转存'] : undefined), d.bank + "'s 自动转存" + pass);
      same(fields[0][0], '结论', d.bank + "'s first field" + pass);
      check(fields.every(f => f[1] !== ''), d.bank + "'s card has an empty field" + pass + ': ' + JSON.stringify(fields));
    }
    await t.page.reload();
    await ready(t.page);
    await dismissReminders(t.page);
  }
  await noSidewaysScroll(t.page, 'the cards');
}

// The curve of a deposit with an offer that applies draws the offer's line
// and the table's, each named in the legend as the desktop names them; a
// deposit with no offer draws one line and no legend.
async function curveTwoLines(t) {
  await openKeptBook(t, SAVER.slice(2, 3), []);
  await cardOf(t.page, '甲银行').getByRole('button', { name: '曲线' }).tap();
  same(await t.page.locator('#curveChart path').count(), 1, 'the lines with no offer');
  same(await t.page.locator('#curveLegend').isVisible(), false, 'the legend with no offer');
  await t.page.getByRole('button', { name: '返回' }).tap();

  await openKeptBook(t, SAVER.slice(2, 3), SAVER_OFFERS);
  const desktop = native.desktopRows(SAVER.slice(2, 3), SAVER_OFFERS, '2026-12-24')[0];
  check(desktop.otherDays > 0 && desktop.otherName !== '', 'the desktop draws a second line: ' + JSON.stringify(desktop));
  await cardOf(t.page, '甲银行').getByRole('button', { name: '曲线' }).tap();
  const lines = await t.page.locator('#curveChart path').evaluateAll(paths => paths.map(p =>
    [p.getAttribute('class'), (p.getAttribute('d').match(/[ML]/g) || []).length, getComputedStyle(p).stroke]));
  same(lines.map(l => l[0]).sort(), ['gain', 'gain other'], 'the two lines');
  const best = lines.find(l => l[0] === 'gain'), other = lines.find(l => l[0] === 'gain other');
  same(other[1], desktop.otherDays, "the second line's days");
  check(best[2] !== other[2], 'the two lines in one colour: ' + best[2]);
  const legend = t.page.getByRole('list', { name: '收益曲线的线' });
  same(await legend.locator('li').allTextContents(), [desktop.gainsName, desktop.otherName], 'the legend');
  await noSidewaysScroll(t.page, 'the curve with two lines');
}

// On a phone the curve's marks end inside the picture: the last paying day
// near the middle of the term leaves less room than its words take.
async function curveMarksInside(t) {
  await openKeptBook(t, SAVER.slice(2, 3), SAVER_OFFERS);
  await cardOf(t.page, '甲银行').getByRole('button', { name: '曲线' }).tap();
  const boxes = await t.page.locator('#curveChart svg').evaluate(root => {
    const width = Number(root.getAttribute('width'));
    return Array.from(root.querySelectorAll('text.markText'), e => {
      const b = e.getBBox();
      return [e.textContent, b.x, b.x + b.width, width];
    });
  });
  same(boxes.length, 2, 'the marks of today and the last paying day');
  for (const [text, from, to, width] of boxes) check(from >= 0 && to <= width, text + ' runs out of the picture: ' + from + '..' + to + ' of ' + width);
}

// A matured deposit's curve is its words alone, with no readout of a
// today's gain it does not have.
async function curveWithoutComparison(t) {
  await openKeptBook(t, SAVER.slice(1, 2), []);
  await cardOf(t.page, '建设银行').getByRole('button', { name: '曲线' }).tap();
  check((await t.page.locator('#curveChart').textContent()) !== '', 'the words in place of the curve');
  same(await t.page.locator('#curveChart svg').count(), 0, 'no picture');
  same(await t.page.locator('#curveReadout').textContent(), '', 'the readout');
}

// By keyboard: 返回 from a card's curve gives the focus back to the card's
// 曲线 button, not to the top of the page.
async function curveBackFocus(t) {
  await openKeptBook(t, SAVER, SAVER_OFFERS);
  const button = cardOf(t.page, '甲银行').getByRole('button', { name: '曲线' });
  await button.focus();
  await t.page.keyboard.press('Enter');
  same(await t.page.evaluate(() => document.activeElement.id), 'curveTitle', 'the focus on the curve');
  // The picture, then 返回.
  for (const stop of ['curveChart', 'curveBack']) {
    await t.page.keyboard.press('Tab');
    same(await t.page.evaluate(() => document.activeElement.id), stop, 'the next stop');
  }
  await t.page.keyboard.press('Enter');
  await t.page.locator('#book').waitFor();
  check(await button.evaluate(b => b === document.activeElement), 'the focus after 返回 is on ' +
    await t.page.evaluate(() => document.activeElement.outerHTML.slice(0, 80)));
}

// Each offer in the list says what its figures are: the minimum amount and
// the last day with their captions, the rate with its sign, and no date or
// figure broken across two lines on a phone.
async function offersSaidWhole(t) {
  await openKeptBook(t, SAVER.slice(2, 3), SAVER_OFFERS);
  await t.page.locator('summary', { hasText: '新利率' }).tap();
  const items = await t.page.locator('#offerList li').evaluateAll(lis => lis.map(li =>
    Array.from(li.querySelectorAll('span'), s => [s.textContent, s.getClientRects().length])));
  same(items.map(spans => spans.map(s => s[0]).join(' ')), [
    '某农商行 一年 1.50% 定期',
    '某村镇银行 一年 1.80% 定期 截止日期 2026-12-01 已过期',
    '某城商行 一年 1.75% 大额存单 起存金额 200000.00 截止日期 2027-03-31',
    '某股份行 一年 1.35% 定期 截止日期 2027-01-15',
  ], 'the offers');
  for (const spans of items) for (const [text, lines] of spans) same(lines, 1, 'the lines of ' + text);
  await noSidewaysScroll(t.page, 'the offers');
}

// On a phone the demand rate's bank box is wide enough for the table's name
// it shows until a bank is typed, and its caption stands on one line.
async function demandRowFits(t) {
  await openKeptBook(t, SAVER.slice(2, 3), []);
  await t.page.locator('summary', { hasText: '新利率' }).tap();
  const fit = await t.page.evaluate(() => {
    const box = document.getElementById('demandBank');
    const style = getComputedStyle(box);
    const context = document.createElement('canvas').getContext('2d');
    context.font = style.font;
    const room = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const label = document.querySelector('label[for="demandRate"]');
    const range = document.createRange();
    range.selectNodeContents(label);
    return { text: box.placeholder, needs: context.measureText(box.placeholder).width, room, labelLines: range.getClientRects().length };
  });
  check(fit.text !== '', 'the placeholder names the table');
  check(fit.needs <= fit.room, fit.text + ' needs ' + fit.needs + ' px in a box of ' + fit.room);
  same(fit.labelLines, 1, "the caption's lines");
}

// On a phone no figure of 按银行 is broken across lines, and each bank's
// figures and the mark of a bank past the insurance limit stand in sight,
// with no sideways scroll of the page or of the table.
async function bankFiguresWhole(t) {
  const book = SAVER.concat([{ bank: '某农商行', amount: 10000, option: 3, start: '2026-06-01', rate: 1, autoRollover: false }]);
  await openKeptBook(t, book, SAVER_OFFERS);
  const marks = await t.page.locator('#bankTable tbody tr.aboveLimit td:last-child').evaluateAll(tds => tds.map(td =>
    [td.textContent, td.getBoundingClientRect().right <= window.innerWidth, td.getBoundingClientRect().width > 0]));
  same(marks, [['超过50万元存款保险限额', true, true]], 'the mark of 某农商行 in sight');
  for (const box of await t.page.locator('.tableBox').evaluateAll(boxes => boxes.map(b => [b.scrollWidth, b.clientWidth])))
    check(box[0] <= box[1], 'the table scrolls sideways in its box: ' + box);
  const cells = await t.page.locator('#bankTable tbody td').evaluateAll(tds => tds.filter(td => td.textContent !== '').map(td => {
    const range = document.createRange();
    range.selectNodeContents(td);
    return [td.textContent, new Set(Array.from(range.getClientRects(), r => Math.round(r.top))).size];
  }));
  check(cells.length >= SAVER.length * 3, 'the figures by bank: ' + JSON.stringify(cells));
  for (const [text, lines] of cells) if (/^[0-9.]+$/.test(text)) same(lines, 1, 'the lines of ' + text);
  await noSidewaysScroll(t.page, 'the book by bank');
}

// By keyboard: 确定 on the reminders leaves the focus on the page below
// them, where the next Tab goes on from, not at the top of the document.
async function remindersFocus(t) {
  await load(t, '#book');
  await t.page.evaluate(([key, value]) => localStorage.setItem(key, value),
    [BOOK_KEY, JSON.stringify({ version: 2, deposits: SAVER.slice(1, 2), offers: { demand: null, offers: [] } })]);
  await t.page.reload();
  await ready(t.page);
  check(await t.page.locator('#reminders').isVisible(), 'the reminders of a matured deposit');
  await t.page.locator('#remindersOk').focus();
  await t.page.keyboard.press('Enter');
  same(await t.page.evaluate(() => document.activeElement.id), 'bookTitle', 'the focus after 确定');
  await t.page.keyboard.press('Tab');
  same(await t.page.evaluate(() => document.activeElement.id), 'bank', 'the next stop');
}

// By keyboard: Enter on 自动转存, ticked last, adds the deposit as marked.
async function enterOnAutoMark(t) {
  await load(t, '#book');
  await t.page.locator('#bank').fill('工商银行');
  await t.page.locator('#bookAmount').fill('50000');
  await t.page.locator('#bookStart').fill('2021-03-10');
  await t.page.locator('#bookAuto').focus();
  await t.page.keyboard.press('Space');
  await t.page.keyboard.press('Enter');
  same((await storedDeposits(t.page)).map(d => [d.bank, d.autoRollover]), [['工商银行', true]], 'the stored deposits');
  same(await t.page.evaluate(() => document.activeElement.id), 'bank', 'the focus after adding');
}

// A book the page stored before offers had their banks' terms: the offers
// as an array of 7 (活期 and the six terms) still read, as the list and the
// demand rate's boxes.
async function bookOfSevenReads(t) {
  await load(t, '#book');
  const seven = [{ rate: 0.3, bank: '某行' }, null, null, { rate: 1.5, bank: '某农商行' }, null, null, null];
  await t.page.evaluate(([key, value]) => localStorage.setItem(key, value),
    [BOOK_KEY, JSON.stringify({ version: 1, deposits: [{ bank: '甲银行', amount: 10000, option: 3, start: '2026-11-20', rate: 0.95 }], offers: seven })]);
  await t.page.reload();
  await ready(t.page);
  await dismissReminders(t.page);
  same(await t.page.locator('#offerList li span').allTextContents(), ['某农商行', '一年', '1.50%', '定期'], 'the offer of the seven');
  same([await t.page.locator('#demandRate').inputValue(), await t.page.locator('#demandBank').inputValue()], ['0.30', '某行'], 'the demand rate of the seven');
  same(await cardVerdict(t.page, '甲银行'), '转存', "甲银行's verdict");
  check((await cardOf(t.page, '甲银行').locator('.f11 dd').textContent()).startsWith('转到某农商行一年1.50%：多得'), "甲银行's best choice");
}

// A file the desktop program saved, imported.
async function importDesktopFile(t) {
  const written = [
    { bank: '工行 大额存单', amount: 200000, option: 6, start: '2022-09-20', rate: 3.35, autoRollover: false },
    { bank: '', amount: 3000.5, option: 1, start: '2026-12-01', rate: null, autoRollover: false },
    { bank: '邮储,"定期"', amount: 10000, option: 4, start: '2025-05-20', rate: null, autoRollover: false },
  ];
  const file = path.join(t.tmp, '存单簿.csv');
  fs.writeFileSync(file, native.writeDesktopBook(written));
  await load(t, '#book');
  await t.page.locator('#bookFile').setInputFiles(file);
  await t.page.locator('.card').nth(written.length - 1).waitFor();
  same(await storedDeposits(t.page), native.readDesktopBook(fs.readFileSync(file)).deposits, 'the imported deposits');
  same(await t.page.locator('#bookMessages').textContent(), '', 'no message');
  same((await cardNames(t.page)).length, written.length, 'cards');
}

// ---- Offline.

async function opensOffline(t) {
  // One visit: the worker installs with the page's files and takes the
  // page over; nothing else has been fetched through it yet.
  await load(t);
  await t.page.evaluate(() => new Promise(resolve => {
    if (navigator.serviceWorker.controller) resolve();
    else navigator.serviceWorker.addEventListener('controllerchange', () => resolve());
  }));
  await t.context.setOffline(true);
  // The worker still asks the network for fresh copies behind its answers;
  // offline they fail, and the page comes from its cache.
  await t.page.reload();
  await ready(t.page);
  check(await t.page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker holds the page offline');
  await press(t.page, '10000', '五年', '2011-03-01');
  same(await verdict(t.page), '已加息2次，转存比较好！', '结论 offline');
  same(await figure(t.page, '不转存利息'), '2493.15068493151', '不转存利息 offline');
  await t.page.getByRole('link', { name: '利率表' }).tap();
  check((await t.page.getByLabel('利率表日期').locator('option').count()) > 30, 'the rate tables offline');
  await openBook(t);
  await addDeposit(t.page, { bank: '离线', amount: '10000', term: '一年', start: '2011-03-01', rate: '' });
  same((await storedDeposits(t.page)).map(d => d.bank), ['离线'], 'a deposit added offline is stored');
}

// ---- Bad input: each said in the page, nothing stored lost.

async function badAmounts(t) {
  const day = '2026-12-24';
  await load(t, '#book');
  await addDeposit(t.page, THREE[0]);
  const kept = await stored(t.page);
  for (const amount of ['abc', '1e400', '１万']) {
    await t.page.getByLabel('金额', { exact: true }).fill(amount);
    await t.page.locator('#bookStart').fill('2026-03-01');
    await t.page.getByRole('button', { name: '添加' }).tap();
    const said = native.typedDepositProblem(amount, '2026-03-01', '', day);
    check(said !== '', 'the desktop refuses ' + amount);
    same(await t.page.locator('#entryProblem').textContent(), said, 'the words for ' + amount);
    same(await stored(t.page), kept, 'the stored book after ' + amount);
    same((await cardNames(t.page)).length, 1, 'cards after ' + amount);
  }
  // The calculator takes its amount as the desktop does: 1e400 is too
  // large to compare, said where the verdict goes; letters read as 0, and
  // the page says that the amount is no amount.
  await t.page.getByRole('link', { name: '计算' }).tap();
  const noAmount = native.typedDepositProblem('abc', '2026-03-01', '', day);
  for (const amount of ['1e400', 'abc']) {
    const desktop = native.press(amount, 6, '2024-03-01', day);
    check(desktop.end === undefined && desktop.verdict !== '', 'the desktop says a verdict for ' + amount);
    await press(t.page, amount, '五年', '2024-03-01');
    same(await verdict(t.page), desktop.verdict, '结论 for ' + amount);
    for (const [name, field] of FIGURES) same(await figure(t.page, name), desktop[field], name + ' for ' + amount);
    const notes = await t.page.locator('#calcMessages').textContent();
    same(notes.includes(noAmount), amount === 'abc', 'the words that ' + amount + ' is no amount');
  }
  same(await stored(t.page), kept, 'the stored book at the end');
}

async function badFiles(t) {
  await load(t, '#book');
  await addDeposit(t.page, THREE[1]);
  const kept = await stored(t.page);
  const broken = path.join(t.tmp, '坏的.csv');
  const brokenBytes = Buffer.from('\ufeff银行或备注,金额,存期,起存日,存入利率\r\n甲,10000,一年,2026-01-01,\r\n乙,三万,一年,2011-01-01,\r\n丙,100,七年,2026-01-01,\r\n');
  fs.writeFileSync(broken, brokenBytes);
  const problems = native.readDesktopBook(brokenBytes).problems;
  check(problems.length === 2, 'the desktop finds two lines that do not read, not ' + problems.length);
  await t.page.locator('#bookFile').setInputFiles(broken);
  const message = t.page.locator('#bookMessages');
  await message.filter({ hasText: '没有导入' }).waitFor();
  for (const p of problems) check((await message.textContent()).includes('坏的.csv第' + p.line + '行：' + p.text), 'the message names line ' + p.line + ' and its reason: ' + await message.textContent());
  same(await stored(t.page), kept, 'the stored book after a broken file');
  same(await cardNames(t.page), [THREE[1].bank], 'the cards after a broken file');

  const large = path.join(t.tmp, '存单簿.csv');
  const ten = Buffer.concat([brokenBytes.subarray(0, 48), Buffer.alloc(10 * 1024 * 1024 - 48, 0x41)]);
  fs.writeFileSync(large, ten);
  await t.page.locator('#bookFile').setInputFiles(large);
  await message.filter({ hasText: '文件太大' }).waitFor();
  same(await stored(t.page), kept, 'the stored book after a 10 MB file');
  same(await cardNames(t.page), [THREE[1].bank], 'the cards after a 10 MB file');
  await noSidewaysScroll(t.page, 'the book with messages');
}

// The browser's storage filled to the last byte by other data: a change
// is said not saved, shown all the same, and the stored book stays whole.
async function storageFull(t) {
  await load(t, '#book');
  await addDeposit(t.page, THREE[0]);
  const kept = await stored(t.page);
  const filled = await t.page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 22; size >= 1; size >>= 1) {
      const chunk = 'x'.repeat(size);
      for (;;) {
        try { localStorage.setItem('filler' + n, chunk); n++; } catch (e) { break; }
      }
    }
    return n;
  });
  check(filled > 0, 'the storage was filled');
  await addDeposit(t.page, THREE[1]);
  const message = await t.page.locator('#bookMessages').textContent();
  check(message.includes('存单簿没有保存') && message.includes('存储空间已满'), 'the message says the book was not saved for want of room: ' + message);
  same(await stored(t.page), kept, 'the stored book while the storage is full');
  same((await cardNames(t.page)).sort(), [THREE[0].bank, THREE[1].bank].sort(), 'the cards shown while the storage is full');
  check(await t.page.locator('#bookBar').isVisible(), 'the bar says the book is not saved yet');
  // Room made again, the next change saves the whole book as shown.
  await t.page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith('filler')) localStorage.removeItem(k); });
  await addDeposit(t.page, THREE[2]);
  same((await storedDeposits(t.page)).map(d => d.bank), [THREE[0].bank, THREE[1].bank, THREE[2].bank], 'the stored book once there is room');
  same(await t.page.locator('#bookBar').isVisible(), false, 'the bar once saved');
}

// ---- Requests: the page and every one of its screens ask for its own
// files alone (the guard fails any other, in every test).

async function ownFilesOnly(t) {
  await load(t);
  await press(t.page, '10000', '一年', '2011-03-01');
  await t.page.getByRole('button', { name: '曲线', exact: true }).tap();
  for (const link of ['利率表', '存单簿', '帮助', '计算']) {
    await t.page.getByRole('link', { name: link }).tap();
    await noSidewaysScroll(t.page, link);
  }
  const files = new Set(listFiles(t.dir).map(f => '/' + f).concat(['/']));
  for (const asked of t.asked) check(files.has(asked.split('?')[0]), 'a request for a file the page does not have: ' + asked);
  check(t.asked.includes('/rollover-core.js'), 'the core was asked for');
}

function listFiles(dir, prefix) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap(e => e.isDirectory()
    ? listFiles(path.join(dir, e.name), (prefix || '') + e.name + '/')
    : [(prefix || '') + e.name]);
}

async function noSidewaysScroll(page, what) {
  const width = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  check(width[0] <= width[1], what + ' scrolls sideways: ' + width[0] + ' > ' + width[1]);
}

// ---- Screenshots: the calculator by touch at 360, the book with an
// offer at 1024; written to SHOTS for a person to look at.

async function screenshot360(t) {
  await load(t);
  await t.page.getByRole('button', { name: '确定' }).first().tap();
  await press(t.page, '10000', '一年', '2026-03-01');
  await t.page.screenshot({ path: path.join(t.shots, 'web-360.png'), fullPage: true });
}

async function screenshot1024(t) {
  await load(t);
  await t.page.getByRole('button', { name: '确定' }).first().click();
  await t.page.getByRole('link', { name: '存单簿' }).click();
  for (const d of THREE) {
    await t.page.getByLabel('银行或备注').fill(d.bank);
    await t.page.getByLabel('金额', { exact: true }).fill(d.amount);
    await t.page.getByLabel('存期', { exact: true }).selectOption({ label: d.term });
    await t.page.locator('#bookStart').fill(d.start);
    await t.page.getByLabel('存入利率').fill(d.rate);
    await t.page.keyboard.press('Enter');
  }
  await t.page.locator('summary', { hasText: '新利率' }).click();
  await t.page.getByLabel('银行', { exact: true }).fill('某农商行');
  await t.page.getByLabel('利率', { exact: true }).fill('1.30');
  await t.page.keyboard.press('Enter');
  same(await cardVerdict(t.page, '甲银行'), '转存', '甲银行 after the offer, by keyboard');
  await noSidewaysScroll(t.page, 'the book at 1024');
  await t.page.screenshot({ path: path.join(t.shots, 'web-1024.png'), fullPage: true });
}

const TESTS = [
  ['the Overview example: 10000 五年 from 2011-03-01 on 2011-08-01', '2011-08-01', overviewExample],
  ['deposits of 2026 give the desktop figures from the shipped tables', '2026-12-24', deposit2026],
  ["the page's day is China's whatever the phone's time zone", '2026-12-24', chinaDay],
  ['the book: three deposits added are there after a reload', '2026-12-24', bookKeepsDeposits],
  ['the book: an offer turns a verdict to 转存', '2026-12-24', offerTurnsVerdict],
  ['the book: 我要用钱 plans 12000 from two deposits', '2026-12-22', moneyNeeded],
  ['the book: a line per bank, the bank past the insurance limit marked', '2026-12-24', banksAgainstLimit],
  ['the book: the export is the desktop file and the desktop reads it', '2026-12-24', exportReadByDesktop],
  ['the book: a file the desktop wrote imports', '2026-12-24', importDesktopFile],
  ['the book: 导出日历 is the desktop calendar, its events and alarms', '2026-12-24', calendarOfTheBook],
  ['the book: each card says the whole best choice and round, verdict first', '2026-12-24', cardsSayWhole],
  ['the book: a curve draws the offer and the table, named in a legend', '2026-12-24', curveTwoLines],
  ["the book: the curve's marks end inside the picture on a phone", '2026-12-24', curveMarksInside],
  ['the book: a matured deposit has no readout of a gain', '2026-12-24', curveWithoutComparison],
  ["the book: 返回 from a curve gives the focus back to the card's button", '2026-12-24', curveBackFocus, DESKTOP],
  ['the book: each offer names its minimum and last day, unbroken', '2026-12-24', offersSaidWhole],
  ["the book: the demand rate's bank box fits the table's name on a phone", '2026-12-24', demandRowFits],
  ['the book: no figure by bank is broken across lines on a phone', '2026-12-24', bankFiguresWhole],
  ['the book: Enter on 自动转存 adds the deposit marked', '2026-12-24', enterOnAutoMark, DESKTOP],
  ['the book: 确定 on the reminders leaves the focus on the page', '2026-12-24', remindersFocus, DESKTOP],
  ['the book: a book stored with its offers as seven still reads', '2026-12-24', bookOfSevenReads],
  ['offline: after one visit the page reloads and works', '2011-08-01', opensOffline],
  ['bad input: letters and 1e400 as the amount', '2026-12-24', badAmounts],
  ['bad input: a broken file and a 10 MB file imported', '2026-12-24', badFiles],
  ['bad input: the storage full', '2026-12-24', storageFull],
  ['no request but for the page own files', '2011-08-01', ownFilesOnly],
  ['screenshot at 360 CSS px by touch', '2026-12-24', screenshot360],
  ['screenshot at 1024 CSS px by keyboard', '2026-12-24', screenshot1024, DESKTOP],
];

async function runOne(browser, server, dir, shots, [name, day, test, options]) {
  const t = await openContext(browser, server, day, options);
  Object.assign(t, { server, dir, shots, tmp: fs.mkdtempSync(path.join(os.tmpdir(), 'rollover-web-test-')) });
  let failure = null;
  try {
    await test(t);
  } catch (e) {
    failure = e.message.split('\n')[0];
  }
  if (!failure && t.faults.length) failure = t.faults[0];
  await t.context.close();
  fs.rmSync(t.tmp, { recursive: true, force: true });
  console.log((failure ? 'FAIL ' : 'ok   ') + name + (failure ? ': ' + failure : ''));
  return !failure;
}

async function main() {
  const dir = path.resolve(process.argv[2] || 'build-web');
  const shots = path.resolve(process.argv[3] || path.join(native.ROOT, 'build-web-test'));
  fs.mkdirSync(shots, { recursive: true });
  const only = process.env.ROLLOVER_WEB_TEST || '';
  const server = await serve(dir);
  const browser = await launch();
  let failed = 0;
  try {
    for (const test of TESTS.filter(x => x[0].includes(only)))
      if (!(await runOne(browser, server, dir, shots, test))) failed++;
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(failed ? failed + ' failed' : 'all passed');
  process.exitCode = failed ? 1 : 0;
}

main().catch(e => { console.error(e); process.exitCode = 2; });
