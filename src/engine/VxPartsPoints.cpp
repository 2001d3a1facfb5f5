#include "engine/VxPartsPoints.h"

#include <algorithm>
#include <iterator>

void VxPartsPoints::Free() {
    if (m_data != m_local) {
        delete[] m_data;
    }
    m_data = nullptr;
}

void VxPartsPoints::Assign(const DPoint* pts, int count) {
    if (count <= 0) {
        Free();
        return;
    }
    const auto n = static_cast<std::size_t>(count);
    if (n <= std::size(m_local)) {
        // Through a copy: pts may be the local points themselves or the block freed below.
        DPoint copy[std::size(m_local)];
        std::copy(pts, pts + n, copy);
        Free();
        std::copy(copy, copy + n, m_local);
        m_data = m_local;
        return;
    }
    auto* block = new DPoint[n];
    std::copy(pts, pts + n, block);
    Free();
    m_data = block;
}
