/*
 * Renders gradients into 24-bit bitmaps and checks them from the parts up: side length, stop
 * validation, the percent table, colour blending and axis points, then whole images. An image test
 * usually builds a GradientAttr with BlackToWhite, passes it through Render, which makes, decodes
 * and frees the bitmap, and inspects the resulting Pixels. The golden test at the end compares
 * kinds 0 to 13 with stored PNG files, or rewrites those files when an environment variable is
 * set.
 */
#include "engine/GradientBitmap.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/libs/ImageCodecs.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <QtGui/QImage>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A decoded bitmap, addressed from the top row down as the gradient computes it.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;

    // Rows lie one after another without padding, so in a bitmap 64 wide pixel (3, 2) is entry 2 *
    // 64 + 3 = 131. The indices are not checked.
    COLORREF At(int i, int j) const { return colours[static_cast<size_t>(j) * width + i]; }
};

// Reads the pixels straight after the header, so it suits only 24-bit blocks without a colour
// table and with a positive height. The caller keeps ownership of the block and frees it.
Pixels Decode(HGLOBAL h) {
    Pixels out;
    const auto* block = static_cast<const BYTE*>(GlobalLock(h));
    BITMAPINFOHEADER header;
    std::memcpy(&header, block, sizeof header);
    out.width = header.biWidth;
    out.height = header.biHeight;
    // Each stored row is rounded up to a multiple of 4 bytes: 17 pixels take 51 bytes, and (408 +
    // 31) / 32 * 4 gives 52.
    const int stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
    const BYTE* bits = block + header.biSize;
    for (int j = 0; j < out.height; ++j) {
        // The bitmap stores its bottom row first, so the top row of 64 is stored row 63. Within a
        // row the bytes run blue, green, red, which is why the offsets below count down.
        const BYTE* row = bits + static_cast<size_t>(out.height - 1 - j) * stride;
        for (int i = 0; i < out.width; ++i) {
            out.colours.push_back(RGB(row[3 * i + 2], row[3 * i + 1], row[3 * i]));
        }
    }
    GlobalUnlock(h);
    return out;
}

// Leaves the stops at the defaults of GradientAttr, which the colour tests below show to be black
// at 0 and white at 100.
GradientAttr BlackToWhite(int kind, int resolution = 64) {
    GradientAttr g;
    g.kind = kind;
    g.resolution = resolution;
    return g;
}

Pixels Render(const GradientAttr& g, double frameAngle = 0.0, double gamma = 1.0) {
    const GradientBitmap bitmap(g, gamma);
    const double side = bitmap.Side();
    // The frame is as many units wide as the bitmap has pixels, so a test can reason in pixels,
    // and the frame turns about its middle.
    const DRect square{0.0, 0.0, side, side};
    HGLOBAL h = bitmap.Make(square, square, frameAngle, {side / 2.0, side / 2.0});
    EXPECT_NE(h, nullptr);
    Pixels p = Decode(h);
    GlobalFree(h);
    return p;
}

// Red stands for all three channels, which holds only while the stops are shades of grey.
int Grey(COLORREF c) {
    return GetRValue(c);
}

} // namespace

TEST(GradientBitmap, SideIsResolutionTimesRepeatWithinBounds) {
    // The product is held between 16 and 512: 256 x 4 would be 1024 and becomes 512, while 8 x 1
    // is raised to 16. A side of 17 is the one case here whose rows need padding bytes.
    const struct {
        int resolution;
        int repeat;
        int side;
    } cases[] = {
        {256, 1, 256},
        {256, 4, 512},
        {8, 1, 16},
        {512, 1, 512},
        {1000, 1, 512},
        {-5, 1, 16},
        {17, 1, 17},
        // Records the editors never make: no division by a repeat below 1, no overflow.
        {256, 0, 256},
        {256, -3, 256},
        {std::numeric_limits<std::int32_t>::max(), 100, 512},
    };
    for (const auto& c : cases) {
        GradientAttr g;
        g.resolution = c.resolution;
        g.repeat = c.repeat;
        const GradientBitmap bitmap(g, 1.0);
        EXPECT_EQ(bitmap.Side(), c.side) << c.resolution << " x " << c.repeat;
        // The box differs from every expected side, so the checks below also show that the
        // bitmap's size comes from the record and not from the frame.
        const DRect box{0, 0, 100, 100};
        HGLOBAL h = bitmap.Make(box, box, 0.0, {50, 50});
        ASSERT_NE(h, nullptr);
        const int stride = ((c.side * 24 + 31) / 32) * 4;
        EXPECT_EQ(GlobalSize(h), 40u + static_cast<size_t>(stride) * c.side);
        BITMAPINFOHEADER header;
        std::memcpy(&header, GlobalLock(h), sizeof header);
        GlobalUnlock(h);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, c.side);
        EXPECT_EQ(header.biHeight, c.side);
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(header.biCompression, BI_RGB);
        EXPECT_EQ(header.biSizeImage, static_cast<DWORD>(stride * c.side));
        EXPECT_EQ(header.biClrUsed, 0u);
        GlobalFree(h);
    }
}

TEST(GradientBitmap, StopsAreClampedCountedAndSorted) {
    // Positions are first held to 0..100, then sorted with their colours: -5, 120, 50 becomes 0,
    // 100, 50 and ends as 0, 50, 100. The two stops at 10 keep their order, colour 2 before colour
    // 4. The counts 9, 1 and -1 each fall back to 2.
    const struct {
        std::int32_t count;
        std::vector<std::int32_t> positions;
        std::int32_t wantCount;
        std::vector<std::int32_t> wantPositions;
        std::vector<COLORREF> wantColours;
    } cases[] = {
        {3, {-5, 120, 50}, 3, {0, 50, 100}, {1, 3, 2}},
        {2, {0, 100}, 2, {0, 100}, {1, 2}},
        {4, {90, 10, 60, 10}, 4, {10, 10, 60, 90}, {2, 4, 3, 1}},
        {9, {70, 20}, 2, {20, 70}, {2, 1}},
        {1, {40, 30}, 2, {30, 40}, {2, 1}},
        {-1, {0, 100}, 2, {0, 100}, {1, 2}},
    };
    for (const auto& c : cases) {
        std::int32_t count = c.count;
        std::int32_t positions[8] = {};
        COLORREF colours[8] = {};
        for (size_t s = 0; s < c.positions.size(); ++s) {
            positions[s] = c.positions[s];
            // Each colour is the stop's original place counted from 1, so the expected colours
            // show where every stop went.
            colours[s] = static_cast<COLORREF>(s + 1);
        }
        ValidateGradientStops(count, positions, colours);
        // A wrong count must end the test here, because the loop below uses it to index the
        // expected vectors.
        ASSERT_EQ(count, c.wantCount);
        for (int s = 0; s < count; ++s) {
            EXPECT_EQ(positions[s], c.wantPositions[s]) << "stop " << s;
            EXPECT_EQ(colours[s], c.wantColours[s]) << "stop " << s;
        }
    }
}

TEST(GradientBitmap, StopLookupMapsPercentToSegment) {
    // An entry is the index of the last stop reached, or -1 before the first one: with stops at 30
    // and 70, percent 29 gives -1, 30 gives 0 and 70 gives 1. With a repeat of 2 the first pass
    // ends on the last stop at percent 49, and percent 50 starts again at stop 0.
    const struct {
        const char* name;
        int repeat;
        std::vector<std::int32_t> positions;
        // (first percent, last percent, segment) runs covering 0..100.
        std::vector<std::array<int, 3>> runs;
    } cases[] = {
        {"two stops", 1, {0, 100}, {{0, 99, 0}, {100, 100, 1}}},
        {"inner stops", 1, {30, 70}, {{0, 29, -1}, {30, 69, 0}, {70, 100, 1}}},
        {"three stops", 1, {0, 50, 100}, {{0, 49, 0}, {50, 99, 1}, {100, 100, 2}}},
        {"repeated twice", 2, {0, 100}, {{0, 48, 0}, {49, 49, 1}, {50, 99, 0}, {100, 100, 1}}},
        {"repeated three times",
         3,
         {0, 100},
         {{0, 31, 0}, {32, 32, 1}, {33, 64, 0}, {65, 65, 1}, {66, 98, 0}, {99, 100, 1}}},
    };
    for (const auto& c : cases) {
        GradientAttr g;
        g.repeat = c.repeat;
        g.stopCount = static_cast<std::int32_t>(c.positions.size());
        for (size_t s = 0; s < c.positions.size(); ++s) {
            g.positions[s] = c.positions[s];
        }
        const GradientBitmap bitmap(g, 1.0);
        for (const auto& run : c.runs) {
            // Both ends of a run are included, and percent 100 is looked up too, so the table
            // needs 101 entries.
            for (int pct = run[0]; pct <= run[1]; ++pct) {
                EXPECT_EQ(bitmap.StopLookup()[pct], run[2]) << c.name << " at " << pct;
            }
        }
    }
}

// A position is taken as a share of the extent, then as a share of its segment. Between stops 30
// and 70, position 50 of 100 is (50 - 30) / 40 = 0.5, and 127.5 is cut to 127. With a repeat of 2,
// positions 25 and 75 are both half way through their pass. Outside the stops the nearest end
// colour holds.
TEST(GradientBitmap, ColourAtPositionFollowsTheStops) {
    GradientAttr inner;
    inner.positions[0] = 30;
    inner.positions[1] = 70;
    GradientAttr twice;
    twice.repeat = 2;
    GradientAttr three;
    three.stopCount = 3;
    three.positions[1] = 50;
    three.positions[2] = 100;
    three.colours[1] = RGB(255, 0, 0);
    three.colours[2] = RGB(0, 0, 255);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the second segment of three stops red falls from 255 by 127.5; the change is cut to 127
    // before it is added, which leaves 128 and not 127. Gamma acts as the exponent 1 / gamma: a
    // quarter of the way with gamma 2 gives 0.5, hence 127.
    const struct {
        const char* name;
        GradientAttr g;
        double gamma;
        double extent;
        double position;
        COLORREF want;
    } cases[] = {
        {"start", GradientAttr{}, 1.0, 200, 0, kBlack},
        {"middle", GradientAttr{}, 1.0, 200, 100, RGB(127, 127, 127)},
        {"end", GradientAttr{}, 1.0, 200, 200, kWhite},
        {"beyond the end", GradientAttr{}, 1.0, 200, 900, kWhite},
        {"before the start", GradientAttr{}, 1.0, 200, -40, kBlack},
        {"below the first stop", inner, 1.0, 100, 29.9, kBlack},
        {"between inner stops", inner, 1.0, 100, 50, RGB(127, 127, 127)},
        {"above the last stop", inner, 1.0, 100, 70.5, kWhite},
        {"first half of a repeat", twice, 1.0, 100, 25, RGB(127, 127, 127)},
        {"second half of a repeat", twice, 1.0, 100, 75, RGB(127, 127, 127)},
        {"a repeat starts over", twice, 1.0, 100, 50, kBlack},
        {"three stops, first segment", three, 1.0, 100, 25, RGB(127, 0, 0)},
        {"three stops, second segment", three, 1.0, 100, 75, RGB(128, 0, 127)},
        {"gamma brightens", GradientAttr{}, 2.0, 100, 25, RGB(127, 127, 127)},
        {"gamma keeps the ends", GradientAttr{}, 2.2, 100, 100, kWhite},
        {"zero extent", GradientAttr{}, 1.0, 0, 0, kBlack},
        {"not a number", GradientAttr{}, 1.0, 100, nan, kBlack},
    };
    for (const auto& c : cases) {
        const GradientBitmap bitmap(c.g, c.gamma);
        EXPECT_EQ(bitmap.ColorAt(c.extent, c.position), c.want) << c.name;
    }
}

TEST(GradientBitmap, BlendChannelTruncatesAndClamps) {
    // The result is c0 plus the truncated product of delta and t, held to 0..255: 10 * 0.99 is cut
    // to 9, so 100 becomes 109. The limit has to apply before the conversion to an integer, since
    // converting 1e300 or a value that is not a number is undefined in C++.
    const struct {
        int c0;
        int delta;
        double t;
        int want;
    } cases[] = {
        {0, 255, 0.5, 127}, {100, 10, 0.99, 109},      {200, 100, 1.0, 255},  {10, -50, 1.0, 0},
        {50, -20, 0.5, 40}, {0, 255, std::nan(""), 0}, {30, 255, 1e300, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlendChannel(c.c0, c.delta, c.t), c.want) << c.c0 << " " << c.delta << " " << c.t;
    }
}

TEST(GradientBitmap, AxisPointsForEveryAngleRange) {
    // At multiples of 90 degrees the axis joins the middles of two opposite sides; at other angles
    // it joins opposite corners, whatever the exact angle, so 200 runs from (100, 0) to (0, 40).
    // Since y grows downwards, 90 starts at the bottom. Angles outside 0..360 wrap: -90 equals 270
    // and 450 equals 90.
    const struct {
        double angle;
        DPoint start;
        DPoint end;
    } cases[] = {
        {0, {0, 20}, {100, 20}},  {45, {0, 40}, {100, 0}},   {90, {50, 40}, {50, 0}},
        {135, {100, 40}, {0, 0}}, {180, {100, 20}, {0, 20}}, {200, {100, 0}, {0, 40}},
        {270, {50, 0}, {50, 40}}, {300, {0, 0}, {100, 40}},  {-90, {50, 0}, {50, 40}},
        {450, {50, 40}, {50, 0}},
    };
    for (const auto& c : cases) {
        DPoint start;
        DPoint end;
        GradientAxisPoints(0, 0, 100, 40, c.angle, start, end);
        EXPECT_EQ(start.x, c.start.x) << c.angle;
        EXPECT_EQ(start.y, c.start.y) << c.angle;
        EXPECT_EQ(end.x, c.end.x) << c.angle;
        EXPECT_EQ(end.y, c.end.y) << c.angle;
    }
}

TEST(GradientBitmap, LinearAtAngleZeroRunsLeftToRight) {
    const Pixels p = Render(BlackToWhite(GradientBitmap::kLinear));
    for (int j = 0; j < p.height; ++j) {
        EXPECT_EQ(p.At(0, j), kBlack);
        // The last column lies one pixel short of the far end, about 63 / 64 of 255 = 251, so it
        // comes close to white without having to reach it.
        EXPECT_GE(Grey(p.At(p.width - 1, j)), 245);
        for (int i = 1; i < p.width; ++i) {
            ASSERT_EQ(p.At(i, j), p.At(i, 0)) << "column " << i << " is not one colour";
            ASSERT_GE(Grey(p.At(i, j)), Grey(p.At(i - 1, j)));
        }
    }
    // Linear: the middle column is half way.
    EXPECT_NEAR(Grey(p.At(p.width / 2, 0)), 127, 2);
}

TEST(GradientBitmap, LinearAtAngleNinetyGivesOneColourPerRowFromTheBottom) {
    GradientAttr g = BlackToWhite(GradientBitmap::kLinear, 512);
    g.angle = 90.0;
    const Pixels p = Render(g);
    ASSERT_EQ(p.height, 512);
    for (int j = 0; j < p.height; ++j) {
        for (int i = 1; i < p.width; ++i) {
            ASSERT_EQ(p.At(i, j), p.At(0, j)) << "row " << j;
        }
        // Row 0 is the top, so a gradient that starts at the bottom must not get brighter as j
        // grows.
        if (j > 0) {
            ASSERT_LE(Grey(p.At(0, j)), Grey(p.At(0, j - 1))) << "row " << j;
        }
    }
    EXPECT_EQ(p.At(0, p.height - 1), kBlack);
    EXPECT_GE(Grey(p.At(0, 0)), 250);
}

TEST(GradientBitmap, RepeatRunsTheStopsAgain) {
    GradientAttr g = BlackToWhite(GradientBitmap::kLinear, 50);
    g.repeat = 2;
    const Pixels p = Render(g);
    ASSERT_EQ(p.width, 100);
    EXPECT_EQ(p.At(0, 0), kBlack);
    // Each pass covers 50 of the 100 columns, so column 50 is black again and columns 25 and 75
    // are half way. One column is a step of about 5 levels, which the tolerance of 6 allows for.
    EXPECT_EQ(p.At(50, 0), kBlack);
    EXPECT_NEAR(Grey(p.At(25, 0)), 127, 6);
    EXPECT_NEAR(Grey(p.At(75, 0)), 127, 6);
    EXPECT_GE(Grey(p.At(48, 0)), 240);
    EXPECT_GE(Grey(p.At(99, 0)), 240);
}

TEST(GradientBitmap, RadialGrowsFromTheCentre) {
    GradientAttr g = BlackToWhite(GradientBitmap::kRadial);
    // The centre is given in percent, so 50 is pixel 32 of 64. The extent is 32 pixels: 16 pixels
    // away is half way, and the corner at about 45 pixels is past the last stop.
    g.centre = {50.0, 50.0};
    const Pixels p = Render(g);
    EXPECT_EQ(p.At(32, 32), kBlack);
    // Equal distances, equal colours; the corner lies beyond the extent.
    EXPECT_EQ(p.At(32, 16), p.At(16, 32));
    EXPECT_EQ(p.At(32, 16), p.At(48, 32));
    EXPECT_NEAR(Grey(p.At(32, 16)), 127, 2);
    EXPECT_EQ(p.At(0, 0), kWhite);
}

TEST(GradientBitmap, NoiseIsRepeatableWithFewLevels) {
    GradientAttr g = BlackToWhite(GradientBitmap::kNoise, 16);
    const Pixels first = Render(g);
    const Pixels second = Render(g);
    // Render builds a new GradientBitmap each time, so equal images show that the noise does not
    // carry on from one bitmap to the next.
    EXPECT_EQ(first.colours, second.colours);
    // Parameter B of 0 gives positions 0 .. side / 2 + 1 in an extent of side / 2 + 1.
    const std::set<COLORREF> levels(first.colours.begin(), first.colours.end());
    // A side of 16 gives an extent of 9, and positions 0 to 9 make at most 10 colours. The lower
    // bound catches noise that hardly varies.
    EXPECT_LE(levels.size(), 10u);
    EXPECT_GE(levels.size(), 5u);
    // Parameter A of 100 pushes every value to the last stop.
    g.parameterA = 100;
    const Pixels pushed = Render(g);
    const std::set<COLORREF> top(pushed.colours.begin(), pushed.colours.end());
    EXPECT_LE(top.size(), 2u);
    EXPECT_TRUE(top.count(kWhite));
}

TEST(GradientBitmap, MirrorFlagsTurnTheFrameBackAndFlipTheImage) {
    for (int kind : {0, 2, 7}) {
        GradientAttr g = BlackToWhite(kind, 32);
        // The angle and the off-centre point keep the picture from being symmetric; a symmetric
        // one could pass even if it were never flipped.
        g.angle = 20.0;
        g.centre = {30.0, 60.0};
        g.parameterA = 80;
        g.parameterB = 30;
        // Drawn before the loop sets any flag. A mirrored frame at 30 degrees must match an
        // unmirrored one at 360 - 30 = 330 degrees, apart from the flip.
        const Pixels plain = Render(g, 330.0);
        for (std::uint16_t flag : {std::uint16_t{0x100}, std::uint16_t{0x200}}) {
            g.waveFlags = flag;
            const Pixels mirrored = Render(g, 30.0);
            for (int j = 0; j < plain.height; ++j) {
                for (int i = 0; i < plain.width; ++i) {
                    // Flag 0x200 swaps left and right and 0x100 top and bottom: in a bitmap 32
                    // wide, column 0 is compared with column 31.
                    const int mi = flag == 0x200 ? plain.width - 1 - i : i;
                    const int mj = flag == 0x100 ? plain.height - 1 - j : j;
                    ASSERT_EQ(mirrored.At(mi, mj), plain.At(i, j))
                        << "kind " << kind << " flag " << flag << " at " << i << "," << j;
                }
            }
        }
    }
}

// Kind 11 scales its window's start with the window, so it keeps its pattern at any size.
TEST(GradientBitmap, EmptyPatternWindowIsUniform) {
    for (int kind : {5, 6, 7, 8, 9, 10, 12, 13}) {
        GradientAttr g = BlackToWhite(kind, 16);
        // Parameter A sets the size of the window in these kinds. At 0 no pixel falls inside it,
        // so the image must be one single colour, whatever B and the centre are.
        g.parameterA = 0;
        g.parameterB = 40;
        g.centre = {20.0, 70.0};
        const Pixels p = Render(g);
        const std::set<COLORREF> colours(p.colours.begin(), p.colours.end());
        EXPECT_EQ(colours.size(), 1u) << "kind " << kind;
    }
}

// Records from a damaged or hand-made file: each must make a bitmap of the bounded size without
// dividing by zero or converting a value that is not a number.
TEST(GradientBitmap, HostileRecordsStillMakeABitmap) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The parameters go up to 65535, the largest value their 16-bit type holds. A gamma of 0
    // matters because its reciprocal is used as an exponent, and kind 99 lies outside the kinds 0
    // to 13.
    const struct {
        const char* name;
        int kind;
        std::uint16_t a;
        std::uint16_t b;
        DPoint centre;
        double angle;
        double gamma;
    } cases[] = {
        {"noise with B beyond 100", GradientBitmap::kNoise, 50, 65535, {50, 50}, 0, 1.0},
        {"noise with A beyond 100", GradientBitmap::kNoise, 65535, 0, {50, 50}, 0, 1.0},
        {"bricks with B below 10", 12, 100, 5, {50, 50}, 0, 1.0},
        {"star with B 0", 11, 100, 0, {50, 50}, 0, 1.0},
        {"infinite centre", 9, 100, 40, {inf, -inf}, 0, 1.0},
        {"centre not a number", GradientBitmap::kRadial, 0, 0, {nan, nan}, 0, 1.0},
        {"angle not a number", GradientBitmap::kLinear, 0, 0, {0, 0}, nan, 1.0},
        {"huge angle", 2, 0, 0, {50, 50}, 1e300, 1.0},
        {"largest window", 13, 65535, 65535, {100, 0}, 45, 1.0},
        {"zero gamma", GradientBitmap::kLinear, 0, 0, {0, 0}, 30, 0.0},
        {"negative gamma", GradientBitmap::kLinear, 0, 0, {0, 0}, 30, -2.0},
        {"unknown kind", 99, 0, 0, {0, 0}, 30, 1.0},
    };
    for (const auto& c : cases) {
        GradientAttr g = BlackToWhite(c.kind, 16);
        g.parameterA = c.a;
        g.parameterB = c.b;
        g.centre = c.centre;
        g.angle = c.angle;
        const GradientBitmap bitmap(g, c.gamma);
        for (const DRect& box : {DRect{0, 0, 16, 16}, DRect{5, 5, 5, 5}}) {
            HGLOBAL h = bitmap.Make(box, box, 15.0, {5, 5});
            ASSERT_NE(h, nullptr) << c.name;
            // A resolution of 16 gives 16 * 16 = 256 pixels for both boxes, as the size does not
            // depend on the box.
            EXPECT_EQ(Decode(h).colours.size(), 256u) << c.name;
            GlobalFree(h);
        }
    }
}

// One sample of each kind, compared with the images in tests/fixtures/gradients. Set
// VX_UPDATE_GOLDEN=1 to write the images anew after a deliberate change, and look at them.
namespace {

GradientAttr GoldenSample(int kind) {
    GradientAttr g;
    g.kind = kind;
    g.resolution = 64;
    g.angle = kind == GradientBitmap::kLinear ? 30.0 : 15.0;
    g.centre = {40.0, 55.0};
    g.stopCount = 3;
    g.positions[0] = 0;
    g.positions[1] = 50;
    g.positions[2] = 100;
    g.colours[0] = RGB(200, 20, 40);
    g.colours[1] = RGB(250, 220, 60);
    g.colours[2] = RGB(30, 60, 190);
    // Noise with A at 100 would push nearly the whole image to the last stop, and a window kind
    // with A at 0 would be a flat colour, so neither picture would show its pattern.
    g.parameterA = kind == GradientBitmap::kNoise ? 20 : 100;
    g.parameterB = 40;
    return g;
}

// Numbers below 10 get a leading zero: kind 7 is kind07.png and kind 12 is kind12.png.
std::string GoldenPath(int kind) {
    return std::string(VX_FIXTURES_DIR) + "/gradients/kind" + (kind < 10 ? "0" : "") +
           std::to_string(kind) + ".png";
}

} // namespace

TEST(GradientBitmap, EveryKindMatchesItsGoldenImage) {
    // Only the variable's presence counts, so setting it to 0 also rewrites the images.
    const bool update = std::getenv("VX_UPDATE_GOLDEN") != nullptr;
    for (int kind = 0; kind <= 13; ++kind) {
        const Pixels p = Render(GoldenSample(kind));
        const std::string path = GoldenPath(kind);
        if (update) {
            QImage image(p.width, p.height, QImage::Format_RGB888);
            for (int j = 0; j < p.height; ++j) {
                for (int i = 0; i < p.width; ++i) {
                    const COLORREF c = p.At(i, j);
                    image.setPixel(i, j, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
                }
            }
            ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
            // Nothing is compared in this mode; a passing run says only that the files were
            // written.
            continue;
        }
        HGLOBAL dib = nullptr;
        HGLOBAL alpha = nullptr;
        ASSERT_EQ(LoadPNG(path.c_str(), &dib, &alpha), kCodecOk) << path;
        const Pixels golden = Decode(dib);
        GlobalFree(dib);
        GlobalFree(alpha);
        // The pixel loop below uses one index for both images, so a difference in size has to stop
        // the test first.
        ASSERT_EQ(golden.width, p.width) << path;
        ASSERT_EQ(golden.height, p.height) << path;
        // Band edges of the periodic kinds may fall either way with another compiler's rounding;
        // a few such pixels are allowed, a changed picture is not.
        int different = 0;
        for (size_t n = 0; n < p.colours.size(); ++n) {
            const COLORREF a = p.colours[n];
            const COLORREF b = golden.colours[n];
            if (std::abs(GetRValue(a) - GetRValue(b)) > 3 ||
                std::abs(GetGValue(a) - GetGValue(b)) > 3 ||
                std::abs(GetBValue(a) - GetBValue(b)) > 3) {
                ++different;
            }
        }
        // For 64 x 64 pixels this allows 4096 / 200 = 20 pixels with a channel more than 3 levels
        // off.
        EXPECT_LE(different, static_cast<int>(p.colours.size() / 200)) << path;
    }
}
