#include "platform/base/CRect.h"
#include "platform/gdi/CRgn.h"

#include <gtest/gtest.h>

namespace {

TEST(Region, CombineReportsTheComplexityOfTheResult) {
    struct Case {
        const char* name;
        RECT a;
        RECT b;
        int mode;
        int result;
        RECT box;
    };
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
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    poly.CreatePolygonRgn(square, 4, ALTERNATE);
    EXPECT_TRUE(poly.EqualRgn(&rect));
    EXPECT_TRUE(rect.PtInRegion(9, 9));
    EXPECT_FALSE(rect.PtInRegion(10, 9));
    ellipse.CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_TRUE(ellipse.PtInRegion(10, 10));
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
    empty.CreateRectRgn(5, 5, 5, 9);
    EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
}

} // namespace
