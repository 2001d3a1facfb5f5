// The free-line dialog drawn with the mouse: a click alone leaves no line, a long line thins to
// half its points and goes on, a drag outside the picture waits, "編集" moves single points and
// disables OK until it ends, a stroke or a point drag the mouse is taken from is given up, and a
// stored line comes back where it was drawn.
#include "imageadjust/DibFrameFreeline.h"

#include "images/DibTestUtil.h"
#include "resources/DibFreelineDialogTemplate.h"
#include "support/ModalAnswer.h"
#include "support/MouseTaken.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One colour is enough, since these tests look at the points of the line and not at pixels.
constexpr COLORREF kGrey = RGB(90, 90, 90);

// Sends the message straight to the window. Moves carry MK_LBUTTON so that they count as a drag
// with the button held, while a left release and a right press carry no button state.
void Mouse(CWnd& w, UINT message, CPoint p) {
    w.SendMessage(message,
                  message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ? WPARAM{0}
                                                                       : WPARAM{MK_LBUTTON},
                  MAKELPARAM(p.x, p.y));
}

bool Enabled(CDibFrameFreeline& d, int id) {
    return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

class DibFrameFreelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            picture.Attach(dibtest::Make24(200, 150, std::vector<COLORREF>(200 * 150, kGrey))),
            kDibOk);
    }

    // DoModal blocks until the dialog ends, so the answer has to be in place before it is called.
    // The dialog is ended with IDCANCEL once act is done. The count at the end matters: if act had
    // not run, its expectations would be skipped without a failure.
    void Run(ImageAdjustSettings& settings, const std::function<void(CDibFrameFreeline&)>& act) {
        CDibFrameFreeline dialog(&picture, &settings);
        ModalAnswer<CDibFrameFreeline> answer([&](CDibFrameFreeline& d) {
            act(d);
            d.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(answer.answered, 1);
    }

    // A closed line of four corners inside the picture.
    static void DrawSquare(CDibFrameFreeline& d) {
        // The press, the two moves and the release add one point each, which makes the four
        // corners. They are placed relative to pictureRect because points outside it are not
        // taken.
        const CPoint a(d.pictureRect.left + 20, d.pictureRect.top + 20);
        Mouse(d, WM_LBUTTONDOWN, a);
        Mouse(d, WM_MOUSEMOVE, {a.x + 50, a.y});
        Mouse(d, WM_MOUSEMOVE, {a.x + 50, a.y + 50});
        Mouse(d, WM_LBUTTONUP, {a.x, a.y + 50});
    }

    CDIB picture;
};

TEST(DibFrameFreelineLimitTest, ALineAtTheLimitKeepsEverySecondPoint) {
    std::vector<POINT> points;
    // Fills the line to one point below the limit, with x equal to the index, so that the points
    // left after thinning can be recognised by their x.
    for (int i = 0; i < CDibFrameFreeline::kMaxPoints - 1; ++i) {
        points.push_back(POINT{i, 0});
    }
    CDibFrameFreeline::AppendPoint(points, POINT{2999, 0});
    // The appended point brings the line to the limit and the points at even positions stay: 0, 2,
    // 4 up to 2998, which makes 1500. The new point 2999 sits at an odd position and goes with the
    // others.
    ASSERT_EQ(points.size(), 1500u);
    EXPECT_EQ(points[1].x, 2);
    EXPECT_EQ(points.back().x, 2998);
    CDibFrameFreeline::AppendPoint(points, POINT{5000, 0});
    // After thinning there is room again, so the next point is simply added.
    EXPECT_EQ(points.size(), 1501u);
}

TEST_F(DibFrameFreelineTest, AClickWithoutMovementLeavesNoLine) {
    ImageAdjustSettings s;
    Run(s, [](CDibFrameFreeline& d) {
        const CPoint p = d.pictureRect.CenterPoint();
        Mouse(d, WM_LBUTTONDOWN, p);
        // Drawing begins with the press itself; it is the release without movement that discards
        // the line.
        EXPECT_TRUE(d.IsDrawing());
        Mouse(d, WM_LBUTTONUP, p);
        EXPECT_FALSE(d.IsDrawing());
        EXPECT_TRUE(d.linePoints.empty());
        // With no line there is nothing to accept and nothing to edit, so both buttons stay
        // disabled.
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_FALSE(Enabled(d, IDC_FREE_LINE_EDIT));
    });
}

TEST_F(DibFrameFreelineTest, ADragOutsideThePictureWaitsAndARightClickDropsTheLine) {
    ImageAdjustSettings s;
    Run(s, [](CDibFrameFreeline& d) {
        const CPoint a(d.pictureRect.left + 5, d.pictureRect.top + 5);
        Mouse(d, WM_LBUTTONDOWN, a);
        Mouse(d, WM_MOUSEMOVE, {a.x + 10, a.y});
        Mouse(d, WM_MOUSEMOVE, {d.pictureRect.right + 30, a.y});
        // The press and the first move gave two points. The move 30 pixels past the right edge
        // adds none, yet the stroke stays alive and the next move inside gives the third.
        EXPECT_EQ(d.linePoints.size(), 2u);
        Mouse(d, WM_MOUSEMOVE, {a.x + 10, a.y + 10});
        EXPECT_EQ(d.linePoints.size(), 3u);
        Mouse(d, WM_RBUTTONDOWN, {a.x + 10, a.y + 10});
        EXPECT_FALSE(d.IsDrawing());
        EXPECT_TRUE(d.linePoints.empty());
    });
}

TEST_F(DibFrameFreelineTest, EditModeMovesAPointAndDisablesOkUntilItEnds) {
    ImageAdjustSettings s;
    Run(s, [](CDibFrameFreeline& d) {
        DrawSquare(d);
        ASSERT_EQ(d.linePoints.size(), 4u);
        EXPECT_TRUE(Enabled(d, IDOK));
        // The button's command is sent by its id alone, with no control handle.
        d.SendMessage(WM_COMMAND, IDC_FREE_LINE_EDIT, 0);
        EXPECT_TRUE(d.IsEditing());
        EXPECT_FALSE(Enabled(d, IDOK));
        // Copied by value, since the entry in linePoints changes during the drag and the start is
        // needed for the comparison.
        const POINT corner = d.linePoints[1];
        Mouse(d, WM_LBUTTONDOWN, corner);
        Mouse(d, WM_MOUSEMOVE, {corner.x + 7, corner.y + 3});
        Mouse(d, WM_LBUTTONUP, {corner.x + 7, corner.y + 3});
        EXPECT_EQ(d.linePoints[1].x, corner.x + 7);
        EXPECT_EQ(d.linePoints[1].y, corner.y + 3);
        // A right click given back during a drag puts the point where it was.
        const POINT moved = d.linePoints[1];
        Mouse(d, WM_LBUTTONDOWN, moved);
        Mouse(d, WM_MOUSEMOVE, {moved.x + 9, moved.y});
        // The first right click falls in the middle of a drag and undoes just that drag. The
        // second one, with no drag running, ends edit mode and makes OK available again.
        Mouse(d, WM_RBUTTONDOWN, {moved.x + 9, moved.y});
        EXPECT_EQ(d.linePoints[1].x, moved.x);
        Mouse(d, WM_RBUTTONDOWN, {moved.x + 9, moved.y});
        EXPECT_FALSE(d.IsEditing());
        EXPECT_TRUE(Enabled(d, IDOK));
    });
}

TEST_F(DibFrameFreelineTest, AStrokeTheMouseIsTakenFromIsDroppedAndTheNextOneIsDrawn) {
    // Each way gets its own dialog and fresh settings, so nothing left behind by one can help or
    // spoil the next.
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        ImageAdjustSettings s;
        Run(s, [&](CDibFrameFreeline& d) {
            const CPoint a(d.pictureRect.left + 20, d.pictureRect.top + 20);
            PressAt(d, a);
            MoveTo(d, {a.x + 30, a.y});
            ASSERT_TRUE(d.IsDrawing()) << way.what;
            way.take(d);
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            EXPECT_FALSE(d.IsDrawing()) << way.what;
            EXPECT_TRUE(d.linePoints.empty()) << way.what;
            // The button comes up after the mouse was taken. This late release must not be read as
            // the end of a stroke and add a point or enable OK.
            ReleaseAt(d, {a.x + 30, a.y});
            EXPECT_TRUE(d.linePoints.empty()) << way.what;
            EXPECT_FALSE(Enabled(d, IDOK)) << way.what;

            // A complete stroke afterwards shows that no state of the dropped one remains: press,
            // two moves and release give exactly four points.
            PressAt(d, a);
            MoveTo(d, {a.x + 40, a.y});
            MoveTo(d, {a.x + 40, a.y + 40});
            ReleaseAt(d, {a.x, a.y + 40});
            EXPECT_EQ(d.linePoints.size(), 4u) << way.what;
            EXPECT_TRUE(Enabled(d, IDOK)) << way.what;
        });
    }
}

TEST_F(DibFrameFreelineTest, APointDragTheMouseIsTakenFromPutsThePointBackAndEditingGoesOn) {
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        ImageAdjustSettings s;
        Run(s, [&](CDibFrameFreeline& d) {
            DrawSquare(d);
            d.SendMessage(WM_COMMAND, IDC_FREE_LINE_EDIT, 0);
            // Held by value: it is both the place the point must return to and the place to press
            // again later.
            const POINT corner = d.linePoints[2];
            PressAt(d, corner);
            MoveTo(d, {corner.x + 9, corner.y + 4});
            way.take(d);
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            EXPECT_EQ(d.linePoints[2].x, corner.x) << way.what;
            EXPECT_EQ(d.linePoints[2].y, corner.y) << way.what;
            ReleaseAt(d, {corner.x + 9, corner.y + 4});
            EXPECT_EQ(d.linePoints[2].x, corner.x) << way.what;
            // Losing the mouse gives up the drag but not the mode, unlike a stroke, which is
            // dropped as a whole.
            EXPECT_TRUE(d.IsEditing()) << way.what;

            PressAt(d, corner);
            MoveTo(d, {corner.x - 6, corner.y});
            ReleaseAt(d, {corner.x - 6, corner.y});
            EXPECT_EQ(d.linePoints[2].x, corner.x - 6) << way.what;
        });
    }
}

TEST_F(DibFrameFreelineTest, AStoredLineComesBackOverThePictureShownUncut) {
    CRect box;
    ImageAdjustSettings empty;
    // The first run is there just to learn where the dialog lays out the picture. The stored box
    // and the expected points are both worked out from it.
    Run(empty, [&](CDibFrameFreeline& d) { box = d.pictureRect; });
    // Stored for the picture shown twice as large: the points come back scaled to this one.
    ImageAdjustSettings s;
    s.frameShapeKind = 255;
    // Points are stored relative to the corner of the box they were drawn in, along with the size
    // of that box. With a box twice as large as the present one, loading halves them: (2, 4) comes
    // back at (1, 2) from the corner.
    s.freeLineBoxWidth = 2 * box.Width();
    s.freeLineBoxHeight = 2 * box.Height();
    s.freeLinePointCount = 3;
    // A point is packed into one long, x in the low word and y in the high word.
    s.freeLinePoints[0] = MAKELONG(2, 4);
    s.freeLinePoints[1] = MAKELONG(60, 4);
    s.freeLinePoints[2] = MAKELONG(30, 80);
    std::vector<POINT> loaded;
    Run(s, [&](CDibFrameFreeline& d) { loaded = d.linePoints; });
    // The dialog clears the shape in the caller's settings even though it was cancelled. A caller
    // that wants the old shape after a cancel has to keep it itself.
    EXPECT_EQ(s.frameShapeKind, 0);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].x, box.left + 1);
    EXPECT_EQ(loaded[0].y, box.top + 2);
    // The stored y of 80 is halved to 40 and then moved by the top of the box.
    EXPECT_EQ(loaded[2].y, box.top + 40);
}

} // namespace
