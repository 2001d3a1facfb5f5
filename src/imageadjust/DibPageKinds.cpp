/*
 * Makes the pages of the image adjustment sheet on request and registers itself as their source
 * for as long as it exists. CreatePage matches a slot to its page class, hands that page the sheet
 * it belongs to and passes ownership to the caller.
 */
#include "imageadjust/DibPageKinds.h"

#include "imageadjust/DibBokashi.h"
#include "imageadjust/DibBright.h"
#include "imageadjust/DibCheck.h"
#include "imageadjust/DibColor.h"
#include "imageadjust/DibEffect.h"
#include "imageadjust/DibFilter.h"
#include "imageadjust/DibFrame.h"
#include "imageadjust/DibKirinuki1.h"
#include "imageadjust/DibStyle.h"
#include "imageadjust/DibToneCurve.h"
#include "imageadjust/DibTrans.h"
#include "imageadjust/DibTrimming.h"

DibPageKinds::DibPageKinds() {
    SetImageSheetPageKinds(this);
}

DibPageKinds::~DibPageKinds() {
    // Clears the registration without checking who holds it, so two instances should not overlap:
    // the first one destroyed would also unregister the other.
    SetImageSheetPageKinds(nullptr);
}

std::unique_ptr<CPropertyPage> DibPageKinds::CreatePage(DibPage page, CDibSheet& sheet) {
    switch (page) {
    case DibPage::style:
        return std::make_unique<CDibStyle>(sheet);
    case DibPage::frame:
        return std::make_unique<CDibFrame>(sheet);
    case DibPage::trans:
        return std::make_unique<CDibTrans>(sheet);
    case DibPage::toneCurve:
        return std::make_unique<CDibToneCurve>(sheet);
    case DibPage::bright:
        return std::make_unique<CDibBright>(sheet);
    case DibPage::effect:
        return std::make_unique<CDibEffect>(sheet);
    case DibPage::color:
        return std::make_unique<CDibColor>(sheet);
    case DibPage::bokashi:
        return std::make_unique<CDibBokashi>(sheet);
    case DibPage::check:
        return std::make_unique<CDibCheck>(sheet);
    case DibPage::filter:
        return std::make_unique<CDibFilter>(sheet);
    case DibPage::kirinuki:
        return std::make_unique<CDibKirinuki1>(sheet);
    case DibPage::trimming:
        return std::make_unique<CDibTrimming>(sheet);
    // Slots without a case give null, which callers have to expect.
    default:
        return nullptr;
    }
}
