// The last turned frame a part worked out. Hovering, clicking and repainting ask an unchanged part
// for the same corners over and over, and every turn costs an atan2 and a sincos per corner. The
// inputs are compared bit for bit, so a remembered answer is exactly the one a fresh turn gives.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"

#include <array>

class TurnedCornersMemo {
public:
    // The corners of box turned by angle (radians) about the box's centre.
    void Corners(double angle, const DRect& box, DPoint out[4]);

private:
    std::array<double, 5> m_key{};
    std::array<DPoint, 4> m_corners{};
    bool m_valid = false;
};
