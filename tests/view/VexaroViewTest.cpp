// The block editor view: the mapping between document units and pixels at every zoom, the zoom
// steps and fits, the scroll range and the wheel, the draw counters and the update hints.
#include "BlockViewFixture.h"
#include "engine/VxRectParts.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

namespace {

// The preset commands follow the order of kZoomTable, so the distance from the first id is the
// index of its zoom.
constexpr UINT kPreset100 = ID_ZOOM_PRESET_FIRST + 3;
constexpr UINT kPreset300 = ID_ZOOM_PRESET_FIRST + 6;
constexpr UINT kPreset400 = ID_ZOOM_PRESET_LAST;

TEST_F(BlockViewTest, CanvasCornerIsTheScrollOriginAndItsCentreTheMiddleAtEveryZoom) {
    MakeView(640, 480);
    for (UINT id = ID_ZOOM_PRESET_FIRST; id <= ID_ZOOM_PRESET_LAST; ++id) {
        view->SetZoomPreset(id);
        const double zoom = CVexaroView::kZoomTable[id - ID_ZOOM_PRESET_FIRST];
        // 16000 units of 96 / 254 pixel at the zoom, cut to whole pixels.
        const int total = static_cast<int>(96.0 * 16000.0 / (254.0 * 100.0 / zoom));
        EXPECT_EQ(view->GetTotalSize(), CSize(total, total)) << zoom;
        // The scroll position is moved off zero first, or the test would pass with a mapping that
        // leaves it out. It is read back below because that is the value the mapping has to agree
        // with.
        view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100));
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40));
        const CPoint scroll = view->GetDeviceScrollPosition();
        EXPECT_EQ(CPoint(ToDevice(-8000.0, -8000.0)), CPoint(-scroll.x, -scroll.y)) << zoom;
        const POINT centre = ToDevice(0.0, 0.0);
        // Half of a total that was cut to whole pixels may differ from the mapped centre by up to
        // a pixel.
        EXPECT_NEAR(centre.x + scroll.x, total / 2.0, 1.0) << zoom;
        EXPECT_NEAR(centre.y + scroll.y, total / 2.0, 1.0) << zoom;
    }
}

TEST_F(BlockViewTest, AtOneHundredPercentTheCanvasIs6047PixelsSquare) {
    MakeView(640, 480);
    view->SetZoomPreset(kPreset100);
    EXPECT_EQ(view->GetTotalSize(), CSize(6047, 6047));
    // Both bars go to the start so that the canvas corner is in the window's corner before
    // distances are measured.
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_TOP, 0));
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
    // 254 units are one inch: 96 pixels.
    const POINT a = ToDevice(-8000.0, -8000.0);
    const POINT b = ToDevice(-8000.0 + 254.0, -8000.0 + 2540.0);
    EXPECT_EQ(b.x - a.x, 96);
    EXPECT_EQ(b.y - a.y, 960);
    // The last scroll position shows the canvas's far corner at the window's corner.
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
    RECT client;
    view->CWnd::GetClientRect(&client);
    EXPECT_NEAR(ToDevice(8000.0, 0.0).x, client.right, 1);
}

// The usable size of a fit: the client area less the room of both scroll bars once more.
CSize Usable(CVexaroView* view) {
    RECT client;
    view->CWnd::GetClientRect(&client);
    return {std::max(client.right - GetSystemMetrics(SM_CXVSCROLL), 16),
            std::max(client.bottom - GetSystemMetrics(SM_CYHSCROLL), 16)};
}

// The fit zooms of an A4 page (2100 x 2970) in a window whose usable height gives 87 %.
TEST_F(BlockViewTest, ZoomStepsGoToTheNextTableEntry) {
    const int barW = GetSystemMetrics(SM_CXVSCROLL);
    const int barH = GetSystemMetrics(SM_CYHSCROLL);
    // One bar's room is lost to the scroll bars shown and Usable takes off another, so adding two
    // leaves exactly 1028 pixels of height. The width is ample, so the height decides the fit.
    MakeView(2000 + 2 * barW, 1028 + 2 * barH);
    EXPECT_EQ(view->GetZoomMode(), zoomFitAll);
    ASSERT_EQ(Usable(view).cy, 1028);
    // 1028 pixels are 2719.9 units, 91.58 % of the page height, and with the margin factor 0.95
    // just over 87 %. The pane shows the whole number, cut and not rounded.
    const double fit = 1028 * 254.0 / 96.0 * 100.0 / 2970.0 * 0.95;
    EXPECT_NEAR(view->GetZoomPercent(), fit, 1e-9);
    EXPECT_EQ(static_cast<int>(fit), 87);
    EXPECT_EQ(host.panes[4], CString(" 87% "));

    // The fit of 87 % is not in the table, so a step goes to the neighbour on its side, 100 or 75.
    // From a table entry the step goes on to the next one and does not stay where it is.
    const struct {
        UINT preset; // 0: the fit of the whole page
        bool in;
        double to;
    } cases[] = {{0, true, 100},          {0, false, 75},
                 {kPreset100, true, 150}, {kPreset100, false, 75},
                 {kPreset300, true, 400}, {ID_ZOOM_PRESET_FIRST + 1, false, 25}};
    for (const auto& c : cases) {
        if (c.preset == 0) {
            view->ZoomFitAll();
        } else {
            view->SetZoomPreset(c.preset);
        }
        EXPECT_TRUE(c.in ? view->ZoomIn() : view->ZoomOut()) << c.preset;
        // A step leaves the fit mode, so the zoom no longer follows the window size.
        EXPECT_EQ(view->GetZoomMode(), zoomFixed);
        EXPECT_EQ(view->GetStoredZoom(), c.to) << c.preset << (c.in ? " in" : " out");
    }
}

TEST_F(BlockViewTest, ZoomLimitsShowTheirMessageAndClearTheClickMode) {
    MakeView(640, 480);
    MessageRecorder messages;
    view->SetZoomPreset(kPreset400);
    view->SetClickMode(clickZoomIn);
    EXPECT_FALSE(view->ZoomIn());
    EXPECT_EQ(view->GetStoredZoom(), 400.0);
    // A refused step also ends the click mode; otherwise each further click would bring up the
    // same message.
    EXPECT_EQ(view->GetClickMode(), clickNone);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST);
    EXPECT_FALSE(view->ZoomOut());
    EXPECT_EQ(view->GetStoredZoom(), 25.0);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"これ以上の拡大表示はできません！",
                                                        "これ以上の縮小表示はできません！"}));
}

TEST_F(BlockViewTest, CtrlWheelZoomsNotchByNotchAndStopsAtTheFirstRefusal) {
    MakeView(640, 480);
    MessageRecorder messages;
    view->SetZoomPreset(kPreset300);
    // Of the three notches the first reaches 400 %, the second is refused with a message and the
    // third is not tried, so there is one message and not two.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 3 * WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetStoredZoom(), 400.0);
    EXPECT_EQ(messages.texts.size(), 1u);
    // The turn travels in the upper 16 bits of the parameter and is read back as a signed number,
    // hence the cast. Two notches back go from 400 through 300 to 200.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-2 * WHEEL_DELTA)),
                      MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetStoredZoom(), 200.0);
}

TEST_F(BlockViewTest, CtrlWheelKeepsThePointUnderThePointerWhereItIs) {
    MakeView(640, 480);
    view->SetZoomPreset(kPreset100);
    // Gives the document point that lies under a client pixel at the current zoom and scroll
    // position.
    const auto under = [&](POINT client) {
        DPoint p{static_cast<double>(client.x), static_cast<double>(client.y)};
        view->GetEvent().DeviceToLogicalPoint(p);
        return p;
    };
    for (const POINT client : {POINT{400, 300}, POINT{100, 80}}) {
        // From 100 % the steps lead to 150, then over 100 to 75, and back to 100, so both pointer
        // positions start from the same zoom and steps in both directions are covered.
        for (const int delta : {WHEEL_DELTA, -2 * WHEEL_DELTA, WHEEL_DELTA}) {
            const DPoint before = under(client);
            CPoint screen = client;
            // The wheel message carries screen coordinates, unlike the other mouse messages, so
            // the client point has to be converted first.
            view->ClientToScreen(&screen);
            view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(delta)),
                              MAKELPARAM(screen.x, screen.y));
            const DPoint after = under(client);
            // Within a pixel or two of the smallest zoom of the steps.
            EXPECT_NEAR(after.x, before.x, 25.0) << delta;
            EXPECT_NEAR(after.y, before.y, 25.0) << delta;
        }
    }
}

TEST_F(BlockViewTest, FitZoomsFollowTheWindowAndKeepSixteenPixelsAtLeast) {
    const int barW = GetSystemMetrics(SM_CXVSCROLL);
    const int barH = GetSystemMetrics(SM_CYHSCROLL);
    // Leaves less than 16 pixels of usable width, so that the lower bound has to step in.
    MakeView(barW + 5, barH + 500);
    view->ZoomFitWidth();
    EXPECT_EQ(view->GetZoomMode(), zoomFitWidth);
    EXPECT_EQ(Usable(view).cx, 16);
    // 16 pixels of an A4 width is below the smallest zoom.
    EXPECT_EQ(view->GetZoomPercent(), 25.0);
    // No fit is asked for again: the change of size alone must bring the new zoom.
    view->MoveWindow(0, 0, barW + 1200, barH + 500);
    const CSize usable = Usable(view);
    EXPECT_NEAR(view->GetZoomPercent(), usable.cx * 254.0 / 96.0 * 100.0 / 2100.0 * 0.95, 1e-9);
    view->ZoomFitHeight();
    EXPECT_NEAR(view->GetZoomPercent(), usable.cy * 254.0 / 96.0 * 100.0 / 2970.0 * 0.95, 1e-9);
}

TEST_F(BlockViewTest, PresetAlreadyInEffectDoesNotEvenRedraw) {
    MakeView(640, 480);
    view->SetZoomPreset(kPreset100);
    // Draws what the zoom change left to be drawn, so that an update region found later can come
    // only from the call under test.
    view->UpdateWindow();
    RECT update;
    ASSERT_FALSE(view->GetUpdateRect(&update));
    view->SetZoomPreset(kPreset100);
    EXPECT_FALSE(view->GetUpdateRect(&update));
    // After a fit the 100 % preset is no longer in effect, so choosing it again must change the
    // mode and redraw.
    view->ZoomFitWidth();
    view->SetZoomPreset(kPreset100);
    EXPECT_EQ(view->GetZoomMode(), zoomFixed);
    EXPECT_TRUE(view->GetUpdateRect(&update));
}

TEST_F(BlockViewTest, CentringScrollsThePointToTheMiddleOfTheWindow) {
    MakeView(640, 480);
    view->SetZoomPreset(kPreset100);
    // Without a point the origin of the document, which is the middle of the canvas, is centred.
    view->UpdateScrollSizes(true);
    RECT client;
    view->CWnd::GetClientRect(&client);
    const POINT centre = ToDevice(0.0, 0.0);
    EXPECT_NEAR(centre.x, client.right / 2, 1);
    EXPECT_NEAR(centre.y, client.bottom / 2, 1);
    // A point near the canvas corner cannot come to the middle: the position stops at 0.
    const DPoint corner{-7990.0, -7990.0};
    view->UpdateScrollSizes(true, &corner);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST_F(BlockViewTest, WheelScrollsLineByLineWithinTheRange) {
    MakeView(640, 480);
    view->SetZoomPreset(kPreset100);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_TOP, 0));
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
    // Forward at the top: nothing to scroll.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetDeviceScrollPosition().y, 0);
    // Backward: the base scroll and then the view's own lines, 16 pixels each.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                      MAKELPARAM(10, 10));
    const int lines = view->GetWheelScrollLines();
    // With three lines to a notch this is 96 pixels: 48 from the base class and 48 from the view.
    EXPECT_EQ(view->GetDeviceScrollPosition().y, 2 * lines * 16);
    // Shift scrolls sideways, only by the view's own lines.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)),
                      MAKELPARAM(10, 10));
    // With three lines this is 48 pixels, half of the plain wheel's way, as the base scroll has no
    // part in it.
    EXPECT_EQ(view->GetDeviceScrollPosition().x, lines * 16);
    // At the end of the range it stops.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
    const int limit = view->GetScrollLimit(SB_VERT);
    // Five notches at the far end must not carry the position past the limit.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-5 * WHEEL_DELTA)),
                      MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetDeviceScrollPosition().y, limit);
}

TEST_F(BlockViewTest, DrawnCellsAreCountedPerPassKind) {
    MakeView(640, 480);
    CVexaroDoc& doc = *design.document;
    CDC screen;
    // A device context for the display makes this a screen pass, so the count goes to
    // Counters(false) and the print counters stay at 0.
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // A drawn cell always adds to cells. It adds to numbered only with labelTally set and, besides
    // that, either the cell marked or labelTallyExt set: the second case fails for want of a mark,
    // the third passes through the extension, and the last fails although both are there, because
    // labelTally is 0.
    const struct {
        int tally;
        int extension;
        BOOL marked;
        int numbered;
    } cases[] = {{1, 0, TRUE, 1}, {1, 0, FALSE, 0}, {1, 1, FALSE, 1}, {0, 1, TRUE, 0}};
    for (const auto& c : cases) {
        // The counters add up from call to call, so they are cleared to make each case start from
        // zero.
        view->Counters(false) = {};
        doc.labelTally = c.tally;
        doc.labelTallyExt = c.extension;
        view->CountDrawnCell(&screen, c.marked);
        EXPECT_EQ(view->Counters(false).cells, 1);
        EXPECT_EQ(view->Counters(false).numbered, c.numbered);
        EXPECT_EQ(view->GetNumberedCells(false), c.numbered);
        EXPECT_EQ(view->Counters(true).cells, 0);
    }
}

TEST_F(BlockViewTest, InitialUpdateTellsTheFrameAndDestructionForgetsTheView) {
    MakeView(640, 480);
    EXPECT_EQ(host.layoutView, view);
    EXPECT_EQ(host.textBarUpdates, 1);
    view->DestroyWindow();
    // The view is gone once its window is destroyed, so the pointer must not be used again.
    view = nullptr;
    EXPECT_EQ(host.layoutView, nullptr);
}

TEST_F(BlockViewTest, WithoutAPageTheZoomIsTheSmallest) {
    MakeView(640, 480);
    // The view opens with the whole page fitted; with no page there is no size to fit to, and the
    // zoom falls back to the lower end of the table.
    design.document->DeleteAllPages();
    EXPECT_EQ(view->GetZoomPercent(), 25.0);
}

} // namespace

namespace {

// A part that keeps the fine selection of table cells while it is the only one selected.
class FinePart : public CVxRectParts {
public:
    FinePart() {
        const DPoint pts[2] = {{0.0, 0.0}, {100.0, 100.0}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    bool KeepsFineSelect() override { return true; }
};

TEST_F(BlockViewTest, SelectionHintSynchronisesTheListAndEndsFineSelection) {
    MakeView(320, 240);
    CVxPartsList* block = view->GetCurrentBlock();
    auto* fine = new FinePart;
    CVxParts* plain = RectPart(200.0, 200.0, 300.0, 300.0);
    block->AddPart(fine);
    block->AddPart(plain);
    block->Select(fine, 0);
    view->SetFineSelect(1);
    view->UpdateWindow();
    // Hint 3 reports a changed selection. The fine part is still selected alone, so the list is
    // brought up to date and fine selection stays on.
    view->OnUpdate(nullptr, 3, nullptr);
    EXPECT_EQ(host.syncs, 1);
    EXPECT_TRUE(view->FineSelect());

    // Selecting a second part adds to the selection. The fine part is then no longer alone, which
    // is what ends fine selection at the next hint.
    block->Select(plain, 0);
    view->OnUpdate(nullptr, 3, plain);
    EXPECT_FALSE(view->FineSelect());
    RECT update;
    // Fine selection ended with two parts selected: everything is drawn again.
    EXPECT_TRUE(view->GetUpdateRect(&update));

    view->ShowBlock(nullptr, PageHandOver::anotherPage);
    // Empties the update region left by the change of block, so that the last check sees the
    // effect of the two hints alone.
    view->UpdateWindow();
    view->OnUpdate(nullptr, 3, plain);
    view->OnUpdate(nullptr, 4, nullptr);
    // Still the two from before: without a block neither hint touches the list or the window.
    EXPECT_EQ(host.syncs, 2);
    EXPECT_FALSE(view->GetUpdateRect(&update));
}

} // namespace
