// Copying the current sheet: the copy's name, prefilled by the caller, and its place among the
// sheets, shown as a line of the list that follows the name as it is typed. The place starts
// after the last sheet.
#pragma once

#include "dialogs/SheetPlaceDlg.h"

class CSheetCopyDlg : public CSheetPlaceDlg {
public:
    CSheetCopyDlg(CWnd* pParent, const std::vector<CString>& names);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnNameChange();

    DECLARE_MESSAGE_MAP()
};
