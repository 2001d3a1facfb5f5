// The fill tabs of the text settings sheet: letter colour (dialog 392 " 文字色 "), shadow (431
// "影"), decorative frame (7821 "飾り枠") and text box background (7823 "背景色"), with the ids
// of their controls. Each holds the gradient chooser's controls (ids of CGradientChooser); the
// preview frame and the actual-size and automatic-arch checks are those of the text page.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_FONT_COLOR_PAGE = 392,
    IDD_FONT_SHADOW_PAGE = 431,
    IDD_FONT_FRAME_PAGE = 7821,
    IDD_FONT_PAINT_PAGE = 7823,

    // Kind radios (the letter colour and shadow pages use 1016..1019; the frame and background
    // pages add 透明 as 1020 and the frame page 原画像のまま as 1180).
    IDC_FILL_SOLID = 1016,
    IDC_FILL_IMAGE = 1017,
    IDC_FILL_GRADIENT = 1018,
    IDC_FILL_PATTERN = 1019,
    IDC_FILL_TRANSPARENT = 1020,
    IDC_FILL_ORIGINAL = 1180,

    // Letter colour and shadow pages.
    IDC_FILL_COLOUR1_LABEL = 1020,
    IDC_FILL_COLOUR1 = 1021,
    IDC_FILL_COLOUR2_LABEL = 1022,
    IDC_FILL_COLOUR2 = 1023,
    IDC_FILL_PATTERN_LABEL = 1024,
    IDC_FILL_PATTERN_COMBO = 1025,
    IDC_FILL_DETAILS = 1026,
    IDC_FILL_PICTURE_AREA = 1028,
    IDC_FILL_PICTURE = 1029,

    // Shadow page.
    IDC_SHADOW_GROUP = 1277,
    IDC_SHADOW_X_SLIDER = 1637,
    IDC_SHADOW_Y_SLIDER = 1638,
    IDC_SHADOW_ON = 1640,
    IDC_SHADOW_X = 1642,
    IDC_SHADOW_X_SPIN = 1643,
    IDC_SHADOW_Y = 1478,
    IDC_SHADOW_Y_SPIN = 1485,

    // Frame and background pages.
    IDC_BOX_PATTERN_LABEL = 1101,
    IDC_BOX_PATTERN_COMBO = 1103,
    IDC_BOX_COLOUR1_LABEL = 1105,
    IDC_BOX_COLOUR1 = 1106,
    IDC_BOX_COLOUR2_LABEL = 1107,
    IDC_BOX_COLOUR2 = 1108,
    IDC_BOX_PICTURE = 1109,
    IDC_BOX_DETAILS = 1402,
    IDC_FRAME_NONE = 1112,
    IDC_FRAME_CHOOSE = 1878,
    IDC_PAINT_TRANSPARENCY = 1035,
    IDC_PAINT_TRANSPARENCY_MIN = 1712,
    IDC_PAINT_TRANSPARENCY_MAX = 1714,
};

// Registers the four templates; registering them again changes nothing.
void RegisterTextFillPageTemplates();
