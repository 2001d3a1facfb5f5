// What printing changes: bitmap or direct pages, split printing's magnification, tiles, origin
// shift, frame lines and crop marks, and the print-offset preview. A printed page at 300 dpi is
// compared with its golden image.
#include "RenderFixture.h"
#include "SheetFakes.h"
#include "engine/VxEventDefine.h"
#include "platform/print/PrintInfo.h"
#include "support/GoldenImage.h"

#include <cmath>
#include <string>

namespace {

using PrintRenderingTest = RenderFixture;

// A4 on a printer whose printable area is 2000 x 2870 at (50, 50).
class SplitPrintTest : public RenderFixture {
protected:
    SplitPrintTest() {
        doc.form.width = 2100;
        doc.form.height = 2970;
        doc.BuildPages(FALSE);
        page = doc.GetPage(0);
        PrinterPageMetrics& p = f.host.data.printer;
        p.known = 1;
        p.printableWidth = 2000;
        p.printableHeight = 2870;
        p.offsetX = 50;
        p.offsetY = 50;
    }
    SplitPrintSettings& Split(int columns, int rows, int overlap = 0) {
        SplitPrintSettings& s = f.host.data.splitPrint;
        s = SplitPrintSettings();
        s.on = 1;
        s.columns = columns;
        s.rows = rows;
        s.overlap = overlap;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                s.tiles[r + 4 * c] = 1;
            }
        }
        return s;
    }
    SplitPrintSettings& split = f.host.data.splitPrint;
    MemoryCanvas printer{4, 4};
};

TEST_F(PrintRenderingTest, OnlyPagesWithContentArePrintedAsBitmaps) {
    Canvas screen(10, 10);
    Canvas paper(10, 10, true);
    EXPECT_FALSE(doc.PrintPageAsBitmap(&screen.dc, nullptr));
    EXPECT_FALSE(doc.PrintPageAsBitmap(&paper.dc, page)) << "an empty page is drawn directly";
    EXPECT_TRUE(doc.PrintPageAsBitmap(&paper.dc, nullptr));
    AddBackground(kBlue);
    EXPECT_TRUE(doc.PrintPageAsBitmap(&paper.dc, page));
    page->SetBackground(nullptr);
    Add(Shape(0, 0, 10, 10, kRed));
    EXPECT_TRUE(doc.PrintPageAsBitmap(&paper.dc, page));
    EXPECT_FALSE(doc.PrintPageAsBitmap(&screen.dc, page));
    Config("PrintDirect", 1);
    EXPECT_FALSE(doc.PrintPageAsBitmap(&paper.dc, page));
}

TEST_F(SplitPrintTest, TheMagnificationFollowsThePrintableArea) {
    printer.dc.SetPrinting(TRUE);
    const struct {
        int columns, rows, overlap;
        int scale;
        int extent[2]; // in: the usable area magnified; out: the paper
        int scaled[2]; // the scaled mark widths
    } cases[] = {
        // (2000 - 180) x 2 = 3640 and (2870 - 180) x 2 = 5380 over 2100 x 2970.
        {2, 2, 0, 2, {3640, 5380}, {17, 17}},
        // With overlap: (2000 - 120) x 2 - 60 = 3700 and (2870 - 120) x 2 - 60 = 5440.
        {2, 2, 1, 2, {3700, 5440}, {17, 16}},
        // Three columns by two rows still magnify by two; with overlap the odd column count
        // takes off another 60 across.
        {3, 2, 1, 2, {3640, 5440}, {17, 16}},
        {4, 4, 0, 4, {7280, 10760}, {9, 8}},
    };
    for (const auto& c : cases) {
        Split(c.columns, c.rows, c.overlap);
        split.column = 0;
        split.row = 0;
        EXPECT_EQ(doc.GetTileScale(), c.scale);
        int extent[2] = {c.extent[0], c.extent[1]};
        DPoint origin;
        doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, nullptr);
        EXPECT_EQ(extent[0], 2100) << c.columns << "x" << c.rows << " overlap " << c.overlap;
        EXPECT_EQ(extent[1], 2970) << c.columns << "x" << c.rows << " overlap " << c.overlap;
        EXPECT_EQ(split.markWidthX, 30);
        EXPECT_EQ(split.scaledMarkWidthX, c.scaled[0]) << c.columns << "x" << c.rows;
        EXPECT_EQ(split.scaledMarkWidthY, c.scaled[1]) << c.columns << "x" << c.rows;
    }
}

TEST_F(SplitPrintTest, TheOriginShiftDependsOnHowThePageIsPrinted) {
    printer.dc.SetPrinting(TRUE);
    Split(2, 2);
    CPrintInfo info;
    info.m_nCurPage = 1;
    const double sx = 3640.0 / 2100.0;
    int extent[2] = {3640, 5380};
    DPoint origin;
    // Bitmap printing without the print run: the tile chosen before, top-left.
    split.column = 0;
    split.row = 0;
    doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, nullptr);
    EXPECT_NEAR(origin.x, (1050 / sx) * (2 - sx) - 50 / sx - 90 / sx, 1e-9);
    // Direct printing needs the run; bitmap printing with the run shifts nothing.
    extent[0] = 3640;
    doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, &info);
    EXPECT_EQ(origin.x, 0.0);
    EXPECT_EQ(extent[0], 3640) << "the extent is left alone";
    Config("PrintDirect", 1);
    doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, &info);
    EXPECT_NEAR(origin.x, -1050 / sx + 50 / sx + 90 / sx, 1e-9);
    EXPECT_EQ(extent[0], 2100);
    // The screen never shifts.
    Canvas screen(4, 4);
    extent[0] = 3640;
    doc.GetSplitPrintOrigin(&origin, &screen.dc, extent, &info);
    EXPECT_EQ(origin.x, 0.0);
}

TEST_F(SplitPrintTest, TileFlagsChooseThePagesInRowOrder) {
    printer.dc.SetPrinting(TRUE);
    Split(2, 2);
    std::fill(std::begin(split.tiles), std::end(split.tiles), 0);
    split.tiles[0 + 4 * 1] = 1; // row 0, column 1
    split.tiles[1 + 4 * 0] = 1; // row 1, column 0
    Config("PrintDirect", 1);
    const struct {
        UINT page;
        int column, row;
    } cases[] = {{1, 1, 0}, {2, 0, 1}, {3, -1, -1}};
    for (const auto& c : cases) {
        CPrintInfo info;
        info.m_nCurPage = c.page;
        int extent[2] = {3640, 5380};
        DPoint origin;
        doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, &info);
        EXPECT_EQ(split.column, c.column) << c.page;
        EXPECT_EQ(split.row, c.row) << c.page;
        if (c.column < 0) {
            EXPECT_EQ(origin.x, 0.0);
            EXPECT_EQ(extent[0], 3640);
            DRect tile;
            EXPECT_EQ(doc.GetTileRect(&printer.dc, &tile), 0);
        }
    }
}

TEST_F(SplitPrintTest, TilesCoverThePaperAndExtraColumnsLieBeyondIt) {
    printer.dc.SetPrinting(TRUE);
    const struct {
        int columns, rows, overlap, column, row;
        DRect tile;
    } cases[] = {
        {2, 2, 0, 0, 0, {-1050, -1485, 0, 0}},
        {2, 2, 0, 1, 1, {0, 0, 1050, 1485}},
        // Overlapping tiles reach into their neighbours by the scaled mark width (17 x 17).
        {2, 2, 1, 0, 0, {-1050, -1485, 17, 17}},
        {2, 2, 1, 1, 0, {-17, -1485, 1050, 17}},
        // Three columns over a magnification of two: tiles of 1050, the first and the last
        // half beyond the paper.
        {3, 2, 0, 0, 0, {-1050, -1485, -525, 0}},
        {3, 2, 0, 1, 0, {-525, -1485, 525, 0}},
        {3, 2, 0, 2, 1, {525, 0, 1050, 1485}},
    };
    for (const auto& c : cases) {
        Split(c.columns, c.rows, c.overlap);
        split.column = c.column;
        split.row = c.row;
        split.scaledMarkWidthX = 17;
        split.scaledMarkWidthY = 17;
        DRect tile;
        ASSERT_EQ(doc.GetTileRect(&printer.dc, &tile), 1);
        EXPECT_EQ(tile.left, c.tile.left) << c.columns << " " << c.column << "," << c.row;
        EXPECT_EQ(tile.top, c.tile.top) << c.columns << " " << c.column << "," << c.row;
        EXPECT_EQ(tile.right, c.tile.right) << c.columns << " " << c.column << "," << c.row;
        EXPECT_EQ(tile.bottom, c.tile.bottom) << c.columns << " " << c.column << "," << c.row;
    }
    Canvas screen(4, 4);
    DRect tile;
    EXPECT_EQ(doc.GetTileRect(&screen.dc, &tile), 0);
}

TEST_F(SplitPrintTest, NothingToMagnifyShiftsNothing) {
    printer.dc.SetPrinting(TRUE);
    // Columns and rows of nothing still magnify by one.
    Split(0, 0);
    EXPECT_EQ(doc.GetTileScale(), 1);
    // A printer whose metrics are not known, and a paper without size.
    Split(2, 2);
    split.column = split.row = 0;
    f.host.data.printer = PrinterPageMetrics();
    int extent[2] = {3640, 5380};
    DPoint origin{5, 5};
    doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, nullptr);
    EXPECT_EQ(origin.x, 0.0);
    EXPECT_EQ(extent[0], 3640);
    f.host.data.printer.printableWidth = 2000;
    f.host.data.printer.printableHeight = 2870;
    doc.form.width = 0;
    doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, nullptr);
    EXPECT_EQ(extent[0], 3640);
    int zero[2] = {0, 0};
    doc.form.width = 2100;
    doc.GetSplitPrintOrigin(&origin, &printer.dc, zero, nullptr);
    EXPECT_EQ(split.scaledMarkWidthX, 0);
}

// A printable width only a little over the crop marks' gap would magnify a long paper's tile
// origin past an int: such a page is printed untiled, as one without a printable area is.
TEST_F(SplitPrintTest, APageTooNarrowToTileIsNotTiled) {
    printer.dc.SetPrinting(TRUE);
    const struct {
        const char* what;
        double paperWidth;
        int printableWidth;
        bool tiled;
    } cases[] = {
        {"A4 on an A4 printer", 2100, 2000, true},
        {"a banner of 10 m across on an A4 printer", 100000, 2000, true},
        {"a banner of 10 m across on 15.1 mm of printable width", 100000, 151, false},
    };
    for (const auto& c : cases) {
        for (const bool direct : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (direct ? ", printed directly" : ", as a picture"));
            Config("PrintDirect", direct ? 1 : 0);
            doc.form.width = c.paperWidth;
            f.host.data.printer.printableWidth = c.printableWidth;
            Split(2, 2, 1);
            split.column = split.row = 0;
            CPrintInfo info;
            info.m_nCurPage = 1;
            int extent[2] = {254, 254};
            DPoint origin{5, 5};
            doc.GetSplitPrintOrigin(&origin, &printer.dc, extent, direct ? &info : nullptr);
            EXPECT_EQ(extent[0] != 254, c.tiled) << "the extent";
            EXPECT_EQ(origin.x != 0.0, c.tiled) << "the origin across";
            EXPECT_LT(std::abs(origin.x), 1 << 28);
            EXPECT_LT(std::abs(origin.y), 1 << 28);
        }
    }
}

TEST_F(SplitPrintTest, TileMarksShowCutLinesAndCropMarks) {
    doc.form.width = 400;
    doc.form.height = 300;
    Split(2, 2);
    split.column = split.row = 0; // the tile (-200, -150) .. (0, 0)
    split.frame = 1;
    split.cropMarks = 1;
    split.scaledMarkWidthX = 10;
    split.scaledMarkWidthY = 10;
    CVxEventDefine env;
    Canvas paper(600, 400, true);
    EXPECT_EQ(doc.DrawTileMarks(&paper.dc, nullptr), 0) << "marks need the environment";
    ASSERT_EQ(doc.DrawTileMarks(&paper.dc, &env), 1);
    const COLORREF black = RGB(0, 0, 0);
    // The paper's edge is solid, the cut between tiles dotted.
    EXPECT_EQ(paper.AtLogical(-100, -150), black);
    EXPECT_EQ(paper.AtLogical(-101, -150), black);
    int dots = 0;
    for (int y = -140; y < -10; ++y) {
        dots += paper.AtLogical(0, y) == black;
    }
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 110);
    // Top-left crop marks: along the top edge from -230 to -210 and down at -210; centre
    // marks across the middle of each edge.
    EXPECT_EQ(paper.AtLogical(-225, -150), black);
    EXPECT_EQ(paper.AtLogical(-210, -170), black);
    EXPECT_EQ(paper.AtLogical(-200, -170), black);
    EXPECT_EQ(paper.AtLogical(-240, -150), kWhite);
    EXPECT_EQ(paper.AtLogical(-200, -85), black); // the left edge's centre mark
    // A screen draws none.
    Canvas screen(600, 400);
    EXPECT_EQ(doc.DrawTileMarks(&screen.dc, &env), 0);
}

TEST_F(PrintRenderingTest, TheOffsetPreviewShowsEveryLabelWithoutHandles) {
    doc.form = GridForm({{100, 80, {20, 200}, {50}}});
    doc.form.width = 400;
    doc.form.height = 300;
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    doc.GetPage(0)->AddPart(Shape(-30, -20, 30, 20, kRed));
    doc.GetPage(1)->AddPart(Shape(-30, -20, 30, 20, kRed));
    doc.selectedLabels = 1;
    doc.printFlags = {1, 0};
    CVxEventDefine env;
    f.host.editorEnvironment = &env;
    Canvas canvas(500, 400);
    doc.DrawOffsetPreview(&canvas.dc);
    // Label 0 at (20, 50) on the paper: its centre is (-200 + 70, -150 + 90).
    EXPECT_EQ(canvas.AtLogical(-130, -60), kRed);
    // Label 1 is not printed: grey.
    EXPECT_EQ(canvas.AtLogical(50, -60), RGB(192, 192, 192));
    EXPECT_EQ(canvas.AtLogical(-150, 100), kWhite);
    EXPECT_EQ(canvas.AtLogical(-200, 0), RGB(0, 0, 0)) << "the paper's edge";
    EXPECT_EQ(env.hideHandles, 0);
    doc.printFlags = {1};
    EXPECT_THROW(doc.DrawOffsetPreview(&canvas.dc), CInvalidArgException);
    EXPECT_EQ(env.hideHandles, 0) << "cleared however the preview ends";
}

// A postcard (100 x 148 mm) printed at 300 dpi: a soft-edged background under rectangles and
// ellipses, one of them turned off for printing.
TEST_F(PrintRenderingTest, APrintedPageMatchesItsGoldenImage) {
    doc.form.width = 1000;
    doc.form.height = 1480;
    doc.BuildPages(FALSE);
    page = doc.GetPage(0);
    TestBackground* b = Background(-500, -740, 500, 740, RGB(255, 236, 200));
    b->edgeBlur = 3;
    page->SetBackground(b);
    Add(Shape(-400, -640, 400, -340, RGB(40, 90, 200)));
    Add(Shape(-300, -200, 300, 200, RGB(230, 60, 60), true));
    Add(Shape(-100, -100, 100, 100, RGB(250, 250, 250), true));
    Add(Shape(-420, 300, -20, 620, RGB(30, 160, 80)));
    Add(Shape(60, 300, 420, 620, RGB(240, 180, 0), true));
    Add(Shape(-480, -720, 480, 720, RGB(0, 0, 0)))->noPrint = 1;
    PrinterPaper canvas(1000, 1480);
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "document/printed-postcard-300dpi.png"));
}

} // namespace
