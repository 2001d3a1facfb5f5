// The soft-edge pattern page of the image adjustment sheet (dialog 824): thirty pattern buttons,
// the start and transparency positions of the fade and a preview.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_BOKASHI = 824,
    IDC_BOKASHI_ON = 1659,
    IDC_BOKASHI_INVERT = 1780,
    IDC_BOKASHI_FIRST = 2127,          // "P1" to "P24", 2127 to 2150
    IDC_BOKASHI_LAST_ROW_FIRST = 2153, // "P25" to "P30", 2153 to 2158
    IDC_BOKASHI_GROUP = 2164,
    IDC_BOKASHI_VISIBLE_LABEL = 2170,
    IDC_BOKASHI_VISIBLE_SLIDER = 2152,
    IDC_BOKASHI_VISIBLE_EDIT = 2162,
    IDC_BOKASHI_VISIBLE_SPIN = 2163,
    IDC_BOKASHI_VISIBLE_UNIT = 2165,
    IDC_BOKASHI_FADE_LABEL = 2169,
    IDC_BOKASHI_FADE_SLIDER = 2161,
    IDC_BOKASHI_FADE_EDIT = 2168,
    IDC_BOKASHI_FADE_SPIN = 1625,
    IDC_BOKASHI_FADE_UNIT = 2166,
    IDC_BOKASHI_PREVIEW = 1075,
    IDC_BOKASHI_RESET = 1137,
};

// The control of pattern button n (0 to 29).
constexpr int BokashiButtonId(int n) {
    return n < 24 ? IDC_BOKASHI_FIRST + n : IDC_BOKASHI_LAST_ROW_FIRST + n - 24;
}

// Registers the template; registering again changes nothing.
void RegisterDibBokashiPageTemplate();
