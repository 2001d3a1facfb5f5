// The pages of the background sheet: the fill, the frame line and the preview cut to the label.
// Installs itself as the sheet's page kinds while it lives.
#pragma once

#include "imageadjust/BackGroundSheet.h"

class BackgroundPageKinds : public BackgroundSheetPageKinds {
public:
    BackgroundPageKinds();
    ~BackgroundPageKinds() override;
    BackgroundPageKinds(const BackgroundPageKinds&) = delete;
    BackgroundPageKinds& operator=(const BackgroundPageKinds&) = delete;

    std::unique_ptr<CPropertyPage> CreatePage(BackgroundPage page,
                                              CBackGroundSheet& sheet) override;
};
