/*
 * Takes over a dialog item's WM_PAINT and forwards it to a stored callback.
 */
#include "imageadjust/PaintedArea.h"

#include "platform/ui/PaintDC.h"

BEGIN_MESSAGE_MAP(CPaintedArea, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPaintedArea::Attach(CWnd& page, int id, Painter painter) {
    if (!SubclassDlgItem(static_cast<UINT>(id), &page)) {
        return FALSE;
    }
    m_painter = std::move(painter);
    return TRUE;
}

void CPaintedArea::OnPaint() {
    // Constructed even when there is no painter, because it validates the update region; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_painter) {
        m_painter(dc, client);
    }
}
