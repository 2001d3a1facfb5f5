// The small pop-up that shows a slider's value next to it while the slider is dragged.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

class CTips : public CWnd {
public:
    CString m_strText;

    // A visible pop-up with a thin border and no caption at (0, 0): as wide as characters
    // half menu-bar heights, one menu-bar height high.
    BOOL Create(CWnd* pParent, int characters);
    // Takes the text, moves the pop-up to the screen point keeping its size and repaints it.
    void ShowTip(int x, int y, const CString& text);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
