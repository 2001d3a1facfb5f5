/*
 * Picks zoom percentages from the step table or from the room in the window. Both fit calculations
 * turn pixels into tenths of a millimetre through ScreenDpi, which opens a display context for
 * each query.
 */
#include "view/ViewZoom.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <iterator>

double NextZoomStep(double current, bool in) {
    if (in) {
        const auto* next = std::find_if(std::begin(kZoomSteps), std::end(kZoomSteps),
                                        [current](double z) { return z > current; });
        return next != std::end(kZoomSteps) ? *next : kMaxZoom;
    }
    // Walks the whole ascending table and keeps the last smaller step: 120 gives 100, and 25 stays
    // at 25.
    double next = kMinZoom;
    for (const double z : kZoomSteps) {
        if (z < current) {
            next = z;
        }
    }
    return next;
}

double ZoomForMode(int mode, double fixedPercent, DPoint content, SIZE client) {
    const int width = std::max(static_cast<int>(client.cx) - GetSystemMetrics(SM_CXVSCROLL), 16);
    const int height = std::max(static_cast<int>(client.cy) - GetSystemMetrics(SM_CYHSCROLL), 16);
    // An inch is 254 tenths of a millimetre. At 96 dpi, 960 usable pixels are 2540 units; content
    // 1270 wide fits at 200, which the margin reduces to 190.
    double fitWidth = width * 254.0 / ScreenDpi(LOGPIXELSX) * 100.0;
    double fitHeight = height * 254.0 / ScreenDpi(LOGPIXELSY) * 100.0;
    if (content.x > 0.0) {
        fitWidth /= content.x;
    }
    if (content.y > 0.0) {
        fitHeight /= content.y;
    }
    switch (mode) {
    case 0:
        return fixedPercent;
    case 1:
        return fitWidth * 0.95;
    case 2:
        return fitHeight * 0.95;
    default:
        return std::min(fitWidth, fitHeight) * 0.95;
    }
}

int ScreenDpi(int index) {
    CDC dc;
    dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    return dc.GetDeviceCaps(index);
}
