// The painted surface of a colour grid inside the picker and the editor: a dialog's own client
// area is not painted, so the grid and its outline live in this child window. Mouse messages
// go on to the dialog in the dialog's coordinates, as if the dialog itself had been clicked.
#pragma once

#include "controls/PaletteGrid.h"
#include "platform/ui/Wnd.h"

#include <functional>

class CPaletteGridWnd : public CWnd {
public:
    // Covers the layout's grid grown by one pixel (its outline) in the parent. marked gives the
    // entry to frame as selected at each paint.
    BOOL Create(CWnd* pParent, const PaletteGridLayout* layout, std::function<int()> marked);
    // Repaints the part of the grid under a rectangle in the parent's coordinates.
    void InvalidateInParent(const CRect& rect);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);

private:
    void Forward(UINT message, UINT nFlags, CPoint point);
    CPoint Origin() const;

    const PaletteGridLayout* m_pLayout = nullptr;
    std::function<int()> m_marked;

    DECLARE_MESSAGE_MAP()
};
