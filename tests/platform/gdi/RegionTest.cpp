/*
 * Tests regions from two sides: fixed expectations for the reported kind, bounding box and hit
 * tests, and comparison against pixels. For paths, PaintedPixels rasterizes the shape with
 * QPainter and the result is xored with PathRegion, so an empty remainder means both hold the same
 * pixels. For polygons, the same corners build two regions: one is made to produce its pixels and
 * serves as the reference, the other answers point and rectangle tests. Rectangles are half-open:
 * the right and bottom edges lie outside.
 */
#include "platform/base/CRect.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/RegionShapes.h"

#include <gtest/gtest.h>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

TEST(Region, CombineReportsTheComplexityOfTheResult) {
    struct Case {
        const char* name;
        RECT a;
        RECT b;
        int mode;
        // The kind expected twice: as CombineRgn's return value and again from GetRgnBox on the
        // stored region.
        int result;
        RECT box;
    };
    // Kinds follow from how many rectangles remain. Side by side, 0..10 and 10..20 cover the same
    // rows and merge into one, hence SIMPLEREGION. The xor of 0..10 and 5..15 leaves 0..5 and
    // 10..15, two pieces whose box still spans 0..15. RGN_COPY takes only the first region, so b
    // has no effect there.
    const Case cases[] = {
        {"and of overlapping",
         {0, 0, 10, 10},
         {5, 5, 15, 15},
         RGN_AND,
         SIMPLEREGION,
         {5, 5, 10, 10}},
        {"and of disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, RGN_AND, NULLREGION, {0, 0, 0, 0}},
        {"or of overlapping",
         {0, 0, 10, 10},
         {5, 5, 15, 15},
         RGN_OR,
         COMPLEXREGION,
         {0, 0, 15, 15}},
        {"or of side by side",
         {0, 0, 10, 10},
         {10, 0, 20, 10},
         RGN_OR,
         SIMPLEREGION,
         {0, 0, 20, 10}},
        {"xor of equal", {0, 0, 10, 10}, {0, 0, 10, 10}, RGN_XOR, NULLREGION, {0, 0, 0, 0}},
        {"xor of overlapping",
         {0, 0, 10, 10},
         {5, 0, 15, 10},
         RGN_XOR,
         COMPLEXREGION,
         {0, 0, 15, 10}},
        {"diff cutting a side",
         {0, 0, 10, 10},
         {5, 0, 15, 10},
         RGN_DIFF,
         SIMPLEREGION,
         {0, 0, 5, 10}},
        {"diff making a hole",
         {0, 0, 10, 10},
         {3, 3, 6, 6},
         RGN_DIFF,
         COMPLEXREGION,
         {0, 0, 10, 10}},
        {"copy", {2, 3, 4, 5}, {0, 0, 1, 1}, RGN_COPY, SIMPLEREGION, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRgn a, b, out;
        a.CreateRectRgnIndirect(&c.a);
        b.CreateRectRgnIndirect(&c.b);
        // CombineRgn writes into a region that already exists, so out needs a handle first, even
        // an empty one.
        out.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), c.result);
        RECT box;
        EXPECT_EQ(out.GetRgnBox(&box), c.result);
        EXPECT_EQ(CRect(box), CRect(c.box));
    }
}

TEST(Region, ShapesCoverThePixelsInsideThem) {
    CRgn rect, poly, ellipse;
    rect.CreateRectRgn(0, 0, 10, 10);
    // Corners at 10 still fill only pixels 0 to 9, which is why this equals the rectangle above.
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    poly.CreatePolygonRgn(square, 4, ALTERNATE);
    EXPECT_TRUE(poly.EqualRgn(&rect));
    EXPECT_TRUE(rect.PtInRegion(9, 9));
    EXPECT_FALSE(rect.PtInRegion(10, 9));
    ellipse.CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_TRUE(ellipse.PtInRegion(10, 10));
    // The circle has radius 10 around (10, 10). The centre of pixel (1, 1) is 8.5 away on both
    // axes, about 12.0 in a straight line, so it lies outside although it is within the bounding
    // box.
    EXPECT_FALSE(ellipse.PtInRegion(1, 1));
    RECT box;
    EXPECT_EQ(ellipse.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 20, 20));
    const RECT corner{0, 0, 2, 2};
    const RECT middle{8, 8, 12, 12};
    EXPECT_FALSE(ellipse.RectInRegion(&corner));
    EXPECT_TRUE(ellipse.RectInRegion(&middle));
}

TEST(Region, PolygonFillModesDifferForSelfOverlap) {
    // Two passes around the same square: alternate leaves the doubly-wound part out.
    const POINT twice[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                           {2, 2}, {8, 2},  {8, 8},   {2, 8},  {2, 2}};
    // Both loops run the same way round, so (5, 5) is wound twice: nonzero for WINDING, even for
    // ALTERNATE. The edge from (0, 0) to (2, 2) is retraced when the polygon closes and cancels
    // itself out. (1, 1) lies inside the outer loop only and is filled.
    CRgn alternate, winding;
    alternate.CreatePolygonRgn(twice, 10, ALTERNATE);
    winding.CreatePolygonRgn(twice, 10, WINDING);
    EXPECT_FALSE(alternate.PtInRegion(5, 5));
    EXPECT_TRUE(winding.PtInRegion(5, 5));
    EXPECT_TRUE(alternate.PtInRegion(1, 1));
}

TEST(Region, OffsetMovesAndKeepsTheKind) {
    CRgn r;
    r.CreateRoundRectRgn(0, 0, 20, 10, 6, 6);
    EXPECT_EQ(r.OffsetRgn(5, -5), COMPLEXREGION);
    RECT box;
    r.GetRgnBox(&box);
    EXPECT_EQ(CRect(box), CRect(5, -5, 25, 5));
    CRgn empty;
    // Left equals right, so the region is empty despite its height of 4.
    empty.CreateRectRgn(5, 5, 5, 9);
    EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
}

} // namespace

namespace {

// The pixels a fill of the path paints, rasterized whole in one image: what a region of the path
// must hold, however it is built.
QRegion PaintedPixels(const QPainterPath& path, const QRect& within) {
    QImage mask(within.size(), QImage::Format_Grayscale8);
    // A new QImage holds uninitialized pixels; without this, leftovers would count as painted.
    mask.fill(0);
    {
        // The inner scope ends the painter before the mask is read.
        QPainter p(&mask);
        // With antialiasing, edge pixels covered only in part would be nonzero and wrongly count
        // as painted.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Moves the top left of within to mask pixel (0, 0); the loop below adds the same offset
        // back.
        p.translate(-within.left(), -within.top());
        p.fillPath(path, Qt::white);
    }
    QRegion painted;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.pixelColor(x, y).value() != 0) {
                painted += QRect(within.left() + x, within.top() + y, 1, 1);
            }
        }
    }
    return painted;
}

// addPolygon leaves the outline open, so the subpath is closed here. That also lets a caller
// append a second loop as a separate subpath.
QPainterPath Polygon(std::initializer_list<QPointF> points, Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

} // namespace

// Regions are filled a strip of rows at a time: no row may differ from a fill in one piece.
TEST(Region, ShapesHoldExactlyThePixelsAFillPaints) {
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(-37, 11, 151, 93));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(3, -50, 60, 120), 17, 23);
    // Both loops run in the same direction, so the hole from (20, 15) to (70, 55) exists only
    // because of the odd-even rule.
    QPainterPath twice = Polygon({{0, 0}, {90, 0}, {90, 70}, {0, 70}}, Qt::OddEvenFill);
    twice.addPolygon(QPolygonF(QList<QPointF>{{20, 15}, {70, 15}, {70, 55}, {20, 55}}));
    twice.closeSubpath();
    const struct {
        const char* name;
        QPainterPath path;
    } cases[] = {
        {"ellipse", ellipse},
        {"rounded rectangle", rounded},
        {"turned rectangle", Polygon({{10, -40}, {95, 9}, {55, 78}, {-30, 29}}, Qt::OddEvenFill)},
        {"star, alternate",
         Polygon({{50, 0}, {80, 95}, {0, 35}, {100, 35}, {20, 95}}, Qt::OddEvenFill)},
        {"star, winding",
         Polygon({{50, 0}, {80, 95}, {0, 35}, {100, 35}, {20, 95}}, Qt::WindingFill)},
        {"frame with a hole", twice},
        {"sliver", Polygon({{0, 0}, {200, 3}, {0, 1}}, Qt::OddEvenFill)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The margin of 2 lets the mask catch paint just past the bounds. Region pixels beyond the
        // mask still show up in the xor.
        const QRect around = c.path.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(PathRegion(c.path).xored(PaintedPixels(c.path, around)).isEmpty());
        // A part of the region costs only that part and holds the same pixels.
        const QRect window(around.center(), QSize(23, 41));
        EXPECT_TRUE(
            PathRegion(c.path, window).xored(PaintedPixels(c.path, around) & window).isEmpty());
    }
}

// Polygon regions answer point and rectangle tests from their corners; every answer must match
// the region's pixels, most of all along the edges.
TEST(Region, PolygonTestsMatchThePixelsOfTheRegion) {
    // Besides ordinary shapes, these include a strip one row high, a thin sliver, and a flat
    // outline with repeated corners that encloses no area.
    const std::vector<std::vector<POINT>> polygons = {
        {{10, -40}, {95, 9}, {55, 78}, {-30, 29}},
        {{50, 0}, {80, 95}, {0, 35}, {100, 35}, {20, 95}},
        {{0, 0}, {60, 0}, {60, 1}, {0, 1}},
        {{0, 0}, {200, 3}, {0, 1}},
        {{5, 5}, {5, 5}, {40, 5}, {40, 5}},
    };
    for (const auto& points : polygons) {
        for (int mode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE(testing::Message() << points.size() << " points, mode " << mode);
            CRgn polygon, pixels;
            polygon.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), mode);
            pixels.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), mode);
            RECT box;
            pixels.GetRgnBox(&box); // needs the pixels, which the other region never makes
            const QRegion& expected = static_cast<HRGN>(pixels.m_hObject)->Region();
            int mismatches = 0;
            // The scan reaches at least 5 past the outermost corners (x -30 to 200, y -40 to 95),
            // so wrong hits outside are counted too.
            for (int y = -45; y <= 100; ++y) {
                for (int x = -35; x <= 205; ++x) {
                    mismatches += polygon.PtInRegion(x, y) != expected.contains(QPoint(x, y));
                }
            }
            EXPECT_EQ(mismatches, 0);
            // Among these, one surrounds every polygon and one straddles the turned rectangle's
            // lowest corner at (55, 78).
            for (const RECT& r : {RECT{-35, -45, 0, 0}, RECT{30, 20, 34, 24}, RECT{54, 76, 56, 80},
                                  RECT{-100, -100, 300, 300}, RECT{96, 0, 99, 3}}) {
                // A QRect built from two points includes both, hence the minus 1: RECT 30..34
                // becomes pixels 30 to 33.
                EXPECT_EQ(polygon.RectInRegion(&r) != FALSE,
                          expected.intersects(
                              QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))));
            }
        }
    }
}

// A polygon at the largest coordinates answers a point test without filling its pixels, which
// would take longer than anyone waits and more memory than a machine has.
TEST(Region, HugePolygonsAnswerPointTestsFromTheirCorners) {
    // A diamond holding the points where |x| + |y| is at most 900000000. Products of two such
    // coordinates reach 8.1e17, far beyond 32 bits.
    const POINT turned[] = {{-900000000, 0}, {0, -900000000}, {900000000, 0}, {0, 900000000}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(turned, 4, WINDING));
    EXPECT_TRUE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(-899999000, 0));
    // The sum here is 900000200, just 200 past the slanted edge, while the point before it lies
    // 1000 inside the left corner.
    EXPECT_FALSE(region.PtInRegion(-450000100, -450000100));
    // Inside the bounding box but far outside the diamond, so a test of the box alone would answer
    // wrongly.
    const RECT corner{899990000, 899990000, 899990010, 899990010};
    EXPECT_FALSE(region.RectInRegion(&corner));
}
