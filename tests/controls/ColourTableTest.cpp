// The colour table and its palette files: the built-in table and the shipped "Default.pal",
// files refused for being short, and saves that never leave a half-written palette.
#include "controls/ColourTable.h"

#include "support/ColourTableBytes.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

// Loads, saves and reads back the colour table, comparing whole byte arrays rather than single
// entries. The live table outlasts each test, so the fixture resets it before and after, and no
// test sees a palette that another one loaded.
class ColourTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetColourTable(); }
    void TearDown() override { ResetColourTable(); }
    TempDir dir;
};

TEST_F(ColourTableTest, TheShippedDefaultIsTheBuiltInTable) {
    const std::vector<BYTE> shipped = FileBytes(std::string(VX_DATA_DIR) + "/Default.pal");
    const auto& builtIn = BuiltInColourTable();
    EXPECT_EQ(shipped, std::vector<BYTE>(builtIn.begin(), builtIn.end()));
    int columns = 0;
    int rows = 0;
    // The two sizes come back through the arguments, which start at 0 so that a call that left
    // them alone would fail. 16 by 16 makes 256 entries, hence 255 as the last index.
    const BYTE* table = GetColourTable(columns, rows);
    EXPECT_EQ(columns, 16);
    EXPECT_EQ(rows, 16);
    // White first stands at 11; the run of whites at 54 to 59 comes later.
    EXPECT_EQ(ColourTableEntry(table, 11), RGB(255, 255, 255));
    EXPECT_EQ(ColourTableEntry(table, 15), RGB(255, 0, 0));
    EXPECT_EQ(ColourTableEntry(table, 39), RGB(0, 0, 255));
    EXPECT_EQ(ColourTableEntry(table, 255), RGB(0, 0, 0));
}

TEST_F(ColourTableTest, AFileLoadsOnlyWithAtLeast1024Bytes) {
    // 1023 is one byte short of the limit. The 2000-byte file loads too, and only its first 1024
    // bytes reach the table.
    const struct {
        size_t size;
        bool loads;
    } cases[] = {{1024, true}, {1023, false}, {2000, true}, {0, false}};
    for (const auto& c : cases) {
        // A refused file leaves the live table as it was, so without this reset the 1023 case
        // would find the bytes loaded by the 1024 case.
        ResetColourTable();
        const std::string path = dir / "case.pal";
        WriteFileBytes(path, NumberedBytes(c.size));
        EXPECT_EQ(LoadColourTable(path.c_str()), c.loads ? TRUE : FALSE) << c.size;
        if (c.loads) {
            EXPECT_EQ(LiveColourTable(), NumberedBytes(1024)) << c.size;
        } else {
            const auto& builtIn = BuiltInColourTable();
            EXPECT_EQ(LiveColourTable(), std::vector<BYTE>(builtIn.begin(), builtIn.end()))
                << c.size;
        }
    }
    EXPECT_FALSE(LoadColourTable((dir / "missing.pal").c_str()));
}

TEST_F(ColourTableTest, ASaveReplacesTheFileWholeAndAFailedOneKeepsIt) {
    const std::string path = dir / "mine.pal";
    WriteFileBytes(path, NumberedBytes(1024));
    EXPECT_TRUE(SaveColourTable(path.c_str()));
    const auto& builtIn = BuiltInColourTable();
    EXPECT_EQ(FileBytes(path), std::vector<BYTE>(builtIn.begin(), builtIn.end()));
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // A file in the way of the unfinished copy makes the save fail; the old palette stays.
    std::filesystem::create_directory(path + ".new");
    ASSERT_TRUE(LoadColourTable(path.c_str()));
    // The live table has to differ from the file at path here. Otherwise a save that went through
    // would write the same bytes and look like one that kept the old file.
    WriteFileBytes(dir / "other.pal", NumberedBytes(1024));
    ASSERT_TRUE(LoadColourTable((dir / "other.pal").c_str()));
    EXPECT_FALSE(SaveColourTable(path.c_str()));
    EXPECT_EQ(FileBytes(path), std::vector<BYTE>(builtIn.begin(), builtIn.end()));
    EXPECT_FALSE(SaveColourTable((dir / "no/such/folder.pal").c_str()));
}

TEST_F(ColourTableTest, WithoutASettingsFolderTheProgramsOwnFileIsNotTouched) {
    EXPECT_FALSE(LoadColourTable(nullptr));
    EXPECT_FALSE(SaveColourTable(nullptr));
}

} // namespace
