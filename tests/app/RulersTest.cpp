// The rulers in the running frame: their scale follows the view's cell and zoom with the zero
// at its edge or centre, lying where the status bar counts from; in the sheet view it follows
// the paper and its scrolling; the figures are not crossed by ticks; and a click on a ruler adds
// a guide line 5 mm before the point and hands the press to the view's tool.
#include "../text/DecoratedTextFixture.h"
#include "AppFixture.h"
#include "app/VexaroApp.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/ClientDC.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {

class RulersTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
        view = Frame()->GetLayoutView();
        ASSERT_NE(view, nullptr);
        Frame()->GetWidget()->resize(1000, 700);
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Where a view's client point lies along the ruler, in the ruler's own pixels.
    static int OnRuler(CRulerBar& ruler, CWnd& shown, POINT client) {
        const QPoint at = shown.GetWidget()->mapTo(TopWindow(ruler), QPoint(client.x, client.y));
        const QPoint origin = ruler.GetWidget()->mapTo(TopWindow(ruler), QPoint(0, 0));
        return ruler.IsHorizontal() ? at.x() - origin.x() : at.y() - origin.y();
    }
    static QWidget* TopWindow(CRulerBar& ruler) { return ruler.GetWidget()->window(); }
    // The scale's zero in the ruler's own pixels.
    static int ZeroOnRuler(CRulerBar& ruler) {
        return ruler.GetViewOffset() - ruler.GetScrollPosition() + ruler.GetZeroPoint();
    }
    void Settle() {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }
    CVexaroView* view = nullptr;
};

TEST_F(RulersTest, TheScaleCoversTheCellWithItsZeroAtTheEdgeOrTheCentre) {
    ASSERT_TRUE(Frame()->m_bRulersShown);
    for (const bool horizontal : {true, false}) {
        CRulerBar& ruler = Frame()->Ruler(horizontal);
        EXPECT_TRUE(ruler.IsVisible());
        ruler.UpdateScale();
        const DRect cell = view->GetCellRect();
        const double along = horizontal ? cell.right - cell.left : cell.bottom - cell.top;
        EXPECT_EQ(ruler.GetMillimetresAlong(), static_cast<int>(along) / 10) << horizontal;
        ASSERT_GT(ruler.GetPixelLength(), 0) << horizontal;
        const int centred = ruler.GetZeroPoint();
        Frame()->SendMessage(WM_COMMAND, ID_RULER_CENTRE, 0);
        const int edge = ruler.GetZeroPoint();
        EXPECT_NEAR(centred - edge, ruler.GetPixelLength() / 2, 1) << horizontal;
        Frame()->SendMessage(WM_COMMAND, ID_RULER_CENTRE, 0);
        EXPECT_EQ(ruler.GetZeroPoint(), centred) << horizontal;
    }
}

// The bars docked beside the view (the edit bar at its left) do not move the scale off it: the
// zero lies over the cell's centre or edge as the view shows it, where the status bar's pointer
// place and the selection's place count from.
TEST_F(RulersTest, TheZeroLiesOverTheCellWhereTheStatusBarCountsFrom) {
    CVxPartsList* page = view->GetCurrentBlock();
    ASSERT_NE(page, nullptr);
    CVexaTextParts* text = MakeText("文字", 0, 0, 300, 100, 120).release();
    page->AddPart(text);
    page->Select(text, 0);
    view->SelectionChanged();
    for (const bool centre : {true, false}) {
        if ((Frame()->m_bRulerAtCentre != 0) != centre) {
            Frame()->SendMessage(WM_COMMAND, ID_RULER_CENTRE, 0);
        }
        const DRect cell = view->GetCellRect();
        const DPoint zero = centre
                                ? DPoint{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}
                                : DPoint{static_cast<double>(static_cast<int>(cell.left)),
                                         static_cast<double>(static_cast<int>(cell.top))};
        DPoint device = zero;
        view->GetEvent().LogicalToDevicePoint(device);
        const POINT client{static_cast<int>(device.x), static_cast<int>(device.y)};
        for (const bool horizontal : {true, false}) {
            CRulerBar& ruler = Frame()->Ruler(horizontal);
            ruler.UpdateScale();
            EXPECT_NEAR(ZeroOnRuler(ruler), OnRuler(ruler, *view, client), 1)
                << "centre " << centre << ", horizontal " << horizontal;
        }
        view->UpdateMousePosition(client.x + 1, client.y + 1);
        EXPECT_EQ(Frame()->GetPaneText(3), CString("(   0,   0 )")) << centre;

        DRect bounds;
        page->GetSelectionBounds(&bounds);
        const CString place = Frame()->GetPaneText(2);
        EXPECT_EQ(place.Left(place.Find(')') + 1),
                  FormatString("(%.1f, %.1f)", (bounds.left - zero.x) / 10.0,
                               (bounds.top - zero.y) / 10.0))
            << centre;
    }
}

// In the sheet view the scale is the paper's, from its edge, and scrolls with the view.
TEST_F(RulersTest, InTheSheetViewTheScaleFollowsThePaperAndItsScrolling) {
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_SHEET, 0);
    Settle();
    auto* sheet = dynamic_cast<CVexaSheetView*>(Frame()->GetSheetView());
    ASSERT_NE(sheet, nullptr);
    sheet->SetZoom(0, 200.0);
    sheet->UpdateScrollSizes();
    Settle();
    const DRect paper = sheet->GetDocument()->GetPaperRect();
    for (const POINT scroll : {POINT{0, 0}, POINT{150, 120}}) {
        sheet->ScrollToPosition(scroll);
        Settle();
        DPoint corner{paper.left, paper.top};
        sheet->GetEvent().LogicalToDevicePoint(corner);
        const POINT client{static_cast<int>(corner.x), static_cast<int>(corner.y)};
        for (const bool horizontal : {true, false}) {
            CRulerBar& ruler = Frame()->Ruler(horizontal);
            ruler.UpdateScale();
            const double along = horizontal ? paper.right - paper.left : paper.bottom - paper.top;
            EXPECT_EQ(ruler.GetMillimetresAlong(), static_cast<int>(along) / 10) << horizontal;
            EXPECT_NEAR(ZeroOnRuler(ruler), OnRuler(ruler, *sheet, client), 1)
                << "scrolled " << scroll.x << ", horizontal " << horizontal;
        }
    }
}

// A medium tick that falls where a figure is written does not cross it: the bottom row of
// the figures' cell, below every digit, keeps the ruler's ground; and no figure covers a long
// tick. The sample's card, under
// 100 mm, keeps its 5 mm ticks at 50 %, where they fall under "-10", "20" ...
TEST_F(RulersTest, TicksDoNotCrossTheFigures) {
    m_app->OpenDocumentFile(CString(Prog("sample2010.mv1")));
    Settle();
    view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    Frame()->SendMessage(WM_COMMAND, 32781, 0); // 50 %
    CRulerBar& ruler = Frame()->Ruler(true);
    ruler.UpdateScale();
    Settle();
    const QImage image = ruler.GetWidget()->grab().toImage();
    CClientDC dc(&ruler);
    CFont font;
    font.CreateFont(10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                    "ＭＳ ゴシック"_sj);
    CFont* old = dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const int bottomRow = 3 + metrics.tmHeight - 1;
    ASSERT_GE(metrics.tmHeight - metrics.tmAscent, 2) << "a row below the digits";

    const RulerSteps steps = ruler.GetSteps();
    const int zero = ZeroOnRuler(ruler);
    const int pixels = ruler.GetPixelLength();
    const int mm = ruler.GetMillimetresAlong();
    const auto ticks = RulerTicks(0, steps.mediumStep, pixels, mm, -10000, 10000);
    const COLORREF ground = GetVexaroApp()->m_colorScheme.ruler;
    const QRgb groundPixel = qRgb(GetRValue(ground), GetGValue(ground), GetBValue(ground));
    const int labelStep = RulerPixels(steps.longStep, pixels, mm);
    int crossings = 0;
    for (const RulerTick& label : RulerTicks(0, steps.longStep, pixels, mm, -10000, 10000)) {
        const CString figures = FormatString("%d", label.mm);
        const int left = zero + label.at + 3;
        const int right = left + dc.GetTextExtent(figures).cx;
        if (right + 1 > zero + label.at + labelStep) {
            continue; // longer than its step: not written
        }
        for (const RulerTick& tick : ticks) {
            const int x = zero + tick.at;
            // Only what the ruler shows: right of the corner above the bars at the view's left.
            if (tick.mm % steps.longStep == 0 || x < left || x >= right ||
                x < ruler.GetViewOffset() || x >= image.width() - 3) {
                continue;
            }
            ++crossings;
            EXPECT_EQ(image.pixel(x, bottomRow), groundPixel)
                << "tick at " << tick.mm << " mm under the figures " << label.mm;
        }
    }
    dc.SelectObject(old);
    EXPECT_GT(crossings, 0) << "medium ticks fall under the figures";
    // Nor do the figures cover a long tick: "-100" and longer, wider than a step, are left out.
    int longTicks = 0;
    for (const RulerTick& tick : RulerTicks(0, steps.longStep, pixels, mm, -10000, 10000)) {
        const int x = zero + tick.at;
        if (x < ruler.GetViewOffset() || x >= image.width() - 3) {
            continue;
        }
        ++longTicks;
        EXPECT_LT(qGray(image.pixel(x, 8)), 128) << "the long tick at " << tick.mm << " mm";
    }
    EXPECT_GT(longTicks, 20);
}

TEST_F(RulersTest, AZoomChangeRescalesTheRulers) {
    CRulerBar& ruler = Frame()->Ruler(true);
    Frame()->SendMessage(WM_COMMAND, 32783, 0); // 100 %
    ruler.UpdateScale();
    const int at100 = ruler.GetPixelLength();
    Frame()->SendMessage(WM_COMMAND, 32785, 0); // 200 %
    ruler.UpdateScale();
    EXPECT_NEAR(ruler.GetPixelLength(), 2 * at100, 2);
}

TEST_F(RulersTest, AClickOnARulerAddsAGuideLineFiveMillimetresIn) {
    const struct {
        bool horizontal;
        POINT at;
    } clicks[] = {{true, {300, 10}}, {false, {8, 300}}};
    for (const auto& c : clicks) {
        GuideLines& guides = view->GetGuideLines();
        const size_t before = (c.horizontal ? guides.horizontal : guides.vertical).size();
        DPoint expected{static_cast<double>(c.at.x), static_cast<double>(c.at.y)};
        view->GetEvent().DeviceToLogicalPoint(expected);
        Frame()
            ->Ruler(c.horizontal)
            .SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y));
        const std::vector<double>& list = c.horizontal ? guides.horizontal : guides.vertical;
        ASSERT_EQ(list.size(), before + 1) << c.horizontal;
        EXPECT_EQ(list.back(), (c.horizontal ? expected.y : expected.x) - 50.0) << c.horizontal;
        // The press went on to the tool, which now drags the new line; letting go ends it.
        DPoint pressed = expected;
        (c.horizontal ? pressed.y : pressed.x) -= 50.0;
        view->GetTools().OnButtonUp(view->GetCurrentBlock(), 0, pressed);
    }
}

} // namespace
