/*
 * Points TMPDIR at a fresh folder to check where MakeTempFileName creates its file and what a
 * failure does to its argument.
 */
#include "engine/TempFileName.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(TempFileName, CreatesAnEmptyFileWithThePrefixInTheTemporaryFolder) {
    TempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.path().c_str());
    CString first;
    CString second;
    ASSERT_TRUE(MakeTempFileName(first));
    ASSERT_TRUE(MakeTempFileName(second));
    EXPECT_NE(first, second);
    for (const CString& name : {first, second}) {
        const std::filesystem::path file(name.c_str());
        EXPECT_EQ(file.parent_path(), dir.path());
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(file.filename().string().rfind("~Vx", 0), 0u) << name.c_str();
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
    }
}

TEST(TempFileName, LeavesTheNameAloneWhenNoFileCanBeMade) {
    TempDir dir;
    // This folder is never created, so no file can be made.
    ScopedEnv tmpdir("TMPDIR", (dir / "missing").c_str());
    CString name("kept");
    EXPECT_FALSE(MakeTempFileName(name));
    EXPECT_EQ(name, "kept");
}
