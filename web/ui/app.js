// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone page: the calculator, the rate tables, the deposit book and the
// two pictures, on the core compiled from the desktop program's own C++.
// The core makes every figure and word; this file only shows them, keeps
// the saver's book in the browser's storage and draws the pictures.
'use strict';

(function () {
  const $ = id => document.getElementById(id);

  // The page's day: today in China, whatever the phone's time zone. China
  // keeps UTC+8 all year (no summer time since 1991), so the day is UTC's
  // eight hours on; an Intl format for Asia/Shanghai would give the same
  // but costs some 25 ms to make as the page opens.
  const CHINA_OFFSET_MS = 8 * 3600 * 1000;
  function today() {
    return new Date(Date.now() + CHINA_OFFSET_MS).toISOString().slice(0, 10);
  }

  // Words the page says about the browser itself, where the core has none.
  const MOST_NAMED = 5;
  const MOST_BYTES = 8 * 1024 * 1024;
  const KEYS = { book: 'rollover.book', rates: 'rollover.rates', reminded: 'rollover.reminded' };

  let core = null;
  // Every word the page says is the presenters' own (core.texts).
  function word(name) {
    const text = core && core.texts ? core.texts[name] : undefined;
    return typeof text === 'string' ? text : '';
  }

  // ---- Messages: part of the page, each with its title, never a box.

  function say(areaId, title, text) {
    const area = $(areaId);
    const item = document.createElement('div');
    item.className = 'message';
    const heading = document.createElement('strong');
    heading.textContent = title;
    const body = document.createElement('p');
    body.textContent = text;
    const close = document.createElement('button');
    close.type = 'button';
    close.textContent = '知道了';
    close.addEventListener('click', () => item.remove());
    item.append(heading, body, close);
    area.append(item);
  }

  function clearMessages(areaId) {
    $(areaId).replaceChildren();
  }

  function sayAll(areaId, messages) {
    for (const m of messages) say(areaId, m.title, m.text);
  }

  // ---- Storage: the book and the saver's rate file, each written whole.

  const storage = {
    get(key) {
      try {
        return window.localStorage.getItem(key);
      } catch (e) {
        return null;
      }
    },
    // '' when written, or the words of why not; what was stored stays.
    set(key, value) {
      try {
        window.localStorage.setItem(key, value);
        return '';
      } catch (e) {
        const full = e && (e.name === 'QuotaExceededError' || e.code === 22);
        return full ? word('kStorageFull') : word('kStorageRefused');
      }
    },
    remove(key) {
      try {
        window.localStorage.removeItem(key);
        return '';
      } catch (e) {
        return word('kStorageRefused');
      }
    },
  };

  function askToPersist() {
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(() => {});
  }

  function bytesToBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function base64ToBytes(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // ---- Pages: one shown at a time, by the address's fragment.

  const PAGES = ['calc', 'rates', 'book', 'curve', 'help'];
  const NAV = { calc: 'navCalc', rates: 'navRates', book: 'navBook', help: 'navHelp' };

  function showPage() {
    let page = location.hash.slice(1);
    if (!PAGES.includes(page)) page = 'calc';
    if (page === 'curve' && !curveShown) page = 'calc';
    for (const p of PAGES) $(p).hidden = p !== page;
    for (const [p, id] of Object.entries(NAV)) {
      if (p === page) $(id).setAttribute('aria-current', 'page');
      else $(id).removeAttribute('aria-current');
    }
    if (page === 'rates') drawSteps();
    if (page === 'curve') drawCurve();
    else focusCurveOpener();
  }

  // ---- The calculator.

  const FIGURES = ['keptInterest', 'rolledOverInterest', 'difference', 'demandInterestSoFar',
    'fixedInterestSoFar', 'rateOnStart', 'rateToday', 'daysDeposited', 'criticalDay'];
  const SOURCES = ['rateOnStartSource', 'rateTodaySource', 'lastDayToRollOver'];
  let form = null;
  let comparedForm = null;

  function pullForm() {
    form.amount = $('amount').value;
    const checked = document.querySelector('input[name="term"]:checked');
    form.option = checked ? Number(checked.value) : 0;
  }

  function pushForm() {
    if ($('amount').value !== form.amount) $('amount').value = form.amount;
    for (let i = 1; i <= 6; ++i) $('option' + i).checked = form.option === i;
    if (form.startDate && $('startDate').value !== form.startDate) $('startDate').value = form.startDate;
    for (const id of FIGURES) $(id).value = form[id];
    for (const id of SOURCES) $(id).textContent = form[id];
    $('criticalDayBox').hidden = !form.criticalDayShown;
    showVerdict(form.verdict);
  }

  // Said again even when it reads as before, so that a screen reader hears
  // each press's verdict.
  function showVerdict(text) {
    const verdict = $('verdict');
    if (verdict.textContent === text) verdict.textContent = '';
    verdict.textContent = text;
  }

  // The desktop program ends after some messages; the page starts afresh.
  function startAfresh() {
    form = core.newForm();
    comparedForm = null;
    $('calcCurve').disabled = true;
    $('startDate').value = '';
    pushForm();
  }

  function setDateRange() {
    // The picker offers the days the tables answer for, from the first
    // table to today; a day typed outside them is the core's to refuse.
    const range = core.pickableRange(today());
    const first = '2004-10-29', last = today();
    $('startDate').min = range.first > first ? range.first : first;
    $('startDate').max = range.last < last ? range.last : last;
  }

  // A date typed digit by digit passes through other dates on the way
  // ("0002-03-01", "0020-03-01" …): the day is taken once the typing rests,
  // the box is left or 计算 is pressed, never on the way.
  let pendingPick = 0;
  function onDateChanged() {
    clearTimeout(pendingPick);
    pendingPick = setTimeout(takePendingDate, 700);
  }

  function takePendingDate() {
    if (!pendingPick) return;
    clearTimeout(pendingPick);
    pendingPick = 0;
    onDatePicked();
  }

  function onDatePicked() {
    const picked = $('startDate').value;
    if (!picked || picked === form.startDate) return;
    clearMessages('calcMessages');
    pullForm();
    const result = core.pickDate(form, picked, today());
    form = result.form;
    sayAll('calcMessages', result.messages);
    if (result.ended) {
      startAfresh();
      return;
    }
    // A day the core refused leaves the box showing the day in use.
    if (!result.shown) $('startDate').value = form.startDate;
    pushForm();
  }

  function onCalculate() {
    clearMessages('calcMessages');
    // A day still being typed is picked first, its words kept.
    takePendingDate();
    pullForm();
    const result = core.calculate(form, today());
    form = result.form;
    pushForm();
    sayAll('calcMessages', result.messages);
    if (result.ended) {
      startAfresh();
      return;
    }
    // An amount that reads as no number is taken as the desktop takes it,
    // and said.
    const warning = core.amountWarning(form.amount);
    if (warning) say('calcMessages', word('kHintTitle'), warning);
    if (form.compared) comparedForm = Object.assign({}, form);
    $('calcCurve').disabled = !comparedForm;
  }

  function onCalcCurve() {
    if (!comparedForm) return;
    const curve = core.gainCurve(comparedForm, today());
    if (curve) openCurve(curve, curve.title || word('kCurveTitle'), '', '#calcCurve');
  }

  function setUpCalculator() {
    form = core.newForm();
    setDateRange();
    pushForm();
    $('startDate').addEventListener('change', onDateChanged);
    $('startDate').addEventListener('blur', takePendingDate);
    $('calculate').addEventListener('click', onCalculate);
    $('calcCurve').addEventListener('click', onCalcCurve);
    $('amount').addEventListener('keydown', e => {
      if (e.key === 'Enter') onCalculate();
    });
  }

  // The notice's lines are the desktop box's, broken at its width: here
  // they flow at the phone's, an empty line still ending a paragraph.
  function showNotice() {
    const lines = core.notice();
    const paragraphs = lines.join('\n').split(/\n{2,}/).map(p => p.replace(/\n/g, ''));
    $('noticeText').replaceChildren(...paragraphs.filter(p => p).map(text => {
      const p = document.createElement('p');
      p.textContent = text;
      return p;
    }));
    $('notice').hidden = lines.length === 0;
    $('noticeOk').addEventListener('click', () => {
      $('notice').hidden = true;
      $('amount').focus();
    });
  }

  // ---- The rate tables and 利率走势.

  let steps = null;
  let chosenTable = -1;
  let span = 'whole';
  const hiddenLines = new Set();

  function fillTableList() {
    const select = $('tableDate');
    select.replaceChildren();
    const prompt = new Option(word('kPrompt'), '');
    prompt.disabled = true;
    select.append(prompt);
    core.tableDates().forEach((date, i) => select.append(new Option(date, String(i))));
    select.value = '';
    chosenTable = -1;
    steps = core.rateSteps();
    fillRateRows(null);
    fillLegend();
  }

  function fillRateRows(chosen) {
    const rows = $('rateRows');
    rows.replaceChildren();
    steps.names.forEach((name, j) => {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = name;
      const rate = document.createElement('output');
      rate.setAttribute('aria-label', name);
      rate.value = chosen ? chosen.rates[j] : '';
      const days = document.createElement('output');
      if (j > 0) {
        days.setAttribute('aria-label', name + '转存临界天数');
        days.value = chosen ? chosen.breakEvenDays[j - 1] : '';
      }
      const cells = [th, document.createElement('td'), document.createElement('td')];
      cells[1].append(rate);
      if (j > 0) cells[2].append(days);
      tr.append(...cells);
      rows.append(tr);
    });
  }

  function onTableChosen() {
    const position = Number($('tableDate').value);
    chosenTable = position;
    fillRateRows(core.chooseTable(position));
    drawSteps();
  }

  function fillLegend() {
    const legend = $('stepsLegend');
    legend.replaceChildren();
    steps.names.forEach((name, j) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'line' + j;
      b.textContent = name;
      b.setAttribute('aria-pressed', String(!hiddenLines.has(j)));
      b.addEventListener('click', () => {
        if (hiddenLines.has(j)) hiddenLines.delete(j);
        else hiddenLines.add(j);
        b.setAttribute('aria-pressed', String(!hiddenLines.has(j)));
        drawSteps();
      });
      legend.append(b);
    });
  }

  function setSpan(which) {
    span = which;
    $('wholeSpan').setAttribute('aria-pressed', String(which === 'whole'));
    $('lastFiveYears').setAttribute('aria-pressed', String(which === 'five'));
    drawSteps();
  }

  function setUpRates() {
    $('tableDate').addEventListener('change', onTableChosen);
    $('wholeSpan').addEventListener('click', () => setSpan('whole'));
    $('lastFiveYears').addEventListener('click', () => setSpan('five'));
    fillTableList();
  }

  // ---- SVG drawing.

  const SVG = 'http://www.w3.org/2000/svg';
  function svg(name, attributes, parent) {
    const element = document.createElementNS(SVG, name);
    for (const [k, v] of Object.entries(attributes)) element.setAttribute(k, String(v));
    if (parent) parent.append(element);
    return element;
  }
  function svgText(parent, x, y, text, attributes) {
    const t = svg('text', Object.assign({ x, y }, attributes || {}), parent);
    t.textContent = text;
    return t;
  }

  const dayOf = date => Date.UTC(+date.slice(0, 4), +date.slice(5, 7) - 1, +date.slice(8, 10)) / 864e5;
  const dateOfDay = day => new Date(day * 864e5).toISOString().slice(0, 10);

  // A frame of the container's own width: text stays its size on a phone.
  function chartFrame(containerId, label) {
    const box = $(containerId);
    const width = Math.max(280, Math.round(box.clientWidth || 320));
    const fontSize = parseFloat(getComputedStyle(box).fontSize) || 16;
    const height = Math.round(Math.max(220, Math.min(420, width * 0.62)) + fontSize * 2);
    const root = svg('svg', { viewBox: `0 0 ${width} ${height}`, width, height, role: 'img', 'aria-label': label });
    box.replaceChildren(root);
    const left = fontSize * 3.2;
    const plot = { left, right: width - fontSize * 0.8, top: fontSize * 1.2, bottom: height - fontSize * 2.6 };
    return { root, width, height, fontSize, plot };
  }

  // Words in place of a picture: no slider then.
  function chartWords(containerId, text) {
    const box = $(containerId);
    for (const name of ['role', 'tabindex', 'aria-label', 'aria-valuemin', 'aria-valuemax', 'aria-valuenow', 'aria-valuetext'])
      box.removeAttribute(name);
    box.onkeydown = null;
    box.textContent = text;
  }

  function niceStep(range, most) {
    const raw = range / Math.max(1, most);
    const power = Math.pow(10, Math.floor(Math.log10(raw)));
    for (const m of [1, 2, 5, 10]) if (m * power >= raw) return m * power;
    return 10 * power;
  }

  function drawYAxis(frame, low, high, y) {
    const { root, plot, fontSize } = frame;
    const step = niceStep(high - low, Math.max(2, Math.floor((plot.bottom - plot.top) / (fontSize * 2.5))));
    for (let v = Math.ceil(low / step) * step; v <= high + step * 1e-9; v += step) {
      const yy = y(v);
      svg('line', { x1: plot.left, x2: plot.right, y1: yy, y2: yy, class: v === 0 ? 'zero' : 'grid' }, root);
      svgText(root, plot.left - fontSize * 0.3, yy + fontSize * 0.35, String(Number(v.toPrecision(6))), { class: 'tick', 'text-anchor': 'end' });
    }
  }

  function drawYearAxis(frame, from, to, x) {
    const { root, plot, fontSize } = frame;
    const first = +dateOfDay(from).slice(0, 4), last = +dateOfDay(to).slice(0, 4);
    const every = niceStep(Math.max(1, last - first), Math.max(1, Math.floor((plot.right - plot.left) / (fontSize * 3.5))));
    for (let year = Math.ceil(first / every) * every; year <= last; year += Math.max(1, every)) {
      const xx = x(dayOf(year + '-01-01'));
      if (xx < plot.left || xx > plot.right) continue;
      svg('line', { x1: xx, x2: xx, y1: plot.bottom, y2: plot.bottom + fontSize * 0.3, class: 'axis' }, root);
      svgText(root, xx, plot.bottom + fontSize * 1.3, String(year), { class: 'tick', 'text-anchor': 'middle' });
    }
    svg('line', { x1: plot.left, x2: plot.right, y1: plot.bottom, y2: plot.bottom, class: 'axis' }, root);
  }

  // A cursor moved by a tap or by the arrow keys, its readout said below.
  function attachCursor(frame, count, xOfIndex, indexOfX, readout, start) {
    const { root, plot } = frame;
    const line = svg('line', { x1: 0, x2: 0, y1: plot.top, y2: plot.bottom, class: 'cursor', visibility: 'hidden' }, root);
    let at = -1;
    const box = root.parentElement;
    // To assistive technology the picture is a slider over its days or
    // tables, its value the readout.
    box.setAttribute('role', 'slider');
    box.setAttribute('aria-label', root.getAttribute('aria-label'));
    box.setAttribute('aria-valuemin', '0');
    box.setAttribute('aria-valuemax', String(Math.max(0, count - 1)));
    box.removeAttribute('aria-valuenow');
    box.removeAttribute('aria-valuetext');
    const moveTo = i => {
      if (count === 0) return;
      at = Math.max(0, Math.min(count - 1, i));
      const xx = xOfIndex(at);
      line.setAttribute('x1', xx);
      line.setAttribute('x2', xx);
      line.setAttribute('visibility', 'visible');
      box.setAttribute('aria-valuenow', String(at));
      box.setAttribute('aria-valuetext', readout(at));
    };
    root.addEventListener('click', e => {
      const rect = root.getBoundingClientRect();
      moveTo(indexOfX((e.clientX - rect.left) * frame.width / rect.width));
    });
    box.tabIndex = 0;
    box.onkeydown = e => {
      const moves = { ArrowLeft: -1, ArrowRight: 1, ArrowDown: -1, ArrowUp: 1, PageUp: -30, PageDown: 30 };
      if (e.key in moves) moveTo((at < 0 ? start : at) + moves[e.key]);
      else if (e.key === 'Home') moveTo(0);
      else if (e.key === 'End') moveTo(count - 1);
      else return;
      e.preventDefault();
    };
    return moveTo;
  }

  function stepsSpan() {
    const dates = steps.dates;
    const order = dates.map((d, i) => i).sort((a, b) => dayOf(dates[a]) - dayOf(dates[b]));
    const last = Math.max(dayOf(today()), dayOf(dates[order[order.length - 1]]));
    if (span !== 'five') return { order, from: dayOf(dates[order[0]]), to: last };
    const five = core.lastFiveYears(today());
    return { order, from: dayOf(five.from), to: dayOf(five.to) };
  }

  function drawSteps() {
    if (!steps || $('rates').hidden) return;
    $('stepsReadout').textContent = '';
    if (steps.dates.length === 0) {
      chartWords('stepsChart', word('kNoTablesToDraw'));
      return;
    }
    const frame = chartFrame('stepsChart', '利率走势');
    const { order, from, to } = stepsSpan();
    let high = 0;
    steps.rates.forEach((r, j) => { if (!hiddenLines.has(j)) for (const v of r) if (v !== null && v > high) high = v; });
    high = high > 0 ? high * 1.08 : 1;
    const { plot } = frame;
    const x = day => plot.left + (day - from) / Math.max(1, to - from) * (plot.right - plot.left);
    const y = v => plot.bottom - v / high * (plot.bottom - plot.top);
    drawYAxis(frame, 0, high, y);
    drawYearAxis(frame, from, to, x);
    svgText(frame.root, plot.left, frame.fontSize * 0.9, word('kRateAxis'), { class: 'tick' });
    svgText(frame.root, plot.right, frame.height - frame.fontSize * 0.2, word('kTableDateAxis'), { class: 'tick', 'text-anchor': 'end' });
    steps.rates.forEach((rates, j) => { if (!hiddenLines.has(j)) drawStepLine(frame, order, rates, from, to, x, y, 'line' + j); });
    // The chosen table's words above the picture, its line dashed in it:
    // the picture holds only the tables whose date reads.
    const chosenStep = steps.tables.indexOf(chosenTable);
    $('stepsMark').textContent = chosenStep >= 0 ? steps.marks[chosenStep] : '';
    if (chosenStep >= 0) drawTableMark(frame, x, from, to, chosenStep);
    const shown = order.filter((i, k) => dayOf(steps.dates[i]) <= to && (k + 1 >= order.length || dayOf(steps.dates[order[k + 1]]) > from));
    attachCursor(frame, shown.length, k => x(Math.max(from, dayOf(steps.dates[shown[k]]))),
      xx => nearestTable(shown, xx, x, from), k => ($('stepsReadout').textContent = steps.readouts[shown[k]]), shown.length);
  }

  function nearestTable(shown, xx, x, from) {
    let best = 0;
    shown.forEach((i, k) => { if (x(Math.max(from, dayOf(steps.dates[i]))) <= xx) best = k; });
    return best;
  }

  function drawStepLine(frame, order, rates, from, to, x, y, cls) {
    let d = '';
    let pen = false;
    order.forEach((i, k) => {
      const start = Math.max(from, dayOf(steps.dates[i]));
      const end = k + 1 < order.length ? Math.min(to, dayOf(steps.dates[order[k + 1]])) : to;
      const v = rates[i];
      if (v === null || end < from || start > to) {
        pen = false;
        return;
      }
      d += (pen ? 'L' : 'M') + x(start).toFixed(1) + ' ' + y(v).toFixed(1) + 'L' + x(end).toFixed(1) + ' ' + y(v).toFixed(1);
      pen = true;
    });
    if (d) svg('path', { d, class: 'step ' + cls }, frame.root);
  }

  function drawTableMark(frame, x, from, to, step) {
    const day = dayOf(steps.dates[step]);
    if (day < from || day > to) return;
    const xx = x(day);
    svg('line', { x1: xx, x2: xx, y1: frame.plot.top, y2: frame.plot.bottom, class: 'mark' }, frame.root);
  }

  // ---- 收益曲线.

  let curveShown = null;
  // The button that opened the curve, as a selector that finds it again
  // after the cards are drawn anew: the focus goes back to it on 返回.
  let curveOpener = '';

  function openCurve(curve, title, subtitle, opener) {
    curveShown = { curve, title, subtitle };
    curveOpener = opener;
    location.hash = '#curve';
    showPage();
    $('curveTitle').focus();
  }

  function focusCurveOpener() {
    const opener = curveOpener && document.querySelector(curveOpener);
    curveOpener = '';
    if (opener && !opener.closest('[hidden]')) opener.focus();
  }

  function drawCurve() {
    if (!curveShown) return;
    const { curve, title, subtitle } = curveShown;
    $('curveTitle').textContent = title;
    $('curveSubtitle').textContent = subtitle;
    // A curve with nothing to compare has no today's gain to read out: its
    // words say why in place of the picture.
    $('curveReadout').textContent = curve.noComparison ? '' : curve.todayMark || '';
    if (curve.noComparison) {
      showCurveLegend(curve, false);
      chartWords('curveChart', curve.noComparison);
      return;
    }
    const frame = chartFrame('curveChart', title);
    const gains = curve.gains;
    // A deposit of the book draws, beside its best rollover's line, the other
    // rate it weighed: the table's beside an offer's, or the best offer's.
    const other = curve.otherGains || [];
    showCurveLegend(curve, other.length > 0);
    let low = 0, high = 0;
    for (const g of gains.concat(other)) if (g !== null) { low = Math.min(low, g); high = Math.max(high, g); }
    if (high === low) high = low + 1;
    const pad = (high - low) * 0.08;
    low -= pad;
    high += pad;
    const { plot } = frame;
    const start = dayOf(curve.start);
    const x = d => plot.left + (d - 1) / Math.max(1, gains.length - 1) * (plot.right - plot.left);
    const y = v => plot.bottom - (v - low) / (high - low) * (plot.bottom - plot.top);
    drawYAxis(frame, low, high, y);
    drawYearAxis(frame, start + 1, start + gains.length, day => x(day - start));
    svgText(frame.root, plot.left, frame.fontSize * 0.9, word('kGainAxis'), { class: 'tick' });
    svgText(frame.root, plot.right, frame.height - frame.fontSize * 0.2, word('kDateAxis'), { class: 'tick', 'text-anchor': 'end' });
    if (other.length) drawGainLine(frame, other, x, y, 'gain other');
    drawGainLine(frame, gains, x, y, 'gain');
    drawCurveMarks(frame, curve, x, y);
    attachCursor(frame, gains.length, i => x(i + 1), xx => Math.round((xx - plot.left) / (plot.right - plot.left) * (gains.length - 1)),
      i => ($('curveReadout').textContent = curve.readouts[i]), Math.max(0, curve.today - 1));
  }

  // The names of the two lines, each beside its colour; none for one line.
  function showCurveLegend(curve, two) {
    const legend = $('curveLegend');
    legend.hidden = !two;
    legend.replaceChildren();
    if (!two) return;
    for (const [name, cls] of [[curve.gainsName, 'gain'], [curve.otherName, 'gain other']]) {
      const item = document.createElement('li');
      item.className = cls;
      item.textContent = name;
      legend.append(item);
    }
  }

  function drawGainLine(frame, gains, x, y, cls) {
    let d = '';
    let pen = false;
    gains.forEach((g, i) => {
      if (g === null) {
        pen = false;
        return;
      }
      d += (pen ? 'L' : 'M') + x(i + 1).toFixed(1) + ' ' + y(g).toFixed(1);
      pen = true;
    });
    if (d) svg('path', { d, class: cls }, frame.root);
  }

  function drawCurveMarks(frame, curve, x, y) {
    const { root, plot, fontSize } = frame;
    if (curve.lastPayingDay !== null && curve.lastPayingDay !== undefined) {
      const xx = x(curve.lastPayingDay);
      svg('line', { x1: xx, x2: xx, y1: plot.top, y2: plot.bottom, class: 'lastDay' }, root);
      const mark = svgText(root, Math.min(xx, plot.right), plot.bottom - fontSize * 0.4, curve.lastPayingDayText, { class: 'markText', 'text-anchor': xx > (plot.left + plot.right) / 2 ? 'end' : 'start' });
      keepInFrame(frame, mark);
    }
    if (curve.todayGain !== null && curve.todayGain !== undefined) {
      const xx = x(curve.today), yy = y(curve.todayGain);
      svg('circle', { cx: xx, cy: yy, r: fontSize * 0.35, class: 'today' }, root);
      const mark = svgText(root, xx + (xx > (plot.left + plot.right) / 2 ? -6 : 6), yy - fontSize * 0.6, curve.todayMark, { class: 'markText', 'text-anchor': xx > (plot.left + plot.right) / 2 ? 'end' : 'start' });
      keepInFrame(frame, mark);
    }
  }

  // A mark's words moved sideways until they end inside the picture: on a
  // phone a day near the middle leaves less room than the words take.
  function keepInFrame(frame, text) {
    let box;
    try {
      box = text.getBBox();
    } catch (e) {
      return;
    }
    const pad = frame.fontSize * 0.3;
    const shift = box.x + box.width > frame.width - pad ? frame.width - pad - (box.x + box.width)
      : box.x < pad ? pad - box.x : 0;
    if (shift) text.setAttribute('x', String(Number(text.getAttribute('x')) + shift));
  }

  // ---- The deposit book.

  const book = { deposits: [], offers: { demand: null, offers: [] }, undo: [], editing: -1, readOnly: false, unsaved: '' };

  // The new rates as the page first kept them, an array of 7 (活期, then the
  // six terms, each {rate, bank} or null), as it keeps them now.
  function offersOfSeven(seven) {
    const offers = [];
    seven.slice(1).forEach((o, i) => {
      if (o) offers.push({ bank: o.bank, option: i + 1, rate: o.rate, kind: 'time', minimum: 0, lastDay: null });
    });
    return { demand: seven[0], offers };
  }
  let bookView = null;

  function loadBook() {
    const stored = storage.get(KEYS.book);
    if (stored === null) return;
    try {
      const data = JSON.parse(stored);
      const seven = Array.isArray(data.offers) && data.offers.length === 7;
      if (!Array.isArray(data.deposits) || !(seven || (data.offers && Array.isArray(data.offers.offers)))) throw new Error('shape');
      book.deposits = data.deposits;
      book.offers = seven ? offersOfSeven(data.offers) : data.offers;
    } catch (e) {
      // What does not read is never written over.
      book.readOnly = true;
    }
  }

  // The book and its offers as one item: either both are written or neither.
  function saveBook() {
    if (book.readOnly) return;
    const failure = storage.set(KEYS.book, JSON.stringify({ version: 2, deposits: book.deposits, offers: book.offers }));
    book.unsaved = failure;
    if (failure) say('bookMessages', word('kErrorTitle'), word('kBookNotSaved') + failure + '\n' + word('kBookKeptAsItWas'));
  }

  function change(step) {
    if (book.readOnly) return;
    book.undo.push({ deposits: book.deposits.slice(), offers: JSON.parse(JSON.stringify(book.offers)) });
    if (book.undo.length > 100) book.undo.shift();
    step();
    saveBook();
    renderBook();
  }

  function undo() {
    const last = book.undo.pop();
    if (!last || book.readOnly) return;
    clearMessages('bookMessages');
    book.deposits = last.deposits;
    book.offers = last.offers;
    saveBook();
    renderBook();
  }

  function escapeHtml(text) {
    return String(text).replace(/[&<>"]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
  }

  // The book's columns whose whole sentence a card shows in place of the
  // list's short text (the desktop gives it as the cell's tip).
  const AUTO_COLUMN = 5, BEST_COLUMN = 11;

  // A row's texts as its card says them: 最佳选择 as the whole sentence, with
  // the gain and the last day, and 自动转存 as the current round in full.
  function cardTexts(view, i) {
    const row = view.rows[i].slice();
    if (view.bestChoices[i]) row[BEST_COLUMN] = view.bestChoices[i];
    if (view.rounds[i]) row[AUTO_COLUMN] = view.rounds[i];
    return row;
  }

  // The cards, soonest maturity first, each as its markup; a deposit's
  // index rides on its card.
  function cardsHtml(view) {
    const order = view.rows.map((r, i) => i);
    order.sort((a, b) => {
      const ma = view.rows[a][5] || '9999', mb = view.rows[b][5] || '9999';
      return ma < mb ? -1 : ma > mb ? 1 : a - b;
    });
    const disabled = book.readOnly ? ' disabled' : '';
    return order.map(i => {
      const row = cardTexts(view, i);
      // A field with nothing to say is left off: a caption alone reads as
      // something missing.
      const fields = row.map((text, c) => c === 0 || text === '' ? '' :
        `<div class="f${c}"><dt>${escapeHtml(view.headers[c])}</dt><dd>${escapeHtml(text)}</dd></div>`).join('');
      return `<article class="card ${escapeHtml(view.verdicts[i])}" role="listitem" aria-labelledby="card${i}">` +
        `<h3 id="card${i}">${escapeHtml(row[0] || view.headers[0])}</h3><dl>${fields}</dl>` +
        `<div class="buttons"><button type="button" data-act="edit" data-i="${i}"${disabled}>修改</button>` +
        `<button type="button" data-act="delete" data-i="${i}"${disabled}>删除</button>` +
        `<button type="button" data-act="curve" data-i="${i}">曲线</button></div></article>`;
    });
  }

  // The first cards at once, the rest a batch a turn, so that a long book
  // shows its first screen without waiting for its last card.
  const FIRST_CARDS = 40;
  const CARDS_A_TURN = 150;
  let cardsGeneration = 0;
  function showCards(cards) {
    const box = $('cards');
    const generation = ++cardsGeneration;
    box.innerHTML = cards.slice(0, FIRST_CARDS).join('');
    let next = FIRST_CARDS;
    const more = () => {
      if (generation !== cardsGeneration || next >= cards.length) return;
      box.insertAdjacentHTML('beforeend', cards.slice(next, next + CARDS_A_TURN).join(''));
      next += CARDS_A_TURN;
      setTimeout(more, 0);
    };
    setTimeout(more, 0);
  }

  function renderBook() {
    bookView = core.bookView(book.deposits, book.offers, today());
    showCards(cardsHtml(bookView));
    $('totals').textContent = bookView.totals;
    showBanks(bookView.banks);
    $('undo').disabled = book.readOnly || book.undo.length === 0;
    for (const id of ['bank', 'bookAmount', 'bookTerm', 'bookStart', 'bookRate', 'bookAuto', 'add', 'importBook'])
      $(id).disabled = book.readOnly;
    const bar = book.readOnly ? word('kStoredBookUnreadable') : book.unsaved ? word('kNotSavedYet') : '';
    $('bookBar').textContent = bar;
    $('bookBar').hidden = !bar;
    showNewRates();
  }

  // The book by bank: a line per bank, marked past the insurance limit.
  function showBanks(view) {
    $('banks').hidden = view.lines.length === 0;
    $('bankTable').tHead.innerHTML = '<tr>' + view.headers.map(h => `<th scope="col">${escapeHtml(h)}</th>`).join('') + '</tr>';
    $('bankTable').tBodies[0].innerHTML = view.lines.map((line, i) =>
      `<tr${view.above[i] ? ' class="aboveLimit"' : ''}>` +
      line.map((text, c) => c === 0 ? `<th scope="row">${escapeHtml(text)}</th>` : `<td data-caption="${escapeHtml(view.headers[c])}">${escapeHtml(text)}</td>`).join('') +
      '</tr>').join('');
  }

  function onCardButton(e) {
    const button = e.target.closest('button[data-act]');
    if (!button) return;
    const i = Number(button.dataset.i);
    clearMessages('bookMessages');
    if (button.dataset.act === 'delete') {
      change(() => { book.deposits.splice(i, 1); });
      if (book.editing === i) stopEditing();
      $('undo').focus();
    } else if (button.dataset.act === 'edit') {
      startEditing(i);
    } else {
      const made = core.bookCurve(book.deposits, book.offers, today(), i);
      openCurve(made, made.title, made.chartTitle, `button[data-act="curve"][data-i="${i}"]`);
    }
  }

  function startEditing(i) {
    const d = book.deposits[i];
    const row = bookView.rows[i];
    book.editing = i;
    $('bank').value = d.bank;
    $('bookAmount').value = row[1];
    $('bookTerm').value = String(d.option);
    $('bookStart').value = d.start;
    $('bookRate').value = d.rate === null ? '' : row[4];
    $('bookAuto').checked = Boolean(d.autoRollover);
    $('entryTitle').textContent = word('kEditTitle');
    $('add').textContent = word('kSave');
    $('cancelEdit').hidden = false;
    $('bank').focus();
  }

  function stopEditing() {
    book.editing = -1;
    for (const id of ['bank', 'bookAmount', 'bookStart', 'bookRate']) $(id).value = '';
    $('bookAuto').checked = false;
    $('entryTitle').textContent = word('kNewTitle');
    $('add').textContent = word('kAdd');
    $('cancelEdit').hidden = true;
    $('entryProblem').textContent = '';
  }

  function onAdd() {
    const amount = $('bookAmount').value, start = $('bookStart').value, rate = $('bookRate').value;
    clearMessages('bookMessages');
    const problem = core.checkDeposit(amount, start, rate, today());
    $('entryProblem').textContent = problem;
    if (problem) return;
    const deposit = core.typedDeposit($('bank').value, amount, Number($('bookTerm').value), start, rate, $('bookAuto').checked);
    const editing = book.editing;
    change(() => {
      if (editing >= 0) book.deposits[editing] = deposit;
      else book.deposits.push(deposit);
    });
    stopEditing();
    $('bank').focus();
  }

  // ---- 新利率: the demand rate, today's table's or typed, and the offers
  // banks publish, any number a term.

  function buildOffers() {
    $('demandRate').addEventListener('change', commitDemand);
    $('demandBank').addEventListener('change', commitDemand);
    $('demandReset').addEventListener('click', () => {
      change(() => { book.offers.demand = null; });
      $('demandRate').focus();
    });
    $('addOffer').addEventListener('click', onAddOffer);
    for (const id of ['offerBank', 'offerRate', 'offerMinimum', 'offerLastDay'])
      $(id).addEventListener('keydown', e => { if (e.key === 'Enter') onAddOffer(); });
    $('offerList').addEventListener('click', e => {
      const button = e.target.closest('button[data-offer]');
      if (!button) return;
      change(() => { book.offers.offers.splice(Number(button.dataset.offer), 1); });
      $('offerBank').focus();
    });
  }

  function commitDemand() {
    const rate = $('demandRate').value, bank = $('demandBank').value;
    const shown = bookView.newRates.demand;
    if (rate.trim() === '' && bank.trim() === '') {
      if (book.offers.demand) change(() => { book.offers.demand = null; });
      return;
    }
    // The table's own rate left as it was is no typed rate.
    if (!shown.offered && rate === shown.rate && bank.trim() === '') return;
    const problem = core.checkDemandRate(rate);
    $('offerProblem').textContent = problem;
    if (problem) return;
    const typed = core.typedDemandRate(rate, bank);
    if (JSON.stringify(typed) === JSON.stringify(book.offers.demand)) return;
    change(() => { book.offers.demand = typed; });
  }

  function onAddOffer() {
    const fields = {
      bank: $('offerBank').value, option: Number($('offerTerm').value), rate: $('offerRate').value,
      kind: $('offerKind').value, minimum: $('offerMinimum').value, lastDay: $('offerLastDay').value,
    };
    const problem = core.checkOffer(fields);
    $('offerProblem').textContent = problem;
    if (problem) return;
    const offer = core.typedOffer(fields);
    change(() => { book.offers.offers.push(offer); });
    for (const id of ['offerBank', 'offerRate', 'offerMinimum', 'offerLastDay']) $(id).value = '';
    $('offerBank').focus();
  }

  function showNewRates() {
    const r = bookView.newRates.demand;
    const rate = $('demandRate'), bank = $('demandBank');
    if (document.activeElement !== rate) rate.value = r.rate;
    if (document.activeElement !== bank) bank.value = r.offered ? r.bank : '';
    bank.placeholder = r.offered ? '' : r.tableName;
    for (const id of ['demandRate', 'demandBank', 'offerBank', 'offerTerm', 'offerRate', 'offerKind', 'offerMinimum', 'offerLastDay', 'addOffer'])
      $(id).disabled = book.readOnly;
    $('demandReset').disabled = book.readOnly || !r.offered;
    const headers = bookView.newRates.headers;
    const disabled = book.readOnly ? ' disabled' : '';
    $('offerList').innerHTML = bookView.newRates.offers.map((texts, i) =>
      '<li>' + texts.map((t, c) => t ? `<span class="o${c}" title="${escapeHtml(headers[c])}">${escapeHtml(offerText(headers, c, t))}</span>` : '').join(' ') +
      ` <button type="button" data-offer="${i}"${disabled}>删除</button></li>`).join('');
  }

  // The offers' columns a figure alone does not name: the minimum amount and
  // the last day are said with their captions, a rate with its sign.
  const OFFER_RATE = 2, OFFER_MINIMUM = 4, OFFER_LAST_DAY = 5;
  function offerText(headers, column, text) {
    if (column === OFFER_RATE) return text + '%';
    if (column === OFFER_MINIMUM || column === OFFER_LAST_DAY) return headers[column] + ' ' + text;
    return text;
  }

  // ---- Reminders, once a day when the page opens.

  function remind() {
    if (book.deposits.length === 0 || storage.get(KEYS.reminded) === today()) return;
    const text = bookView.reminders;
    if (!text) return;
    storage.set(KEYS.reminded, today());
    $('remindersText').textContent = text;
    $('reminders').hidden = false;
  }

  // The reminders closed, the focus goes on to the page below them rather
  // than to the top of the document: the notice's 确定 when it is up, else
  // the page's heading.
  function closeReminders() {
    $('reminders').hidden = true;
    const page = PAGES.map(p => $(p)).find(section => !section.hidden);
    if (!page) return;
    const next = page.id === 'calc' && !$('notice').hidden ? $('noticeOk') : page.querySelector('h2');
    if (next.tagName === 'H2') next.tabIndex = -1;
    next.focus();
  }

  // ---- Files: export, import, and the saver's own intr.txt.

  function bookFile() {
    return new File([core.bookCsv(book.deposits)], '存单簿.csv', { type: 'text/csv' });
  }

  function download(file) {
    const url = URL.createObjectURL(file);
    const a = document.createElement('a');
    a.href = url;
    a.download = file.name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function canShareFiles() {
    try {
      return !!(navigator.canShare && navigator.share && navigator.canShare({ files: [new File([''], 'a.csv', { type: 'text/csv' })] }));
    } catch (e) {
      return false;
    }
  }

  function onShare() {
    navigator.share({ files: [bookFile()], title: word('kBookTitle') }).catch(e => {
      if (e && e.name !== 'AbortError') say('bookMessages', word('kErrorTitle'), word('kNotExported') + e.message);
    });
  }

  function readChosenFile(input, then) {
    const file = input.files && input.files[0];
    input.value = '';
    if (!file) return;
    clearMessages('bookMessages');
    if (file.size > MOST_BYTES) {
      say('bookMessages', word('kErrorTitle'), word('kNotImported') + file.name + '\n' + word('kFileTooLarge'));
      return;
    }
    file.arrayBuffer().then(buffer => then(file.name, new Uint8Array(buffer)),
      e => say('bookMessages', word('kErrorTitle'), word('kNotImported') + file.name + '\n' + e.message));
  }

  function problemLines(name, problems) {
    const lines = problems.slice(0, MOST_NAMED).map(p => name + '第' + p.line + '行：' + p.text);
    if (problems.length > MOST_NAMED) lines.push(word('kMoreProblems') + (problems.length - MOST_NAMED) + word('kLinesUnread'));
    return lines.join('\n');
  }

  // A file that does not read is refused whole: the book stays as it was.
  // The desktop's 新利率.csv, which reads as no book, gives the new rates.
  function importBook(name, bytes) {
    if (bytes.length === 0) {
      say('bookMessages', word('kErrorTitle'), word('kNotImported') + name + '\n' + word('kEmptyFile'));
      return;
    }
    const read = core.readBook(bytes);
    if (read.problems.length > 0) {
      const offers = core.readOffers(bytes);
      if (offers.problems.length === 0) {
        change(() => { book.offers = offers.offers; });
        $('offersBox').open = true;
        return;
      }
      say('bookMessages', word('kErrorTitle'), word('kNotImported') + '\n' + problemLines(name, read.problems));
      return;
    }
    stopEditing();
    change(() => { book.deposits = read.deposits; });
    $('cards').focus();
  }

  function applyRates(bytes) {
    const result = core.setRateFile(bytes);
    // Tables that would fail the first date pick's check are no tables to
    // run on either.
    let failure = typeof result.failure === 'string' ? result.failure : '';
    if (!failure && result.checked === false) failure = word('kBadGrid');
    return { ok: !failure && result.tables > 0, failure, tables: result.tables };
  }

  function importRates(name, bytes) {
    const tried = applyRates(bytes);
    if (!tried.ok) {
      restoreRates();
      say('bookMessages', word('kErrorTitle'), word('kRatesNotRead') + name + (tried.failure ? '\n' + tried.failure : '') + '\n' + word('kRatesKept'));
      return;
    }
    const failure = storage.set(KEYS.rates, bytesToBase64(bytes));
    if (failure) {
      restoreRates();
      say('bookMessages', word('kErrorTitle'), word('kNotImported') + name + '\n' + failure + '\n' + word('kRatesKept'));
      return;
    }
    ratesChanged();
  }

  // The rates the page runs on: the saver's stored file, or the shipped.
  function restoreRates() {
    const stored = storage.get(KEYS.rates);
    if (stored && applyRates(base64ToBytes(stored)).ok) return true;
    applyRates(null);
    return false;
  }

  function onShippedRates() {
    clearMessages('bookMessages');
    const failure = storage.remove(KEYS.rates);
    if (failure) say('bookMessages', word('kErrorTitle'), failure);
    applyRates(null);
    ratesChanged();
  }

  function showRateFileState() {
    const own = storage.get(KEYS.rates) !== null;
    $('rateFileState').textContent = (own ? word('kOwnRates') : word('kShippedRates')) + core.tableDates().length + word('kTablesCount');
  }

  // ---- 我要用钱: the plan that loses the least interest, from the book.

  function planTableHtml(plan) {
    if (!plan.rows.length) return '';
    const cells = (row, tag) => row.map(text => `<${tag}>${escapeHtml(text)}</${tag}>`).join('');
    return `<thead><tr>${cells(plan.headers, 'th')}</tr></thead><tbody>` +
      plan.rows.map(row => `<tr>${cells(row, 'td')}</tr>`).join('') + '</tbody>';
  }

  function onPlan() {
    const plan = core.withdrawalPlan(book.deposits, book.offers, {
      need: $('needAmount').value, day: $('needDay').value,
      demandHeld: $('demandHeld').value, minLeft: $('minLeft').value,
    });
    $('planProblem').textContent = plan.bad || '';
    $('planTable').innerHTML = planTableHtml(plan);
    $('planTotal').textContent = plan.total;
    $('nextPlans').innerHTML = plan.nextPlans.map(line => `<li>${escapeHtml(line)}</li>`).join('');
    $('planNote').textContent = plan.note;
  }

  function setUpWithdrawal() {
    const words = { withdrawalTitle: 'kWithdrawalTitle', planButton: 'kPlanButton', needAmountLabel: 'kNeedAmount',
      needDayLabel: 'kNeedDay', demandHeldLabel: 'kDemandHeld', minLeftLabel: 'kMinLeft' };
    for (const [id, name] of Object.entries(words)) $(id).textContent = word(name);
    $('needDay').value = today();
    $('planButton').addEventListener('click', onPlan);
    for (const id of ['needAmount', 'needDay', 'demandHeld', 'minLeft'])
      $(id).addEventListener('keydown', e => { if (e.key === 'Enter') onPlan(); });
  }

  function ratesChanged() {
    showRateFileState();
    const amount = form ? $('amount').value : null;
    if (form) {
      startAfresh();
      $('amount').value = amount;
      form.amount = amount;
    }
    setDateRange();
    fillTableList();
    renderBook();
  }

  function setUpBook() {
    loadBook();
    buildOffers();
    $('cards').tabIndex = -1;
    $('cards').addEventListener('click', onCardButton);
    $('add').addEventListener('click', onAdd);
    // Enter adds from every box of the entry, 自动转存 ticked last too.
    for (const id of ['bank', 'bookAmount', 'bookStart', 'bookRate', 'bookAuto'])
      $(id).addEventListener('keydown', e => { if (e.key === 'Enter') onAdd(); });
    $('cancelEdit').addEventListener('click', stopEditing);
    $('undo').addEventListener('click', undo);
    $('export').addEventListener('click', () => download(bookFile()));
    // 导出日历: the desktop's calendar file of the book, for the phone's calendar.
    $('exportCalendar').addEventListener('click', () => {
      const made = core.calendarFile(book.deposits, book.offers, today());
      download(new File([made.bytes], made.name, { type: 'text/calendar' }));
    });
    if (canShareFiles()) {
      const share = document.createElement('button');
      share.type = 'button';
      share.id = 'share';
      share.textContent = word('kShare');
      share.addEventListener('click', onShare);
      $('export').after(share);
    }
    $('importBook').addEventListener('click', () => $('bookFile').click());
    $('bookFile').addEventListener('change', () => readChosenFile($('bookFile'), importBook));
    $('importRates').addEventListener('click', () => $('ratesFile').click());
    $('ratesFile').addEventListener('change', () => readChosenFile($('ratesFile'), importRates));
    $('shippedRates').addEventListener('click', onShippedRates);
    $('remindersOk').addEventListener('click', closeReminders);
    setUpWithdrawal();
    renderBook();
  }

  // ---- Start.

  function registerWorker() {
    if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  let resizeTimer = 0;
  function onResize() {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(() => { drawSteps(); if (!$('curve').hidden) drawCurve(); }, 100);
  }

  async function start() {
    core = await window.RolloverCore();
    core.setGbkDecoder(bytes => new TextDecoder('gbk').decode(bytes));
    restoreRates();
    setUpCalculator();
    setUpRates();
    setUpBook();
    showRateFileState();
    showNotice();
    remind();
    $('curveBack').addEventListener('click', () => history.back());
    window.addEventListener('hashchange', showPage);
    window.addEventListener('resize', onResize);
    $('loading').hidden = true;
    showPage();
    document.body.dataset.ready = 'true';
    askToPersist();
    registerWorker();
  }

  // The page's day, for tests that fix the clock and read it back.
  window.rolloverToday = today;
  document.addEventListener('DOMContentLoaded', () => {
    start().catch(e => {
      $('loading').textContent = '页面没有载入：' + (e && e.message ? e.message : e);
    });
  });
})();
