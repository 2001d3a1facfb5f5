// Asks the name of a new schedule. The caller reads name after OK; an empty name is refused.
#pragma once

#include "platform/ui/Dialog.h"

class CScheduleNameDlg : public CDialog {
    DECLARE_DYNAMIC(CScheduleNameDlg)

public:
    explicit CScheduleNameDlg(CWnd* pParent = nullptr);

    CString name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
