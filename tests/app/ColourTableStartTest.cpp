// The program's own palette file at start-up, with its fallback to the shipped default, and
// its write-back at exit.
#include "AppFixture.h"
#include "controls/ColourTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

std::vector<BYTE> Live() {
    int columns = 0;
    int rows = 0;
    const BYTE* table = GetColourTable(columns, rows);
    return {table, table + kColourTableBytes};
}

std::vector<BYTE> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file of count bytes numbered 0, 1, 2 … (mod 251, so that no entry is plain).
std::vector<BYTE> Numbered(size_t count) {
    std::vector<BYTE> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<BYTE>(i % 251);
    }
    return bytes;
}

class ColourTableStartTest : public AppFixture {
protected:
    std::string Own() const { return std::string(m_app->m_strSettingsFolder) + "/Zelnar5V.Pal"; }
};

TEST_F(ColourTableStartTest, StartReadsTheOwnFileElseDefaultElseKeepsTheBuiltInTable) {
    const auto& builtIn = BuiltInColourTable();
    const std::vector<BYTE> builtInBytes(builtIn.begin(), builtIn.end());

    // Neither file: the built-in table, written back as the program's own file at exit.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Live(), builtInBytes);
    const std::string own = Own();
    Stop();
    EXPECT_EQ(Bytes(own), builtInBytes);

    // Only the shipped default, and it differs from the built-in table here.
    std::filesystem::remove(own);
    std::vector<BYTE> shipped = Numbered(1024);
    Write(Prog("Default.pal"), shipped);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Live(), shipped);
    Stop();

    // The program's own file wins over the default.
    std::vector<BYTE> mine(1024, 0x40);
    Write(own, mine);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Live(), mine);
    Stop();
    EXPECT_EQ(Bytes(own), mine);
}

} // namespace
