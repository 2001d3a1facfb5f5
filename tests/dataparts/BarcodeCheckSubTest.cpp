/*
 * Feeds short texts straight to CBarcodeCheckSub, without a page or window, to fix which
 * characters NW-7, CODE 39 and CODE 128 accept and how special code marks are counted.
 */
#include "dataparts/BarcodeCheckSub.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

TEST(BarcodeChecks, NW7StartStopAndInnerCharacters) {
    struct Case {
        const char* text;
        UINT fault;
    };
    // Fault 42013 means that the first or last character is not A to D in either case, and an
    // empty text gets it too. Fault 42012 means a wrong character in between; "AB" has none and
    // passes.
    const Case cases[] = {
        {"A1234B", 0},     {"a-$:/.+d", 0}, {"A1234E", 42013}, {"11234B", 42013},
        {"A12*4B", 42012}, {"AB", 0},       {"", 42013},       {"A12 4B", 42012},
    };
    CBarcodeCheckSub check;
    for (const Case& c : cases) {
        EXPECT_EQ(CBarcodeCheckSub::NW7Fault(c.text), c.fault) << c.text;
        EXPECT_EQ(check.CheckNW7(c.text, FALSE) != 0, c.fault == 0) << c.text;
    }
    EXPECT_EQ(CBarcodeCheckSub::NW7Fault("A" + SJ("１") + "B"), 42012u)
        << "a double-byte character is no NW-7 character";
}

TEST(BarcodeChecks, CharacterSets) {
    CBarcodeCheckSub check;
    EXPECT_TRUE(check.IsAllDigits(""));
    EXPECT_TRUE(check.IsAllDigits("0123456789"));
    EXPECT_FALSE(check.IsAllDigits("12a"));
    EXPECT_TRUE(check.IsCode39Text("AZ09-. $/+%"));
    EXPECT_FALSE(check.IsCode39Text("abc"));
    EXPECT_FALSE(check.IsCode39Text("A*B"));
    EXPECT_FALSE(check.IsCode39Text(SJ("Ａ")));
    EXPECT_TRUE(check.IsCode128Text(" ~az{}", 0));
    EXPECT_FALSE(check.IsCode128Text("a\tb", 0));
}

TEST(BarcodeChecks, SpecialCodeMarksMustMatchTheirCount) {
    CBarcodeCheckSub check;
    // The literal is split because a hex escape takes in every hex digit that follows, so the B
    // would otherwise become part of the escape.
    const CString twoMarks = "A\xDB"
                             "B\xDB";
    EXPECT_TRUE(check.MarkCountMatches(twoMarks, 2));
    EXPECT_TRUE(check.IsCode128Text(twoMarks, 2));
    EXPECT_FALSE(check.IsCode128Text(twoMarks, 1)) << "a mark typed by hand has no code";
    // 0x83 0xDB is one double-byte character whose trail byte is no mark.
    const CString trail = "\x83\xDB";
    EXPECT_TRUE(check.MarkCountMatches(trail, 0));
}
