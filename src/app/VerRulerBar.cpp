/*
 * Supplies the vertical half of the ruler that CRulerBar leaves open: fixed width, frame, ticks,
 * labels and cursor mark. Positions run down the bar as y values, while the x positions are
 * constants of the 19 pixel width.
 */
#include "app/VerRulerBar.h"

#include "app/RulerMark.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/SystemMetrics.h"

BEGIN_MESSAGE_MAP(CVerRulerBar, CRulerBar)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr int kWidth = 19;
constexpr int kInnerEdge = 16;

} // namespace

CVerRulerBar::CVerRulerBar() : CRulerBar(false) {
    m_nLeftBorder = 2;
    m_nRightBorder = 0;
}

// A stretched bar asks for 32767, the customary "as long as possible" length, and leaves the
// layout to cut it.
CSize CVerRulerBar::CalcFixedLayout(BOOL bStretch, BOOL) {
    return CSize(kWidth, bStretch ? 32767 : 0);
}

CSize CVerRulerBar::CalcDynamicLayout(int nLength, DWORD) {
    return CSize(kWidth, nLength);
}

void CVerRulerBar::DrawCursorMark(int position) {
    if (position >= 0) {
        DrawRulerMarkLine(*this, 2, position + GetViewOffset(), kWidth - 1,
                          position + GetViewOffset());
    }
}

void CVerRulerBar::OnLButtonUp(UINT, CPoint) {
    // The vertical ruler does nothing with the release.
}

void CVerRulerBar::DrawFrame(CDC& dc, const CRect& client) {
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* old = dc.SelectObject(&shadow);
    dc.MoveTo(0, 0);
    dc.LineTo(0, client.bottom - 1);
    dc.SelectObject(&light);
    dc.MoveTo(1, 1);
    dc.LineTo(1, client.bottom - 2);
    dc.SelectObject(old);
    // The left border of 2 keeps the fill off the two edge lines just drawn at x 0 and 1.
    const CRect inside(client.left + m_nLeftBorder, client.top, client.right - m_nRightBorder,
                       client.bottom);
    dc.FillSolidRect(&inside, Background());
    dc.IntersectClipRect(client.left, inside.top, client.right, inside.bottom);
}

void CVerRulerBar::DrawTick(CDC& dc, int at, int length) {
    // LineTo leaves out its end point: a length of 5 colours x 11 to 15.
    dc.MoveTo(kInnerEdge - length, at);
    dc.LineTo(kInnerEdge, at);
}

void CVerRulerBar::DrawLabel(CDC& dc, int at, const CString& text) {
    dc.TextOut(1, at - 2, text, text.GetLength());
}
