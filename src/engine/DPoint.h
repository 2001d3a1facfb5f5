// A point of the world: 0.1 mm units, x to the right, y downwards, origin at the canvas centre.
#pragma once

struct DPoint {
    double x = 0.0;
    double y = 0.0;

    // Exact comparison: callers use it to tell whether a kept size is still the same.
    bool IsEqual(double px, double py) const { return x == px && y == py; }
};

static_assert(sizeof(DPoint) == 16, "parts keep outline points as packed arrays of DPoint");
