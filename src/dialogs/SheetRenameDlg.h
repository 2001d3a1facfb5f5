// Renaming the current sheet. The edit box starts with its name; an empty name keeps the
// dialog open, and so does another sheet's name, after a word to the user.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CSheetRenameDlg : public CDialog {
public:
    // current: the index of the current sheet among names.
    CSheetRenameDlg(CWnd* pParent, std::vector<CString> names, int current);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnNameChange();

private:
    std::vector<CString> m_names;
    int m_nCurrent;

    DECLARE_MESSAGE_MAP()
};
