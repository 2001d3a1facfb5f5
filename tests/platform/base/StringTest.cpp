#include "platform/base/CString.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(CString, FindDoesNotMatchTrailBytes) {
    // 0x83 0x5C is a katakana whose trail byte is a backslash.
    const CString s("\x83\x5C\x5C");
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
    const std::string saved = previous ? previous : "C";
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
