// Adding a sheet: its name, prefilled by the caller, and the sheet before which it goes, or the
// last line "(末尾へ)" for after the last sheet (the position is then the sheet count).
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CListBox;

class CSheetAddDlg : public CDialog {
public:
    CSheetAddDlg(CWnd* pParent, std::vector<CString> names);

    CString m_strName;
    int m_nPosition = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChange();
    afx_msg void OnUp();
    afx_msg void OnDown();

private:
    CListBox* List() const;
    void SelectPosition(int position);

    std::vector<CString> m_names;

    DECLARE_MESSAGE_MAP()
};
