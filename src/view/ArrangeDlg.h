// The align dialog: how the selected parts are to be lined up, horizontally (left edges,
// centres, right edges or left alone) and vertically (top edges, centres, bottom edges or left
// alone), with a preview. The caller sets the title and reads the two choices after OK; the
// dialog itself moves nothing.
#pragma once

#include "platform/ui/Dialog.h"
#include "view/ArrangePreview.h"

class CArrangeDlg : public CDialog {
public:
    explicit CArrangeDlg(CWnd* pParent = nullptr);

    // 0 left (top), 1 centre, 2 right (bottom), 3 leave as is.
    int horizontal = 3;
    int vertical = 3;
    CString title;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnChoiceClicked(UINT id);

private:
    CArrangePreview m_preview;

    DECLARE_MESSAGE_MAP()
};
