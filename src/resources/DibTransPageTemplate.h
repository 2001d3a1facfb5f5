// The transparency page of the image adjustment sheet (dialog 419): the key colours picked in
// the preview and the lift toward white.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_TRANS = 419,
    IDC_TRANS_SWATCH_FIRST = 751, // four swatches, 751 to 754
    IDC_TRANS_CLEAR = 755,
    IDC_TRANS_PREVIEW = 1075,
    IDC_TRANS_KEY_ON = 1182,
    IDC_TRANS_PALE_ON = 1183,
    IDC_TRANS_PALE_SLIDER = 1709,
    IDC_TRANS_PALE_EDIT = 1710,
    IDC_TRANS_PALE_SPIN = 1711,
    IDC_TRANS_PALE_UNIT = 1712,
    IDC_EYEDROPPER_CURSOR = 384,
};

// Registers the template and the eyedropper cursor; registering again changes nothing.
void RegisterDibTransPageTemplate();
