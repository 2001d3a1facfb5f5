/*
 * Draws three rectangles that demonstrate an alignment choice on each axis. SetChoices stores the
 * choices and requests a repaint; OnPaint passes them to ArrangePreviewRects, which needs no
 * window and applies one offset rule to both axes. Attach has to come first, since the repaint
 * needs the control's window.
 */
#include "view/ArrangePreview.h"

#include "platform/gdi/CBrush.h"
#include "platform/ui/PaintDC.h"
#include "resources/ArrangeDialogTemplate.h"

namespace {

// The offsets of the three rectangles along one axis: shift is a sixth of the area, extent the
// first rectangle's, sizes the three rectangles'.
void AxisOffsets(int choice, int shift, int extent, const int sizes[3], bool vertical, int out[3]) {
    switch (choice) {
    case 0:
        out[0] = out[1] = out[2] = -shift;
        return;
    case 1:
        out[0] = 0;
        out[1] = (extent - sizes[1]) / 2;
        out[2] = (extent - sizes[2]) / 2;
        return;
    // The far edges meet: with extent 108, shift 30 and sizes 108, 54 and 81 the offsets are 30,
    // 84 and 57, so each rectangle ends at 138.
    case 2:
        out[0] = shift;
        out[1] = extent - sizes[1] + shift;
        out[2] = extent - sizes[2] + shift;
        return;
    default:
        // Left as they are, the three stay staggered.
        out[0] = vertical ? 0 : shift;
        out[1] = -shift;
        out[2] = vertical ? extent - sizes[2] + shift : 0;
        return;
    }
}

} // namespace

void ArrangePreviewRects(const RECT& p, int horizontal, int vertical, RECT out[3]) {
    const int w = p.right - p.left;
    const int h = p.bottom - p.top;
    // The margin of a fifth exceeds the shift of a sixth, so shifted rectangles stay inside p.
    const RECT r1{p.left + w / 5, p.top + h / 5, p.right - w / 5, p.bottom - h / 5};
    const int w1 = r1.right - r1.left;
    const int h1 = r1.bottom - r1.top;
    const int widths[3] = {w1, w1 / 2, w1 / 4 * 3};
    const int heights[3] = {h1, h1 / 4 * 3, h1 / 2};
    int dx[3];
    int dy[3];
    AxisOffsets(horizontal, w / 6, w1, widths, false, dx);
    AxisOffsets(vertical, h / 6, h1, heights, true, dy);
    for (int i = 0; i < 3; ++i) {
        out[i] = {r1.left + dx[i], r1.top + dy[i], r1.left + dx[i] + widths[i],
                  r1.top + dy[i] + heights[i]};
    }
}

BEGIN_MESSAGE_MAP(CArrangePreview, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CArrangePreview::Attach(CWnd* dialog) {
    return SubclassDlgItem(IDC_ARRANGE_PREVIEW, dialog);
}

void CArrangePreview::SetChoices(int horizontal, int vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
    // No background erase is needed, because OnPaint covers the whole client area.
    Invalidate(FALSE);
}

void CArrangePreview::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&client, &black);
    const RECT p{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    dc.FillSolidRect(&p, RGB(255, 255, 255));
    RECT rects[3];
    ArrangePreviewRects(p, m_horizontal, m_vertical, rects);
    const COLORREF colours[3] = {0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (int i = 0; i < 3; ++i) {
        CBrush brush(colours[i]);
        CBrush* old = dc.SelectObject(&brush);
        dc.Rectangle(&rects[i]);
        // The old brush goes back before the local one is destroyed at the end of the pass.
        dc.SelectObject(old);
    }
}
