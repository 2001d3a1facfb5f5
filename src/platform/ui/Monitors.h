// The screens of the desktop as monitors: which one a rectangle lies on.
#pragma once

#include "platform/base/WinTypes.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

enum : DWORD {
    MONITOR_DEFAULTTONULL = 0,
    MONITOR_DEFAULTTOPRIMARY = 1,
    MONITOR_DEFAULTTONEAREST = 2,
};

// The screen the rectangle overlaps most; with MONITOR_DEFAULTTONULL null when it overlaps
// none, otherwise the primary screen then.
HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
