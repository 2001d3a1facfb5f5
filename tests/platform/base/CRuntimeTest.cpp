/*
 * Checks that the crt functions give the Windows runtime's results on other platforms too: its
 * random sequence, its number parsing, its rounding of fixed decimals and its conversion between
 * single-byte and double-byte characters. Most tests walk a table of inputs and expected results.
 * FormatFixed is tested by itself first, then the same rounding is tested through the printf-style
 * FormatV, whose other conversions are compared with snprintf.
 */
#include "platform/base/CRuntime.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>

TEST(CRuntime, RandomGeneratorRepeatsTheWindowsSequence) {
    // A generator built without a seed must behave as if seeded with 1; srand(1) below gives the
    // same first numbers.
    crt::RandomGenerator seeded1;
    const int expected1[] = {41, 18467, 6334, 26500, 19169};
    for (int v : expected1) {
        EXPECT_EQ(seeded1.Next(), v);
    }
    crt::RandomGenerator seeded(12345);
    const int first = seeded.Next();
    // Seeding again must restart the sequence, with no trace of the number already drawn.
    seeded.Seed(12345);
    EXPECT_EQ(seeded.Next(), first);
    for (int i = 0; i < 100000; ++i) {
        const int v = seeded.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, crt::RandomGenerator::kMax);
    }
}

TEST(CRuntime, RandAndSrandShareOneGeneratorPerThread) {
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
    EXPECT_EQ(crt::rand(), 18467);
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
}

TEST(CRuntime, IntegersReadTheLeadingNumber) {
    const struct {
        const char* text;
        // Leading blanks are skipped and reading stops at the first character that does not fit. A
        // sign must touch its digits, so "- 3" is 0, and there is no hexadecimal, so "0x1A" stops
        // after its 0. The bytes 82 52 are a double-byte digit, which does not count as one.
        // Values out of range stop at the limits instead of wrapping.
        int value;
    } cases[] = {
        {"42", 42},
        {"  \t\n42abc", 42},
        {"-7", -7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"1 2", 1},
        {"0x1A", 0},
        {"- 3", 0},
        {"007", 7},
        {"\x82\x52", 0},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(crt::atoi(c.text), c.value);
        // atol keeps the 32-bit limits even where long has 64 bits.
        EXPECT_EQ(crt::atol(c.text), c.value);
    }
    EXPECT_EQ(crt::atoi(nullptr), 0);
}

TEST(CRuntime, DoublesReadTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
        // An exponent without digits is given back, so "1e+" uses 1 character. "  -2.5e3x" uses 8:
        // two blanks and six for the number. The C library's strtod would also accept "0x10",
        // "inf" and "nan", which must not be read as such here.
        int length; // characters read, blanks included
    } cases[] = {
        {"1.5", 1.5, 3},     {"  -2.5e3x", -2500.0, 8},
        {".5", 0.5, 2},      {"5.", 5.0, 2},
        {"3.25cm", 3.25, 4}, {"1e", 1.0, 1},
        {"1e+", 1.0, 1},     {"1E-2", 0.01, 4},
        {".", 0.0, 0},       {"e5", 0.0, 0},
        {"-", 0.0, 0},       {"0x10", 0.0, 1},
        {"inf", 0.0, 0},     {"nan", 0.0, 0},
        {"1,5", 1.0, 1},     {"", 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(crt::atof(c.text), c.value);
        char* end = nullptr;
        EXPECT_DOUBLE_EQ(crt::strtod(c.text, &end), c.value);
        EXPECT_EQ(end - c.text, c.length);
    }
}

// The value is first taken to 17 significant digits, and a tie then rounds away from zero. 1.45 is
// stored slightly low but becomes 1.4500000000000000 and prints 1.5; 2.675 becomes
// 2.6749999999999998 and prints 2.67.
TEST(CRuntime, FixedFormatRoundsAsTheWindowsRuntimePrints) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.25, 1, "1.3"},   // an exact tie: glibc prints 1.2
        {-1.35, 1, "-1.4"}, // just above the tie
        {1.45, 1, "1.5"},   // a hair below the tie, which 17 digits make a tie
        {2.675, 2, "2.67"}, // below the tie even at 17 digits
        {1.005, 2, "1.00"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {9.96, 1, "10.0"},
        {0.05, 1, "0.1"},
        {0.04, 1, "0.0"},
        {-0.04, 1, "-0.0"},
        {0.0, 2, "0.00"},
        {123.0, 0, "123"},
        {1e20, 1, "100000000000000000000.0"},
        {0.1, 20, "0.10000000000000001000"}, // digits past the 17th print as zeros
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(crt::FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST(CRuntime, SingleAndDoubleByteFormsOfCharacters) {
    const struct {
        unsigned single;
        unsigned wide;
    } pairs[] = {
        {' ', 0x8140},  {'0', 0x824F},  {'9', 0x8258},  {'A', 0x8260},  {'z', 0x829A},
        {'-', 0x817C},  {'\\', 0x818F}, {'~', 0x8150},  {'"', 0x8168},  {0xA1, 0x8142},
        {0xB1, 0x8341}, {0xB6, 0x834A}, {0xCA, 0x836E}, {0xDD, 0x8393}, {0xDE, 0x814A},
        {0xDF, 0x814B}, {0xA6, 0x8392}, {0xAF, 0x8362}, {0xB0, 0x815B},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.single);
        EXPECT_EQ(_mbbtombc(p.single), p.wide);
        EXPECT_EQ(_mbctombb(p.wide), p.single);
    }
    for (unsigned c = 0; c < 256; ++c) {
        // Just these two ranges have a double-byte form. Other codes must come back unchanged from
        // both functions.
        const bool printable = (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF);
        EXPECT_EQ(_mbbtombc(c) != c, printable) << c;
        EXPECT_EQ(_mbctombb(_mbbtombc(c)), c) << c;
    }
    // One byte has no room for a voicing mark, so voiced kana fall back to the plain one: 0x834B
    // gives 0xB6, just as 0x834A does. This direction therefore cannot be undone.
    const struct {
        unsigned wide;
        unsigned single;
    } voiced[] = {
        {0x834B, 0xB6},   // ガ
        {0x8370, 0xCA},   // パ
        {0x836F, 0xCA},   // バ
        {0x8364, 0xC2},   // ヅ
        {0x8394, 0xB3},   // ヴ
        {0x889F, 0x889F}, // a kanji has no single-byte form
        {0x82A0, 0x82A0}, // nor has hiragana
        {'A', 'A'},
    };
    for (const auto& v : voiced) {
        EXPECT_EQ(_mbctombb(v.wide), v.single) << std::hex << v.wide;
    }
}

namespace {

// Passes its arguments on as the va_list that FormatV takes.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = crt::FormatV(format, args);
    va_end(args);
    return s;
}

} // namespace

TEST(CRuntime, FormatRoundsFixedConversionsAsWindows) {
    EXPECT_EQ(Format("%.1f", 1.25), "1.3");
    EXPECT_EQ(Format("%.0f", 2.5), "3");
    EXPECT_EQ(Format("%f", 0.5), "0.500000");
    // Zero padding goes between the sign and the digits, and the sign counts towards the width of
    // 6.
    EXPECT_EQ(Format("%6.1f|%-6.1f|%06.1f", 1.25, 1.25, -1.25), "   1.3|1.3   |-001.3");
    EXPECT_EQ(Format("%+.1f % .1f", 1.25, 1.25), "+1.3  1.3");
    EXPECT_EQ(Format("%#.0f", 2.5), "3.");
    // Each '*' takes an int from the arguments, width before precision, ahead of the value itself.
    EXPECT_EQ(Format("%*.*f|%-*.*f", 6, 1, 1.25, 6, 2, 1.005), "   1.3|1.00  ");
    EXPECT_EQ(Format("%0*.*f", 7, 2, 3.14159), "0003.14");
    EXPECT_EQ(Format("%*.1f", -6, 1.25), "1.3   "); // a negative '*' width left-justifies
}

TEST(CRuntime, FormatLeavesOtherConversionsToTheCLibrary) {
    // Each line must print as snprintf prints it; no value here is a rounding tie.
    char expected[256];
    // Double-byte text, which %s must copy byte for byte.
    const char* text = "\x83\x56\x81\x5B\x83\x67";
    std::snprintf(expected, sizeof expected,
                  "%d|%3d%% |(%4d,%4d )|%s%d|%04d|%02d|%08d|%u|%x|%X|%o|%ld|%lld|%c|%-20s|%*.*s|"
                  "%e|%g|%.3f|%.2f|%-.2f|%.5f|%.3f|%10.4f|%zu|%hd",
                  -42, 50, 12, -7, text, 3, 7, 5, 12345678, 4000000000u, 255, 255, 8, -5L,
                  1LL << 40, 'Q', "left", 5, 3, "abcdef", 1234.5678, 0.0001, 2.0 / 3.0, 1.006,
                  -0.125001, 1e-7, 123456.789, -3.14159265, size_t{77}, static_cast<short>(-3));
    // The format and arguments must stay identical to those of the snprintf call above.
    EXPECT_EQ(Format("%d|%3d%% |(%4d,%4d )|%s%d|%04d|%02d|%08d|%u|%x|%X|%o|%ld|%lld|%c|%-20s|%*.*s|"
                     "%e|%g|%.3f|%.2f|%-.2f|%.5f|%.3f|%10.4f|%zu|%hd",
                     -42, 50, 12, -7, text, 3, 7, 5, 12345678, 4000000000u, 255, 255, 8, -5L,
                     1LL << 40, 'Q', "left", 5, 3, "abcdef", 1234.5678, 0.0001, 2.0 / 3.0, 1.006,
                     -0.125001, 1e-7, 123456.789, -3.14159265, size_t{77}, static_cast<short>(-3)),
              expected);
    // Infinities have no digits to round and must print as words.
    EXPECT_EQ(Format("%f %f", HUGE_VAL, -HUGE_VAL), "inf -inf");
    EXPECT_EQ(Format("100%%"), "100%");
    // A lone percent sign at the end is dropped.
    EXPECT_EQ(Format("trailing %"), "trailing ");
}
