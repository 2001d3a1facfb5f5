// A view larger than its window: it keeps a total, page and line size, shows the window's
// scroll bars when the total does not fit, scrolls on the bars, on WM_HSCROLL / WM_VSCROLL
// sent by the program (SB_THUMBTRACK with the position in the high word) and on the wheel, and
// moves the viewport origin in OnPrepareDC so that OnDraw draws in document coordinates.
#pragma once

#include "platform/ui/View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)

public:
    static const SIZE sizeDefault;

    CScrollView();

    // Sizes are logical in the mapping mode (MM_TEXT: pixels). A page defaults to a tenth of the
    // total, a line to a tenth of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    // Centres the total in the window while it is smaller than the window.
    void SetCenter(BOOL bCenter) { m_bCenter = bCenter; }

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // nScrollCode: the horizontal SB_* code in the low byte, the vertical one in the high byte,
    // 0xFF for none. nPos is the position of SB_THUMBTRACK / SB_THUMBPOSITION.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Scrolls by device pixels within the range; FALSE when nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Scrolls the vertical bar (the horizontal one when there is no vertical one) by the
    // desktop's lines per notch, at most a page; Shift or Ctrl leave the wheel to the view.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // Shows or hides the bars for the window's size and sets their ranges and pages.
    void UpdateBars();

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;

private:
    void ScrollToDevicePosition(POINT ptDev);
    bool m_bInsideUpdate = false;

    DECLARE_MESSAGE_MAP()
};
