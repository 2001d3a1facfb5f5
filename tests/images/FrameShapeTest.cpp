/*
 * Checks how a frame shape kind becomes a list of outline points inside a rectangle. The helpers
 * form a chain: settings are built from a kind, size and offset, a fresh CDIB turns them into
 * points, and the extremes of those points are compared with numbers worked out by hand. Flipping,
 * the free line and the limits on very large boxes are covered as well. The last test also checks
 * the outline table itself and draws kinds 1 to 54 on one sheet.
 */
#include "images/DIB.h"
#include "images/FrameShapeTable.h"
#include "images/ImageAdjustSettings.h"
#include "support/GoldenImage.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

namespace {

// The defaults of 100 for both sides and no offset make the shape fill the rectangle it is given.
ImageAdjustSettings Shape(int kind, int w = 100, int h = 100, int ox = 0, int oy = 0) {
    ImageAdjustSettings s;
    s.frameShapeKind = static_cast<WORD>(kind);
    s.frameWidth = w;
    s.frameHeight = h;
    s.frameOffsetX = ox;
    s.frameOffsetY = oy;
    return s;
}

// A refusal is recorded with EXPECT because a function that returns a value cannot use ASSERT;
// callers therefore check the size before they index the result.
std::vector<POINT> Polygon(const ImageAdjustSettings& s, RECT r = {0, 0, 200, 100}, int flags = 0,
                           int angle = 0) {
    CDIB dib;
    std::vector<POINT> pts;
    EXPECT_TRUE(dib.FrameShapePolygon(r, s, flags, angle, pts));
    return pts;
}

// Grows from the first point, so the list must not be empty.
RECT Bounds(const std::vector<POINT>& pts) {
    RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FrameShapes, RectanglesAndRegularPolygons) {
    const auto rect = Polygon(Shape(5));
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_TRUE(Same(Bounds(rect), RECT{0, 0, 200, 100}));
    EXPECT_EQ(rect[0].x, 0);
    EXPECT_EQ(rect[2].y, 100);
    // Kinds between the last one on the contact sheet, 54, and the free line, 255, come out as the
    // plain rectangle.
    for (int kind : {55, 100, 254}) {
        const auto other = Polygon(Shape(kind));
        ASSERT_EQ(other.size(), 4u) << kind;
        EXPECT_TRUE(Same(Bounds(other), Bounds(rect))) << kind;
    }
    // Half of 200 x 100 is 100 x 50, centred on (100, 50): x runs from 50 to 150 and y from 25 to
    // 75, give or take a unit of rounding.
    const auto ellipse = Polygon(Shape(1, 50, 50));
    EXPECT_EQ(ellipse.size(), 90u);
    const RECT e = Bounds(ellipse);
    EXPECT_NEAR(e.left, 50, 1);
    EXPECT_NEAR(e.right, 150, 1);
    EXPECT_NEAR(e.top, 25, 1);
    EXPECT_NEAR(e.bottom, 75, 1);
    const auto starShape = Polygon(Shape(3));
    ASSERT_EQ(starShape.size(), 10u);
    EXPECT_EQ(starShape[0].x, 100) << "first vertex straight above the centre";
    EXPECT_EQ(starShape[0].y, 0);
}

TEST(FrameShapes, FlipMirrorsAboutTheShapeBoxEvenWhenOffset) {
    const auto plain = Polygon(Shape(4, 100, 100, 20, 0));
    const auto flipped = Polygon(Shape(4, 100, 100, 20, 0), {0, 0, 200, 100}, 1);
    ASSERT_EQ(plain.size(), flipped.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // The mirror line is x = 100, so a point at 30 goes to 170. The points keep their order,
        // which lets index i be compared with index i.
        EXPECT_EQ(flipped[i].x, 200 - plain[i].x) << i;
        EXPECT_EQ(flipped[i].y, plain[i].y) << i;
    }
}

TEST(FrameShapes, FreeLineIsScaledAndBounded) {
    ImageAdjustSettings s = Shape(255);
    s.freeLineBoxWidth = 100;
    s.freeLineBoxHeight = 50;
    s.freeLinePointCount = 2;
    // Each point is packed with x in the low word and y in the high word, both signed. The 100 x
    // 50 box is doubled onto 200 x 100, so (-5, 25) becomes (-10, 50); points outside the box are
    // not clipped.
    s.freeLinePoints[0] = MAKELONG(static_cast<WORD>(-5), 25);
    s.freeLinePoints[1] = MAKELONG(50, 300);
    const auto pts = Polygon(s);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, -10);
    EXPECT_EQ(pts[0].y, 50);
    EXPECT_EQ(pts[1].y, 600);
    s.freeLinePointCount = 100000;
    EXPECT_EQ(Polygon(s).size(), static_cast<size_t>(kFreeLineMaxPoints));
    // Scaling divides by the box size, so zero needs its own path: the call still succeeds but
    // gives no points.
    s.freeLineBoxWidth = 0;
    EXPECT_TRUE(Polygon(s).empty()) << "a box of no size places nothing";
}

TEST(FrameShapes, LargeBoxesFlattenWithinTheLimitAndHugeOnesAreRefused) {
    CDIB dib;
    std::vector<POINT> pts;
    // A poster at print resolution: the first flattening overflows and coarser steps are found.
    ASSERT_TRUE(dib.FrameShapePolygon({0, 0, 9000, 12000}, Shape(14), 0, 30, pts));
    EXPECT_LE(pts.size(), static_cast<size_t>(CDIB::kFlattenMaxPoints));
    EXPECT_GT(pts.size(), 20u);
    EXPECT_FALSE(dib.FrameShapePolygon({0, 0, 400000000, 400000000}, Shape(14), 0, 0, pts));
}

// Every outline is closed, inside its box and drawn as a picture frame; the contact sheet
// written here is for looking at them.
TEST(FrameShapes, ContactSheetOfAllOutlines) {
    const int cell = 140, columns = 9;
    std::vector<int> kinds;
    for (int kind = 1; kind <= 54; ++kind) {
        kinds.push_back(kind);
    }
    // Rounds up to whole rows: (54 + 8) / 9 is 6.
    const int rows = (static_cast<int>(kinds.size()) + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    int outlines = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int kind = kinds[i];
        // Null for a kind without a table entry. 45 of the 54 kinds have one; the other nine are
        // still drawn below through Polygon.
        const FrameOutline* outline = FindFrameOutline(kind);
        if (outline) {
            ++outlines;
            // Each segment adds three points to a shared starting point, so 4 segments use 13
            // points and the last has index 12.
            const int n = 3 * outline->segments + 1;
            EXPECT_EQ(outline->points[0].x, outline->points[n - 1].x) << kind;
            EXPECT_EQ(outline->points[0].y, outline->points[n - 1].y) << kind;
            for (int k = 0; k < n; ++k) {
                EXPECT_TRUE(outline->points[k].x >= 0 && outline->points[k].x <= 255) << kind;
                EXPECT_TRUE(outline->points[k].y >= 0 && outline->points[k].y <= 255) << kind;
            }
        }
        const int x0 = static_cast<int>(i % columns) * cell,
                  y0 = static_cast<int>(i / columns) * cell;
        const auto pts =
            Polygon(Shape(kind), RECT{x0 + 10, y0 + 10, x0 + cell - 10, y0 + cell - 22});
        QPolygon poly;
        for (const POINT& p : pts) {
            poly << QPoint(p.x, p.y);
        }
        painter.setPen(QPen(QColor(40, 40, 40), 2));
        painter.setBrush(QColor(120, 170, 220));
        painter.drawPolygon(poly);
        painter.drawText(QRect(x0, y0 + cell - 20, cell, 18), Qt::AlignCenter,
                         QString::number(kind));
    }
    painter.end();
    EXPECT_EQ(outlines, 45);
    SaveForReview(sheet, "frame_shapes.png");
}

} // namespace
