// The page that stands in a sheet's slot while the page of that slot is not built: an empty
// page under the slot's tab caption.
#pragma once

#include "platform/ui/PropertyPage.h"

#include <memory>

class CSlotPage : public CPropertyPage {
public:
    explicit CSlotPage(const char* caption);
};

// The made page, or a blank one under caption when made is null.
std::unique_ptr<CPropertyPage> PageOrBlank(std::unique_ptr<CPropertyPage> made,
                                           const char* caption);
