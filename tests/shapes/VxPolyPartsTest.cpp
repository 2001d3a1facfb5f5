/*
 * Checks polygons made of a few hand-picked points: fill against arrows, scaling, gradients,
 * storing, parameters, paths and shadow. A triangle, closed or open, serves most tests, and its
 * corners are simple enough to follow each result by hand. Pixels are read from a white memory
 * canvas, and a stored polygon is loaded again to see which fields survive.
 */
#include "shapes/VxPolyParts.h"

#include "ShapeTestSupport.h"
#include "platform/base/CArchiveException.h"
#include "shapes/PointShapeEdits.h"

#include <gtest/gtest.h>

namespace {

// The apex (50, 10) is above a base at y 50, so (50, 40) is well inside and shows whether the
// triangle is filled.
std::unique_ptr<CVxPolyParts> Triangle(int closed) {
    auto poly = std::make_unique<CVxPolyParts>();
    const DPoint pts[3] = {{10, 50}, {50, 10}, {90, 50}};
    poly->SetPoints(pts, 3);
    poly->m_closed = closed;
    return poly;
}

} // namespace

TEST(VxPolyParts, ClosedTriangleIsFilledAndAnOpenOneCarriesArrowsInstead) {
    MemoryCanvas closed(100, 60);
    auto poly = Triangle(1);
    poly->m_fill.type = 1;
    poly->m_fill.colour1 = RGB(0, 160, 0);
    poly->m_arrow.ends = 2;
    poly->Draw(&closed.dc, nullptr);
    EXPECT_EQ(closed.At(50, 40), RGB(0, 160, 0));

    // Each variant gets its own canvas, since drawings on a shared one would add up and spoil the
    // pixel counts.
    MemoryCanvas open(100, 60);
    poly->ToggleVariant();
    poly->Draw(&open.dc, nullptr);
    EXPECT_EQ(open.At(50, 40), RGB(255, 255, 255)) << "no fill";
    MemoryCanvas plain(100, 60);
    poly->m_arrow.ends = 0;
    poly->Draw(&plain.dc, nullptr);
    EXPECT_GT(CountOther(open, 0xFFFFFF), CountOther(plain, 0xFFFFFF) + 5)
        << "the arrowhead at the last point";
}

TEST(VxPolyParts, NegativeScaleMovesWithoutMirroring) {
    auto poly = Triangle(1);
    // A true mirror about x 90 would send 10, 50, 90 to 170, 130, 90. The result keeps the points
    // in their order, 90, 130, 170: the whole shape moves by 80. The triangle is symmetric, so
    // only the order of its points reveals the difference.
    poly->ScaleAbout(nullptr, -1.0, 1.0, 90.0, 0.0);
    const DPoint* p = poly->GetPoints();
    EXPECT_DOUBLE_EQ(p[0].x, 90.0);
    EXPECT_DOUBLE_EQ(p[1].x, 130.0);
    EXPECT_DOUBLE_EQ(p[2].x, 170.0);
    EXPECT_DOUBLE_EQ(p[1].y, 10.0);
}

TEST(VxPolyParts, GradientTurnsAndMirrorsWithThePoints) {
    auto poly = Triangle(1);
    poly->m_fill.type = 3;
    poly->m_fill.gradient.angle = 10.0;
    poly->RotateBy(30.0, nullptr);
    // Turning the shape by 30 takes 30 off the gradient's angle: 10 - 30 = -20, brought back into
    // the circle as 340.
    EXPECT_DOUBLE_EQ(poly->m_fill.gradient.angle, 340.0);

    const struct {
        int kind;
        int flags;
        double angle;
        double centreX;
        double expectAngle;
        double expectCentreX;
    } cases[] = {
        {0, 1, 30, 20, 150, 20}, {0, 2, 150, 20, 210, 20}, {1, 1, 30, 20, 30, 80},
        {2, 1, 30, 20, 30, 80},  {3, 1, 30, 20, 150, 80},  {5, 1, 30, 20, 30, 20},
    };
    for (const auto& c : cases) {
        GradientAttr g;
        g.kind = c.kind;
        g.angle = c.angle;
        g.centre.x = c.centreX;
        FlipGradient(g, c.flags);
        EXPECT_DOUBLE_EQ(g.angle, c.expectAngle) << c.kind << "/" << c.flags;
        EXPECT_DOUBLE_EQ(g.centre.x, c.expectCentreX) << c.kind << "/" << c.flags;
    }
}

TEST(VxPolyParts, SeveralPolygonsAreNotStored) {
    auto poly = std::make_unique<CVxPolyParts>();
    // The counts add up to 6, so the seventh point must not be taken.
    const POINT pts[7] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}, {99, 99}};
    const int counts[2] = {3, 3};
    poly->SetPolyPoints(pts, 2, counts);
    poly->m_fillMode = 2;
    EXPECT_EQ(poly->GetPointCount(), 6);
    poly->m_figurePart = 1;
    poly->m_shadow = 1;
    const std::string bytes = StorePart(*poly);
    auto back = LoadPart<CVxPolyParts>(bytes, 0x311);
    // The split into polygons and the fill mode are lost in the file, while all six points stay.
    EXPECT_EQ(back->m_fillMode, 0);
    EXPECT_EQ(back->m_polyCount, 0);
    EXPECT_EQ(back->GetPointCount(), 6);
    EXPECT_EQ(back->m_figurePart, 1);
    EXPECT_EQ(back->m_shadow, 1);
    EXPECT_EQ(StorePart(*back), bytes);
}

TEST(VxPolyParts, ParameterOneIsAnsweredAndChangesNothing) {
    auto poly = Triangle(0);
    int dummy = 7;
    EXPECT_EQ(poly->GetParam(1, &dummy, 0), 1);
    EXPECT_EQ(poly->SetParam(1, &dummy, 0), 1);
    EXPECT_EQ(dummy, 7);
    ColourMap map;
    // An empty map has no colour to replace, so the answer is 0.
    EXPECT_EQ(poly->SetParam(13, &map, 0), 0);
}

TEST(VxPolyParts, PathInAFlatBoxIsRefused) {
    MemoryCanvas canvas(10, 10);
    auto flat = std::make_unique<CVxPolyParts>();
    // All points share y 5; a box of height 0 cannot be stretched to the 10 high target.
    const DPoint pts[3] = {{0, 5}, {10, 5}, {20, 5}};
    flat->SetPoints(pts, 3);
    EXPECT_FALSE(flat->MakePathInRect(&canvas.dc, 0, 0, 10, 10));
    EXPECT_TRUE(Triangle(1)->MakePathInRect(&canvas.dc, 0, 0, 10, 10));
}

TEST(VxPolyParts, ShadowSitsBesideTheTriangle) {
    MemoryCanvas canvas(140, 100);
    auto poly = Triangle(1);
    poly->m_fill.type = 1;
    poly->m_fill.colour1 = RGB(0, 0, 255);
    poly->m_shadow = 1;
    poly->m_shadowX = 50;
    poly->m_shadowY = 50;
    poly->m_shadowFill.colour1 = RGB(128, 128, 128);
    poly->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(50, 40), RGB(0, 0, 255));
    // This pixel is below the triangle's base at y 50, so grey here can come only from the shadow.
    EXPECT_EQ(canvas.At(90, 60), RGB(128, 128, 128));
    EXPECT_EQ(poly->m_line.colour, RGB(0, 0, 0));
}
