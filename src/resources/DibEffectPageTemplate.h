// The effect page of the image adjustment sheet (dialog 764): the whole picture's
// transparency and edge blur and its drop shadow, previewed by a small picture part.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_EFFECT = 764,
    IDC_EFFECT_TRANSPARENCY = 1035,
    IDC_EFFECT_BLUR = 1036,
    IDC_EFFECT_PREVIEW = 1075,
    IDC_EFFECT_SHADOW_Y_EDIT = 1478,
    IDC_EFFECT_SHADOW_Y_SPIN = 1485,
    IDC_EFFECT_SHADOW_X_SLIDER = 1637,
    IDC_EFFECT_SHADOW_Y_SLIDER = 1638,
    IDC_EFFECT_SHADOW_X_EDIT = 1642,
    IDC_EFFECT_SHADOW_X_SPIN = 1643,
    IDC_EFFECT_SHADOW_ON = 1718,
    IDC_EFFECT_SHADOW_COLOUR = 1719,
    IDC_EFFECT_SHADOW_COLOUR_LABEL = 1720,
    IDC_EFFECT_SHADOW_BLUR_LABEL = 1721,
    IDC_EFFECT_SHADOW_X_LABEL = 1819,
    IDC_EFFECT_SHADOW_Y_LABEL = 1820,
    IDC_EFFECT_SHADOW_X_UNIT = 1821,
    IDC_EFFECT_SHADOW_Y_UNIT = 1822,
    IDC_EFFECT_SHADOW_BLUR_WEAK = 1875,
    IDC_EFFECT_SHADOW_BLUR_STRONG = 1876,
    IDC_EFFECT_SHADOW_BLUR = 1877,
};

// Registers the template; registering again changes nothing.
void RegisterDibEffectPageTemplate();
