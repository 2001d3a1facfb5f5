// The border page of the text settings sheet (dialog 7822 "枠線 ") and the ids of its
// controls; the preview frame and the actual-size check are those of the text page.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_FONT_LINE_PAGE = 7822,

    IDC_LINE_STYLE = 1093,
    IDC_LINE_COLOUR_LABEL = 1094,
    IDC_LINE_COLOUR = 1095,
    IDC_LINE_WIDTH_SPIN = 1156,
    IDC_LINE_WIDTH = 1157,
    IDC_LINE_MARGIN_SPIN = 1158,
    IDC_LINE_WIDTH_UNIT = 1159,
    IDC_LINE_MARGIN_UNIT = 1161,
    IDC_LINE_WIDTH_LABEL = 1162,
    IDC_LINE_MARGIN = 1163,
    IDC_LINE_RADIUS_X = 1168,
    IDC_LINE_RADIUS_X_SPIN = 1171,
    IDC_LINE_RADIUS_Y = 1174,
    IDC_LINE_RADIUS_Y_SPIN = 1176,
    IDC_LINE_WIDTH_SLIDER = 1538,
    IDC_LINE_MARGIN_SLIDER = 1539,
    IDC_LINE_RADIUS_X_SLIDER = 1543,
    IDC_LINE_RADIUS_Y_SLIDER = 1544,
    // The captions of the radius, style and margin controls.
    IDC_LINE_CAPTION_FIRST = 1751,
    IDC_LINE_CAPTION_LAST = 1757,
};

// Registers the template; registering it again changes nothing.
void RegisterFontLinePageTemplate();
