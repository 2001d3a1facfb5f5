// The dialog that names a user text style (dialog 7826 "マイ飾り文字") and the id of its edit.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_SAMPLE_TEXT = 7826,
    IDC_SAMPLE_TEXT = 1125,
};

// Registers the template; registering it again changes nothing.
void RegisterSampleTextDialogTemplate();
