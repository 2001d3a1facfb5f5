// The tone-curve page dragged with the mouse: the end points move only up and down, an inner
// point may pass its neighbour, "RGB" moves the three curves alike and "G" only green, a drag
// the mouse is taken from puts the point back, and リセット straightens every curve.
#include "imageadjust/DibToneCurve.h"

#include "DibPageRun.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/ui/ComboBox.h"
#include "resources/DibToneCurvePageTemplate.h"
#include "support/MouseTaken.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Curves = std::array<std::array<POINT, 4>, 3>;

// Copies the settings' plain arrays into a value that can be kept and compared after the page has
// changed them. The first index is the channel (red, green, blue), the second the point from left
// to right.
Curves CurvesOf(const ImageAdjustSettings& s) {
    Curves c{};
    for (int ch = 0; ch < 3; ++ch) {
        for (int i = 0; i < 4; ++i) {
            c[ch][i] = s.toneCurve[ch][i];
        }
    }
    return c;
}

bool Same(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

// Compares all twelve points exactly, so a point off by a single step already counts as a change.
bool SameCurves(const Curves& a, const Curves& b) {
    for (int ch = 0; ch < 3; ++ch) {
        for (int i = 0; i < 4; ++i) {
            if (!Same(a[ch][i], b[ch][i])) {
                return false;
            }
        }
    }
    return true;
}

class DibToneCurveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two greys lie at 64 and 192, the x values of the inner points, so moving such a
        // point directly changes the colour of one pixel.
        ASSERT_EQ(picture.Attach(dibtest::Make24(2, 1, {RGB(64, 64, 64), RGB(192, 192, 192)})),
                  kDibOk);
    }

    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibToneCurve&)>& act) {
        return SettingsAfterPage<CDibToneCurve>(picture, settings, DibPage::toneCurve, act);
    }

    // A drag of the current channel's point from its value to the value (x, y).
    static void Drag(CDibToneCurve& page, POINT from, POINT to) {
        // The graph has one pixel per value, with y counted upwards from its bottom edge: the
        // value (64, 120) lies at left + 64, bottom - 120. The press must land on the point's
        // present place, so "from" has to be its current value.
        const CRect g = page.GraphRect();
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(g.left + from.x, g.bottom - from.y));
        page.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(g.left + to.x, g.bottom - to.y));
        page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(g.left + to.x, g.bottom - to.y));
    }

    static void Choose(CDibToneCurve& page, int choice) {
        auto* box = static_cast<CComboBox*>(page.GetDlgItem(IDC_TONE_CHANNEL));
        box->SetCurSel(choice);
        // SetCurSel does not notify the parent, so the page would keep its old channel without
        // this message.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TONE_CHANNEL, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibToneCurveTest, DragsMoveThePointsTheChannelChoiceAllows) {
    struct Case {
        // 0 moves the three curves together; 1, 2 and 3 stand for red, green and blue, one more
        // than the channel's index in the curves.
        int choice;
        int point;
        POINT from;
        POINT to;
        // Where the point ends up, which differs from "to" for the end points: dragging point 0 to
        // (40, 30) leaves it at (0, 30).
        POINT expected;
        std::array<bool, 3> changed;
    };
    const Case cases[] = {
        // Point 0 keeps x 0; point 3 keeps x 255.
        {0, 0, {0, 0}, {40, 30}, {0, 30}, {true, true, true}},
        {0, 3, {255, 255}, {200, 100}, {255, 100}, {true, true, true}},
        // Point 1 passes point 2.
        {0, 1, {64, 64}, {220, 64}, {220, 64}, {true, true, true}},
        {2, 1, {64, 64}, {64, 120}, {64, 120}, {false, true, false}},
        {3, 2, {192, 192}, {192, 10}, {192, 10}, {false, false, true}},
        {1, 2, {192, 192}, {150, 192}, {150, 192}, {true, false, false}},
    };
    for (const Case& c : cases) {
        ImageAdjustSettings s;
        // Starts switched off so that the check after the run can show that dragging alone does
        // not switch the curve on.
        s.toneCurveOn = 0;
        const Curves before = CurvesOf(s);
        const ImageAdjustSettings after = Run(s, [&](CDibToneCurve& page) {
            Choose(page, c.choice);
            Drag(page, c.from, c.to);
        });
        const Curves now = CurvesOf(after);
        for (int ch = 0; ch < 3; ++ch) {
            // A channel outside the choice must keep its old point. With choice 2 and point 1,
            // green goes to (64, 120) while red and blue stay at (64, 64).
            const POINT want = c.changed[ch] ? c.expected : before[ch][c.point];
            EXPECT_TRUE(Same(now[ch][c.point], want))
                << c.choice << " point " << c.point << " channel " << ch << ": "
                << now[ch][c.point].x << "," << now[ch][c.point].y;
        }
        EXPECT_EQ(after.toneCurveOn, 0);
    }
}

TEST_F(DibToneCurveTest, ADragTheMouseIsTakenFromPutsThePointBack) {
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        ImageAdjustSettings s;
        const Curves before = CurvesOf(s);
        Curves given{};
        const ImageAdjustSettings after = Run(s, [&](CDibToneCurve& page) {
            page.GetTopLevelParent()->ShowWindow(SW_SHOW);
            const CRect g = page.GraphRect();
            // The place of point 1 on a straight curve, whose value is (64, 64).
            const CPoint inner(g.left + 64, g.bottom - 64);
            PressAt(page, inner);
            // Screen y grows downwards, so this takes the point to the value (84, 94), clearly
            // away from where it must return.
            MoveTo(page, {inner.x + 20, inner.y - 30});
            way.take(page);
            EXPECT_FALSE(page.Dragging()) << way.what;
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            // Read before the pointer moves again, so it shows that losing the mouse itself put
            // the point back, not some later message.
            given = CurvesOf(static_cast<CDibSheet*>(page.GetSheet())->workSettings);
            // The pointer goes on with no button held: the point stays.
            HoverAt(page, {inner.x + 40, inner.y - 40});
            ReleaseAt(page, {inner.x + 40, inner.y - 40});
            // A fresh drag has to work after the broken one, and it can only pick the point up if
            // that really is at (64, 64) again.
            Drag(page, {64, 64}, {64, 100});
        });
        EXPECT_TRUE(SameCurves(given, before)) << way.what;
        const Curves now = CurvesOf(after);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_TRUE(Same(now[ch][1], POINT{64, 100})) << way.what << " channel " << ch;
            // The neighbouring point shows that neither the broken drag nor the hovering got hold
            // of something else.
            EXPECT_TRUE(Same(now[ch][2], before[ch][2])) << way.what << " channel " << ch;
        }
    }
}

TEST_F(DibToneCurveTest, ResetStraightensEveryCurveAndThePreviewFollows) {
    ImageAdjustSettings s;
    // All three curves are bent, so a reset that reached only the channel on show would fail the
    // check below.
    for (auto& curve : s.toneCurve) {
        curve[1] = POINT{64, 0};
        curve[2] = POINT{192, 10};
    }
    COLORREF before = 0;
    COLORREF after = 0;
    const ImageAdjustSettings done = Run(s, [&](CDibToneCurve& page) {
        // Taken while the curves are still bent: point 1 at (64, 0) pulls the first pixel's 64
        // down, which the reset must undo.
        before = page.AdjustedCopy().GetPixel(0, 0);
        ClickControl(page, IDC_TONE_RESET);
        after = page.AdjustedCopy().GetPixel(0, 0);
    });
    const POINT straight[4] = {{0, 0}, {64, 64}, {192, 192}, {255, 255}};
    for (int ch = 0; ch < 3; ++ch) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Same(done.toneCurve[ch][i], straight[i])) << ch << " " << i;
        }
    }
    EXPECT_NE(before, after);
    // On a straight curve each value maps to itself, so the first pixel shows its own 64 again.
    // This ties the preview to the reset points, where a mere difference from before would not.
    EXPECT_EQ(GetRValue(after), 64);
}

} // namespace
