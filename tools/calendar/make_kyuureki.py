#!/usr/bin/python3
"""Generates the built-in old lunar calendar tables (src/calendar/KyuurekiTables.cpp).

Run from anywhere with /usr/bin/python3 (needs python3-ephem); it rewrites the C++ file and
checks the result against the rows that the calendar's users know from printed calendars.

Rules of the traditional calendar (the rules of the last official lunisolar calendar, as
used for the old-calendar dates printed in Japanese calendars today):
- a month begins on the day (Japan time) that holds the new moon;
- the month holding the winter solstice is the 11th month;
- when 13 months lie between two 11th months, the first of them that holds no principal
  term (a solar longitude that is a multiple of 30 degrees) is a leap month and repeats the
  number of the month before it; every other month takes the next number.
In 2033 two months lack a principal term; the rule above makes the one after the 11th month
the leap month (the leap 11th month), which keeps the solstice in the 11th month.

Solar terms are the days on which the sun's longitude reaches a multiple of 15 degrees.
Seasonal days: setsubun the day before the start of spring (315 degrees); the 88th and the
210th night counted from the start of spring as day 1; nyubai at 80 degrees; hangesho at 100
degrees; the beginnings of the four doyo periods at 297, 27, 117 and 207 degrees; the first
day of each higan week, three days before the equinox; shanichi, the day of the fifth
celestial stem (tsuchinoe) nearest to each equinox, and when the equinox itself falls on the
tenth stem (two candidates five days away), the earlier one when the equinox moment is
before noon and the later one otherwise.
"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import astro  # noqa: E402

FIRST_YEAR = 2001
LAST_YEAR = 2037
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "calendar",
                   "KyuurekiTables.cpp")

SETSUBUN, HACHIJUHACHIYA, NIHYAKUTOKA, NYUBAI, HANGESHO, DOYO, HIGAN, SHANICHI = (
    1, 2, 4, 8, 16, 32, 64, 128)

LEAP_MONTH_REFERENCE = [
    (2001, 4, (4, 24), (5, 23)), (2004, 2, (2, 20), (3, 21)), (2006, 7, (7, 25), (8, 24)),
    (2009, 5, (5, 24), (6, 23)), (2012, 3, (3, 22), (4, 21)), (2014, 9, (9, 24), (10, 24)),
    (2017, 5, (5, 26), (6, 24)), (2020, 4, (4, 23), (5, 23)), (2023, 2, (2, 20), (3, 22)),
    (2025, 6, (6, 25), (7, 25)), (2028, 5, (5, 24), (6, 23)), (2031, 3, (3, 23), (4, 22)),
    (2033, 11, (11, 22), (12, 22)), (2036, 6, (6, 24), (7, 23)),
]


def build_months():
    """Old-calendar months from the 11th month of old year 1999 to beyond 2038:
    list of dicts with start date (Gregorian), year, month, leap."""
    moons = [astro.jst_date(m) for m in astro.new_moons(datetime.datetime(1999, 10, 1),
                                                        datetime.datetime(2039, 6, 1))]
    principal = []
    for lon in range(0, 360, 30):
        principal += [astro.jst_date(m) for m in astro.sun_longitude_moments(lon, 1999, 2039)]
    principal.sort()
    solstices = [astro.jst_date(m) for m in astro.sun_longitude_moments(270, 1999, 2038)]

    def month_index(day):
        for i in range(len(moons) - 1):
            if moons[i] <= day < moons[i + 1]:
                return i
        raise ValueError(day)

    def has_principal(i):
        return any(moons[i] <= p < moons[i + 1] for p in principal)

    months = []
    for k in range(len(solstices) - 1):
        first = month_index(solstices[k])
        last = month_index(solstices[k + 1])
        year = solstices[k].year  # old year of the 11th month
        count = last - first
        if count not in (12, 13):
            raise ValueError("odd span after %s" % solstices[k])
        leap = None
        if count == 13:
            leap = next(i for i in range(first + 1, last) if not has_principal(i))
        number, y = 11, year
        months.append(dict(start=moons[first], year=y, month=11, leap=False))
        for i in range(first + 1, last):
            if i == leap:
                months.append(dict(start=moons[i], year=y, month=number, leap=True))
                continue
            number += 1
            if number > 12:
                number, y = 1, y + 1
            months.append(dict(start=moons[i], year=y, month=number, leap=False))
    return months


def old_date(months, day):
    for i in range(len(months) - 1):
        if months[i]["start"] <= day < months[i + 1]["start"]:
            m = months[i]
            return m, (day - m["start"]).days + 1
    raise ValueError(day)


def stem(day):
    """Celestial stem of a day, 0 (kinoe) .. 9 (mizunoto)."""
    jdn = day.toordinal() + 1721425  # proleptic Gregorian ordinal to Julian day number
    return (jdn + 9) % 10


def shanichi(equinox_moment):
    moment = astro.jst_datetime(equinox_moment)
    day = moment.date()
    s = stem(day)
    if s == 9:  # mizunoto: tsuchinoe lies five days either way
        return day + datetime.timedelta(days=-5 if moment.hour < 12 else 5)
    delta = (4 - s) % 10
    if delta > 5:
        delta -= 10
    return day + datetime.timedelta(days=delta)


def build():
    months = build_months()

    ad2os = {}
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        for gm in range(1, 13):
            m, d = old_date(months, datetime.date(y, gm, 1))
            ad2os[(y, gm)] = (m["month"], d)

    leaps = [m for m in months if m["leap"] and 2000 <= m["year"] <= LAST_YEAR]
    leap_records = []
    for m in leaps:
        regular = next(r for r in months if r["year"] == m["year"] and r["month"] == m["month"]
                       and not r["leap"])
        leap_records.append((m["year"], m["month"], regular["start"], m["start"]))

    os2ad = {}
    for m in months:
        if m["leap"] or not 2000 <= m["year"] <= LAST_YEAR:
            continue
        rec = [i for i, r in enumerate(leap_records) if r[0] == m["year"] and r[1] == m["month"]]
        if rec:
            os2ad[(m["year"], m["month"])] = (20, rec[0] + 1)
        else:
            os2ad[(m["year"], m["month"])] = (m["start"].month, m["start"].day)

    sekki = {}
    for n in range(1, 25):
        lon = (285 + 15 * (n - 1)) % 360
        for moment in astro.sun_longitude_moments(lon, FIRST_YEAR, LAST_YEAR):
            day = astro.jst_date(moment)
            sekki.setdefault((day.year, day.month), []).append((day.day, n))

    seasonal = {}

    def add(day, flag):
        if FIRST_YEAR <= day.year <= LAST_YEAR:
            seasonal.setdefault((day.year, day.month), []).append((day.day, flag))

    one = datetime.timedelta(days=1)
    for moment in astro.sun_longitude_moments(315, FIRST_YEAR, LAST_YEAR):
        spring = astro.jst_date(moment)
        add(spring - one, SETSUBUN)
        add(spring + 87 * one, HACHIJUHACHIYA)
        add(spring + 209 * one, NIHYAKUTOKA)
    for lon, flag in ((80, NYUBAI), (100, HANGESHO), (297, DOYO), (27, DOYO), (117, DOYO),
                      (207, DOYO)):
        for moment in astro.sun_longitude_moments(lon, FIRST_YEAR, LAST_YEAR):
            add(astro.jst_date(moment), flag)
    for lon in (0, 180):
        for moment in astro.sun_longitude_moments(lon, FIRST_YEAR, LAST_YEAR):
            add(astro.jst_date(moment) - 3 * one, HIGAN)
            add(shanichi(moment), SHANICHI)

    return ad2os, os2ad, leap_records, sekki, seasonal


def check(ad2os, os2ad, leap_records, sekki, seasonal):
    assert [ad2os[(2001, m)] for m in range(1, 13)] == [
        (12, 7), (1, 9), (2, 7), (3, 8), (4, 8), (4, 10), (5, 11), (6, 12), (7, 14), (8, 15),
        (9, 16), (10, 17)], [ad2os[(2001, m)] for m in range(1, 13)]
    assert [os2ad[(2001, m)] for m in range(1, 13)] == [
        (1, 24), (2, 23), (3, 25), (20, 1), (6, 21), (7, 21), (8, 19), (9, 17), (10, 17),
        (11, 15), (12, 15), (1, 13)]
    assert [os2ad[(2033, m)] for m in range(1, 13)] == [
        (1, 31), (3, 1), (3, 31), (4, 29), (5, 28), (6, 27), (7, 26), (8, 25), (9, 23),
        (10, 23), (20, 13), (1, 20)]
    got = [(y, m, (a.month, a.day), (b.month, b.day)) for y, m, a, b in leap_records]
    assert got == LEAP_MONTH_REFERENCE, got
    assert sorted(sekki[(2001, 1)]) == [(5, 1), (20, 2)]
    assert sorted(seasonal[(2001, 3)]) == [(16, SHANICHI), (17, HIGAN)]
    assert sorted(seasonal[(2037, 3)]) == [(17, HIGAN), (17, SHANICHI)]
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        for gm in range(1, 13):
            assert len(sekki[(y, gm)]) == 2, (y, gm)
            assert len(seasonal.get((y, gm), [])) <= 3, (y, gm)


def pair(p):
    return "{%d, %d}" % p


def write(ad2os, os2ad, leap_records, sekki, seasonal):
    out = []
    w = out.append
    w("// Generated by tools/calendar/make_kyuureki.py: the traditional calendar, solar terms")
    w("// and seasonal days of 2001 to 2037, computed for Japan Standard Time. Do not edit.")
    w('#include "calendar/KyuurekiTables.h"')
    w("")
    w("// clang-format off")
    w("const KyuurekiTableSet kBuiltInKyuurekiTables = {")
    w("    // Old-calendar month and day of the 1st of each Gregorian month, 2001..2037.")
    w("    {")
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        w("        {%s}, // %d" % (", ".join(pair(ad2os[(y, m)]) for m in range(1, 13)), y))
    w("    },")
    w("    // Gregorian start of each old-calendar month of old years 2000..2037; {20, n}: the")
    w("    // month is followed by a leap month, described by leap record n.")
    w("    {")
    for y in range(2000, LAST_YEAR + 1):
        w("        {%s}, // %d" % (", ".join(pair(os2ad[(y, m)]) for m in range(1, 13)), y))
    w("    },")
    w("    // Leap months: start of the regular month, start of its leap month.")
    w("    {")
    for y, m, a, b in leap_records:
        w("        {{%d, %d}, {%d, %d}}, // %d, month %d" % (a.month, a.day, b.month, b.day, y, m))
    w("    },")
    w("    // Rokuyo of the 1st day of old-calendar months 1..12.")
    w("    {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5},")
    w("    // Solar terms: {day, term number} twice, per Gregorian month and year.")
    w("    {")
    for gm in range(1, 13):
        w("        { // month %d" % gm)
        for y in range(FIRST_YEAR, LAST_YEAR + 1):
            terms = sorted(sekki[(y, gm)])
            w("            {%s}, // %d" % (", ".join(pair(t) for t in terms), y))
        w("        },")
    w("    },")
    w("    // Seasonal days: {day, flags} three times, per Gregorian month and year; day 0 ends.")
    w("    {")
    for gm in range(1, 13):
        w("        { // month %d" % gm)
        for y in range(FIRST_YEAR, LAST_YEAR + 1):
            days = sorted(seasonal.get((y, gm), []))
            days += [(0, 0)] * (3 - len(days))
            w("            {%s}, // %d" % (", ".join(pair(d) for d in days), y))
        w("        },")
    w("    },")
    w("};")
    w("// clang-format on")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    tables = build()
    check(*tables)
    write(*tables)
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
