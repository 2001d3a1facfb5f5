/*
 * Answers rendering questions from the user profile's Config section, where a missing key reads as
 * 0, and keeps the print-job flag and the platform id in plain process-wide variables that are set
 * and read without locking.
 */
#include "engine/RenderSettings.h"

#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"

namespace {

BOOL g_printJobRunning = FALSE;
int g_platformId = 2;

int ConfigInt(LPCSTR key) {
    return GetUserProfile().GetProfileInt("Config", key, 0);
}

} // namespace

BOOL IsBitmapRendering(CDC* dc) {
    return !dc->IsPrinting() || ConfigInt("PrintDirect") == 0;
}

int GetPrintResolution(int fallback) {
    switch (ConfigInt("PrintResolution")) {
    case 0:
        return 400;
    case 1:
        return 800;
    default:
        return fallback;
    }
}

int FrameVisibleOnDC(CDC* dc) {
    return dc->IsPrinting() ? ConfigInt("PrintFrame") : 1;
}

int ShouldDrawFrame(CDC* dc) {
    // The conditional applies to the whole "or" expression, so PrintFrame 2 gives 1 here while
    // FrameVisibleOnDC passes the 2 through.
    return !dc->IsPrinting() || ConfigInt("PrintFrame") != 0 ? 1 : 0;
}

BOOL IsPrintJobRunning() {
    return g_printJobRunning;
}

void SetPrintJobRunning(BOOL running) {
    g_printJobRunning = running;
}

int GetPlatformId() {
    return g_platformId;
}

void SetPlatformId(int id) {
    g_platformId = id;
}
