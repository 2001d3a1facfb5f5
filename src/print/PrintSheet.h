// The print sheet: the print options page and the offset page under the caption "印刷", with
// OK relabelled "印刷開始" (checks, makes the job's printer context and prints), "確定" (keeps
// the settings, prints nothing) and "プリンタ設定" (the printer set-up dialog).
#pragma once

#include "platform/ui/Button.h"
#include "print/PSheet.h"

class CVexaroDoc;

class CPrintSheet : public CPSheet {
    DECLARE_DYNAMIC(CPrintSheet)

public:
    explicit CPrintSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPrintSheet() override;

    BOOL OnInitDialog() override;

    CButton printerSetupButton;
    CButton confirmButton;
    CVexaroDoc* document = nullptr;

    afx_msg void OnPrinterSetup();
    afx_msg void OnConfirm();
    afx_msg void OnStartPrint();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
};
