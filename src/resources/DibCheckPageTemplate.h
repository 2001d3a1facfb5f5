// The preview page of the image adjustment sheet (dialog 468): the picture as its part will
// draw it.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_CHECK = 468,
    IDC_CHECK_PREVIEW = 1075,
};

// Registers the template; registering again changes nothing.
void RegisterDibCheckPageTemplate();
