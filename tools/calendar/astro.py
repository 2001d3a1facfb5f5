"""Astronomical events in Japan Standard Time for the calendar table generators.

New moons come from PyEphem's lunar theory (ELP 2000-82) and solar longitudes from its
VSOP87 solar theory, both with nutation and aberration (apparent positions) and the
difference between dynamical and universal time applied by PyEphem. Every event is turned
into the civil date in Japan (UTC + 9 hours), which is what the printed calendars use.

Needs the Debian package python3-ephem (run with /usr/bin/python3).
"""
import datetime
import math

import ephem

JST = datetime.timedelta(hours=9)


def jst_date(when):
    """Civil date in Japan of an ephem.Date (universal time)."""
    return (ephem.Date(when).datetime() + JST).date()


def jst_datetime(when):
    return ephem.Date(when).datetime() + JST


def sun_longitude(when):
    """Apparent geocentric ecliptic longitude of the sun in degrees, of the date's equinox."""
    sun = ephem.Sun()
    sun.compute(when)
    eq = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when)
    return math.degrees(ephem.Ecliptic(eq, epoch=when).lon)


def _offset(when, target):
    return (sun_longitude(when) - target + 180.0) % 360.0 - 180.0


def sun_reaches(target, near):
    """The moment (ephem.Date) at which the sun's longitude reaches target degrees, searched
    within 20 days of near. The longitude grows by about a degree a day, so one crossing lies
    in that window."""
    lo = ephem.Date(near) - 20.0
    hi = ephem.Date(near) + 20.0
    if not (_offset(lo, target) < 0.0 <= _offset(hi, target)):
        raise ValueError("no crossing of %s degrees near %s" % (target, ephem.Date(near)))
    for _ in range(50):  # 40 days / 2**50: far below a second
        mid = (lo + hi) / 2.0
        if _offset(mid, target) < 0.0:
            lo = mid
        else:
            hi = mid
    return ephem.Date((lo + hi) / 2.0)


def sun_longitude_moments(target, first_year, last_year):
    """Moments at which the sun reaches target degrees, one per Gregorian year."""
    result = []
    for year in range(first_year, last_year + 1):
        # The sun stands near longitude 280 on 1 January and moves about 0.9856 degrees a day.
        days = ((target - 280.0) % 360.0) / 0.9856
        near = ephem.Date(datetime.datetime(year, 1, 1)) + days
        result.append(sun_reaches(target, near))
    return result


def new_moons(start, end):
    """Every new moon moment (ephem.Date) between two datetimes."""
    result = []
    when = ephem.next_new_moon(ephem.Date(start))
    while when < ephem.Date(end):
        result.append(when)
        when = ephem.next_new_moon(when + 1.0)
    return result
