/*
 * Makes the pages of the background sheet, and is the factory the sheet asks for them from its own
 * construction to its destruction.
 */
#include "imageadjust/BackgroundPageKinds.h"

#include "imageadjust/BackGroundCheckPage.h"
#include "imageadjust/BackGroundColorPage.h"
#include "imageadjust/BackGroundFramePage.h"

BackgroundPageKinds::BackgroundPageKinds() {
    SetBackgroundSheetPageKinds(this);
}

BackgroundPageKinds::~BackgroundPageKinds() {
    // The slot is cleared whatever it holds, so no second instance should live at the same time.
    SetBackgroundSheetPageKinds(nullptr);
}

std::unique_ptr<CPropertyPage> BackgroundPageKinds::CreatePage(BackgroundPage page,
                                                               CBackGroundSheet& sheet) {
    switch (page) {
    case BackgroundPage::fill:
        return std::make_unique<CBackGroundColorPage>(sheet);
    case BackgroundPage::frame:
        return std::make_unique<CBackGroundFramePage>(sheet);
    case BackgroundPage::preview:
        return std::make_unique<CBackGroundCheckPage>(sheet);
    }
    return nullptr;
}
