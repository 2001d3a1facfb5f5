// The moon age of a date, from a mean new moon with two periodic corrections, and the picture
// of the moon's phase for it.
#pragma once

#include "platform/base/CObject.h"

class CVxGetsurei : public CObject {
    DECLARE_SERIAL(CVxGetsurei)

public:
    CVxGetsurei() = default;

    // The class keeps nothing, so its archive form is empty.
    void Serialize(CArchive& ar) override;

    // The age in days at the given time, or -1.0 for a year outside 1987..2037, a month outside
    // 1..12 or a day that the month does not have (then *result is not written). When result
    // is given it receives the whole days of the age when wholeDays is non-zero, else the
    // resource number of the phase picture.
    double GetMoonAge(int year, int month, int day, int* result, int wholeDays, int hour,
                      int minute, int japanTime) const;

    double JulianDay(int year, int month, int day, int hour, int minute, int japanTime) const;
    // The new moon of the lunation that holds jd (it may lie after jd, by the corrections).
    double NewMoonBefore(double jd) const;
    // The phase picture for an age; ages of 30 days and more (possible at other times than
    // noon) take the picture of age 29.
    int GetMarkBitmapId(double age) const;

    bool IsLeapYear(int year) const;
    int DaysInMonth(int year, int month) const;
};
