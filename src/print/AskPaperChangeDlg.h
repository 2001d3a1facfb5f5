// The question asked when the paper of a design changes: scale the design to the new paper, or
// keep its size and change only the paper.
#pragma once

#include "platform/ui/Dialog.h"

class CAskPaperChangeDlg : public CDialog {
public:
    explicit CAskPaperChangeDlg(CWnd* pParent = nullptr);

    int scaleChoice = 0; // 0 scale to the new paper, 1 paper only

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
