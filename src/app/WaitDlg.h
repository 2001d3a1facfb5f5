// The small modeless dialog that asks the user to wait while designs and paper forms are read.
// It shows itself, centred over its parent, as soon as it is made; Enter and Escape do not close
// it, only its owner does, by destroying it.
#pragma once

#include "platform/ui/Dialog.h"

class CWaitDlg : public CDialog {
public:
    explicit CWaitDlg(CWnd* pParent);
    ~CWaitDlg() override;
    CWaitDlg(const CWaitDlg&) = delete;
    CWaitDlg& operator=(const CWaitDlg&) = delete;

    // Replaces the message and paints it at once: the reading that follows lets no paint happen.
    void ShowMessage(const CString& message);

    CString m_strMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
};
