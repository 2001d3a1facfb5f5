// The string-table texts of the block editor view and its grid dialog.
#pragma once

#include "platform/base/WinTypes.h"

enum : UINT {
    IDS_ZOOM_IN_LIMIT = 33024,
    IDS_ZOOM_OUT_LIMIT = 33025,
    IDS_GRID_PITCH_RANGE = 33026,
};

// Registers the texts; registering them again changes nothing.
void RegisterViewStrings();
