// Drawing a block: modes, the parts left out while printing or outside the visible area, the
// page background drawn directly or through its offscreen render, and that render's cache.
// Canvases map one unit to one pixel with the block's origin at their centre.
#include "RenderFixture.h"
#include "engine/Screen.h"
#include "engine/VxEventDefine.h"

#include <gtest/gtest.h>

namespace {

using BlockRendererTest = RenderFixture;

TEST_F(BlockRendererTest, ModesChooseBetweenNothingThePartsAndTheBackground) {
    // One background and one part serve all four modes, so their counters are cleared before each
    // drawing.
    TestBackground* b = AddBackground(kBlue);
    TestShape* s = Add(Shape(-20, -20, 20, 20, kRed));
    const struct {
        int mode;
        size_t backgroundDraws;
        int partDraws;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 0, 1}};
    // Modes 0 and 1 draw neither, 2 draws both, and 3 draws the parts without the background.
    for (const auto& c : cases) {
        b->calls.clear();
        s->draws = 0;
        Canvas canvas(100, 100);
        doc.DrawBlock(&canvas.dc, page, c.mode, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(b->calls.size(), c.backgroundDraws) << c.mode;
        EXPECT_EQ(s->draws, c.partDraws) << c.mode;
    }
}

TEST_F(BlockRendererTest, PartsAreDrawnBackToFrontAndOnlyWhenTheyMeetTheVisibleArea) {
    TestShape* back = Add(Shape(-30, -30, 10, 10, kBlue));
    TestShape* front = Add(Shape(-10, -10, 30, 30, kRed));
    // The canvas shows -50 to 50 in both directions, so a part starting at 120 lies wholly beside
    // it.
    TestShape* outside = Add(Shape(120, -10, 160, 10, kRed));
    // Lies on the canvas but ends at -35. The clip box starts at -33, and with its one unit of
    // slack at -34, so the part is just missed.
    TestShape* clipped = Add(Shape(-45, -45, -35, -35, kRed));
    Canvas canvas(100, 100);
    // The clip box leaves the top-left corner out; one unit of slack is kept around it.
    canvas.dc.IntersectClipRect(-33, -33, 50, 50);
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(back->draws, 1);
    EXPECT_EQ(front->draws, 1);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(clipped->draws, 0);
    EXPECT_EQ(canvas.AtLogical(0, 0), kRed); // the front part covers the back one
    // Only the back part covers this point, since the front one starts at -10.
    EXPECT_EQ(canvas.AtLogical(-20, -20), kBlue);
}

// Corners past the integers (a damaged design's far-off extents) are judged by their box: a
// part reaching across the view is drawn, one lying wholly beside it is not.
TEST_F(BlockRendererTest, PartsReachingPastTheIntegersAreJudgedByTheirBox) {
    // A 32-bit integer ends near 2.1e9, so corners such as 3e9 or -6.6e93 cannot be converted
    // before the test against the view. The first two boxes meet the view from -50 to 50 and the
    // other three do not.
    const struct {
        double left, top, right, bottom;
        int draws;
    } cases[] = {
        {-20, -20, 3e9, 20, 1},    // across the view to the right
        {-6.6e93, -20, 20, 20, 1}, // across the view from the left
        {60, -20, 3e9, 20, 0},     // beside it on the right
        {-20, -4e9, 20, -60, 0},   // above it
        {5e9, 5e9, 6e9, 6e9, 0},   // wholly past the integers
    };
    for (const auto& c : cases) {
        TestShape* far = Add(Shape(c.left, c.top, c.right, c.bottom, kRed));
        far->SetVisible(0); // counted, not painted: its own drawing is not what is judged here
        Canvas canvas(100, 100);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(far->draws, c.draws) << c.left << ", " << c.top << ", " << c.right;
        // Taken out again so that the next case is drawn with its own part alone.
        page->RemovePart(far, true);
    }
}

TEST_F(BlockRendererTest, PrintingLeavesOutHiddenPartsAndPartsNotToBePrinted) {
    TestShape* shown = Add(Shape(-20, -20, 20, 20, kRed));
    TestShape* hidden = Add(Shape(-20, -20, 20, 20, kRed));
    hidden->SetVisible(0);
    TestShape* noPrint = Add(Shape(-20, -20, 20, 20, kRed));
    // The part stays visible and is only barred from printing, so the two reasons for leaving a
    // part out are tried separately.
    noPrint->noPrint = 1;
    // The same parts go to the screen first and then to a printer canvas, so the counters start
    // from 0 in each round.
    for (bool printing : {false, true}) {
        shown->draws = hidden->draws = noPrint->draws = 0;
        Canvas canvas(100, 100, printing);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(shown->draws, 1) << printing;
        // The screen hands every part to its own draw, which leaves a hidden part out.
        EXPECT_EQ(hidden->draws, printing ? 0 : 1) << printing;
        EXPECT_EQ(noPrint->draws, printing ? 0 : 1) << printing;
    }
}

TEST_F(BlockRendererTest, PartWhoseBitmapCannotBeMadeIsLeftOutAndTheRestIsDrawn) {
    TestShape* back = Add(Shape(-30, -30, 10, 10, kBlue));
    TestShape* failing = Add(Shape(-10, -10, 30, 30, kRed));
    // Makes this part's drawing fail for want of a bitmap. DrawBlock has to return normally all
    // the same, and the point checked below lies outside this part.
    failing->outOfBitmaps = true;
    for (bool printing : {false, true}) {
        back->draws = 0;
        Canvas canvas(100, 100, printing);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(back->draws, 1) << printing;
        EXPECT_EQ(canvas.AtLogical(-20, -20), kBlue) << printing;
    }
}

TEST_F(BlockRendererTest, ImageFramesShowOnlyInsideTheirLabelOnScreen) {
    // One label of 200 x 100 on a sheet of 400 x 300.
    doc.form = GridForm({{200, 100, {0}, {0}}});
    doc.form.width = 400;
    doc.form.height = 300;
    std::get<CSheetFormItem>(doc.form.items[0]).shape = 1; // an elliptic label
    doc.BuildPages(FALSE);
    // Building the pages anew replaces them, so the page the fixture had fetched must not be used
    // any longer.
    page = doc.GetPage(0);
    // The part fills the label's whole box, so only the elliptic shape can keep its corners out.
    Add(Shape(-100, -50, 100, 50, kRed))->imageFrame = true;
    for (bool printing : {false, true}) {
        Canvas canvas(300, 200, printing);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(canvas.AtLogical(0, 0), kRed) << printing;
        // The point is inside the box but outside the ellipse: (97/100)² + (47/50)² is about 1.82,
        // more than 1. On screen it stays white, while the printer gets the full rectangle.
        EXPECT_EQ(canvas.AtLogical(-97, -47), printing ? kRed : kWhite) << printing;
    }
}

TEST_F(BlockRendererTest, ACellNotPrintedIsGreyOnScreenOnly) {
    Add(Shape(-20, -20, 20, 20, kRed));
    const DPoint at{0, 0};
    const DPoint size{400, 300};
    for (bool printing : {false, true}) {
        // Turns on the printed outline, since the edge is expected black in both rounds.
        Config("PrintFrame", 1);
        Canvas canvas(500, 400, printing);
        // Mode 0 marks the cell as not printed. The paper's position and size are given here, and
        // they bring the outline and the grey.
        doc.DrawBlock(&canvas.dc, page, 0, nullptr, &at, &size, 0);
        EXPECT_EQ(canvas.AtLogical(0, 0), printing ? kWhite : RGB(192, 192, 192)) << printing;
        // The outline is drawn on the paper's edge, the block's parts are not.
        EXPECT_EQ(canvas.AtLogical(-200, 0), RGB(0, 0, 0)) << printing;
    }
}

TEST_F(BlockRendererTest, PrintedOutlinesFollowPrintFrame) {
    const DPoint at{0, 0};
    const DPoint size{400, 300};
    for (int frame : {0, 1}) {
        Config("PrintFrame", frame);
        Canvas canvas(500, 400, true);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, &at, &size, 0);
        // The paper is 400 wide and centred on the origin, so its left edge is at -200.
        EXPECT_EQ(canvas.AtLogical(-200, 0), frame ? RGB(0, 0, 0) : kWhite) << frame;
    }
}

TEST_F(BlockRendererTest, PrintInvertActsOnlyOnTheOldConsumerPlatformAndOnlyWhilePartsPrint) {
    TestShape* s = Add(Shape(-20, -20, 20, 20, kRed));
    CVxEventDefine env;
    // Lets the part look at the environment while it is being drawn. The flag is cleared
    // afterwards, so the test could not see it later.
    s->watched = &env;
    Config("PrintInvert", 1);
    // Platform and printing each fail alone: platform 2 ignores the setting even on a printer, and
    // platform 1 ignores it on screen. Only the last case meets both conditions.
    const struct {
        int platform;
        bool printing;
        int seen;
    } cases[] = {{2, true, 0}, {1, false, 0}, {1, true, 1}};
    for (const auto& c : cases) {
        SetPlatformId(c.platform);
        Canvas canvas(100, 100, c.printing);
        doc.DrawBlock(&canvas.dc, page, 2, &env, nullptr, nullptr, 0);
        EXPECT_EQ(s->printInvertSeen, c.seen) << c.platform << " " << c.printing;
        EXPECT_EQ(s->imageFillXorSeen, c.seen) << c.platform << " " << c.printing;
        EXPECT_EQ(s->printValueSeen, c.seen) << c.platform << " " << c.printing;
        EXPECT_EQ(env.printInvert, 0) << "cleared after the parts";
    }
    SetPlatformId(1);
    Canvas canvas(100, 100, true);
    // With no environment passed there is no flag to set in it, so only what the part itself was
    // told is checked.
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(s->imageFillXorSeen, 1) << "the parts learn it without an editing environment too";
}

TEST_F(BlockRendererTest, ANegativeOutlineWidthErasesAThickOutlineFirst) {
    const DPoint at{0, 0};
    const DPoint size{400, 300};
    Canvas canvas(500, 400);
    // Started black so that the white of the erased band can be seen.
    canvas.Clear(RGB(0, 0, 0));
    // A width of -3 first draws a white band three units wide along the edge, from -201 to -199,
    // and then the thin black line at -200. At -203 and -197 the canvas is untouched.
    doc.DrawBlock(&canvas.dc, page, 1, nullptr, &at, &size, -3);
    EXPECT_EQ(canvas.AtLogical(-200, 0), RGB(0, 0, 0)) << "the thin outline";
    EXPECT_EQ(canvas.AtLogical(-201, 0), kWhite);
    EXPECT_EQ(canvas.AtLogical(-199, 0), kWhite);
    EXPECT_EQ(canvas.AtLogical(-203, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.AtLogical(-197, 0), RGB(0, 0, 0));
}

TEST_F(BlockRendererTest, ABackgroundWithoutSoftEdgeIsDrawnDirectly) {
    TestBackground* b = AddBackground(kBlue);
    Canvas canvas(100, 100);
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(b->calls.size(), 1u);
    EXPECT_EQ(canvas.AtLogical(0, 0), kBlue);
    // Drawing directly leaves no render behind, so there is nothing to keep.
    EXPECT_EQ(b->drawImage.GetImage(), nullptr);
    // Hidden, it is still drawn: the background's visibility counts only in its own draw.
    b->SetVisible(0);
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(b->calls.size(), 2u);
}

TEST_F(BlockRendererTest, ASoftEdgedBackgroundIsRenderedOffscreenAndFadesAtItsEdge) {
    TestBackground* b = AddBackground(kBlue, 20);
    Canvas canvas(500, 400);
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    // Once on white and once on black, in one band.
    ASSERT_EQ(b->calls.size(), 2u);
    EXPECT_TRUE(NearlyBlue(canvas.AtLogical(0, 0)));
    // One unit inside the left edge at -200, where the fade is strongest. The colour has to lie
    // between blue and white.
    const COLORREF edge = canvas.AtLogical(-199, 0);
    EXPECT_NE(edge, kBlue);
    EXPECT_NE(edge, kWhite);
    EXPECT_GT(GetRValue(edge), 0); // blended towards white
    // Beyond the background, where a render that is too large or badly placed would leave colour.
    EXPECT_EQ(canvas.AtLogical(-230, 0), kWhite);
    EXPECT_NE(b->drawImage.GetImage(), nullptr);
}

TEST_F(BlockRendererTest, AFullyTransparentBackgroundLeavesTheCellWhite) {
    // The last argument is the transparency. At 100 nothing of the blue may remain, in the middle
    // or further out.
    AddBackground(kBlue, 20, 100);
    Canvas canvas(500, 400);
    doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(canvas.AtLogical(0, 0), kWhite);
    EXPECT_EQ(canvas.AtLogical(150, 100), kWhite);
}

TEST_F(BlockRendererTest, TheRenderCacheOutlivesMovesButNotChanges) {
    TestBackground* b = AddBackground(kBlue, 10);
    // Each call draws on a new canvas, so only what the background keeps itself can save the work.
    // The result counts the background's own drawings: 2 for a new render, 0 when the kept one is
    // used.
    auto draw = [&](int zoom = 1) {
        b->calls.clear();
        Canvas canvas(500, 400);
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(1, 1);
        // The ratio of viewport to window extent is the zoom, so 2 makes every unit two pixels.
        canvas.dc.SetViewportExt(zoom, zoom);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
        return b->calls.size();
    };
    EXPECT_EQ(draw(), 2u); // rendered
    EXPECT_EQ(draw(), 0u); // from the cache
    b->MoveBy(15, 5);
    EXPECT_EQ(draw(), 0u) << "a background that only moved keeps its render";
    b->colour = kRed;
    EXPECT_EQ(draw(), 2u) << "a changed fill is rendered again";
    // Any different pointer will do, since only the identity of the picture has to change here.
    b->picture = &kinds;
    EXPECT_EQ(draw(), 2u) << "another picture is rendered again";
    b->transparency = 30;
    EXPECT_EQ(draw(), 2u);
    EXPECT_EQ(draw(2), 2u) << "another zoom is another pixel size";
    // The box becomes 410 wide instead of 400. The zoom stays at 2, as in the drawing before, so
    // only the new size can cause the render.
    const DPoint grown[2] = {{-200, -150}, {210, 150}};
    b->SetPoints(grown, 2);
    EXPECT_EQ(draw(2), 2u) << "a resized background is rendered again";
}

TEST_F(BlockRendererTest, ScreenRendersDuringAPrintJobAreNotKept) {
    TestBackground* b = AddBackground(kBlue, 10);
    // While a print job runs, a screen drawing still renders the background but must not leave its
    // render on the part.
    SetPrintJobRunning(TRUE);
    Canvas screen(500, 400);
    doc.DrawBlock(&screen.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(b->drawImage.GetImage(), nullptr);
    Canvas printer(500, 400, true);
    doc.DrawBlock(&printer.dc, page, 2, nullptr, nullptr, nullptr, 0);
    EXPECT_NE(b->drawImage.GetImage(), nullptr) << "a render for the printer is kept";
    EXPECT_TRUE(NearlyBlue(printer.AtLogical(0, 0)));
}

TEST_F(BlockRendererTest, DirectPrintingDrawsTheBackgroundWithoutItsSoftEdge) {
    TestBackground* b = AddBackground(kBlue, 20);
    Config("PrintDirect", 1);
    Canvas printer(500, 400, true);
    doc.DrawBlock(&printer.dc, page, 2, nullptr, nullptr, nullptr, 0);
    // A single drawing, against the two on white and black that a soft edge takes, and the edge
    // has the full colour.
    EXPECT_EQ(b->calls.size(), 1u);
    EXPECT_EQ(printer.AtLogical(-199, 0), kBlue);
    EXPECT_EQ(b->drawImage.GetImage(), nullptr);
}

// A background of 3000 x 3000 pixels: the screen's pixel budget halves it twice, a printer only
// keeps to the byte budget and halves it once. Only a corner of it is visible.
TEST_F(BlockRendererTest, LargeRendersAreHalvedUntilTheyFit) {
    // The side is that of the kept render. 3000 is halved to 1500 and again to 750 for the screen,
    // while the printer stops at 1500.
    const struct {
        bool printing;
        int side;
    } cases[] = {{false, 750}, {true, 1500}};
    doc.form.width = 3000;
    doc.form.height = 3000;
    doc.BuildPages(FALSE);
    // The pages were rebuilt for the larger form, so the page is fetched again.
    page = doc.GetPage(0);
    for (const auto& c : cases) {
        // A new background each round, so that the printer's render cannot come from the one kept
        // for the screen.
        TestBackground* b = AddBackground(kBlue, 5);
        const DPoint big[2] = {{-1500, -1500}, {1500, 1500}};
        b->SetPoints(big, 2);
        Canvas canvas(64, 64, c.printing);
        doc.DrawBlock(&canvas.dc, page, 2, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(CachedRenderSize(b), std::make_pair(c.side, c.side)) << c.printing;
        EXPECT_TRUE(NearlyBlue(canvas.AtLogical(0, 0))) << c.printing;
    }
}

TEST_F(BlockRendererTest, ThePageBackgroundAloneIsClippedToItsCell) {
    TestBackground* b = AddBackground(kBlue);
    // Reaches 50 units beyond the cell on every side. At -220 the background would be blue, so
    // white there shows that the clipping works.
    const DPoint big[2] = {{-250, -200}, {250, 200}};
    b->SetPoints(big, 2);
    Canvas canvas(600, 500);
    doc.DrawPageBackground(&canvas.dc, page);
    EXPECT_EQ(canvas.AtLogical(0, 0), kBlue);
    EXPECT_EQ(canvas.AtLogical(-220, 0), kWhite);
    b->SetVisible(0);
    // The canvas still holds the blue of the first drawing, which would hide whether the second
    // one drew anything.
    canvas.Clear(kWhite);
    doc.DrawPageBackground(&canvas.dc, page);
    EXPECT_EQ(canvas.AtLogical(0, 0), kWhite) << "a hidden background is not drawn alone";
}

TEST(RenderSettings, PrintResolutionAndBitmapRendering) {
    TempDir dir;
    // The settings go to a file in the temporary folder, so the user's own are not touched.
    GetUserProfile().SetPath(dir / "Vexarin.ini");
    const struct {
        // Settings 0 and 1 give fixed resolutions. With 2 the result is the 300 passed in.
        int setting;
        int dpi;
    } cases[] = {{0, 400}, {1, 800}, {2, 300}};
    for (const auto& c : cases) {
        GetUserProfile().WriteProfileInt("Config", "PrintResolution", c.setting);
        EXPECT_EQ(GetPrintResolution(300), c.dpi) << c.setting;
    }
    MemoryCanvas screen(4, 4);
    MemoryCanvas printer(4, 4);
    // Makes a plain memory canvas count as a printer, so no real one is needed.
    printer.dc.SetPrinting(TRUE);
    for (int direct : {0, 1}) {
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
        EXPECT_TRUE(IsBitmapRendering(&screen.dc)) << direct;
        // Direct printing turns off bitmap rendering for the printer alone; the screen uses
        // bitmaps with either setting.
        EXPECT_EQ(IsBitmapRendering(&printer.dc), direct == 0) << direct;
    }
    // The value 2 tells the two functions apart: FrameVisibleOnDC returns the setting itself for a
    // printer, while ShouldDrawFrame only says whether it is not 0. The screen ignores the setting
    // in both.
    for (int frame : {0, 2}) {
        GetUserProfile().WriteProfileInt("Config", "PrintFrame", frame);
        EXPECT_EQ(FrameVisibleOnDC(&screen.dc), 1);
        EXPECT_EQ(FrameVisibleOnDC(&printer.dc), frame);
        EXPECT_EQ(ShouldDrawFrame(&screen.dc), 1);
        EXPECT_EQ(ShouldDrawFrame(&printer.dc), frame != 0);
    }
    // The profile is shared by the whole process, so it must not go on pointing into a folder that
    // is about to disappear.
    GetUserProfile().SetPath("");
}

} // namespace
