/*
 * Checks how a media definition text becomes records in memory and a compiled file beside it, and
 * which of the two files a later load reads. Each test works in temporary folders: it puts
 * MEDIADATA.DAI there, calls LoadFromFolder, then looks at the records through GetCount and Find,
 * and some also at MEDIADATA.DAT. An existing compiled file wins over the source unless it is
 * damaged, in which case the source is compiled again and the file rewritten.
 */
#include "print/MediaDataList.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A null list gives an empty vector, so a missing key is checked through Find itself.
std::vector<int> Values(const CList<int, int>* list) {
    std::vector<int> values;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
        values.push_back(list->GetNext(pos));
    }
    return values;
}

// Shows the rules in one text: lines starting with a semicolon are skipped, words after the key
// are ignored, 101 appears twice and END hides the 555 line.
const std::string kSource = "; media\r\nID = 1.0\r\n101 = 3, 7, 1\r\n; note\r\n"
                            "102 glossy = 4\r\n101 again = 9\r\nEND\r\n555 = 1\r\n";

} // namespace

TEST(MediaDataList, CompilesTheSourceOnceAndReadsTheCompiledFileLater) {
    TempDir dir;
    const std::string source = dir.Write("MEDIADATA.DAI", kSource);
    {
        MediaDataList list;
        EXPECT_TRUE(list.LoadFromFolder(dir.path().c_str()));
        // The second 101 counts as a record of its own, hence 3, but Find gives the first one: 3,
        // 7, 1 and not 9.
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(Values(list.Find(101)), (std::vector<int>{3, 7, 1}));
        EXPECT_EQ(Values(list.Find(102)), std::vector<int>{4});
        EXPECT_EQ(list.Find(555), nullptr);
    }
    const std::string compiled = TempDir::Read(dir / "MEDIADATA.DAT");
    ASSERT_GT(compiled.size(), 4u * 48u);
    // Version 256, three records, then the first: key 101 and three values.
    const std::string afterBanner = compiled.substr(4 * 48);
    // Both numbers are little-endian words: 00 01 is 0x0100, or 256.
    EXPECT_EQ(afterBanner.substr(0, 4), std::string("\x00\x01\x03\x00", 4));
    EXPECT_EQ(afterBanner.substr(4, 6), std::string("\x65\x00\x00\x00\x03\x00", 6));

    // A changed source is not read again while the compiled file is there.
    dir.Write("MEDIADATA.DAI", "ID = 1.0\r\n999 = 1\r\n");
    MediaDataList again;
    EXPECT_TRUE(again.LoadFromFolder((dir.path().string() + "/").c_str()));
    EXPECT_EQ(Values(again.Find(101)), (std::vector<int>{3, 7, 1}));
    EXPECT_EQ(again.Find(999), nullptr);
}

// Only the wrong version makes the load fail; the other sources load as an empty list and still
// leave a compiled file.
TEST(MediaDataList, SourcesThatGiveNothing) {
    struct Case {
        const char* name;
        std::string source;
        BOOL result;
        bool compiled;
    };
    const Case cases[] = {
        {"version 2.0", "ID = 2.0\r\n101 = 1\r\n", FALSE, false},
        {"no ID line", "101 = 1\r\n", TRUE, true},
        {"ID without minor", "ID = 1\r\n101 = 1\r\n", TRUE, true},
        {"key without value", "ID = 1.0\r\n101 =\r\n", TRUE, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("MEDIADATA.DAI", c.source);
        MediaDataList list;
        EXPECT_EQ(list.LoadFromFolder(dir.path().c_str()), c.result) << c.name;
        EXPECT_EQ(list.GetCount(), 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(dir / "MEDIADATA.DAT"), c.compiled) << c.name;
    }
    MediaDataList list;
    EXPECT_FALSE(list.LoadCompiled("/nonexistent/MEDIADATA.TXT"));
    EXPECT_FALSE(list.LoadCompiled("/nonexistent/MEDIADATA.DAI"));
}

TEST(MediaDataList, ADamagedCompiledFileIsCompiledAnewFromTheSource) {
    TempDir dir;
    dir.Write("MEDIADATA.DAI", kSource);
    {
        MediaDataList list;
        ASSERT_TRUE(list.LoadFromFolder(dir.path().c_str()));
        EXPECT_FALSE(list.CompiledFileWasDamaged());
    }
    const std::string good = TempDir::Read(dir / "MEDIADATA.DAT");

    std::string banner = good;
    // Flips one bit at offset 101, the sixth character of the third 48-byte line, so the length
    // stays right and only the content is wrong.
    banner[2 * 48 + 5] ^= 1; // third banner line
    std::vector<std::string> damaged = {banner};
    // Cut short at every length: nothing is thrown, the records come back from the source and
    // the compiled file is whole again.
    for (size_t n = 0; n < good.size(); ++n) {
        // n starts at 0, so an empty file is among the damaged ones.
        damaged.push_back(good.substr(0, n));
    }
    for (const std::string& bytes : damaged) {
        dir.Write("MEDIADATA.DAT", bytes);
        MediaDataList list;
        EXPECT_TRUE(list.LoadFromFolder(dir.path().c_str())) << bytes.size();
        EXPECT_EQ(list.GetCount(), 3) << bytes.size();
        EXPECT_EQ(Values(list.Find(101)), (std::vector<int>{3, 7, 1})) << bytes.size();
        EXPECT_TRUE(list.CompiledFileWasDamaged()) << bytes.size();
        EXPECT_EQ(TempDir::Read(dir / "MEDIADATA.DAT"), good) << bytes.size();
    }

    // Without the source the program starts with no media records at all.
    std::filesystem::remove(dir / "MEDIADATA.DAI");
    dir.Write("MEDIADATA.DAT", good.substr(0, good.size() - 2));
    MediaDataList list;
    EXPECT_NO_THROW(EXPECT_FALSE(list.LoadFromFolder(dir.path().c_str())));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.CompiledFileWasDamaged());
}

TEST(MediaDataList, ShippedDefinitionsCompile) {
    TempDir dir;
    // Copied first, because loading writes the compiled file next to the source.
    std::filesystem::copy_file(std::string(VX_DATA_DIR) + "/MEDIADATA.DAI", dir / "MEDIADATA.DAI");
    MediaDataList list;
    ASSERT_TRUE(list.LoadFromFolder(dir.path().c_str()));
    EXPECT_GE(list.GetCount(), 7);
    for (DWORD key = 1; key <= 7; ++key) {
        EXPECT_FALSE(Values(list.Find(key)).empty()) << key;
    }
}
