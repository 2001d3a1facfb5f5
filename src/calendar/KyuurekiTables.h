// The six tables of the old lunar calendar, the rokuyo, the solar terms and the seasonal days,
// and their built-in values (generated into KyuurekiTables.cpp by
// tools/calendar/make_kyuureki.py).
#pragma once

#include <cstdint>

inline constexpr int kKyuurekiFirstYear = 2001; // first Gregorian year of the tables
inline constexpr int kKyuurekiLastYear = 2037;
inline constexpr int kKyuurekiYears = kKyuurekiLastYear - kKyuurekiFirstYear + 1;
inline constexpr int kOldFirstYear = 2000; // first old-calendar year of the month starts
inline constexpr int kOldYears = kKyuurekiLastYear - kOldFirstYear + 1;
inline constexpr int kLeapRecords = 14;
inline constexpr int32_t kLeapMarker = 20; // month value of a month followed by a leap month

// Seasonal-day flags.
inline constexpr int32_t kSetsubun = 1;
inline constexpr int32_t kHachijuhachiya = 2;
inline constexpr int32_t kNihyakutoka = 4;
inline constexpr int32_t kNyubai = 8;
inline constexpr int32_t kHangesho = 16;
inline constexpr int32_t kDoyo = 32;
inline constexpr int32_t kHigan = 64;
inline constexpr int32_t kShanichi = 128;

struct KyuurekiPair {
    int32_t first = 0;
    int32_t second = 0;
};

struct KyuurekiTableSet {
    // Old-calendar (month, day) of the 1st of each Gregorian month.
    KyuurekiPair ad2os[kKyuurekiYears][12];
    // Gregorian (month, day) on which each old-calendar month begins; (kLeapMarker, n) when
    // leap record n describes the month and the leap month after it.
    KyuurekiPair os2ad[kOldYears][12];
    // Start of the regular month, start of its leap month.
    KyuurekiPair leapMonth[kLeapRecords][2];
    // Rokuyo number (0..5) of the 1st day of each old-calendar month.
    int32_t rokuyou[12];
    // (day, solar term number 1..24) twice per Gregorian month.
    KyuurekiPair sekki[12][kKyuurekiYears][2];
    // (day, seasonal-day flags) three times per Gregorian month; a day of 0 ends the list.
    KyuurekiPair zassetsu[12][kKyuurekiYears][3];
};

extern const KyuurekiTableSet kBuiltInKyuurekiTables;
