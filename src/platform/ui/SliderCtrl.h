// A trackbar: range, position, tick marks, line and page sizes. It moves by itself; each move
// reaches the parent as WM_HSCROLL (WM_VSCROLL for TBS_VERT) with a TB_* code.
#pragma once

#include "platform/ui/Wnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    void SetPos(int nPos);
    void SetTicFreq(int nFreq);
    BOOL SetTic(int nTic);
    void ClearTics(BOOL bRedraw = FALSE);
    int SetLineSize(int nSize);
    int GetLineSize() const;
    int SetPageSize(int nSize);
    int GetPageSize() const;

protected:
    void ConnectWidget() override;

private:
    bool m_bSetting = false;
    bool m_bPageSet = false;
    UINT m_nPendingCode = TB_THUMBTRACK;
};
