/*
 * Checks the conversion of code page 932 text to full-width characters and of digits to kanji
 * numerals. Inputs are built as double-byte strings, converted, and turned into UTF-8 for
 * comparison with readable literals. One converter changes its argument in place, while the others
 * return a new string. Raw byte inputs cover broken and misaligned double-byte characters.
 */
#include "engine/CharacterWidth.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const CString& s) {
    return cp932::ToUtf8(s.view());
}

} // namespace

TEST(CharacterWidth, FullWidthKanaWidensAndJoinsSoundMarks) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"letters, digits and signs", "Ab1-+ ", "Ａｂ１－＋　"},
        {"ka with voiced mark is ga", "ｶﾞ", "ガ"},
        {"ha with semi-voiced mark is pa", "ﾊﾟ", "パ"},
        {"ha with voiced mark is ba", "ﾊﾞ", "バ"},
        {"u with voiced mark is vu", "ｳﾞ", "ヴ"},
        {"a has no voiced form: the mark stays a character", "ｱﾞ", "ア゛"},
        {"ka has no semi-voiced form", "ｶﾟ", "カ゜"},
        {"small tsu with voiced mark", "ｯﾞ", "ッ゛"},
        {"a mark on its own", "ﾞﾟ", "゛゜"},
        {"double-byte text stays", "漢字ｶﾅ", "漢字カナ"},
        {"backslash and tilde", "\\~", "￥￣"},
        {"line breaks stay, tab and other controls go", "a\r\nb\tc\x01\x7F", "ａ\r\nｂｃ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString s = SJ(c.in);
        EXPECT_EQ(ToFullWidthKana(s), 1);
        EXPECT_EQ(Utf8(s), c.out);
    }
}

TEST(CharacterWidth, FullWidthKanaDropsBrokenLeadBytes) {
    // 0x82 opens a double-byte character, but the text ends there, so the lone byte is dropped and
    // only the letter remains.
    CString atEnd("a\x82");
    EXPECT_EQ(ToFullWidthKana(atEnd), 1);
    EXPECT_EQ(Utf8(atEnd), "ａ");
    // The literal is split because a hex escape would otherwise swallow the digit. Since "1"
    // cannot be a second byte, only the lead byte is dropped and the digit is still widened.
    CString beforeDigit("\x82"
                        "1");
    EXPECT_EQ(ToFullWidthKana(beforeDigit), 1);
    EXPECT_EQ(Utf8(beforeDigit), "１");
}

TEST(CharacterWidth, FullWidthStringKeepsTabAndChoosesTheHyphen) {
    // Unlike the in-place conversion, this one keeps the tab; the control character 0x01 still
    // goes. The flag decides whether the hyphen is widened (TRUE) or stays as it is (FALSE).
    const CString in = SJ("2024-12\tｼｰﾄﾞ\x01\r\n");
    EXPECT_EQ(Utf8(ToFullWidthString(in, FALSE)), "２０２４-１２\tシード\r\n");
    EXPECT_EQ(Utf8(ToFullWidthString(in, TRUE)), "２０２４－１２\tシード\r\n");
    EXPECT_EQ(Utf8(in), "2024-12\tｼｰﾄﾞ\x01\r\n"); // the input is unchanged
    EXPECT_EQ(ToFullWidthString(CString(), TRUE), CString());
}

TEST(CharacterWidth, KanjiNumeralsReplaceFullWidthDigitsOnly) {
    EXPECT_EQ(Utf8(ToKanjiNumerals(SJ("２０２４年"))), "二〇二四年");
    EXPECT_EQ(Utf8(ToKanjiNumerals(SJ("１９９８年 12月"))), "一九九八年 12月");
    EXPECT_EQ(Utf8(ToKanjiNumerals(SJ("０１２３４５６７８９"))), "〇一二三四五六七八九");
    // 0x82 0x4F is "０"; a digit-like byte pair that straddles two characters is no digit.
    EXPECT_EQ(ToKanjiNumerals(CString("a\x82\x4F\x82")), SJ("a〇") + CString("\x82"));
    // Here 0x82 is the second byte of the character opened by 0x81, and 0x4F is a plain letter. A
    // bytewise search for the pair 82 4F would damage both.
    EXPECT_EQ(ToKanjiNumerals(CString("\x81\x82\x4F")), CString("\x81\x82\x4F"));
}
