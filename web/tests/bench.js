// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page's bench rows, in Chromium as a phone (harness.js):
// navigation to the calculator ready against an empty page from the same
// server, a press of 计算, a book of 1,000 deposits shown, and the page's
// size gzipped. Prints one table; not part of every test run.
//
//   node bench.js DIR      (scripts/web --bench)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('./server');
const { launch, openContext, ready } = require('./harness');

const RUNS = 9;
const DAY = '2011-08-01';

// A measurement counts only where nothing failed: no dialog, script
// error or request off the page.
async function close(t) {
  await t.context.close();
  if (t.faults.length) throw new Error(t.faults[0]);
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Milliseconds from navigation start to the moment the page says it is
// ready (body[data-ready]) or, for the empty page, to its load event's end.
async function navigation(browser, server, url, isPage) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const t = await openContext(browser, server, DAY, null, true);
    await t.page.addInitScript(() => {
      new MutationObserver((m, observer) => {
        if (document.body && document.body.dataset.ready === 'true') {
          window.readyAt = performance.now();
          observer.disconnect();
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
    });
    await t.page.goto(url);
    if (isPage) await ready(t.page);
    else await t.page.waitForLoadState('load');
    times.push(await t.page.evaluate(isPage => isPage ? window.readyAt
      : performance.getEntriesByType('navigation')[0].loadEventEnd, isPage));
    await close(t);
  }
  return median(times);
}

// One press of 计算 on the Overview's example, its handler run through.
async function press(browser, server) {
  const t = await openContext(browser, server, DAY, null, true);
  await t.page.goto(t.url);
  await ready(t.page);
  const ms = await t.page.evaluate(() => {
    document.getElementById('amount').value = '10000';
    document.getElementById('option6').checked = true;
    const start = document.getElementById('startDate');
    start.value = '2011-03-01';
    start.dispatchEvent(new Event('change'));
    const button = document.getElementById('calculate');
    button.click();
    const n = 1000, t0 = performance.now();
    for (let i = 0; i < n; i++) button.click();
    return (performance.now() - t0) / n;
  });
  const verdict = await t.page.locator('#verdict').textContent();
  await close(t);
  if (verdict !== '已加息2次，转存比较好！') throw new Error('the press gave ' + verdict);
  return ms;
}

// A book of 1,000 deposits: from a change (one deleted) to the next frame
// with the book's view worked out and its first cards shown.
async function book(browser, server) {
  const t = await openContext(browser, server, DAY, null, true);
  await t.page.goto(t.url + '#book');
  await ready(t.page);
  await t.page.evaluate(() => {
    const deposits = [];
    for (let i = 0; i < 1001; i++)
      deposits.push({ bank: '银行' + i, amount: 1000 + i, option: 1 + i % 6, start: '2011-0' + (1 + i % 7) + '-1' + (i % 9), rate: i % 3 ? null : 3.1 });
    localStorage.setItem('rollover.book', JSON.stringify({ version: 1, deposits, offers: [null, null, null, null, null, null, null] }));
  });
  await t.page.reload();
  await ready(t.page);
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    times.push(await t.page.evaluate(() => new Promise(resolve => {
      const t0 = performance.now();
      document.querySelector('#cards button[data-act="delete"]').click();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - t0), 0));
    })));
    await t.page.getByRole('button', { name: '撤销' }).click();
  }
  // And the whole book in the page, the last card laid out.
  const all = await t.page.evaluate(() => new Promise(resolve => {
    const t0 = performance.now();
    document.querySelector('#cards button[data-act="delete"]').click();
    const wait = () => document.querySelectorAll('#cards .card').length >= 1000
      ? requestAnimationFrame(() => resolve(performance.now() - t0)) : setTimeout(wait, 0);
    wait();
  }));
  const cards = await t.page.locator('.card').count();
  await close(t);
  if (cards !== 1000) throw new Error('the book shows ' + cards + ' cards');
  return { first: median(times), all };
}

// Every file of the page, gzipped together (as scripts/web says it).
function gzippedSize(dir) {
  const files = [];
  const walk = d => fs.readdirSync(d, { withFileTypes: true }).forEach(e =>
    e.isDirectory() ? walk(path.join(d, e.name)) : files.push(path.join(d, e.name)));
  walk(dir);
  files.sort();
  return zlib.gzipSync(Buffer.concat(files.map(f => fs.readFileSync(f))), { level: 9 }).length;
}

// Pads to a width in columns, a Chinese character taking two.
function pad(text, width, atStart) {
  const columns = [...text].reduce((n, c) => n + (c.codePointAt(0) >= 0x2e80 ? 2 : 1), 0);
  const fill = ' '.repeat(Math.max(0, width - columns));
  return atStart ? fill + text : text + fill;
}

function row(name, value, goal, met) {
  return '| ' + pad(name, 38) + ' | ' + pad(value, 12, true) + ' | ' + pad(goal, 16) + ' | ' + pad(met, 7) + ' |';
}

async function main() {
  const dir = path.resolve(process.argv[2] || 'build-web');
  const server = await serve(dir);
  const browser = await launch();
  try {
    const floor = await navigation(browser, server, server.origin + '/__empty.html', false);
    const readyMs = await navigation(browser, server, server.origin + '/index.html', true);
    const pressMs = await press(browser, server);
    const bookMs = await book(browser, server);
    const size = gzippedSize(dir);
    console.log(row('row', 'measured', 'goal', 'goal?'));
    console.log('|' + '-'.repeat(40) + '|' + '-'.repeat(14) + '|' + '-'.repeat(18) + '|' + '-'.repeat(9) + '|');
    const met = ok => ok ? 'met' : 'NOT met';
    console.log(row('navigation to an empty page (floor)', floor.toFixed(1) + ' ms', '', ''));
    console.log(row('navigation to the calculator ready', readyMs.toFixed(1) + ' ms', '≤ 1.5 × floor', met(readyMs <= 1.5 * floor)));
    console.log(row('  ready ÷ floor', (readyMs / floor).toFixed(2) + ' ×', '≤ 1.5', met(readyMs <= 1.5 * floor)));
    console.log(row('a press of 计算', pressMs.toFixed(3) + ' ms', '< 1 ms', met(pressMs < 1)));
    console.log(row('a book of 1,000 deposits shown', bookMs.first.toFixed(1) + ' ms', '< 100 ms', met(bookMs.first < 100)));
    console.log(row('  all 1,000 cards in the page', bookMs.all.toFixed(1) + ' ms', '', ''));
    console.log(row('the page (build-web/) gzipped', (size / 1000).toFixed(1) + ' KB', '< 500 KB', met(size < 500000)));
    console.log('(medians of ' + RUNS + ' runs; Chromium ' + browser.version() + ', 360×740 at scale 3, touch)');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch(e => { console.error(e); process.exitCode = 2; });
