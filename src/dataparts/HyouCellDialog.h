// The cell dialog of a table in inner-edit mode: fill, frame line and inner line of the selected
// cell range. Values that differ across the range show as mixed and, left so, stay as they are.
#pragma once

#include "dataparts/HyouAttrFields.h"
#include "platform/ui/Dialog.h"

class CHyouCellDialog : public CDialog {
public:
    explicit CHyouCellDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    HyouAttrFields fields;
    HyouAttrRecord record;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnFillClicked();
    afx_msg void OnStyleChanged();
    afx_msg void OnColour(UINT id);

    DECLARE_MESSAGE_MAP()
};
