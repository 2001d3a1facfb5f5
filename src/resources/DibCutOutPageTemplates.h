// The two cut-out pages of the image adjustment sheet: the trimming page of a figure's picture
// (dialog 763) and the page that places a background picture into the label's outline
// (dialog 7813).
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_TRIMMING = 763,
    IDD_DIB_KIRINUKI = 7813,
    IDC_CUTOUT_PREVIEW = 1075,
    IDC_CUTOUT_RESET = 1533,
    // The cut-out page.
    IDC_KIRINUKI_RESULT = 1091,
    IDC_KIRINUKI_ANGLE_EDIT = 1146,
    IDC_KIRINUKI_ANGLE_SPIN = 1149,
    IDC_KIRINUKI_RESULT_LABEL = 1348,
    IDC_KIRINUKI_DEGREES = 1350,
    IDC_KIRINUKI_ANGLE_SLIDER = 1527,
    IDC_KIRINUKI_FIT_HEIGHT = 1860, // the paste type radios, 1860 to 1863
    IDC_KIRINUKI_FIT_WIDTH = 1861,
    IDC_KIRINUKI_FIT_BOTH = 1862,
    IDC_KIRINUKI_CUT = 1863,
    IDC_KIRINUKI_ALIGN_TOP = 1864,
    IDC_KIRINUKI_ALIGN_LEFT = 1865,
    IDC_KIRINUKI_ALIGN_CENTRE = 1866,
    IDC_KIRINUKI_ALIGN_RIGHT = 1867,
    IDC_KIRINUKI_ALIGN_BOTTOM = 1868,
    IDC_KIRINUKI_ANGLE_GROUP = 1869,
    IDC_KIRINUKI_ALIGN_GROUP = 1870,
    IDC_KIRINUKI_CORNER_FIRST = 1064, // four corner buttons, 1064 to 1067, never shown
    IDC_KIRINUKI_LEFT = 1061,         // arrow buttons, never shown
    IDC_KIRINUKI_RIGHT = 1062,
    IDC_KIRINUKI_UP = 1792,
    IDC_KIRINUKI_DOWN = 1793,
};

// Registers both templates; registering again changes nothing.
void RegisterDibCutOutPageTemplates();
