// The polygon dialog's template (dialog 416) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_POLY = 416,
    IDC_POLY_CORNERS = 1121,
    IDC_POLY_RATIO = 1122,
    IDC_POLY_CORNERS_SPIN = 1254,
    IDC_POLY_RATIO_SPIN = 1256,
    IDC_POLY_POLYGON = 1260, // the shape's radio buttons: 1260 polygon, 1261 star
    IDC_POLY_STAR = 1261,
};

// Registers the template; registering it again changes nothing.
void RegisterPolyDialogTemplate();
