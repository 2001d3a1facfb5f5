#include "calendar/Holiday.h"

#include "calendar/ProfileValues.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateProfile.h"

#include <cstdio>
#include <cstring>

namespace {

HolidayRecord g_holidays[kHolidayRecords];

// "Holiday.ini" lists every section name in one buffer of this size.
constexpr DWORD kSectionListBytes = 256;
constexpr DWORD kNameBufferBytes = 32;
constexpr DWORD kDateBufferBytes = 64;

// month/day, optionally followed by /marker; anything that is not a real date reads as none.
HolidayDate ParseHolidayDate(const char* text) {
    const int month = crt::atoi(text);
    const char* slash = std::strchr(text, '/');
    if (!slash) {
        return {};
    }
    const int day = crt::atoi(slash + 1);
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return {};
    }
    HolidayDate date{month, day};
    if (const char* marker = std::strchr(slash + 1, '/')) {
        if (SJ("振り替え休日") == marker + 1) {
            date.day += kHolidayNextSubstitute;
        } else if (SJ("国民の休日") == marker + 1) {
            date.day += kHolidayNextCitizens;
        }
    }
    return date;
}

} // namespace

int LoadHolidayFile(const char* path) {
    for (HolidayRecord& record : g_holidays) {
        record = HolidayRecord{};
    }
    const PrivateProfileFile file(path);
    char sections[kSectionListBytes] = {};
    const DWORD listed = file.GetString(nullptr, nullptr, "", sections, kSectionListBytes);
    // A list that does not fit is cut inside its last name: that name is not a section of the
    // file, so it is left out.
    const bool cut = listed == kSectionListBytes - 2;
    int filled = 0;
    for (const char* section = sections; *section && filled < kHolidayRecords;
         section += std::strlen(section) + 1) {
        if (cut && static_cast<DWORD>(section - sections) + std::strlen(section) >= listed) {
            break;
        }
        HolidayRecord& record = g_holidays[filled++];
        char name[kNameBufferBytes] = {};
        file.GetString(section, "Name", "", name, kNameBufferBytes);
        CopyNameCut(record.name, kHolidayNameBytes, name);
        for (int year = kHolidayFirstYear; year <= kHolidayLastYear; ++year) {
            char key[8];
            std::snprintf(key, sizeof key, "%d", year);
            char value[kDateBufferBytes] = {};
            file.GetString(section, key, "", value, kDateBufferBytes);
            record.dates[year - kHolidayFirstYear] = ParseHolidayDate(value);
        }
    }
    return 1;
}

int CHoliday::GetHolidayName(int year, int month, int day, CString& name) const {
    if (year < kHolidayFirstYear || year > kHolidayLastYear || month < 1 || month > 12 || day < 1 ||
        day > 31) {
        return 0;
    }
    for (const HolidayRecord& record : g_holidays) {
        const HolidayDate& date = record.dates[year - kHolidayFirstYear];
        if (date.month == 0) {
            break; // a holiday without a date that year ends that year's list
        }
        if (date.month != month) {
            continue;
        }
        const int plainDay = date.day & 0xFF;
        const int flags = date.day & (kHolidayNextSubstitute | kHolidayNextCitizens);
        if (plainDay == day) {
            name = record.name;
            return 1;
        }
        if (plainDay + 1 == day && flags != 0) {
            name = flags == kHolidayNextSubstitute ? SJ("振り替え休日") : SJ("国民の休日");
            return 1;
        }
    }
    return 0;
}
