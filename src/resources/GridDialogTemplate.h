// The grid dialog's template (dialog 414) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_GRID = 414,
    IDC_GRID_PITCH = 1190,
    IDC_GRID_PITCH_SPIN = 1194,
    IDC_GRID_SNAP = 1275,
    IDC_GRID_SHOW = 1276,
    IDC_GRID_DOTS = 1277,
    IDC_GRID_LINES = 1278,
    IDC_GRID_METHOD = 1279,
};

// Registers the template; registering it again changes nothing.
void RegisterGridDialogTemplate();
