// The bar between a browser page's tree and its thumbnail area: dragged with the mouse within
// the narrowest widths the profile allows, restored once from where it was when the page was
// last closed, and moved so that the thumbnail area keeps at least 160 pixels.
#pragma once

#include "controls/ArrangeItem.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/ui/MouseDrag.h"

#include <functional>

class CWnd;

class PageSplitter {
public:
    // The narrowest thumbnail area a resize leaves.
    static constexpr int kMinAreaWidth = 160;

    // Reads (and on first use writes) keyPrefix + "MinViewSize" and "SplitterInitPos" of the
    // "Viewer" section, and anchors the three controls: tree and bar left, area stretched,
    // scroll bar right.
    void Attach(CWnd* tree, CWnd* bar, CWnd* area, CWnd* scrollBar, const CString& keyPrefix);
    // Called after the boundary moved, with whether the grid must be laid out again.
    std::function<void(bool force)> relayout;

    bool Over(CPoint point) const;
    bool IsDragging() const { return m_mouse.Held(); }
    void BeginDrag(CWnd* page, CPoint point);
    void Drag(CPoint point);
    // False when no drag was under way.
    bool EndDrag();
    // The page's WM_CAPTURECHANGED: a drag the mouse was taken from puts the bar back where
    // the press found it.
    void LostMouse();
    // Moves the tree's right edge, the bar and the area's left edge by d.
    void Move(int d);
    // The page's WM_SIZE once it is initialised.
    void OnSize(CWnd* page);
    // Writes the bar's place for the next opening.
    void SavePosition();

    int GetMinViewSize() const { return m_nMinViewSize; }

private:
    CArrangeItem m_arrange;
    CWnd* m_pTree = nullptr;
    CWnd* m_pBar = nullptr;
    CWnd* m_pArea = nullptr;
    CString m_strPrefix;
    CMouseDrag m_mouse;
    CPoint m_dragStart;
    // How far the bar has followed the pointer since the press.
    int m_nDragged = 0;
    int m_nLeftLimit = 0;
    int m_nRightLimit = 0;
    int m_nMinViewSize = -1;
    int m_nSplitterInitPos = -1;
};
