// The base of the system's property sheets: every derived sheet gets the same large OK, Cancel,
// Help and Apply buttons, 88 by 32 pixels about their centres, and an image list for its pages.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheet.h"

class CPSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CPSheet)

public:
    explicit CPSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPSheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPSheet() override;

    BOOL OnInitDialog() override;

    CImageList imageList;

protected:
    // Makes button, a push button of text and id, one button pitch to the left of OK on its row;
    // nothing when the sheet has no OK or Cancel.
    void AddButtonLeftOfOk(CButton& button, LPCSTR text, UINT id);
};
