/*
 * Turns the page's preview control into a window that paints a black border and lets the page's
 * painter fill the area left free by the scroll bars. Attach has to succeed first: until then
 * m_page is null, and invalidating or updating the bars does nothing. The page passes extents and
 * offsets in through UpdatePreviewScrollBars and gets a moved offset back from Scroll; the offsets
 * stay with the caller, and the bars hold only rounded copies.
 */
#include "dialogs/TextPreviewFrame.h"

#include "engine/Geometry.h"
#include "platform/gdi/CBrush.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"

BEGIN_MESSAGE_MAP(TextPreviewFrame, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL TextPreviewFrame::Attach(CWnd* page, Painter painter) {
    if (!SubclassDlgItem(IDC_FONT_PREVIEW, page)) {
        return FALSE;
    }
    m_page = page;
    m_painter = std::move(painter);
    CreatePreviewScrollBars();
    return TRUE;
}

void TextPreviewFrame::CreatePreviewScrollBars() {
    RECT frame;
    GetWindowRect(&frame);
    // The bars are created as children of the page, not of this frame, so their rectangles have to
    // be in page coordinates and their scroll messages go to the page.
    m_page->ScreenToClient(&frame);
    const RECT inner{frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    m_horizontal.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE,
                        RECT{inner.left, inner.bottom - barHeight, inner.right - bar, inner.bottom},
                        m_page, IDC_FONT_PREVIEW_HSCROLL);
    m_vertical.Create(SBS_VERT | WS_CHILD | WS_VISIBLE,
                      RECT{inner.right - bar, inner.top, inner.right, inner.bottom - barHeight},
                      m_page, IDC_FONT_PREVIEW_VSCROLL);
    m_sizeBox.Create(SBS_SIZEBOX | WS_CHILD | WS_VISIBLE,
                     RECT{inner.right - bar, inner.bottom - barHeight, inner.right, inner.bottom},
                     m_page, IDC_FONT_PREVIEW_SIZEBOX);
    // A disabled window gets no mouse input, so the box fills the corner between the bars without
    // offering to resize anything.
    m_sizeBox.EnableWindow(FALSE);
}

RECT TextPreviewFrame::PreviewRect() const {
    RECT client;
    GetClientRect(&client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // Uses the same inset of 2 and the same bar sizes as CreatePreviewScrollBars, so the two must
    // change together. With bars of 17, a client area of 204 by 104 gives 2, 2, 185, 85.
    return RECT{client.left + 2, client.top + 2, client.right - 2 - bar,
                client.bottom - 2 - barHeight};
}

void TextPreviewFrame::InvalidatePreview() {
    if (m_page != nullptr) {
        Invalidate(FALSE);
    }
}

void TextPreviewFrame::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&client, &black);
    if (m_painter) {
        m_painter(dc, PreviewRect());
    }
}

int TextPreviewFrame::ScrollLimit(double extent) {
    // An extent of 101 gives 50.5, rounded to 51, so the bar runs from -51 to 51.
    return static_cast<int>(RoundHalfAway(extent / 2.0));
}

void TextPreviewFrame::UpdatePreviewScrollBars(int actualSize, const double extent[2],
                                               const double offset[2]) {
    if (m_page == nullptr) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const int limit = ScrollLimit(extent[axis]);
        // Not redrawn here, as SetScrollPos redraws the bar right after with both the new range
        // and position.
        Bar(axis).SetScrollRange(-limit, limit, FALSE);
        Bar(axis).SetScrollPos(RoundHalfAway(offset[axis]), TRUE);
        Bar(axis).EnableWindow(actualSize != 0);
    }
}

bool TextPreviewFrame::Scroll(CScrollBar* bar, UINT code, UINT pos, double offset[2], int lineStep,
                              int pageStep) {
    int axis = -1;
    if (bar == &m_horizontal) {
        axis = 0;
    } else if (bar == &m_vertical) {
        axis = 1;
    }
    if (axis < 0) {
        return false;
    }
    int low = 0;
    int high = 0;
    bar->GetScrollRange(&low, &high);
    const int current = bar->GetScrollPos();
    const auto value = ScrolledPosition(code, pos, current, pageStep, low, high, lineStep);
    if (!value || *value == current) {
        return false;
    }
    bar->SetScrollPos(*value, TRUE);
    // The offset takes the bar's whole number, so a fraction is lost on the first move: 12.4 shows
    // as 12, and a line step of 50 leads to 62.
    offset[axis] = *value;
    return true;
}
