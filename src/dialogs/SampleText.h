// Asks for the name a user text style is shown with in the style picker: at most ten
// single-byte characters (five double-byte ones), never empty.
#pragma once

#include "platform/ui/Dialog.h"

class CSampleText : public CDialog {
    DECLARE_DYNAMIC(CSampleText)

public:
    static constexpr int kMaxNameBytes = 10;

    explicit CSampleText(CWnd* pParent = nullptr);

    CString name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
