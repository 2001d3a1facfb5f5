/*
 * Gives the horizontal ruler its size and draws its frame, ticks, labels and cursor mark for the
 * shared ruler base. DrawFrame also narrows the clip region, so whatever is drawn later on the
 * same device context stays within the scale.
 */
#include "app/HorRulerBar.h"

#include "app/RulerMark.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

namespace {

constexpr int kHeight = 20;
constexpr int kInnerEdge = 18;

void VerticalLine(CDC& dc, int x, int top, int bottom, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc.SelectObject(&pen);
    // LineTo leaves out its end point, so a line from 1 to 20 covers rows 1 to 19.
    dc.MoveTo(x, top);
    dc.LineTo(x, bottom);
    // The pen must be out of the device context before it is destroyed at the end of the function.
    dc.SelectObject(old);
}

} // namespace

CHorRulerBar::CHorRulerBar() : CRulerBar(true) {
    m_nLeftBorder = 21;
    m_nRightBorder = 3;
}

CSize CHorRulerBar::CalcFixedLayout(BOOL bStretch, BOOL) {
    // The huge width makes a stretched bar take the whole docking row.
    return CSize(bStretch ? 32767 : 0, kHeight);
}

CSize CHorRulerBar::CalcDynamicLayout(int nLength, DWORD) {
    return CSize(nLength, kHeight);
}

void CHorRulerBar::DrawCursorMark(int position) {
    // A negative position draws no mark; others are view positions, shifted by the view's offset
    // into the bar.
    if (position >= 0) {
        DrawRulerMarkLine(*this, position + GetViewOffset(), 2, position + GetViewOffset(),
                          kHeight - 1);
    }
}

void CHorRulerBar::DrawFrame(CDC& dc, const CRect& client) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The corner reaches to where the view starts, past the bars docked beside it.
    const int corner = std::max(m_nLeftBorder, GetViewOffset());
    // Each shadow line has a light one directly to its right, which gives an etched edge.
    VerticalLine(dc, 0, 1, kHeight, shadow);
    VerticalLine(dc, corner - 2, 1, kHeight, shadow);
    VerticalLine(dc, client.right - 2, 2, kHeight, shadow);
    VerticalLine(dc, 1, 1, kHeight, light);
    VerticalLine(dc, corner - 1, 1, kHeight, light);
    VerticalLine(dc, client.right - 1, 1, kHeight, light);
    const CRect inside(client.left + corner, client.top, client.right - m_nRightBorder,
                       client.bottom);
    dc.FillSolidRect(&inside, Background());
    // Fills the corner between its two pairs of edge lines, without covering them.
    const CRect strip(2, inside.top, inside.left - 2, inside.bottom + 1);
    dc.FillSolidRect(&strip, Background());
    // The clip stays in force on return, keeping ticks and labels off the corner and the right
    // border.
    dc.IntersectClipRect(inside.left, client.top, inside.right, client.bottom);
}

void CHorRulerBar::DrawTick(CDC& dc, int at, int length) {
    // Ticks grow upwards from the inner edge: length 5 covers rows 13 to 17. The pen is the one
    // the caller selected.
    dc.MoveTo(at, kInnerEdge - length);
    dc.LineTo(at, kInnerEdge);
}

void CHorRulerBar::DrawLabel(CDC& dc, int at, const CString& text) {
    // Starts three pixels right of the tick, so the text does not touch it.
    dc.TextOut(at + 3, 3, text, text.GetLength());
}
