#include "engine/TurnedCornersMemo.h"

#include "engine/Geometry.h"

#include <algorithm>
#include <cstring>

void TurnedCornersMemo::Corners(double angle, const DRect& box, DPoint out[4]) {
    const std::array<double, 5> key = {angle, box.left, box.top, box.right, box.bottom};
    for (int i = 0; i < 2; ++i) {
        Entry& e = m_entries[i];
        if (e.valid && std::memcmp(key.data(), e.key.data(), sizeof key) == 0) {
            std::copy(e.corners.begin(), e.corners.end(), out);
            m_older = 1 - i;
            return;
        }
    }
    Entry& e = m_entries[m_older];
    RotatedRectCorners(angle, box.left, box.top, box.right, box.bottom, e.corners.data());
    e.key = key;
    e.valid = true;
    std::copy(e.corners.begin(), e.corners.end(), out);
    m_older = 1 - m_older;
}
