/*
 * Checks how CLayFont turns glyph outlines into blocks of closed contours made of cubic curves,
 * with whole-number or floating-point coordinates. Some tests feed PointsFromNative and
 * PointsFFromNative a hand-built NativeBuffer, so counts and positions can be worked out exactly.
 * Others select a real font into a device context and ask for a character's outline. Contours
 * unpacks a returned block into vectors of points for both kinds.
 */
#include "texteffects/LayFont.h"

#include "NativeBuffer.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Takes over the block and frees it, so the handle is dead afterwards. A null block, as a space
// gives, yields an empty list.
template <class Point>
std::vector<std::vector<Point>> Contours(HGLOBAL block) {
    std::vector<std::vector<Point>> out;
    if (!block) {
        return out;
    }
    const void* bytes = GlobalLock(block);
    LayFontContours<Point> walk(bytes, GlobalSize(block));
    std::vector<Point> c;
    while (walk.Next(c)) {
        out.push_back(c);
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return out;
}

TEST(LayFontTest, OffsetsInTheTwoForms) {
    NativeBuffer native;
    // Each straight line is stored as a curve of three more points. Two lines and the one that
    // closes the contour make 1 + 3 x 3 = 10 points, the last equal to the first.
    native.Polygon({-2.5, 10}).Line({{7.25, 10}, {7.25, 0}});
    const auto ints =
        Contours<LayFontPoint>(CLayFont::PointsFromNative(native.data(), native.size(), 0.5, -0.5));
    ASSERT_EQ(ints.size(), 1u);
    ASSERT_EQ(ints[0].size(), 10u);
    // -2.5 rounds to -3 before the offset, rounded itself to (1, -1), is added.
    EXPECT_EQ(ints[0][0].x, -2);
    // y shows that the two roundings are separate: 10 plus -1 is 9, whereas 10 - 0.5 rounded once
    // would give 10.
    EXPECT_EQ(ints[0][0].y, 9);
    EXPECT_EQ(ints[0][9].x, ints[0][0].x);
    const auto floats = Contours<LayFontPointF>(
        CLayFont::PointsFFromNative(native.data(), native.size(), 0.5, -0.5));
    EXPECT_FLOAT_EQ(floats[0][0].x, -2.0f);
    EXPECT_FLOAT_EQ(floats[0][0].y, 9.5f);
    // Index 3 is the end of the first line, 7.25 + 0.5; the floating-point form keeps the
    // fractions.
    EXPECT_FLOAT_EQ(floats[0][3].x, 7.75f);
}

TEST(LayFontTest, FivePointRunEndingOnTheStartGivesThirteenPoints) {
    NativeBuffer native;
    // The first four points are controls and the last is the end. The midpoint between
    // neighbouring controls joins two curves, so there are four curves and 1 + 4 x 3 = 13 points.
    // The run already ends on the start, so no closing line adds three more.
    native.Polygon({0, 0}).Spline({{0, 10}, {10, 10}, {20, 10}, {20, 0}, {0, 0}});
    const auto c =
        Contours<LayFontPointF>(CLayFont::PointsFFromNative(native.data(), native.size(), 0, 0));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].size(), 13u);
    EXPECT_FLOAT_EQ(c[0][3].x, 5.0f); // the midpoint of the first two control points
    EXPECT_FLOAT_EQ(c[0][3].y, 10.0f);
}

TEST(LayFontTest, BlockSizeFollowsTheSegments) {
    NativeBuffer native;
    // The first contour needs a closing line, which makes three segments; the second returns to
    // (2, 2) by itself and has two.
    native.Polygon({0, 0}).Line({{10, 0}, {10, 10}}).Polygon({2, 2}).Line({{4, 2}, {2, 2}});
    HGLOBAL block = CLayFont::PointsFromNative(native.data(), native.size(), 0, 0);
    ASSERT_NE(block, nullptr);
    // 2 + (10 + 24 x 3) + (10 + 24 x 2).
    EXPECT_EQ(GlobalSize(block), 2u + 82u + 58u);
    GlobalFree(block);
    // A buffer cut off after 10 bytes gives null, not a partial block.
    EXPECT_EQ(CLayFont::PointsFromNative(native.data(), 10, 0, 0), nullptr);
}

TEST(LayFontTest, TheLetterOHasTwoClosedContours) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFont(-100, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, SJ("ＭＳ ゴシック"));
    CFont* old = dc.SelectObject(&font);
    CLayFont lay;
    const auto c = Contours<LayFontPoint>(lay.GetOutlinePoints({&dc, 'o', 0.0, 0.0}));
    ASSERT_EQ(c.size(), 2u);
    for (const auto& contour : c) {
        // One start point plus three per curve always leaves a remainder of 1, as in 13 = 1 + 4 x
        // 3.
        EXPECT_EQ(contour.size() % 3, 1u);
        EXPECT_EQ(contour.front().x, contour.back().x);
        EXPECT_EQ(contour.front().y, contour.back().y);
    }
    EXPECT_EQ(lay.GetOutlinePointsF({&dc, ' ', 0.0, 0.0}), nullptr);
    dc.SelectObject(old);
}

} // namespace

namespace {

// The box of a character's outline points: width and height in device units.
std::pair<int, int> OutlineBox(CDC& dc, UINT ch) {
    CLayFont lay;
    const auto contours = Contours<LayFontPoint>(lay.GetOutlinePoints({&dc, ch, 0.0, 0.0}));
    int left = 1 << 30, right = -(1 << 30), bottom = 1 << 30, top = -(1 << 30);
    for (const auto& c : contours) {
        for (const LayFontPoint& p : c) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    return {right - left, top - bottom};
}

TEST(LayFontTest, TheAtFaceTurnedDownGivesTheVerticalForms) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    struct Case {
        const char* name;
        UINT ch;
        bool wideWhenHorizontal;
    };
    const Case cases[] = {
        {"long vowel mark", 0x815B, true},
        {"opening parenthesis", 0x8169, false},
        {"opening corner bracket", 0x8175, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CFont horizontal;
        horizontal.CreateFont(-100, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, SJ("ＭＳ ゴシック"));
        CFont vertical;
        // Angles are in tenths of a degree, so -900 is a quarter turn clockwise. It undoes the
        // quarter turn the other way that Windows gives the glyphs of an @ face.
        vertical.CreateFont(-100, 0, -900, -900, 400, 0, 0, 0, 128, 0, 0, 0, 0,
                            SJ("@ＭＳ ゴシック"));
        CFont* old = dc.SelectObject(&horizontal);
        const auto [hw, hh] = OutlineBox(dc, k.ch);
        dc.SelectObject(&vertical);
        const auto [vw, vh] = OutlineBox(dc, k.ch);
        dc.SelectObject(old);
        EXPECT_EQ(hw > hh, k.wideWhenHorizontal);
        // The vertical form must have the opposite proportions: the long vowel mark becomes tall
        // and the brackets wide. An ordinary glyph merely turned and turned back would keep its
        // shape and fail.
        EXPECT_EQ(vw > vh, !k.wideWhenHorizontal);
    }
}

} // namespace
