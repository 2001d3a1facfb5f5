// Schedule files: exact bytes, round trips, numbering, copies, deletion and damaged files.
#include "calendar/ScheduleDataArray.h"

#include "calendar/ScheduleMark.h"
#include "platform/base/CArchive.h"
#include "platform/base/CodePage.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Stands in for the metafile: a string in its own archive form.
class FakeMark : public CObject {
public:
    // The stored form of an illustration is this one string, so Entry can predict its bytes with
    // Str.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << bytes;
        } else {
            ar >> bytes;
        }
    }
    CString bytes;
};

CObject* MakeFakeMark() {
    return new FakeMark;
}

// Least significant byte first: 2024 is 0x7E8 and comes out as E8 07 00 00. A negative int arrives
// converted to unsigned, so -1 becomes FF FF FF FF.
std::string Le32(uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The archive form of a short string.
std::string Str(const std::string& cp932) {
    // One length byte goes before the text, which is enough below 255 bytes; longer strings have
    // another archive form that this helper does not build.
    return std::string(1, char(cp932.size())) + cp932;
}

// Puts the fields in the order the file holds them and checks no ranges, so the damaged-file cases
// can pass month 13 or day-off 9. An entry with empty texts and no mark takes 12 + 1 + 4 + 1 + 4 =
// 22 bytes.
std::string Entry(int y, int m, int d, const std::string& memo, int dayOff,
                  const std::string& markName, const std::string* mark = nullptr) {
    std::string out = Le32(y) + Le32(m) + Le32(d) + Str(memo) + Le32(dayOff) + Str(markName);
    // The flag tells the reader whether an illustration follows, so it has to agree with the
    // optional bytes added below.
    out += Le32(mark ? 1 : 0);
    if (mark) {
        out += Str(*mark);
    }
    return out;
}

// The count is passed in and not derived from the entries: an empty schedule has count 0 yet
// carries one blank entry, and a damaged file may claim more than it holds.
std::string File(const std::string& name, uint32_t count, const std::string& entries) {
    return Le32(1) + Str(name) + Le32(count) + entries;
}

class Schedule : public ::testing::Test {
protected:
    // The factory is kept outside the fixture object, so TearDown has to take it back or it would
    // outlive the test.
    void SetUp() override { SetScheduleMarkFactory(MakeFakeMark); }
    void TearDown() override { SetScheduleMarkFactory(nullptr); }

    CString Folder() const { return CString(m_dir.path().string().c_str()); }
    std::string Bytes(const std::string& file) const { return TempDir::Read(m_dir / file); }

    TempDir m_dir;
};

TEST_F(Schedule, AnEmptyScheduleStoresOneEmptyEntry) {
    CScheduleDataArray schedule(Folder());
    schedule.Save("A");
    // The blank entry belongs to the format although the count is 0: 10 bytes up to the count,
    // then 22 bytes of entry.
    EXPECT_EQ(Bytes("0001.sdl"), File("A", 0, Entry(0, 0, 0, "", 0, "")));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "0001.sdl.new"));

    schedule.ScanFiles();
    ASSERT_EQ(schedule.names.GetSize(), 1);
    EXPECT_EQ(schedule.names[0], "A");
    // Load gives 1 for a schedule it found, and the blank entry must not turn up among the
    // entries.
    EXPECT_EQ(schedule.Load("A"), 1);
    EXPECT_TRUE(schedule.entries.empty());
}

TEST_F(Schedule, EntriesRoundTripWithTheirIllustration) {
    CScheduleDataArray schedule(Folder());
    const CString name = SJ("スケジュール");
    // Returns a plain pointer to the entry, which the schedule now owns. It stays good when the
    // vector grows, since only the owning pointers move.
    auto add = [&](int y, int m, int d, const char* memo, int dayOff, const char* markName) {
        auto entry = std::make_unique<CScheduleData>();
        entry->year = y;
        entry->month = m;
        entry->day = d;
        entry->memo = SJ(memo);
        entry->dayOff = dayOff;
        entry->markName = markName;
        schedule.entries.push_back(std::move(entry));
        return schedule.entries.back().get();
    };
    add(2024, 5, 3, "会議", 1, "");
    auto fake = std::make_unique<FakeMark>();
    fake->bytes = "metafile";
    add(2024, 12, 25, "", 8, "cake.wmf")->mark = std::move(fake);
    schedule.Save(name);

    const std::string mark = "metafile";
    EXPECT_EQ(Bytes("0001.sdl"), File(name.str(), 2,
                                      Entry(2024, 5, 3, SJ("会議").str(), 1, "") +
                                          Entry(2024, 12, 25, "", 8, "cake.wmf", &mark)));

    // A second object reads the file, so values still held by the first cannot make the test pass.
    CScheduleDataArray reread(Folder());
    ASSERT_EQ(reread.Load(name), 1);
    ASSERT_EQ(reread.entries.size(), 2u);
    const CScheduleData* first = reread.FindEntry(2024, 5, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->memo, SJ("会議"));
    EXPECT_EQ(first->dayOff, 1);
    EXPECT_EQ(first->mark, nullptr);
    const CScheduleData* second = reread.entries[1].get();
    EXPECT_EQ(second->markName, "cake.wmf");
    ASSERT_NE(second->mark, nullptr);
    // The cast holds because the fixture's factory makes FakeMark objects.
    EXPECT_EQ(static_cast<FakeMark*>(second->mark.get())->bytes, "metafile");
    EXPECT_EQ(reread.FindEntry(2024, 5, 4), nullptr);
    EXPECT_EQ(reread.FindEntry(2023, 5, 3), nullptr);
}

TEST_F(Schedule, NewSchedulesTakeTheNextNumber) {
    m_dir.Write("0001.sdl", File("one", 0, Entry(0, 0, 0, "", 0, "")));
    m_dir.Write("0007.sdl", File("seven", 0, Entry(0, 0, 0, "", 0, "")));
    m_dir.Write("0009.sdl", File("", 0, Entry(0, 0, 0, "", 0, ""))); // no name: not listed
    m_dir.Write("0012.sdl", Le32(1));                                // name unreadable
    m_dir.Write("0020.txt", File("other", 0, Entry(0, 0, 0, "", 0, "")));
    CScheduleDataArray schedule(Folder());
    // The constructor has already scanned the folder: the nameless file, the unreadable one and
    // the .txt file are left out of the list.
    ASSERT_EQ(schedule.names.GetSize(), 2);
    EXPECT_EQ(schedule.names[1], "seven");
    EXPECT_EQ(schedule.PathForName("seven"), Folder() + "/0007.sdl");
    // The unlisted files keep their numbers: the new one goes above all of them.
    EXPECT_EQ(schedule.PathForName("new"), Folder() + "/0013.sdl");
    // 0013 is one above 0012, the highest .sdl number; 0020 does not count because of its
    // extension. Taking 9 or 12 again would overwrite a file that the list does not show.
    schedule.Save("new");
    EXPECT_TRUE(std::filesystem::exists(m_dir / "0013.sdl"));
    EXPECT_EQ(Bytes("0009.sdl"), File("", 0, Entry(0, 0, 0, "", 0, "")));
    EXPECT_EQ(Bytes("0012.sdl"), Le32(1));

    TempDir empty;
    EXPECT_EQ(CScheduleDataArray(CString(empty.path().string().c_str())).PathForName("x"),
              CString(empty.path().string().c_str()) + "/0001.sdl");
}

// The schedule dialog saves when 予定表の管理 opens and again on OK, with no scan between: the
// second save must find the file of the first, or the memo goes into a second file of the same
// name that is never loaded.
TEST_F(Schedule, ANewScheduleSavedTwiceBeforeAScanKeepsOneFileWithTheLaterEntries) {
    CScheduleDataArray schedule(Folder());
    // This save has to add the name and path to the lists itself; otherwise the second save would
    // not find the name and would take 0002.
    schedule.Save("new");
    auto memo = std::make_unique<CScheduleData>();
    memo->year = 2025;
    memo->month = 6;
    memo->day = 7;
    memo->memo = "later";
    schedule.entries.push_back(std::move(memo));
    schedule.Save("new");

    EXPECT_FALSE(std::filesystem::exists(m_dir / "0002.sdl"));
    ASSERT_EQ(schedule.names.GetSize(), 1);
    EXPECT_EQ(schedule.paths[0], Folder() + "/0001.sdl");
    CScheduleDataArray reopened(Folder());
    ASSERT_EQ(reopened.Load("new"), 1);
    const CScheduleData* entry = reopened.FindEntry(2025, 6, 7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->memo, "later");
}

TEST_F(Schedule, CopyKeepsTheLoadedScheduleAndStoresTheNewName) {
    m_dir.Write("0001.sdl", File("src", 1, Entry(2030, 1, 2, "x", 0, "")));
    CScheduleDataArray schedule(Folder());
    // This entry exists in memory alone, so the copy must be made without replacing the loaded
    // entries or mixing them into the new file.
    auto mine = std::make_unique<CScheduleData>();
    mine->year = 2031;
    mine->month = 3;
    mine->day = 4;
    schedule.entries.push_back(std::move(mine));

    EXPECT_EQ(schedule.CopySchedule("src", "copy"), 1);
    ASSERT_EQ(schedule.entries.size(), 1u);
    EXPECT_NE(schedule.FindEntry(2031, 3, 4), nullptr);
    ASSERT_EQ(schedule.names.GetSize(), 2);
    EXPECT_EQ(schedule.names[1], "copy");
    EXPECT_EQ(schedule.paths[1], Folder() + "/0002.sdl");
    EXPECT_EQ(Bytes("0002.sdl"), File("copy", 1, Entry(2030, 1, 2, "x", 0, "")));
}

TEST_F(Schedule, DeletionReportsWhatHappened) {
    m_dir.Write("0001.sdl", File("a", 0, Entry(0, 0, 0, "", 0, "")));
    m_dir.Write("0002.sdl", File("b", 0, Entry(0, 0, 0, "", 0, "")));
    CScheduleDataArray schedule(Folder());
    EXPECT_EQ(schedule.DeleteSchedule("a"), 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "0001.sdl"));
    EXPECT_EQ(schedule.names.GetSize(), 1);
    EXPECT_EQ(schedule.DeleteSchedule("a"), 0);

    std::filesystem::remove(m_dir / "0002.sdl");
    EXPECT_EQ(schedule.DeleteSchedule("b"), 1); // already gone: unlisted all the same

    // A file that cannot be deleted stays listed.
    std::filesystem::create_directories(m_dir.path() / "0003.sdl" / "inside");
    // The folder made above has something inside, so a plain delete of that path fails. Path and
    // name are added at the same index because the two lists run in parallel.
    schedule.paths.Add(Folder() + "/0003.sdl");
    schedule.names.Add("c");
    EXPECT_EQ(schedule.DeleteSchedule("c"), 0);
    EXPECT_EQ(schedule.names.GetSize(), 1);
}

TEST_F(Schedule, AMissingFileLoadsAsEmpty) {
    CScheduleDataArray schedule(Folder());
    EXPECT_EQ(schedule.Load("none"), 0);
    EXPECT_TRUE(schedule.entries.empty());
}

TEST_F(Schedule, DamagedFilesAreRejectedAndLeaveTheScheduleEmpty) {
    const std::string mark = "m";
    const std::string good =
        File("d", 2, Entry(2024, 1, 1, "memo", 2, "") + Entry(2024, 2, 2, "", 0, "a.wmf", &mark));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count beyond the data", File("d", 0xFFFFFFFF, Entry(2024, 1, 1, "", 0, ""))},
        {"day-off out of range", File("d", 1, Entry(2024, 1, 1, "", 9, ""))},
        {"negative day-off", File("d", 1, Entry(2024, 1, 1, "", -1, ""))},
        {"month out of range", File("d", 1, Entry(2024, 13, 1, "", 0, ""))},
        {"day out of range", File("d", 1, Entry(2024, 1, 32, "", 0, ""))},
        {"string longer than the file",
         File("d", 1, Le32(2024) + Le32(1) + Le32(1) + "\xFF\xFF\xFF" + Le32(0x7FFFFFFF))},
        {"empty schedule without its empty entry", File("d", 0, "")},
    };
    auto expectRejected = [&](const std::string& what, const std::string& bytes) {
        m_dir.Write("0001.sdl", bytes);
        // Built after the file is written, so that the scan lists "d"; for an unlisted name Load
        // returns 0 and does not throw.
        CScheduleDataArray schedule(Folder());
        // An entry put in beforehand shows that a failed Load clears what was there, and not
        // merely that it adds nothing.
        auto entry = std::make_unique<CScheduleData>();
        schedule.entries.push_back(std::move(entry));
        EXPECT_THROW(schedule.Load("d"), CArchiveException) << what;
        EXPECT_TRUE(schedule.entries.empty()) << what;
    };
    for (const auto& c : cases) {
        expectRejected(c.what, c.bytes);
    }
    // Cut anywhere after the name: the name is listed but the entries fail to load.
    for (size_t size = File("d", 0, "").size() - 4; size < good.size(); ++size) {
        expectRejected("cut at " + std::to_string(size), good.substr(0, size));
    }
    // Without a metafile class, an entry with an illustration cannot be read.
    SetScheduleMarkFactory([]() -> CObject* { return nullptr; });
    // The file is whole this time, so the null factory is what makes the load fail. The cause is
    // compared to tell this from damaged data.
    m_dir.Write("0001.sdl", good);
    CScheduleDataArray schedule(Folder());
    try {
        schedule.Load("d");
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

} // namespace
