// The scan dialog, in place of a scanner's own settings window: the scan mode and resolution
// the scanner offers, 取り込み and キャンセル. OK sets the two on the source; the caller then
// scans.
#pragma once

#include "platform/libs/ScannerAccess.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CScanDlg : public CDialog {
    DECLARE_DYNAMIC(CScanDlg)

public:
    CScanDlg(ScannerSource& source, const CString& deviceLabel, CWnd* pParent);

    BOOL OnInitDialog() override;

    // The words the dialog shows for SANE's usual mode names; other names are shown as they are.
    static CString ModeLabel(const CString& mode);

protected:
    void OnOK() override;

private:
    ScannerSource& m_source;
    CString m_deviceLabel;
    std::vector<CString> m_modes;
    std::vector<int> m_resolutions;
};
