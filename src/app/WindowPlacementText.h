// The main window's placement as the profile keeps it ("Settings"/"WindowsPosition"): ten
// numbers "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" — flags, show command, minimised x and y, maximised
// x and y, normal rectangle left, top, right, bottom — and the placement used without one.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/FrameWnd.h"

// TRUE only when all ten numbers were read; text after the tenth is ignored.
BOOL ParsePlacementText(const CString& text, WINDOWPLACEMENT& placement);
CString FormatPlacementText(const WINDOWPLACEMENT& placement);

// A normal window of 85 % of the full-screen client area (its height counted with the menu
// bar), centred in it.
WINDOWPLACEMENT DefaultPlacement(int fullScreenWidth, int fullScreenHeight, int menuHeight);
