/*
 * Checks which glyph passes the renderer runs, in what order and with which outline fields, and
 * what margins, font cell offset and collapsed outline it computes. A recorder is installed as the
 * static hook for the deformed modes, and the fixture's part starts in mode 1, so a draw normally
 * ends in the recorder instead of in pixels. The renderer overwrites the part's decoration block
 * while it draws. Each record therefore copies the fields at the moment of the call, and tests
 * compare them with the values found afterwards.
 */
#include "texteffects/DecoratedTextRenderer.h"

#include "FakeDecoratedText.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what the other modes' passes were asked to do, with the outline fields of the moment.
class RecordingPasses : public DeformedGlyphPasses {
public:
    // One hook call. The outline fields and the miter limit are copies, because the renderer
    // changes them between passes and puts them back before the test can look.
    struct Call {
        std::string what;
        BOOL shadow;
        BOOL stroke;
        int width;
        COLORREF colour;
        int joinKind;
        float miterLimit;
        bool measuring;
    };

    void DrawArchGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL, BOOL shadow, BOOL stroke,
                           const GlyphTransform&, int joinKind) override {
        Record("arch", r, dc, shadow, stroke, joinKind, false);
    }
    void DrawEnvelopeGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, BOOL stroke,
                               const GlyphTransform&, int joinKind) override {
        Record("envelope", r, dc, shadow, stroke, joinKind, false);
    }
    void DrawCurvedLineGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL, BOOL shadow, BOOL stroke,
                                 const GlyphTransform&, int joinKind) override {
        Record("curved", r, dc, shadow, stroke, joinKind, false);
    }
    void FillStraightGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform&,
                            RECT* measure) override {
        // The fill hooks receive no stroke or join argument, so their records carry FALSE and 0. A
        // non-null RECT is what tells a measuring call from a painting one.
        Record("fill straight", r, dc, shadow, FALSE, 0, measure != nullptr);
        // A recognisable box for the measuring test, which expects to find 30 as the right edge.
        // The other fill hooks leave the RECT as it came, which gives that test its empty case.
        if (measure) {
            *measure = {1, 2, 30, 40};
        }
    }
    void FillArchGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform&,
                        RECT* measure) override {
        Record("fill arch", r, dc, shadow, FALSE, 0, measure != nullptr);
    }
    void FillEnvelopeGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform&,
                            RECT* measure) override {
        Record("fill envelope", r, dc, shadow, FALSE, 0, measure != nullptr);
    }
    void FillCurvedLineGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform&,
                              RECT* measure) override {
        Record("fill curved", r, dc, shadow, FALSE, 0, measure != nullptr);
    }

    std::vector<Call> calls;

private:
    void Record(const char* what, DecoratedTextRenderer& r, CDC* dc, BOOL shadow, BOOL stroke,
                int joinKind, bool measuring) {
        // Read through the renderer's own part, so the record shows the width and colour a real
        // pass would have used at this point.
        const TextDecorationBlock& d = r.Part().Decoration();
        calls.push_back({what, shadow, stroke, d.outlineWidth, d.outlineColour, joinKind,
                         dc->GetMiterLimit(), measuring});
    }
};

class DecoratedTextRendererTest : public ::testing::Test {
protected:
    DecoratedTextRendererTest() : part(100, 50, 400, 100, "AB") {
        // The hook is static and keeps a pointer to this fixture's member, so it is shared by
        // every renderer a test creates.
        DecoratedTextRenderer::InstallDeformedPasses(&passes);
        part.deformation.mode = 1;
    }
    // The destructor body runs before the members are destroyed, so the static pointer is cleared
    // while the recorder still exists and does not dangle into the next test.
    ~DecoratedTextRendererTest() override { DecoratedTextRenderer::InstallDeformedPasses(nullptr); }

    // Fills the layer list from the innermost layer outwards. Layer k gets the colour RGB(k, k,
    // k), so a recorded colour names its layer. The flags are overwritten rather than combined,
    // outlineOn is left to the caller, and the widths must fit the fixed layer array.
    void Layers(std::initializer_list<int> widths, int joinKind) {
        TextOutlineList& list = part.decoration.outlines;
        list.flags = DecoratedTextRenderer::kLayeredOutline;
        list.layerCount = static_cast<std::uint16_t>(widths.size());
        list.joinKind = static_cast<std::uint16_t>(joinKind);
        int k = 0;
        for (int w : widths) {
            list.layers[k].width = static_cast<std::int16_t>(w);
            list.layers[k].colour = RGB(k, k, k);
            ++k;
        }
    }

    MemoryCanvas canvas{64, 64};
    RecordingPasses passes;
    FakeDecoratedText part;
};

// Each layer's stroke must cover the layers inside it, so its pen is twice the sum of the widths
// up to that layer: 2 * (10 + 20 + 30) = 120, then 2 * (10 + 20) = 60, then 2 * 10 = 20. Painting
// the widest first leaves the narrower ones visible on top.
TEST_F(DecoratedTextRendererTest, LayersArePaintedWidestFirstThenTheFill) {
    Layers({10, 20, 30}, 1);
    part.decoration.outlineOn = 0;
    part.decoration.outlineColour = RGB(9, 9, 9);
    // Differs from the 5 used while stroking, so the check at the end can tell a restored limit
    // from one that was left behind.
    canvas.dc.SetMiterLimit(10.0f);
    DecoratedTextRenderer r(part);
    r.DrawGlyphLayers(&canvas.dc, FALSE);
    ASSERT_EQ(passes.calls.size(), 4u);
    const int widths[] = {120, 60, 20};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(passes.calls[i].stroke);
        EXPECT_EQ(passes.calls[i].width, widths[i]);
        // Call i paints layer 2 - i: the outermost colour RGB(2, 2, 2) comes first and the
        // innermost RGB(0, 0, 0) last.
        EXPECT_EQ(passes.calls[i].colour, RGB(2 - i, 2 - i, 2 - i));
        EXPECT_EQ(passes.calls[i].joinKind, 1);
        EXPECT_EQ(passes.calls[i].miterLimit, 5.0f);
    }
    // The fill, edged by the thinnest pen in the innermost layer's colour when the outline is
    // on; the miter limit and every outline field are back.
    EXPECT_FALSE(passes.calls[3].stroke);
    EXPECT_EQ(passes.calls[3].width, 0);
    EXPECT_EQ(passes.calls[3].colour, RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetMiterLimit(), 10.0f);
    EXPECT_EQ(part.decoration.outlineColour, RGB(9, 9, 9));
    EXPECT_EQ(part.decoration.outlineOn, 0);
    EXPECT_EQ(part.decoration.outlines.flags, DecoratedTextRenderer::kLayeredOutline);
}

// Solid and hatched fills go through the glyph pass, which can fill and edge in one go. Types 3
// and 4 need a separate fill pass, with a stroke after it for a plain outline or before it for
// layers.
TEST_F(DecoratedTextRendererTest, PassOrderByFillKind) {
    struct Case {
        const char* name;
        int fill;
        bool layered;
        bool shadow;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"solid with an outline: one pass", 1, false, false, {"arch"}},
        {"hatch with an outline: one pass", 2, false, false, {"arch"}},
        {"gradient with an outline: fill, then stroke", 3, false, false, {"fill arch", "arch"}},
        {"layered over a gradient: strokes, then the fill",
         3,
         true,
         false,
         {"arch", "arch", "fill arch"}},
        {"shadow of a solid fill", 1, true, true, {"arch"}},
        {"shadow of an image fill carries no outline", 4, true, true, {"fill arch"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        passes.calls.clear();
        // The part is shared by the cases, so the outline state is reset each time. The letter
        // fill is not: the shadow cases still see type 3 from the case before, and their results
        // show that a shadow goes by its own fill.
        part.decoration.outlineOn = 1;
        part.decoration.outlines.flags = 0;
        if (k.layered) {
            Layers({10, 20}, 2);
        }
        // Without this the two shadow cases would draw nothing.
        part.decoration.shadowOn = 1;
        (k.shadow ? part.decoration.shadowFill : part.decoration.letterFill).type = k.fill;
        DecoratedTextRenderer r(part);
        r.DrawGlyphLayers(&canvas.dc, k.shadow);
        std::vector<std::string> got;
        for (const auto& c : passes.calls) {
            got.push_back(c.what);
        }
        EXPECT_EQ(got, k.calls);
    }
    // During a textured fill after the layers the renderer marks the outline flags.
    Layers({10}, 2);
    part.decoration.letterFill.type = 3;
    DecoratedTextRenderer r(part);
    r.DrawGlyphLayers(&canvas.dc, FALSE);
    EXPECT_EQ(part.decoration.outlines.flags, DecoratedTextRenderer::kLayeredOutline);
}

// Mode 7 is tried with a solid and with a gradient fill, because the two take different routes to
// the hooks and both must ignore a mode they do not know.
TEST_F(DecoratedTextRendererTest, ShadowOffAndUnknownModesDrawNothing) {
    DecoratedTextRenderer r(part);
    part.decoration.shadowOn = 0;
    EXPECT_EQ(r.DrawGlyphLayers(&canvas.dc, TRUE), 0);
    part.deformation.mode = 7;
    r.DrawGlyphLayers(&canvas.dc, FALSE);
    part.decoration.letterFill.type = 3;
    r.DrawGlyphLayers(&canvas.dc, FALSE);
    EXPECT_TRUE(passes.calls.empty());
}

// A gradient with an outline makes a fill call followed by a stroke call, so one draw shows both
// hooks of a mode.
TEST_F(DecoratedTextRendererTest, EachModeGoesToItsOwnPasses) {
    part.decoration.letterFill.type = 3;
    part.decoration.outlineOn = 1;
    // The recorder has no hook for a straight stroke, so mode 0 has no second entry and only its
    // first call is checked.
    const char* expected[4][2] = {{"fill straight", nullptr},
                                  {"fill arch", "arch"},
                                  {"fill envelope", "envelope"},
                                  {"fill curved", "curved"}};
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        passes.calls.clear();
        part.deformation.mode = static_cast<std::uint16_t>(mode);
        DecoratedTextRenderer r(part);
        r.DrawGlyphLayers(&canvas.dc, FALSE);
        ASSERT_FALSE(passes.calls.empty());
        EXPECT_EQ(passes.calls[0].what, expected[mode][0]);
        if (expected[mode][1]) {
            ASSERT_EQ(passes.calls.size(), 2u);
            EXPECT_EQ(passes.calls[1].what, expected[mode][1]);
        }
    }
    // Measuring asks the fill pass for its box.
    part.deformation.mode = 0;
    DecoratedTextRenderer r(part);
    double box[4];
    r.MeasureGlyphExtent(&canvas.dc, FALSE, &box[0], &box[1], &box[2], &box[3]);
    EXPECT_TRUE(passes.calls.back().measuring);
    EXPECT_EQ(box[2], 30.0);
    // The recorder's arch fill does not write to the RECT, so this measures a pass that found
    // nothing to paint.
    part.deformation.mode = 1;
    r.MeasureGlyphExtent(&canvas.dc, FALSE, &box[0], &box[1], &box[2], &box[3]);
    EXPECT_EQ(box[0] + box[1] + box[2] + box[3], 0.0); // nothing painted: an empty box
}

TEST_F(DecoratedTextRendererTest, WithoutInstalledPassesOtherModesDrawNothing) {
    DecoratedTextRenderer::InstallDeformedPasses(nullptr);
    part.decoration.letterFill.type = 3;
    part.decoration.outlineOn = 1;
    for (int mode = 1; mode < 4; ++mode) {
        part.deformation.mode = static_cast<std::uint16_t>(mode);
        DecoratedTextRenderer r(part);
        r.DrawGlyphLayers(&canvas.dc, FALSE);
    }
    // A dot stands for a background pixel, so 64 dots in each row mean the canvas was left
    // untouched. With no recorder installed, pixels are the only evidence.
    for (int y = 0; y < 64; ++y) {
        ASSERT_EQ(canvas.Row(y, 0, 64), std::string(64, '.'));
    }
}

// The margins come back in the order left, top, right, bottom. The text is 100 * 254 / 720 =
// 35.278 units high, and the expected numbers are fractions of that; the italic margin, for
// example, is about 0.2493 of it.
TEST_F(DecoratedTextRendererTest, Margins) {
    struct Case {
        const char* name;
        void (*set)(FakeDecoratedText&);
        double l, t, r, b;
    };
    const Case cases[] = {
        {"italic horizontal", [](FakeDecoratedText& p) { p.decoration.style = 2; }, 8.796, 0, 8.796,
         0},
        {"italic vertical",
         [](FakeDecoratedText& p) {
             p.decoration.style = 2;
             p.horizontal = false;
         },
         0, 0, 8.796, 8.796},
        {"outline code 3",
         [](FakeDecoratedText& p) {
             p.decoration.outlineOn = 1;
             p.decoration.outlineWidthCode = 3;
         },
         0.5, 0.5, 0.5, 0.5},
        {"custom outline",
         [](FakeDecoratedText& p) {
             p.decoration.outlineOn = 1;
             p.decoration.outlineWidthCode = 6;
             // 300 per mille of 35.278 is 10.58, which rounds to a pen of 11 units. Half of the
             // pen lies outside the letter: 5.5.
             p.decoration.outlineWidth = 300;
         },
         5.5, 5.5, 5.5, 5.5},
        {"layered miter: nine times",
         [](FakeDecoratedText& p) {
             p.decoration.outlines.flags = 1;
             p.decoration.outlines.layerCount = 2;
             p.decoration.outlines.joinKind = 1;
             // The layers add up to 30, so the pen is 60 per mille: 2.117 units, half of it 1.058.
             // The miter join multiplies that by nine: 9.525.
             p.decoration.outlines.layers[0].width = 10;
             p.decoration.outlines.layers[1].width = 20;
         },
         9.525, 9.525, 9.525, 9.525},
        {"shadow -10 % and 20 %",
         [](FakeDecoratedText& p) {
             p.decoration.shadowOn = 1;
             // The sign picks the side. -10 % of 35.278 widens the left by 3.528, and +20 % down
             // widens the bottom by 7.056; the opposite sides stay 0.
             p.decoration.shadowOffsetX = -10;
             p.decoration.shadowOffsetY = 20;
         },
         3.528, 0, 0, 7.056},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh part for each case, so that one case's style or outline does not add to the next
        // one's margins.
        FakeDecoratedText p(0, 0, 100, 100, "A");
        k.set(p);
        DecoratedTextRenderer r(p);
        double m[4];
        r.GetDecorationMargins(&m[0], &m[1], &m[2], &m[3], nullptr, FALSE);
        EXPECT_NEAR(m[0], k.l, 1e-3);
        EXPECT_NEAR(m[1], k.t, 1e-3);
        EXPECT_NEAR(m[2], k.r, 1e-3);
        EXPECT_NEAR(m[3], k.b, 1e-3);
    }
}

TEST_F(DecoratedTextRendererTest, OnScreenAShadowMarginIsAtLeastTwoPixels) {
    part.decoration.shadowOn = 1;
    part.decoration.shadowOffsetX = -10;
    part.decoration.shadowOffsetY = 20;
    part.deformation.mode = 0;
    // Ten units a pixel: 3.528 units are less than 2 pixels.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    // Ten logical units to one device pixel, so the minimum of two pixels is 20 units. Both
    // offsets, 3.528 and 7.056, are raised to it.
    canvas.dc.SetWindowExt(10, 10);
    canvas.dc.SetViewportExt(1, 1);
    DecoratedTextRenderer r(part);
    double m[4];
    r.GetDecorationMargins(&m[0], &m[1], &m[2], &m[3], &canvas.dc, FALSE);
    EXPECT_EQ(m[0], 20.0);
    EXPECT_EQ(m[3], 20.0);
    // The arch allowance: 4 pixels on the side the arch starts.
    part.deformation.mode = 1;
    r.GetDecorationMargins(&m[0], &m[1], &m[2], &m[3], &canvas.dc, TRUE);
    // 20 for the shadow plus 4 pixels * 10 units for the arch.
    EXPECT_EQ(m[0], 60.0);
    // Mirroring left to right moves the arch's 40 units to the right margin, while the shadow's 20
    // stay on the left.
    part.flips = 1;
    r.GetDecorationMargins(&m[0], &m[1], &m[2], &m[3], &canvas.dc, TRUE);
    EXPECT_EQ(m[0], 20.0);
    EXPECT_EQ(m[2], 40.0);
    // When printing, the two-pixel minimum does not apply and the offset comes back unchanged.
    canvas.dc.SetPrinting(TRUE);
    EXPECT_EQ(EnsureMinDeviceOffset(&canvas.dc, 3.5), 3.5);
}

// The main letters and the shadow are asked about separately: mirroring affects both, a hatch only
// the one that has it, and an outline only the main letters.
TEST_F(DecoratedTextRendererTest, GlyphPathsWhenMirroredHatchedOrOutlined) {
    struct Case {
        const char* name;
        WORD flips;
        int letter;
        int shadowFill;
        int outline;
        BOOL main;
        BOOL shadow;
    };
    const Case cases[] = {
        {"plain solid", 0, 1, 1, 0, FALSE, FALSE},
        {"mirrored left-right", 1, 1, 1, 0, TRUE, TRUE},
        {"mirrored top-bottom", 2, 1, 1, 0, TRUE, TRUE},
        {"hatched letters", 0, 2, 1, 0, TRUE, FALSE},
        {"hatched shadow", 0, 1, 2, 0, FALSE, TRUE},
        {"outline", 0, 1, 1, 1, TRUE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        part.flips = k.flips;
        part.decoration.letterFill.type = k.letter;
        part.decoration.shadowFill.type = k.shadowFill;
        part.decoration.outlineOn = static_cast<std::int16_t>(k.outline);
        DecoratedTextRenderer r(part);
        EXPECT_EQ(r.NeedsGlyphPaths(FALSE), k.main);
        EXPECT_EQ(r.NeedsGlyphPaths(TRUE), k.shadow);
    }
}

// The single outline that replaces the layers is as wide as the outermost stroke: 2 * (10 + 20 +
// 30) = 120. Width code 6 makes the renderer take its width from outlineWidth.
TEST_F(DecoratedTextRendererTest, CollapsingLayersGivesOneOutlineOfTheirWholeWidth) {
    Layers({10, 20, 30}, 2);
    DecoratedTextRenderer r(part);
    r.CollapseOutlineLayers();
    EXPECT_EQ(part.decoration.outlines.flags & 1, 0);
    EXPECT_EQ(part.decoration.outlineOn, 1);
    EXPECT_EQ(part.decoration.outlineWidthCode, 6);
    EXPECT_EQ(part.decoration.outlineWidth, 120);
    // The layered flag is now clear, so a second call must leave a width set by hand alone.
    part.decoration.outlineWidth = 5;
    r.CollapseOutlineLayers();
    EXPECT_EQ(part.decoration.outlineWidth, 5);
}

// The shift is applied once for each request: the call takes the pending flag and moves the frame
// by half the difference between the font's cell height and the text height.
TEST_F(DecoratedTextRendererTest, FontCellOffsetCentresTheCellOnTheTextHeight) {
    part.deformation.mode = 0;
    DecoratedTextRenderer r(part);
    r.ApplyFontCellOffset(&canvas.dc);
    EXPECT_EQ(part.points[0].y, 50.0); // not asked for
    part.cellOffsetPending = true;
    r.ApplyFontCellOffset(&canvas.dc);
    EXPECT_FALSE(part.cellOffsetPending);
    CFont font;
    part.CreateTextFont(&canvas.dc, font, 0.0);
    CFont* old = canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    canvas.dc.SelectObject(old);
    EXPECT_NEAR(part.points[0].y, 50.0 + (tm.tmHeight - r.TextHeight()) / 2.0, 1e-9);
    EXPECT_EQ(part.points[0].x, 100.0);
    // In a deformed mode the request is still used up, but the frame stays where it is.
    part.deformation.mode = 2;
    part.cellOffsetPending = true;
    const double before = part.points[0].y;
    r.ApplyFontCellOffset(&canvas.dc);
    EXPECT_EQ(part.points[0].y, before);
    EXPECT_FALSE(part.cellOffsetPending);
}

TEST(DRectUnionTest, UnionOfTwoRectangles) {
    DRect u;
    EXPECT_TRUE(u.UnionRect({0, 0, 10, 10}, {5, 5, 20, 30}));
    EXPECT_EQ(u.right, 20.0);
    EXPECT_EQ(u.bottom, 30.0);
    // Two rectangles without width have an empty union, which is reported as FALSE.
    EXPECT_FALSE(u.UnionRect({3, 3, 3, 8}, {3, 3, 3, 8}));
}

} // namespace
