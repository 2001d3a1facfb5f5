#include "GdiTestSupport.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Path, RecordsFiguresAndGivesThemBackInLogicalUnits) {
    MemoryCanvas c(40, 40);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(2, 2);
    c.dc.SetViewportExt(1, 1);
    ASSERT_TRUE(c.dc.BeginPath());
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(20, 0);
    c.dc.LineTo(20, 20);
    c.dc.CloseFigure();
    const POINT curve[] = {{40, 40}, {50, 40}, {60, 50}, {60, 60}};
    c.dc.PolyBezier(curve, 4);
    ASSERT_TRUE(c.dc.EndPath());
    // Nothing was drawn meanwhile.
    EXPECT_EQ(c.Row(0, 0, 12), "............");
    const int n = c.dc.GetPath(nullptr, nullptr, 0);
    ASSERT_EQ(n, 7);
    std::vector<POINT> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    ASSERT_EQ(c.dc.GetPath(points.data(), types.data(), n), n);
    const BYTE expected[] = {PT_MOVETO,  PT_LINETO,   PT_LINETO | PT_CLOSEFIGURE,
                             PT_MOVETO,  PT_BEZIERTO, PT_BEZIERTO,
                             PT_BEZIERTO};
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(types[static_cast<size_t>(i)], expected[i]) << i;
    }
    EXPECT_EQ(CPoint(points[2]), CPoint(20, 20));
    EXPECT_EQ(CPoint(points[6]), CPoint(60, 60));
}

TEST(Path, FillPathFillsAndForgetsThePath) {
    MemoryCanvas c(12, 12);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.BeginPath();
    c.dc.Rectangle(2, 2, 8, 6);
    c.dc.EndPath();
    EXPECT_TRUE(c.dc.FillPath());
    EXPECT_EQ(c.Row(1, 0, 10), "..........");
    EXPECT_EQ(c.Row(2, 0, 10), "..######..");
    EXPECT_EQ(c.Row(5, 0, 10), "..######..");
    EXPECT_EQ(c.Row(6, 0, 10), "..........");
    EXPECT_FALSE(c.dc.FillPath());
    EXPECT_EQ(c.dc.GetPath(nullptr, nullptr, 0), -1);
    c.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Path, ClipPathCombinesWithTheClip) {
    struct Case {
        int mode;
        const char* row;
    };
    // The clip starts as columns 0..9; the path is columns 5..14.
    const Case cases[] = {
        {RGN_AND, ".....#####.........."},  {RGN_OR, "###############....."},
        {RGN_XOR, "#####.....#####....."},  {RGN_DIFF, "#####..............."},
        {RGN_COPY, ".....##########....."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        MemoryCanvas c(20, 4);
        c.dc.IntersectClipRect(0, 0, 10, 4);
        c.dc.BeginPath();
        const POINT box[] = {{5, 0}, {15, 0}, {15, 4}, {5, 4}};
        c.dc.Polygon(box, 4);
        c.dc.EndPath();
        EXPECT_TRUE(c.dc.SelectClipPath(k.mode));
        c.dc.FillSolidRect(0, 0, 20, 4, RGB(0, 0, 0));
        EXPECT_EQ(c.Row(1, 0, 20), k.row);
    }
}

TEST(Path, AClipPathFarLargerThanTheDeviceClipsWhereTheDeviceIs) {
    // 60,000 pixels square: too large to rasterise whole, yet only the canvas's pixels count.
    for (int mode : {RGN_AND, RGN_COPY}) {
        SCOPED_TRACE(mode);
        MemoryCanvas c(20, 4);
        c.dc.BeginPath();
        const POINT box[] = {{-30000, -30000}, {30000, -30000}, {30000, 30000}, {-30000, 30000}};
        c.dc.Polygon(box, 4);
        c.dc.EndPath();
        EXPECT_TRUE(c.dc.SelectClipPath(mode));
        c.dc.FillSolidRect(0, 0, 20, 4, RGB(0, 0, 0));
        EXPECT_EQ(c.Row(1, 0, 20), "####################");
    }
}

TEST(Path, PathToRegionAndWidenPath) {
    MemoryCanvas c(30, 30);
    c.dc.BeginPath();
    c.dc.Ellipse(0, 0, 20, 20);
    c.dc.EndPath();
    CRgn rgn;
    rgn.Attach(c.dc.PathToRegion());
    ASSERT_TRUE(rgn.m_hObject);
    EXPECT_TRUE(rgn.PtInRegion(10, 10));
    EXPECT_FALSE(rgn.PtInRegion(1, 1));

    CPen wide(PS_SOLID, 6, RGB(0, 0, 0));
    c.dc.SelectObject(&wide);
    c.dc.BeginPath();
    c.dc.MoveTo(5, 15);
    c.dc.LineTo(25, 15);
    c.dc.EndPath();
    EXPECT_TRUE(c.dc.WidenPath());
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.FillPath();
    // The outline of a 6-pixel line: its inside is filled, not only the middle row.
    EXPECT_EQ(c.At(15, 13), RGB(0, 0, 0));
    EXPECT_EQ(c.At(15, 17), RGB(0, 0, 0));
    EXPECT_EQ(c.At(15, 20), RGB(255, 255, 255));
    c.dc.SelectStockObject(BLACK_PEN);
    c.dc.SelectStockObject(WHITE_BRUSH);
}

// With dropout control a path made into a clip or a region keeps the bars thinner than a pixel
// that no row or column of pixel centres meets, one pixel across, and leaves wider shapes as
// they were, on a bitmap for the screen as on one drawn for the printer (a label printed as a
// picture); without it the bars drop out.
TEST(Path, DropoutControlKeepsBarsThinnerThanAPixel) {
    struct Case {
        const char* name;
        BOOL dropouts;
        BOOL printing;
        bool useRegion;
        bool kept;
    };
    for (const Case& c :
         {Case{"clip with dropout control", TRUE, FALSE, false, true},
          Case{"region with dropout control", TRUE, FALSE, true, true},
          Case{"clip without", FALSE, FALSE, false, false},
          Case{"region without", FALSE, FALSE, true, false},
          Case{"clip on a bitmap drawn for the printer", TRUE, TRUE, false, true},
          Case{"region on a bitmap drawn for the printer", TRUE, TRUE, true, true}}) {
        MemoryCanvas canvas(12, 12);
        canvas.dc.SetPrinting(c.printing);
        EXPECT_FALSE(canvas.dc.SetPathDropoutControl(c.dropouts)) << c.name;
        // Tenths of a pixel: a bar from 2.1 to 2.4 pixels high, one from 5.1 to 5.4 across,
        // and a square of whole pixels.
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(10, 10);
        canvas.dc.SetViewportExt(1, 1);
        ASSERT_TRUE(canvas.dc.BeginPath());
        canvas.dc.Rectangle(0, 21, 41, 24);
        canvas.dc.Rectangle(51, 60, 54, 100);
        canvas.dc.Rectangle(70, 70, 100, 100);
        ASSERT_TRUE(canvas.dc.EndPath());
        CRgn region;
        if (c.useRegion) {
            ASSERT_TRUE(region.Attach(canvas.dc.PathToRegion()));
            canvas.dc.SetMapMode(MM_TEXT);
            CBrush black(RGB(0, 0, 0));
            canvas.dc.FillRgn(&region, &black);
        } else {
            ASSERT_TRUE(canvas.dc.SelectClipPath(RGN_COPY));
            canvas.dc.SetMapMode(MM_TEXT);
            canvas.dc.FillSolidRect(0, 0, 12, 12, RGB(0, 0, 0));
        }
        EXPECT_EQ(canvas.Row(2, 0, 6), c.kept ? "####.." : "......") << c.name;
        EXPECT_EQ(canvas.Row(8, 3, 7), c.kept ? "..#." : "....") << c.name;
        EXPECT_EQ(canvas.Row(8, 6, 12), ".###..") << c.name;
        EXPECT_EQ(canvas.Row(6, 6, 12), "......") << c.name;
    }
}

TEST(Clip, RectanglesAndRegionsLimitDrawing) {
    MemoryCanvas c(20, 3);
    CRgn rgn;
    rgn.CreateRectRgn(2, 0, 12, 3);
    EXPECT_EQ(c.dc.SelectClipRgn(&rgn), SIMPLEREGION);
    EXPECT_EQ(c.dc.ExcludeClipRect(5, 0, 7, 3), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(c.dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(CRect(box), CRect(2, 0, 12, 3));
    c.dc.FillSolidRect(0, 0, 20, 3, RGB(0, 0, 0));
    EXPECT_EQ(c.Row(1, 0, 14), "..###..#####..");
    EXPECT_FALSE(c.dc.PtVisible(5, 1));
    EXPECT_TRUE(c.dc.PtVisible(8, 1));
    EXPECT_EQ(c.dc.IntersectClipRect(20, 0, 30, 3), NULLREGION);
    EXPECT_EQ(c.dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 20, 3));
}

// The painter keeps the clip it was last handed; each call must still draw with the clip selected
// at that moment, whatever came between.
TEST(Clip, EveryCallDrawsWithTheClipSelectedThen) {
    MemoryCanvas c(20, 3);
    CRgn apart;
    apart.CreateRectRgn(2, 0, 5, 3);
    CRgn right;
    right.CreateRectRgn(9, 0, 12, 3);
    apart.CombineRgn(&apart, &right, RGN_OR);
    CRgn middle;
    middle.CreateRectRgn(6, 0, 8, 3);
    const auto fill = [&](COLORREF colour) { c.dc.FillSolidRect(0, 0, 20, 3, colour); };
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);

    fill(black);
    // Qt 6.4 drops a complex region set right after clipping was switched off unless another
    // setting of the painter follows it.
    c.dc.SelectClipRgn(&apart);
    fill(white);
    EXPECT_EQ(c.Row(1, 0, 14), "##...####...##");
    c.dc.SelectClipRgn(nullptr);
    fill(black);
    EXPECT_EQ(c.Row(1, 0, 14), "##############");
    c.dc.SelectClipRgn(&apart);
    fill(white);
    EXPECT_EQ(c.Row(1, 0, 14), "##...####...##");

    const int saved = c.dc.SaveDC();
    c.dc.SelectClipRgn(&middle);
    fill(white);
    EXPECT_EQ(c.Row(1, 0, 14), "##...#..#...##");
    c.dc.RestoreDC(saved);
    fill(black);
    EXPECT_EQ(c.Row(1, 0, 14), "######..######");

    // Clipped text narrows the painter's clip for itself only.
    const RECT text{0, 0, 3, 3};
    c.dc.ExtTextOut(0, 0, ETO_CLIPPED, &text, "W", 1, nullptr);
    fill(white);
    EXPECT_EQ(c.Row(1, 0, 14), "##...#..#...##");
    c.dc.SelectClipRgn(nullptr);
}

TEST(Clip, GetPixelAndSetPixelWorkInLogicalUnits) {
    MemoryCanvas c(10, 10);
    c.dc.SetViewportOrg(3, 4);
    EXPECT_EQ(c.dc.SetPixel(1, 1, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(c.At(4, 5), RGB(9, 8, 7));
    EXPECT_EQ(c.dc.GetPixel(1, 1), RGB(9, 8, 7));
    EXPECT_EQ(c.dc.GetPixel(100, 1), CLR_INVALID);
}

} // namespace
