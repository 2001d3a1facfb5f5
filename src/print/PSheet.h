// The base of the system's property sheets: every derived sheet gets the same large OK, Cancel,
// Help and Apply buttons, 88 by 32 pixels about their centres, and an image list for its pages.
#pragma once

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
};
