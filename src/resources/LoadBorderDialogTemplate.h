// The outline preset list (dialog 768 "フチ取り読み込み・削除") and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_LOAD_BORDER = 768,

    // Closes like a cancel after saving the list; the id is that of OK.
    IDC_BORDER_CLOSE = 1,
    IDC_BORDER_LOAD = 1042,
    IDC_BORDER_FRAME = 1065,
    IDC_BORDER_DELETE = 1141,
    IDC_BORDER_SCROLL = 1546,
    IDC_BORDER_NAMES = 1739,
    // The sixteen sample buttons, four to a row.
    IDC_BORDER_FIRST = 2276,
    IDC_BORDER_LAST = 2291,
};

// Registers the template; registering it again changes nothing.
void RegisterLoadBorderDialogTemplate();
