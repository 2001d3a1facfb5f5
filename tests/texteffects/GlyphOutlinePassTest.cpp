/*
 * Draws real glyphs on a memory canvas and checks the pixels, or the pens and brushes selected for
 * a pass. One group sets up and restores a draw state and looks at what the DC holds in between.
 * Another compares GDI and GDI+ miter joins without the renderer. The fixture at the end runs
 * straight text through whole draws or single stroke passes and measures the area each colour
 * covers. A draw state owns objects that are selected into the DC, so each setup is paired with a
 * restore before the state goes out of scope.
 */
#include "FakeDecoratedText.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTestSupport.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

// Pixels of one colour and their bounding box.
struct Coverage {
    int count = 0;
    // The starting bounds are inverted so that the first matching pixel sets all four. They mean
    // nothing while count is 0, which is why tests check the count first.
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
};

// Compares colours exactly, so blended edge pixels are not counted. Right and bottom are one past
// the last pixel, which makes right - left the width.
Coverage CoverageOf(const MemoryCanvas& canvas, COLORREF colour) {
    Coverage c;
    for (int y = 0; y < canvas.Image().height(); ++y) {
        for (int x = 0; x < canvas.Image().width(); ++x) {
            if (canvas.At(x, y) == colour) {
                ++c.count;
                c.left = std::min(c.left, x);
                c.top = std::min(c.top, y);
                c.right = std::max(c.right, x + 1);
                c.bottom = std::max(c.bottom, y + 1);
            }
        }
    }
    return c;
}

TEST(GlyphDrawStateTest, PensAndBrushesOfAPass) {
    MemoryCanvas canvas(16, 16);
    FakeDecoratedText part(0, 0, 100, 100, "A");
    DecoratedTextRenderer r(part);
    part.decoration.outlineOn = 1;
    part.decoration.outlineWidthCode = 6;
    part.decoration.outlineWidth = 0;
    part.decoration.letterFill.type = 2;
    struct Case {
        const char* name;
        int hatch;
        LONG style;
    };
    // The pattern is an index into the renderer's own order, not a GDI hatch constant: 2 gives
    // HS_BDIAGONAL, although HS_FDIAGONAL is the constant with that value. Index 9 lies beyond
    // GDI's six hatches and is drawn as horizontal.
    for (const Case& k : {Case{"index 0", 0, HS_HORIZONTAL}, Case{"index 9", 9, HS_HORIZONTAL},
                          Case{"index 2", 2, HS_BDIAGONAL}, Case{"index 5", 5, HS_DIAGCROSS}}) {
        SCOPED_TRACE(k.name);
        part.decoration.letterFill.pattern = k.hatch;
        GlyphDrawState state;
        r.SetupGlyphDrawState(state, &canvas.dc, TRUE, FALSE, FALSE, 1, TRUE);
        LOGBRUSH lb{};
        canvas.dc.GetCurrentBrush()->GetLogBrush(&lb);
        EXPECT_EQ(static_cast<LONG>(lb.lbHatch), k.style);
        EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
        r.RestoreGlyphDrawState(state, &canvas.dc);
    }
    // Custom width 0 still draws with a width of 1.
    EXPECT_EQ(r.OutlinePenWidth(&canvas.dc, TRUE), 1);
    // Kept to show by identity that each restore puts back the very pen that was selected before.
    CPen* stock = canvas.dc.GetCurrentPen();
    {
        GlyphDrawState state;
        r.SetupGlyphDrawState(state, &canvas.dc, TRUE, FALSE, FALSE, 1, TRUE);
        EXPECT_EQ(canvas.dc.GetCurrentPen(), &state.pen);
        // The pen belongs to the state, so it has to leave the DC before the state is destroyed at
        // the end of this block.
        r.RestoreGlyphDrawState(state, &canvas.dc);
    }
    EXPECT_EQ(canvas.dc.GetCurrentPen(), stock);
    {
        // A shadow pass never takes the outline pen; a stroke pass fills nothing.
        GlyphDrawState state;
        r.SetupGlyphDrawState(state, &canvas.dc, TRUE, TRUE, TRUE, 1, TRUE);
        LOGPEN lp{};
        canvas.dc.GetCurrentPen()->GetLogPen(&lp);
        EXPECT_EQ(static_cast<int>(lp.lopnStyle), PS_NULL);
        LOGBRUSH lb{};
        canvas.dc.GetCurrentBrush()->GetLogBrush(&lb);
        EXPECT_EQ(lb.lbStyle, BS_NULL);
        r.RestoreGlyphDrawState(state, &canvas.dc);
    }
    {
        // Layered strokes take the GDI+ pen and leave the GDI pen alone.
        part.decoration.outlines.flags = DecoratedTextRenderer::kLayeredOutline;
        part.decoration.outlineColour = RGB(10, 20, 30);
        GlyphDrawState state;
        r.SetupGlyphDrawState(state, &canvas.dc, TRUE, FALSE, TRUE, 1, TRUE);
        // The checks below dereference the pen, so a missing one has to end the test here.
        ASSERT_NE(state.gdiplusPen, nullptr);
        EXPECT_EQ(state.gdiplusPen->GetMiterLimit(), 5.0f);
        EXPECT_EQ(state.gdiplusPen->GetLineJoin(), Gdiplus::LineJoinMiter);
        Gdiplus::Color c;
        state.gdiplusPen->GetColor(&c);
        EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 10, 20, 30).GetValue());
        EXPECT_EQ(canvas.dc.GetCurrentPen(), stock);
        r.RestoreGlyphDrawState(state, &canvas.dc);
    }
}

// Apexes at (50, 40) stroked 10 wide: a sharp one of 6 degrees, whose miter is 18 widths long
// from corner to corner, and a wide one of 48 degrees (2.5 widths). GDI bevels a join whose
// miter is longer than the limit; a GDI+ miter join is cut at the limit, half a width a unit
// from the apex.
TEST(MiterLimitTest, SharpJoinsAtTheLimit) {
    // The wide miter's tip is about 12 pixels above the apex, near y = 28, so a probe at 30 hits
    // it. A bevel ends by about y = 38, so 36 stays clear. The sharp miter would reach 90 pixels
    // up, far past the probe at 5. Cut by GDI+ at limit 5, it ends 5 * 5 = 25 above, at y = 15,
    // between the probes at 18 and 12.
    struct Case {
        const char* name;
        bool gdiplus;
        int halfBase;
        float limit;
        int probeY;
        bool painted;
    };
    const Case cases[] = {
        {"GDI sharp at 5: bevelled", false, 5, 5.0f, 36, false},
        {"GDI sharp at 30: mitered", false, 5, 30.0f, 5, true},
        {"GDI wide at 5: mitered", false, 40, 5.0f, 30, true},
        {"GDI wide at 3: mitered", false, 40, 3.0f, 30, true},
        {"GDI wide at 2: bevelled", false, 40, 2.0f, 36, false},
        {"GDI+ sharp at 5: cut 25 above", true, 5, 5.0f, 18, true},
        {"GDI+ sharp at 5: nothing beyond", true, 5, 5.0f, 12, false},
        {"GDI+ wide at 5: mitered", true, 40, 5.0f, 30, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MemoryCanvas canvas(100, 140);
        if (k.gdiplus) {
            Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 10.0f);
            pen.SetLineJoin(Gdiplus::LineJoinMiter);
            pen.SetMiterLimit(k.limit);
            Gdiplus::GraphicsPath path;
            const Gdiplus::PointF pts[3] = {
                {50.0f - k.halfBase, 130}, {50, 40}, {50.0f + k.halfBase, 130}};
            path.AddLines(pts, 3);
            Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
            g.DrawPath(&pen, &path);
        } else {
            const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
            // GDI applies join styles and the miter limit only to geometric pens; a cosmetic pen
            // would ignore both.
            CPen pen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 10, &brush);
            CPen* old = canvas.dc.SelectObject(&pen);
            canvas.dc.SetMiterLimit(k.limit);
            const POINT pts[3] = {{50 - k.halfBase, 130}, {50, 40}, {50 + k.halfBase, 130}};
            canvas.dc.BeginPath();
            canvas.dc.Polyline(pts, 3);
            canvas.dc.EndPath();
            canvas.dc.StrokePath();
            // The pen is local to this block and must not be selected any more when it is
            // destroyed.
            canvas.dc.SelectObject(old);
        }
        EXPECT_EQ(canvas.At(50, k.probeY) == RGB(0, 0, 0), k.painted);
    }
}

// Straight text on a 200 by 120 canvas. The frame spans x 20 to 180 and y 10 to 100, so its centre
// is at x = 100.
class StraightPassTest : public ::testing::Test {
protected:
    StraightPassTest() : part(20, 10, 160, 90, SJ("o")) {
        part.decoration.size = 200; // 70.6 units: pixels on this canvas
        part.decoration.letterFill.colour1 = RGB(0, 0, 255);
    }

    void Draw(BOOL shadow = FALSE) {
        DecoratedTextRenderer r(part);
        // Saving and restoring the DC around the draw lets a test draw several times from the same
        // starting state.
        canvas.dc.SaveDC();
        r.DrawGlyphLayers(&canvas.dc, shadow);
        canvas.dc.RestoreDC(-1);
    }

    // Runs steps(renderer, state) inside a stroke pass of the given join, with the part's
    // font selected.
    template <class Steps>
    void InStrokePass(int joinKind, Steps steps) {
        DecoratedTextRenderer r(part);
        CFont font;
        part.CreateTextFont(&canvas.dc, font, 0.0);
        CFont* old = canvas.dc.SelectObject(&font);
        GlyphDrawState state;
        r.SetupGlyphDrawState(state, &canvas.dc, TRUE, FALSE, TRUE, joinKind, TRUE);
        steps(r, state);
        // Undone in reverse order, so that neither the state's objects nor the local font are
        // still selected when they are destroyed.
        r.RestoreGlyphDrawState(state, &canvas.dc);
        canvas.dc.SelectObject(old);
    }

    MemoryCanvas canvas{200, 120};
    FakeDecoratedText part;
};

TEST_F(StraightPassTest, LayeredStrokesWidenEachContourFromTwoHundredPerMille) {
    // The letter o's counter stays clear while the stroke is one path; widened contours filled
    // one by one cover it.
    part.decoration.outlines.flags = DecoratedTextRenderer::kLayeredOutline;
    part.decoration.outlineOn = 1;
    part.decoration.outlineWidthCode = 6;
    part.decoration.outlineColour = RGB(255, 0, 0);
    struct Case {
        const char* name;
        int width;
        WORD extraFlags;
        bool counterCovered;
    };
    // At a text height of 70.6 units, 199 and 200 per mille are pens of 14.04 and 14.11 units. The
    // thickness hardly differs, so a change in the counter comes from the way the stroke is drawn.
    const Case cases[] = {
        {"199 per mille: one path", 199, 0, false},
        {"200 per mille: widened", 200, 0, true},
        {"200 per mille drawn as one path", 200, DecoratedTextRenderer::kLayersAsOnePath, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        canvas.Clear(RGB(255, 255, 255));
        part.decoration.outlines.flags =
            static_cast<std::uint16_t>(DecoratedTextRenderer::kLayeredOutline | k.extraFlags);
        part.decoration.outlineWidth = static_cast<std::uint16_t>(k.width);
        InStrokePass(2, [&](DecoratedTextRenderer& r, GlyphDrawState& state) {
            ASSERT_NE(state.gdiplusPen, nullptr);
            const GlyphTransform t = r.BuildTransform();
            // The result tells whether the character had an outline to stroke: 1 for the letter, 0
            // for the space.
            EXPECT_EQ(r.TextGlyphOutlinePass(&canvas.dc, 'o', 40, 60, t, state), 1);
            EXPECT_EQ(r.TextGlyphOutlinePass(&canvas.dc, ' ', 40, 60, t, state), 0);
        });
        const Coverage red = CoverageOf(canvas, RGB(255, 0, 0));
        ASSERT_GT(red.count, 0);
        // The stroke surrounds the letter evenly, so the middle of its bounding box falls inside
        // the counter.
        const int cx = (red.left + red.right) / 2;
        const int cy = (red.top + red.bottom) / 2;
        EXPECT_EQ(canvas.At(cx, cy) == RGB(255, 0, 0), k.counterCovered);
    }
}

TEST_F(StraightPassTest, LayeredStrokesKeptForThePassEndLandAsEachDrawnAlone) {
    // A pass keeps its letters' strokes and draws them together at its end: each must land
    // where drawing it at once puts it, mirrored the same way, and letters off the canvas, or
    // partly on it, as well.
    part.decoration.outlines.flags = DecoratedTextRenderer::kLayeredOutline;
    part.decoration.outlineOn = 1;
    part.decoration.outlineWidthCode = 6;
    part.decoration.outlineWidth = 120;
    part.decoration.outlineColour = RGB(255, 0, 0);
    struct Letter {
        UINT code;
        double x;
        double y;
    };
    // The W at x = 400 lies beyond the 200-pixel canvas, the L starts left of it, and the space
    // adds no stroke. None of them may disturb the others when the strokes are drawn together.
    const Letter letters[] = {{'o', 10, 60},  {'L', 60, 70},  {'o', 110, 60}, {'W', 150, 90},
                              {'L', -45, 40}, {'W', 400, 60}, {' ', 30, 30}};
    auto draw = [&](bool together) {
        canvas.Clear(RGB(255, 255, 255));
        InStrokePass(0, [&](DecoratedTextRenderer& r, GlyphDrawState& state) {
            if (together) {
                // Filling this optional switches the pass from drawing at once to collecting.
                // DrawDeferredStrokes paints what was collected and empties it again.
                state.deferred.emplace();
            }
            for (const Letter& l : letters) {
                r.TextGlyphOutlinePass(&canvas.dc, l.code, l.x, l.y, r.BuildTransform(), state);
            }
            if (together) {
                EXPECT_EQ(CoverageOf(canvas, RGB(255, 0, 0)).count, 0) << "drawn before the end";
                r.DrawDeferredStrokes(&canvas.dc, state);
                EXPECT_FALSE(state.deferred.has_value());
            }
        });
        // A deep copy, because the next run clears and redraws the same canvas.
        return canvas.Image().copy();
    };
    for (const std::uint16_t flips : {0, 1, 2, 3}) {
        SCOPED_TRACE(flips);
        part.flips = flips;
        const QImage alone = draw(false);
        // Without this, two blank images would pass as equal. The canvas still holds the letters
        // drawn one by one here.
        ASSERT_GT(CoverageOf(canvas, RGB(255, 0, 0)).count, 0);
        EXPECT_EQ(draw(true), alone);
    }
}

TEST_F(StraightPassTest, MirroredGlyphsAreFlippedAboutTheFrameCentre) {
    // The letter's fill and its ring: the ring's points are relative to the letter and moved
    // into place, so a wrong mirror centre would show in the ring alone.
    part.text = "L";
    part.decoration.outlines.flags = DecoratedTextRenderer::kLayeredOutline;
    part.decoration.outlines.layerCount = 1;
    // A layer of 60 makes a pen of 120 per mille, about 8.5 pixels, of which the outer half shows
    // around the letter.
    part.decoration.outlines.layers[0].width = 60;
    part.decoration.outlines.layers[0].colour = RGB(255, 0, 0);
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(255, 0, 0)};
    Coverage upright[2];
    Coverage mirrored[2];
    Draw();
    for (int k = 0; k < 2; ++k) {
        upright[k] = CoverageOf(canvas, colours[k]);
    }
    canvas.Clear(RGB(255, 255, 255));
    part.flips = 1;
    Draw();
    for (int k = 0; k < 2; ++k) {
        mirrored[k] = CoverageOf(canvas, colours[k]);
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "fill" : "ring");
        ASSERT_GT(upright[k].count, 0);
        // The mirrored glyph may be rasterised slightly differently, so the area may differ by 5
        // per cent and the edges by one pixel.
        EXPECT_NEAR(mirrored[k].count, upright[k].count, upright[k].count / 20);
        // Frame 20..180: x goes to 200 - x.
        EXPECT_NEAR(mirrored[k].right, 200 - upright[k].left, 1);
        EXPECT_NEAR(mirrored[k].left, 200 - upright[k].right, 1);
        EXPECT_EQ(mirrored[k].top, upright[k].top);
    }
}

// The letters and the shadow are drawn on separate clean canvases, so neither hides part of the
// other and their edges can be compared directly.
TEST_F(StraightPassTest, ShadowIsShiftedByItsPercentOfTheTextHeight) {
    part.text = "L";
    part.decoration.shadowOn = 1;
    part.decoration.shadowOffsetX = 10;
    part.decoration.shadowOffsetY = 20;
    part.decoration.shadowFill.type = 1;
    part.decoration.shadowFill.colour1 = RGB(0, 255, 0);
    Draw();
    const Coverage letters = CoverageOf(canvas, RGB(0, 0, 255));
    canvas.Clear(RGB(255, 255, 255));
    Draw(TRUE);
    const Coverage shadow = CoverageOf(canvas, RGB(0, 255, 0));
    // 70.56 units, so the shadow is expected about 7.1 pixels to the right and 14.1 down.
    const double h = 200 * 254.0 / 720.0;
    EXPECT_NEAR(shadow.left - letters.left, h * 0.1, 1.0);
    EXPECT_NEAR(shadow.top - letters.top, h * 0.2, 1.0);
}

TEST_F(StraightPassTest, UnderlineAloneIsARectangleOrAQuadrilateral) {
    part.text = "   "; // spaces: no glyph, only the underline
    part.decoration.style = 4;
    part.points[0] = {40, 20};
    part.points[1] = {180, 110};
    struct Case {
        const char* name;
        double angle;
        bool rectangle;
    };
    for (const Case& k : {Case{"upright", 0, true}, Case{"turned 30", 30, false},
                          Case{"turned 90", 90, true}, Case{"turned 180", 180, true}}) {
        SCOPED_TRACE(k.name);
        canvas.Clear(RGB(255, 255, 255));
        part.angle = k.angle;
        Draw();
        const Coverage u = CoverageOf(canvas, RGB(0, 0, 255));
        ASSERT_GT(u.count, 0);
        // A solid upright rectangle fills its bounding box completely. A thin bar turned by 30
        // degrees covers only a narrow diagonal of it, well under half.
        const int box = (u.right - u.left) * (u.bottom - u.top);
        if (k.rectangle) {
            EXPECT_EQ(u.count, box);
        } else {
            EXPECT_LT(u.count, box / 2);
        }
    }
    // A line of no length has no underline.
    canvas.Clear(RGB(255, 255, 255));
    part.angle = 0;
    // Empty text is still laid out as one line, but of length 0.
    part.text = "";
    Draw();
    EXPECT_EQ(CoverageOf(canvas, RGB(0, 0, 255)).count, 0);
}

// Positions are relative to the frame: B's x is its laid-out position without the frame's left
// edge of 20 added.
TEST_F(StraightPassTest, PlacementOfCharacters) {
    part.text = SJ("A\tB\nあ");
    DecoratedTextRenderer r(part);
    CFont font;
    part.CreateTextFont(&canvas.dc, font, 0.0);
    CFont* old = canvas.dc.SelectObject(&font);
    part.LayoutText(&canvas.dc, 0, 0);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    UINT code = 0;
    BYTE bytes[2];
    // Returns the number of bytes the character takes: 1 for the tab, 2 for the kana, whose lead
    // and trail bytes form 0x82A0, and 0 past the end of the line.
    EXPECT_EQ(r.GetLayoutChar(0, 1, &code, bytes), 1);
    EXPECT_EQ(code, 9u);
    EXPECT_EQ(r.GetLayoutChar(1, 0, &code, bytes), 2);
    EXPECT_EQ(code, 0x82A0u);
    EXPECT_EQ(r.GetLayoutChar(1, 1, &code, bytes), 0);
    // The tab is counted: B keeps its laid-out position.
    const DPoint b = r.GetGlyphPosition(&canvas.dc, 0, 2, TRUE, FALSE, nullptr, FALSE, 0, 0);
    EXPECT_EQ(b.x, part.area.positions[2]);
    // With the fourth argument TRUE the position is on the baseline, so the descent is taken off
    // the line height. With FALSE it is the top of the cell.
    EXPECT_EQ(b.y, part.area.lines[0].height - tm.tmDescent);
    const DPoint cell = r.GetGlyphPosition(&canvas.dc, 0, 0, FALSE, FALSE, nullptr, FALSE, 0, 0);
    EXPECT_EQ(cell.y, 0.0); // TextOut's cell top on the line's top
    canvas.dc.SelectObject(old);

    // Vertical writing puts the first line at the right edge of the frame.
    part.horizontal = false;
    CFont vertical;
    part.CreateTextFont(&canvas.dc, vertical, 0.0);
    // The text is laid out again with the vertical font, since the advances and the line height
    // come from whichever font is selected.
    old = canvas.dc.SelectObject(&vertical);
    part.LayoutText(&canvas.dc, 0, 0);
    canvas.dc.GetTextMetrics(&tm);
    const DPoint first = r.GetGlyphPosition(&canvas.dc, 0, 0, TRUE, FALSE, nullptr, FALSE, 0, 0);
    // Lines are stacked leftwards from the frame's width of 160, so the baseline distance that was
    // added to y in horizontal writing is subtracted from x here.
    EXPECT_EQ(first.x, 160.0 - (part.area.lines[0].height - tm.tmDescent));
    // Turned by 90 degrees about the frame centre.
    GlyphTransform t{80, 30, std::numbers::pi / 2, 0};
    const DPoint turned = r.GetGlyphPosition(&canvas.dc, 0, 0, TRUE, FALSE, &t, FALSE, 0, 0);
    // A positive angle turns anticlockwise on a canvas whose y grows downwards: a point 10 to the
    // right of the centre (80, 30) goes to (80, 20), 10 above it.
    EXPECT_NEAR(turned.x, 80 + (first.y - 30), 1e-9);
    EXPECT_NEAR(turned.y, 30 - (first.x - 80), 1e-9);
    canvas.dc.SelectObject(old);
}

} // namespace
