// Walks the figures (subpaths) of a GraphicsPath in order.
#pragma once

#include "platform/gdi/GraphicsPath.h"

namespace Gdiplus {

class GraphicsPathIterator {
public:
    explicit GraphicsPathIterator(const GraphicsPath* path);

    // The next figure's point range and whether it is closed; returns its point count, 0 after
    // the last figure.
    INT NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed);
    // The next figure copied into path (replacing what it held); returns its point count.
    INT NextSubpath(GraphicsPath* path, BOOL* isClosed);
    INT GetSubpathCount() const;
    INT GetCount() const { return static_cast<INT>(m_points.size()); }
    void Rewind() { m_next = 0; }
    Status GetLastStatus() const { return m_lastStatus; }

private:
    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
    size_t m_next = 0;
    Status m_lastStatus = Ok;
};

} // namespace Gdiplus
