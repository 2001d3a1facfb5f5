#include "engine/TurnedCornersMemo.h"

#include "engine/Geometry.h"

#include <algorithm>
#include <cstring>

void TurnedCornersMemo::Corners(double angle, const DRect& box, DPoint out[4]) {
    const std::array<double, 5> key = {angle, box.left, box.top, box.right, box.bottom};
    if (!m_valid || std::memcmp(key.data(), m_key.data(), sizeof key) != 0) {
        RotatedRectCorners(angle, box.left, box.top, box.right, box.bottom, m_corners.data());
        m_key = key;
        m_valid = true;
    }
    std::copy(m_corners.begin(), m_corners.end(), out);
}
