#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The book's calendar file read back by a calendar library this project did
# not write (Debian's python3-icalendar): every event's day, its end the
# next day, its summary, its UID, and its alarm 7 days before, as the
# fixture book of write_calendar.cpp gives them, worked out by hand; and
# the same deposits' UIDs in a later export of another book.
#
# check_calendar.py <write_calendar> <folder>
# Exits 77 (skipped) where icalendar is not installed, unless
# ROLLOVER_NEED_ICALENDAR is set, as scripts/test sets it.
import datetime
import os
import subprocess
import sys

try:
    import icalendar
except ImportError:
    print("python3-icalendar is not installed: apt-get install python3-icalendar")
    sys.exit(1 if os.environ.get("ROLLOVER_NEED_ICALENDAR") else 77)

D = datetime.date
LONG_BANK = "某某农村商业银行股份有限公司城东支行第二储蓄所；备注：定期\\存折"

# (summary, day) of each event of book.ics, in the file's order.
# 甲银行: 2026-12-01 at 1.50 for a year, the table's 2.00 since 2026-06-01,
# 0.35 demand. Rolled over on day d of the term it earns
# (35 d + 200 (365 - d)) / 365 yuan against 150 kept: less from d = 111,
# so the last day is 2026-12-01 + 110 days = 2027-03-21.
# 乙银行 at 3.00 for three months against the table's 2.60: kept.
# 丙银行 matured on 2026-07-15; a six-month deposit of 08-31 matures on
# the last day of February.
BOOK = [
    ("存单到期：甲银行 10000.00元 一年", D(2027, 12, 1)),
    ("最晚转存日：甲银行 10000.00元 一年", D(2027, 3, 21)),
    ("存单到期：乙银行 5000.00元 三月", D(2027, 2, 1)),
    ("存单到期：丙银行,储蓄所 20000.00元 六月", D(2026, 7, 15)),
    ("存单到期：" + LONG_BANK + " 30000.00元 六月", D(2027, 2, 28)),
    ("存单到期：甲银行 10000.00元 一年", D(2027, 12, 1)),
    ("最晚转存日：甲银行 10000.00元 一年", D(2027, 3, 21)),
]
# later.ics, on 2027-01-11: 丁银行's two years at 3.90 are kept.
LATER = [
    ("存单到期：丁银行 8000.00元 二年", D(2027, 6, 30)),
    ("存单到期：乙银行 5000.00元 三月", D(2027, 2, 1)),
    ("存单到期：甲银行 10000.00元 一年", D(2027, 12, 1)),
    ("最晚转存日：甲银行 10000.00元 一年", D(2027, 3, 21)),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def events_of(path, stamp, expected):
    with open(path, "rb") as f:
        data = f.read()
    check(b"\n" not in data.replace(b"\r\n", b""), path + ": a line not ended by CR LF")
    for line in data.split(b"\r\n"):
        check(len(line) <= 75, path + ": a line longer than 75 bytes: %r" % line)
        line.decode("utf-8")  # a fold within a character fails here
    calendar = icalendar.Calendar.from_ical(data)
    check(str(calendar.get("VERSION")) == "2.0", path + ": VERSION")
    check(calendar.get("PRODID") is not None, path + ": PRODID")
    events = calendar.walk("VEVENT")
    check(len(events) == len(expected),
          "%s: %d events, not %d" % (path, len(events), len(expected)))
    for event, (summary, day) in zip(events, expected):
        check_event(path, event, summary, day, stamp)
    uids = [str(e.get("UID")) for e in events]
    check(len(set(uids)) == len(uids), path + ": a UID twice: %s" % uids)
    return uids


def check_event(path, event, summary, day, stamp):
    where = "%s: %s" % (path, summary)
    check(str(event.get("SUMMARY")) == summary, where + ": summary %s" % event.get("SUMMARY"))
    start = event.get("DTSTART").dt
    check(type(start) is datetime.date and start == day, where + ": starts %r" % start)
    end = event.get("DTEND").dt
    check(end == day + datetime.timedelta(days=1), where + ": ends %r" % end)
    check(event.get("DTSTAMP").dt == stamp, where + ": stamped %r" % event.get("DTSTAMP").dt)
    check(str(event.get("UID")).endswith("@rollover"), where + ": UID %s" % event.get("UID"))
    check(str(event.get("DESCRIPTION") or "") != "", where + ": no description")
    alarms = event.walk("VALARM")
    check(len(alarms) == 1, where + ": %d alarms" % len(alarms))
    for alarm in alarms:
        check(str(alarm.get("ACTION")) == "DISPLAY", where + ": alarm's action")
        check(alarm.get("TRIGGER").dt == datetime.timedelta(days=-7), where + ": alarm's trigger")
        check(str(alarm.get("DESCRIPTION")).startswith("7天后"), where + ": alarm's words")


def main():
    writer, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    subprocess.run([writer, folder], check=True)
    utc = datetime.timezone.utc
    book = events_of(os.path.join(folder, "book.ics"),
                     datetime.datetime(2026, 12, 22, tzinfo=utc), BOOK)
    later = events_of(os.path.join(folder, "later.ics"),
                      datetime.datetime(2027, 1, 11, tzinfo=utc), LATER)
    # The same deposits keep their UIDs on another day in another book: 乙银行's
    # maturity, and the first 甲银行's two events.
    check(later[1] == book[2], "乙银行's UID changed: %s, %s" % (book[2], later[1]))
    check(later[2:4] == book[0:2], "甲银行's UIDs changed: %s, %s" % (book[0:2], later[2:4]))
    for failure in failures:
        print("FAIL:", failure)
    print("%d events read back by icalendar %s" % (len(book) + len(later), icalendar.__version__))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
