#!/usr/bin/python3
"""Generates data/Holiday.ini: the public holidays of Japan for 2001 to 2037.

Run with /usr/bin/python3 (needs python3-ephem for the equinoxes). The holidays follow the
Public Holiday Law as it stood in each year (with the special law of the 2019 enthronement
and the Olympic moves of 2020 and 2021); the equinox days are those announced for 2001 to
2027 and the astronomical equinox dates in Japan Standard Time after that.

The holiday table has room for 20 holidays and stops looking at a year's holidays at the
first holiday without a date in that year. Every holiday therefore has a date in every year:
a year in which a holiday does not exist repeats 1 January, which the first holiday (New
Year's Day) already claims, so the repeated date can never show. A substitute holiday or a
citizens' holiday is marked on the holiday of the day before it.
"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import astro  # noqa: E402

FIRST_YEAR = 2001
LAST_YEAR = 2037
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Holiday.ini")

SUBSTITUTE = "振り替え休日"
CITIZENS = "国民の休日"
FILLER = (1, 1)  # shadowed by New Year's Day, the first holiday of the file

# Equinox days as announced in the official gazette, 2001..2027.
ANNOUNCED_VERNAL = [20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21,
                    20, 20, 21, 21, 20, 20, 20, 21]
ANNOUNCED_AUTUMNAL = [23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23,
                      23, 22, 23, 23, 23, 22, 23, 23, 23]


def nth_monday(year, month, n):
    first = datetime.date(year, month, 1)
    return first + datetime.timedelta(days=(7 - first.weekday()) % 7 + 7 * (n - 1))


def equinoxes():
    vernal = [astro.jst_date(m) for m in astro.sun_longitude_moments(0, FIRST_YEAR, LAST_YEAR)]
    autumnal = [astro.jst_date(m)
                for m in astro.sun_longitude_moments(180, FIRST_YEAR, LAST_YEAR)]
    for i, day in enumerate(ANNOUNCED_VERNAL):
        assert vernal[i] == datetime.date(FIRST_YEAR + i, 3, day), vernal[i]
    for i, day in enumerate(ANNOUNCED_AUTUMNAL):
        assert autumnal[i] == datetime.date(FIRST_YEAR + i, 9, day), autumnal[i]
    return ({d.year: d for d in vernal}, {d.year: d for d in autumnal})


def national_holidays(year, vernal, autumnal):
    """{name: date} of the holidays of one year, in the order of the file."""
    d = datetime.date
    h = {}
    h["元日"] = d(year, 1, 1)
    h["成人の日"] = nth_monday(year, 1, 2)
    h["建国記念の日"] = d(year, 2, 11)
    if year <= 2018:
        h["天皇誕生日"] = d(year, 12, 23)
    elif year >= 2020:
        h["天皇誕生日"] = d(year, 2, 23)
    h["春分の日"] = vernal[year]
    if year >= 2007:
        h["昭和の日"] = d(year, 4, 29)
    h["憲法記念日"] = d(year, 5, 3)
    h["みどりの日"] = d(year, 4, 29) if year <= 2006 else d(year, 5, 4)
    h["こどもの日"] = d(year, 5, 5)
    h["海の日"] = {2020: d(2020, 7, 23), 2021: d(2021, 7, 22)}.get(
        year, d(year, 7, 20) if year <= 2002 else nth_monday(year, 7, 3))
    if year >= 2016:
        h["山の日"] = {2020: d(2020, 8, 10), 2021: d(2021, 8, 8)}.get(year, d(year, 8, 11))
    h["敬老の日"] = d(year, 9, 15) if year <= 2002 else nth_monday(year, 9, 3)
    h["秋分の日"] = autumnal[year]
    if year <= 2019:
        h["体育の日"] = nth_monday(year, 10, 2)
    else:
        h["スポーツの日"] = {2020: d(2020, 7, 24), 2021: d(2021, 7, 23)}.get(
            year, nth_monday(year, 10, 2))
    h["文化の日"] = d(year, 11, 3)
    h["勤労感謝の日"] = d(year, 11, 23)
    if year == 2019:
        h["天皇の即位の日"] = d(2019, 5, 1)
        h["即位礼正殿の儀"] = d(2019, 10, 22)
    return h


RECORDS = ["元日", "成人の日", "建国記念の日", "天皇誕生日", "春分の日", "昭和の日",
           "憲法記念日", "みどりの日", "こどもの日", "海の日", "山の日", "敬老の日", "秋分の日",
           "体育の日", "スポーツの日", "文化の日", "勤労感謝の日", "天皇の即位の日",
           "即位礼正殿の儀"]


def rest_days(year, holidays):
    """Substitute and citizens' holidays of a year: {date: marker}."""
    one = datetime.timedelta(days=1)
    days = set(holidays.values())
    result = {}
    for day in sorted(days):
        if day.weekday() != 6:
            continue
        following = day + one
        if year >= 2007:  # the nearest day after it that is not a holiday
            while following in days:
                following += one
        if following not in days:
            result[following] = SUBSTITUTE
    for day in sorted(days):
        between = day + one
        if between in days or between + one not in days:
            continue
        if year < 2007 and (between.weekday() == 6 or between in result):
            continue
        result[between] = CITIZENS
    return result


def build():
    vernal, autumnal = equinoxes()
    table = {name: {} for name in RECORDS}  # name -> year -> "m/d[/marker]"
    citizens_september = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        holidays = national_holidays(year, vernal, autumnal)
        assert set(holidays) <= set(RECORDS)
        by_date = {day: name for name, day in holidays.items()}
        assert len(by_date) == len(holidays), year
        markers = {}
        for day, marker in rest_days(year, holidays).items():
            before = day - datetime.timedelta(days=1)
            assert before in by_date and before.month == day.month, day
            assert by_date[before] not in markers, day
            markers[by_date[before]] = marker
            if marker == CITIZENS and day.month == 9:
                citizens_september.append(day)
        for name in RECORDS:
            if name in holidays:
                day = holidays[name]
                value = "%d/%d" % (day.month, day.day)
                if name in markers:
                    value += "/" + markers[name]
            else:
                value = "%d/%d" % FILLER
            table[name][year] = value
    assert [d.isoformat() for d in citizens_september] == [
        "2009-09-22", "2015-09-22", "2026-09-22", "2032-09-21", "2037-09-22"], citizens_september
    return table


def write(table):
    lines = [
        "; Public holidays of Japan, 2001 to 2037. Generated by tools/calendar/make_holidays.py.",
        "; Key: year = month/day, then /%s when the next day is a substitute holiday" % SUBSTITUTE,
        "; or /%s when the next day is a citizens' holiday." % CITIZENS,
        "; A holiday that does not exist in a year repeats 1/1, which New Year's Day claims first.",
    ]
    for i, name in enumerate(RECORDS, 1):
        lines.append("")
        lines.append("[H%02d]" % i)
        lines.append("Name=%s" % name)
        for year in range(FIRST_YEAR, LAST_YEAR + 1):
            lines.append("%d=%s" % (year, table[name][year]))
    text = "\r\n".join(lines) + "\r\n"
    for name in RECORDS:
        assert len(name.encode("cp932")) <= 15, name
    with open(OUT, "wb") as f:
        f.write(text.encode("cp932"))


def main():
    write(build())
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
