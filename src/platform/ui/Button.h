// Buttons: push, check (two or three states), radio and group boxes, by the BS_* style. Clicks
// reach the parent as BN_CLICKED, and with BS_NOTIFY the focus as BN_SETFOCUS / BN_KILLFOCUS.
// Automatic radios clear the others of their group (the radios between two WS_GROUP controls); an
// automatic three-state box steps unchecked, checked, indeterminate and round; the plain kinds
// leave their state to the program. An owner-drawn button (BS_OWNERDRAW, also when set
// later with SetButtonStyle) is drawn by its parent's WM_DRAWITEM or, by default, by its own
// DrawItem.
#pragma once

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetCheck(int nCheck);
    int GetCheck() const;
    UINT GetState() const;
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // The size that shows the whole text with the style's margins; FALSE without a window.
    BOOL GetIdealSize(SIZE* size) const;

    void SetWindowText(LPCSTR lpszString) override;
    void GetWindowText(CString& rString) const override;
    using CWnd::GetWindowText;

    // Owner-drawn buttons draw here unless the parent drew them.
    virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ConnectWidget() override;

private:
    void OnClicked();
    void ClearGroup();
};
