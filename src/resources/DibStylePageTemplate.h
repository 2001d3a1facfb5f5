// The border page of the image adjustment sheet (dialog 417 " 枠 "): a line border around the
// picture and the choice of a decorative frame.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_STYLE = 417,
    IDC_STYLE_PREVIEW = 1075,
    IDC_STYLE_COLOUR_LABEL = 1094,
    IDC_STYLE_COLOUR = 1095,
    IDC_STYLE_WIDTH_LABEL = 1193,
    IDC_STYLE_WIDTH_EDIT = 1196,
    IDC_STYLE_WIDTH_SPIN = 1199,
    IDC_STYLE_WIDTH_UNIT = 1203,
    IDC_STYLE_WIDTH_SLIDER = 1521,
    IDC_STYLE_FRAME_DETAILS = 1529,
    IDC_STYLE_BORDER_ON = 1659,
    IDC_STYLE_FRAME_ON = 1660,
    IDC_STYLE_FRAME_CHOOSE = 1878,
};

// Registers the template; registering again changes nothing.
void RegisterDibStylePageTemplate();
