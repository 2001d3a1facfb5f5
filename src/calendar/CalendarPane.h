// A control of a calendar page that paints and takes the mouse for the page: the preview frame
// and the fill page's style grid. The page sees page coordinates, as if it drew on itself.
#pragma once

#include "platform/ui/Wnd.h"

class ICalendarPaneOwner {
public:
    virtual ~ICalendarPaneOwner() = default;
    // dc draws in the page's client coordinates.
    virtual void PaintPane(CDC& dc, int id) = 0;
    // WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP at a point of the page.
    virtual void PaneMouse(int /*id*/, UINT /*message*/, CPoint /*point*/) {}
    // The pane's WM_CAPTURECHANGED: the mouse left it, let go by the page or taken from it.
    virtual void PaneLostMouse(int /*id*/) {}
    // The cursor the page wants over the pane; null for the arrow.
    virtual HCURSOR PaneCursor(int /*id*/) { return nullptr; }
};

class CCalendarPane : public CWnd {
public:
    // Takes over the page's control id.
    BOOL Attach(CWnd& page, int id, ICalendarPaneOwner* owner);
    // The pane's top left in the page's client coordinates.
    CPoint Origin() const;
    // A context on the pane that draws in the page's coordinates; the caller releases it.
    void PrepareDC(CDC& dc) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

private:
    void Forward(UINT message, CPoint point);

    CWnd* m_page = nullptr;
    ICalendarPaneOwner* m_owner = nullptr;
    int m_id = 0;

    DECLARE_MESSAGE_MAP()
};
