// The whole-sheet pass: which cells are drawn with which page, in which mode, directly or
// through an offscreen image, the current-label marks and the drawing tallies.
#include "document/SheetRenderer.h"

#include "DesignBuilder.h"
#include "RenderFakes.h"
#include "SheetFakes.h"
#include "engine/VxEventDefine.h"
#include "platform/base/Profile.h"
#include "support/GoldenImage.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "text/TextSample.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);

class SheetRendererTest : public ::testing::Test {
protected:
    SheetRendererTest() { GetUserProfile().SetPath(dir / "Vexarin.ini"); }
    ~SheetRendererTest() override { GetUserProfile().SetPath(""); }

    void Config(LPCSTR key, int value) { GetUserProfile().WriteProfileInt("Config", key, value); }
    // A grid form on paper of width × height; shapes[i] is group i's label shape.
    void UseGrid(double width, double height, const std::vector<GroupSpec>& groups, int groupDesign,
                 const std::vector<int>& shapes = {}) {
        CSheetForm form = GridForm(groups);
        form.width = width;
        form.height = height;
        for (size_t i = 0; i < shapes.size(); ++i) {
            std::get<CSheetFormItem>(form.items[i]).shape = shapes[i];
        }
        doc.form = form;
        doc.groupDesign = groupDesign;
        doc.BuildPages(FALSE);
    }
    // A shape covering page's cell, grown by grow units on every side.
    TestShape* Fill(int page, COLORREF colour, bool ellipse = false, double grow = 0) {
        const DRect cell = doc.GetCellRect(doc.GetPage(page));
        TestShape* shape = Shape(cell.left - grow, cell.top - grow, cell.right + grow,
                                 cell.bottom + grow, colour, ellipse);
        doc.GetPage(page)->AddPart(shape);
        return shape;
    }

    // The sheet printed on an A4 page at 300 dpi without margins into a PDF file in dir.
    QString PrintToPdf(const char* name) {
        const QString pdf = QString::fromStdString(dir / name);
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        CDC dc;
        EXPECT_TRUE(dc.CreatePrinterDC(&writer));
        dc.StartDoc("labels");
        dc.StartPage();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetViewportOrg(dc.GetDeviceCaps(HORZRES) / 2, dc.GetDeviceCaps(VERTRES) / 2);
        dc.SetViewportExt(300, 300);
        dc.SetWindowExt(254, 254);
        doc.DrawSheet(&dc, &site);
        dc.EndPage();
        dc.EndDoc();
        return pdf;
    }

    TempDir dir;
    RenderPartKinds kinds;
    DesignFixture design;
    CVexaroDoc& doc = *design.document;
    FakeSheetSite site;
};

} // namespace

TEST(FitRenderToResolutionTest, HalvesSizeAndResolutionUntilNeitherAxisIsFinerThanAsked) {
    struct Case {
        int dpiX, dpiY, res;
        int width, height;
        int wantDpiX, wantDpiY, wantWidth, wantHeight;
    };
    const Case cases[] = {
        {1440, 720, 400, 4000, 2000, 360, 180, 1000, 500},
        {1200, 1200, 800, 3001, 3001, 600, 600, 1500, 1500},
        {1200, 1200, 400, 3000, 3000, 300, 300, 750, 750},
        {400, 400, 400, 100, 100, 400, 400, 100, 100},
        {96, 96, 400, 794, 1123, 96, 96, 794, 1123},
    };
    for (const Case& c : cases) {
        int w = c.width, h = c.height, dx = c.dpiX, dy = c.dpiY;
        FitRenderToResolution(w, h, dx, dy, c.res);
        EXPECT_EQ(dx, c.wantDpiX) << c.dpiX << " " << c.res;
        EXPECT_EQ(dy, c.wantDpiY) << c.dpiY << " " << c.res;
        EXPECT_EQ(w, c.wantWidth);
        EXPECT_EQ(h, c.wantHeight);
    }
}

TEST_F(SheetRendererTest, GroupDesignDrawsTheGroupsPageOnEveryLabelAndMarksTheCurrentLabel) {
    // 2 × 3 labels and 1 × 1: seven cells, the first page six times, the second once.
    UseGrid(600, 400, {{100, 80, {20, 140}, {20, 120, 220}}, {150, 150, {300}, {20}}}, 1);
    TestShape* first = Fill(0, kRed);
    TestShape* second = Fill(1, kBlue);
    site.currentPage = doc.GetPage(0);
    site.currentLabel = 4; // row 2, column 0: (20, 220)
    PaperCanvas canvas(600, 400);
    doc.DrawSheet(&canvas.dc, &site);
    EXPECT_EQ(first->draws, 6);
    EXPECT_EQ(second->draws, 1);
    EXPECT_EQ(site.screenCells, std::vector<int>(7, 1));
    EXPECT_EQ(site.clears, 1);
    // Only the current label has the thick outline, although every label shows its page.
    EXPECT_EQ(canvas.At(19, 260), kBlack);
    EXPECT_TRUE(canvas.IsWhite(19, 160));
    EXPECT_TRUE(canvas.IsWhite(19, 60));
    EXPECT_EQ(canvas.At(70, 260), kRed);
    EXPECT_EQ(canvas.At(375, 95), kBlue);
}

TEST_F(SheetRendererTest, OnePagePerLabelMarksTheLabelOfTheCurrentPage) {
    UseGrid(600, 400, {{100, 80, {20, 140}, {20}}}, 0);
    TestShape* first = Fill(0, kRed);
    TestShape* second = Fill(1, kBlue);
    site.currentPage = doc.GetPage(1);
    site.currentLabel = 0; // the page decides in this walk
    PaperCanvas canvas(600, 400);
    doc.DrawSheet(&canvas.dc, &site);
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(second->draws, 1);
    EXPECT_TRUE(canvas.IsWhite(19, 60));
    EXPECT_EQ(canvas.At(139, 60), kBlack);
}

TEST_F(SheetRendererTest, LabelsLeftOutOfASelectionShowGreyOnScreenAndNothingOnPaper) {
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "screen");
        UseGrid(600, 400, {{100, 80, {20, 140, 260}, {20}}}, 0);
        Config("PrintDirect", 1);
        TestShape* left = Fill(2, kRed);
        doc.selectedLabels = 1;
        doc.printFlags = {1, 1, 0};
        site = FakeSheetSite();
        PaperCanvas canvas(600, 400, printing);
        doc.DrawSheet(&canvas.dc, &site);
        EXPECT_EQ(left->draws, 0);
        // Counted all the same, as not printed.
        EXPECT_EQ(printing ? site.printedCells : site.screenCells, (std::vector<int>{1, 1, 0}));
        if (printing) {
            EXPECT_TRUE(canvas.IsWhite(310, 60));
        } else {
            EXPECT_EQ(canvas.At(310, 60), kGrey);
        }
    }
}

TEST_F(SheetRendererTest, APrintedLabelOutsideThePrintFlagsIsAnInternalError) {
    UseGrid(600, 400, {{100, 80, {20, 140, 260}, {20}}}, 0);
    doc.selectedLabels = 1;
    doc.printFlags = {1, 1};
    PaperCanvas canvas(600, 400);
    EXPECT_THROW(doc.DrawSheet(&canvas.dc, &site), CInvalidArgException);
}

TEST_F(SheetRendererTest, QuickMarkPassRedrawsOnlyTheOutlinesOfTheOldAndNewCurrentLabel) {
    UseGrid(600, 400, {{100, 80, {20, 140}, {20}}}, 0);
    TestShape* first = Fill(0, kRed);
    TestShape* second = Fill(1, kBlue);
    PaperCanvas canvas(600, 400);
    site.currentPage = doc.GetPage(1);
    doc.DrawSheet(&canvas.dc, &site);
    ASSERT_EQ(canvas.At(139, 60), kBlack);
    // A click made label 0 current.
    site.currentPage = doc.GetPage(0);
    site.previousLabel = 1;
    site.quickMark = true;
    doc.DrawSheet(&canvas.dc, &site);
    EXPECT_FALSE(site.quickMark);
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(second->draws, 1);
    EXPECT_TRUE(canvas.IsWhite(139, 60));
    EXPECT_EQ(canvas.At(140, 60), kBlack);
    EXPECT_EQ(canvas.At(19, 60), kBlack);
    EXPECT_EQ(canvas.At(180, 60), kBlue);
}

TEST_F(SheetRendererTest, PrintingThroughImagesLeavesEmptyPagesToDirectDrawing) {
    UseGrid(600, 400, {{100, 80, {20, 140}, {20}}}, 0);
    Config("PrintDirect", 0);
    CVxEventDefine env;
    site.env = &env;
    {
        PaperCanvas canvas(600, 400, true);
        doc.DrawSheet(&canvas.dc, &site);
        int extent[2];
        EXPECT_FALSE(env.GetExtent(extent));
    }
    Fill(1, kBlue);
    PaperCanvas canvas(600, 400, true);
    doc.DrawSheet(&canvas.dc, &site);
    int extent[2];
    ASSERT_TRUE(env.GetExtent(extent));
    EXPECT_EQ(extent[0], 96);
    EXPECT_EQ(extent[1], 96);
    EXPECT_EQ(canvas.At(141, 21), kBlue);
    EXPECT_EQ(canvas.At(238, 98), kBlue);
    EXPECT_TRUE(canvas.IsWhite(139, 60));
    EXPECT_TRUE(canvas.IsWhite(190, 101));
}

TEST_F(SheetRendererTest, ImagePrintingMatchesDirectPrintingOverSeveralBands) {
    // 1400 × 1300 pixels of three bytes make two bands of about five megabytes.
    UseGrid(1500, 1400, {{1400, 1300, {50}, {50}}}, 0, {1});
    Fill(0, kRed, true);
    Fill(0, kBlue, false, -300);
    Config("PrintFrame", 0);
    Config("PrintDirect", 1);
    PaperCanvas direct(1500, 1400, true);
    doc.DrawSheet(&direct.dc, &site);
    Config("PrintDirect", 0);
    PaperCanvas image(1500, 1400, true);
    doc.DrawSheet(&image.dc, &site);
    int differing = 0;
    for (int y = 0; y < 1400; ++y) {
        for (int x = 0; x < 1500; ++x) {
            differing += direct.At(x, y) != image.At(x, y);
        }
    }
    EXPECT_LT(differing, 200);
    EXPECT_EQ(image.At(750, 700), kBlue);
    EXPECT_EQ(image.At(750, 250), kRed);
    EXPECT_EQ(image.At(750, 650), kBlue);
    EXPECT_EQ(image.At(750, 750), kBlue);
}

TEST_F(SheetRendererTest, AnImagePrintedCellReachesAsFarAsItsMarginOrTheBleed) {
    struct Case {
        UINT radius;
        int bleed;
        int reach; // units beyond the label
    };
    // The bleed grows a label without margin by 3 mm; a label's own margin stays as it is.
    const Case cases[] = {{0, 0, 0}, {0, 1, 30}, {1000, 0, 10}, {1000, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.bleed));
        UseGrid(600, 400, {{100, 80, {100}, {100}, c.radius}}, 0);
        Config("PrintDirect", 0);
        Config("PrintFrame", 0);
        Fill(0, kRed, false, 60);
        site.bleed = c.bleed;
        PaperCanvas canvas(600, 400, true);
        doc.DrawSheet(&canvas.dc, &site);
        EXPECT_EQ(canvas.At(100 - c.reach, 140), kRed);
        EXPECT_TRUE(canvas.IsWhite(100 - c.reach - 2, 140));
        EXPECT_EQ(canvas.At(199 + c.reach, 140), kRed);
        EXPECT_TRUE(canvas.IsWhite(199 + c.reach + 2, 140));
    }
}

TEST_F(SheetRendererTest, LabelsThatTouchExactlyKeepTheirOwnEdges) {
    // Two labels side by side, each with a part that reaches 10 units into its neighbour.
    UseGrid(600, 400, {{100, 80, {20, 120}, {20}}}, 0);
    Config("PrintFrame", 0);
    Fill(0, kRed, false, 10);
    Fill(1, kBlue, false, 10);
    for (const int direct : {1, 0}) {
        for (const bool printing : {false, true}) {
            SCOPED_TRACE(std::string(direct ? "direct" : "image") +
                         (printing ? " printer" : " screen"));
            Config("PrintDirect", direct);
            PaperCanvas canvas(600, 400, printing);
            doc.DrawSheet(&canvas.dc, &site);
            EXPECT_EQ(canvas.At(118, 60), kRed);
            EXPECT_EQ(canvas.At(121, 60), kBlue);
            if (printing) {
                EXPECT_EQ(canvas.At(119, 60), kRed);
                EXPECT_EQ(canvas.At(120, 60), kBlue);
            }
        }
    }
}

TEST_F(SheetRendererTest, PlainPaperDrawsItsFirstPageOverTheWholePaper) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindPlain;
    doc.form.width = 600;
    doc.form.height = 400;
    doc.BuildPages(FALSE);
    TestShape* shape = Fill(0, kBlue, false, 10);
    doc.selectedLabels = 1;
    doc.printFlags = {0};
    for (const int direct : {1, 0}) {
        Config("PrintDirect", direct);
        site = FakeSheetSite();
        PaperCanvas canvas(600, 400, true);
        doc.DrawSheet(&canvas.dc, &site);
        EXPECT_EQ(canvas.At(0, 0), kBlue);
        EXPECT_EQ(canvas.At(599, 399), kBlue);
        EXPECT_EQ(site.printedCells, std::vector<int>{0});
    }
    EXPECT_EQ(shape->draws, 2);
}

TEST_F(SheetRendererTest, BlockEditorDrawsItsOwnPageOnScreenAndTheWholeSheetOnPaper) {
    UseGrid(600, 400, {{200, 200, {20, 300}, {20}}}, 0, {1});
    Config("PrintDirect", 1);
    TestBackground* background = Background(-100, -100, 100, 100, kBlue);
    doc.GetPage(1)->SetBackground(background);
    TestShape* first = Fill(0, kRed);
    TestShape* second = Fill(1, kRed);
    site.currentPage = doc.GetPage(1);
    {
        PaperCanvas canvas(600, 400);
        doc.DrawLayout(&canvas.dc, &site);
        EXPECT_EQ(first->draws, 0);
        EXPECT_EQ(second->draws, 1);
        EXPECT_TRUE(background->calls.empty());
        EXPECT_TRUE(site.screenCells.empty());
    }
    // On paper round labels are clipped to their rectangle and their corners painted white.
    PaperCanvas canvas(600, 400, true);
    doc.DrawLayout(&canvas.dc, &site);
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(second->draws, 2);
    EXPECT_EQ(site.printedCells, (std::vector<int>{1, 1}));
    EXPECT_EQ(canvas.At(120, 120), kRed);
    EXPECT_TRUE(canvas.IsWhite(25, 25));
    EXPECT_TRUE(canvas.IsWhite(305, 215));
}

TEST_F(SheetRendererTest, RoundLabelsPrintedToAPdfAreClippedByTheirOutlines) {
    // Six elliptic labels that touch, on an A4 sheet, each filled past its edges.
    UseGrid(2100, 2970, {{600, 400, {100, 700, 1300}, {100, 500}}}, 0, {1});
    Config("PrintFrame", 0);
    Config("PrintDirect", 1);
    for (int page = 0; page < doc.GetPageCount(); ++page) {
        Fill(page, kBlack, false, 40);
    }
    const QString pdf = PrintToPdf("round.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An ellipse's rows of pixels at 300 dpi take about 25 KB; its outline a few hundred bytes.
    EXPECT_LT(InflatedPdfStreams(file.readAll()).size(), 12000);

    const QImage page = RenderedPdfPage(pdf, QString::fromStdString(dir.path().string()), 300);
    if (page.isNull()) {
        GTEST_SKIP() << "pdftoppm is missing";
    }
    // Paper units of 0.1 mm to page pixels.
    auto gray = [&](double x, double y) {
        return qGray(page.pixel(static_cast<int>(x * 300 / 254), static_cast<int>(y * 300 / 254)));
    };
    EXPECT_LT(gray(400, 300), 64) << "the first label's middle";
    EXPECT_LT(gray(1600, 700), 64) << "the last label's middle";
    EXPECT_GT(gray(115, 115), 192) << "the first label's corner";
    EXPECT_GT(gray(700, 130), 192) << "between the first two labels";
    EXPECT_GT(gray(1000, 950), 192) << "below the labels";
}

// Smoothed edges would make a black label a colour picture: on paper it is drawn with hard
// edges and goes at one bit a pixel. A label with colour is drawn again smoothed and keeps the
// colour form, and its page's later labels are drawn smoothed at once.
TEST_F(SheetRendererTest, BlackLabelsPrintAsExactDotsAndColouredOnesKeepTheirSmoothing) {
    const struct {
        const char* name;
        COLORREF colour;
        bool oneBit;
        int draws; // two labels of one page
    } cases[] = {
        {"black", kBlack, true, 2},
        {"red", kRed, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseGrid(2100, 2970, {{600, 400, {100, 700}, {100}}}, 1);
        Config("PrintFrame", 0);
        Config("PrintDirect", 0);
        TestShape* triangle = Fill(0, c.colour);
        triangle->smoothTriangle = true;
        const QString pdf = PrintToPdf((std::string(c.name) + ".pdf").c_str());
        EXPECT_EQ(triangle->draws, c.draws);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.contains("/BitsPerComponent 1"), c.oneBit);
        EXPECT_EQ(bytes.contains("/BitsPerComponent 8"), !c.oneBit);
        // Either form keeps the pixels as they were drawn.
        EXPECT_FALSE(bytes.contains("/DCTDecode"));

        const QImage page = RenderedPdfPage(pdf, QString::fromStdString(dir.path().string()), 300);
        if (page.isNull()) {
            GTEST_SKIP() << "pdftoppm is missing";
        }
        // Paper units of 0.1 mm to page pixels: the middle of the second label's triangle.
        const QRgb middle = page.pixel(1000 * 300 / 254, 400 * 300 / 254);
        EXPECT_NEAR(qRed(middle), GetRValue(c.colour), 24);
        EXPECT_NEAR(qGreen(middle), GetGValue(c.colour), 24);
        EXPECT_GT(qGray(page.pixel(720 * 300 / 254, 120 * 300 / 254)), 192) << "beside its tip";
    }
}

// Like black labels printed as pictures put one picture in the page, which draws it at every
// label, also where the page cuts the sheet's outer labels (paper wider than the page, as a
// printer's margins cut an A4 sheet): a page of address labels stays a few kilobytes.
TEST_F(SheetRendererTest, LikeLabelsCutByThePageEdgesShareOnePictureInThePage) {
    UseGrid(2300, 2970, {{700, 400, {50, 800, 1550}, {100, 600, 1100}}}, 1);
    Config("PrintFrame", 0);
    Config("PrintDirect", 0);
    Fill(0, kBlack, true, -60);
    const QString pdf = PrintToPdf("alike.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("/BitsPerComponent 1"));
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
}

TEST_F(SheetRendererTest, AnA4SheetOfLabelsAtFullSize) {
    // Six rectangular labels above nine elliptic ones, one page each, shown at 96 dpi.
    UseGrid(2100, 2970,
            {{860, 480, {150, 1090}, {120, 650, 1180}},
             {600, 350, {100, 750, 1400}, {1720, 2110, 2500}}},
            0, {0, 1});
    const COLORREF colours[] = {RGB(230, 60, 60), RGB(60, 140, 230), RGB(60, 180, 90),
                                RGB(240, 170, 40), RGB(150, 80, 200)};
    for (int i = 0; i < doc.GetPageCount(); ++i) {
        const DRect cell = doc.GetCellRect(doc.GetPage(i));
        const double w = cell.right - cell.left;
        const double h = cell.bottom - cell.top;
        // A band across the label that runs past its edges, and a disc on its right half.
        doc.GetPage(i)->AddPart(Shape(cell.left - 40, cell.top + h * 0.15, cell.right + 40,
                                      cell.top + h * 0.45, colours[i % 5]));
        doc.GetPage(i)->AddPart(Shape(cell.left + w * 0.55, cell.top + h * 0.4,
                                      cell.left + w * 0.55 + h * 0.5, cell.top + h * 0.9,
                                      colours[(i + 2) % 5], true));
    }
    site.currentPage = doc.GetPage(3);
    MemoryCanvas canvas(794, 1123);
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(2100, 2970);
    canvas.dc.SetViewportExt(794, 1123);
    canvas.dc.SetViewportOrg(397, 561);
    doc.DrawSheet(&canvas.dc, &site);
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "document/sheet_a4_labels.png"));
}

// Gradient letters are painted through a clip made of their outlines. A label printed as a
// picture (the default) is drawn into a bitmap at the printer's 300 dpi, where the thin bars of
// small Mincho (the middle bar of 千, the inner bars of 田 at 6 pt) are narrower than a pixel:
// they must stay in the clip as they do on screen. 14 pt keeps its look.
TEST_F(SheetRendererTest, GradientTextInALabelPrintedAsAPictureKeepsItsThinStrokes) {
    const struct {
        const char* golden;
        std::uint16_t tenthsOfAPoint;
    } cases[] = {
        {"document/printed_gradient_text_14pt_300dpi.png", 140},
        {"document/printed_gradient_text_6pt_300dpi.png", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        UseGrid(400, 200, {{360, 160, {20}, {20}}}, 0);
        Config("PrintFrame", 0);
        Config("PrintDirect", 0);
        const DRect cell = doc.GetCellRect(doc.GetPage(0));
        CharStyle mincho = Letters(c.tenthsOfAPoint, RGB(0, 0, 0));
        mincho.sizeUnit = 0; // tenths of a point
        Sample letters = Make("千田", {mincho}, {},
                              {cell.left + 40, cell.top + 40, cell.right - 40, cell.top + 50});
        letters.gradient.on = 1;
        letters.gradient.stopCount = 2;
        letters.gradient.stopColours[0] = RGB(220, 0, 0);
        letters.gradient.stopColours[1] = RGB(0, 0, 200);
        letters.gradient.stopPositions[1] = 100;
        auto text = std::make_unique<CVxTextParts>();
        MemoryCanvas measuring(1, 1);
        LayOut(*text, letters, measuring.dc);
        ASSERT_TRUE(doc.GetPage(0)->AddPart(text.release()));

        PrinterPaper canvas(400, 200);
        doc.DrawSheet(&canvas.dc, &site);
        SaveForReview(canvas.Image(), std::filesystem::path(c.golden).filename().string());
        // A lost bar is a few dozen pixels of these letters.
        EXPECT_TRUE(MatchesGolden(canvas.Image(), c.golden, 8));
    }
}

// A target showing only part of the sheet (a printer's page of a banner or of a tile) gets the
// same pixels there as a target holding the whole sheet: round labels with margins, a hole and
// round neighbours that overlap them, each filled past its edges, directly and as pictures.
TEST_F(SheetRendererTest, ATargetShowingPartOfTheSheetGetsThePixelsOfTheWholeSheet) {
    UseGrid(3000, 3000, {{1500, 1500, {20, 1400}, {20, 1400}, 2000}}, 1, {3});
    auto& group = std::get<CSheetFormItem>(doc.form.items[0]);
    group.holeDiameter = 300;
    doc.BuildPages(FALSE);
    Config("PrintFrame", 0);
    Fill(0, kRed, true, 40);
    Fill(0, kBlue, false, -500);
    struct Window {
        const char* name;
        int left; // paper units, as pixels
        int top;
        int width;
        int height;
    } windows[] = {
        {"across all four labels", 1200, 1300, 700, 500},
        {"on the hole of the first label", 600, 620, 360, 340},
        {"a strip over the right labels' edge", 2880, 0, 60, 3000},
        {"past the paper's corner", 2550, 2550, 500, 500},
    };
    for (const int direct : {1, 0}) {
        Config("PrintDirect", direct);
        PaperCanvas whole(3000, 3000, true);
        whole.dc.SetViewportOrg(1500, 1500);
        doc.DrawSheet(&whole.dc, &site);
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(direct ? "direct, " : "pictures, ") + w.name);
            PaperCanvas part(w.width, w.height, true);
            part.dc.SetViewportOrg(1500 - w.left, 1500 - w.top);
            doc.DrawSheet(&part.dc, &site);
            int differing = 0;
            int coloured = 0;
            for (int y = 0; y < w.height; ++y) {
                for (int x = 0; x < w.width; ++x) {
                    const int wx = w.left + x;
                    const int wy = w.top + y;
                    const COLORREF expected =
                        wx < 3000 && wy < 3000 ? whole.At(wx, wy) : RGB(255, 255, 255);
                    differing += part.At(x, y) != expected;
                    coloured += !part.IsWhite(x, y);
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(coloured, 0);
        }
    }
}

// Printing a label as a picture renders only the bands of it that fall on the page: a label
// much larger than the page costs what the page costs.
TEST_F(SheetRendererTest, APictureOfALabelIsRenderedOnlyWhereItFallsOnThePage) {
    UseGrid(6000, 6000, {{5800, 5800, {100}, {100}}}, 1, {1});
    Config("PrintFrame", 0);
    Config("PrintDirect", 0);
    TestShape* shape = Fill(0, kRed, true);
    PaperCanvas whole(6000, 6000, true);
    doc.DrawSheet(&whole.dc, &site);
    const int wholeBands = shape->draws;
    ASSERT_GT(wholeBands, 10);

    shape->draws = 0;
    PaperCanvas page(400, 300, true);
    doc.DrawSheet(&page.dc, &site);
    EXPECT_LE(shape->draws, 2);
    EXPECT_EQ(page.At(200, 150), kRed);
}

// A page in the middle of a round label of ten metres, as a banner's page at 300 dpi takes it:
// the label covers the page, directly and as a picture.
TEST_F(SheetRendererTest, APageInTheMiddleOfATenMetreRoundLabelShowsTheLabel) {
    UseGrid(100000, 100000, {{100000, 100000, {0}, {0}}}, 1, {1});
    Config("PrintFrame", 0);
    Fill(0, kRed);
    for (const int direct : {1, 0}) {
        SCOPED_TRACE(direct ? "direct" : "picture");
        Config("PrintDirect", direct);
        MemoryCanvas page(400, 300);
        page.dc.SetPrinting(TRUE);
        page.dc.SetMapMode(MM_ANISOTROPIC);
        page.dc.SetWindowExt(254, 254);
        page.dc.SetViewportExt(300, 300);
        page.dc.SetViewportOrg(200, 150);
        doc.DrawSheet(&page.dc, &site);
        for (const POINT p : {POINT{0, 0}, POINT{200, 150}, POINT{399, 299}}) {
            EXPECT_EQ(page.At(p.x, p.y), kRed) << p.x << ", " << p.y;
        }
    }
}
