// The program's own palette file at start-up, with its fallback to the shipped default, and
// its write-back at exit.
#include "AppFixture.h"
#include "controls/ColourTable.h"
#include "support/ColourTableBytes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

class ColourTableStartTest : public AppFixture {
protected:
    std::string Own() const { return std::string(m_app->m_strSettingsFolder) + "/Zelnar5V.Pal"; }
};

TEST_F(ColourTableStartTest, StartReadsTheOwnFileElseDefaultElseKeepsTheBuiltInTable) {
    const auto& builtIn = BuiltInColourTable();
    const std::vector<BYTE> builtInBytes(builtIn.begin(), builtIn.end());

    // Neither file: the built-in table, written back as the program's own file at exit.
    ASSERT_TRUE(Start());
    EXPECT_EQ(LiveColourTable(), builtInBytes);
    const std::string own = Own();
    Stop();
    EXPECT_EQ(FileBytes(own), builtInBytes);

    // Only the shipped default, and it differs from the built-in table here.
    std::filesystem::remove(own);
    std::vector<BYTE> shipped = NumberedBytes(1024);
    WriteFileBytes(Prog("Default.pal"), shipped);
    ASSERT_TRUE(Start());
    EXPECT_EQ(LiveColourTable(), shipped);
    Stop();

    // The program's own file wins over the default.
    std::vector<BYTE> mine(1024, 0x40);
    WriteFileBytes(own, mine);
    ASSERT_TRUE(Start());
    EXPECT_EQ(LiveColourTable(), mine);
    Stop();
    EXPECT_EQ(FileBytes(own), mine);
}

} // namespace
