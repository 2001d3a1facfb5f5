// The three pages of the background sheet: the fill (dialog 467 " 塗り色 "), the frame line (471
// " 枠線 ") and the preview cut to the label (472 " 背景確認 "), with the ids of their controls.
// The fill and frame pages hold the gradient chooser's controls (ids of CGradientChooser) and
// the preview frame 1075.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_BACKGROUND_COLOR_PAGE = 467,
    IDD_BACKGROUND_FRAME_PAGE = 471,
    IDD_BACKGROUND_CHECK_PAGE = 472,

    // Kind radios, in the order of the fill kinds: colour, pattern, gradient, picture.
    IDC_BG_KIND_COLOUR = 1016,
    IDC_BG_KIND_PATTERN = 1019,
    IDC_BG_KIND_GRADIENT = 1018,
    IDC_BG_KIND_PICTURE = 1017,
    IDC_BG_COLOUR1_LABEL = 1020,
    IDC_BG_COLOUR1 = 1021,
    IDC_BG_COLOUR2_LABEL = 1022,
    IDC_BG_COLOUR2 = 1023,
    IDC_BG_PATTERN_LABEL = 1024,
    IDC_BG_PATTERN_COMBO = 1025,
    IDC_BG_DETAILS = 1026,
    IDC_BG_PICTURE = 1029,
    IDC_BG_ADJUST = 1030,
    IDC_BG_PREVIEW = 1075,

    // Fill page.
    IDC_BG_TILE = 1509,
    IDC_BG_TILE_GROUP = 1510,
    IDC_BG_TILE_STANDARD = 1511,
    IDC_BG_TILE_SMALL = 1512,
    IDC_BG_TILE_SMALLER = 1513,
    IDC_BG_BRICK = 1514,
    IDC_BG_BLUR_GROUP = 1630,
    IDC_BG_BLUR_ON = 1761,
    IDC_BG_BLUR_LABEL = 1647,
    IDC_BG_BLUR_WEAK = 1653,
    IDC_BG_BLUR_STRONG = 1654,
    IDC_BG_BLUR_SLIDER = 1036,

    // Frame page.
    IDC_BG_FRAME_ON = 1184,
    IDC_BG_FRAME_KIND_GROUP = 1539,
    IDC_BG_WIDTH_SLIDER = 1515,
    IDC_BG_WIDTH = 1516,
    IDC_BG_WIDTH_LABEL = 1517,
    IDC_BG_WIDTH_UNIT = 1518,
    IDC_BG_WIDTH_SPIN = 1519,
};

// Registers the three templates; registering them again changes nothing.
void RegisterBackgroundPageTemplates();
