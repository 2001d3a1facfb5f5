// The ruled-line dialog of a table in inner-edit mode: style, width and colour of the selected
// ruled line.
#pragma once

#include "dataparts/HyouAttrFields.h"
#include "platform/ui/Dialog.h"

class CHyouKeisenDialog : public CDialog {
public:
    explicit CHyouKeisenDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    HyouLineFields line{HyouLineFields::kInner};
    HyouLineAttr attr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnStyleChanged();
    afx_msg void OnColour();

    DECLARE_MESSAGE_MAP()
};
