// The trimming page as the figure fill page opens it: the crop kept in percent of the picture,
// a drag by the pointer that moves or resizes it keeping the figure's proportions, stopping 10
// pixels inside the picture, a right click or the mouse taken that cancels, リセット, and the
// shade outside the figure's outline.
#include "imageadjust/DibTrimming.h"

#include "CutOutPointer.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/FigureImageSheet.h"
#include "imageadjust/FrameTracker.h"
#include "images/DibTestUtil.h"
#include "resources/DibCutOutPageTemplates.h"
#include "shapes/VxPolyParts.h"
#include "support/GoldenImage.h"
#include "support/MouseTaken.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes a rectangle as "left,top,right,bottom", so the expected results below can be plain
// strings and a failed comparison prints both sets of edges.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Holds what the trimming page works on: a 200 by 100 picture and a triangle as outline. The
// sheets built in the tests get pointers to both, so they have to be members that outlive any
// sheet.
class DibTrimmingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(picture.Attach(MakeFourBands(200, 100)), kDibOk);
        // A triangle standing on its base, as a palette figure's outline.
        const DPoint corners[3] = {{0, 200}, {100, 0}, {200, 200}};
        triangle.SetPoints(corners, 3);
        triangle.UpdateDrawPoints();
    }

    // Opens a type-2 sheet on a copy of settings and calls act with its trimming page while the
    // sheet is modal. The answer is IDCANCEL, yet the result is read from workSettings, so a test
    // sees what the page wrote to the working copy without pressing OK.
    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibTrimming&)>& act) {
        CDibSheet sheet("イメージ調整", 2);
        sheet.workSettings = settings;
        sheet.sourceImage = &picture;
        sheet.outlinePolygon = &triangle;
        auto* page = dynamic_cast<CDibTrimming*>(sheet.Page(DibPage::trimming));
        EXPECT_NE(page, nullptr);
        SheetAnswer answer([&](CPropertySheet&) -> INT_PTR {
            act(*page);
            return IDCANCEL;
        });
        sheet.DoModal();
        return sheet.workSettings;
    }

    DibPageKinds kinds;
    CDIB picture;
    CVxPolyParts triangle;
};

// The start frame is 200 by 100, so a result has to stay twice as wide as it is tall. At a corner
// the opposite corner stays fixed and the side that asks for the smaller frame leads. A side
// handle sets one length and the other follows from it, growing to the right or downwards.
TEST(FrameGeometry, ResizeKeepsTheStartProportions) {
    const CRect start(100, 100, 300, 200);
    struct Case {
        int handle;
        CPoint to;
        const char* result;
    };
    // Handle 4 pulled to (400, 220) asks for 300 by 120 from the fixed corner (100, 100). 300 is
    // more than twice 120, so the height 120 is kept and the width becomes 240, which puts the
    // right edge at 340. Pulled to (250, 300) it asks for 150 by 200, so the width 150 is kept and
    // the height becomes 75.
    const Case cases[] = {
        {4, {400, 220}, "100,100,340,220"}, // wider than tall: the height leads
        {4, {250, 300}, "100,100,250,175"}, // taller than wide: the width leads
        {0, {50, 80}, "60,80,300,200"},     {2, {330, 60}, "100,85,330,200"},
        {6, {60, 260}, "60,100,300,220"},   {1, {0, 50}, "100,50,400,200"},
        {3, {400, 0}, "100,100,400,250"},   {5, {0, 150}, "100,100,200,150"},
        {7, {0, 0}, "0,100,300,250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(ResizeFrameKeepAspect(start, c.handle, c.to)), c.result)
            << "handle " << c.handle;
    }
    // A frame without area has no proportions to keep.
    EXPECT_EQ(Text(ResizeFrameKeepAspect(CRect(5, 5, 5, 50), 4, {90, 90})), "5,5,5,50");
}

// With an overlap of 10 the frame's left edge may go no further right than 210 - 10 = 200, and its
// right edge no further left than 10 + 10 = 20. The frame is shifted, not cut: the 60 by 30 size
// is the same in all four results.
TEST(FrameGeometry, MovedFrameStopsInsideThePictureAxisByAxis) {
    const CRect image(10, 10, 210, 110);
    struct Case {
        CRect moved;
        const char* kept;
    };
    const Case cases[] = {
        {{500, 500, 560, 530}, "200,100,260,130"},
        {{-300, -300, -240, -270}, "-40,-10,20,20"},
        {{500, 40, 560, 70}, "200,40,260,70"}, // the other axis keeps its place
        {{50, 30, 110, 60}, "50,30,110,60"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(KeepFrameOverlapping(c.moved, image, 10)), c.kept) << Text(c.moved);
    }
}

// A handle is a 6 by 6 box centred on a corner or on the middle of a side, numbered from 0 at the
// top left to 7 at the middle of the left side.
TEST(FrameGeometry, HandlesClockwiseFromTheTopLeft) {
    // The odd width of 21 shows the rounding: the middle between 10 and 31 is taken as 20, so the
    // boxes of handles 1 and 5 run from 17 to 23.
    const CRect frame(10, 20, 31, 60);
    const char* boxes[kFrameHandles] = {"7,17,13,23",  "17,17,23,23", "28,17,34,23", "28,37,34,43",
                                        "28,57,34,63", "17,57,23,63", "7,57,13,63",  "7,37,13,43"};
    for (int handle = 0; handle < kFrameHandles; ++handle) {
        EXPECT_EQ(Text(FrameHandleRect(frame, handle)), boxes[handle]) << handle;
    }
    EXPECT_EQ(HitTestFrameHandles(frame, {31, 60}), 4);
    // A point inside the frame but on no handle gives -1.
    EXPECT_EQ(HitTestFrameHandles(frame, {20, 40}), -1);
}

// Sizes are percents of the picture, and offsets are the distance between the two centres in the
// same percents. On the 200 by 100 image, 50 and 40 % give a crop of 100 by 40; its centre moves
// from (110, 60) by +20 and -20 to (130, 40), hence 80,20,180,60.
TEST(DibTrimmingGeometry, PercentsAndRectanglesAgree) {
    const CRect image(10, 10, 210, 110);
    ImageAdjustSettings s;
    s.frameWidth = 50;
    s.frameHeight = 40;
    s.frameOffsetX = 10;
    s.frameOffsetY = -20;
    const CRect crop = CDibTrimming::CropRectFromPercents(image, s);
    EXPECT_EQ(Text(crop), "80,20,180,60");
    ImageAdjustSettings back;
    CDibTrimming::UpdatePercentsFromRect(image, crop, back);
    // The way back has to give the same percents, otherwise opening and closing the page would
    // shift a crop that nobody touched.
    EXPECT_EQ(FramePlacement::Of(back), FramePlacement::Of(s));
    // A crop turned inside out keeps at least 1 %.
    CDibTrimming::UpdatePercentsFromRect(image, CRect(50, 50, 40, 40), back);
    EXPECT_EQ(back.frameWidth, 1);
    EXPECT_EQ(back.frameHeight, 1);
}

// Starts from a small, shifted and turned crop, so that a value the reset button leaves behind
// shows up in the comparison with a default FramePlacement.
TEST_F(DibTrimmingTest, ResetGivesTheWholePictureAndClearsTheAngle) {
    ImageAdjustSettings s;
    s.frameWidth = 40;
    s.frameHeight = 30;
    s.frameOffsetX = 20;
    s.frameAngle = 90.0;
    CRect image;
    CRect crop;
    QImage turned;
    const ImageAdjustSettings after = Run(s, [&](CDibTrimming& page) {
        // Grabbed before the reset, while the angle is still 90, so the turned preview is painted
        // at least once.
        turned = page.GetDlgItem(IDC_CUTOUT_PREVIEW)->GetWidget()->grab().toImage();
        ClickControl(page, IDC_CUTOUT_RESET);
        // The rectangles are copied out here because the page belongs to the sheet, which is gone
        // once Run returns.
        image = page.ImageRect();
        crop = page.CropRect();
    });
    EXPECT_FALSE(turned.isNull());
    EXPECT_EQ(FramePlacement::Of(after), FramePlacement{});
    EXPECT_EQ(crop, image);
    EXPECT_FALSE(image.IsRectEmpty());
}

// Three drags on one page, each starting from the state the one before it left. The third begins
// at the centre of the resized crop, which is the right place only if the cancelled drag really
// put the crop back.
TEST_F(DibTrimmingTest, PointerResizesCancelsAndMovesUntilTenPixelsInside) {
    ImageAdjustSettings s;
    s.frameWidth = 50;
    s.frameHeight = 50;
    CRect image, start, resized, cancelled, moved;
    const ImageAdjustSettings after = Run(s, [&](CDibTrimming& page) {
        image = page.ImageRect();
        start = page.CropRect();
        // The bottom-right handle dragged mostly sideways keeps the figure's proportions.
        PreviewDrag(page, start.BottomRight(), start.BottomRight() + CPoint(30, 5));
        resized = page.CropRect();
        // A right click in the middle of a drag puts the crop back exactly.
        PreviewDrag(page, resized.CenterPoint(), resized.CenterPoint() + CPoint(-40, 25), true);
        cancelled = page.CropRect();
        // Dragged far to the bottom right, it stops 10 pixels inside the picture.
        PreviewDrag(page, resized.CenterPoint(), resized.CenterPoint() + CPoint(1000, 1000));
        moved = page.CropRect();
        EXPECT_FALSE(page.Dragging());
    });
    EXPECT_GT(resized.Width(), start.Width());
    // The two proportions are compared by cross multiplication, which avoids a division. One pixel
    // of rounding in the new height changes the second product by start.Width(), so that is the
    // tolerance.
    EXPECT_NEAR(resized.Width() * start.Height(), resized.Height() * start.Width(), start.Width());
    EXPECT_EQ(cancelled, resized);
    EXPECT_EQ(moved.left, image.right - CDibTrimming::kMinOverlap);
    EXPECT_EQ(moved.top, image.bottom - CDibTrimming::kMinOverlap);
    // Stopping at the limit may move the crop but not shrink it.
    EXPECT_EQ(moved.Size(), resized.Size());
    ImageAdjustSettings expected;
    CDibTrimming::UpdatePercentsFromRect(image, moved, expected);
    // The settings have to match the rectangle seen on the page at the end, so the cancelled drag
    // must leave no trace in them.
    EXPECT_EQ(FramePlacement::Of(after), FramePlacement::Of(expected));
    EXPECT_GT(after.frameOffsetX, 40);
}

// Goes through the ways a drag can lose the mouse without a button release, with a new sheet for
// each. The crop, the stored percents and the next drag all have to be as if the broken drag had
// not happened.
TEST_F(DibTrimmingTest, ADragTheMouseIsTakenFromPutsTheCropBackExactly) {
    // Values the rectangle cannot give back by rounding alone.
    ImageAdjustSettings s;
    s.frameWidth = 47;
    s.frameHeight = 33;
    s.frameOffsetX = 3;
    s.frameOffsetY = -7;
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        CRect start;
        CRect given;
        CRect next;
        FramePlacement kept;
        Run(s, [&](CDibTrimming& page) {
            page.GetTopLevelParent()->ShowWindow(SW_SHOW);
            start = page.CropRect();
            const CPoint centre = start.CenterPoint();
            PressAt(page, centre);
            MoveTo(page, {centre.x + 11, centre.y + 5});
            way.take(page);
            // Checked right after the mouse is taken, before any further pointer message could end
            // the drag and hide a state left over.
            EXPECT_FALSE(page.Dragging()) << way.what;
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            given = page.CropRect();
            // Read from the live sheet at this point, because the second drag below changes the
            // settings again and Run's result would show that one.
            kept = FramePlacement::Of(static_cast<CDibSheet*>(page.GetSheet())->workSettings);
            // The button comes up after the drag is already over; this late release must not move
            // the crop.
            ReleaseAt(page, {centre.x + 11, centre.y + 5});
            PressAt(page, centre);
            MoveTo(page, {centre.x + 6, centre.y});
            ReleaseAt(page, {centre.x + 6, centre.y});
            next = page.CropRect();
        });
        EXPECT_EQ(given, start) << way.what;
        EXPECT_TRUE(kept == FramePlacement::Of(s)) << way.what;
        // The second drag goes 6 pixels to the right. If the 11 pixels of the broken drag were
        // still counted, the crop would end up elsewhere.
        EXPECT_EQ(next.left, start.left + 6) << way.what;
    }
}

// The crop is 60 by 80 % and off centre, so the area outside the crop, the crop and the triangle
// in it can be told apart in the picture.
TEST_F(DibTrimmingTest, ShadeOutsideTheFigureInsideTheCrop) {
    ImageAdjustSettings s;
    s.frameWidth = 60;
    s.frameHeight = 80;
    s.frameOffsetX = -10;
    QImage shown;
    Run(s, [&](CDibTrimming& page) {
        QWidget* box = page.GetDlgItem(IDC_CUTOUT_PREVIEW)->GetWidget();
        // A grabbed image may come in the screen's own pixel format; converting it gives the
        // comparison one fixed format.
        shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    });
    ASSERT_FALSE(shown.isNull());
    // Saved before the comparison, so the picture is at hand when the match fails.
    SaveForReview(shown, "trimming_shade.png");
    EXPECT_TRUE(MatchesGolden(shown, "imageadjust/trimming_shade.png", 40));
}

} // namespace

namespace {

// The figure fill page's "イメージ調整": the type-2 sheet on a copy of the figure's settings,
// handed back on OK only.
TEST_F(DibTrimmingTest, FigureSheetTakesTheTrimmingOnOkOnly) {
    // Creating the object installs it as the figure image adjuster and destroying it takes it out
    // again, as the checks here and after the reset at the end show.
    auto installed = std::make_unique<FigureImageSheet>();
    ASSERT_EQ(GetFigureImageAdjuster(), installed.get());
    // Runs the same steps once ending in OK and once in Cancel, with fresh settings each time, so
    // the answer is the one difference between the passes.
    for (const UINT end : {UINT{IDOK}, UINT{IDCANCEL}}) {
        ImageAdjustSettings settings;
        settings.frameWidth = 70;
        settings.frameOffsetY = 12;
        // AdjustImage builds the sheet itself, so the test reaches it through this callback and
        // checks there that the type and the outline were passed on.
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            auto& sheet = static_cast<CDibSheet&>(s);
            EXPECT_EQ(sheet.Type(), 2);
            EXPECT_EQ(sheet.outlinePolygon, &triangle);
            s.ShowWindow(SW_SHOW);
            ClickControl(*sheet.Page(DibPage::trimming), IDC_CUTOUT_RESET);
            // The button's command is sent to the sheet as a click would send it, so the sheet's
            // own handling of OK or Cancel runs before the callback returns.
            s.SendMessage(WM_COMMAND, end, 0);
            return end;
        });
        const BOOL taken = installed->AdjustImage(nullptr, "イメージ調整", 2, settings, &picture,
                                                  &triangle, nullptr);
        EXPECT_EQ(taken, end == IDOK ? TRUE : FALSE);
        // The reset sets the width to 100 and the offset to 0 on the working copy in both passes.
        // After Cancel the caller still has its 70 and 12.
        EXPECT_EQ(settings.frameWidth, end == IDOK ? 100 : 70);
        EXPECT_EQ(settings.frameOffsetY, end == IDOK ? 0 : 12);
    }
    installed.reset();
    EXPECT_EQ(GetFigureImageAdjuster(), nullptr);
}

} // namespace
