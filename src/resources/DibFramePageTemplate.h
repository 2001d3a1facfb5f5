// The frame-shape page of the image adjustment sheet (dialog 418 " 型抜き "): the grid of shape
// icons, the preview with the frame's tracker, and the size and offset of the frame.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_DIB_FRAME = 418,
    IDC_FRAME_PREVIEW = 1075,
    IDC_FRAME_GRID = 1109,
    IDC_FRAME_RESET = 1359,
    IDC_FRAME_FREE_LINE = 1360,
    IDC_FRAME_WIDTH = 1361,
    IDC_FRAME_HEIGHT = 1362,
    IDC_FRAME_OFFSET_X = 1363,
    IDC_FRAME_OFFSET_Y = 1364,
};

// Registers the template, the shape icons and the move cursor; registering again changes nothing.
void RegisterDibFramePageTemplate();
