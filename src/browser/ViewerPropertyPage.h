// The base of the browser pages: the operations through which a browser sheet drives whichever
// page is current (thumbnail size, multi-selection, preview, the picture chosen). A page that
// has no use for one keeps the base's, which does nothing.
#pragma once

#include "platform/ui/PropertyPage.h"

class CDIB;

class CViewerPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CViewerPropertyPage)

public:
    explicit CViewerPropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

    virtual void SetThumbnailSize(int, int) {}
    virtual void SetMultiSelect(int) {}
    virtual void SelectAll() {}
    virtual void ClearSelection() {}
    // Hands the selected items to the favourites page.
    virtual void CollectSelection(CViewerPropertyPage*) {}
    virtual void TogglePreview() {}
    // The selected picture as a new image the caller owns; null (and itemValue 0) for none.
    virtual CDIB* GetSelectedDib(int& itemValue) {
        itemValue = 0;
        return nullptr;
    }
    virtual int GetSelectedItemFlag() { return 0; }
    virtual void OnSheetMoved(int, int) {}

    // The parent browser sheet's thumbnail size and kind (0 and -1 outside a browser sheet).
    void GetSheetThumbnailSize(int& width, int& height) const;
    int GetSheetKind() const;
};
