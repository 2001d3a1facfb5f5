/*
 * Does the arithmetic for the editing grid and draws nothing. GridStep turns the pitch into a
 * step, LayOutGridAxis turns a step into positions with one kind for each, and GridDotRadius sizes
 * the dots. No state is kept between calls.
 */
#include "view/ViewGrid.h"

#include <algorithm>
#include <cstdlib>

int GridStep(int pitch, bool skip, const std::function<int(int)>& devicePixels) {
    if (!skip) {
        return pitch;
    }
    int k = 1;
    while (devicePixels(k * pitch) < 10 && k < 10) {
        ++k;
    }
    return k * pitch;
}

GridAxis LayOutGridAxis(int low, int high, int step, bool fromCentre) {
    GridAxis axis;
    if (step < 1) {
        return axis;
    }
    // Counts whole steps back from the centre: a cell 0 to 100 with step 30 starts at 50 - 1 * 30
    // = 20, giving 20, 50 and 80.
    const int first = fromCentre ? (low + high) / 2 - ((high - low) / 2 / step) * step : low + step;
    // The wide counter keeps the last addition from overflowing when high is near the int limit.
    for (long long at = first; at < high; at += step) {
        axis.positions.push_back(static_cast<int>(at));
    }
    const int count = static_cast<int>(axis.positions.size());
    const int major = step <= 30 ? 10 : (step <= 50 ? 5 : 0);
    const int centre = fromCentre ? count / 2 : -1;
    int next = major == 0 ? -1 : (fromCentre ? centre % major : major - 1);
    axis.kinds.reserve(axis.positions.size());
    for (int i = 0; i < count; ++i) {
        if (i == centre) {
            axis.kinds.push_back(gridLineCentre);
        } else if (i == next) {
            axis.kinds.push_back(gridLineMajor);
        } else {
            axis.kinds.push_back(gridLinePlain);
            continue;
        }
        // The centre line also takes a turn in the major sequence, so next must move past it or no
        // later line would be coloured. With 25 lines at step 10, centre is 12 and next runs 2,
        // 12, 22.
        if (major != 0 && i == next) {
            next += major;
        }
    }
    return axis;
}

int GridDotRadius(const CString& zoomText) {
    const int zoom = std::atoi(zoomText.c_str());
    if (zoom <= 0) {
        return 2;
    }
    // Zoom 100 gives 3; zoom 25 gives 12, cut to 6; zoom 400 gives 0, raised to 2.
    return std::clamp(300 / zoom, 2, 6);
}
