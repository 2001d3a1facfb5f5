// The window of a browser page's thumbnail grid. It paints and takes the mouse for its page,
// which holds the items and the grid.
#pragma once

#include "platform/ui/Wnd.h"

class ThumbnailAreaOwner {
public:
    virtual ~ThumbnailAreaOwner() = default;
    virtual void PaintThumbnails(CDC& dc) = 0;
    // A left click (open: a double click) at the point in the area's client coordinates.
    virtual void OnThumbnailClick(CPoint point, bool open) = 0;
    virtual void OnThumbnailRightClick(CPoint) {}
    virtual void ScrollRows(int rows) = 0;
};

class CThumbnailArea : public CWnd {
public:
    explicit CThumbnailArea(ThumbnailAreaOwner& owner) : m_owner(owner) {}

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

private:
    ThumbnailAreaOwner& m_owner;

    DECLARE_MESSAGE_MAP()
};
