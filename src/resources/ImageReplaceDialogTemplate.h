// The image replace dialog's template (dialog 835) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_IMAGE_REPLACE = 835,
    // The fit's radio buttons: 163 the height, 164 the width, 165 both.
    IDC_IMAGE_REPLACE_FIT_HEIGHT = 163,
    IDC_IMAGE_REPLACE_FIT_WIDTH = 164,
    IDC_IMAGE_REPLACE_FIT_BOTH = 165,
};

// Registers the template; registering it again changes nothing.
void RegisterImageReplaceDialogTemplate();
