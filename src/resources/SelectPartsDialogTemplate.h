// The figure-part palette (dialog 441 "図形部品の選択") and the ids of its controls. The dialog
// lays its controls out in pixels when it opens, around a grid of 5 x 5 cells.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_SELECT_PARTS = 441,
    IDC_PARTS_FRAME = 1231,
    IDC_PARTS_SCROLL = 1230,
};

// Registers the template; registering it again changes nothing.
void RegisterSelectPartsDialogTemplate();
