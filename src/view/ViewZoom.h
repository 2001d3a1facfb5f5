// The zoom rules both editing views share: the steps of the zoom table, the percent of each
// zoom mode for what the view shows, and the screen's resolution they are measured against.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"

inline constexpr double kZoomSteps[8] = {25, 50, 75, 100, 150, 200, 300, 400};
inline constexpr double kMinZoom = 25.0;
inline constexpr double kMaxZoom = 400.0;

// The first step above (in) or the last step below the percent; the percent must lie within
// the table's ends.
double NextZoomStep(double current, bool in);

// The percent of the zoom mode (0 fixed, 1 fit width, 2 fit height, 3 fit all) for content of
// the size (0.1 mm) in a client area of the size (pixels), before clamping; fits use 95 % of
// the area left beside the scroll bars, at least 16 pixels each way.
double ZoomForMode(int mode, double fixedPercent, DPoint content, SIZE client);

// LOGPIXELSX or LOGPIXELSY of the display.
int ScreenDpi(int index);
