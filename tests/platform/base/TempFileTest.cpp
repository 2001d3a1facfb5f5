/*
 * Checks how the temporary folder is found and how temporary file names are made in it. A name
 * joins the folder, up to three letters of the prefix, a hexadecimal number and .tmp. The number 0
 * asks for a new file, and any other is used as given.
 */
#include "platform/base/TempFile.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/stat.h>

TEST(TempFile, TemporaryFolderFollowsTmpdirAndEndsWithASlash) {
    struct Case {
        const char* tmpdir;
        std::string expected;
    };
    const Case cases[] = {
        {"/var/tmp/x", "/var/tmp/x/"}, {"/srv/", "/srv/"}, {nullptr, "/tmp/"}, {"", "/tmp/"}};
    for (const Case& c : cases) {
        ScopedEnv variable("TMPDIR", c.tmpdir);
        char buffer[MAX_PATH] = "unchanged";
        EXPECT_EQ(GetTempPath(MAX_PATH, buffer), c.expected.size());
        EXPECT_EQ(std::string(buffer), c.expected);
        char small[4] = "abc";
        // When the buffer is too small, the result is the size needed with the terminating zero
        // and the buffer is untouched: "/tmp/" needs 6 but only 4 are there.
        EXPECT_EQ(GetTempPath(sizeof small, small), c.expected.size() + 1);
        EXPECT_EQ(std::string(small), "abc");
    }
}

TEST(TempFile, CreatesAFreshPrivateFileEachTime) {
    TempDir dir;
    const std::string folder = dir.path().string();
    char first[MAX_PATH] = {};
    char second[MAX_PATH] = {};
    // The prefix is cut to "~Vx". The next call gives the folder with a slash, which must not be
    // doubled.
    const UINT a = GetTempFileName(folder.c_str(), "~Vxyz", 0, first);
    const UINT b = GetTempFileName((folder + "/").c_str(), "~Vx", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(std::string(first), std::string(second));
    // The folder's own path is escaped first, as a dot or plus in it would act as a pattern.
    const std::regex form(
        std::regex_replace(folder, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
        "/~Vx[0-9A-F]{4}\\.tmp");
    for (const char* name : {first, second}) {
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        struct stat info {};
        ASSERT_EQ(stat(name, &info), 0) << name;
        EXPECT_EQ(info.st_size, 0);
        // Only the owner may read or write the file.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST(TempFile, FixedNumberOnlyNamesAndMissingFolderFails) {
    TempDir dir;
    char name[MAX_PATH] = "unchanged";
    EXPECT_EQ(GetTempFileName((dir / "missing").c_str(), "~Vx", 0, name), 0u);
    EXPECT_EQ(std::string(name), "unchanged");

    // With a number given, the name is only put together; no file is created.
    EXPECT_EQ(GetTempFileName(dir.path().c_str(), "ab", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::string(name), dir / "ab1A2B.tmp");
    EXPECT_FALSE(std::filesystem::exists(name));

    // A folder name this long leaves no room for the file name within MAX_PATH.
    const std::string deep = "/" + std::string(MAX_PATH, 'd');
    EXPECT_EQ(GetTempFileName(deep.c_str(), "~Vx", 0, name), 0u);
}
