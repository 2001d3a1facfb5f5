// Reading "Holiday.ini": markers, record and name limits, and malformed values.
#include "calendar/Holiday.h"
#include "platform/base/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Writes small holiday files into a temporary directory, loads them and asks for the name of
// single dates. LoadHolidayFile fills a table that outlives the call and that a newly made
// CHoliday reads, so each load replaces what the one before it left. TearDown loads the shipped
// file again, because later tests in the same process share that table. A date without a holiday
// reads as "-".
class HolidayFile : public ::testing::Test {
protected:
    void TearDown() override { LoadHolidayFile(VX_DATA_DIR "/Holiday.ini"); }

    // Loads a file written as UTF-8 text and stored in code page 932.
    void Load(const std::string& utf8) {
        const std::string path =
            m_dir.Write("Holiday" + std::to_string(++m_files) + ".ini", SJ(utf8).str());
        // The result is 1 even for an empty file or one with only malformed dates, so it does not
        // tell whether a holiday was read.
        EXPECT_EQ(LoadHolidayFile(path.c_str()), 1);
    }

    static std::string NameOf(int y, int m, int d) {
        CString name;
        return CHoliday().GetHolidayName(y, m, d, name) ? cp932::ToUtf8(name.view()) : "-";
    }

    TempDir m_dir;
    int m_files = 0;
};

TEST_F(HolidayFile, DatesAndNextDayMarkers) {
    Load("[a]\nName=元日\n2001=1/1\n"
         "[b]\nName=こどもの日\n2001=5/5/振り替え休日\n"
         "[c]\nName=敬老の日\n2001=9/22/国民の休日\n"
         "[d]\nName=文化の日\n2001=11/3/振替休日\n"     // marker written another way
         "[e]\nName=海の日\n2001=7/31/振り替え休日\n"); // no next day within the month
    // Only the two spellings used for 5/5 and 9/22 name the following day. The spelling at 11/3
    // leaves 11/4 plain, and 7/31 does not carry over to 8/1.
    const struct {
        int m, d;
        const char* name;
    } cases[] = {
        {1, 1, "元日"}, {1, 2, "-"},         {5, 5, "こどもの日"},  {5, 6, "振り替え休日"},
        {5, 7, "-"},    {9, 22, "敬老の日"}, {9, 23, "国民の休日"}, {11, 3, "文化の日"},
        {11, 4, "-"},   {7, 31, "海の日"},   {8, 1, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(2001, c.m, c.d), c.name) << c.m << "/" << c.d;
    }
    EXPECT_EQ(NameOf(2002, 1, 1), "-"); // no key for 2002
}

TEST_F(HolidayFile, AHolidayWithoutADateHidesTheLaterOnesThatYear) {
    // The second section has no 2010 key, which ends the list for 2010 alone: the section before
    // it still counts, the one after it does not.
    Load("[a]\nName=元日\n2009=1/1\n2010=1/1\n2011=1/1\n"
         "[b]\nName=成人の日\n2009=1/12\n2011=1/10\n"
         "[c]\nName=建国記念の日\n2009=2/11\n2010=2/11\n2011=2/11\n");
    EXPECT_EQ(NameOf(2009, 2, 11), "建国記念の日");
    EXPECT_EQ(NameOf(2010, 2, 11), "-");
    EXPECT_EQ(NameOf(2010, 1, 1), "元日");
    EXPECT_EQ(NameOf(2011, 2, 11), "建国記念の日");
}

TEST_F(HolidayFile, MalformedDatesAreNoDates) {
    const char* values[] = {"13/1",
                            "0/5",
                            "5/0",
                            "5/32",
                            "5/300",
                            "5/44",
                            "abc",
                            "5",
                            "/5",
                            "-5/5",
                            "99999999999999999999/5",
                            "5/99999999999999999999"};
    for (const char* value : values) {
        // The valid 6/1 in the second section must vanish too, since a malformed date acts like a
        // missing one and hides the later sections. That is why the loops expect no name on any
        // day.
        Load(std::string("[a]\nName=祝日\n2005=") + value + "\n[b]\nName=後\n2005=6/1\n");
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                ASSERT_EQ(NameOf(2005, m, d), "-") << value << " " << m << "/" << d;
            }
        }
    }
}

TEST_F(HolidayFile, NamesAreCutToFifteenBytesAtACharacterBoundary) {
    // Lengths count in code page 932, where each kana takes two bytes. Eight kana are 16 bytes,
    // and a cut at 15 would split the last, so seven (14 bytes) remain.
    const struct {
        const char* name;
        const char* kept;
    } cases[] = {
        {"あいうえおかきく", "あいうえおかき"},   // 16 bytes
        {"Aあいうえおかきく", "Aあいうえおかき"}, // 17 bytes: 15 fit
        {"ABあいうえおかき", "ABあいうえおか"},   // 16 bytes: the 15th is a lead byte
        {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789ABCDE"},
    };
    for (const auto& c : cases) {
        Load(std::string("[a]\nName=") + c.name + "\n2001=1/1\n");
        EXPECT_EQ(NameOf(2001, 1, 1), c.kept);
    }
}

TEST_F(HolidayFile, SectionsBeyondTheTableAreIgnored) {
    std::string text;
    for (int i = 1; i <= 25; ++i) {
        text += "[s" + std::to_string(i) + "]\nName=H" + std::to_string(i) + "\n2001=3/" +
                std::to_string(i) + "\n";
    }
    Load(text);
    // The table holds 20 records, so section 20 is the last one read.
    EXPECT_EQ(NameOf(2001, 3, 20), "H20");
    EXPECT_EQ(NameOf(2001, 3, 21), "-");
    EXPECT_EQ(NameOf(2001, 3, 25), "-");
}

TEST_F(HolidayFile, ASectionNameCutByTheListBufferIsLeftOut) {
    // Ten names of 30 bytes: eight fit into the 256-byte list, the ninth is cut.
    std::string text;
    for (int i = 1; i <= 10; ++i) {
        std::string section(29, 'x');
        // The last digit keeps the names distinct; the tenth ends in 0.
        section += static_cast<char>('0' + i % 10);
        text += "[" + section + "]\nName=H" + std::to_string(i) + "\n2001=4/" + std::to_string(i) +
                "\n";
    }
    Load(text);
    EXPECT_EQ(NameOf(2001, 4, 8), "H8");
    EXPECT_EQ(NameOf(2001, 4, 9), "-");
    EXPECT_EQ(NameOf(2001, 4, 10), "-");
}

TEST_F(HolidayFile, MissingOrEmptyFileLeavesTheTableEmpty) {
    LoadHolidayFile((m_dir / "absent.ini").c_str());
    EXPECT_EQ(NameOf(2001, 1, 1), "-");
    Load("");
    EXPECT_EQ(NameOf(2001, 1, 1), "-");
    // These bytes are written as they stand, without the conversion that Load does.
    const std::string junk = m_dir.Write("junk.ini", "\x81\x81\x81[\n=\n[]\n\xff\xfe[\x81");
    LoadHolidayFile(junk.c_str());
    EXPECT_EQ(NameOf(2001, 1, 1), "-");
}

} // namespace
