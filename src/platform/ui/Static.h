// A static control: text (left, centred or right; "&" marks a mnemonic letter, shown
// underlined, which the dialog manager acts on), frames and etched lines, or a picture. With
// SS_NOTIFY a click reaches the parent as STN_CLICKED.
#pragma once

#include "platform/ui/Wnd.h"

#include <QtCore/QString>

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

public:
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF);

    void SetWindowText(LPCSTR lpszString) override;
    void GetWindowText(CString& rString) const override;
    using CWnd::GetWindowText;
    // A label showing its text, rather than a frame, a line or a picture.
    bool IsText() const;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

private:
    CString m_strText;
    DECLARE_MESSAGE_MAP()
};

// The text Qt shows for a Windows label: "&x" loses its marker, "&&" becomes "&".
QString AfxLabelText(const CString& text);
