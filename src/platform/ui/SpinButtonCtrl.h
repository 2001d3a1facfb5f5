// An up-down control, alone or with a buddy edit. Each step asks the parent first with
// UDN_DELTAPOS (position and delta; a non-zero answer refuses the step), then moves within
// the range (or wraps with UDS_WRAP), writes the position into the buddy with UDS_SETBUDDYINT
// and reports it as WM_VSCROLL (WM_HSCROLL with UDS_HORZ). With UDS_ARROWKEYS the Up and Down
// keys of its key field step it as its arrows do.
#pragma once

#include "platform/ui/Wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& lower, int& upper) const;
    DWORD GetRange() const;
    int SetPos(int nPos);
    int GetPos() const;
    int SetPos32(int nPos) { return SetPos(nPos); }
    int GetPos32(LPBOOL lpbError = nullptr) const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const { return m_pBuddy; }
    // The field whose Up and Down keys step the control: its buddy, or where it has none the
    // field it stands beside, whose text its parent writes at each step.
    void SetKeyField(CWnd* pField) { m_pKeyField = pField; }
    CWnd* GetKeyField() const { return m_pBuddy ? m_pBuddy : m_pKeyField; }
    int SetBase(int nBase);

    // One step as a click of the up (+1 towards the upper end) or down arrow does.
    void Step(bool up);

protected:
    void ConnectWidget() override;

private:
    void WriteBuddy();
    void ReadBuddy();
    int m_nLower = 100; // the control's defaults: the up arrow goes towards 0
    int m_nUpper = 0;
    int m_nPos = 0;
    int m_nBase = 10;
    CWnd* m_pBuddy = nullptr;
    CWnd* m_pKeyField = nullptr;
};
