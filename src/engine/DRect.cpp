/*
 * Normalizes, intersects and unites rectangles; the last two share SettleResult, which clears an
 * inverted result before judging its area.
 */
#include "engine/DRect.h"

#include <algorithm>
#include <utility>

namespace {

// Zeroes an inverted result and reports whether it has area.
bool SettleResult(DRect& r) {
    if (r.right < r.left || r.top > r.bottom) {
        r = DRect{};
    }
    return r.right - r.left != 0.0 && r.bottom - r.top != 0.0;
}

} // namespace

void DRect::NormalizeRect() {
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
}

bool DRect::IntersectRect(const DRect& a, const DRect& b) {
    *this = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
    return SettleResult(*this);
}

// An all-zero rectangle is not treated as empty: united with (10, 10, 20, 20) it gives (0, 0, 20,
// 20).
BOOL DRect::UnionRect(const DRect& a, const DRect& b) {
    *this = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom)};
    return SettleResult(*this) ? TRUE : FALSE;
}
