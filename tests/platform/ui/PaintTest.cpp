// Windows the layer paints keep a back buffer: a paint draws the invalid area into it through
// OnPrepareDC and OnDraw, drawing outside a paint lands in it at once, and inverting drawing
// outside a paint toggles on the overlay until a paint covers it.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>
#include <string>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {

// Fills whatever it is asked to paint with the colour of its paint count, so a test sees which
// pixels each paint covered; OnPrepareDC moves the origin so OnDraw's logical (0, 0) lands at
// device (5, 5).
class CountingView : public CView {
public:
    int paints = 0;
    bool eraseOwnBackground = false;
    // A drawing that selects a clip of its own: the whole window, or none.
    enum class OwnClip { none, whole, removed } ownClip = OwnClip::none;
    std::string log;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
        log += "prepare;";
        pDC->SetViewportOrg(5, 5);
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnDraw(CDC* pDC) override {
        ++paints;
        log += "draw;";
        RECT box;
        pDC->GetClipBox(&box);
        lastClip = box;
        const COLORREF colour = RGB(paints * 20, 100, 0);
        if (ownClip != OwnClip::none) {
            CRgn whole;
            whole.CreateRectRgn(0, 0, 60, 40);
            pDC->SelectClipRgn(ownClip == OwnClip::whole ? &whole : nullptr);
            pDC->GetClipBox(&box);
            lastClip = box;
            pDC->FillSolidRect(-100, -100, 300, 300, colour);
            return;
        }
        pDC->FillSolidRect(&box, colour);
        // A mark at logical (0, 0) shows where the origin went.
        pDC->SetPixel(0, 0, RGB(0, 0, 255));
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        log += "erase;";
        return eraseOwnBackground ? TRUE : CView::OnEraseBkgnd(pDC);
    }
    RECT lastClip{};
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CountingView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A window without a paint handler: the default paint only erases.
class PlainWindow : public CWnd {};

QRgb Rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = new CountingView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 1));
        view->UpdateWindow();
    }
    void TearDown() override { view->DestroyWindow(); }
    // What a person sees: the widget as it shows on the screen.
    QImage Screen() const {
        return view->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    CountingView* view = nullptr;
};

TEST_F(PaintTest, PaintDrawsThroughPrepareAndDrawIntoTheBuffer) {
    EXPECT_EQ(view->paints, 1);
    EXPECT_EQ(view->log, "erase;prepare;draw;");
    const QImage screen = Screen();
    EXPECT_EQ(screen.pixel(30, 20), Rgb(RGB(20, 100, 0)));
    EXPECT_EQ(screen.pixel(5, 5), qRgb(0, 0, 255)) << "the viewport origin of OnPrepareDC";
    // The client DC reads the same pixels back, as from a screen.
    CClientDC dc(view);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(59, 39), RGB(20, 100, 0));
}

TEST_F(PaintTest, OnlyTheInvalidAreaIsRepainted) {
    const RECT area{10, 10, 20, 15};
    view->InvalidateRect(&area, FALSE);
    RECT pending;
    EXPECT_TRUE(view->GetUpdateRect(&pending));
    EXPECT_EQ(CRect(pending), CRect(area));
    view->UpdateWindow();
    EXPECT_EQ(view->paints, 2);
    EXPECT_FALSE(view->GetUpdateRect(nullptr));
    // The clip box is logical: the device area less the viewport origin.
    EXPECT_EQ(CRect(view->lastClip), CRect(5, 5, 15, 10));
    const QImage screen = Screen();
    EXPECT_EQ(screen.pixel(10, 10), Rgb(RGB(40, 100, 0)));
    EXPECT_EQ(screen.pixel(19, 14), Rgb(RGB(40, 100, 0)));
    EXPECT_EQ(screen.pixel(20, 14), Rgb(RGB(20, 100, 0)));
    EXPECT_EQ(screen.pixel(10, 15), Rgb(RGB(20, 100, 0)));
    // Without an erase request the background is not erased.
    EXPECT_EQ(view->log, "erase;prepare;draw;prepare;draw;");
    // A validated area is not painted.
    view->Invalidate(FALSE);
    view->ValidateRect(nullptr);
    view->UpdateWindow();
    EXPECT_EQ(view->paints, 2);
}

// The area a paint was asked for bounds every clip its drawing selects, as a window's update
// region does: a drawing that clips to a shape of its own, or to nothing, still paints over
// none of the window beyond that area, where what it painted before stays.
TEST_F(PaintTest, AClipSelectedInAPaintStaysInsideItsArea) {
    for (const auto own : {CountingView::OwnClip::whole, CountingView::OwnClip::removed}) {
        view->ownClip = own;
        const int before = view->paints;
        const QImage shown = Screen();
        const RECT area{10, 10, 20, 15};
        view->InvalidateRect(&area, FALSE);
        view->UpdateWindow();
        ASSERT_EQ(view->paints, before + 1);
        EXPECT_EQ(CRect(view->lastClip), CRect(5, 5, 15, 10)) << "the clip box within the area";
        const QImage screen = Screen();
        const QRgb painted = Rgb(RGB(view->paints * 20, 100, 0));
        int outside = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const bool inArea = x >= 10 && x < 20 && y >= 10 && y < 15;
                if (inArea) {
                    EXPECT_EQ(screen.pixel(x, y), painted) << x << ", " << y;
                } else {
                    outside += screen.pixel(x, y) != shown.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(outside, 0) << "pixels beyond the area painted over";
    }
}

// What a hidden window showed may have changed meanwhile: shown again, it paints whole, not
// its last picture.
TEST_F(PaintTest, AWindowShownAgainIsPaintedWhole) {
    view->ShowWindow(SW_HIDE);
    view->ShowWindow(SW_SHOW);
    RECT pending;
    ASSERT_TRUE(view->GetUpdateRect(&pending));
    EXPECT_EQ(CRect(pending), CRect(0, 0, 60, 40));
    view->UpdateWindow();
    EXPECT_EQ(view->paints, 2);
    EXPECT_EQ(Screen().pixel(59, 39), Rgb(RGB(40, 100, 0)));
}

TEST_F(PaintTest, EraseIsSkippedByAWindowThatErasesItself) {
    view->eraseOwnBackground = true;
    view->log.clear();
    view->Invalidate(TRUE);
    view->UpdateWindow();
    EXPECT_EQ(view->log, "erase;prepare;draw;");

    auto* plain = new PlainWindow;
    ASSERT_TRUE(plain->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 2));
    {
        CClientDC dc(plain);
        const RECT r{0, 0, 20, 20};
        dc.FillSolidRect(&r, RGB(9, 9, 9));
    }
    plain->Invalidate(TRUE);
    plain->UpdateWindow();
    // The default paint erased to the window colour.
    EXPECT_EQ(plain->GetWidget()->grab().toImage().pixel(10, 10), qRgb(255, 255, 255));
    plain->DestroyWindow();
    delete plain;
}

// A dotted XOR rubber band, drawn the way the editing tools draw their feedback.
void RubberBand(CWnd* wnd, const RECT& r) {
    CClientDC dc(wnd);
    CPen pen(PS_DOT, 0, RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetROP2(R2_XORPEN);
    dc.Rectangle(&r);
    dc.SelectObject(oldPen);
}

TEST_F(PaintTest, InvertingDrawingOutsideAPaintTogglesOverTheBuffer) {
    const QImage before = Screen();
    const RECT band{2, 2, 30, 20};
    RubberBand(view, band);
    view->UpdateWindow();
    const QImage shown = Screen();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown.pixel(2, 2), Rgb(RGB(255 - 20, 255 - 100, 255)));
    {
        // The buffer itself keeps the painted pixels.
        CClientDC dc(view);
        EXPECT_EQ(dc.GetPixel(2, 2), RGB(20, 100, 0));
    }
    RubberBand(view, band);
    view->UpdateWindow();
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(view->paints, 1) << "feedback does not repaint the window";
}

TEST_F(PaintTest, APaintCoversTheFeedbackInItsAreaOnly) {
    const RECT band{2, 2, 30, 20};
    RubberBand(view, band);
    // Repaint the left part: the band's pixels there are painted over, as on a screen.
    const RECT left{0, 0, 10, 40};
    view->InvalidateRect(&left, FALSE);
    view->UpdateWindow();
    QImage screen = Screen();
    EXPECT_EQ(screen.pixel(2, 2), Rgb(RGB(40, 100, 0)));
    EXPECT_EQ(screen.pixel(29, 2), Rgb(RGB(255 - 20, 255 - 100, 255)));
    // Drawing the band again, to erase it, removes the rest and shows it where it was covered.
    RubberBand(view, band);
    view->UpdateWindow();
    screen = Screen();
    EXPECT_EQ(screen.pixel(29, 2), Rgb(RGB(20, 100, 0)));
    EXPECT_EQ(screen.pixel(2, 2), Rgb(RGB(255 - 40, 255 - 100, 255)));
}

TEST_F(PaintTest, ScrollingMovesPixelsAndFeedbackAndRepaintsTheUncoveredStrip) {
    const RECT band{20, 10, 40, 30};
    RubberBand(view, band);
    view->ScrollWindow(-10, 0);
    view->UpdateWindow();
    const QImage screen = Screen();
    // The blue origin mark moved left with the contents; the strip on the right was repainted.
    EXPECT_EQ(view->paints, 2);
    EXPECT_EQ(CRect(view->lastClip), CRect(50 - 5, 0 - 5, 60 - 5, 40 - 5));
    EXPECT_NE(screen.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(55, 20), Rgb(RGB(40, 100, 0)));
    EXPECT_EQ(screen.pixel(10, 10), Rgb(RGB(255 - 20, 255 - 100, 255)));
    // Erasing the band at its new place leaves nothing behind.
    const RECT moved{10, 10, 30, 30};
    RubberBand(view, moved);
    view->UpdateWindow();
    EXPECT_EQ(Screen().pixel(10, 10), Rgb(RGB(20, 100, 0)));
}

TEST_F(PaintTest, WindowScrollBarsTakeRoomFromTheClientArea) {
    RECT client;
    view->GetClientRect(&client);
    EXPECT_EQ(CRect(client), CRect(0, 0, 60, 40));
    view->ShowScrollBar(SB_VERT, TRUE);
    view->GetClientRect(&client);
    EXPECT_LT(client.right, 60);
    EXPECT_EQ(client.bottom, 40);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
    view->SetScrollInfo(SB_VERT, &info);
    // The last position is the maximum less the page plus one.
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 90);
    EXPECT_EQ(view->GetScrollLimit(SB_VERT), 90);
    view->ShowScrollBar(SB_VERT, FALSE);
    view->GetClientRect(&client);
    EXPECT_EQ(client.right, 60);
}

} // namespace
