/*
 * Supplies an empty captioned property page wherever no real page was made.
 */
#include "imageadjust/SlotPage.h"

#include "platform/base/CodePage.h"
#include "resources/SlotPageTemplate.h"

CSlotPage::CSlotPage(const char* caption) : CPropertyPage(IDD_SLOT_PAGE) {
    RegisterSlotPageTemplate();
    // Without PSP_USETITLE the tab would take its text from the dialog template and ignore
    // strTitle.
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.strTitle = SJ(caption);
}

std::unique_ptr<CPropertyPage> PageOrBlank(std::unique_ptr<CPropertyPage> made,
                                           const char* caption) {
    if (made != nullptr) {
        return made;
    }
    return std::make_unique<CSlotPage>(caption);
}
