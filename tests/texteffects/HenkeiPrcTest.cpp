/*
 * Checks how a character's outline is bent into an envelope, from the choice of a shape to the
 * finished point list. LoadShape fits a table entry to a target box, RequestFor copies the
 * resulting curves into a request, and BlendEnvelopeCurves or GetDeformedGlyph works from that
 * request. The last tests call GetCharEnvelope and MapEnvelopeSegment directly with flat curves,
 * where the expected positions can be worked out by hand. Blocks returned by GetDeformedGlyph
 * belong to the caller and are freed here.
 */
#include "texteffects/HenkeiPrc.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTestSupport.h"
#include "texteffects/BezierFunctions.h"
#include "texteffects/LayFont.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Starts inside out, so the first Add sets all four sides.
struct Box {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
    void Add(double x, double y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

// The exact box of the shape the block holds (its curves 0 and 1).
Box ShapeBox(const TextDeformationBlock& block) {
    Box box;
    for (int c = 0; c < 2; ++c) {
        double xs[4];
        double ys[4];
        for (int k = 0; k < 4; ++k) {
            xs[k] = block.envelope[c][k][0];
            ys[k] = block.envelope[c][k][1];
        }
        double b[4];
        // b receives two opposite corners of the curve itself. Control points may lie outside the
        // curve, so a box around them could come out too large.
        GetBezierBounds(xs, ys, b);
        box.Add(b[0], b[1]);
        box.Add(b[2], b[3]);
    }
    return box;
}

// Copies all four curves: 0 and 1 are the shape at full blend, 2 and 3 the straight form at blend
// 0. The device context and character stay unset, so a request for a glyph needs them added, as
// DeformedGlyphTest::Request does.
HenkeiRequest RequestFor(const TextDeformationBlock& block, int blend) {
    HenkeiRequest r;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) {
            r.curves[c][k] = {block.envelope[c][k][0], block.envelope[c][k][1]};
        }
    }
    r.kind = static_cast<std::uint16_t>(block.patternKind);
    r.blend = static_cast<std::uint16_t>(blend);
    r.gx1 = 1.0;
    r.gy1 = 1.0;
    return r;
}

// The index has to be in the block before LoadShape runs, since the call itself passes only the
// target box and the mode.
TextDeformationBlock Loaded(int index, int mode, double w, double h) {
    TextDeformationBlock block;
    block.patternIndex = static_cast<std::uint16_t>(index);
    CHenkeiPrc().LoadShape(block, 0.0, 0.0, w, h, mode);
    return block;
}

// The box of every point of a point-list block.
Box PointListBox(HGLOBAL block) {
    Box box;
    LayFontContours<LayFontPoint> walk(GlobalLock(block), GlobalSize(block));
    std::vector<LayFontPoint> pts;
    while (walk.Next(pts)) {
        for (const LayFontPoint& p : pts) {
            box.Add(p.x, p.y);
        }
    }
    GlobalUnlock(block);
    return box;
}

} // namespace

TEST(HenkeiPrcTest, ShapeIndexesByMode) {
    struct Case {
        int index;
        int mode;
        int entry;
    };
    // In mode 2 an index up to 60 is its own entry and 61 falls back to 0. Mode 3 redirects some
    // indexes, such as 4 to 32 and 0 to 10, but leaves 12 alone; an index out of range gives entry
    // 0 there too, not the entry 10 that index 0 leads to.
    const Case cases[] = {
        {4, 3, 32},  {4, 2, 4},   {70, 2, 0},  {70, 3, 0}, {0, 3, 10},
        {11, 3, 49}, {12, 3, 12}, {60, 2, 60}, {61, 2, 0}, {-1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " in mode " << c.mode);
        EXPECT_EQ(CHenkeiPrc::ShapeEntry(c.index, c.mode), c.entry);
    }
}

TEST(HenkeiPrcTest, LoadedShapeFillsTheFrameFromItsCorner) {
    // Entry 60 bulges past its design box: its exact bounds, not its control points, are
    // fitted to the target. Entry 48 runs across the text.
    for (int index : {0, 9, 14, 48, 60}) {
        SCOPED_TRACE(index);
        const TextDeformationBlock block = Loaded(index, 2, 400.0, 200.0);
        const Box box = ShapeBox(block);
        EXPECT_NEAR(box.left, 0.0, 3.0);
        EXPECT_NEAR(box.top, 0.0, 3.0);
        EXPECT_NEAR(box.right, 400.0, 5.0);
        EXPECT_NEAR(box.bottom, 200.0, 5.0);
    }
    // Across the text: the kind and the straight left and right curves of a blend of 0 (the
    // right curve bulges to x = 99.75).
    const TextDeformationBlock across = Loaded(48, 2, 100.0, 100.0);
    EXPECT_EQ(across.patternKind, 1);
    // Curve 2 ends at the bottom left corner (0, 100) and curve 3 starts on the right edge, x =
    // 100, so here the pair runs down the sides instead of along top and bottom.
    EXPECT_DOUBLE_EQ(across.envelope[2][3][0], 0.0);
    EXPECT_DOUBLE_EQ(across.envelope[2][3][1], 100.0);
    EXPECT_DOUBLE_EQ(across.envelope[3][0][0], 100.0);
}

TEST(HenkeiPrcTest, TargetWithoutWidthKeepsTheDesignSize) {
    // A width of 0 switches off the scaling of both axes: y stays at 50 although a height of 300
    // is asked for.
    const TextDeformationBlock block = Loaded(0, 2, 0.0, 300.0);
    EXPECT_DOUBLE_EQ(block.envelope[0][0][1], 50.0);
    EXPECT_DOUBLE_EQ(block.envelope[1][3][0], 100.0);
}

TEST(HenkeiPrcTest, BlendMovesTheCurvesFromStraight) {
    struct Case {
        int blend;
        double topLeft;
        double topRight;
    };
    // Entry 9 draws its top from x = 25 to 75 over a bottom of the full width.
    const Case cases[] = {{0, 0.0, 100.0}, {50, 12.5, 87.5}, {100, 25.0, 75.0}};
    const TextDeformationBlock block = Loaded(9, 2, 100.0, 100.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        CubicCurve a;
        CubicCurve b;
        // Each point moves in proportion from its straight place to its shaped one. At blend 50
        // the top left goes from 0 halfway to 25, giving 12.5, and the top right from 100 halfway
        // to 75, giving 87.5.
        CHenkeiPrc().BlendEnvelopeCurves(RequestFor(block, c.blend), a, b);
        EXPECT_DOUBLE_EQ(a.p[0].x, c.topLeft);
        EXPECT_DOUBLE_EQ(a.p[3].x, c.topRight);
        EXPECT_DOUBLE_EQ(b.p[0].x, 0.0);
        EXPECT_DOUBLE_EQ(b.p[3].x, 100.0);
    }
}

class DeformedGlyphTest : public ::testing::Test {
protected:
    DeformedGlyphTest() {
        font.CreateFont(-200, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                        SJ("ＭＳ ゴシック"));
        old = canvas.dc.SelectObject(&font);
    }
    // GDI will not delete a font that is still selected. This body runs before the members are
    // destroyed, so the font is free by the time its own destructor runs.
    ~DeformedGlyphTest() override { canvas.dc.SelectObject(old); }

    HenkeiRequest Request(int index, int blend, UINT code) {
        HenkeiRequest r = RequestFor(Loaded(index, 2, 1000.0, 500.0), blend);
        r.dc = &canvas.dc;
        r.character = code;
        return r;
    }

    MemoryCanvas canvas{16, 16};
    CFont font;
    CFont* old = nullptr;
};

TEST_F(DeformedGlyphTest, StraightEnvelopeStretchesTheGlyphOverTheBox) {
    HGLOBAL block = CHenkeiPrc().GetDeformedGlyph(Request(0, 0, 'H'));
    ASSERT_NE(block, nullptr);
    const Box box = PointListBox(block);
    GlobalFree(block);
    // The glyph's box runs from its origin to its black box, whole pixels of a 200-pixel
    // font: H fills nearly all of it.
    EXPECT_GT(box.left, 0.0);
    EXPECT_LT(box.left, 200.0);
    EXPECT_GT(box.right, 800.0);
    EXPECT_LE(box.right, 1000.0);
    EXPECT_NEAR(box.top, 0.0, 5.0);
    EXPECT_NEAR(box.bottom, 500.0, 5.0);
}

TEST_F(DeformedGlyphTest, FullBlendSqueezesTheTopIntoTheShape) {
    HGLOBAL block =
        CHenkeiPrc().GetDeformedGlyph(Request(9, 100, 0x81A1)); // a full-width black square
    ASSERT_NE(block, nullptr);
    LayFontContours<LayFontPoint> walk(GlobalLock(block), GlobalSize(block));
    std::vector<LayFontPoint> pts;
    int top = 0;
    while (walk.Next(pts)) {
        for (const LayFontPoint& p : pts) {
            // Only points near the top of the 500-unit box are tested. Entry 9's top spans 25 to
            // 75 percent of the width, 250 to 750 here, and the limits allow 10 units more on
            // either side.
            if (p.y < 20) {
                ++top;
                EXPECT_GE(p.x, 240);
                EXPECT_LE(p.x, 760);
            }
        }
    }
    GlobalUnlock(block);
    GlobalFree(block);
    // The range checks sit inside a condition, so with no point near the top they would pass
    // without testing anything.
    EXPECT_GT(top, 0);
}

TEST_F(DeformedGlyphTest, OffsetIsAddedAndASpaceHasNoOutline) {
    HenkeiRequest r = Request(0, 0, 'H');
    HGLOBAL plain = CHenkeiPrc().GetDeformedGlyph(r);
    r.offsetX = 30.0;
    r.offsetY = -20.0;
    HGLOBAL moved = CHenkeiPrc().GetDeformedGlyph(r);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(moved, nullptr);
    const Box a = PointListBox(plain);
    const Box b = PointListBox(moved);
    // The offset shifts the finished outline and is not stretched with the glyph. Stored points
    // are whole numbers, hence a tolerance of 1.
    EXPECT_NEAR(b.left - a.left, 30.0, 1.0);
    EXPECT_NEAR(b.top - a.top, -20.0, 1.0);
    GlobalFree(plain);
    GlobalFree(moved);
    EXPECT_EQ(CHenkeiPrc().GetDeformedGlyph(Request(0, 0, ' ')), nullptr);
}

TEST(EnvelopeMappingTest, GlyphCornersLandOnTheEnvelopeCorners) {
    const CubicCurve top{{{0, 0}, {33, 0}, {67, 0}, {100, 0}}};
    const CubicCurve bottom{{{0, 50}, {33, 50}, {67, 50}, {100, 50}}};
    const EnvelopeGlyphBox box{0, 0, 10, 20};
    struct Case {
        bool exchange;
        double x;
        double y;
        DPoint expected;
    };
    // Glyph y points up: its top (y = 20) lands on the first curve. Exchanged, the glyph's y
    // runs along the curves and its x between them.
    const Case cases[] = {
        {false, 0, 20, {0, 0}},   {false, 10, 20, {100, 0}}, {false, 10, 0, {100, 50}},
        {false, 5, 10, {50, 25}}, {true, 0, 20, {0, 0}},     {true, 10, 20, {0, 50}},
        {true, 0, 0, {100, 0}},
    };
    const CharEnvelope whole = GetCharEnvelope(top, bottom, true, 0.0, 1.0, 0.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.exchange ? " exchanged" : ""));
        // A segment holds four x values, then four y values. All four points coincide here, so the
        // whole segment maps to a single spot and reading elements 0 and 4 is enough. Glyph point
        // (5, 10) is halfway along and halfway up the 10 x 20 box, which gives (50, 25).
        // Exchanged, (0, 0) has the lowest y, so it lies at the far end of the curves, and x = 0
        // keeps it on the first: (100, 0).
        double segment[8] = {c.x, c.x, c.x, c.x, c.y, c.y, c.y, c.y};
        MapEnvelopeSegment(segment, whole, box, c.exchange);
        EXPECT_NEAR(segment[0], c.expected.x, 0.5);
        EXPECT_NEAR(segment[4], c.expected.y, 1e-9);
    }
}

TEST(EnvelopeMappingTest, CharacterTakesItsSpanAlongOrAcross) {
    const CubicCurve top{{{0, 0}, {100, 0}, {200, 0}, {300, 0}}};
    const CubicCurve bottom{{{0, 90}, {100, 90}, {200, 90}, {300, 90}}};
    // With true, the first pair of fractions runs along the curves and the second between them: a
    // third to two thirds of 300 is x = 100 to 200, and half of 90 puts the lower curve at y = 45.
    const CharEnvelope along = GetCharEnvelope(top, bottom, true, 1.0 / 3.0, 2.0 / 3.0, 0.0, 0.5);
    EXPECT_NEAR(along.a.p[0].x, 100.0, 1e-9);
    EXPECT_NEAR(along.a.p[3].x, 200.0, 1e-9);
    EXPECT_NEAR(along.b.p[0].y, 45.0, 1e-9);
    // With false the pairs change roles: 0.5 to 1 now runs along the curves, x = 150 to 300, and 0
    // to 0.5 lies between them, y = 0 to 45.
    const CharEnvelope across = GetCharEnvelope(top, bottom, false, 0.0, 0.5, 0.5, 1.0);
    EXPECT_NEAR(across.a.p[0].x, 150.0, 1e-9);
    EXPECT_NEAR(across.a.p[0].y, 0.0, 1e-9);
    EXPECT_NEAR(across.b.p[3].x, 300.0, 1e-9);
    EXPECT_NEAR(across.b.p[3].y, 45.0, 1e-9);
}
