// The control-point tables of the outline frame shapes.
#pragma once

#include "platform/base/WinTypes.h"

struct FrameOutline {
    int kind;
    int segments;
    const POINT* points; // 3 x segments + 1, in a 256 x 256 box, y downwards
};

// The outline of a frame shape kind, or null for kinds drawn otherwise.
const FrameOutline* FindFrameOutline(int kind);
