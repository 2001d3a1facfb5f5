// What the sheet copy and move dialogs share: a list of the sheets in which one line, the
// sheet being placed, moves by a click on another line or by the two arrow buttons. The
// position is where that line stands, from 0 to the last place the dialog allows.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CListBox;

class CSheetPlaceDlg : public CDialog {
public:
    // The name of the line being placed.
    CString m_strName;
    int m_nPosition = 0;

protected:
    // others: the sheets besides the one being placed, in order.
    CSheetPlaceDlg(UINT nIDTemplate, CWnd* pParent, std::vector<CString> others, int position,
                   int lastPosition);

    BOOL OnInitDialog() override;
    afx_msg void OnSelChange();
    afx_msg void OnUp();
    afx_msg void OnDown();

    CListBox* List() const;
    // Shows the placed line at position and selects it.
    void PlaceLine(int position);

    std::vector<CString> m_others;
    int m_nLast;

    DECLARE_MESSAGE_MAP()
};
