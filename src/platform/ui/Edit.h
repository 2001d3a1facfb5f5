// An edit control, single or multi-line (ES_MULTILINE). Positions and the text limit count
// code page 932 bytes, as the system's code does, a line end as the two bytes "\r\n" of the text
// handed back; a user edit past the limit is refused.
// EN_CHANGE follows every change of the text, EN_SETFOCUS / EN_KILLFOCUS the focus.
#pragma once

#include "platform/ui/Wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const { return m_nLimit; }
    // Byte positions; nEndChar -1 selects to the end.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetModify() const { return m_bModified; }
    void SetModify(BOOL bModified = TRUE) { m_bModified = bModified; }
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();

    // Lines of a multi-line edit (a single-line edit has one).
    int GetLineCount() const;
    int GetLine(int nIndex, CString& rString) const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;

    void SetWindowText(LPCSTR lpszString) override;
    void GetWindowText(CString& rString) const override;
    using CWnd::GetWindowText;

protected:
    void ConnectWidget() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool IsMultiLine() const;
    QString Text() const;
    // Whether a user's edit giving this text is undone: too long in bytes, or with a character
    // more that the code page lacks.
    bool Refused(const QString& text) const;
    bool TooLong(const QString& text) const;
    void OnUserEdit();

    UINT m_nLimit = 0; // 0: no limit
    BOOL m_bModified = FALSE;
    QString m_lastGood;
};
