// A scroll bar control. As on Windows it does not move by itself: a user action reaches the
// parent as WM_HSCROLL / WM_VSCROLL with its SB_* code, and the program sets the position.
#pragma once

#include "platform/ui/Wnd.h"

#include <optional>

class QScrollBar;

// Where a scroll bar message moves a position within low..high: a line moves it by line (one
// unless given), a page by page, top and bottom to the ends, the thumb to its place. Nothing for
// a message that moves nothing (the end of a scroll).
std::optional<int> ScrolledPosition(UINT code, UINT thumb, int current, int page, int low, int high,
                                    int line = 1);

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    int GetScrollLimit() const;
    void ShowScrollBar(BOOL bShow = TRUE) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
    BOOL EnableScrollBar(UINT nArrowFlags = 0) { return EnableWindow(nArrowFlags == 0); }

    // Shared with the scroll bars of views: the Windows range on a Qt bar.
    static void ApplyInfo(QScrollBar* bar, const SCROLLINFO& info, int& nMin, int& nMax,
                          UINT& nPage);
    // Sends the bar's action to a window as WM_HSCROLL / WM_VSCROLL.
    static void ConnectActions(QScrollBar* bar, QObject* context, CWnd* target,
                               CWnd* sourceControl);

protected:
    void ConnectWidget() override;

private:
    int m_nMin = 0;
    int m_nMax = 100;
    UINT m_nPage = 0;
};
