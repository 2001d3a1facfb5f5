// The year and month entry of the bulk change of the calendars' year and month: a year of
// 2001 to 2037 and a month. The caller sets year and month before showing it and reads them
// after OK.
#pragma once

#include "platform/ui/Dialog.h"

class CInputYearDlg : public CDialog {
public:
    explicit CInputYearDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CString yearText;
    int monthIndex = -1;
    int year = 0;
    int month = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
