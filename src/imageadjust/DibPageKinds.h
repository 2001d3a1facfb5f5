// The pages of the image adjustment sheet that are built: the transparency, tone-curve,
// cut-out and trimming pages. The other slots stay blank. Installs itself as the sheet's page kinds
// while it lives.
#pragma once

#include "imageadjust/ImageSheetPageKinds.h"

class DibPageKinds : public ImageSheetPageKinds {
public:
    DibPageKinds();
    ~DibPageKinds() override;
    DibPageKinds(const DibPageKinds&) = delete;
    DibPageKinds& operator=(const DibPageKinds&) = delete;

    std::unique_ptr<CPropertyPage> CreatePage(DibPage page, CDibSheet& sheet) override;
};
