/*
 * Shows a short text in a pop-up coloured like a system tool tip. ShowTip stores the text and asks
 * for a repaint, and OnPaint draws it later.
 */
#include "controls/Tips.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"

BEGIN_MESSAGE_MAP(CTips, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTips::Create(CWnd* pParent, int characters) {
    const int height = GetSystemMetrics(SM_CYMENU);
    // Half the height stands for one character's width: 6 characters at a height of 20 give 60.
    const int width = characters * height / 2;
    return CWnd::Create(nullptr, "", WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(0, 0, width, height),
                        pParent, 0);
}

void CTips::ShowTip(int x, int y, const CString& text) {
    m_strText = text;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Moving a window does not by itself redraw its contents, so a new text needs this.
    Invalidate();
}

void CTips::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc.TextOut(0, 0, m_strText);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}
