// The table of public holidays, read once at start-up from "Holiday.ini" and asked by the
// calendar drawing whether a date is a holiday and under which name.
#pragma once

#include "platform/base/CString.h"

#include <cstdint>

inline constexpr int kHolidayFirstYear = 2001;
inline constexpr int kHolidayLastYear = 2037;
inline constexpr int kHolidayYears = kHolidayLastYear - kHolidayFirstYear + 1;
inline constexpr int kHolidayRecords = 20;
inline constexpr int kHolidayNameBytes = 16; // 15 bytes of text and a terminator

// The day value of a holiday date carries one of these when the next day is a rest day too.
inline constexpr int32_t kHolidayNextSubstitute = 256;
inline constexpr int32_t kHolidayNextCitizens = 512;

struct HolidayDate {
    int32_t month = 0; // 0: the holiday has no date in that year
    int32_t day = 0;   // day of the month, plus one of the flags above
};

struct HolidayRecord {
    char name[kHolidayNameBytes] = {};
    HolidayDate dates[kHolidayYears] = {};
};

// Fills the process-wide holiday table from the profile file at path (code page 932), one
// record per section in file order. Sections beyond the table's 20 records are ignored, names
// are cut to 15 bytes at a character boundary, and a date that is not a real month and day
// counts as no date. A missing file leaves the table empty. Returns 1.
int LoadHolidayFile(const char* path);

// The interface through which the calendar asks the holiday table.
class CHoliday {
public:
    CHoliday() = default;
    virtual ~CHoliday() = default;

    // 1 and the holiday's name (or the substitute or citizens' holiday text) when the date is a
    // holiday; 0 and name untouched otherwise.
    int GetHolidayName(int year, int month, int day, CString& name) const;
};
