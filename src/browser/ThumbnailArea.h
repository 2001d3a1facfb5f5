// The window of the document page's thumbnail grid. It paints and takes the mouse for its page,
// which holds the items and the grid.
#pragma once

#include "platform/ui/Wnd.h"

class CViewerFileOpenPage;

class CThumbnailArea : public CWnd {
public:
    explicit CThumbnailArea(CViewerFileOpenPage& page) : m_page(page) {}

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

private:
    CViewerFileOpenPage& m_page;

    DECLARE_MESSAGE_MAP()
};
