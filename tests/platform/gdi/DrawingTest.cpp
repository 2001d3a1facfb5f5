/*
 * Draws on small in-memory canvases and compares single pixels or whole rows with the exact result
 * expected of GDI. Row(y, from, to) yields one character per pixel, with column to left out: '.'
 * is white, '#' black and 'o' stands for the other colours drawn here. The tests make their own
 * canvas, and the table-driven ones a new one per entry, so no context state passes from one case
 * to the next. Pens and brushes are mostly locals that are selected by pointer and have to be
 * deselected before they are destroyed.
 */
#include "GdiTestSupport.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Drawing, LinesLeaveOutTheirEndPoint) {
    MemoryCanvas c(20, 4);
    c.dc.MoveTo(2, 1);
    c.dc.LineTo(8, 1);
    // The line covers x 2..7, six pixels; column 8, the end point, stays white.
    EXPECT_EQ(c.Row(1, 0, 10), "..######..");
    // The position still moves to the end point, so a following LineTo starts on the pixel left
    // out here and joined lines have neither a gap nor a pixel drawn twice.
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(8, 1));
}

TEST(Drawing, RectanglesLeaveOutTheirRightAndBottomEdges) {
    MemoryCanvas c(12, 8);
    CBrush grey(RGB(128, 128, 128));
    c.dc.SelectObject(&grey);
    // Right 6 and bottom 5 are exclusive: the border runs over x 1..5 and y 1..4, which leaves x
    // 2..4 and y 2..3 to the brush.
    c.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Row(0, 0, 8), "........");
    EXPECT_EQ(c.Row(1, 0, 8), ".#####..");
    EXPECT_EQ(c.Row(2, 0, 8), ".#ooo#..");
    EXPECT_EQ(c.Row(4, 0, 8), ".#####..");
    EXPECT_EQ(c.Row(5, 0, 8), "........");
    // Without a pen the fill is one pixel smaller again.
    c.Clear(RGB(255, 255, 255));
    c.dc.SelectStockObject(NULL_PEN);
    // The grey brush is still selected. The fill now covers x 1..4 and y 1..3, so row 4, which
    // held the bottom border before, stays white.
    c.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Row(1, 0, 8), ".oooo...");
    EXPECT_EQ(c.Row(3, 0, 8), ".oooo...");
    EXPECT_EQ(c.Row(4, 0, 8), "........");
}

TEST(Drawing, PolygonsFillByTheContextsFillMode) {
    // A five-pointed star: its centre is outside in alternate mode, inside in winding mode.
    const POINT star[] = {{20, 2}, {32, 38}, {2, 14}, {38, 14}, {8, 38}};
    // The outline goes around the centre twice in the same direction. A ray from there crosses an
    // even number of edges, which ALTERNATE counts as outside, while the winding number of two is
    // not zero, which WINDING counts as inside.
    for (int mode : {ALTERNATE, WINDING}) {
        MemoryCanvas c(40, 40);
        c.dc.SelectStockObject(NULL_PEN);
        c.dc.SelectStockObject(BLACK_BRUSH);
        c.dc.SetPolyFillMode(mode);
        c.dc.Polygon(star, 5);
        EXPECT_EQ(c.At(20, 22), mode == WINDING ? RGB(0, 0, 0) : RGB(255, 255, 255));
        // This pixel lies in the top point of the star, which the outline surrounds once, so both
        // modes fill it.
        EXPECT_EQ(c.At(20, 6), RGB(0, 0, 0));
    }
}

TEST(Drawing, InvertingOperationsTwiceLeaveTheImageUnchanged) {
    const POINT tri[] = {{3, 3}, {30, 8}, {10, 25}};
    // Each entry runs twice on the same context, so the second run starts with whatever the first
    // left selected. Entries with a local pen or brush select a stock object at the end, because
    // the local is destroyed when the lambda returns.
    const std::pair<const char*, std::function<void(CDC&)>> draws[] = {
        {"xor line",
         [](CDC& dc) {
             dc.SelectStockObject(WHITE_PEN);
             dc.SetROP2(R2_XORPEN);
             // The first run ends at (30, 20); without this move the second would start there and
             // miss the pixels it has to restore.
             dc.MoveTo(1, 1);
             dc.LineTo(30, 20);
         }},
        {"xor dotted rectangle",
         [](CDC& dc) {
             CPen pen(PS_DOT, 0, RGB(255, 255, 255));
             dc.SelectObject(&pen);
             dc.SelectStockObject(NULL_BRUSH);
             dc.SetROP2(R2_XORPEN);
             dc.Rectangle(2, 2, 28, 20);
             dc.SelectStockObject(BLACK_PEN);
         }},
        {"not-xor ellipse",
         [](CDC& dc) {
             CPen pen(PS_SOLID, 3, RGB(10, 200, 30));
             dc.SelectObject(&pen);
             dc.SelectStockObject(NULL_BRUSH);
             // R2_NOTXORPEN writes the complement of pen xor pixel. For red, pen 10 on pixel 40
             // gives 34, complemented 221; the second run gives 215, complemented 40 again.
             dc.SetROP2(R2_NOTXORPEN);
             dc.Ellipse(4, 4, 30, 26);
             dc.SelectStockObject(BLACK_PEN);
         }},
        {"xor filled polygon",
         [tri](CDC& dc) {
             CBrush brush(RGB(90, 30, 200));
             dc.SelectObject(&brush);
             dc.SelectStockObject(NULL_PEN);
             dc.SetROP2(R2_XORPEN);
             dc.Polygon(tri, 3);
             dc.SelectStockObject(WHITE_BRUSH);
         }},
        {"R2_NOT rectangle",
         [](CDC& dc) {
             // R2_NOT inverts the destination whatever the pen and brush colours are, so the
             // default objects will do.
             dc.SetROP2(R2_NOT);
             dc.Rectangle(5, 5, 25, 15);
         }},
        {"focus rectangle",
         [](CDC& dc) {
             const RECT r{3, 4, 29, 22};
             dc.DrawFocusRect(&r);
         }},
        {"inverted rectangle",
         [](CDC& dc) {
             const RECT r{3, 4, 29, 22};
             dc.InvertRect(&r);
         }},
        {"pattern inversion",
         [](CDC& dc) {
             CBrush hatch(HS_DIAGCROSS, RGB(200, 100, 0));
             dc.SelectObject(&hatch);
             // PATINVERT xors the pattern into the image, so the hatch must fall on the same
             // pixels in both runs; a pattern that moved between calls would leave marks.
             dc.PatBlt(2, 2, 25, 18, PATINVERT);
             dc.SelectStockObject(WHITE_BRUSH);
         }},
        {"destination inversion", [](CDC& dc) { dc.PatBlt(2, 2, 25, 18, DSTINVERT); }},
    };
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        MemoryCanvas c(32, 28);
        // A background with every kind of pixel.
        for (int y = 0; y < 28; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Red reaches 31 * 8 = 248 and green 27 * 9 = 243, so both fit a byte; the product
                // reaches 837 and is masked for blue.
                c.bitmap.Image()->setPixel(x, y, qRgb(x * 8, y * 9, (x * y) & 0xFF));
            }
        }
        // A deep copy, so that drawing on the canvas cannot change the reference.
        const QImage before = c.Image().copy();
        draw(c.dc);
        // Without this check a call that draws nothing would pass as well.
        EXPECT_NE(c.Image(), before);
        draw(c.dc);
        EXPECT_EQ(c.Image(), before);
    }
}

// The cosmetic dash patterns in pixels, starting with a dash at the line's start.
TEST(Drawing, CosmeticDashStylesDrawTheWindowsPatterns) {
    // The dashed patterns repeat every 24 pixels, PS_DOT every 6, so 48 pixels show whole periods:
    // PS_DASH is 18 on and 6 off, PS_DASHDOT 9 on, 6 off, 3 on, 6 off.
    const std::pair<int, const char*> styles[] = {
        {PS_SOLID, "################################################"},
        {PS_DASH, "##################......##################......"},
        {PS_DOT, "###...###...###...###...###...###...###...###..."},
        {PS_DASHDOT, "#########......###......#########......###......"},
        {PS_DASHDOTDOT, "#########...###...###...#########...###...###..."},
    };
    for (const auto& [style, expected] : styles) {
        SCOPED_TRACE(style);
        MemoryCanvas c(60, 3);
        CPen pen(style, 0, RGB(0, 0, 0));
        c.dc.SelectObject(&pen);
        // In this mode the gaps keep the canvas's own pixels, so the row records the dashes alone.
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.MoveTo(0, 1);
        c.dc.LineTo(48, 1);
        EXPECT_EQ(c.Row(1, 0, 48), expected);
        // The pen is declared after the canvas and so destroyed before it; the stock pen takes its
        // place in the context first.
        c.dc.SelectStockObject(BLACK_PEN);
    }
}

TEST(Drawing, OpaqueBackgroundFillsTheGapsOfDashes) {
    MemoryCanvas c(30, 3);
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    // OPAQUE is the mode a context starts with, so setting the colour is enough: x 3..5 and 9..11
    // turn blue. The row only shows 'o' there, hence the exact colour check at x 4.
    c.dc.SetBkColor(RGB(0, 0, 255));
    c.dc.MoveTo(0, 1);
    c.dc.LineTo(12, 1);
    EXPECT_EQ(c.Row(1, 0, 12), "###ooo###ooo");
    EXPECT_EQ(c.At(4, 1), RGB(0, 0, 255));
    c.dc.SelectStockObject(BLACK_PEN);
}

TEST(Drawing, HatchBrushesDrawTheirPatternInBrushAndBackgroundColours) {
    // Each entry is one 8x8 tile, top row first. Straight lines lie in row 4 and column 4, not at
    // the tile's edge.
    const std::pair<int, std::array<const char*, 8>> hatches[] = {
        {HS_HORIZONTAL,
         {"........", "........", "........", "........", "########", "........", "........",
          "........"}},
        {HS_VERTICAL,
         {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...",
          "....#..."}},
        {HS_FDIAGONAL,
         {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
          ".......#"}},
        {HS_BDIAGONAL,
         {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......",
          "#......."}},
        {HS_CROSS,
         {"....#...", "....#...", "....#...", "....#...", "########", "....#...", "....#...",
          "....#..."}},
        {HS_DIAGCROSS,
         {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
          "#......#"}},
    };
    for (const auto& [hatch, rows] : hatches) {
        SCOPED_TRACE(hatch);
        MemoryCanvas c(16, 16);
        CBrush brush(hatch, RGB(0, 0, 0));
        const RECT r{0, 0, 16, 16};
        c.dc.FillRect(&r, &brush);
        // The area holds two tiles each way, so row 12 must equal tile row 4 and both halves of a
        // row must match: the pattern repeats every 8 pixels from the canvas origin.
        for (int y = 0; y < 16; ++y) {
            EXPECT_EQ(c.Row(y, 0, 8), rows[static_cast<size_t>(y % 8)]) << "row " << y;
            EXPECT_EQ(c.Row(y, 8, 16), rows[static_cast<size_t>(y % 8)]) << "row " << y;
        }
    }
}

TEST(Drawing, HatchGapsTakeTheBackgroundColourOnlyWhenOpaque) {
    MemoryCanvas c(8, 8);
    c.Clear(RGB(0, 255, 0));
    CBrush brush(HS_HORIZONTAL, RGB(255, 0, 0));
    const RECT r{0, 0, 8, 8};
    // The colour is set before the transparent fill to show that the mode decides: pixel (0, 0), a
    // gap, keeps its green until the same fill is repeated in OPAQUE mode. Row 4 holds the hatch
    // line.
    c.dc.SetBkColor(RGB(0, 0, 255));
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.FillRect(&r, &brush);
    EXPECT_EQ(c.At(0, 4), RGB(255, 0, 0));
    EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
    c.dc.SetBkMode(OPAQUE);
    c.dc.FillRect(&r, &brush);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
}

TEST(Drawing, MirroredMappingDrawsMirrored) {
    MemoryCanvas c(20, 20);
    // The mode comes first because the fixed mapping modes ignore new extents. With these values
    // device x = 20 - 2 * x and device y = 2 * y, so logical x 1 goes to 18 and x 4 to 12.
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(10, 10);
    c.dc.SetViewportExt(-20, 20);
    c.dc.SetViewportOrg(20, 0);
    // Logical (1, 1)-(4, 3) lands at device x 12..17, y 2..5.
    c.dc.FillSolidRect(1, 1, 3, 2, RGB(0, 0, 0));
    EXPECT_EQ(c.Row(3, 10, 20), "..######..");
    EXPECT_EQ(c.At(12, 1), RGB(255, 255, 255));
    EXPECT_EQ(c.At(12, 2), RGB(0, 0, 0));
    EXPECT_EQ(c.At(12, 6), RGB(255, 255, 255));
    RECT box;
    // The clip box comes back in logical units, 20 device pixels making 10, and with left below
    // right in spite of the mirroring.
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 10, 10));
}

TEST(Drawing, SaveAndRestoreBringBackStateAndObjects) {
    MemoryCanvas c(4, 4);
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    const int saved = c.dc.SaveDC();
    c.dc.SelectObject(&red);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetTextColor(RGB(1, 2, 3));
    c.dc.IntersectClipRect(0, 0, 1, 1);
    // A second level on top of the first: the text colour set before it must survive its restore,
    // the background mode set after it must not.
    c.dc.SaveDC();
    c.dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(c.dc.RestoreDC(-1));
    EXPECT_EQ(c.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(c.dc.GetTextColor(), RGB(1, 2, 3));
    // Going back to the first level undoes the pen, mapping mode, text colour and clipping
    // together. It also takes the local pen out of the context before the pen is destroyed.
    EXPECT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_EQ(c.dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(c.dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_NE(c.dc.GetCurrentPen(), &red);
    RECT box;
    c.dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 4, 4));
    // Restoring a level uses it up, so the same number is no longer valid.
    EXPECT_FALSE(c.dc.RestoreDC(saved));
}

} // namespace
