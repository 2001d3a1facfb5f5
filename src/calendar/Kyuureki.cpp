/*
 * Converts a Gregorian date to the old calendar and finds its rokuyou, sekki and zassetsu values
 * by table. One process-wide table set starts as the built-in one; loading resets it and then lays
 * the valid rows of a profile file over it. Lookup takes the old date of the month's first day and
 * moves on to the latest old month begun by the date asked for. A load therefore changes the
 * answers of every CKyuureki object.
 */
#include "calendar/Kyuureki.h"

#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateProfile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Starting from the built-in tables lets Lookup work before any file has been loaded.
KyuurekiTableSet g_tables = kBuiltInKyuurekiTables;

constexpr DWORD kValueBufferBytes = 256;

struct Range {
    int lo;
    int hi;
    bool Holds(long v) const { return v >= lo && v <= hi; }
};

// Reads exactly `count` pairs "a/b" separated by ",". The first number of a pair may be the
// leap-month text when leapText is set; it then reads as kLeapMarker. Returns false when the
// count differs or a part is missing.
bool ParsePairs(const char* text, int count, KyuurekiPair* out, bool leapText) {
    const CString& leap = "閏月"_sj;
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        const char* comma = std::strchr(p, ',');
        const std::string piece = comma ? std::string(p, comma) : std::string(p);
        const std::size_t slash = piece.find('/');
        if (slash == std::string::npos) {
            return false;
        }
        const std::string left = piece.substr(0, slash);
        if (leapText && left == leap.str()) {
            out[i].first = kLeapMarker;
        } else {
            out[i].first = crt::atoi(left.c_str());
        }
        out[i].second = crt::atoi(piece.c_str() + slash + 1);
        // A comma must follow each pair but the last. For a count of 2, "1/2,3/4" passes, while
        // "1/2" and "1/2,3/4,5/6" fail.
        if ((i + 1 < count) != (comma != nullptr)) {
            return false;
        }
        p = comma ? comma + 1 : p;
    }
    return true;
}

bool ReadValue(const char* section, const char* key, char (&value)[kValueBufferBytes],
               const PrivateProfileFile& file) {
    // A missing key and an empty value are treated alike: both count as absent.
    value[0] = '\0';
    file.GetString(section, key, "", value, kValueBufferBytes);
    return value[0] != '\0';
}

// Reads a row of `count` pairs into `row` when it is present, complete and every pair lies in
// its ranges; `check` may refine the test per pair.
template <typename Check>
void ReadRow(const char* section, const char* key, int count, KyuurekiPair* row, bool leapText,
             const PrivateProfileFile& file, Check check) {
    char value[kValueBufferBytes];
    if (!ReadValue(section, key, value, file)) {
        return;
    }
    // Parsing may fail halfway, so the pairs are collected here and copied only once all have
    // passed; a bad row leaves the table's row whole. The size of 12 is the largest count any
    // caller passes.
    KyuurekiPair pairs[12];
    if (!ParsePairs(value, count, pairs, leapText)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (!check(pairs[i])) {
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        row[i] = pairs[i];
    }
}

std::string YearKey(int year) {
    char key[8];
    std::snprintf(key, sizeof key, "%d", year);
    return key;
}

std::string TwoDigits(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, n);
    return text;
}

bool IsMonthDay(const KyuurekiPair& p) {
    return Range{1, 12}.Holds(p.first) && Range{1, 31}.Holds(p.second);
}

// Each row stands alone, so a file may replace a few years and leave the rest built in.
void LoadFrom(const char* path) {
    const PrivateProfileFile file(path);
    for (int year = kKyuurekiFirstYear; year <= kKyuurekiLastYear; ++year) {
        // One pair per Gregorian month: the old month and day that fall on its 1st.
        ReadRow("AD2OS", YearKey(year).c_str(), 12, g_tables.ad2os[year - kKyuurekiFirstYear],
                false, file, [](const KyuurekiPair& p) {
                    return Range{1, 12}.Holds(p.first) && Range{1, 30}.Holds(p.second);
                });
    }
    // One pair per old month: the Gregorian month and day on which it starts, or the leap marker
    // with a record number. Lookup also reads the old year before the Gregorian one, so these rows
    // have their own first year.
    for (int year = kOldFirstYear; year <= kKyuurekiLastYear; ++year) {
        ReadRow("OS2AD", YearKey(year).c_str(), 12, g_tables.os2ad[year - kOldFirstYear], true,
                file, [](const KyuurekiPair& p) {
                    return p.first == kLeapMarker ? Range{1, kLeapRecords}.Holds(p.second)
                                                  : IsMonthDay(p);
                });
    }
    for (int record = 1; record <= kLeapRecords; ++record) {
        const std::string key = TwoDigits("", record);
        char value[kValueBufferBytes];
        if (!ReadValue("LEAP_MONTH", key.c_str(), value, file)) {
            continue;
        }
        // A missing record is skipped, but one that reads as 0 ends the list, and the records
        // after it keep their built-in values.
        if (crt::atoi(value) == 0) {
            break;
        }
        // The two pairs are the starts of the two old months that share one number.
        ReadRow("LEAP_MONTH", key.c_str(), 2, g_tables.leapMonth[record - 1], false, file,
                IsMonthDay);
    }
    for (int month = 1; month <= 12; ++month) {
        char value[kValueBufferBytes];
        if (ReadValue("ROKUYOU", TwoDigits("", month).c_str(), value, file)) {
            const int n = crt::atoi(value);
            if (Range{0, 5}.Holds(n)) {
                g_tables.rokuyou[month - 1] = n;
            }
        }
    }
    for (int month = 1; month <= 12; ++month) {
        const std::string sekki = TwoDigits("24SEKKI_", month);
        const std::string zassetsu = TwoDigits("ZASSETSU_", month);
        for (int year = kKyuurekiFirstYear; year <= kKyuurekiLastYear; ++year) {
            const int y = year - kKyuurekiFirstYear;
            // Each pair is a day and a value. Day 0 is allowed and marks an unused place.
            ReadRow(sekki.c_str(), YearKey(year).c_str(), 2, g_tables.sekki[month - 1][y], false,
                    file, [](const KyuurekiPair& p) {
                        return Range{0, 31}.Holds(p.first) && Range{0, 24}.Holds(p.second);
                    });
            ReadRow(zassetsu.c_str(), YearKey(year).c_str(), 3, g_tables.zassetsu[month - 1][y],
                    false, file, [](const KyuurekiPair& p) {
                        return Range{0, 31}.Holds(p.first) && Range{0, 255}.Holds(p.second);
                    });
        }
    }
}

// Puts dates in calendar order as plain integers: 9 February 2024 becomes 20240209.
int DateKey(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

// The leap record a month's start names, or null when the number is not a record.
const KyuurekiPair* LeapRecord(int number) {
    return number >= 1 && number <= kLeapRecords ? g_tables.leapMonth[number - 1] : nullptr;
}

} // namespace

int CKyuureki::LoadTables(const char* path) {
    // Resetting first keeps rows of an earlier file from surviving into this load.
    g_tables = kBuiltInKyuurekiTables;
    LoadFrom(path);
    return 1;
}

const KyuurekiTableSet& GetKyuurekiTables() {
    return g_tables;
}

void CKyuureki::Lookup(int year, int month, int day, int& oldYear, int& oldMonth, int& oldDay,
                       int& rokuyou, int& sekki, int& zassetsu) const {
    // All six results stay untouched for a date outside the tables, so the caller has to set them
    // beforehand.
    if (year < kKyuurekiFirstYear || year > kKyuurekiLastYear || month < 1 || month > 12 ||
        day < 1 || day > 31) {
        return;
    }
    const int today = DateKey(year, month, day);
    const int firstOfMonth = DateKey(year, month, 1);
    const KyuurekiPair first = g_tables.ad2os[year - kKyuurekiFirstYear][month - 1];
    const int m0 = first.first;
    // An old month number above the Gregorian one means that the old year has not turned yet:
    // January with old month 11 belongs to the year before.
    int ansYear = month >= m0 ? year : year - 1;
    int ansMonth = m0;
    // Holds while no new old month starts: if the 1st is old day 20, the 10th is day 29.
    int ansDay = first.second + day - 1;

    // A Gregorian month of 31 days can hold two month starts (old months begin on the 2nd and
    // on the 31st), so every start after the 1st and on or before the date is considered,
    // leap months included, not only the first one; the latest decides.
    if (day != 1) {
        int latest = firstOfMonth;
        int oy = ansYear;
        int om = m0;
        // The walk begins with the old month of the 1st itself, because a leap month of the same
        // number may follow it, and then tries the next two. The year limit keeps the index inside
        // the table.
        for (int step = 0; step < 3 && oy <= kKyuurekiLastYear; ++step) {
            const KyuurekiPair entry = g_tables.os2ad[oy - kOldFirstYear][om - 1];
            KyuurekiPair starts[2] = {entry, {}};
            int count = 1;
            if (entry.first == kLeapMarker) {
                const KyuurekiPair* record = LeapRecord(entry.second);
                // A marker with an invalid record number adds no start, and the walk goes on.
                count = record ? 2 : 0;
                if (record) {
                    starts[0] = record[0];
                    starts[1] = record[1];
                }
            }
            for (int i = 0; i < count; ++i) {
                // An old month's start lies in its own Gregorian month number or later, so a
                // smaller Gregorian month is in the next year.
                const int startYear = starts[i].first < om ? oy + 1 : oy;
                const int key = DateKey(startYear, starts[i].first, starts[i].second);
                if (key > latest && key <= today) {
                    latest = key;
                    ansYear = oy;
                    ansMonth = om;
                    // The start day itself is day 1: with a start on the 10th, the 20th is day 11.
                    ansDay = 1 + day - starts[i].second;
                }
            }
            if (++om > 12) {
                om = 1;
                ++oy;
            }
        }
    }

    oldYear = ansYear;
    oldMonth = ansMonth;
    oldDay = ansDay;
    // The table holds the value for day 1 of each old month, and it moves on by one a day in a
    // cycle of six. A table value of 3 gives 1 on day 5. As % keeps the sign, a negative result is
    // lifted back into 0 to 5.
    const int r = (g_tables.rokuyou[ansMonth - 1] + ansDay - 1) % 6;
    rokuyou = r < 0 ? r + 6 : r;

    const KyuurekiPair* terms = g_tables.sekki[month - 1][year - kKyuurekiFirstYear];
    // An unused entry has day 0 and cannot match, since day is at least 1 here.
    sekki = day == terms[1].first ? terms[1].second : day == terms[0].first ? terms[0].second : 0;

    zassetsu = 0;
    for (const KyuurekiPair& p : g_tables.zassetsu[month - 1][year - kKyuurekiFirstYear]) {
        if (p.first == 0) {
            break;
        }
        if (p.first == day) {
            // Values falling on the same day are added up, so 2 and 4 give 6.
            zassetsu += p.second;
        }
    }
}
