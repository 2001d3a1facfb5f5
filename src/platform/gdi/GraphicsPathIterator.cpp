/*
 * Splits a path into its figures by scanning the type bytes for start points. The constructor
 * copies points and types, so later changes to the source path do not show here. Both NextSubpath
 * forms advance the same m_next cursor, so mixing them still visits each figure once until Rewind.
 */
#include "platform/gdi/GraphicsPathIterator.h"

namespace Gdiplus {

GraphicsPathIterator::GraphicsPathIterator(const GraphicsPath* path) {
    if (!path) {
        m_lastStatus = InvalidParameter;
        return;
    }
    const INT n = path->GetPointCount();
    m_points.resize(static_cast<size_t>(n));
    m_types.resize(static_cast<size_t>(n));
    path->GetPathPoints(m_points.data(), n);
    path->GetPathTypes(m_types.data(), n);
}

INT GraphicsPathIterator::NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed) {
    if (m_next >= m_points.size()) {
        m_lastStatus = Ok;
        return 0;
    }
    const size_t start = m_next;
    size_t end = start + 1;
    // The scan begins one past the figure's own start point. For the types start, line, line,
    // start, line, the first call gives 0 to 2 and returns 3, the second gives 3 to 4 and returns
    // 2.
    while (end < m_types.size() &&
           (m_types[end] & PathPointTypePathTypeMask) != PathPointTypeStart) {
        ++end;
    }
    m_next = end;
    if (startIndex) {
        *startIndex = static_cast<INT>(start);
    }
    if (endIndex) {
        *endIndex = static_cast<INT>(end - 1);
    }
    if (isClosed) {
        *isClosed = (m_types[end - 1] & PathPointTypeCloseSubpath) ? TRUE : FALSE;
    }
    m_lastStatus = Ok;
    return static_cast<INT>(end - start);
}

INT GraphicsPathIterator::NextSubpath(GraphicsPath* path, BOOL* isClosed) {
    INT start = 0;
    INT end = 0;
    const INT count = NextSubpath(&start, &end, isClosed);
    // After the last figure the target path keeps its old content.
    if (path && count > 0) {
        path->Assign(&m_points[static_cast<size_t>(start)], &m_types[static_cast<size_t>(start)],
                     count);
    }
    return count;
}

INT GraphicsPathIterator::GetSubpathCount() const {
    INT count = 0;
    for (BYTE t : m_types) {
        count += (t & PathPointTypePathTypeMask) == PathPointTypeStart ? 1 : 0;
    }
    return count;
}

} // namespace Gdiplus
