// The free-line dialog of the frame-shape page (dialog 7820 "自由曲線"): the drawing area over
// the picture and the pen cursor a line is drawn with.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_FREE_LINE = 7820,
    IDC_FREE_LINE_EDIT = 1711,
    IDC_FREE_LINE_AREA = 1873,
    IDC_PEN_CURSOR = 383,
};

// Registers the template and the pen cursor; registering again changes nothing.
void RegisterDibFreelineDialogTemplate();
