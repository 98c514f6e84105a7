// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for rollover-core.js while the page is made: the same calls,
// answered with canned or roughly worked-out values. Never shipped.
'use strict';
(function () {
  const TABLES = [
    ["2004-10-29", "0.72", "1.71", "2.07", "2.25", "2.70", "3.24", "3.60"],
    ["2006-08-19", "0.72", "1.80", "2.25", "2.52", "3.06", "3.69", "4.14"],
    ["2007-03-18", "0.72", "1.98", "2.43", "2.79", "3.33", "3.96", "4.41"],
    ["2007-05-19", "0.72", "2.07", "2.61", "3.06", "3.69", "4.41", "4.95"],
    ["2007-07-21", "0.81", "2.34", "2.88", "3.33", "3.96", "4.68", "5.22"],
    ["2007-08-22", "0.81", "2.61", "3.15", "3.60", "4.23", "4.95", "5.49"],
    ["2007-09-15", "0.81", "2.88", "3.42", "3.87", "4.50", "5.22", "5.76"],
    ["2007-12-21", "0.72", "3.33", "3.78", "4.14", "4.68", "5.40", "5.85"],
    ["2008-10-09", "0.72", "3.15", "3.51", "3.87", "4.41", "5.13", "5.58"],
    ["2008-10-30", "0.72", "2.88", "3.24", "3.60", "4.14", "4.77", "5.13"],
    ["2008-11-27", "0.36", "1.98", "2.25", "2.52", "3.06", "3.60", "3.87"],
    ["2008-12-23", "0.36", "1.71", "1.98", "2.25", "2.79", "3.33", "3.60"],
    ["2010-10-20", "0.36", "1.91", "2.20", "2.50", "3.25", "3.85", "4.20"],
    ["2010-12-26", "0.36", "2.25", "2.50", "2.75", "3.55", "4.15", "4.55"],
    ["2011-02-09", "0.40", "2.60", "2.80", "3.00", "3.90", "4.50", "5.00"],
    ["2011-04-06", "0.50", "2.85", "3.05", "3.25", "4.15", "4.75", "5.25"],
    ["2011-07-07", "0.50", "3.10", "3.30", "3.50", "4.40", "5.00", "5.50"],
    ["2012-06-08", "0.40", "2.85", "3.05", "3.25", "4.10", "4.65", "5.10"],
    ["2012-07-06", "0.35", "2.60", "2.80", "3.00", "3.75", "4.25", "4.75"],
    ["2014-11-22", "0.35", "2.35", "2.55", "2.75", "3.35", "4.00", ""],
    ["2015-03-01", "0.35", "2.10", "2.30", "2.50", "3.10", "3.75", ""],
    ["2015-05-11", "0.35", "1.85", "2.05", "2.25", "2.85", "3.50", ""],
    ["2015-06-28", "0.35", "1.60", "1.80", "2.00", "2.60", "3.25", ""],
    ["2015-08-26", "0.35", "1.35", "1.55", "1.75", "2.35", "3.00", ""],
    ["2015-10-24", "0.30", "1.35", "1.55", "1.75", "2.25", "2.75", "2.75"],
    ["2022-09-15", "0.25", "1.25", "1.45", "1.65", "2.15", "2.60", "2.65"],
    ["2023-06-08", "0.20", "1.25", "1.45", "1.65", "2.05", "2.45", "2.50"],
    ["2023-09-01", "0.20", "1.25", "1.45", "1.55", "1.85", "2.20", "2.25"],
    ["2023-12-22", "0.20", "1.15", "1.35", "1.45", "1.65", "1.95", "2.00"],
    ["2024-07-25", "0.15", "1.05", "1.25", "1.35", "1.45", "1.75", "1.80"],
    ["2024-10-18", "0.10", "0.80", "1.00", "1.10", "1.20", "1.50", "1.55"],
    ["2025-05-20", "0.05", "0.65", "0.85", "0.95", "1.05", "1.25", "1.30"]
  ];
  const TERMS = [['三月', 90, 3, '三个月'], ['六月', 180, 6, '六个月'], ['一年', 365, 12, '一年期'],
    ['二年', 730, 24, '二年期'], ['三年', 1095, 36, '三年期'], ['五年', 1820, 60, '五年期']];
  const NAMES = ['活期'].concat(TERMS.map(t => t[0]));
  const HEADERS = ['银行或备注', '金额', '存期', '起存日', '存入利率', '到期日', '到期利息',
    '转存后利息', '今天转存多得', '结论', '最晚转存日', '剩余天数'];
  const texts = {
    kErrorTitle: '出错了', kNoticeTitle: '注意', kHintTitle: '提示', kBookTitle: '存单簿',
    kTaxed: '所选日期需征收利息税！', kFuture: '未来是否加息，我也不知道！',
    kTooOld: '存得太久，你发财了！', kChooseStartDate: '请选择起存日期', kChooseTerm: '请选择存期',
    kBadRate: '利率应为不小于0的数字，例如 1.30', kBookNotSaved: '存单簿没有保存：',
    kBookKeptAsItWas: '上次保存的文件没有改动。', kWholeSpan: '全部', kLastFiveYears: '近五年',
    kNoTablesToDraw: '没有可以画出的利率表', kNotExported: '没有导出：',
  };
  let tables = TABLES;
  let gbk = null;
  const num = x => String(Number(x.toPrecision(15)));
  const money = x => x.toFixed(2);
  const day = s => Date.UTC(+s.slice(0, 4), +s.slice(5, 7) - 1, +s.slice(8, 10)) / 864e5;
  const dateText = d => new Date(d * 864e5).toISOString().slice(0, 10);
  const tableOn = s => { let k = -1; tables.forEach((t, i) => { if (t[0] <= s) k = i; }); return k; };
  const addMonths = (s, m) => {
    let y = +s.slice(0, 4), mo = +s.slice(5, 7) - 1 + m; const d = +s.slice(8, 10);
    y += Math.floor(mo / 12); mo %= 12;
    const last = new Date(Date.UTC(y, mo + 1, 0)).getUTCDate();
    return new Date(Date.UTC(y, mo, Math.min(d, last))).toISOString().slice(0, 10);
  };
  const curve = (start, amount, oldRate, newRate, demand, termDays, today) => {
    const gains = [], readouts = [];
    const days = day(today) - day(start);
    let last = null;
    for (let d = 1; d < termDays; d++) {
      const g = amount * (d * demand + (termDays - d) * newRate) / 36500 - amount * oldRate * termDays / 36500;
      gains.push(g);
      if (g > 0) last = d;
      readouts.push(dateText(day(start) + d) + '转存，收益' + num(Math.round(g * 10) / 10) + '元');
    }
    const todayGain = days >= 1 && days < termDays ? gains[days - 1] : null;
    return { start, gains, today: days, todayGain, todayGainText: todayGain === null ? '' : num(todayGain),
      lastPayingDay: last, lastPayingDayText: last ? '最晚在' + dateText(day(start) + last) + '转存仍然划算' : '',
      noComparison: '', todayMark: todayGain === null ? '' : '今天转存：' + num(Math.round(todayGain * 10) / 10) + '元',
      readouts, title: '收益曲线' };
  };
  const core = {
    texts,
    setGbkDecoder(fn) { gbk = fn; },
    setRateFile(bytes) {
      if (!bytes) { tables = TABLES; return { tables: tables.length, checked: true, failure: null }; }
      let text = new TextDecoder('utf-8', { fatal: false }).decode(bytes);
      if (text.includes('\ufffd') && gbk) text = gbk(bytes);
      const parts = text.split('人民币存款利率表').slice(1).map(p => {
        const l = p.split(/\r?\n/).map(x => x.trim());
        return [l[0]].concat(l.slice(1, 8));
      });
      tables = parts;
      return { tables: parts.length, checked: parts.length > 0 && parts[0][1] === '0.72', failure: null };
    },
    shippedRateFile() { return new TextEncoder().encode(TABLES.map(t => '人民币存款利率表' + t.join('\r\n')).join('\r\n\r\n')); },
    notice() {
      return ['友情提示', '本程序收录了由' + tables[0][0].replace(/-/g, '.') + '至' +
        tables[tables.length - 1][0].replace(/-/g, '.') + '人民银', '行公布的存款利率表，结果仅供参考。'];
    },
    newForm() {
      return { startDate: '', rolledOverInterest: '', keptInterest: '', difference: '', amount: '10000',
        rateToday: '', daysDeposited: '', rateOnStart: '', demandInterestSoFar: '', fixedInterestSoFar: '',
        criticalDay: '', verdict: '', criticalDayShown: false, lastDayToRollOver: '', rateOnStartSource: '',
        rateTodaySource: '', outOfDateSaid: false, compared: false, option: 0, tableCount: tables.length,
        termRow: 0, startTable: 0, todayTable: 0, daysFromReference: 0, daysToToday: 0 };
    },
    pickableRange() { return { first: '1915-09-30', last: '2094-07-16' }; },
    pickDate(form, picked, today) {
      form = Object.assign({}, form);
      if (picked < '1915-09-30' || picked > '2094-07-16') return { form, shown: false, ended: false, messages: [] };
      if (picked > today) return { form, shown: false, ended: true, messages: [{ title: '注意', text: texts.kFuture }] };
      if (picked < '2004-10-29') return { form, shown: false, ended: true, messages: [{ title: '注意', text: texts.kTooOld }] };
      form.startDate = picked;
      form.daysToToday = day(today) - day(picked);
      const messages = picked >= '2004-10-30' && picked <= '2008-10-08' ? [{ title: '注意', text: texts.kTaxed }] : [];
      return { form, shown: true, ended: false, messages };
    },
    calculate(form, today) {
      form = Object.assign({}, form);
      if (!form.startDate) return { form, ended: false, messages: [{ title: '提示', text: texts.kChooseStartDate }] };
      if (!form.option) return { form, ended: false, messages: [{ title: '提示', text: texts.kChooseTerm }] };
      const t = TERMS[form.option - 1];
      const d = day(today) - day(form.startDate);
      if (d >= t[1]) return { form, ended: true, messages: [{ title: '注意', text: '您的存款已经到期，请重新选择起存日期。' }] };
      const a = parseFloat(form.amount) || 0;
      const s = tableOn(form.startDate), n = tableOn(today);
      const r0 = +tables[s][form.option + 1], r1 = +tables[n][form.option + 1], q = +tables[n][1];
      const kept = a * r0 * t[1] / 36500, rolled = a * (d * q + (t[1] - d) * r1) / 36500;
      let rises = 0;
      for (let i = s + 1; i <= n; i++) if (+tables[i][form.option + 1] > +tables[i - 1][form.option + 1]) rises++;
      let crit = null;
      for (let i = 1; i < t[1]; i++) if (a * (i * q + (t[1] - i) * r1) / 36500 < kept) { crit = i; break; }
      Object.assign(form, { keptInterest: num(kept), rolledOverInterest: num(rolled),
        difference: num(+num(rolled) - +num(kept)), rateOnStart: tables[s][form.option + 1], rateToday: tables[n][form.option + 1],
        daysDeposited: String(d), demandInterestSoFar: num(a * d * q / 36500), fixedInterestSoFar: num(a * d * r0 / 36500),
        verdict: (rises ? '已加息' + rises + '次，' : '没有加息,') + (rolled - kept > 0 ? '转存比较好！' : '还是不要转存了！'),
        criticalDayShown: rises > 0, criticalDay: rises > 0 ? (crit ? String(crit) : '无') : '',
        lastDayToRollOver: crit ? '最晚在' + dateText(day(form.startDate) + crit - 1) + '转存仍然划算' : '',
        rateOnStartSource: tables[s][0] + '起执行的' + t[3] + '利率', rateTodaySource: tables[n][0] + '起执行的' + t[3] + '利率',
        compared: true });
      return { form, ended: false, messages: [] };
    },
    gainCurve(form, today) {
      if (!form.compared) return null;
      const t = TERMS[form.option - 1];
      const n = tableOn(today);
      return curve(form.startDate, parseFloat(form.amount), +form.rateOnStart, +form.rateToday, +tables[n][1], t[1], today);
    },
    tableDates() { return tables.map(t => t[0]); },
    chooseTable(p) {
      const t = tables[p], prev = tables[p - 1];
      return { rates: t.slice(1), breakEvenDays: TERMS.map((x, i) => prev && +t[i + 2] > +prev[i + 2] ? String(Math.round(x[1] / 2)) : '') };
    },
    rateSteps() {
      return { tables: tables.map((t, i) => i), dates: tables.map(t => t[0]), names: NAMES,
        rates: NAMES.map((x, j) => tables.map(t => t[j + 1] === '' ? null : +t[j + 1])),
        readouts: tables.map(t => t[0] + '起：' + NAMES.map((x, j) => x + (t[j + 1] === '' ? '—' : +t[j + 1])).join(' ')),
        marks: tables.map(t => t[0] + '起执行的利率表') };
    },
    lastFiveYears(today) { return { from: (+today.slice(0, 4) - 5) + today.slice(4), to: today }; },
    readBook(bytes) {
      const text = new TextDecoder().decode(bytes).replace(/^\ufeff/, '');
      const lines = text.split(/\r?\n/);
      const deposits = [], problems = [];
      if (!/^银行或备注,/.test(lines[0])) problems.push({ line: 1, text: '表头不对' });
      lines.slice(1).forEach((l, i) => {
        if (!l) return;
        const f = l.split(',');
        const option = TERMS.findIndex(t => t[0] === f[2]) + 1;
        if (f.length < 5 || !(+f[1] > 0) || !option || !/^\d{4}-\d\d-\d\d$/.test(f[3])) problems.push({ line: i + 2, text: '金额“' + f[1] + '”不是大于0的数字' });
        else deposits.push({ bank: f[0], amount: +f[1], option, start: f[3], rate: f[4] === '' ? null : +f[4] });
      });
      return { deposits: problems.length ? [] : deposits, problems };
    },
    readOffers() { return { offers: [null, null, null, null, null, null, null], problems: [] }; },
    bookCsv(deposits) {
      return new TextEncoder().encode('\ufeff银行或备注,金额,存期,起存日,存入利率\r\n' + deposits.map(d =>
        [d.bank, money(d.amount), TERMS[d.option - 1][0], d.start, d.rate === null ? '' : money(d.rate)].join(',') + '\r\n').join(''));
    },
    offersCsv() { return new Uint8Array(0); },
    calendarFile(deposits, offers, today) { return { bytes: new Uint8Array(0), name: '存单簿日历-' + today + '.ics' }; },
    checkDeposit(amount, start, rate, today) {
      if (!(+amount > 0)) return '金额应为大于0的数字，例如 10000';
      if (+amount > 1e12) return '金额太大：最多1000000000000元';
      if (!/^\d{4}-\d\d-\d\d$/.test(start)) return '起存日应写成年-月-日，例如 2026-03-01';
      if (start > today) return '起存日不能晚于今天';
      if (rate !== '' && !(+rate >= 0)) return texts.kBadRate;
      return '';
    },
    typedDeposit(bank, amount, option, start, rate) {
      return { bank: bank.replace(/\s+/g, ' ').trim(), amount: +amount, option, start, rate: rate === '' ? null : +rate };
    },
    checkOffer(rate) { return rate === '' || +rate >= 0 ? '' : texts.kBadRate; },
    typedOffer(rate, bank) { return rate === '' ? null : { rate: +rate, bank: bank.trim() }; },
    bookView(deposits, offers, today) {
      const n = tableOn(today);
      const newRates = NAMES.map((x, j) => offers[j] ? { rate: money(offers[j].rate), offered: true, bank: offers[j].bank, tableName: '' }
        : { rate: money(+tables[n][j + 1]), offered: false, bank: '', tableName: tables[n][0] + '起执行' });
      const verdicts = [], daysLeft = [], reminders = [];
      const rows = deposits.map(d => {
        const t = TERMS[d.option - 1];
        const rate = d.rate === null ? +tables[tableOn(d.start)][d.option + 1] : d.rate;
        const maturity = addMonths(d.start, t[2]);
        const left = day(maturity) - day(today);
        const nr = +newRates[d.option].rate, q = +newRates[0].rate, dd = day(today) - day(d.start);
        const kept = d.amount * rate * t[1] / 36500, rolled = d.amount * (dd * q + (t[1] - dd) * nr) / 36500;
        const kind = left <= 0 ? 'matured' : rolled > kept ? 'rollOver' : 'keep';
        verdicts.push(kind); daysLeft.push(left);
        if (left <= 30) reminders.push(d.bank + ' ' + money(d.amount) + '元 ' + t[0] + (left <= 0 ? '已到期' : left + '天后到期'));
        return [d.bank, money(d.amount), t[0], d.start, money(rate), maturity, money(kept),
          kind === 'matured' ? '' : money(rolled), kind === 'matured' ? '' : money(rolled - kept),
          { rollOver: '转存', keep: '不转存', matured: '已到期' }[kind], '', String(Math.max(left, 0))];
      });
      const total = deposits.reduce((s, d) => s + d.amount, 0);
      return { headers: HEADERS, rows, verdicts, daysLeft, names: NAMES, newRates,
        totals: '共' + deposits.length + '笔，金额合计' + money(total) + '元',
        reminders: reminders.length ? '存单簿提醒：\n' + reminders.join('\n') : '' };
    },
    bookCurve(deposits, offers, today, index) {
      const d = deposits[index], t = TERMS[d.option - 1], v = core.bookView(deposits, offers, today);
      const rate = +v.rows[index][4];
      const c = curve(d.start, d.amount, rate, +v.newRates[d.option].rate, +v.newRates[0].rate, t[1], today);
      c.title = '收益曲线：' + d.bank + ' ' + money(d.amount) + '元 ' + t[0];
      c.chartTitle = '存入利率' + money(rate) + '%，按新利率' + v.newRates[d.option].rate + '%';
      return c;
    },
  };
  window.RolloverCore = () => Promise.resolve(core);
})();
