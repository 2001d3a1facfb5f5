/*
 * Checks CompareStringA, with its flags for case, kana type and width, and the plain byte-exact
 * lstrcmpA. Text is written as UTF-8 literals and passed through SJ, since the functions under
 * test take code page text. The same flags then drive a sort of font names, which ties the single
 * comparisons to the order a user sees.
 */
#include "platform/base/StringCompare.h"

#include "platform/base/CodePage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr DWORD kFontSortFlags = NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;

// A length of -1 means that the string runs to its terminating zero.
int Compare(const CString& a, const CString& b, DWORD flags) {
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, flags, a, -1, b, -1);
}

} // namespace

TEST(StringCompare, FlagsFoldCaseKanaTypeAndWidth) {
    const struct {
        const char* a;
        const char* b;
        DWORD flags;
        int result;
    } cases[] = {
        {"ABC", "abc", NORM_IGNORECASE, CSTR_EQUAL},
        {"ABC", "abc", 0, CSTR_GREATER_THAN},
        {"がいど", "ガイド", NORM_IGNOREKANATYPE, CSTR_EQUAL},
        {"ｶﾞｲﾄﾞ", "ガイド", NORM_IGNOREWIDTH, CSTR_EQUAL},
        {"ＡＢＣ", "abc", NORM_IGNOREWIDTH | NORM_IGNORECASE, CSTR_EQUAL},
        {"ｶﾞｲﾄﾞ", "がいど", kFontSortFlags, CSTR_EQUAL},
        {"Arial", "Century", kFontSortFlags, CSTR_LESS_THAN},
        {"ＭＳ ゴシック", "ＭＳ 明朝", kFontSortFlags, CSTR_LESS_THAN},
        {"", "a", kFontSortFlags, CSTR_LESS_THAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const CString a = SJ(c.a);
        const CString b = SJ(c.b);
        EXPECT_EQ(Compare(a, b, c.flags), c.result);
        // CSTR_LESS_THAN, CSTR_EQUAL and CSTR_GREATER_THAN are 1, 2 and 3, so swapping the
        // operands turns r into 4 - r: 1 becomes 3 and 2 stays 2.
        EXPECT_EQ(Compare(b, a, c.flags), 4 - c.result);
    }
}

TEST(StringCompare, WithoutFlagsWidthAndKanaTypeCount) {
    EXPECT_NE(Compare(SJ("ｶﾞｲﾄﾞ"), SJ("ガイド"), 0), CSTR_EQUAL);
    EXPECT_NE(Compare(SJ("がいど"), SJ("ガイド"), 0), CSTR_EQUAL);
}

TEST(StringCompare, LengthsLimitTheComparedText) {
    // Only the first three bytes of "abcdef" count here, which makes the two equal. In the next
    // line the limit of 4 leaves "abcd", still longer than "abc".
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abcdef", 3, "abc", -1), CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abc", -1, "abcdef", 4), CSTR_LESS_THAN);
    // 0 is none of the three results; it reports a failed call.
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, nullptr, -1, "a", -1), 0);
}

TEST(StringCompare, SortsFontNamesInJapaneseOrder) {
    std::vector<CString> names = {SJ("ＭＳ 明朝"), SJ("century"),         SJ("ＭＳ ゴシック"),
                                  SJ("Arial"),     SJ("ＭＳ Ｐゴシック"), SJ("Batang")};
    // The comparison must be true only for "less than"; returning true for equal names would break
    // the ordering that the sort relies on.
    std::stable_sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
        return Compare(a, b, kFontSortFlags) == CSTR_LESS_THAN;
    });
    // Latin letters come before kana, kana before kanji.
    const std::vector<CString> expected = {SJ("Arial"),         SJ("Batang"),
                                           SJ("century"),       SJ("ＭＳ Ｐゴシック"),
                                           SJ("ＭＳ ゴシック"), SJ("ＭＳ 明朝")};
    for (size_t i = 0; i < names.size(); ++i) {
        // Compared as UTF-8 so that a failure prints readable names.
        EXPECT_EQ(cp932::ToUtf8(names[i].view()), cp932::ToUtf8(expected[i].view())) << i;
    }
}

TEST(StringCompare, LstrcmpIsZeroOnlyForIdenticalStrings) {
    EXPECT_EQ(lstrcmpA(SJ("ＭＳ 明朝"), SJ("ＭＳ 明朝")), 0);
    EXPECT_NE(lstrcmpA(SJ("ＭＳ 明朝"), SJ("MS 明朝")), 0);
    EXPECT_NE(lstrcmpA("Arial", "arial"), 0);
    EXPECT_LT(lstrcmpA("Arial", "Batang"), 0);
    EXPECT_GT(lstrcmpA("b", "a"), 0);
    // Null counts as an empty string here, unlike in CompareStringA.
    EXPECT_EQ(lstrcmpA(nullptr, ""), 0);
}
