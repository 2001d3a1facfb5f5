// A tab of the text settings sheet. Every tab shows the sheet's preview with the checks
// 等倍で表示する and 自動アーチにする, which stand for the sheet's one pair of flags: a tab takes
// them from the sheet when it is shown and hands them back when it is left.
#pragma once

#include "platform/ui/PropertyPage.h"

class CFontSheet;

class CFontSheetPage : public CPropertyPage {
    DECLARE_DYNAMIC(CFontSheetPage)

public:
    using CPropertyPage::CPropertyPage;

    int autoArch = 0;
    int actualSize = 0;

protected:
    CFontSheet* Sheet() const;
    void TakeSheetFlags();
    void GiveSheetFlags();
};
