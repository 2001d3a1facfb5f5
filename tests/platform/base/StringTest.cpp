/*
 * Checks string operations on double-byte text, where the second byte of a character can have the
 * value of an ASCII letter or a backslash. Searches, edits and case changes must step over whole
 * characters, while lengths and indexes count bytes. The other cases cover clamped indexes,
 * formatting and direct access to the buffer.
 */
#include "platform/base/CString.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(CString, FindDoesNotMatchTrailBytes) {
    // 0x83 0x5C is a katakana whose trail byte is a backslash.
    const CString s("\x83\x5C\x5C");
    // The backslash value at index 1 belongs to the katakana, so the real one is at byte 2.
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.ReverseFind('\\'), 2);
}

TEST(CString, CaseChangesSkipDoubleByteCharacters) {
    CString s("a\x82\x61z"); // 0x82 0x61 is a full-width letter whose trail byte is 'a'.
    s.MakeUpper();
    EXPECT_EQ(s, CString("A\x82\x61Z"));
}

TEST(CString, FormatUsesTheCLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // German writes 12,5 with a comma, which would expose formatting that follows the locale.
    // Where that locale is not installed, the check still runs but proves less.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    }
    EXPECT_EQ(FormatString("%.1f", 12.5), CString("12.5"));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CString, SubstringsClampToTheString) {
    const CString s("abcdef");
    EXPECT_EQ(s.Left(10), CString("abcdef"));
    EXPECT_EQ(s.Mid(4, 10), CString("ef"));
    EXPECT_EQ(s.Mid(10), CString(""));
    EXPECT_EQ(s.Right(2), CString("ef"));
    EXPECT_EQ(s.Right(-1), CString(""));
}

TEST(CString, EditsNeverTouchATrailByte) {
    // 0x83 0x5C is a katakana whose trail byte is a backslash.
    const CString so("\x83\x5C");
    // Each edit gets the one katakana and must leave both of its bytes together, even when it
    // looks for a backslash. Reversing works by character: a, katakana, b becomes b, katakana, a.
    const struct {
        const char* name;
        CString (*edit)(CString);
        CString result;
    } cases[] = {
        {"trim right", [](CString s) { return s.TrimRight('\\'); }, so},
        {"trim right after", [](CString s) { return (s + "\\\\").TrimRight('\\'); }, so},
        {"trim left", [](CString s) { return (CString("\\") + s).TrimLeft('\\'); }, so},
        {"replace",
         [](CString s) {
             s.Replace('\\', '/');
             return s;
         },
         so},
        {"remove",
         [](CString s) {
             s.Remove('\\');
             return s;
         },
         so},
        {"reverse", [](CString s) { return (CString("a") + s + "b").MakeReverse(); },
         CString("b\x83\x5C"
                 "a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.edit(so), c.result);
    }
}

TEST(CString, ComparesBytesAsUnsigned) {
    // As a signed char 0xB1 would be -79 and sort before "z".
    const CString kana("\xB1"); // half-width katakana sorts after ASCII
    EXPECT_LT(CString("z"), kana);
    EXPECT_GT(kana, "z");
    EXPECT_LT("a", CString("b"));
    EXPECT_GE(CString("b"), "b");
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    // The trail bytes 0x41 and 0x61 are not letters: the characters differ.
    EXPECT_NE(CString("\x83\x41").CompareNoCase("\x83\x61"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CString, InsertAndDeleteClampTheirIndex) {
    CString s("abc");
    // Insert returns the new length: an index past the end appends, giving 3 + 2 = 5, and a
    // negative one inserts at the front.
    EXPECT_EQ(s.Insert(10, "de"), 5);
    EXPECT_EQ(s.Insert(-1, 'x'), 6);
    EXPECT_EQ(s, CString("xabcde"));
    // Only "de" is left from index 4 on, so the count of 10 is cut to 2. The index -2 then counts
    // as 0 and removes the x.
    EXPECT_EQ(s.Delete(4, 10), 4);
    EXPECT_EQ(s.Delete(-2, 1), 3);
    EXPECT_EQ(s, CString("abc"));
}

TEST(CString, BufferAccessSetsTheLength) {
    CString s;
    char* p = s.GetBuffer(16);
    std::snprintf(p, 16, "%d", 1234);
    // Without an argument the length is taken up to the terminating zero, here 4.
    s.ReleaseBuffer();
    EXPECT_EQ(s, CString("1234"));
    EXPECT_EQ(s.GetLength(), 4);
    // Shortens the text to "12" before the second byte is replaced.
    p = s.GetBufferSetLength(2);
    p[1] = 'X';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, CString("1X"));
}

TEST(CString, FormatRoundsTiesAsTheWindowsRuntime) {
    // 12.25 is exact in binary, so this is a true tie: it rounds away from zero to 12.3, where
    // rounding to even would give 12.2.
    EXPECT_EQ(FormatString("%.1f%%", 12.25), CString("12.3%"));
    CString s("x=");
    s.AppendFormat("%.0f,%s", 0.5, "y");
    EXPECT_EQ(s, CString("x=1,y"));
}
