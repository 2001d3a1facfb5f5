// The main frame's quick-command bar: its dialog template and the pictures of its buttons.
#pragma once

#include "platform/base/WinTypes.h"

inline constexpr UINT IDD_HOTBAR = 128;
inline constexpr int kHotBarButtonCount = 14;
// The buttons' commands, left to right.
inline constexpr UINT kHotBarCommands[kHotBarButtonCount] = {
    32805, 32804, 32838, 32839, 33236, 32919, 33235, 33234, 33233, 57643, 32889, 33045, 1877, 57607,
};

// Registers the template and, for each button caption, the pictures caption + "U" (up),
// "D" (pressed) and "X" (disabled). The shell's resources call it.
void RegisterHotBarResources();
