/*
 * Answers a page's questions about thumbnail size and kind by casting its sheet to CViewerSheet;
 * under another sheet class the fallback values set here stand.
 */
#include "browser/ViewerPropertyPage.h"

#include "browser/ViewerSheet.h"

IMPLEMENT_DYNAMIC(CViewerPropertyPage, CPropertyPage)

void CViewerPropertyPage::GetSheetThumbnailSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        width = sheet->m_nThumbWidth;
        height = sheet->m_nThumbHeight;
    }
}

int CViewerPropertyPage::GetSheetKind() const {
    auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet());
    return sheet ? sheet->m_nKind : -1;
}
