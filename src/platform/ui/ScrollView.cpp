/*
 * Scrolls a view over a document that may be larger than its window. SetScrollSizes stores the
 * sizes in device pixels, and UpdateBars derives from them and the window's size which bars show
 * and how far they reach. The bars' positions are themselves the scroll offset. Bar messages pass
 * through OnScroll to OnScrollBy, the wheel goes to OnScrollBy directly, and OnPrepareDC turns the
 * offset into the viewport origin. Until a mapping mode is set, UpdateBars does nothing.
 */
#include "platform/ui/ScrollView.h"

#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QtWidgets/QWidget>

namespace {

// A display context in the mapping mode, for converting between logical and device units.
class MappingDC : public CDC {
public:
    explicit MappingDC(int mapMode) {
        // Metric modes convert by the display's resolution, so the conversion needs a context on
        // the display.
        CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        SetMapMode(mapMode);
    }
};

// Unlike std::clamp this is defined for high below low, and then gives low: Clamp(5, 0, -3) is 0.
int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    MappingDC dc(nMapMode);
    const auto toDevice = [&dc](SIZE s) {
        dc.LPtoDP(&s);
        // In the metric modes logical y runs upward, so a height converts to a negative number;
        // the sizes are kept positive.
        return CSize(std::abs(s.cx), std::abs(s.cy));
    };
    m_totalDev = toDevice(sizeTotal);
    m_pageDev = toDevice(sizePage);
    m_lineDev = toDevice(sizeLine);
    // The page has to be settled before the line, which is derived from it: a total of 1000 gives
    // a page of 100 and a line of 10.
    if (m_pageDev.cx == 0) {
        m_pageDev.cx = m_totalDev.cx / 10;
    }
    if (m_pageDev.cy == 0) {
        m_pageDev.cy = m_totalDev.cy / 10;
    }
    if (m_lineDev.cx == 0) {
        m_lineDev.cx = m_pageDev.cx / 10;
    }
    if (m_lineDev.cy == 0) {
        m_lineDev.cy = m_pageDev.cy / 10;
    }
    // Sizes may be set before the window exists; the bars are then worked out in OnSize.
    if (GetWidget()) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage,
                                       SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const {
    POINT pt = GetDeviceScrollPosition();
    // MM_TEXT needs no conversion, and 0 means that no mode has been set. In a metric mode y comes
    // back negative, as logical y runs upward.
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        MappingDC dc(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return CPoint(pt);
}

void CScrollView::ScrollToPosition(POINT pt) {
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        MappingDC dc(m_nMapMode);
        dc.LPtoDP(&pt);
        // The device offset counts downward from 0, so a logical y of -100 and one of 100 lead to
        // the same place.
        pt.y = std::abs(pt.y);
    }
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
    const int x = (GetStyle() & WS_HSCROLL) ? Clamp(ptDev.x, 0, GetScrollLimit(SB_HORZ)) : 0;
    const int y = (GetStyle() & WS_VSCROLL) ? Clamp(ptDev.y, 0, GetScrollLimit(SB_VERT)) : 0;
    // The old offset lives in the bars, so it has to be read before they are set. Going from 0 to
    // 30 then shifts the contents by -30.
    const CPoint old = GetDeviceScrollPosition();
    SetScrollPos(SB_HORZ, x);
    SetScrollPos(SB_VERT, y);
    ScrollWindow(old.x - x, old.y - y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
    }
    CPoint origin(0, 0);
    // A printed page is not scrolled or centred; its origin stays at 0.
    if (!pDC->IsPrinting()) {
        // At offset 40 the origin is -40, which puts document pixel 40 at the window's edge.
        origin = -GetDeviceScrollPosition();
        if (m_bCenter) {
            RECT client;
            GetClientRect(&client);
            // Each direction is centred separately, replacing the scroll offset: a total of 200 in
            // a client width of 500 starts at 150.
            if (m_totalDev.cx < client.right) {
                origin.x = (client.right - m_totalDev.cx) / 2;
            }
            if (m_totalDev.cy < client.bottom) {
                origin.y = (client.bottom - m_totalDev.cy) / 2;
            }
        }
    }
    pDC->SetViewportOrg(origin);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars() {
    QWidget* widget = GetWidget();
    // Showing or hiding a bar can resize the window and lead back here through OnSize; the flag
    // stops that nested call.
    if (m_bInsideUpdate || !widget || m_nMapMode == 0) {
        return;
    }
    m_bInsideUpdate = true;
    // Which bars the total needs in the whole window, taking the room one bar takes from the
    // other direction into account.
    const int fullWidth = widget->width();
    const int fullHeight = widget->height();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    bool needH = m_totalDev.cx > fullWidth;
    bool needV = m_totalDev.cy > fullHeight;
    // With bars of 16 pixels, a total of 400 × 190 in a 300 × 200 window needs the horizontal bar,
    // which leaves 184 in height, so the vertical one is needed too.
    if (needH && !needV) {
        needV = m_totalDev.cy > fullHeight - barHeight;
    }
    if (needV && !needH) {
        needH = m_totalDev.cx > fullWidth - barWidth;
    }
    const int clientWidth = std::max(fullWidth - (needV ? barWidth : 0), 0);
    const int clientHeight = std::max(fullHeight - (needH ? barHeight : 0), 0);
    const CPoint old = GetDeviceScrollPosition();

    const auto setBar = [this](int nBar, bool need, int total, int page, int pos) {
        // A bar that is not needed gets the range 0..0 and position 0, so no offset remains in a
        // direction the user can no longer scroll.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (need) {
            // nMax is inclusive: a total of 400 with a page of 284 gives 399, and the last
            // position is 116, the same limit as total - page.
            info.nMax = total - 1;
            info.nPage = static_cast<UINT>(page);
            info.nPos = Clamp(pos, 0, std::max(total - page, 0));
        }
        SetScrollInfo(nBar, &info, TRUE);
        ShowScrollBar(static_cast<UINT>(nBar), need);
    };
    setBar(SB_HORZ, needH, m_totalDev.cx, clientWidth, old.x);
    setBar(SB_VERT, needV, m_totalDev.cy, clientHeight, old.y);
    const CPoint now = GetDeviceScrollPosition();
    // A larger window or smaller total can pull the offset back. The contents were not shifted for
    // that, so the whole view is repainted.
    if (now != old) {
        Invalidate(TRUE);
    }
    m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // The 0xFF in the other byte matches no case in OnScroll, so that direction keeps its
    // position.
    OnScroll(MAKEWORD(static_cast<BYTE>(nSBCode), 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    OnScroll(MAKEWORD(0xFF, static_cast<BYTE>(nSBCode)), nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    // The position arrives as the signed word of the message: a program may ask for less than 0.
    const int pos = static_cast<int>(nPos);
    const auto next = [pos](UINT code, int current, int line, int page) {
        switch (code) {
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            // Just a place far past the end: OnScrollBy brings it back to the limit, and half the
            // int range leaves room for the sums on the way.
            return INT_MAX / 2;
        case SB_LINEUP:
            return current - line;
        case SB_LINEDOWN:
            return current + line;
        case SB_PAGEUP:
            return current - page;
        case SB_PAGEDOWN:
            return current + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return pos;
        default:
            return current;
        }
    };
    const CPoint old = GetDeviceScrollPosition();
    const int x = next(LOBYTE(nScrollCode), old.x, m_lineDev.cx, m_pageDev.cx);
    const int y = next(HIBYTE(nScrollCode), old.y, m_lineDev.cy, m_pageDev.cy);
    // Handing on a difference lets an override of OnScrollBy see these scrolls as well as those of
    // the wheel.
    return OnScrollBy(CSize(x - old.x, y - old.y), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    const DWORD style = GetStyle();
    if (!(style & WS_HSCROLL)) {
        sizeScroll.cx = 0;
    }
    if (!(style & WS_VSCROLL)) {
        sizeScroll.cy = 0;
    }
    const CPoint old = GetDeviceScrollPosition();
    const int x = Clamp(old.x + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
    const int y = Clamp(old.y + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
    if (x == old.x && y == old.y) {
        return FALSE;
    }
    // With bDoScroll FALSE nothing changes, and the result only tells whether the scroll would
    // move the view.
    if (bDoScroll) {
        SetScrollPos(SB_HORZ, x);
        SetScrollPos(SB_VERT, y);
        ScrollWindow(old.x - x, old.y - y);
    }
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    if (nFlags & (MK_SHIFT | MK_CONTROL)) {
        return FALSE;
    }
    const DWORD style = GetStyle();
    const bool vertical = (style & WS_VSCROLL) != 0;
    if (!vertical && !(style & WS_HSCROLL)) {
        return FALSE;
    }
    // Three lines apply if the call leaves the variable unchanged.
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int page = vertical ? m_pageDev.cy : m_pageDev.cx;
    int displacement = 0;
    if (lines == WHEEL_PAGESCROLL) {
        displacement = zDelta > 0 ? -page : page;
    } else {
        const int line = vertical ? m_lineDev.cy : m_lineDev.cx;
        // A positive delta means the wheel turned away from the user, which scrolls up, hence the
        // minus. A delta of -120 with 3 lines of 20 pixels gives 60, or 50 when the page is only
        // 50.
        displacement = MulDiv(-zDelta, static_cast<int>(lines), WHEEL_DELTA) * line;
        displacement = Clamp(displacement, -page, page);
    }
    // What the scroll uncovers waits for the window's next paint: a view that scrolls more for
    // the same notch paints once for all of it.
    return OnScrollBy(vertical ? CSize(0, displacement) : CSize(displacement, 0), TRUE);
}
