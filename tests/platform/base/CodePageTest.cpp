/*
 * Converts between code page 932 bytes, UTF-8 and UTF-16 and compares the results with known
 * pairs. Hand-written tables come first: characters that map both ways, characters that only
 * encode, and broken input with its replacement marks. Two sweeps over the 16-bit range then check
 * the single-character lookups against iconv and against each other. The last test covers the
 * literal forms that turn UTF-8 source text into code page 932 strings.
 */
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Both fields hold the same text and must convert into each other exactly. A pair that works in
// one direction only cannot stand in this table.
struct Mapping {
    const char* name;
    std::string cp932;
    std::string utf8;
};

// Characters whose mapping is where code page 932 differs from other Shift-JIS tables, or where
// a converter that normalises would lose them.
const Mapping kMappings[] = {
    {"ascii backslash and tilde stay ascii", "\\~", "\\~"},
    {"half-width katakana", "\xBC\xB0\xC4", "ｼｰﾄ"},
    {"half-width voiced mark stays separate", "\xBA\xB0\xC4\xDE", "ｺｰﾄﾞ"},
    {"wave dash is the full-width tilde", "\x81\x60", "～"},
    {"minus is the full-width hyphen-minus", "\x81\x7C", "－"},
    {"double vertical line is parallel", "\x81\x61", "∥"},
    {"not sign is full-width", "\x81\xCA", "￢"},
    {"cent sign is full-width", "\x81\x91", "￠"},
    {"NEC circled digit", "\x87\x40", "①"},
    {"NEC roman numeral", "\x87\x54", "Ⅰ"},
    {"NEC parenthesised kabushiki", "\x87\x8A", "㈱"},
    {"IBM extension kanji", "\xFB\xFC", "髙"},
    {"IBM small roman numeral", "\xFA\x40", "ⅰ"},
    {"IBM broken bar", "\xFA\x55", "￤"},
    {"mixed text", "A\x83\x56\x81\x5B\x83\x67 1", "Aシート 1"},
};

} // namespace

TEST(CodePage, MapsCharactersBothWays) {
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(cp932::ToUtf8(m.cp932), m.utf8);
        EXPECT_EQ(cp932::FromUtf8(m.utf8), m.cp932);
        // UTF-16 is checked only as a way there and back; the two lines above pin down which
        // characters the codes stand for.
        EXPECT_EQ(cp932::FromUtf16(cp932::ToUtf16(m.cp932)), m.cp932);
    }
}

// Only encoding is tested, because these characters do not come back: U+301C encodes to 0x8160,
// which decodes to the full-width tilde, as kMappings shows.
TEST(CodePage, EncodesPlainShiftJisCharactersToTheirCodePage932Codes) {
    // Text from converters that follow JIS X 0208 literally still lands on the right codes.
    const struct {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {"〜", "\x81\x60"}, // U+301C wave dash
        {"−", "\x81\x7C"},  // U+2212 minus sign
        {"‖", "\x81\x61"},  // U+2016 double vertical line
        {"¬", "\x81\xCA"},  // U+00AC not sign
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp932::FromUtf8(c.utf8), c.cp932);
    }
}

TEST(CodePage, NecSelectedIbmDuplicatesEncodeToTheIbmCode) {
    // 0xED40 (NEC-selected) and 0xFA5C (IBM) are the same kanji; Windows writes the IBM code.
    EXPECT_EQ(cp932::ToUtf8("\xED\x40"), "纊");
    // Decoding and encoding again therefore changes the bytes: ED 40 goes in and FA 5C comes out.
    EXPECT_EQ(cp932::FromUtf8("纊"), "\xFA\x5C");
}

TEST(CodePage, BrokenCodePage932BecomesReplacementCharacters) {
    // A lead byte takes the next byte with it only if that byte can be a trail byte: 'A' (0x41)
    // can, so the pair gives one mark, while '1' (0x31) cannot and survives. Literals are split
    // where a following hex digit would otherwise be read as part of the \x escape.
    const struct {
        const char* name;
        std::string cp932;
        // The NUL case needs explicit lengths on both sides, since a plain literal would end at
        // the first NUL and compare only "a".
        std::u16string utf16;
    } cases[] = {
        {"lone lead byte at the end", "AB\x82", u"AB\uFFFD"},
        {"lead byte before a digit keeps the digit",
         "\x82"
         "1",
         u"\uFFFD"
         "1"},
        {"a letter is a trail byte: the pair counts as one",
         "\x82"
         "A",
         u"\uFFFD"},
        {"bytes that start nothing", "\x80\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"unassigned pair is one character",
         "\x85\x40"
         "a",
         u"\uFFFDa"},
        {"embedded NUL is kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::ToUtf16(c.cp932), c.utf16);
    }
    EXPECT_EQ(cp932::ToUtf8("\x82"), "\xEF\xBF\xBD");
}

TEST(CodePage, UnicodeTheCodePageLacksBecomesQuestionMarks) {
    const struct {
        const char* name;
        std::string utf8;
        std::string cp932;
    } cases[] = {
        {"character outside the code page", "a€b", "a?b"},
        {"character beyond the BMP", "a😀b", "a?b"},
        {"truncated sequence", "a\xE3\x82", "a??"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"encoded surrogate", "\xED\xA0\x80", "???"},
        {"stray continuation byte",
         "\x80"
         "a",
         "?a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp932::FromUtf8(c.utf8), c.cp932);
    }
    // The unpaired high surrogate is replaced alone and the 'b' after it is kept. The literal is
    // split so that 'b' does not become a digit of the escape.
    EXPECT_EQ(cp932::FromUtf16(u"a\xD800"
                               "b"),
              "a?b");
    EXPECT_EQ(cp932::FromUtf16(u"\xDC00"), "?");
    // A valid surrogate pair is one character and gives one mark, not two.
    EXPECT_EQ(cp932::FromUtf16(u"😀"), "?");
}

// The encoding table is built from the decoding one with only a few questions to iconv: every
// UTF-16 unit must still encode exactly as the C library's converter encodes it.
TEST(CodePage, EveryUnicodeCharacterEncodesAsTheCLibraryDoes) {
    // iconv_open takes the target encoding first. Naming the byte order in UTF-16LE fixes how the
    // two input bytes below must be laid out.
    const iconv_t encode = iconv_open("CP932", "UTF-16LE");
    ASSERT_NE(encode, reinterpret_cast<iconv_t>(-1));
    int differ = 0;
    // U+0000 is left out because a result of 0 also means "no code", as the euro sign shows in the
    // next test.
    for (unsigned u = 1; u < 0x10000; ++u) {
        // A surrogate is half of a pair and no character by itself, so there is nothing to
        // compare.
        if (u >= 0xD800 && u <= 0xDFFF) {
            continue;
        }
        // Low byte first, to match UTF-16LE: U+3042 becomes 42 30.
        char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        // A call with null buffers puts the converter back in its initial state, so a failed
        // character cannot affect the next one.
        iconv(encode, nullptr, nullptr, nullptr, nullptr);
        // Stays 0 if iconv fails or if its output is not a plain one- or two-byte code.
        unsigned expected = 0;
        if (iconv(encode, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) {
            const auto b0 = static_cast<unsigned char>(out[0]);
            const size_t n = sizeof out - outLeft;
            // The length must agree with the first byte: a single byte may not be a lead byte, and
            // a pair must begin with one.
            if (n == 1 && !cp932::IsLeadByte(b0)) {
                expected = b0;
            } else if (n == 2 && cp932::IsLeadByte(b0)) {
                // Lead byte high, trail byte low: 82 A0 becomes 0x82A0, the form UnicodeToCode
                // returns.
                expected = b0 * 256u + static_cast<unsigned char>(out[1]);
            }
        }
        // The increment runs on every mismatch, but only the first ten are printed; the check
        // after the loop still sees the full count.
        if (cp932::UnicodeToCode(static_cast<char16_t>(u)) != expected && ++differ <= 10) {
            ADD_FAILURE() << std::hex << "U+" << u << " gives "
                          << cp932::UnicodeToCode(static_cast<char16_t>(u)) << ", iconv "
                          << expected;
        }
    }
    iconv_close(encode);
    EXPECT_EQ(differ, 0);
}

TEST(CodePage, EveryAssignedCodeRoundTripsThroughUnicode) {
    // Only the duplicated extension kanji and symbols come back under another code.
    int changed = 0;
    for (unsigned code = 0; code < 0x10000; ++code) {
        const char16_t u = cp932::CodeToUnicode(code);
        if (u == cp932::kReplacementChar) {
            continue;
        }
        const unsigned back = cp932::UnicodeToCode(u);
        // A changed code is accepted only if it decodes to the same character: 0xED40 comes back
        // as 0xFA5C, and both are 纊.
        if (back != code) {
            ++changed;
            EXPECT_EQ(cp932::CodeToUnicode(back), u) << std::hex << code;
        }
    }
    // The lower bound shows that duplicates are really decoded; the upper one catches a table in
    // which too many codes have lost their way back.
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, 500);
    EXPECT_EQ(cp932::CodeToUnicode(0x82), cp932::kReplacementChar);   // a lead byte alone
    EXPECT_EQ(cp932::CodeToUnicode(0x8220), cp932::kReplacementChar); // not a trail byte
    EXPECT_EQ(cp932::UnicodeToCode(u'ｼ'), 0xBCu);
    EXPECT_EQ(cp932::UnicodeToCode(u'€'), 0u);
}

TEST(CodePage, JapaneseLiteralsBecomeCodePage932Strings) {
    EXPECT_EQ(SJ("シート"), CString("\x83\x56\x81\x5B\x83\x67"));
    EXPECT_EQ("シート"_sj, CString("\x83\x56\x81\x5B\x83\x67"));
    // The length is in bytes: three characters of two bytes each.
    EXPECT_EQ("シート"_sj.GetLength(), 6);
    // Both uses must yield the same object, so the literal refers to a stored string and not to a
    // temporary.
    EXPECT_EQ(&"シート"_sj, &"シート"_sj);
    EXPECT_EQ("QRｺｰﾄﾞ"_sj, CString("QR\xBA\xB0\xC4\xDE"));
    EXPECT_EQ(""_sj, CString(""));
}
