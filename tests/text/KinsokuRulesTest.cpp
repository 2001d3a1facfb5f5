/*
 * Checks the two line-break predicates against a table of characters, each converted to its code
 * page 932 code and put to both.
 */
#include "text/KinsokuRules.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* text; // one character, UTF-8 for reading; converted to its code page 932 code
    bool startForbidden;
    bool endForbidden;
};

TEST(KinsokuRules, ClosingMarksAndSmallKanaMayNotStartALineOpeningMarksMayNotEndOne) {
    // Not every small kana is barred from a line start: ゎ is expected to be free at both ends, as
    // is the middle dot.
    const Case cases[] = {
        {"。", true, false}, {"、", true, false},  {"ー", true, false},  {"ッ", true, false},
        {"ょ", true, false}, {"」", true, false},  {"｡", true, false},   {"ｮ", true, false},
        {")", true, false},  {"「", false, true},  {"（", false, true},  {"｢", false, true},
        {"(", false, true},  {"あ", false, false}, {"ア", false, false}, {"ゎ", false, false},
        {"A", false, false}, {"・", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string bytes = cp932::FromUtf8(c.text);
        ASSERT_LE(bytes.size(), 2u);
        unsigned code = 0;
        for (const char b : bytes) {
            // The first byte ends up high: あ, bytes 82 A0, becomes 0x82A0. Without the cast a
            // signed char above 7F would be subtracted.
            code = code * 256 + static_cast<unsigned char>(b);
        }
        EXPECT_EQ(IsLineStartForbidden(code), c.startForbidden);
        EXPECT_EQ(IsLineEndForbidden(code), c.endForbidden);
    }
}

} // namespace
