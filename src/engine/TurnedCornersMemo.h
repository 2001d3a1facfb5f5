// The last two turned frames a part worked out. Hovering, clicking and repainting ask an unchanged
// part for the same corners over and over (a repaint asks with and without the handles' margin),
// and every turn costs an atan2 and a sincos per corner. The inputs are compared bit for bit, so a
// remembered answer is exactly the one a fresh turn gives.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"

#include <array>

class TurnedCornersMemo {
public:
    // The corners of box turned by angle (radians) about the box's centre.
    void Corners(double angle, const DRect& box, DPoint out[4]);

private:
    struct Entry {
        std::array<double, 5> key{};
        std::array<DPoint, 4> corners{};
        bool valid = false;
    };

    std::array<Entry, 2> m_entries;
    // The entry the next miss replaces: the one not used last.
    int m_older = 0;
};
