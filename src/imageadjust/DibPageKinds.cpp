#include "imageadjust/DibPageKinds.h"

#include "imageadjust/DibKirinuki1.h"
#include "imageadjust/DibToneCurve.h"
#include "imageadjust/DibTrans.h"
#include "imageadjust/DibTrimming.h"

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
    case DibPage::kirinuki:
        return std::make_unique<CDibKirinuki1>(sheet);
    case DibPage::trimming:
        return std::make_unique<CDibTrimming>(sheet);
    default:
        return nullptr;
    }
}
