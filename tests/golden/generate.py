#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/golden/scenarios.jsonl: the cases of the unit tests' tables,
written as scenarios for the scenario runner, then a few thousand made up
from a fixed seed. Standard library only; the same file on every run.

    python3 tests/golden/generate.py
"""

import calendar
import datetime
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SHIPPED = open(os.path.join(ROOT, "data", "intr.txt"), "rb").read()
SHIPPED_LINES = SHIPPED.split(b"\r\n")
HEADING = "人民币存款利率表"
CAPTIONS = ["三月", "六月", "一年", "二年", "三年", "五年"]
OFFER_NAMES = ["活期"] + CAPTIONS
BOM = b"\xef\xbb\xbf"
DEPOSIT_HEADER = "银行或备注,金额,存期,起存日,存入利率"
NEW_RATES_HEADER = "期限,利率,银行"

scenarios = []


def add(kind, name, **fields):
    scenarios.append(dict(id=name, kind=kind, **fields))


def day(y, m, d):
    return datetime.date(y, m, d)


def iso(date):
    return date.isoformat()


def gbk(text):
    return text.encode("gbk")


def hexof(data):
    return data.hex()


# ---------------------------------------------------------------------------
# Rate files as the tests write them.


def rates(demand, one_year, five_years="5.25"):
    """Seven rates: demand, 3 and 6 months, 1, 2, 3 and 5 years."""
    return [demand, "2.60", "2.80", one_year, "3.90", "4.50", five_years]


def table_text(date, rate_lines, eol="\r\n"):
    return HEADING + date + eol + "".join(r + eol for r in rate_lines)


def grid_bytes(tables, eol="\r\n"):
    """Tables of [date, seven rates] in GBK, as the tests' fixtures write them."""
    return gbk("".join(table_text(t[0], t[1:], eol) for t in tables))


def grid_spec(tables):
    return {"bytes_hex": hexof(grid_bytes(tables))}


def shipped_text_lines():
    return [line.decode("gbk") for line in SHIPPED_LINES]


def heading_line(date):
    return shipped_text_lines().index(HEADING + date)


def shipped_with_table_line(date, row, text):
    """The shipped file with one line of the table of `date` replaced."""
    line = heading_line(date) + row
    replaced = HEADING + text if row == 0 else text
    return {"rates": "shipped", "edits": [{"op": "replace", "line": line, "hex": hexof(gbk(replaced))}]}


def two_tables():
    return grid_spec([["2011-01-15"] + rates("0.72", "3.00"), ["2011-03-01"] + rates("0.50", "3.50")])


def steps_set_start(start, days, option, presses=1):
    """The values a date click leaves, without its checks, as the tests set them."""
    steps = [{"do": "option", "option": option}, {"do": "set_start", "day": iso(start), "days": days}]
    return steps + [{"do": "calculate"}] * presses + [{"do": "curve"}]


# ---------------------------------------------------------------------------
# The unit tests' tables.


def suite_value_texts():
    amounts = ["", "10000", " 1 0000 ", "\t1\n00", "1 e 3", "1,000", "12abc", "abc", "1e3", "1D2",
               "25E-1", "7e", "-5", "+5", "&H10", "&h1f", "&H1G", "&O17", "&O19", "&O",
               "&HFFFFFFFFFFFFFFFFFFFF", "&H200000000000018", "&H20000000000001801",
               "&H20000000000001000", "&O10000000000000000031", "&H" + "0" * 40 + "10",
               "&H1" + "0" * 300, "2.5.1", ".5", "-", "+.", "１２", "1e400", "-1e400", "1e-400",
               "1e99999999999999999999", "9" * 10000, "0." + "0" * 400 + "1e500"]
    add("values", "suite.value_text.readAmount", texts=amounts)
    numbers = [" 2.25 ", "0.720", "-3.5", "+3.5", "5.", ".5", "1e3", "1e309", "", "   ", ".",
               "1e", "5.25D0", "1d3", "&H10", "３.２５", "1,000", "2.25 %", "2. 25", "\t2.25",
               "NaN", "inf"]
    add("values", "suite.value_text.readNumber", texts=numbers)
    dates = ["2004 - 10 - 29", "2004-10-29", "  2004-10-29 ", "2011/07/07", "2011-7-7",
             "9999-12-31", "2008-02-29", "", "2011-02-30", "2011-02-29", "2011-13-01",
             "0000-01-01", "11-7-7", "2011-07/07", "20110707", "2011-07-07调整", "2011-07-007"]
    add("values", "suite.value_text.readDate", texts=dates,
        dates=[{"from": "2004-10-29", "to": "2019-06-17"}, {"from": "1915-01-01", "to": "2004-10-29"},
               {"from": "9999-12-31", "to": "2004-10-29"}])
    texts = [repr(1 / 3), repr(2 / 3), repr(100 / 3), "325", "-12.5", "0.5", "0", "-0",
             repr(0.1 + 0.2), "999999999999999", repr(123456789012345.6), repr(999999999999999.9),
             "1e15", "1234567890123456", "-1e100", "0.0001", "0.00001", "-1.5e-10",
             repr(10000 * ((100.0 * 0.5) / 36500 + (265.0 * 3.5) / 36500)), "inf", "-inf", "nan",
             "1.7976931348623157e308", "5e-324", "2147483647", "-2147483648", "1e300"]
    add("values", "suite.value_text.numberText", numbers=texts)
    lines = [b"3.50", gbk(HEADING), HEADING.encode(), gbk("利率"), b"ab\xe4\xba", b"\x81\x20x",
             b"3.50\xb0", b"\xb0", b"a\0b", gbk(HEADING + "2011-07-07"),
             gbk(" x" + HEADING + "1" + HEADING + "2 "), gbk(HEADING + "2011-07-07起"),
             b"\xb0" + gbk(HEADING), b""]
    add("values", "suite.rate_grid.decodesLineByLine", lines_hex=[hexof(line) for line in lines])


def suite_rate_grid():
    first = rates("0.72", "2.25", "3.60")
    second = rates("0.36", "2.50", "4.20")
    for name, eol, after in [("CR LF", "\r\n", ""), ("CR LF, final empty line", "\r\n", "\r\n"),
                             ("lone CR", "\r", ""), ("lone LF", "\n", ""),
                             ("lone LF, final empty line", "\n", "\n")]:
        data = gbk(table_text("2004-10-29", first, eol) + table_text("2010-10-20", second, eol) + after)
        add("tables", "suite.rate_grid.lineEnds." + name, bytes_hex=hexof(data))
    for name, title, comment in [("title line", "中国人民银行公布\r\n", ""),
                                 ("comment after the seventh rate", "", "注：自当日起执行\r\n\r\n"),
                                 ("title with 利率表", "历年利率表\r\n", ""),
                                 ("comment with 利率表", "", "以上为调整后的利率表\r\n")]:
        data = gbk(title + table_text("2004-10-29", first) + comment + table_text("2010-10-20", second)
                   + comment)
        add("tables", "suite.rate_grid.linesOutsideTables." + name, bytes_hex=hexof(data))
    lines = rates("0.72", "  3.25  ")
    lines[1] = "\t2.60"
    lines[2] = "2.80\u3000"
    add("tables", "suite.rate_grid.trimsSpacesOnly",
        bytes_hex=hexof(gbk("  " + table_text("2004-10-29  ", lines))))
    add("tables", "suite.rate_grid.blankBetweenHeadingAndDate",
        bytes_hex=hexof(gbk(table_text(" 2004-10-29", rates("0.72", "2.25")))))
    six = rates("0.72", "2.25")[:6]
    five = six[:5]
    for name, text in [("six rates", table_text("2004-10-29", six)),
                       ("five rates", table_text("2004-10-29", five)),
                       ("cut by the next heading",
                        table_text("2004-10-29", five) + table_text("2006-08-19", six))]:
        add("tables", "suite.rate_grid.shortLastTable." + name, bytes_hex=hexof(gbk(text)))
    add("tables", "suite.rate_grid.headingCutsItsLine",
        bytes_hex=hexof(gbk(HEADING + "2004-10-29" + HEADING + "2006-08-19\r\n0.72\r\n")))
    for name, data in [("empty file", b""), ("one empty line", b"\r\n"),
                       ("no heading", gbk("0.72\r\n2.25\r\n")), ("stray word only", gbk("利率表\r\n0.72\r\n"))]:
        add("tables", "suite.rate_grid.tableCount." + name, bytes_hex=hexof(data))
    text = "历年存款利率\r\n" + table_text("2011-07-07", rates("0.50", "3.50"))
    later = table_text("2011-07-07", rates("0.50", "3.50"))
    for name, data in [("GBK", gbk(text)), ("UTF-8 with byte-order mark", BOM + text.encode()),
                       ("UTF-8 without byte-order mark", text.encode()),
                       ("GBK title, UTF-8 table", gbk("历年存款利率\r\n") + later.encode()),
                       ("UTF-8 title, GBK table", BOM + "历年存款利率\r\n".encode() + gbk(later))]:
        add("tables", "suite.rate_grid.encodings." + name, bytes_hex=hexof(data))
    data = b"\x81\x20title\r\n" + gbk(later) + b"note\0\r\n" + b"\xb0"
    add("tables", "suite.rate_grid.undecodableBytes", bytes_hex=hexof(data))
    add("tables", "suite.rate_grid.strayByte",
        bytes_hex=hexof(gbk(later).replace(b"3.50", b"3.50\xb0")))
    add("tables", "suite.rate_grid.shippedFile", rates="shipped")
    add("tables", "suite.break_even.positionsBeyondTheTables", rates="shipped", fills=3,
        positions=[16, 33 + 16, 33, 0, 66, 98, 99, -5])


def suite_hostile_files():
    rng = random.Random(20261222)
    garbage = bytes(rng.randrange(256) for _ in range(4096))
    with_nuls = SHIPPED.replace(b"\r\n\r\n", b"\r\n\0\0\r\n")
    undecodable = SHIPPED.replace(b"\r\n\r\n", b"\r\n\x81\x20\xff\xfe\x80\r\n")
    for name, data in [("empty", b""), ("binary garbage", garbage), ("NUL bytes", with_nuls),
                       ("undecodable GBK", undecodable),
                       ("headings with no rates", gbk(HEADING + "2011-07-07\r\n" + HEADING + "2011-08-01\r\n"))]:
        add("press", "suite.hostile_inputs.rateFiles." + name, bytes_hex=hexof(data),
            option=3, start="2011-03-01", today="2011-08-01")
    long_line = {"rates": "shipped", "edits": [{"op": "insert", "line": 1, "text": "x" * 1100}]}
    add("tables", "suite.hostile_inputs.lineLengthBound", **long_line)
    cut = {"rates": "shipped", "edits": [{"op": "replace", "line": heading_line("2011-07-07") + 4,
                                          "text": " " * 1021 + "3.50"}]}
    add("tables", "suite.hostile_inputs.lineCutAtTheBound", positions=[16], **cut)
    for row, text in [(4, "1e309"), (4, "NaN"), (4, "&H10"), (4, "３.２５"), (1, "-0"), (1, "NaN")]:
        add("press", "suite.hostile_inputs.hostileRates.%d %s" % (row, text),
            option=3, start="2011-03-01", today="2011-08-01",
            **shipped_with_table_line("2011-07-07", row, text))
    for text in ["2011-02-30", "0000-01-01", "9999-12-31", "2011-7-7"]:
        add("press", "suite.hostile_inputs.hostileDates." + text,
            option=3, start="2011-03-01", today="2011-08-01",
            **shipped_with_table_line("2011-07-07", 0, text))
    lines = shipped_text_lines()
    october, december, february = (heading_line(d) for d in ("2010-10-20", "2010-12-26", "2011-02-09"))
    swapped = lines[:october] + lines[december:february] + lines[october:december] + lines[february:]
    add("press", "suite.hostile_inputs.tablesOutOfDateOrder", option=3, start="2010-11-01",
        today="2011-08-01", bytes_hex=hexof(gbk("\r\n".join(swapped))))
    for amount in ["1e400", "-1e400", "1e308", "7" * 10000, "&O", "-", "+.", "&HFFFFFFFFFFFFFFFFFFFF"]:
        add("press", "suite.hostile_inputs.amounts." + amount[:24], rates="shipped", amount=amount,
            option=3, start="2011-03-01", today="2011-08-01")


def suite_start_date():
    today = "2019-06-17"
    for name, picked, on in [("today", today, today), ("today, taxed", "2006-01-01", "2006-01-01"),
                             ("reference date", "2004-10-29", today),
                             ("last taxed day", "2008-10-08", today),
                             ("first day without tax", "2008-10-09", today),
                             ("day before the reference date", "2004-10-28", today),
                             ("tomorrow", "2019-06-18", today),
                             ("tomorrow, taxed", "2006-01-02", "2006-01-01"),
                             ("the calendar's first day", "1753-01-01", today),
                             ("before the range", "1973-01-01", "2060-01-01"),
                             ("after the range", "2094-07-17", "2060-01-01")]:
        add("press", "suite.start_date.dateClick." + name, rates="shipped", option=3,
            start=picked, today=on)

    def sixteen(demand, five_years):
        tables = []
        for i in range(16):
            # QDate::addMonths: the same day, or the month's last.
            year, month = 2004 + (9 + i) // 12, (9 + i) % 12 + 1
            date = day(year, month, min(29, calendar.monthrange(year, month)[1]))
            tables.append([iso(date)] + rates(demand if i == 0 else "0.72", "2.25",
                                              five_years if i == 15 else "3.60"))
        return grid_spec(tables)

    for name, rate_file in [("0.720", sixteen("0.720", "5.25")), ("padded", sixteen(" 0.72", "5.25 ")),
                       ("other demand rate", sixteen("0.73", "5.25")),
                       ("demand rate no number", sixteen("0.72%", "5.25")),
                       ("five-year rate empty", sixteen("0.72", "")),
                       ("no tables", {"lines": []})]:
        add("press", "suite.start_date.gridCheck." + name, option=6, start="2011-03-01",
            today="2011-08-01", **rate_file)
    for failure in ["TooLarge", "NotRegularFile", "Unreadable", "Locked"]:
        add("press", "suite.start_date.gridCheckSaysWhy." + failure, load_failure=failure,
            option=6, start="2011-03-01", today="2011-08-01")


def suite_rollover():
    start = day(2011, 2, 1)
    for days in [100, 30]:
        add("press", "suite.rollover.workedExample.%d days" % days, amount="10000",
            today=iso(start + datetime.timedelta(days)), steps=steps_set_start(start, days, 3),
            **two_tables())
    # A press, then no start date: every box but the critical day is emptied.
    add("press", "suite.rollover.resetThenNoStartDate", today="2011-05-12", **two_tables(),
        steps=steps_set_start(start, 100, 3)[:-1] + [{"do": "set_start", "day": "", "days": 100},
                                                     {"do": "calculate"}])
    add("press", "suite.rollover.noTerm", today="2011-05-12", steps=steps_set_start(start, 100, 0),
        **two_tables())
    for option, days in [(1, 89), (1, 90), (3, 364), (3, 365), (6, 1819), (6, 1820)]:
        add("press", "suite.rollover.matured.%d after %d" % (option, days),
            today=iso(start + datetime.timedelta(days)), steps=steps_set_start(start, days, option),
            **two_tables())
    add("press", "suite.rollover.sameTable", today="2011-03-30", **two_tables(),
        steps=steps_set_start(start, 100, 3)[:-1] + steps_set_start(day(2011, 3, 10), 20, 3))
    add("press", "suite.rollover.rateDidNotRise", today="2011-03-03", **two_tables(),
        steps=steps_set_start(start, 30, 3)[:-1] + steps_set_start(start, 30, 1))
    rises = [("one rise", ["2011-01-15", "3.00", "2011-03-01", "3.50"]),
             ("cuts only", ["2011-01-15", "3.00", "2011-03-01", "2.75", "2011-05-01", "2.50"]),
             ("a cut, then two rises", ["2011-01-15", "3.00", "2011-03-01", "2.50", "2011-05-01", "2.80",
                                        "2011-07-01", "3.20"]),
             ("the same rate again", ["2011-01-15", "3.00", "2011-03-01", "3.00", "2011-05-01", "3.25"]),
             ("a rate that does not read", ["2011-01-15", "3.00", "2011-03-01", "3.5%", "2011-05-01",
                                            "3.50"]),
             ("start date's table later in the file", ["2011-05-01", "3.50", "2011-01-15", "3.00"])]
    for name, t in rises:
        tables = [[t[i]] + rates("0.50", t[i + 1]) for i in range(0, len(t), 2)]
        add("press", "suite.rollover.verdictCountsRises." + name, today="2011-08-01",
            steps=steps_set_start(start, 30, 3), **grid_spec(tables))
    for name, dates, today in [("between tables", ["2011-01-15", "2011-03-01", "2011-06-01"], "2011-04-01"),
                               ("two tables with one date", ["2011-01-15", "2011-03-01", "2011-03-01"],
                                "2011-04-01"),
                               ("unreadable date", ["2011-01-15", "2011-03-01", "2011-02-30"], "2011-04-01"),
                               ("out of date order", ["2011-06-01", "2011-01-15", "2011-03-01"], "2011-07-01"),
                               ("before the first table", ["2011-01-15", "2011-03-01"], "2011-01-14")]:
        tables = [[d] + rates("0.50", "3.00") for d in dates]
        add("press", "suite.rollover.tableInForce." + name, today=today,
            steps=steps_set_start(day(2011, 1, 20), 10, 3), **grid_spec(tables))
    for name, s, t in [("none on the start date", day(2011, 1, 1), day(2011, 4, 1)),
                       ("none on either day", day(2010, 12, 1), day(2011, 1, 1))]:
        add("press", "suite.rollover.noTableInForce." + name, today=iso(t),
            steps=steps_set_start(s, (t - s).days, 3), **two_tables())
    to2011 = SHIPPED[:SHIPPED.index(gbk(HEADING + "2012-06-08"))]
    for name, whole, s, t, option in [("five years, raised twice", True, "2011-03-01", "2011-08-01", 6),
                                      ("one year, raised twice", True, "2011-03-01", "2011-08-01", 3),
                                      ("two years, 2008 to 2009", True, "2008-01-15", "2009-01-15", 4),
                                      ("three years, 2014 to 2016", True, "2014-01-01", "2016-06-01", 5),
                                      ("one year, in 2026", True, "2026-03-01", "2026-12-22", 3),
                                      ("the day before the file is old", True, "2027-03-01", "2028-02-13", 3),
                                      ("the first day the file is old", True, "2027-03-01", "2028-02-14", 3),
                                      ("a file of 2011, today in 2019", False, "2019-01-01", "2019-06-17", 3),
                                      ("a file of 2011, today in 2026", False, "2026-03-01", "2026-12-22", 3)]:
        rate_file = {"rates": "shipped"} if whole else {"bytes_hex": hexof(to2011)}
        add("press", "suite.rollover.shippedFile." + name, amount="10000", option=option, start=s,
            today=t, **rate_file)
    add("press", "suite.rollover.unreadableRate", today="2011-05-12", steps=steps_set_start(start, 100, 3),
        **grid_spec([["2011-01-15"] + rates("0.72", "3.00"), ["2011-03-01"] + rates("0.50%", "3.50")]))
    add("press", "suite.rollover.resultsThatAreNotFinite", amount="1e400", today="2011-05-12",
        steps=steps_set_start(start, 100, 3), **two_tables())
    add("press", "suite.rollover.emptyAmount", amount="", today="2011-03-03",
        steps=steps_set_start(start, 30, 3), **two_tables())
    for name, s, option in [("one year, before the rise", start, 3), ("one year, after the rise", day(2011, 3, 5), 3),
                            ("three months, before the rise", start, 1)]:
        d = (day(2011, 5, 1) - s).days
        add("press", "suite.rollover.ratesNameTheirTable." + name, today="2011-05-01", **two_tables(),
            steps=steps_set_start(s, d, option)[:-1] + [{"do": "option", "option": 0}, {"do": "calculate"}])
    for age in [999, 1000, 4000]:
        t = day(2011, 3, 1) + datetime.timedelta(age)
        add("press", "suite.rollover.outOfDateFileSaidOnce.%d days" % age, today=iso(t), **two_tables(),
            steps=steps_set_start(t - datetime.timedelta(400), 400, 6, presses=2))


def suite_break_even_and_curves():
    for name, old, new, demand, option in [("one year, 3.00 to 3.50", "3.00", "3.50", "0.50", 3),
                                           ("unchanged rate", "3.00", "3.00", "0.50", 3),
                                           ("five years count 1825 days", "3.60", "4.14", "0.72", 6),
                                           ("demand rate above the old rate", "0.50", "3.00", "0.72", 1),
                                           ("the last possible day", "0.51", "3.50", "0.50", 3),
                                           ("none up to the last day but one", "0.505", "3.50", "0.50", 3)]:
        first = ["0.50", "2.60", "2.80", "3.00", "3.90", "4.50", "5.25"]
        second = list(first)
        second[0] = demand
        first[option] = old
        second[option] = new
        add("tables", "suite.break_even.breakEvenDay." + name, positions=[1],
            **grid_spec([["2011-01-01"] + first, ["2011-06-01"] + second]))
        # The same rates in the main window: the critical day.
        add("press", "suite.rollover.criticalDay." + name, today="2011-06-02",
            steps=steps_set_start(day(2011, 2, 1), 121, option),
            **grid_spec([["2011-01-01"] + first, ["2011-06-01"] + second]))
    cases = [("every term against the table before",
              ["0.72", "3.00", "0.40", "3.00", "3.90", "4.50", "5.25"],
              ["0.50", "3.00", "0.90", "3.50", "3.90", "4.50", "5.25"]),
             ("a rate cut clears the boxes", ["0.50", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"],
              ["0.50", "2.50", "3.50", "3.50", "3.90", "5.00", "5.50"]),
             ("a rate that does not read", ["0.50", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"],
              ["0.50", "3.00", "3.00", "3.5O", "4.00", "4.50", ""]),
             ("a demand rate that does not read", ["0.50", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"],
              ["活期", "3.00", "3.00", "3.00", "4.00", "4.50", "5.00"])]
    for name, first, second in cases:
        add("tables", "suite.break_even.choosingATable." + name,
            **grid_spec([["2011-01-01"] + first, ["2011-06-01"] + second]))
    for name, option, s, t in [("five years, two rises", 6, "2011-03-01", "2011-08-01"),
                               ("one year, three rises", 3, "2011-01-01", "2011-08-01"),
                               ("three months, rates fell", 1, "2008-12-01", "2009-01-01"),
                               ("two years, one rise", 4, "2011-05-01", "2011-08-01"),
                               ("one year, rates fell", 3, "2008-09-01", "2009-01-01"),
                               ("three months, on its last day", 1, "2011-05-04", "2011-08-01")]:
        add("press", "suite.curves.gainCurve." + name, rates="shipped", option=option, start=s, today=t)
    # The comparison that cannot be made: each rate in turn, then the amount.
    for name, old, new, demand, amount in [("start date's rate", "3.0O", "3.50", "0.50", "10000"),
                                           ("today's rate", "3.00", "3,50", "0.50", "10000"),
                                           ("today's demand rate", "3.00", "3.50", "O.50", "10000"),
                                           ("the first that is no number", "x", "y", "z", "10000"),
                                           ("amount too large", "3.00", "3.50", "0.50", "1e308")]:
        add("press", "suite.comparison.cannotCompare." + name, amount=amount, today="2011-05-12",
            steps=steps_set_start(day(2011, 2, 1), 100, 3),
            **grid_spec([["2011-01-15"] + rates("0.72", old), ["2011-03-01"] + rates(demand, new)]))


def suite_more_tables():
    bad = grid_spec([["2011-01-15"] + rates("0.72", "3.00"), ["2011-03-01"] + rates("0.50", "3.5O")])
    add("press", "suite.curves.noComparison", today="2011-08-01", **bad,
        steps=steps_set_start(day(2011, 2, 1), 181, 3))
    add("press", "suite.curves.noComparison.matured", today="2012-08-01", **bad,
        steps=steps_set_start(day(2011, 2, 1), 547, 3)[:2] + [{"do": "curve_of_values"}])
    add("tables", "suite.curves.rateSteps",
        **grid_spec([["2011-01-15"] + rates("0.72", "3.00"), ["no date"] + rates("0.60", "3.10"),
                     ["2011-03-01"] + rates("NaN", "3.5O"), ["2011-07-07"] + rates("0.50", "3.50")]))
    tables = []
    for i in range(25):
        tables.append([iso(day(2004 + i // 12, i % 12 + 1, 1))] + rates(str(i), "2.25"))
    add("tables", "suite.rate_grid.holdsMoreThan21Tables", positions=[0, 12, 24, 25], **grid_spec(tables))
    page = open(os.path.join(ROOT, "help", "index.html"), encoding="utf-8").read()
    blocks = [part.split("</pre>")[0] for part in page.split('<pre class="tables">')[1:]]
    to2011 = SHIPPED[:SHIPPED.index(gbk(HEADING + "2012-06-08"))]
    for name, utf8 in [("pasted in UTF-8, LF", True), ("pasted in GBK, CR LF", False)]:
        data = to2011 + b"".join(b.encode() if utf8 else gbk(b.replace("\n", "\r\n")) for b in blocks)
        add("tables", "suite.rate_grid.helpPageTables." + name, positions=[0, 16, 17, 32],
            bytes_hex=hexof(data))
    for name, s, t in [("a day before maturity", "2010-08-01", "2011-07-31"),
                       ("matured", "2010-08-01", "2011-08-01"),
                       ("before the tables", "2004-10-28", "2005-01-01")]:
        start, today = datetime.date.fromisoformat(s), datetime.date.fromisoformat(t)
        add("press", "suite.comparison.problems." + name, rates="shipped", today=t,
            steps=steps_set_start(start, (today - start).days, 3)[:2] + [{"do": "curve_of_values"}])


def csv_field(text):
    if any(c in text for c in ',"\n\r'):
        return '"' + text.replace('"', '""') + '"'
    return text


def csv_bytes(header, rows, eol="\r\n", bom=True):
    lines = [header] + [",".join(csv_field(f) for f in row) for row in rows]
    return (BOM if bom else b"") + "".join(line + eol for line in lines).encode()


def deposit(bank, amount, term, start, rate=""):
    return {"bank": bank, "amount": amount, "term": term, "start": start, "rate": rate}


def suite_book():
    today = "2026-12-22"
    rows = [(deposit("工商银行", "10000", "六月", "2026-08-31"), [], today),
            (deposit("", "10000", "三年", "2024-02-29"), [], today),
            (deposit("", "10000", "一年", "2024-02-29", "2.0"), [], today),
            (deposit("", "10000", "三月", "2026-11-30"), [], today),
            (deposit("", "10000", "一年", "2025-12-22"), [], today),
            (deposit("", "10000", "一年", "2027-03-01"), [], "2028-02-29"),
            (deposit("", "10000", "五年", "2015-01-01"), [], "2016-06-01"),
            (deposit("", "10000", "五年", "2015-01-01", "4.0"), [], "2016-06-01"),
            (deposit("", "10000", "五年", "2015-01-01", "4.0"), [], "2015-06-01"),
            (deposit("建设银行", "10000", "一年", "2026-11-01"), [("一年", "1.30", "某农商行")], today),
            (deposit("建设银行", "10000", "一年", "2026-11-01"), [("一年", "1.30", "某农商行")], "2027-03-01"),
            (deposit("建设银行", "10000", "一年", "2026-11-01"), [], today),
            (deposit("", "10000", "一年", "2027-01-01"), [], today),
            (deposit("", "10000", "一年", "2004-01-01"), [], "2004-12-01"),
            (deposit("", "1e308", "一年", "2026-11-01"), [], today)]
    for i, (d, offers, on) in enumerate(rows):
        add("book", "suite.book.rows.%d" % i, rates="shipped", today=on, deposits=[d],
            offers=[{"term": t, "rate": r, "bank": b} for t, r, b in offers])
    for s, term in [("2026-03-15", "三月"), ("2026-03-31", "六月"), ("2027-08-31", "六月"),
                    ("2024-02-29", "二年"), ("2024-02-29", "五年"), ("2027-11-30", "三月")]:
        add("book", "suite.book.maturityDate.%s %s" % (s, term), rates="shipped", today=today,
            deposits=[deposit("", "10000", term, s)])
    # Reminders: maturing within 30 days, matured, a last day within 7 days.
    reminded = [deposit("甲银行", "10000", "一年", "2026-01-21"), deposit("甲银行", "10000", "一年", "2026-01-20"),
                deposit("甲银行", "10000", "一年", "2025-12-22"), deposit("甲银行", "10000", "一年", "2025-12-17"),
                deposit("乙银行", "10000", "一年", "2026-09-20"), deposit("乙银行", "10000", "一年", "2026-09-13")]
    add("book", "suite.book.reminders", rates="shipped", today=today, deposits=reminded,
        offers=[{"term": "一年", "rate": "1.30", "bank": "某农商行"}])
    many = [deposit("%d号" % i, "10000", "一年", iso(day(2025, 12, 22) + datetime.timedelta(i)))
            for i in range(12, 0, -1)]
    add("book", "suite.book.remindersNameTenAtMost", rates="shipped", today=today,
        deposits=many + [deposit("13号", "10000", "一年", "2026-09-20")],
        offers=[{"term": "一年", "rate": "1.30", "bank": ""}])
    add("book", "suite.book.totals", rates="shipped", today=today, unread=2,
        deposits=[deposit("甲", "10000", "一年", "2026-11-01"), deposit("乙", "20000.5", "五年", "2000-01-01")])
    add("book", "suite.book.fileRoundTrip", rates="shipped", today=today,
        deposits=[deposit("某农商行, 城东支行", "20000", "一年", "2026-01-05", "1.30"),
                  deposit("他说“到期提醒”\"别忘\"", "1234.56", "五年", "2024-02-29"),
                  deposit("", "0.1", "三月", "2026-12-22", "0")],
        offers=[{"term": "一年", "rate": "1.30", "bank": "某农商行"}, {"term": "活期", "rate": "0.2", "bank": ""}])
    # Offers as banks publish them, several a term: one closed, one above the
    # amount, a certificate; deposits rolled on by themselves over rate changes.
    offers = [{"term": "一年", "rate": "1.80", "bank": "乙银行", "lastDay": "2026-12-21"},
              {"term": "一年", "rate": "2.00", "bank": "丙银行", "minimum": "50000"},
              {"term": "一年", "rate": "1.50", "bank": "某农商行", "kind": "大额存单", "lastDay": "2027-01-31"},
              {"term": "三年", "rate": "1.75", "bank": "丁银行"}, {"term": "活期", "rate": "0.1", "bank": "本行"}]
    rolling = dict(deposit("建设银行", "20000", "六月", "2024-06-01", "1.40"), auto=1)
    add("book", "suite.book.offers", rates="shipped", today=today, offers=offers,
        deposits=[deposit("建设银行", "10000", "一年", "2026-11-01"), deposit("甲", "50000", "一年", "2026-06-01"),
                  deposit("乙", "30000", "三年", "2025-01-10", "2.6"), rolling,
                  dict(deposit("丙", "5000", "三月", "2015-01-01"), auto=1), deposit("丁", "8000", "一年", "2025-10-15")])
    for on in ["2024-11-30", "2024-12-01", "2025-07-01", today]:
        add("book", "suite.book.autoRollover.%s" % on, rates="shipped", today=on, deposits=[rolling])
    typed = [("10000", "2026-03-01", ""), ("5000.5", "2026/3/1", "1.3"), ("0", "2026-03-01", ""),
             ("-100", "2026-03-01", ""), ("10000元", "2026-03-01", ""), ("", "2026-03-01", ""),
             ("10000", "2026-02-30", ""), ("10000", "2026-12-23", ""), ("10000", "2026-12-22", ""),
             ("10000", "2026-03-01", "1.3O"), ("10000", "2026-03-01", "inf")]
    numbers = ["20000", "20000.01", "0.1", " 5000.5\t", "5000.", ".5", "1e4", "+300",
               "123456789012345678901234567890123456", "9007199254740993", "1.2.3", ".", "20 000",
               "20,000", "２００００", "1e400", "nan", "一年", " 五年 ", "活期", "2026-3-1", "2026/03/01",
               "999-01-01", "2026-3/1", "2026--3-1", "１２３"]
    add("input", "suite.book.badInput", today=today, texts=numbers,
        typed=[{"amount": a, "start": s, "rate": r} for a, s, r in typed])
    header = BOM + (DEPOSIT_HEADER + "\r\n").encode()
    good = "甲,10000,一年,2026-03-01,\r\n".encode()
    for name, data in [("amount", header + good + "乙,一万,一年,2026-03-01,\r\n".encode()),
                       ("term", header + "乙,10000,七年,2026-03-01,\n".encode()),
                       ("date", header + good + good + "乙,10000,一年,2026-13-01,\r\n".encode()),
                       ("rate", header + "乙,10000,一年,2026-03-01,1,30\r\n".encode()),
                       ("quote", header + "\"乙,10000,一年,2026-03-01,\r\n".encode()),
                       ("header", "bank,amount,term,start,rate\r\n".encode() + good),
                       ("saved as GBK", header + good + gbk("乙,10000,一年,2026-03-01,\r\n"))]:
        add("csv", "suite.book.unreadableLines." + name, file="deposits", hex=hexof(data))
    offers = BOM + (NEW_RATES_HEADER + "\r\n").encode()
    for name, data in [("good", offers + "一年,1.3,某农商行\r\n活期,0.2,\r\n".encode()),
                       ("bad term", offers + "七年,1.3,\r\n".encode()),
                       ("bad rate", offers + "一年,-1,\r\n".encode())]:
        add("csv", "suite.book.newRates." + name, file="new_rates", hex=hexof(data))


# ---------------------------------------------------------------------------
# Made-up scenarios, from a fixed seed.

rng = random.Random(20260301)

AMOUNTS = ["10000", "5000", "1", "0.01", "0", "", "abc", "1e400", "-1e400", "1e308", "1e-300",
           " 1 000 ", "１２３４５", "&H1F", "&O777", "-5000", "+20000", "1,000", "1e3", "3.5D3",
           "123456789012345678901234567890", "9" * 400, "0." + "0" * 300 + "1", "100000000",
           "50000.55", "\t8000\n", "2e5元", "壹万"]


def random_amount():
    r = rng.random()
    if r < 0.4:
        return rng.choice(AMOUNTS)
    if r < 0.7:
        return str(rng.randrange(1, 1000000))
    if r < 0.9:
        return "%.2f" % (rng.random() * 10 ** rng.randrange(0, 9))
    return repr(rng.random() * 10 ** rng.randrange(-5, 20))


def random_day(first=2000, last=2030):
    a = day(first, 1, 1).toordinal()
    b = day(last, 12, 31).toordinal()
    return datetime.date.fromordinal(rng.randrange(a, b + 1))


def random_rate():
    r = rng.random()
    if r < 0.85:
        return "%.2f" % (rng.randrange(0, 700) / 100)
    return rng.choice(["abc", "", "3.5%", "NaN", "1e309", "-0", " 2.25 ", "３.２５", "0.720", "&H10"])


class ShippedEdits:
    """The shipped file's lines and the edits made to them, each line number
    counted after the edits before it, as the runner applies them."""

    def __init__(self):
        self.lines = list(SHIPPED_LINES)
        self.edits = []

    def headings(self):
        return [i for i, line in enumerate(self.lines) if gbk(HEADING) in line or HEADING.encode() in line]

    def edit(self, op, line, data=None, count=1):
        e = {"op": op, "line": line}
        if op == "remove":
            e["count"] = count
            del self.lines[line:line + count]
        elif op == "cut":
            del self.lines[line:]
        else:
            # GBK as its bytes, or the same text in UTF-8.
            if all(b < 0x80 for b in data):
                e["text"] = data.decode()
            elif rng.random() < 0.5:
                e["hex"] = hexof(data)
            else:
                e["text"] = data.decode("gbk")
                data = e["text"].encode()
            if op == "replace":
                self.lines[line] = data
            else:
                self.lines.insert(line, data)
        self.edits.append(e)

    def remove_table(self):
        heads = self.headings()
        if not heads:
            return
        k = rng.randrange(len(heads))
        end = heads[k + 1] if k + 1 < len(heads) else len(self.lines) - 1
        self.edit("remove", heads[k], count=end - heads[k])

    def bad_rate(self):
        heads = self.headings()
        if heads:
            line = min(rng.choice(heads) + rng.randrange(1, 8), len(self.lines) - 1)
            self.edit("replace", line, gbk(random_rate()) or b"abc")

    def bad_date(self):
        heads = self.headings()
        if heads:
            text = rng.choice(["2011-02-30", "2011-13-01", "abc", "", "20110707", " 2011 - 7 - 7 ",
                               iso(random_day(1990, 2040))])
            self.edit("replace", rng.choice(heads), gbk(HEADING + text))

    def gbk_line(self):
        heads = self.headings()
        if heads:
            self.edit("insert", rng.choice(heads), gbk(rng.choice(["注：调整", "中国人民银行", "利率表"])))

    def future_table(self):
        date = iso(random_day(2026, 2045))
        line = len(self.lines) - 1 if rng.random() < 0.7 else rng.choice(self.headings() or [0])
        for i, text in enumerate([HEADING + date] + [random_rate() for _ in range(7)] + [""]):
            self.edit("insert", line + i, gbk(text))

    def cut(self):
        self.edit("cut", rng.randrange(len(self.lines)))


def random_rates():
    """A rate file: the shipped one, the shipped one edited, or a few tables."""
    r = rng.random()
    if r < 0.45:
        return {"rates": "shipped"}
    if r < 0.8:
        e = ShippedEdits()
        for _ in range(rng.randrange(1, 4)):
            rng.choice([e.remove_table, e.bad_rate, e.bad_rate, e.bad_date, e.gbk_line,
                        e.future_table, e.future_table, e.cut])()
        rate_file = {"rates": "shipped", "edits": e.edits}
        if rng.random() < 0.1:
            rate_file["cut_bytes"] = rng.randrange(len(SHIPPED))
        return rate_file
    tables = []
    for _ in range(rng.randrange(0, 7)):
        tables.append([iso(random_day(1998, 2035))] + [random_rate() for _ in range(7)])
    if rng.random() < 0.5:
        tables.sort()
    lines = []
    for t in tables:
        lines += [HEADING + t[0]] + t[1:]
        if rng.random() < 0.3:
            lines.append("")
    if rng.random() < 0.3:
        return {"lines": [{"hex": hexof(gbk(line))} for line in lines],
                "eol": rng.choice(["\r\n", "\n", "\r"])}
    return {"lines": lines}


def random_press(i):
    rate_file = random_rates()
    # A third in the years the rates rose, 2006 to 2011.
    start = random_day(2006, 2011) if rng.random() < 0.3 else random_day()
    option = rng.choice([0, 1, 2, 3, 4, 5, 6, 6, 3, 3])
    # Mostly a day within the term, some before the start or after the end.
    term_days = [365, 90, 180, 365, 730, 1095, 1820][option]
    today = start + datetime.timedelta(rng.randrange(-20, term_days + 20))
    if rng.random() < 0.1:
        today = random_day(2000, 2035)
    fields = dict(amount=random_amount(), option=option, start=iso(start), today=iso(today))
    if "lines" in rate_file and rng.random() < 0.7:
        # A file of a few tables fails the date click's check: set the
        # start date as a click leaves it.
        fields["steps"] = steps_set_start(start, (today - start).days, fields["option"])
    elif rng.random() < 0.25:
        other = start + datetime.timedelta(rng.randrange(-400, 400))
        fields["steps"] = [{"do": "click", "day": iso(start)}, {"do": "calculate"},
                           {"do": "option", "option": rng.randrange(0, 7)}, {"do": "calculate"},
                           {"do": "amount", "text": random_amount()}, {"do": "calculate"},
                           {"do": "click", "day": iso(other)}, {"do": "calculate"}, {"do": "curve"}]
    add("press", "gen.press.%d" % i, **rate_file, **fields)


def random_tables(i):
    rate_file = random_rates()
    if rng.random() < 0.3:
        rate_file["positions"] = [rng.randrange(-2, 40) for _ in range(rng.randrange(1, 6))]
    add("tables", "gen.tables.%d" % i, **rate_file)


BANK_PIECES = ["工商银行", "建设银行", "某农商行", "城东支行", ",", "\"", "“", "”", "\n", "\r\n", " ",
               "邮储", "Bank of China", "😀", "é", "\u3000", "\t", "a,b", "\"\"", "备注：到期提醒",
               "ß", "한국", "العربية", "\u200b", "\ufeff", "\u0085", "\\", "'", ";", "#"]


def random_character():
    """Any Unicode scalar value: controls, the planes beyond the first, unassigned ones."""
    while True:
        c = rng.choice([rng.randrange(0, 0x80), rng.randrange(0x80, 0x800), rng.randrange(0x800, 0x10000),
                        rng.randrange(0x10000, 0x110000)])
        if not 0xD800 <= c <= 0xDFFF:
            return chr(c)


def random_bank():
    pieces = BANK_PIECES + [random_character()]
    return "".join(rng.choice(pieces) for _ in range(rng.randrange(0, 4)))


def random_deposit(today):
    # Most deposits run today; some have matured, a few start later.
    start = today - datetime.timedelta(rng.choice([rng.randrange(-30, 400), rng.randrange(0, 2200)]))
    amount = rng.choice([str(rng.randrange(1, 500000)), "%.2f" % (rng.random() * 100000),
                         rng.choice(["1e308", "0.01", "1e15", "123456789.123", "1e-5", "100"])])
    rate = "" if rng.random() < 0.5 else "%.2f" % (rng.randrange(0, 600) / 100)
    return deposit(random_bank(), amount, rng.choice(CAPTIONS), iso(start), rate)


def random_offers():
    offers = []
    for _ in range(rng.randrange(0, 4)):
        offers.append({"term": rng.choice(OFFER_NAMES), "rate": "%.2f" % (rng.randrange(0, 500) / 100),
                       "bank": random_bank()})
    return offers


def random_book(i):
    today = random_day(2005, 2035)
    rate_file = random_rates() if rng.random() < 0.2 else {"rates": "shipped"}
    deposits = [random_deposit(today) for _ in range(rng.randrange(0, 21))]
    add("book", "gen.book.%d" % i, today=iso(today), deposits=deposits, offers=random_offers(),
        unread=rng.choice([0, 0, 0, 1, 5]), **rate_file)


def mangle_csv_rows(rows):
    for row in rows:
        r = rng.random()
        if r < 0.05:
            row.append("x")
        elif r < 0.1:
            row.pop()
        elif r < 0.15:
            row[1] = rng.choice(["一万", "-5", "0", "abc", "", "1e400"])
        elif r < 0.2:
            row[3] = rng.choice(["2026-13-01", "2026/3/1", "26-3-1", "", "2026-02-29"])
        elif r < 0.25:
            row[2] = rng.choice(["七年", "1年", "", " 一年 "])


def random_csv(i):
    today = random_day(2010, 2030)
    if rng.random() < 0.7:
        rows = [[d["bank"], d["amount"], d["term"], d["start"], d["rate"]]
                for d in (random_deposit(today) for _ in range(rng.randrange(0, 8)))]
        mangle_csv_rows(rows)
        data = csv_bytes(DEPOSIT_HEADER, rows, rng.choice(["\r\n", "\n"]), rng.random() < 0.8)
        name = "deposits"
    else:
        rows = [[o["term"], o["rate"], o["bank"]] for o in random_offers()]
        data = csv_bytes(NEW_RATES_HEADER, rows, rng.choice(["\r\n", "\n"]), rng.random() < 0.8)
        name = "new_rates"
    r = rng.random()
    if r < 0.1:
        data = data.replace(b"\"", b"", 1)
    elif r < 0.2:
        data += gbk("乙,10000,一年,2026-03-01,\r\n")
    elif r < 0.25:
        data = data[:rng.randrange(len(data) + 1)]
    elif r < 0.3:
        data = data.replace(b"\r\n", b"\r\n\r\n")
    try:
        add("csv", "gen.csv.%d" % i, file=name, text=data.decode())
    except UnicodeDecodeError:
        add("csv", "gen.csv.%d" % i, file=name, hex=hexof(data))


def random_typed_text():
    return rng.choice([random_amount(), random_rate(), iso(random_day(1990, 2040)),
                       rng.choice(CAPTIONS + ["活期", "七年", " 一年"]), random_bank(),
                       "%d/%d/%d" % (rng.randrange(900, 3000), rng.randrange(0, 14), rng.randrange(0, 33))])


def random_input(i):
    today = random_day(2010, 2030)
    typed = [{"amount": random_amount(), "start": rng.choice([iso(random_day(2005, 2035)), random_typed_text()]),
              "rate": rng.choice(["", random_rate()])} for _ in range(rng.randrange(1, 6))]
    add("input", "gen.input.%d" % i, today=iso(today), texts=[random_typed_text() for _ in range(6)],
        typed=typed)


def random_number_text():
    r = rng.random()
    if r < 0.3:
        return repr(rng.random() * 10 ** rng.randrange(-10, 25))
    if r < 0.5:
        return repr(-rng.random() * 10 ** rng.randrange(-6, 18))
    if r < 0.7:
        return str(rng.randrange(-10 ** 6, 10 ** 16))
    if r < 0.8:
        return "%de%d" % (rng.randrange(1, 10), rng.randrange(-320, 308))
    return repr(rng.randrange(1, 10 ** 6) / rng.choice([3, 7, 100, 36500, 365]))


def random_value_text():
    return rng.choice([random_amount(), random_rate(), random_number_text(), random_typed_text(),
                       " %s - %s - %s " % (rng.randrange(0, 10000), rng.randrange(0, 14), rng.randrange(0, 33))])


def random_values(i):
    dates = [{"from": iso(random_day(1900, 2100)), "to": iso(random_day(1900, 2100))} for _ in range(2)]
    lines = [hexof(bytes(rng.randrange(256) for _ in range(rng.randrange(0, 12)))),
             hexof(gbk(rng.choice([HEADING, "利率", "注：", "三月"]) + random_rate()))]
    add("values", "gen.values.%d" % i, texts=[random_value_text() for _ in range(5)],
        numbers=[random_number_text() for _ in range(5)], dates=dates, lines_hex=lines)


def main():
    suite_value_texts()
    suite_rate_grid()
    suite_hostile_files()
    suite_start_date()
    suite_rollover()
    suite_break_even_and_curves()
    suite_more_tables()
    suite_book()
    for count, make in [(1100, random_press), (60, random_tables), (300, random_book), (400, random_csv),
                        (300, random_input), (300, random_values)]:
        for i in range(count):
            make(i)
    with open(os.path.join(HERE, "scenarios.jsonl"), "w", encoding="utf-8", newline="\n") as out:
        for s in scenarios:
            out.write(json.dumps(s, ensure_ascii=False, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
