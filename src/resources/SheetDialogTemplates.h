// The templates of the four sheet dialogs (add, copy, move and rename a sheet) and the ids of
// their controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_SHEET_MOVE = 458,
    IDD_SHEET_RENAME = 460,
    IDD_SHEET_ADD = 461,
    IDD_SHEET_COPY = 462,
    IDC_SHEET_NAME = 1346,
    IDC_SHEET_NEW_NAME = 1447,
    IDC_SHEET_POSITIONS = 1441,
    IDC_SHEET_UP = 1129,
    IDC_SHEET_DOWN = 1130,
};

// Registers the templates; registering them again changes nothing.
void RegisterSheetDialogTemplates();
