// The editor's colour schemes, chosen by "Config"/"ColorPattern": the workspace around the
// paper, the grid, the guide lines and the rulers' background.
#pragma once

#include "platform/base/WinTypes.h"

struct ColorScheme {
    COLORREF workspace;
    COLORREF grid;
    COLORREF guide;
    COLORREF ruler;
};

inline constexpr int kColorSchemeCount = 5;

// The preset of that number; numbers outside 0..4 give preset 0.
ColorScheme ColorSchemePreset(int preset);
