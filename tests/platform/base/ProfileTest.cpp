/*
 * Exercises CProfile, which keeps named entries grouped in sections of a text file, against real
 * files in a temporary folder. The round trip writes through one object and reads through another
 * on the same path, so the values must have passed through the file. Further cases compare the
 * exact text written, read text as a user might have typed it, remove entries, let two objects
 * take turns on one path, and try paths that cannot hold a profile. The last case needs no file:
 * it checks how the path is put together from the environment.
 */
#include "platform/base/Profile.h"

#include "platform/base/CodePage.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Copies a binary entry into a vector so that tests can compare it with ==. It also checks what a
// failed read must leave behind: a null pointer and a count of 0.
std::vector<BYTE> ReadBinary(CProfile& profile, LPCSTR section, LPCSTR entry, BOOL* ok) {
    // Both start with values that a failed call must replace; starting from null and 0 would hide
    // a call that leaves them alone.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT bytes = 99;
    *ok = profile.GetProfileBinary(section, entry, &data, &bytes);
    // A successful read hands over a new[] array. The holder frees it on return, after the vector
    // below has copied the bytes.
    std::unique_ptr<BYTE[]> owned(data);
    if (!*ok) {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(bytes, 0u);
        return {};
    }
    return std::vector<BYTE>(data, data + bytes);
}

} // namespace

// Whatever a value or name contains, it must not be taken for the syntax of the file: line breaks,
// brackets, an equals sign, a semicolon, outer blanks and backslashes all have to come back
// unchanged.
TEST(Profile, ValuesSurviveTheFileWhateverTheyHold) {
    TempDir dir;
    const std::string path = dir / "Vexarin.ini";
    const CString strings[] = {
        "plain",
        SJ("スケジュール"),
        "",
        "  blanks at both ends\t",
        "two\nlines\r\n[Evil]\nInjected=1",
        "a=b]c\\d;e",
        ";looks like a comment",
        "[looks like a section]",
        "\\x41 is not an escape here",
    };
    // The last two are the ends of the int range, so reading them back shows that neither end is
    // refused as too large or too small.
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX};
    // A lone zero byte, a mix that includes 0x00 and 0xFF, and 300 bytes, which make 600 hex
    // digits on one line at two digits a byte.
    const std::vector<BYTE> blocks[] = {
        {0x00}, {0x00, 0xFF, 0x10, 0x7F}, std::vector<BYTE>(300, 0xA5)};
    {
        // The writer lives only in this block. The reader below is a new object, so it cannot
        // answer from anything the writer kept in memory.
        CProfile writer(path);
        for (size_t i = 0; i < std::size(strings); ++i) {
            ASSERT_TRUE(writer.WriteProfileString("Strings", ("S" + std::to_string(i)).c_str(),
                                                  strings[i]));
        }
        for (size_t i = 0; i < std::size(ints); ++i) {
            ASSERT_TRUE(writer.WriteProfileInt("Ints", ("I" + std::to_string(i)).c_str(), ints[i]));
        }
        for (size_t i = 0; i < std::size(blocks); ++i) {
            ASSERT_TRUE(writer.WriteProfileBinary("Blocks", ("B" + std::to_string(i)).c_str(),
                                                  blocks[i].data(), UINT(blocks[i].size())));
        }
        // Odd names need the same care as values.
        ASSERT_TRUE(writer.WriteProfileString(" [odd]\nsection ", "=odd key;", "v"));
        ASSERT_TRUE(writer.WriteProfileString("Keys", "[bracketed", "w"));
    }
    CProfile reader(path);
    for (size_t i = 0; i < std::size(strings); ++i) {
        // The default differs from the stored strings, so the empty one at index 2 must be found
        // as an empty value and not pass as absent.
        EXPECT_EQ(reader.GetProfileString("Strings", ("S" + std::to_string(i)).c_str(), "missing"),
                  strings[i])
            << i;
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(reader.GetProfileInt("Ints", ("I" + std::to_string(i)).c_str(), 12345), ints[i]);
    }
    for (size_t i = 0; i < std::size(blocks); ++i) {
        BOOL ok = FALSE;
        EXPECT_EQ(ReadBinary(reader, "Blocks", ("B" + std::to_string(i)).c_str(), &ok), blocks[i]);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(reader.GetProfileString(" [odd]\nsection ", "=odd key;"), "v");
    EXPECT_EQ(reader.GetProfileString("Keys", "[bracketed"), "w");
    // The fifth string holds the lines "[Evil]" and "Injected=1". Had its line breaks reached the
    // file as they are, this would find 1 instead of the default 0.
    EXPECT_EQ(reader.GetProfileInt("Evil", "Injected", 0), 0);
}

TEST(Profile, FileIsUtf8TextWithTheNamesAsGiven) {
    TempDir dir;
    const std::string path = dir / "Vexarin.ini";
    CProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("Config", "PrintDirect", 1));
    ASSERT_TRUE(profile.WriteProfileString("Schedule", "Calendar", SJ("スケジュール")));
    // The names differ from the first write only in case, so this replaces the 1 with 0 in place.
    // The spelling of the first write stays, as the expected text shows.
    ASSERT_TRUE(profile.WriteProfileInt("config", "PRINTDIRECT", 0));
    const BYTE style[] = {0x0A, 0xFF};
    ASSERT_TRUE(profile.WriteProfileBinary("CalenderParts", "Style", style, 2));
    // Sections stand in the order they were first written, with a blank line after each. The bytes
    // 0x0A and 0xFF become "0aff", and the Japanese text is stored as UTF-8.
    EXPECT_EQ(TempDir::Read(path), "[Config]\nPrintDirect=0\n\n"
                                   "[Schedule]\nCalendar=スケジュール\n\n"
                                   "[CalenderParts]\nStyle=0aff\n\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "Vexarin.ini") << "no temporary file is left behind";
    }
}

// Lines may end in CR LF, blanks around names and values are dropped, and names match in any case.
// Of two equal keys the first wins, so printdirect gives 7 and not 8, and a section heading that
// appears twice counts as one section, which is how Later is found.
TEST(Profile, ReadsHandEditedFilesLeniently) {
    TempDir dir;
    const std::string path = dir.Write("Vexarin.ini", "Orphan=1\r\n"
                                                      "; comment\r\n"
                                                      "[config]\r\n"
                                                      "  printdirect = 7 \r\n"
                                                      "PrintDirect=8\r\n"
                                                      "Folder = /home/user/文書\r\n"
                                                      "NoEquals\r\n"
                                                      "Word=twelve\r\n"
                                                      "Trailing=12abc\r\n"
                                                      "Unsigned=4294967295\r\n"
                                                      "Huge=99999999999\r\n"
                                                      "Negative= -5\r\n"
                                                      "TooNegative=-2147483649\r\n"
                                                      "Odd=abc\r\n"
                                                      "NotHex=zz\r\n"
                                                      "Empty=\r\n"
                                                      "[Config]\r\n"
                                                      "Later=1\r\n");
    CProfile profile(path);
    struct IntCase {
        const char* key;
        int expected;
    };
    // -3 is the default and marks a refused value. "12abc" is refused as a whole instead of being
    // read as 12. 4294967295 fits 32 unsigned bits and comes back as -1, while 99999999999 does
    // not fit, and -2147483649 is one below INT_MIN.
    const IntCase ints[] = {
        {"PrintDirect", 7}, {"Word", -3},     {"Trailing", -3},    {"Unsigned", -1},
        {"Huge", -3},       {"Negative", -5}, {"TooNegative", -3}, {"Empty", -3},
        {"Missing", -3},    {"Later", 1},     {"NoEquals", -3},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(profile.GetProfileInt("Config", c.key, -3), c.expected) << c.key;
    }
    // The file holds UTF-8, but the string handed out is in the code page that SJ produces.
    EXPECT_EQ(profile.GetProfileString("CONFIG", "folder"), SJ("/home/user/文書"));
    EXPECT_EQ(profile.GetProfileString("Config", "Missing", "dflt"), "dflt");
    EXPECT_EQ(profile.GetProfileString("Config", "Missing"), "");
    // Orphan stands before the first heading and so belongs to no section. Asking for it under a
    // section that does not exist gives the default.
    EXPECT_EQ(profile.GetProfileString("Nowhere", "Orphan", "none"), "none");
    // "abc" has an odd number of digits, "zz" has no hex digits, and an empty value is refused
    // just like a missing key. The flag starts as TRUE so that the call has to clear it.
    for (const char* key : {"Odd", "NotHex", "Empty", "Missing"}) {
        BOOL ok = TRUE;
        ReadBinary(profile, "Config", key, &ok);
        EXPECT_FALSE(ok) << key;
    }
}

// Removal goes through the string writer: a null value deletes one entry, and a null entry name
// deletes the section with what is in it. Neighbouring entries and sections must stay.
TEST(Profile, NullValueRemovesAnEntryAndNullEntryASection) {
    TempDir dir;
    CProfile profile(dir / "Vexarin.ini");
    ASSERT_TRUE(profile.WriteProfileInt("Bookmarks", "Count", 2));
    ASSERT_TRUE(profile.WriteProfileString("Bookmarks", "Bookmark1", "/a"));
    ASSERT_TRUE(profile.WriteProfileString("Bookmarks", "Bookmark2", "/b"));
    ASSERT_TRUE(profile.WriteProfileInt("Config", "Undo", 5));

    EXPECT_TRUE(profile.WriteProfileString("bookmarks", "BOOKMARK1", nullptr));
    EXPECT_EQ(profile.GetProfileString("Bookmarks", "Bookmark1", "gone"), "gone");
    EXPECT_EQ(profile.GetProfileString("Bookmarks", "Bookmark2"), "/b");
    EXPECT_TRUE(profile.WriteProfileString("Bookmarks", nullptr, nullptr));
    EXPECT_EQ(profile.GetProfileInt("Bookmarks", "Count", -1), -1);
    EXPECT_EQ(profile.GetProfileInt("Config", "Undo", -1), 5);
    // Removing what was never there is a success, so callers need not look first.
    EXPECT_TRUE(profile.WriteProfileString("Nowhere", "Key", nullptr));
}

TEST(Profile, SeesChangesMadeByAnotherWriter) {
    TempDir dir;
    const std::string path = dir / "Vexarin.ini";
    CProfile first(path);
    CProfile second(path);
    // This read comes before the other object writes. If the first object kept what it read here,
    // the next read would still give 0.
    EXPECT_EQ(first.GetProfileInt("Config", "PrintDirect", 0), 0);
    ASSERT_TRUE(second.WriteProfileInt("Config", "PrintDirect", 1));
    EXPECT_EQ(first.GetProfileInt("Config", "PrintDirect", 0), 1);
    // The first object must add its entry to the file as it is now. Writing out an older picture
    // of the file would lose PrintDirect.
    ASSERT_TRUE(first.WriteProfileInt("Config", "Undo", 3));
    EXPECT_EQ(second.GetProfileInt("Config", "PrintDirect", 0), 1);
    EXPECT_EQ(second.GetProfileInt("Config", "Undo", 0), 3);
}

// When a file cannot be used, reads fall back to the default, while writes return FALSE and leave
// what is on disk alone.
TEST(Profile, UnusableFilesAreNeverOverwritten) {
    TempDir dir;
    CProfile none;
    EXPECT_EQ(none.GetProfileInt("Config", "PrintDirect", 4), 4);
    EXPECT_FALSE(none.WriteProfileInt("Config", "PrintDirect", 1));

    std::filesystem::create_directory(dir / "Folder.ini");
    CProfile folder(dir / "Folder.ini");
    EXPECT_FALSE(folder.WriteProfileInt("Config", "PrintDirect", 1));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Folder.ini"));

    const std::string huge = dir.Write("Huge.ini", "[Config]\nPrintDirect=1\n");
    // Growing the file keeps its valid text at the start, so PrintDirect=1 is still there. Only
    // the size, one byte over the limit, makes the read give the default 9.
    std::filesystem::resize_file(huge, CProfile::kMaxFileBytes + 1);
    CProfile big(huge);
    EXPECT_EQ(big.GetProfileInt("Config", "PrintDirect", 9), 9);
    EXPECT_FALSE(big.WriteProfileInt("Config", "PrintDirect", 2));
    EXPECT_EQ(std::filesystem::file_size(huge), CProfile::kMaxFileBytes + 1);

    // Neither of the two folders exists yet; the write has to create them.
    CProfile nested(dir / "new/folders/Vexarin.ini");
    EXPECT_TRUE(nested.WriteProfileInt("Config", "PrintDirect", 1));
    EXPECT_EQ(nested.GetProfileInt("Config", "PrintDirect", 0), 1);
}

TEST(Profile, UserFileLivesUnderTheConfigurationFolder) {
    const CString company("HALVEK CORPORATION");
    struct Case {
        const char* xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/config", "/xdg/config/HALVEK CORPORATION/Vexarin.ini"},
        {"relative/ignored", "/home/tester/.config/HALVEK CORPORATION/Vexarin.ini"},
        {nullptr, "/home/tester/.config/HALVEK CORPORATION/Vexarin.ini"},
    };
    // Fixed here so that the expected paths do not depend on the account that runs the test.
    ScopedEnv home("HOME", "/home/tester");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(CProfile::UserProfilePath(company, "Vexarin"), c.expected);
    }
    EXPECT_EQ(GetUserProfile().GetPath(), "") << "no file until the application selects one";
}
