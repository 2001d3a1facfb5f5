// Every shape kind as a person sees it, against reviewed pictures.
#include "ShapeTestSupport.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

// Gives a part a plain shadow in the given colour, offset by 8 percent of its size both ways.
// m_shadowSoft is left as it was, so a caller that wants a soft shadow sets it as well.
template <class Part>
void WithShadow(Part& part, COLORREF shadow) {
    part.m_shadow = 1;
    part.m_shadowX = 8;
    part.m_shadowY = 8;
    part.m_shadowFill.colour1 = shadow;
}

// Hands the corners over in a single call, unlike Curve below, which adds its anchors one by one.
std::unique_ptr<CVxPolyParts> Poly(std::initializer_list<DPoint> pts, int closed) {
    auto poly = std::make_unique<CVxPolyParts>();
    const std::vector<DPoint> v(pts);
    poly->SetPoints(v.data(), static_cast<int>(v.size()));
    poly->m_closed = closed;
    return poly;
}

// The closed flag is in place before the first AddPoint, because the curve works out its control
// points while the anchors arrive.
std::unique_ptr<CVxBezierParts> Curve(std::initializer_list<DPoint> pts, int closed) {
    auto curve = std::make_unique<CVxBezierParts>();
    curve->m_closed = closed;
    for (const DPoint& p : pts) {
        curve->AddPoint(p.x, p.y);
    }
    return curve;
}

} // namespace

// One canvas holds three bands: the figures at the top, lines, polygons and curves in the middle,
// and the see-through parts over stripes from y = 215 down. Moving a part into another band
// changes what it is blended with.
TEST(ShapeGolden, FiguresLinesPolygonsAndCurvesWithShadowsAndSoftTransparency) {
    MemoryCanvas canvas(480, 330);
    // A pattern for the see-through row.
    for (int x = 0; x < 480; x += 20) {
        // RECT leaves out its right edge, so columns 0 to 9 are blue, 10 to 19 stay white, and so
        // on across the canvas.
        const RECT stripe{x, 215, x + 10, 330};
        canvas.dc.FillSolidRect(&stripe, RGB(40, 40, 160));
    }
    const COLORREF fills[7] = {RGB(250, 200, 80),  RGB(120, 200, 250), RGB(250, 120, 120),
                               RGB(140, 220, 140), RGB(220, 160, 240), RGB(250, 170, 60),
                               RGB(255, 255, 255)};
    for (int kind = 0; kind < 7; ++kind) {
        // Figures are 52 wide and start 66 apart, which leaves 14 units for the shadow. The last
        // one, kind 6, runs from 406 to 458 and still fits the 480.
        const double left = 10 + 66 * kind;
        auto fig = PartWithPoints<CVxFigParts>({left, 10}, {left + 52, 80});
        fig->m_kind = kind;
        // An arc encloses nothing to paint, so it gets fill type 0 while the other kinds are
        // filled with colour1.
        fig->m_fill.type = kind == CVxFigParts::kArc ? 0 : 1;
        fig->m_fill.colour1 = fills[kind];
        fig->m_line.width = 2.0;
        // The geometry is set alike for all kinds, though they differ in what they use. The corner
        // radii are percentages of half the box: 30 gives 7.8 across and 10.5 down. Value 1 makes
        // the polygon a star, and the two directions run right and up, as y grows downwards.
        fig->m_geometry.point1 = {30, 30};
        fig->m_geometry.value = 1;
        fig->m_geometry.point2 = {1000, 0};
        fig->m_geometry.point3 = {0, -1000};
        fig->m_arrow.ends = 3;
        if (kind == CVxFigParts::kPolygon) {
            fig->SetAngle(15.0);
        }
        WithShadow(*fig, RGB(150, 150, 150));
        fig->Draw(&canvas.dc, nullptr);
    }
    for (int shape = 0; shape < 4; ++shape) {
        // Lines start at y = 110, 132, 154 and 176; the last ends at 186, clear of the stripes.
        const double y = 110 + 22 * shape;
        auto line = PartWithPoints<CVxLineParts>({10, y}, {120, y + 10});
        line->m_line.width = 2.0;
        line->m_arrow.shape = shape;
        line->m_arrow.ends = 3;
        WithShadow(*line, RGB(170, 170, 170));
        line->Draw(&canvas.dc, nullptr);
    }
    auto open = Poly({{150, 190}, {170, 110}, {200, 170}, {230, 115}}, 0);
    // The ends are bits: 2 is the last point, 1 the first (used for the open curve below), and 3
    // both.
    open->m_arrow.ends = 2;
    open->m_line.width = 2.0;
    WithShadow(*open, RGB(170, 170, 170));
    open->Draw(&canvas.dc, nullptr);
    auto closed = Poly({{250, 110}, {310, 130}, {290, 190}, {245, 170}}, 1);
    closed->m_fill.type = 1;
    closed->m_fill.colour1 = RGB(250, 220, 120);
    WithShadow(*closed, RGB(150, 150, 150));
    closed->Draw(&canvas.dc, nullptr);
    auto openCurve = Curve({{330, 190}, {350, 110}, {380, 180}, {400, 120}}, 0);
    openCurve->m_line.width = 2.0;
    openCurve->m_arrow.ends = 1;
    openCurve->Draw(&canvas.dc, nullptr);
    auto closedCurve = Curve({{420, 120}, {470, 150}, {430, 195}}, 1);
    closedCurve->m_fill.type = 1;
    closedCurve->m_fill.colour1 = RGB(160, 230, 200);
    closedCurve->Draw(&canvas.dc, nullptr);

    auto soft = PartWithPoints<CVxFigParts>({20, 225}, {200, 320});
    soft->m_kind = CVxFigParts::kEllipse;
    soft->m_fill.type = 1;
    soft->m_fill.colour1 = RGB(240, 60, 60);
    soft->transparency = 50;
    soft->edgeBlur = 3;
    WithShadow(*soft, RGB(60, 60, 60));
    // Set after WithShadow, which does not touch the softness.
    soft->m_shadowSoft = 4;
    soft->Draw(&canvas.dc, nullptr);
    auto glass = Poly({{240, 225}, {460, 240}, {400, 320}, {260, 300}}, 1);
    glass->m_fill.type = 1;
    glass->m_fill.colour1 = RGB(250, 230, 60);
    glass->transparency = 50;
    glass->edgeBlur = 2;
    glass->Draw(&canvas.dc, nullptr);
    // This line crosses the yellow polygon drawn just before it. Both are half transparent, so
    // swapping the two draws would change the colours where they overlap.
    auto seeThrough = PartWithPoints<CVxLineParts>({230, 320}, {470, 220});
    seeThrough->m_line.width = 6.0;
    seeThrough->transparency = 50;
    seeThrough->Draw(&canvas.dc, nullptr);
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "shapes/shape_kinds.png", 60));
}

TEST(ShapeGolden, BackgroundKindsWithFrames) {
    MemoryCanvas canvas(420, 220);
    // Each background drawn inside its own cell, as the document clips it.
    const auto drawIn = [&](CVxBackGround& b, int shape) {
        const DPoint* p = b.GetPoints();
        // IntersectClipRect can only narrow the clip. Without the save and restore, the second
        // cell would be cut by the first one's clip and nothing of it would show.
        const int saved = canvas.dc.SaveDC();
        canvas.dc.IntersectClipRect(static_cast<int>(p[0].x), static_cast<int>(p[0].y),
                                    static_cast<int>(p[1].x), static_cast<int>(p[1].y));
        b.DrawBackground(&canvas.dc, nullptr, nullptr, shape, 0);
        canvas.dc.RestoreDC(saved);
    };
    const auto cell = [&](int i) {
        auto b = std::make_unique<CVxBackGround>();
        // Cells lie in two columns and two rows. Cell 3 starts at (215, 115) and ends at (410,
        // 210), inside the canvas.
        const double left = 10 + 205 * (i % 2);
        const double top = 10 + 105 * (i / 2);
        b->SetRect(left, top, left + 195, top + 95);
        b->m_frameOn = 1;
        b->m_frameBlock.width = 10;
        b->m_frameBlock.colour = RGB(30, 60, 160);
        return b;
    };
    auto colour = cell(0);
    colour->m_fillBlock.colour = RGB(255, 240, 200);
    drawIn(*colour, 0);
    auto hatch = cell(1);
    hatch->m_fillBlock.kind = 1;
    hatch->m_fillBlock.hatch = 4;
    hatch->m_fillBlock.colour2 = RGB(0, 128, 0);
    drawIn(*hatch, 1);
    auto gradient = cell(2);
    gradient->m_fillBlock.kind = 2;
    // Two colours are enough, since a fill block starts out with two stops.
    gradient->m_fillBlock.stopColours[0] = RGB(255, 255, 255);
    gradient->m_fillBlock.stopColours[1] = RGB(200, 40, 120);
    gradient->m_fillBlock.tiled = 1;
    gradient->m_fillBlock.brickOffset = 1;
    gradient->m_frameBlock.kind = 1;
    gradient->m_frameBlock.hatch = 2;
    drawIn(*gradient, 7);
    auto picture = cell(3);
    // A raw pointer, because picture items are shared by a use count that the background keeps.
    auto* item = new CVxImageItem;
    std::vector<COLORREF> pixels;
    for (int i = 0; i < 64; ++i) {
        // Row plus column decides the colour: pixel 0 is blue, pixel 1 orange, and pixel 8, the
        // start of row 1, orange again, which makes a checkerboard.
        pixels.push_back((i / 8 + i % 8) % 2 ? RGB(250, 180, 40) : RGB(40, 120, 200));
    }
    ASSERT_TRUE(item->AttachDib(dibtest::Make24(8, 8, pixels)));
    picture->SetImageItem(item);
    picture->m_fitMode = 0;
    drawIn(*picture, 3);
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "shapes/background_kinds.png", 60));
}
