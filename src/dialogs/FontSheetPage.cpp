/*
 * Carries the two preview flags between a tab and its sheet's record; when the parent is no
 * CFontSheet, Sheet gives null and both transfers do nothing.
 */
#include "dialogs/FontSheetPage.h"

#include "dialogs/FontSheet.h"

IMPLEMENT_DYNAMIC(CFontSheetPage, CPropertyPage)

CFontSheet* CFontSheetPage::Sheet() const {
    return dynamic_cast<CFontSheet*>(GetSheet());
}

void CFontSheetPage::TakeSheetFlags() {
    if (const CFontSheet* sheet = Sheet()) {
        autoArch = sheet->settings.autoArch;
        actualSize = sheet->settings.actualSize;
    }
}

void CFontSheetPage::GiveSheetFlags() {
    if (CFontSheet* sheet = Sheet()) {
        sheet->SetPreviewFlags(actualSize, autoArch);
    }
}
