// The painted surface of one grid of the quick-style picker, covering the inside of its frame:
// a dialog's own client area is not painted. It paints through its owner and hands left clicks
// and double clicks on to the dialog in the dialog's coordinates.
#pragma once

#include "platform/ui/Wnd.h"

#include <functional>

class CDC;

class CDecoGridWnd : public CWnd {
public:
    // area is in the parent's client coordinates; paint draws in those coordinates too.
    BOOL Create(CWnd* pParent, const CRect& area, UINT nID, std::function<void(CDC&)> paint);
    // The same over the dialog's own control nID, which keeps its place below the controls
    // made after it.
    BOOL SubclassFrame(CWnd* pParent, UINT nID, std::function<void(CDC&)> paint);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);

private:
    CPoint m_origin;
    std::function<void(CDC&)> m_paint;

    void Forward(UINT message, UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
