// The question put when a new picture comes onto selected pictures: replace their pictures
// (はい, IDOK) fitted as fitMode says, or add the picture as a part of its own (いいえ, IDCANCEL).
#pragma once

#include "platform/ui/Dialog.h"

class CImageReplaceDialog : public CDialog {
public:
    explicit CImageReplaceDialog(CWnd* pParent = nullptr);

    // 0 fit the height, 1 fit the width, 2 fit both.
    int fitMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
