// The quick-style picker (dialog 7825 "クイック飾り文字") and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DECO_SELECT = 7825,
    IDC_DECO_QUICK_FRAME = 1879,
    IDC_DECO_QUICK_SCROLL = 1880,
    IDC_DECO_MY_FRAME = 1006,
    IDC_DECO_MY_SCROLL = 1004,
    IDC_DECO_USE_FONT = 1659,
    IDC_DECO_DELETE = 1141,
};

// Registers the template; registering it again changes nothing.
void RegisterDecoSelectDialogTemplate();
