/*
 * Reads INI files both through GetPrivateProfileString and through PrivateProfileFile, which loads
 * a file once and answers from that. kTable collects the odd forms of lines, and the first test
 * asks both readers the same questions about it. The later tests cover values cut to the buffer,
 * lists of names, changed files and oversized files.
 */
#include "platform/base/PrivateProfile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Names and values in code page 932; "\x89\x5D" ends in the byte of ']' and "\x82\x61" in 'a'.
const char kTable[] = "Name=ignored, before any section\r\n"
                      "; a comment\r\n"
                      "[Holiday]\r\n"
                      "  Name = \x8C\xB3\x93\xFA  \r\n" // 元日
                      "2001=1/1\r\n"
                      "2001=9/9\r\n"
                      ";2002=2/2\r\n"
                      "Quoted=\"  spaced  \"\r\n"
                      "Single='x'\r\n"
                      "Unbalanced=\"x\r\n"
                      "Empty=\r\n"
                      "NoEquals\r\n"
                      "\x82\x61=wide a\r\n"
                      "[ \x89\x5D ]\n"
                      "k=v\n"
                      "[holiday]\n"
                      "Name=second section of the same name\n";

// Returns the text up to the first NUL, so it suits single values but not name lists, which hold
// several NULs. The call's own count goes to result if one is given.
std::string Read(const std::string& path, const char* section, const char* key, const char* def,
                 DWORD size = 256, DWORD* result = nullptr) {
    // Filled with a visible byte so that a missing terminator shows up as extra characters in the
    // result.
    std::string buffer(size, '\x7F');
    const DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), size, path.c_str());
    if (result) {
        *result = n;
    }
    return std::string(buffer.data());
}

} // namespace

TEST(PrivateProfile, ReadsValuesAsTheWindowsCallsDo) {
    TempDir dir;
    const std::string path = dir.Write("Table.ini", kTable);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        std::string expected;
    };
    // The first of two equal keys or sections wins, so 2001 is "1/1". Case is ignored for ASCII
    // letters but not inside a two-byte character: 82 41 does not find 82 61. One matching pair of
    // quotes is removed, a single one stays. A key without "=" exists with an empty value, so the
    // default is not used; a default loses its trailing blanks, and a null one counts as empty.
    const Case cases[] = {
        {"Holiday", "Name", "-", "\x8C\xB3\x93\xFA"},
        {"HOLIDAY", "name", "-", "\x8C\xB3\x93\xFA"},
        {"Holiday", "2001", "-", "1/1"},
        {"Holiday", "2002", "-", "-"},
        {"Holiday", "Quoted", "-", "  spaced  "},
        {"Holiday", "Single", "-", "x"},
        {"Holiday", "Unbalanced", "-", "\"x"},
        {"Holiday", "Empty", "-", ""},
        {"Holiday", "NoEquals", "-", ""},
        {"Holiday", "\x82\x61", "-", "wide a"},
        {"Holiday", "\x82\x41", "-", "-"},
        {"Holiday", "Missing", "default  ", "default"},
        {"Holiday", "Missing", nullptr, ""},
        {"\x89\x5D", "k", "-", "v"},
        {"Nowhere", "Name", "-", "-"},
    };
    // A table read once answers as the call does.
    const PrivateProfileFile file(path.c_str());
    for (const Case& c : cases) {
        EXPECT_EQ(Read(path, c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
        char buffer[256];
        file.GetString(c.section, c.key, c.def, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), c.expected) << "read once: " << c.section << "/" << c.key;
    }
    // A file that does not exist gives the default and no error.
    EXPECT_EQ(Read(dir / "Missing.ini", "Holiday", "Name", "none"), "none");
}

TEST(PrivateProfile, CutsValuesToTheBufferWithoutSplittingCharacters) {
    TempDir dir;
    const std::string path = dir.Write("Table.ini", "[S]\nA=abcdef\nJ=\x82\xA0\x82\xA2\n");
    struct Case {
        const char* key;
        DWORD size;
        std::string expected;
        DWORD result;
    };
    // The size includes the terminator. With size 4 there is room for three bytes of J, but only
    // one whole two-byte character fits. The result is still 3, the size less one, so after a cut
    // it can be larger than the length of the text. A default is cut in the same way.
    const Case cases[] = {
        {"A", 7, "abcdef", 6},           {"A", 4, "abc", 3},      {"A", 1, "", 0},
        {"J", 5, "\x82\xA0\x82\xA2", 4}, {"J", 4, "\x82\xA0", 3}, {"J", 2, "", 1},
        {"Missing", 3, "ab", 2},
    };
    for (const Case& c : cases) {
        DWORD result = 0;
        EXPECT_EQ(Read(path, "S", c.key, "abc", c.size, &result), c.expected) << c.key << c.size;
        EXPECT_EQ(result, c.result) << c.key << c.size;
    }
    char untouched = 'x';
    // With size 0 there is no room even for a terminator, so nothing may be written.
    EXPECT_EQ(GetPrivateProfileString("S", "A", "", &untouched, 0, path.c_str()), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST(PrivateProfile, ListsSectionAndKeyNames) {
    TempDir dir;
    const std::string path = dir.Write("Table.ini", "[One]\na=1\nbb=2\n[Two]\n[Three]\n");
    struct Case {
        const char* section;
        DWORD size;
        std::string expected;
        DWORD result;
    };
    // A null section lists the sections, a null key the keys of a section. Each name ends in a NUL
    // and one more NUL closes the list; the result leaves out that last one: 4 + 4 + 6 = 14. A
    // list that is cut ends in two NULs and returns the size less two, so size 14 gives 12.
    const Case cases[] = {
        {nullptr, 64, std::string("One\0Two\0Three\0\0", 15), 14},
        {nullptr, 15, std::string("One\0Two\0Three\0\0", 15), 14},
        {nullptr, 14, std::string("One\0Two\0Thre\0\0", 14), 12},
        {nullptr, 9, std::string("One\0Two\0\0", 9), 7},
        {nullptr, 2, std::string("\0\0", 2), 0},
        {"one", 64, std::string("a\0bb\0\0", 6), 5},
        {"Two", 64, std::string("\0", 1), 0},
        {"None", 64, std::string("\0", 1), 0},
    };
    for (const Case& c : cases) {
        std::string buffer(c.size, '\x7F');
        // The default "x" is passed but must not appear: an empty or unknown section gives an
        // empty list.
        const DWORD n =
            GetPrivateProfileString(c.section, nullptr, "x", buffer.data(), c.size, path.c_str());
        EXPECT_EQ(n, c.result) << c.size;
        // Only the expected bytes are compared; what lies behind them in the buffer is left open.
        EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected) << c.size;
    }
}

TEST(PrivateProfile, SeesTheFileChangeAndRefusesHugeFiles) {
    TempDir dir;
    const std::string path = dir.Write("Table.ini", "[S]\nk=first\n");
    EXPECT_EQ(Read(path, "S", "k", ""), "first");
    const PrivateProfileFile before(path.c_str());
    // The file changes between two calls with the same path, so the second must not answer from
    // the contents the first one saw.
    dir.Write("Table.ini", "[S]\nk=second value\n");
    EXPECT_EQ(Read(path, "S", "k", ""), "second value");
    // A table read once keeps answering from the file as it was read.
    char kept[32];
    before.GetString("S", "k", "", kept, sizeof kept);
    EXPECT_STREQ(kept, "first");

    std::string huge = "[S]\nk=v\n";
    // Padded with blanks to one byte over the limit. The key stands near the start, so getting the
    // default shows that the whole file is refused, not read up to the limit.
    huge.resize(static_cast<size_t>(kMaxPrivateProfileBytes) + 1, ' ');
    const std::string big = dir.Write("Huge.ini", huge);
    EXPECT_EQ(Read(big, "S", "k", "default"), "default");
}
