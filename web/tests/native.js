// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own answers, for the page's tests to hold the page to: the
// native scenario runner (tests/golden/runner.cpp) for figures and words,
// and the native book store (book_file_tool.cpp) for the book's file. Both
// are built in build-web-native/ by scripts/web.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const ROOT = path.resolve(__dirname, '..', '..');
const NATIVE = path.resolve(process.env.ROLLOVER_NATIVE || path.join(ROOT, 'build-web-native'));
const RUNNER = path.join(NATIVE, 'tests', 'scenario_runner');
const BOOK_TOOL = path.join(NATIVE, 'tests', 'book_file_tool');
const SHIPPED = path.join(ROOT, 'data', 'intr.txt');

function need(file) {
  if (!fs.existsSync(file)) throw new Error('no native build at ' + file + ' (scripts/web builds it)');
  return file;
}

// The runner's blocks for the scenarios given: per scenario, per step
// ("-- calculate" and so on), its "key: value" lines as an object.
function runScenarios(scenarios) {
  const input = scenarios.map(s => JSON.stringify(s)).join('\n') + '\n';
  const out = execFileSync(need(RUNNER), [SHIPPED], { input, encoding: 'utf8' });
  const blocks = {};
  let block = null, step = null;
  for (const line of out.split('\n')) {
    if (line.startsWith('== ')) { block = blocks[line.slice(3)] = { '': {} }; step = block['']; continue; }
    if (line.startsWith('-- ')) { step = block[line.slice(3)] = {}; continue; }
    const colon = line.indexOf(': ');
    if (step && colon > 0) step[line.slice(0, colon)] = line.slice(colon + 2);
    else if (step && line.endsWith(':')) step[line.slice(0, -1)] = '';
  }
  return blocks;
}

// The main window's values after a date click on start and 计算, as the
// desktop's presenters leave them. The runner writes \ escapes for
// control characters; the figures and words here have none.
function press(amount, option, start, today) {
  const s = { id: 'press', kind: 'press', rates: 'shipped', amount, option, start, today };
  return runScenarios([s]).press.calculate;
}

// What the book window says of a deposit typed so, or '' when it takes it.
function typedDepositProblem(amount, start, rate, today) {
  const s = { id: 'typed', kind: 'input', texts: [], typed: [{ amount, start, rate }], today };
  const said = runScenarios([s]).typed['']['typed[0]'];
  return said === '(none)' ? '' : JSON.parse(said);
}

// The desktop's lines by bank of a book typed so ({bank, amount, term,
// start, rate} as texts), on a day: one list of texts a bank.
function bankLines(deposits, today) {
  const s = { id: 'banks', kind: 'book', rates: 'shipped', deposits, offers: [], today, banks: 1 };
  const block = runScenarios([s]).banks[''];
  const lines = [];
  for (let i = 0; ('bank[' + i + ']') in block; ++i) lines.push(JSON.parse(block['bank[' + i + ']']));
  return lines;
}

function tempFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'rollover-web-book-'));
}

// The deposits the desktop program reads from a 存单簿.csv's bytes, as
// {deposits: [{bank, amount, option, start, rate}], problems: [{line, text}]}.
function readDesktopBook(bytes) {
  const folder = tempFolder();
  try {
    fs.writeFileSync(path.join(folder, '存单簿.csv'), bytes);
    let out = '', err = '';
    try {
      out = execFileSync(need(BOOK_TOOL), ['read', folder], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (e) {
      if (e.status !== 1) throw e;
      err = e.stderr;
    }
    const deposits = out.split('\n').filter(Boolean).map(line => {
      const f = line.split('\t');
      return { bank: f[0], amount: Number(f[1]), option: Number(f[2]), start: f[3], rate: f[4] === '' ? null : Number(f[4]), autoRollover: f[5] === '1' };
    });
    const problems = err.split('\n').filter(l => l.startsWith('problem ')).map(l => {
      const m = /^problem (\d+) (.*)$/.exec(l);
      return { line: Number(m[1]), text: m[2] };
    });
    return { deposits, problems };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The bytes of 存单簿.csv as the desktop program saves these deposits.
function writeDesktopBook(deposits) {
  const folder = tempFolder();
  try {
    const input = deposits.map(d => [d.bank, String(d.amount), String(d.option), d.start,
      d.rate === null ? '' : String(d.rate), d.autoRollover ? '1' : '0'].join('\t') + '\n').join('');
    execFileSync(need(BOOK_TOOL), ['write', folder], { input });
    return fs.readFileSync(path.join(folder, '存单簿.csv'));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The book tool's input lines for deposits and offers as the page keeps them.
function bookLines(deposits, offers) {
  const depositLines = deposits.map(d => [d.bank, String(d.amount), String(d.option), d.start,
    d.rate === null ? '' : String(d.rate), d.autoRollover ? '1' : '0'].join('\t') + '\n');
  const offerLines = (offers || []).map(o => ['offer', o.bank, String(o.option), String(o.rate),
    o.kind, String(o.minimum), o.lastDay || ''].join('\t') + '\n');
  return depositLines.concat(offerLines).join('');
}

// What the book tool says of a book saved by the desktop, on `today` at the
// shipped tables.
function withDesktopBook(what, deposits, offers, today) {
  const folder = tempFolder();
  try {
    execFileSync(need(BOOK_TOOL), ['write', folder], { input: bookLines(deposits, offers) });
    return execFileSync(need(BOOK_TOOL), [what, folder, SHIPPED, today]);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The bytes of the calendar file the desktop's 导出日历 writes for these
// deposits on `today`, at the shipped tables.
function desktopCalendar(deposits, today) {
  return withDesktopBook('calendar', deposits, [], today);
}

// The book window's words for each deposit of a book with these offers on
// `today`: {best, round, gainsName, otherName, otherDays}, best the whole
// 最佳选择 sentence with its insurance mark, round the current round of a
// deposit rolled on by itself, and the names of its curve's two lines.
function desktopRows(deposits, offers, today) {
  return withDesktopBook('rows', deposits, offers, today).toString('utf8').split('\n').filter(Boolean).map(line => {
    const [best, round, gainsName, otherName, otherDays] = line.split('\t');
    return { best, round, gainsName, otherName, otherDays: Number(otherDays) };
  });
}

module.exports = { press, typedDepositProblem, bankLines, readDesktopBook, writeDesktopBook, desktopCalendar, desktopRows, ROOT };
