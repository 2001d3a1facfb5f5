/*
 * Checks how metafile text becomes code page 932 bytes and how much data an embedded bitmap needs
 * before it is accepted. The text tests start from bytes with a character set or from UTF-16, and
 * compare the advances as well as the bytes, since a character that widens needs an entry for its
 * second byte. The bitmap test rewrites the header in one buffer step by step, so the order of its
 * checks matters.
 */
#include "platform/libs/MetafileDrawing.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(MetafileText, BytesBecomeCodePage932WithTheAdvancesOnFirstBytes) {
    struct Case {
        const char* name;
        std::string text;
        BYTE charSet;
        // One advance for each source byte, or empty for text without advances.
        std::vector<int> dx;
        std::string bytes;
        // One advance for each output byte: {5, 9, 6} becomes {5, 9, 0, 6}, the widened quote
        // keeping its 9 on the first byte, so the total stays 20.
        std::vector<int> expectDx;
    };
    const Case cases[] = {
        {"Shift-JIS passes as it is",
         "\x93\xFA"
         "a",
         SHIFTJIS_CHARSET,
         {20, 0, 7},
         "\x93\xFA"
         "a",
         {20, 0, 7}},
        {"the default set is the system's code page",
         "\x93\xFA",
         DEFAULT_CHARSET,
         {},
         "\x93\xFA",
         {}},
        // A left double quote of Windows-1252 is a double-byte character of code page 932.
        {"ANSI quote widens to two bytes",
         "a\x93"
         "b",
         ANSI_CHARSET,
         {5, 9, 6},
         "a\x81\x67"
         "b",
         {5, 9, 0, 6}},
        {"ANSI letter the code page lacks", "\xE9", ANSI_CHARSET, {4}, "?", {4}},
        {"ANSI without advances keeps none", "\x93", ANSI_CHARSET, {}, "\x81\x67", {}},
    };
    for (const Case& c : cases) {
        const MetafileText out = TextFromBytes(reinterpret_cast<const BYTE*>(c.text.data()),
                                               c.text.size(), c.charSet, c.dx);
        EXPECT_EQ(out.bytes, c.bytes) << c.name;
        EXPECT_EQ(out.dx, c.expectDx) << c.name;
    }
}

TEST(MetafileText, Utf16BecomesCodePage932WithTheAdvancesOnFirstBytes) {
    // Three units give four bytes: the kanji takes two, and the last letter, which code page 932
    // lacks, becomes a question mark that keeps its advance of 9.
    const std::u16string text = u"日a\u00E9";
    const MetafileText out = TextFromUtf16(text.data(), text.size(), {30, 8, 9});
    EXPECT_EQ(out.bytes, std::string("\x93\xFA"
                                     "a?"));
    EXPECT_EQ(out.dx, (std::vector<int>{30, 0, 8, 9}));
    EXPECT_TRUE(TextFromUtf16(text.data(), text.size(), {}).dx.empty());
}

TEST(MetafileText, EmbeddedBitmapsMustHoldTheirRows) {
    // A 2 x 2 24-bit bitmap: rows of 8 bytes.
    std::vector<BYTE> packed(40 + 16, 0);
    const BITMAPINFOHEADER h{40, 2, 2, 1, 24, BI_RGB, 16, 0, 0, 0, 0};
    std::memcpy(packed.data(), &h, sizeof h);
    MetafileDib dib;
    EXPECT_TRUE(ReadPackedMetafileDib(packed.data(), packed.size(), dib));
    EXPECT_FALSE(ReadPackedMetafileDib(packed.data(), packed.size() - 1, dib)) << "one byte short";
    BITMAPINFOHEADER huge = h;
    // biSizeImage still says 16, which the buffer does hold, so the refusal has to come from the
    // width and height.
    huge.biWidth = 0x7FFFFFF;
    huge.biHeight = 0x7FFFFFF;
    std::memcpy(packed.data(), &huge, sizeof huge);
    EXPECT_FALSE(ReadPackedMetafileDib(packed.data(), packed.size(), dib)) << "stated size";
    // An 8-bit bitmap whose colour table runs past the header it is given.
    BITMAPINFOHEADER paletted = h;
    // With biClrUsed 0 the table has 256 entries of 4 bytes, 1024 in all, where only 16 bytes
    // follow the header. The two 4-byte rows would fit.
    paletted.biBitCount = 8;
    std::memcpy(packed.data(), &paletted, sizeof paletted);
    EXPECT_FALSE(ReadMetafileDib(packed.data(), 40 + 16, packed.data() + 40, 16, dib));
}
