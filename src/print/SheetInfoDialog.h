// The paper information: the facts of one form in read-only fields.
#pragma once

#include "platform/ui/Dialog.h"
#include "print/SheetForm.h"

class CSheetInfoDialog : public CDialog {
public:
    explicit CSheetInfoDialog(CWnd* pParent = nullptr);

    CString groupText;
    CString useText;
    CString makerText;
    CString modelText;
    CString paperSizeText;
    CString surfacesText;
    CString labelSizesText;
    CSheetForm form;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
