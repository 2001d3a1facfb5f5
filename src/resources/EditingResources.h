// The cursors of the editing tools and the editing view's context menus.
#pragma once

#include "platform/base/WinTypes.h"

enum : UINT {
    IDC_VX_HAND_DRAG = 188,
    IDC_VX_HAND = 189,
    IDC_VX_ZOOM_IN = 373,
    IDC_VX_FINE_SELECT = 376,
    IDC_VX_COPY_DRAG = 381,
    IDC_VX_MOVE = 382,
    IDC_VX_CREATE = 383,
    IDC_VX_ROTATE = 385,
    IDC_VX_EXTRA_HANDLE = 386,
    IDC_VX_ZOOM_OUT = 387,
};

enum : UINT {
    IDR_VX_PARTS_MENU = 138,
    IDR_VX_TABLE_CELL_MENU = 599,
};

// Registers the cursors and menus; registering them again changes nothing.
void RegisterEditingResources();
