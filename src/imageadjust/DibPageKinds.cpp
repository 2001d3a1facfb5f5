#include "imageadjust/DibPageKinds.h"

#include "imageadjust/DibBokashi.h"
#include "imageadjust/DibCheck.h"
#include "imageadjust/DibFilter.h"
#include "imageadjust/DibToneCurve.h"
#include "imageadjust/DibTrans.h"

DibPageKinds::DibPageKinds() {
    SetImageSheetPageKinds(this);
}

DibPageKinds::~DibPageKinds() {
    SetImageSheetPageKinds(nullptr);
}

std::unique_ptr<CPropertyPage> DibPageKinds::CreatePage(DibPage page, CDibSheet& sheet) {
    switch (page) {
    case DibPage::trans:
        return std::make_unique<CDibTrans>(sheet);
    case DibPage::toneCurve:
        return std::make_unique<CDibToneCurve>(sheet);
    case DibPage::bokashi:
        return std::make_unique<CDibBokashi>(sheet);
    case DibPage::check:
        return std::make_unique<CDibCheck>(sheet);
    case DibPage::filter:
        return std::make_unique<CDibFilter>(sheet);
    default:
        return nullptr;
    }
}
