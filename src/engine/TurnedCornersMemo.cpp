/*
 * Answers from a two-entry cache ordered by last use: a hit moves to the front, while a miss
 * pushes the front entry back and works out a new one with RotatedRectCorners.
 */
#include "engine/TurnedCornersMemo.h"

#include "engine/Geometry.h"

#include <algorithm>
#include <cstring>
#include <utility>

void TurnedCornersMemo::Corners(double angle, const DRect& box, DPoint out[4]) {
    const Key key = {angle, box.left, box.top, box.right, box.bottom};
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_valid[i] && std::memcmp(key.data(), m_entries[i].key.data(), sizeof key) == 0) {
            if (i != 0) {
                std::swap(m_entries[0], m_entries[i]);
                std::swap(m_valid[0], m_valid[i]);
            }
            std::copy(m_entries[0].corners.begin(), m_entries[0].corners.end(), out);
            return;
        }
    }
    // The entry used less recently makes room.
    m_entries[1] = m_entries[0];
    // The flag moves with its entry, so after the first miss the second slot still counts as
    // empty.
    m_valid[1] = m_valid[0];
    Entry& e = m_entries[0];
    RotatedRectCorners(angle, box.left, box.top, box.right, box.bottom, e.corners.data());
    e.key = key;
    m_valid[0] = true;
    std::copy(e.corners.begin(), e.corners.end(), out);
}
