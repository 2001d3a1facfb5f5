// The scanner chooser: lists the scanners found and starts on the default one. After OK,
// chosen holds the chosen scanner's name.
#pragma once

#include "platform/libs/ScannerAccess.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CScanSourceDlg : public CDialog {
    DECLARE_DYNAMIC(CScanSourceDlg)

public:
    CScanSourceDlg(std::vector<ScannerDevice> devices, const CString& current, CWnd* pParent);

    BOOL OnInitDialog() override;

    CString chosen;

protected:
    void OnOK() override;
    afx_msg void OnSourceChange();

private:
    std::vector<ScannerDevice> m_devices;

    DECLARE_MESSAGE_MAP()
};
