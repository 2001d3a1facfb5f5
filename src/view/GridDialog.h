// The grid dialog: the grid pitch in whole millimetres (1 to 100), whether parts snap to the
// grid, whether it is shown, and whether it is shown as lines or as dots.
#pragma once

#include "platform/ui/Dialog.h"

class CGridDialog : public CDialog {
public:
    explicit CGridDialog(CWnd* pParent = nullptr);

    CString pitchText;
    int snap = 0;
    int show = 0;
    int displayMethod = -1; // 0 lines, 1 dots, -1 none chosen
    int pitch = 25;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnShowClicked();

private:
    void EnableMethod();

    DECLARE_MESSAGE_MAP()
};

// The pitch typed: its leading decimal digits (after an optional sign), 0 when there are none.
int ReadGridPitch(const CString& text);
