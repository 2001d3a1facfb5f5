// The block editor on the printer: the paper's corner on the sheet's corner, moved by the
// print offsets; copies the device cannot make are printed by running the pages again; the
// printable-area frame on screen.
#include "BlockViewFixture.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/ClientDC.h"

#include <QtCore/QMarginsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

class ViewPrintTest : public BlockViewTest {
protected:
    // An A4 page at 300 dpi whose printable area is 200 x 287 mm, 5 mm from the sheet's edges.
    void SetUp() override {
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        ASSERT_TRUE(printer.CreatePrinterDC(&writer));
        MakeView(320, 240);
    }
    POINT OnPaper(double x, double y, CPrintInfo& info) {
        view->OnPrepareDC(&printer, &info);
        POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
        printer.LPtoDP(&p, 1);
        return p;
    }

    TempDir dir;
    QPdfWriter writer{QString::fromStdString(dir / "page.pdf")};
    CDC printer;
};

TEST_F(ViewPrintTest, PaperCornerLandsOnTheSheetCornerMovedByThePrintOffset) {
    CPrintInfo info;
    info.SetMaxPage(2);
    // The printable area starts 5 mm (59 pixels) into the sheet.
    const POINT corner = OnPaper(-1050.0, -1485.0, info);
    EXPECT_NEAR(corner.x, -59, 1);
    EXPECT_NEAR(corner.y, -59, 1);
    // 254 units are one inch on paper.
    const POINT inch = OnPaper(-1050.0 + 254.0, -1485.0, info);
    EXPECT_EQ(inch.x - corner.x, 300);
    design.document->printOffsetX = 100;
    design.document->printOffsetY = -50;
    const POINT moved = OnPaper(-1050.0, -1485.0, info);
    EXPECT_NEAR(moved.x - corner.x, 118, 1);
    EXPECT_NEAR(moved.y - corner.y, -59, 1);
}

TEST_F(ViewPrintTest, CopiesTheDeviceCannotMakeRunThePagesAgain) {
    CVexaroDoc& doc = *design.document;
    doc.keepCounting = 0;
    CPrintInfo info;
    info.SetMaxPage(3); // two pages a copy, and the end page
    view->copiesToRepeat = 3;
    std::vector<UINT> printed;
    for (info.m_nCurPage = 1; printed.size() < 20; ++info.m_nCurPage) {
        view->Counters(true).numbered = 7;
        view->OnPrepareDC(&printer, &info);
        if (!info.m_bContinuePrinting) {
            break;
        }
        printed.push_back(info.m_nCurPage);
        if (info.m_nCurPage == 1 && printed.size() > 1) {
            EXPECT_EQ(view->Counters(true).numbered, 0);
        }
    }
    EXPECT_EQ(printed, (std::vector<UINT>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(view->copiesToRepeat, 0);
}

TEST_F(ViewPrintTest, PrintedPagesAreCountedAndTheCellCountStartsOverEachPage) {
    CPrintInfo info;
    for (int page = 1; page <= 3; ++page) {
        view->Counters(true).cells = 5;
        view->OnPrepareDC(&printer, &info);
        view->OnDraw(&printer);
        // The page's one cell, counted afresh.
        EXPECT_EQ(view->Counters(true).cells, 1);
    }
    EXPECT_EQ(view->Counters(true).pages, 3);
    EXPECT_EQ(view->Counters(false).pages, 0);
}

TEST_F(ViewPrintTest, DirectSplitPrintingMagnifiesAndMovesThePageByTile) {
    profile.Get().WriteProfileInt("Config", "PrintDirect", 1);
    DocumentAppData& app = design.host.data;
    app.printer = {1, 300, 300, 50, 50, 2000, 2870};
    SplitPrintSettings& split = app.splitPrint;
    split.on = 1;
    split.columns = 2;
    split.rows = 2;
    for (int i : {0, 1, 4, 5}) {
        split.tiles[i] = 1;
    }
    CPrintInfo info;
    info.SetMaxPage(5);
    const POINT first = OnPaper(0.0, 0.0, info);
    EXPECT_LT(printer.GetWindowExt().cx, 254); // two tiles across: the page is magnified
    EXPECT_EQ(split.column, 0);
    info.m_nCurPage = 2;
    const POINT second = OnPaper(0.0, 0.0, info);
    EXPECT_EQ(split.column, 1);
    EXPECT_GT(first.x, second.x);
    EXPECT_EQ(first.y, second.y);
}

class PrintableFrameTest : public BlockViewTest {
protected:
    bool RedNear(double x, double y) {
        const POINT p = ToDevice(x, y);
        CClientDC dc(view);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (dc.GetPixel(p.x + dx, p.y + dy) == RGB(255, 0, 0)) {
                    return true;
                }
            }
        }
        return false;
    }
    void Paint() {
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }
};

TEST_F(PrintableFrameTest, PlainPagesShowThePrintableAreaOfAKnownPrinter) {
    host.metrics = {50, 50, 2000, 2870};
    MakeView(700, 900);
    Paint();
    EXPECT_FALSE(RedNear(0.0, -1435.0));
    host.metricsKnown = true;
    Paint();
    // (0, 0, 2000, 2870) moved by (50 - 1050, 50 - 1485).
    EXPECT_TRUE(RedNear(0.0, -1435.0));
    EXPECT_TRUE(RedNear(-1000.0, 0.0));
    EXPECT_TRUE(RedNear(1000.0, 0.0));
    EXPECT_TRUE(RedNear(0.0, 1435.0));
    EXPECT_FALSE(RedNear(0.0, 0.0));
    EXPECT_FALSE(RedNear(-1000.0, 1465.0));
    // Banner printing stretches it to the end of the paper.
    host.banner = true;
    Paint();
    EXPECT_TRUE(RedNear(-1000.0, 1465.0));
    EXPECT_FALSE(RedNear(0.0, 1435.0));
}

TEST_F(PrintableFrameTest, LabelLayoutsNeverShowIt) {
    host.metrics = {50, 50, 2000, 2870};
    host.metricsKnown = true;
    MakeView(700, 900, GridForm({{2000.0, 2870.0, {50.0}, {50.0}}}));
    Paint();
    EXPECT_FALSE(RedNear(0.0, -1435.0));
}

} // namespace

namespace {

TEST_F(BlockViewTest, PageCountOfBannersAndOfSplitPrinting) {
    MakeView(320, 240, PlainPaper(2100.0, 9000.0));
    CVexaroDoc& doc = *design.document;
    EXPECT_EQ(view->GetPrintPageCount(), 1);

    host.banner = true;
    host.metrics = {50, 40, 2000, 2870};
    const struct {
        int upright;
        int printable;
        int pages;
    } banners[] = {
        // 9000 - 40 - 2870 = 6090 left after the first page: three more pages.
        {1, 2870, 4},
        // Sideways the banner is the paper's width: 2100 - 50 - 2000 = 50 left.
        {0, 2000, 2},
        {1, 9000, 1},
        // A printer without a printable length prints one page.
        {1, 0, 1},
    };
    for (const auto& c : banners) {
        doc.upright = c.upright;
        host.metrics.printableHeight = c.upright != 0 ? c.printable : 2870;
        host.metrics.printableWidth = c.upright != 0 ? 2000 : c.printable;
        EXPECT_EQ(view->GetPrintPageCount(), c.pages) << c.upright << " " << c.printable;
    }

    host.banner = false;
    SplitPrintSettings& split = design.host.data.splitPrint;
    split.on = 1;
    split.columns = 2;
    split.rows = 3;
    split.tiles[0 + 4 * 0] = 1;
    split.tiles[2 + 4 * 1] = 1;
    split.tiles[1 + 4 * 1] = 0;
    split.tiles[0 + 4 * 3] = 1; // a column that is not chosen
    split.tiles[3 + 4 * 0] = 1; // a row that is not chosen
    EXPECT_EQ(view->GetPrintPageCount(), 2);
}

} // namespace
