// The old lunar calendar: built-in tables against the known rows, the lookup through every day,
// and overrides read from "Wareki.ini".
#include "calendar/Kyuureki.h"

#include "platform/base/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the conversion from solar dates to the old calendar at three levels: the built-in tables,
// the lookup that combines them, and the rows a file may override. Look gathers the outputs of one
// lookup in a Day, and Flat turns table pairs into plain numbers, so both can be compared whole.
// The loaded tables are shared by all CKyuureki objects, so the fixture loads an absent file after
// each test to return to the built-in ones.
struct Day {
    // Lookup does not give -1 for a valid date, so a field that still holds it was not written.
    int year = -1, month = -1, day = -1, rokuyou = -1, sekki = -1, zassetsu = -1;
    bool operator==(const Day&) const = default;
};

Day Look(int y, int m, int d) {
    Day r;
    CKyuureki().Lookup(y, m, d, r.year, r.month, r.day, r.rokuyou, r.sekki, r.zassetsu);
    return r;
}

// The count is in pairs, so 12 pairs give 24 numbers.
std::vector<int> Flat(const KyuurekiPair* pairs, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(pairs[i].first);
        out.push_back(pairs[i].second);
    }
    return out;
}

class Kyuureki : public ::testing::Test {
protected:
    void TearDown() override { CKyuureki().LoadTables((m_dir / "absent.ini").c_str()); }

    void Load(const std::string& utf8) {
        const std::string path =
            m_dir.Write("Wareki" + std::to_string(++m_files) + ".ini", SJ(utf8).str());
        // LoadTables returns 1 even if it refuses rows, so refusals show only in the tables.
        EXPECT_EQ(CKyuureki().LoadTables(path.c_str()), 1);
    }

    TempDir m_dir;
    int m_files = 0;
};

TEST_F(Kyuureki, BuiltInRowsMatchThePublishedCalendar) {
    const KyuurekiTableSet& t = kBuiltInKyuurekiTables;
    // Row 0 is 2001. Each pair is the old month and day on the first of a solar month: 1 January
    // 2001 is 12/7. Month 4 appears twice because of the leap month.
    EXPECT_EQ(Flat(t.ad2os[0], 12), (std::vector<int>{12, 7,  1, 9,  2, 7,  3, 8,  4, 8,  4,  10,
                                                      5,  11, 6, 12, 7, 14, 8, 15, 9, 16, 10, 17}));
    // These rows start at old year 2000, so index 1 is 2001. A pair is the solar date on which an
    // old month begins, but 20 in first place refers to a leap record: 20, 1 means record 1, where
    // month 4 begins on 4/24 and its leap month on 5/23.
    EXPECT_EQ(Flat(t.os2ad[1], 12),
              (std::vector<int>{1, 24, 2, 23, 3,  25, 20, 1,  6,  21, 7, 21,
                                8, 19, 9, 17, 10, 17, 11, 15, 12, 15, 1, 13}));
    EXPECT_EQ(Flat(t.os2ad[33], 12),
              (std::vector<int>{1, 31, 3, 1,  3, 31, 4,  29, 5,  28, 6, 27,
                                7, 26, 8, 25, 9, 23, 10, 23, 20, 13, 1, 20}));
    const int leap[kLeapRecords][4] = {
        {4, 24, 5, 23},  {2, 20, 3, 21}, {7, 25, 8, 24},   {5, 24, 6, 23}, {3, 22, 4, 21},
        {9, 24, 10, 24}, {5, 26, 6, 24}, {4, 23, 5, 23},   {2, 20, 3, 22}, {6, 25, 7, 25},
        {5, 24, 6, 23},  {3, 23, 4, 22}, {11, 22, 12, 22}, {6, 24, 7, 23}};
    for (int i = 0; i < kLeapRecords; ++i) {
        const std::vector<int> want(leap[i], leap[i] + 4);
        EXPECT_EQ(Flat(t.leapMonth[i], 2), want) << "leap record " << i + 1;
    }
    // The value for the first day of each old month; later days count on from it modulo 6.
    EXPECT_EQ(std::vector<int>(t.rokuyou, t.rokuyou + 12),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
    // Indexed by month, then by year from 2001. Each pair is a day and its value, and 0, 0 is an
    // unused slot.
    EXPECT_EQ(Flat(t.sekki[0][0], 2), (std::vector<int>{5, 1, 20, 2}));
    EXPECT_EQ(Flat(t.zassetsu[2][0], 3), (std::vector<int>{16, 128, 17, 64, 0, 0}));
}

TEST_F(Kyuureki, KnownDays) {
    // Expected fields are old year, month, day, rokuyou, sekki and zassetsu. For 12/7 the rokuyou
    // is (5 + 7 - 1) % 6 = 5. A leap month keeps the number of the month before it, so 22 May and
    // 20 June 2001 give equal results. Zassetsu values add up when they share a day: 128 + 64 =
    // 192.
    const struct {
        int y, m, d;
        Day want;
    } cases[] = {
        {2001, 1, 1, {2000, 12, 7, 5, 0, 0}},
        {2001, 1, 5, {2000, 12, 11, 3, 1, 0}},   // shokan
        {2001, 1, 20, {2000, 12, 26, 0, 2, 0}},  // daikan
        {2001, 1, 24, {2001, 1, 1, 0, 0, 0}},    // old new year
        {2001, 3, 16, {2001, 2, 22, 4, 0, 128}}, // shanichi
        {2001, 3, 17, {2001, 2, 23, 5, 0, 64}},  // first day of higan
        {2001, 5, 22, {2001, 4, 29, 1, 0, 0}},
        {2001, 5, 23, {2001, 4, 1, 3, 0, 0}}, // first day of the leap 4th month
        {2001, 6, 20, {2001, 4, 29, 1, 0, 0}},
        {2001, 6, 21, {2001, 5, 1, 4, 12, 0}}, // 5th month begins on the summer solstice
        {2033, 12, 21, {2033, 11, 30, 3, 24, 0}},
        {2033, 12, 22, {2033, 11, 1, 4, 0, 0}}, // leap 11th month
        {2033, 12, 25, {2033, 11, 4, 1, 0, 0}},
        {2034, 1, 20, {2033, 12, 1, 5, 2, 0}},
        {2037, 3, 17, {2037, 2, 1, 1, 0, 192}}, // higan and shanichi on one day
        {2005, 12, 30, {2005, 11, 29, 2, 0, 0}},
        {2005, 12, 31, {2005, 12, 1, 5, 0, 0}}, // the second month start of December
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Look(c.y, c.m, c.d), c.want) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(Kyuureki, EveryDayFollowsTheDayBefore) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Day before = Look(2001, 1, 1);
    int terms = 0;
    for (int y = 2001; y <= 2037; ++y) {
        for (int m = 1; m <= 12; ++m) {
            // Division by 4 is enough, as no century year lies between 2001 and 2037.
            const int length = m == 2 && y % 4 == 0 ? 29 : days[m - 1];
            // 1 January 2001 is already held in before, so the walk starts on the 2nd.
            for (int d = (y == 2001 && m == 1) ? 2 : 1; d <= length; ++d) {
                const Day today = Look(y, m, d);
                const bool next = today.day == before.day + 1 && today.month == before.month &&
                                  today.year == before.year;
                // Old months have 29 or 30 days. Month 12 is followed by 12 % 12 + 1 = 1.
                const bool newMonth = today.day == 1 && (before.day == 29 || before.day == 30) &&
                                      (today.month == before.month % 12 + 1 ||
                                       today.month == before.month); // a leap month
                ASSERT_TRUE(next || newMonth) << y << "-" << m << "-" << d;
                // The cycle restarts from the table at a new month, so it is only continuous
                // within one.
                if (next) {
                    ASSERT_EQ(today.rokuyou, (before.rokuyou + 1) % 6) << y << "-" << m << "-" << d;
                }
                terms += today.sekki != 0;
                before = today;
            }
        }
    }
    // Each of the 37 years has 24 terms, 888 in all. The skipped first day carries none.
    EXPECT_EQ(terms, 24 * 37);
}

TEST_F(Kyuureki, OutOfRangeDatesWriteNothing) {
    // Old year 2000 appears in results for January 2001, yet the solar date 2000-12-31 is refused.
    const int dates[][3] = {{2000, 12, 31}, {2038, 1, 1}, {2001, 0, 1},
                            {2001, 13, 1},  {2001, 1, 0}, {2001, 1, 32}};
    for (const auto& d : dates) {
        EXPECT_EQ(Look(d[0], d[1], d[2]), Day{}) << d[0] << "-" << d[1] << "-" << d[2];
    }
}

TEST_F(Kyuureki, RokuyouAloneChangesRokuyouAlone) {
    const Day plain = Look(2001, 1, 1);
    Load("[ROKUYOU]\n01=1\n02=2\n03=3\n04=4\n05=5\n06=0\n07=1\n08=2\n09=3\n10=4\n11=5\n12=0\n");
    Day changed = plain;
    // Month 12 now starts at 0, so its 7th day gives 0 where the built-in start of 5 gave 5.
    changed.rokuyou = (0 + 7 - 1) % 6;
    EXPECT_EQ(Look(2001, 1, 1), changed);
    EXPECT_EQ(Flat(GetKyuurekiTables().os2ad[1], 12), Flat(kBuiltInKyuurekiTables.os2ad[1], 12));
}

TEST_F(Kyuureki, ValidRowsReplaceTheBuiltInOnes) {
    Load("[OS2AD]\n2002=2/13,3/14,4/13,閏月/2,6/11,7/10,8/9,9/7,10/6,11/5,12/4,1/3\n"
         "[LEAP_MONTH]\n02=5/13,6/12\n"
         "[24SEKKI_02]\n2002=4/3,19/4\n"
         "[ZASSETSU_07]\n2002=1/16,20/32,31/1\n"
         "[AD2OS]\n2037=11/15,12/17,1/15,2/16,3/16,4/18,5/18,6/20,7/22,8/22,9/24,10/25\n");
    const KyuurekiTableSet& t = GetKyuurekiTables();
    // 閏月/2 is stored as 20, 2. Old year 2002 is index 2 here, but solar year 2002 is index 1 in
    // sekki.
    EXPECT_EQ(Flat(t.os2ad[2], 4), (std::vector<int>{2, 13, 3, 14, 4, 13, 20, 2}));
    EXPECT_EQ(Flat(t.leapMonth[1], 2), (std::vector<int>{5, 13, 6, 12}));
    EXPECT_EQ(Flat(t.sekki[1][1], 2), (std::vector<int>{4, 3, 19, 4}));
    EXPECT_EQ(Look(2002, 7, 31).zassetsu, 1);
    EXPECT_EQ(Look(2002, 7, 1).zassetsu, 16);
    EXPECT_EQ(Flat(t.ad2os[36], 12), Flat(kBuiltInKyuurekiTables.ad2os[36], 12));
}

TEST_F(Kyuureki, MalformedRowsKeepTheBuiltInOnes) {
    // Each row breaks a rule, such as a leap reference of 15 with 14 records, a rokuyou of 6 or a
    // term of 25. One bad pair refuses the whole row, including its valid pairs.
    Load("[AD2OS]\n"
         "2001=13/7,1/9,2/7,3/8,4/8,4/10,5/11,6/12,7/14,8/15,9/16,10/17\n"      // month 13
         "2002=11/18,12/20\n"                                                   // too few pairs
         "2003=11/29,1/1,1/29,2/30,4/1,5/2,6/2,7/4,8/5,9/6,10/8,11/8,12/8\n"    // too many
         "2004=12/10,1/11,2/11,2/12,3/13,4/14,5/14,6/16,7/17,8/18,9/19,10/31\n" // day 31
         "[OS2AD]\n"
         "2001=1/24,2/23,3/25,閏月/15,6/21,7/21,8/19,9/17,10/17,11/15,12/15,1/13\n"
         "2003=2/1,3/3,4/2,5/1,5/31,6/30,7/29,8/28,9/26,10/25,11/24,12/99999999999\n"
         "[LEAP_MONTH]\n01=4/24\n03=13/1,5/5\n"
         "[ROKUYOU]\n01=6\n02=\n"
         "[24SEKKI_01]\n2001=5/25,20/2\n"
         "[ZASSETSU_03]\n2001=16/256,17/64,0/0\n2002=16/128;17/64\n");
    const KyuurekiTableSet& t = GetKyuurekiTables();
    const KyuurekiTableSet& b = kBuiltInKyuurekiTables;
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(Flat(t.ad2os[y], 12), Flat(b.ad2os[y], 12)) << y;
    }
    EXPECT_EQ(Flat(t.os2ad[1], 12), Flat(b.os2ad[1], 12));
    EXPECT_EQ(Flat(t.os2ad[3], 12), Flat(b.os2ad[3], 12));
    EXPECT_EQ(Flat(t.leapMonth[0], 2), Flat(b.leapMonth[0], 2));
    EXPECT_EQ(Flat(t.leapMonth[2], 2), Flat(b.leapMonth[2], 2));
    EXPECT_EQ(std::vector<int>(t.rokuyou, t.rokuyou + 12),
              std::vector<int>(b.rokuyou, b.rokuyou + 12));
    EXPECT_EQ(Flat(t.sekki[0][0], 2), Flat(b.sekki[0][0], 2));
    EXPECT_EQ(Flat(t.zassetsu[2][0], 3), Flat(b.zassetsu[2][0], 3));
    EXPECT_EQ(Flat(t.zassetsu[2][1], 3), Flat(b.zassetsu[2][1], 3));
    // The lookup still finds the leap month, so the reference and its record remained a matching
    // pair.
    EXPECT_EQ(Look(2001, 5, 23).day, 1);
}

TEST_F(Kyuureki, LeapMonthReadingStopsAtAZeroValue) {
    // The zeros in record 2 end the reading, so record 1 is replaced while the valid record 3 is
    // ignored.
    Load("[LEAP_MONTH]\n01=4/25,5/24\n02=0/0,0/0\n03=7/26,8/25\n");
    const KyuurekiTableSet& t = GetKyuurekiTables();
    EXPECT_EQ(Flat(t.leapMonth[0], 2), (std::vector<int>{4, 25, 5, 24}));
    EXPECT_EQ(Flat(t.leapMonth[1], 2), Flat(kBuiltInKyuurekiTables.leapMonth[1], 2));
    EXPECT_EQ(Flat(t.leapMonth[2], 2), Flat(kBuiltInKyuurekiTables.leapMonth[2], 2));
}

} // namespace
