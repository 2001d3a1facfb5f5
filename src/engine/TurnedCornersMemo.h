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
    using Key = std::array<double, 5>;
    // The key beside its answer: a lookup that hits at once reads little beyond them.
    struct Entry {
        Key key{};
        std::array<DPoint, 4> corners{};
    };

    // The entry used last is the first: a hover asks every part the same as last time and
    // finds it there, reading only the head of the memo.
    std::array<Entry, 2> m_entries;
    std::array<bool, 2> m_valid{};
};
