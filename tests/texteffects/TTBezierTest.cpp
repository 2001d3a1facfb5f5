/*
 * Feeds handmade outline buffers to CTTBezier::Convert and checks the cubic contours that come
 * back, then the mapping to logical coordinates and the loading of real glyphs. Most tests go
 * through ConvertAll, which copies the contours out and releases the memory block, so they compare
 * plain vectors. The expected sizes follow one rule: a contour of n segments has 3n + 1 points, as
 * neighbouring segments share an end point.
 */
#include "texteffects/TTBezier.h"

#include "NativeBuffer.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Contours {
    std::vector<std::vector<DPoint>> list;
};

Contours ConvertAll(CTTBezier& bz, const NativeBuffer& native) {
    std::uint16_t count = 0;
    BezierContour* first = nullptr;
    HGLOBAL block = bz.Convert(native.data(), native.size(), &count, &first);
    Contours out;
    // The contours lie one behind the other in the block, and Next() steps over the points of the
    // current one. After the last step c points just past the final contour.
    const BezierContour* c = first;
    for (int i = 0; i < count; ++i) {
        out.list.emplace_back(c->points, c->points + c->count);
        c = c->Next();
    }
    if (block) {
        // The walk has to end exactly at the end of the block, so the size counted beforehand must
        // match what the conversion wrote.
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(c),
                  static_cast<const std::uint8_t*>(GlobalLock(block)) + GlobalSize(block));
        // Two unlocks: one for the GlobalLock above, one for the lock that Convert leaves on the
        // block it returns.
        GlobalUnlock(block);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return out;
}

void ExpectPoint(const DPoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(TTBezierTest, StraightLinesGetControlPointsAtTheThirds) {
    // A capital L: one polygon of line records, closed back to its start by a line.
    NativeBuffer native;
    native.Polygon({0, 0}).Line({{30, 0}, {30, 10}, {10, 10}, {10, 70}, {0, 70}});
    CTTBezier bz;
    const Contours c = ConvertAll(bz, native);
    ASSERT_EQ(c.list.size(), 1u);
    // Five lines and the closing line make six segments, so 6 * 3 + 1 = 19 points, and index 18 is
    // back at the start.
    ASSERT_EQ(c.list[0].size(), 3u * 6 + 1);
    ExpectPoint(c.list[0][1], 10, 0);
    ExpectPoint(c.list[0][2], 20, 0);
    ExpectPoint(c.list[0][3], 30, 0);
    ExpectPoint(c.list[0][18], 0, 0);
    ExpectPoint(bz.LowerBound(), 0, 0);
    ExpectPoint(bz.UpperBound(), 30, 70);
}

TEST(TTBezierTest, QuadraticRunsSplitAtTheMidpoints) {
    struct Case {
        const char* name;
        std::vector<NativeBuffer::Pt> spline;
        size_t segments;
    };
    // All points but the last are control points, each giving one segment. Three points make two
    // segments that meet at (5, 10), the midpoint of (0, 10) and (10, 10).
    const Case cases[] = {
        {"three points", {{0, 10}, {10, 10}, {10, 0}}, 2},
        {"five points", {{0, 10}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NativeBuffer native;
        native.Polygon({0, 0}).Spline(k.spline);
        CTTBezier bz;
        const Contours c = ConvertAll(bz, native);
        ASSERT_EQ(c.list.size(), 1u);
        // The three-point spline stops at (10, 0), so a closing line is added: 3 * (2 + 1) + 1 =
        // 10 points. The five-point one ends at the start and keeps 3 * 4 + 1 = 13.
        const bool closes = k.spline.back() != NativeBuffer::Pt{0, 0};
        EXPECT_EQ(c.list[0].size(), 3 * (k.segments + (closes ? 1 : 0)) + 1);
        // The first segment ends on the midpoint of the first two control points.
        const auto& q = k.spline;
        ExpectPoint(c.list[0][3], (q[0].first + q[1].first) / 2, (q[0].second + q[1].second) / 2);
        // Its control points are (S + 2Q) / 3 and (E + 2Q) / 3.
        ExpectPoint(c.list[0][1], 2 * q[0].first / 3, 2 * q[0].second / 3);
    }
}

TEST(TTBezierTest, ClosingLineOnlyWhenTheLastPointDiffers) {
    NativeBuffer closed;
    closed.Polygon({0, 0}).Line({{10, 0}, {10, 10}, {0, 0}});
    NativeBuffer open;
    // The smallest step of the 16.16 format: even this difference counts as open and adds a fourth
    // segment, 13 points instead of 10.
    open.Polygon({0, 0}).Line({{10, 0}, {10, 10}, {0, 1.0 / 65536}});
    CTTBezier bz;
    EXPECT_EQ(ConvertAll(bz, closed).list[0].size(), 10u);
    EXPECT_EQ(ConvertAll(bz, open).list[0].size(), 13u);
}

TEST(TTBezierTest, DamagedBuffersConvertWhatIsWhole) {
    NativeBuffer two;
    two.Polygon({0, 0}).Line({{10, 0}, {10, 10}}).Polygon({-5, -2.5}).Line({{5, 5}});
    struct Case {
        const char* name;
        size_t cut;
        size_t contours;
    };
    // The polygons take 36 and 28 bytes. Cutting 4 leaves the second one shorter than its header
    // says; cutting 18 leaves 10 of the header's 16 bytes.
    const Case cases[] = {
        {"whole", 0, 2},
        {"second polygon cut short", 4, 1},
        {"only a partial header", 18, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NativeBuffer b = two;
        b.bytes().resize(two.size() - k.cut);
        CTTBezier bz;
        EXPECT_EQ(ConvertAll(bz, b).list.size(), k.contours);
    }
    // Spline records of fewer than two points carry nothing, in the count and the conversion.
    NativeBuffer thin;
    thin.Polygon({0, 0}).Spline({{5, 5}}).Spline({}).Line({{10, 0}, {0, 0}});
    CTTBezier bz;
    const Contours c = ConvertAll(bz, thin);
    ASSERT_EQ(c.list.size(), 1u);
    // Only the two lines count: 2 * 3 + 1.
    EXPECT_EQ(c.list[0].size(), 7u);
    // A polygon of nothing but its start is left out.
    NativeBuffer empty;
    empty.Polygon({3, 3});
    EXPECT_TRUE(ConvertAll(bz, empty).list.empty());
}

TEST(TTBezierTest, LogicalPointsRoundHalfAwayAndTurnYDown) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    NativeBuffer native;
    native.Polygon({-2.5, 2.5}).Line({{2.5, -2.5}});
    CTTBezier bz;
    std::uint16_t count = 0;
    BezierContour* first = nullptr;
    HGLOBAL block = bz.Convert(native.data(), native.size(), &count, &first);
    ASSERT_EQ(count, 1);
    std::vector<POINT> pts(static_cast<size_t>(first->count));
    CTTBezier::ToLogicalPoints(&dc, first, pts.data(), 100, 200);
    // -2.5 rounds to -3, giving 100 - 3 = 97; y is subtracted, so 2.5 gives 200 - 3 = 197.
    EXPECT_EQ(pts[0].x, 97);
    EXPECT_EQ(pts[0].y, 197);
    std::vector<DPoint> dpts(pts.size());
    CTTBezier::ToLogicalDPoints(&dc, first, dpts.data(), 0.5, 0.25);
    // The outline is rounded before the offset is added, even for double output: 2.5 becomes 3 and
    // then 3.5, and y = -2.5 becomes 0.25 + 3.
    ExpectPoint(dpts[3], 3.5, 3.25);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(TTBezierTest, LoadsAGlyphOfTheSelectedFont) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFont(-100, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, SJ("ＭＳ ゴシック"));
    CFont* old = dc.SelectObject(&font);
    CTTBezier bz;
    BezierContour* contours = nullptr;
    EXPECT_EQ(bz.LoadGlyph(&dc, 'o', &contours), 2);
    ASSERT_NE(contours, nullptr);
    // A contour ends on the point it started from.
    EXPECT_EQ(contours->points[0].x, contours->points[contours->count - 1].x);
    bz.FreeBuffer();
    BezierContour* untouched = nullptr;
    // A space has no outline: the count is 0 and the caller's pointer is left as it was.
    EXPECT_EQ(bz.LoadGlyph(&dc, ' ', &untouched), 0);
    EXPECT_EQ(untouched, nullptr);
    // The font is destroyed before the DC and must not be selected in it at that time.
    dc.SelectObject(old);
}

} // namespace
