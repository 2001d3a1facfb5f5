// The sheet view's context menu and the cursors of a label drag.
#pragma once

#include "platform/base/WinTypes.h"

enum : UINT {
    IDC_VX_LABEL_COPY = 375,
    IDC_VX_LABEL_MOVE = 379,
};

enum : UINT {
    IDR_VX_SHEET_MENU = 139,
};

// Registers the cursors and the menu; registering them again changes nothing.
void RegisterSheetViewResources();
