// Golden images of decorated and extruded text, looked at when they were made.
#include "FakeDecoratedText.h"
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"
#include "texteffects/DecoratedTextRenderer.h"
#include "texteffects/TTBezier.h"
#include "texteffects/Text3D.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Position and size of the frame are in canvas pixels. The text is written here in the source
// encoding and converted by SJ to the double-byte form the part uses.
FakeDecoratedText Part(double left, double top, double width, double height, const char* text,
                       int size) {
    FakeDecoratedText p(left, top, width, height, SJ(text));
    p.decoration.size = static_cast<std::uint16_t>(size);
    p.decoration.letterFill.colour1 = RGB(30, 60, 200);
    return p;
}

// Paints the part in two passes, the TRUE pass first so that it lies beneath the FALSE one. Each
// pass has its own SaveDC and RestoreDC, so objects, clipping or mapping changed by the first
// cannot leak into the second or into the next part.
void Draw(CDC& dc, FakeDecoratedText& part) {
    DecoratedTextRenderer r(part);
    dc.SaveDC();
    r.DrawGlyphLayers(&dc, TRUE);
    dc.RestoreDC(-1);
    dc.SaveDC();
    r.DrawGlyphLayers(&dc, FALSE);
    dc.RestoreDC(-1);
}

TEST(DecoratedTextGoldenTest, SampleTexts) {
    MemoryCanvas canvas(800, 620);
    // The vector stores copies, so a part has to be complete when it is pushed; changing the local
    // afterwards would not reach the picture.
    std::vector<FakeDecoratedText> parts;

    // Horizontal, outlined, shadow at -10 % / 20 %, underlined.
    FakeDecoratedText heading = Part(20, 10, 640, 140, "飾り文字です", 300);
    heading.decoration.outlineOn = 1;
    heading.decoration.outlineWidthCode = 3;
    heading.decoration.outlineColour = RGB(0, 0, 0);
    heading.decoration.shadowOn = 1;
    heading.decoration.shadowOffsetX = -10;
    heading.decoration.shadowOffsetY = 20;
    heading.decoration.shadowFill.type = 1;
    heading.decoration.shadowFill.colour1 = RGB(170, 170, 170);
    heading.decoration.style = 4;
    parts.push_back(heading);

    // Vertical writing with the vertical forms.
    FakeDecoratedText vertical = Part(690, 160, 100, 450, "縦「ー」。", 240);
    vertical.horizontal = false;
    parts.push_back(vertical);

    // Three outline rings, miter, bevel and round, outermost red.
    for (int j = 0; j < 3; ++j) {
        // The three letters stand 160 pixels apart, at 20, 180 and 340, each in a frame 150 wide.
        FakeDecoratedText ring = Part(20 + 160.0 * j, 160, 150, 160, "A", 360);
        ring.decoration.letterFill.colour1 = RGB(255, 255, 255);
        TextOutlineList& list = ring.decoration.outlines;
        list.flags = DecoratedTextRenderer::kLayeredOutline;
        list.layerCount = 3;
        list.joinKind = static_cast<std::uint16_t>(j + 1);
        const COLORREF colours[3] = {RGB(250, 210, 0), RGB(0, 160, 60), RGB(220, 20, 20)};
        // The layers run from the letter outwards: layers[0] is the yellow ring next to it and
        // layers[2] the red one at the edge.
        for (int k = 0; k < 3; ++k) {
            list.layers[k].width = 40;
            list.layers[k].colour = colours[k];
        }
        parts.push_back(ring);
    }

    // Cross-hatched letters on a yellow ground.
    FakeDecoratedText hatch = Part(20, 330, 300, 110, "Hatch", 240);
    hatch.decoration.letterFill.type = 2;
    hatch.decoration.letterFill.pattern = 4;
    // The first colour draws the hatch lines and the second fills the ground between them.
    hatch.decoration.letterFill.colour1 = RGB(0, 0, 0);
    hatch.decoration.letterFill.colour2 = RGB(255, 230, 80);
    parts.push_back(hatch);

    // Mirrored left-right.
    FakeDecoratedText mirrored = Part(340, 330, 280, 110, "鏡文字", 240);
    mirrored.flips = 1;
    parts.push_back(mirrored);

    // Turned by 30 degrees, underlined.
    FakeDecoratedText turned = Part(60, 470, 280, 100, "回転中", 240);
    turned.angle = 30;
    turned.decoration.style = 4;
    turned.decoration.letterFill.colour1 = RGB(160, 0, 120);
    parts.push_back(turned);

    for (FakeDecoratedText& p : parts) {
        Draw(canvas.dc, p);
    }
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "texteffects_decorated.png", 200));
}

// The outline of "3D" flattened into polygons, extruded, then its front painted.
TEST(DecoratedTextGoldenTest, ExtrudedText) {
    MemoryCanvas canvas(420, 300);
    CFont font;
    font.CreateFont(-180, 0, 0, 0, 700, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJ("ＭＳ ゴシック"));
    // LoadGlyph reads the outline from the font selected in the DC, so the font stays selected
    // until both letters are loaded.
    CFont* old = canvas.dc.SelectObject(&font);
    // All contours lie one after another in points, and sizes holds the number of points in each,
    // the layout PolyPolygon needs later.
    std::vector<DPoint> points;
    std::vector<int> sizes;
    double x = 90;
    for (UINT ch : {UINT('3'), UINT('D')}) {
        CTTBezier bz;
        BezierContour* c = nullptr;
        const int count = bz.LoadGlyph(&canvas.dc, ch, &c);
        for (int i = 0; i < count; ++i, c = const_cast<BezierContour*>(c->Next())) {
            std::vector<DPoint> curve(static_cast<size_t>(c->count));
            // Places the glyph with its origin at the pen position x and the baseline at 200.
            CTTBezier::ToLogicalDPoints(&canvas.dc, c, curve.data(), x, 200);
            std::vector<DPoint> flat(4096);
            const int n = FlattenBezier(curve.data(), c->count, flat.data(), 4096, 8);
            // Only the first n points are valid; the rest of the 4096 is spare room for the
            // flattening.
            points.insert(points.end(), flat.begin(), flat.begin() + n);
            sizes.push_back(n);
        }
        // The pen moves by the advance width of the glyph, so the D starts where the cell of the 3
        // ends.
        x += bz.Metrics().gmCellIncX;
        // The contours lie in the buffer of bz, so it is freed only after the loop above has
        // copied their points.
        if (count) {
            bz.FreeBuffer();
        }
    }
    canvas.dc.SelectObject(old);
    // Without a contour there would be no frame to compute, so the test ends here.
    ASSERT_FALSE(sizes.empty());

    ArtTextStyle style = MakeArtTextStyle();
    style.extrusionOn = 1;
    style.depth = 80;
    style.tiltX = 25;
    style.tiltY = -30;
    style.sideColour = RGB(255, 120, 6);
    DRect frame;
    GetPointsBoundingBox(&frame, points.data(), static_cast<int>(points.size()));
    // Measuring works on a copy with room for twice the points, so that points still holds the
    // flat outline when DrawExtrusion gets it.
    std::vector<DPoint> scratch(2 * points.size());
    std::copy(points.begin(), points.end(), scratch.begin());
    int count = static_cast<int>(points.size());
    int contours = static_cast<int>(sizes.size());
    DPoint size{frame.right - frame.left, frame.bottom - frame.top};
    CText3D measure;
    // Measuring comes before Setup, which takes both the returned offset and size; size is passed
    // by address in both calls.
    const DPoint offset = measure.MeasureExtent(&style, frame.left, frame.top, &size,
                                                scratch.data(), &count, sizes.data(), &contours);
    CText3D extrusion;
    extrusion.Setup(&style, frame.left, frame.top, frame.right - frame.left,
                    frame.bottom - frame.top, &size, &offset);
    ASSERT_EQ(extrusion.DrawExtrusion(&canvas.dc, points.data(), &count, sizes.data(), &contours),
              1);
    std::vector<POINT> front;
    // After DrawExtrusion the same arrays describe the front face, so count, sizes and contours
    // are read again here rather than taken from the flat outline.
    for (int i = 0; i < count; ++i) {
        front.push_back({RoundHalfAway(points[i].x), RoundHalfAway(points[i].y)});
    }
    CBrush brush(RGB(255, 190, 60));
    CPen pen(PS_SOLID, 1, RGB(90, 40, 0));
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    // With ALTERNATE filling and all contours in one call, the inner contour of the D stays a
    // hole; painted one by one, it would be filled over.
    canvas.dc.SetPolyFillMode(ALTERNATE);
    canvas.dc.PolyPolygon(front.data(), sizes.data(), contours);
    // The old objects go back before pen and brush are destroyed, as GDI does not delete an object
    // that is still selected.
    canvas.dc.SelectObject(oldPen);
    canvas.dc.SelectObject(oldBrush);
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "texteffects_extruded.png", 200));
}

} // namespace
