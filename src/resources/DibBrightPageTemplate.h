// The image quality page of the image adjustment sheet (dialog 433): brightness, contrast and
// gamma, a soft focus, a one-colour toning and a mosaic, with a preview of them together.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_BRIGHT = 433,
    IDC_BRIGHT_TONING_FIRST = 630, // なし, 白黒, セピア, 色: 630 to 633
    IDC_BRIGHT_TONING_COLOUR = 758,
    IDC_BRIGHT_PREVIEW = 1075,
    IDC_BRIGHT_RESET = 1137,
    IDC_BRIGHT_GAMMA_EDIT = 1434,
    IDC_BRIGHT_BRIGHTNESS_SLIDER = 1435,
    IDC_BRIGHT_CONTRAST_SLIDER = 1436,
    IDC_BRIGHT_GAMMA_SPIN = 1437,
    IDC_BRIGHT_BRIGHTNESS_SPIN = 1438,
    IDC_BRIGHT_CONTRAST_SPIN = 1439,
    IDC_BRIGHT_GAMMA_SLIDER = 1440,
    IDC_BRIGHT_MOSAIC_LIST = 1522,
    IDC_BRIGHT_CONTRAST_EDIT = 1523,
    IDC_BRIGHT_BRIGHTNESS_EDIT = 1524,
    IDC_BRIGHT_SOFT_FIRST = 1525, // なし, 弱, 中, 強: 1525 to 1528
    IDC_BRIGHT_MOSAIC_ON = 1619,
    IDC_BRIGHT_MOSAIC_FIRST = 1620, // 4×4 to 32×32: 1620 to 1624
    IDC_BRIGHT_MOSAIC_LAST = 1624,
};

// Registers the template; registering again changes nothing.
void RegisterDibBrightPageTemplate();
