// The fill page of the image adjustment sheet (dialog 826): how the picture of a frame or an
// illustration is recoloured, and whether the part is printed.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_COLOR = 826,
    IDC_COLOR_ORIGINAL = 1180, // the first of the six kind radios
    IDC_COLOR_SOLID = 1016,
    IDC_COLOR_PICTURE = 1017,
    IDC_COLOR_GRADIENT = 1018,
    IDC_COLOR_PATTERN = 1019,
    IDC_COLOR_CLEAR = 1020,
    IDC_COLOR_CUT_OUT = 1030,
    IDC_COLOR_PREVIEW = 1075,
    IDC_COLOR_PATTERN_LABEL = 1101,
    IDC_COLOR_PATTERN_LIST = 1103,
    IDC_COLOR_FACE_LABEL = 1105,
    IDC_COLOR_FACE = 1106,
    IDC_COLOR_SECOND_LABEL = 1107,
    IDC_COLOR_SECOND = 1108,
    IDC_COLOR_PICK_PICTURE = 1109,
    IDC_COLOR_DETAILS = 1402,
    IDC_COLOR_FIT_GROUP = 1415,
    IDC_COLOR_FIT_FIRST = 1860, // three fit radios, 1860 to 1862
    IDC_COLOR_NO_PRINT = 1876,
};

// Registers the template; registering again changes nothing.
void RegisterDibColorPageTemplate();
