// The scroll view: bars for a total larger than the window, scrolling by line, page, thumb and
// wheel within the range, and OnDraw in document coordinates through the viewport origin; the
// position a scroll bar's message asks for.
#include "platform/ui/ScrollView.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"

#include <gtest/gtest.h>
#include <optional>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// Paints a white page with one blue pixel at document point (100, 50).
class MarkView : public CScrollView {
public:
    void OnDraw(CDC* pDC) override {
        RECT box;
        pDC->GetClipBox(&box);
        pDC->FillSolidRect(&box, RGB(255, 255, 255));
        pDC->SetPixel(100, 50, RGB(0, 0, 255));
    }
    using CScrollView::OnScroll;
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = new MarkView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1));
        view->SetScrollSizes(MM_TEXT, CSize(600, 400), CSize(256, 256), CSize(16, 16));
        view->UpdateWindow();
    }
    void TearDown() override { view->DestroyWindow(); }
    CPoint Pos() const { return view->GetDeviceScrollPosition(); }
    void Home() {
        view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_TOP, 0));
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
    }

    MarkView* view = nullptr;
};

TEST_F(ScrollViewTest, BarsAppearForATotalLargerThanTheWindow) {
    EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
    RECT client;
    view->GetClientRect(&client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(client.right, 200 - bar);
    EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
    // The last position shows the end of the total at the window's edge.
    EXPECT_EQ(view->GetScrollLimit(SB_HORZ), 600 - client.right);
    EXPECT_EQ(view->GetScrollLimit(SB_VERT), 400 - client.bottom);

    view->SetScrollSizes(MM_TEXT, CSize(150, 80));
    EXPECT_FALSE(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    view->GetClientRect(&client);
    EXPECT_EQ(CRect(client), CRect(0, 0, 200, 100));
}

TEST_F(ScrollViewTest, ScrollCodesMoveWithinTheRange) {
    const int limitX = view->GetScrollLimit(SB_HORZ);
    const int limitY = view->GetScrollLimit(SB_VERT);
    ASSERT_GT(limitY, 256);
    const struct {
        UINT message;
        UINT code;
        int pos;
        CPoint expected;
    } steps[] = {
        {WM_HSCROLL, SB_LINEDOWN, 0, {16, 0}},
        {WM_HSCROLL, SB_LINEDOWN, 0, {32, 0}},
        {WM_HSCROLL, SB_LINEUP, 0, {16, 0}},
        {WM_VSCROLL, SB_PAGEDOWN, 0, {16, 256}},
        {WM_VSCROLL, SB_PAGEDOWN, 0, {16, limitY}},
        {WM_VSCROLL, SB_PAGEUP, 0, {16, limitY - 256}},
        {WM_VSCROLL, SB_PAGEUP, 0, {16, 0}},
        {WM_HSCROLL, SB_THUMBTRACK, 200, {200, 0}},
        // The program's own auto-scroll asks for 5 less than 0 at the left end.
        {WM_HSCROLL, SB_THUMBTRACK, -5, {0, 0}},
        {WM_HSCROLL, SB_BOTTOM, 0, {limitX, 0}},
        {WM_HSCROLL, SB_THUMBTRACK, limitX + 5, {limitX, 0}},
        {WM_HSCROLL, SB_TOP, 0, {0, 0}},
    };
    for (const auto& s : steps) {
        view->SendMessage(s.message,
                          MAKEWPARAM(static_cast<WORD>(s.code), static_cast<WORD>(s.pos)));
        EXPECT_EQ(Pos(), s.expected) << s.code << " " << s.pos;
        EXPECT_EQ(view->GetScrollPosition(), s.expected);
    }
    // Nothing left to scroll: no movement is reported.
    EXPECT_FALSE(view->OnScroll(MAKEWORD(SB_LINEUP, 0xFF), 0));
}

TEST_F(ScrollViewTest, DrawingFollowsTheScrollPosition) {
    view->ScrollToPosition(CPoint(90, 40));
    view->UpdateWindow();
    EXPECT_EQ(Pos(), CPoint(90, 40));
    const QImage screen = view->GetWidget()->grab().toImage();
    EXPECT_EQ(screen.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(11, 10), qRgb(255, 255, 255));
    // The client context draws in device pixels, the paint in document ones.
    CClientDC dc(view);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 255));
}

TEST_F(ScrollViewTest, TheWheelScrollsLinesPerNotchUpToAPage) {
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GT(lines, 0);
    Home();
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)));
    EXPECT_EQ(Pos(), CPoint(0, std::min(16 * lines, 256)));
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
    EXPECT_EQ(Pos(), CPoint(0, 0));
    // Ten notches at once still move one page at most.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)));
    EXPECT_EQ(Pos().y, std::min(256, view->GetScrollLimit(SB_VERT)));
    // Shift and Ctrl are left to the view's own handling.
    Home();
    for (const UINT keys : {MK_SHIFT, MK_CONTROL}) {
        EXPECT_EQ(view->SendMessage(WM_MOUSEWHEEL,
                                    MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(-120))),
                  0);
        EXPECT_EQ(Pos(), CPoint(0, 0));
    }
}

TEST_F(ScrollViewTest, GrowingTheWindowKeepsThePositionInRange) {
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
    view->MoveWindow(0, 0, 500, 100);
    RECT client;
    view->GetClientRect(&client);
    EXPECT_EQ(Pos().x, 600 - client.right);
    view->MoveWindow(0, 0, 700, 500);
    EXPECT_EQ(Pos(), CPoint(0, 0));
    EXPECT_FALSE(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
}

} // namespace

// The position a bar's message asks of a page, grid or list that moves by whole rows: 0..10
// with pages of 3, from 5.
TEST(ScrolledPosition, EachMessageMovesWithinTheRange) {
    struct Case {
        UINT code;
        UINT thumb;
        int current;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {SB_LINEUP, 0, 5, 4},
        {SB_LINEDOWN, 0, 5, 6},
        {SB_PAGEUP, 0, 5, 2},
        {SB_PAGEDOWN, 0, 5, 8},
        {SB_PAGEDOWN, 0, 9, 10},
        {SB_LINEUP, 0, 0, 0},
        {SB_TOP, 0, 5, 0},
        {SB_BOTTOM, 0, 5, 10},
        {SB_THUMBTRACK, 7, 5, 7},
        {SB_THUMBPOSITION, 40, 5, 10},
        {SB_ENDSCROLL, 0, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.current);
        EXPECT_EQ(ScrolledPosition(c.code, c.thumb, c.current, 3, 0, 10), c.expected);
    }
    // A range whose end lies below its start (nothing to scroll) keeps the start.
    EXPECT_EQ(ScrolledPosition(SB_BOTTOM, 0, 0, 3, 0, -1), 0);
}
