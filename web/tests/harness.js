// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What every test of the page shares: Chromium as a phone (360×740 CSS px
// at device scale 3, touch, zh-CN, Asia/Shanghai), a fixed day, and guards
// that fail a test on a dialog, a script error or a request for anything
// but the page's own files.
'use strict';
const { chromium } = require('playwright-core');

const PHONE = {
  viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  locale: 'zh-CN', timezoneId: 'Asia/Shanghai',
};
const DESKTOP = {
  viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false,
  locale: 'zh-CN', timezoneId: 'Asia/Shanghai',
};
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function launch() {
  return chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--lang=zh-CN'] });
}

class Failure extends Error {}

function check(ok, what) {
  if (!ok) throw new Failure(what);
}

function same(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) throw new Failure(what + ': got ' + a + ', expected ' + e);
}

// A browser context as the saver's phone (or desktop), its clock fixed at
// 10:00 in China on `day` (or at the moment `day` names with its time). faults collects what fails the test whatever
// it checks: dialogs, script errors, and requests that leave the page.
// With timing, only Date is fixed, so that performance's clock and entries
// stay the browser's own (Playwright's clock replaces them too), and the
// requests are watched rather than routed.
async function openContext(browser, server, day, options, timing) {
  const context = await browser.newContext(Object.assign({}, PHONE, options || {}));
  const faults = [];
  const asked = [];
  const now = new Date(day.includes('T') ? day : day + 'T10:00:00+08:00');
  if (timing) await context.addInitScript(fixDate, now.getTime());
  else await context.clock.setFixedTime(now);
  if (timing) {
    // Routing would add a round trip to every request that is timed: the
    // requests are only watched.
    context.on('request', request => {
      if (!request.url().startsWith(server.origin + '/')) faults.push('a request left the page: ' + request.url());
    });
  } else {
    await context.route('**', route => {
      const url = route.request().url();
      if (url.startsWith(server.origin + '/')) {
        asked.push(url.slice(server.origin.length));
        return route.continue();
      }
      faults.push('a request left the page: ' + url);
      return route.abort('blockedbyclient');
    });
  }
  context.setDefaultTimeout(10000);
  context.on('page', page => watch(page, faults));
  const page = await context.newPage();
  return { context, page, faults, asked, url: server.origin + '/index.html' };
}

// Runs in the page: Date's now is `now`, every other date as it was.
function fixDate(now) {
  const BrowserDate = Date;
  class FixedDate extends BrowserDate {
    constructor(...args) { super(...(args.length ? args : [now])); }
    static now() { return now; }
  }
  window.Date = FixedDate;
}

function watch(page, faults) {
  page.on('dialog', dialog => {
    faults.push('a dialog (' + dialog.type() + '): ' + dialog.message());
    dialog.dismiss().catch(() => {});
  });
  page.on('pageerror', e => faults.push('script error: ' + e.message));
  page.on('console', m => { if (m.type() === 'error') faults.push('console error: ' + m.text()); });
}

// Opens the page (at a hash, if given) and waits until the core is ready.
async function load(t, hash) {
  await t.page.goto(t.url + (hash || ''));
  await ready(t.page);
}

async function ready(page) {
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
}

module.exports = { launch, openContext, load, ready, check, same, Failure, PHONE, DESKTOP };
