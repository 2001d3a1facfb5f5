// The point array of a part. Up to two points (every frame and every straight line) live in the
// part itself: hit-testing a crowded page reads every part's frame, and a separate block per part
// would cost a further cache miss each.
#pragma once

#include "engine/DPoint.h"

#include <cstddef>

class VxPartsPoints {
public:
    VxPartsPoints() = default;
    ~VxPartsPoints() { Free(); }
    VxPartsPoints(const VxPartsPoints&) = delete;
    VxPartsPoints& operator=(const VxPartsPoints&) = delete;

    // Null when there are no points.
    DPoint* get() const { return m_data; }
    DPoint& operator[](std::size_t i) const { return m_data[i]; }

    // Replaces the points by a copy of pts[0, count), none when count is 0; pts may point into
    // these points themselves.
    void Assign(const DPoint* pts, int count);
    void reset() { Assign(nullptr, 0); }

private:
    void Free();

    // The local points, or a block of its own that this array owns, or null.
    DPoint* m_data = nullptr;
    DPoint m_local[2];
};
