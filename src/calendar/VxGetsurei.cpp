/*
 * Works out how many days have passed since the last new moon and turns that age into a whole
 * number or a picture number. GetMoonAge checks the date, has JulianDay turn it into a day count,
 * asks NewMoonBefore for the new moon and takes the difference. No state is kept between calls.
 */
#include "calendar/VxGetsurei.h"

#include "platform/base/CArchive.h"

#include <cmath>

IMPLEMENT_SERIAL(CVxGetsurei, CObject, 0)

namespace {

constexpr double kEpoch = 2451550.09765; // new moon of 6 January 2000
constexpr double kLunation = 29.530589;
constexpr double kLunationsPerCentury = 1236.85;
constexpr double kDegrees = 0.017453292519943;
constexpr double kJapanOffsetDays = 0.375;
constexpr int kFirstYear = 1987;
constexpr int kLastYear = 2037;

// Phase pictures by whole days of age.
constexpr int kPhaseBitmaps[30] = {7832, 7805, 7806, 7807, 7822, 7823, 7830, 7808, 7809, 7810,
                                   7833, 7811, 7834, 7812, 7825, 7813, 7814, 7815, 7816, 7817,
                                   7818, 7819, 7826, 7820, 7827, 7828, 7821, 7829, 7831, 7835};

} // namespace

void CVxGetsurei::Serialize(CArchive&) {}

bool CVxGetsurei::IsLeapYear(int year) const {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CVxGetsurei::DaysInMonth(int year, int month) const {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

double CVxGetsurei::JulianDay(int year, int month, int day, int hour, int minute,
                              int japanTime) const {
    double y = year;
    double m = month;
    // January and February count as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year. Noon on 6 January 2000 becomes y 1999 and m 13: 730119 + 428 +
    // 6 + 0.5 + 1720996.5 = 2451550.0.
    if (month < 3) {
        y -= 1;
        m += 12;
    }
    const double a = std::floor(y / 100.0);
    const double b = std::floor(365.25 * y) - a + std::floor(a / 4.0);
    double jd = b + std::floor(30.6001 * (m + 1)) + day + hour / 24.0 + minute / 1440.0 + 1720996.5;
    if (japanTime) {
        jd -= kJapanOffsetDays;
    }
    return jd;
}

double CVxGetsurei::NewMoonBefore(double jd) const {
    // Floor, not truncation, keeps dates before the epoch in the right lunation: 2451550.0 gives
    // about -0.003, so k is -1.
    const double k = std::floor((jd - kEpoch) / kLunation);
    const double t = k / kLunationsPerCentury;
    const double mean = kEpoch + kLunation * k + 0.0001337 * t * t;
    return mean - 0.4072 * std::sin((201.5643 + 385.8169 * k) * kDegrees) +
           0.17241 * std::sin((2.5534 + 29.1054 * k) * kDegrees);
}

int CVxGetsurei::GetMarkBitmapId(double age) const {
    int whole = static_cast<int>(age);
    if (whole < 0) {
        whole = 0;
    }
    if (whole > 29) {
        whole = 29;
    }
    return kPhaseBitmaps[whole];
}

double CVxGetsurei::GetMoonAge(int year, int month, int day, int* result, int wholeDays, int hour,
                               int minute, int japanTime) const {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return -1.0;
    }
    const double jd = JulianDay(year, month, day, hour, minute, japanTime);
    double newMoon = NewMoonBefore(jd);
    // The corrections shift the mean by less than 0.6 day, so asking again one day back is sure to
    // reach the lunation before: 2451550.15 first gets 2451550.26, then 2451520.46, an age of
    // 29.69.
    if (jd < newMoon) {
        newMoon = NewMoonBefore(jd - 1.0);
    }
    const double age = jd - newMoon;
    if (result) {
        *result = wholeDays ? static_cast<int>(age) : GetMarkBitmapId(age);
    }
    return age;
}
