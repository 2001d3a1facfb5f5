// The year and month entry dialog's template (dialog 470) and the ids of its controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_INPUT_YEAR = 470,
    IDC_INPUT_YEAR_SPIN = 1005,
    IDC_INPUT_YEAR = 1536,
    IDC_INPUT_MONTH_FIRST = 1765, // the radio buttons of January .. December: 1765 .. 1776
    IDC_INPUT_MONTH_LAST = 1776,
};

// Registers the template; registering it again changes nothing.
void RegisterInputYearDialogTemplate();
