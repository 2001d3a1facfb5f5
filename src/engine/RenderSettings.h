// The process-wide settings that decide how parts and pages render: whether offscreen effects
// are used on a device, the resolution of bitmap printing, the cell frames on printed pages, and
// whether a print job is running. The profile is read at every call, so a change made in the
// settings dialogs takes effect at the next draw. The application forwards its own members here.
#pragma once

#include "platform/base/WinTypes.h"

class CDC;

// FALSE only for a printing context while Config "PrintDirect" is non-zero: parts then draw
// straight to the device and leave their offscreen effects out.
BOOL IsBitmapRendering(CDC* dc);
// Dots per inch of bitmap printing from Config "PrintResolution": 0 gives 400, 1 gives 800,
// any other value the fallback.
int GetPrintResolution(int fallback);

// Config "PrintFrame" on a printing context, 1 elsewhere: the style of the cell outlines.
int FrameVisibleOnDC(CDC* dc);
// 1 unless the context prints and Config "PrintFrame" is 0: whether the label decorations are
// drawn.
int ShouldDrawFrame(CDC* dc);

// Set while a print job runs (from the views' begin of printing to its end). Renders made for
// the screen meanwhile are not kept in render caches.
BOOL IsPrintJobRunning();
void SetPrintJobRunning(BOOL running);

// The operating platform's id as the application determined it at start-up (1 = the old
// consumer platform, which enables Config "PrintInvert" and the background path of Config
// "PrintResolution"); 2 unless the application says otherwise.
int GetPlatformId();
void SetPlatformId(int id);
