// The align dialog's template (dialog 413) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_ARRANGE = 413,
    IDC_ARRANGE_LEFT = 1109,
    IDC_ARRANGE_HCENTRE = 1111,
    IDC_ARRANGE_RIGHT = 1113,
    IDC_ARRANGE_HNONE = 1114,
    IDC_ARRANGE_TOP = 1116,
    IDC_ARRANGE_VCENTRE = 1118,
    IDC_ARRANGE_BOTTOM = 1119,
    IDC_ARRANGE_VNONE = 1120,
    IDC_ARRANGE_PREVIEW = 1075,
};

// Registers the template; registering it again changes nothing.
void RegisterArrangeDialogTemplate();
