// The scanner's two dialogs: the source chooser (dialog 3901) and the scan dialog (3902) that
// stands in for a scanner's own settings window, with the ids of their controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_SCAN_SOURCE = 3901,
    IDD_SCAN = 3902,
    IDC_SCAN_SOURCES = 3911,
    IDC_SCAN_DEVICE = 3921,
    IDC_SCAN_MODE = 3922,
    IDC_SCAN_RESOLUTION = 3923,
};

// Registers the two templates; registering them again changes nothing.
void RegisterScannerDialogTemplates();
