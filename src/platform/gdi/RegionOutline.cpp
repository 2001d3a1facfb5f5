#include "platform/gdi/RegionOutline.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/RegionShapes.h"

#include <algorithm>

namespace {

// Outlines beyond this many elements (text turned into a clip) are left to their pixels: the
// path operations grow faster than the pixel ones.
constexpr int kMaxCombinedElements = 256;
// A longer chain of combinations (regions built up piece by piece) is left to its pixels too.
constexpr int kMaxDepth = 32;

} // namespace

RegionOutline::RegionOutline(const QPainterPath& path) : m_known(true), m_path(path) {}

RegionOutline::RegionOutline(Parts parts) : m_parts(std::move(parts)) {}

RegionOutline::RegionOutline(std::vector<POINT> polygon, int fillMode)
    : m_polygon(std::move(polygon)), m_fillMode(fillMode) {}

RegionOutline::Ptr RegionOutline::Of(const QPainterPath& path) {
    return std::make_shared<const RegionOutline>(path);
}

RegionOutline::Ptr RegionOutline::OfPolygon(std::vector<POINT> points, int fillMode) {
    if (points.empty()) {
        return Of(QPainterPath());
    }
    return std::make_shared<const RegionOutline>(std::move(points), fillMode);
}

RegionOutline::Ptr RegionOutline::Combined(const Ptr& a, const Ptr& b, int mode) {
    if (!a || !b) {
        return nullptr;
    }
    const int depth = std::max(a->m_parts.depth, b->m_parts.depth) + 1;
    if (depth > kMaxDepth) {
        return nullptr;
    }
    return std::make_shared<const RegionOutline>(Parts{a, b, mode, QPoint(), depth});
}

RegionOutline::Ptr RegionOutline::Translated(const Ptr& a, QPoint offset) {
    if (!a || offset.isNull()) {
        return a;
    }
    if (a->m_known) {
        return a->m_path ? Of(a->m_path->translated(offset)) : a;
    }
    if (!a->m_polygon.empty()) {
        std::vector<POINT> moved = a->m_polygon;
        for (POINT& p : moved) {
            p.x += offset.x();
            p.y += offset.y();
        }
        return OfPolygon(std::move(moved), a->m_fillMode);
    }
    // A move of a move is one move: a region moved again and again keeps a short chain.
    if (!a->m_parts.b) {
        return Translated(a->m_parts.a, a->m_parts.offset + offset);
    }
    return std::make_shared<const RegionOutline>(
        Parts{a, nullptr, 0, offset, a->m_parts.depth + 1});
}

const QPainterPath* RegionOutline::Path() const {
    if (!m_known) {
        m_path = m_polygon.empty() ? WorkOut()
                                   : PolygonPath(m_polygon.data(),
                                                 static_cast<int>(m_polygon.size()), m_fillMode);
        m_known = true;
        // What it was made of is of no more use.
        m_parts = Parts{};
        m_polygon = {};
    }
    return m_path ? &*m_path : nullptr;
}

std::optional<QPainterPath> RegionOutline::WorkOut() const {
    const QPainterPath* p = m_parts.a->Path();
    if (!p) {
        return std::nullopt;
    }
    if (!m_parts.b) {
        return p->translated(m_parts.offset);
    }
    const QPainterPath* q = m_parts.b->Path();
    if (!q || p->elementCount() > kMaxCombinedElements ||
        q->elementCount() > kMaxCombinedElements) {
        return std::nullopt;
    }
    switch (m_parts.mode) {
    case RGN_AND:
        return p->intersected(*q);
    case RGN_OR:
        return p->united(*q);
    case RGN_DIFF:
        return p->subtracted(*q);
    default:
        return p->subtracted(*q).united(q->subtracted(*p));
    }
}

OutlinedRegion PlainRegion(const QRegion& region) {
    if (region.rectCount() > 1) {
        return {region, nullptr};
    }
    QPainterPath outline;
    if (!region.isEmpty()) {
        outline.addRect(QRectF(region.boundingRect()));
    }
    return {region, RegionOutline::Of(outline)};
}

OutlinedRegion CombineOutlined(const OutlinedRegion& a, const OutlinedRegion& b, int mode) {
    const QRegion combined = CombineRegions(a.region, b.region, mode);
    if (mode != RGN_AND && mode != RGN_OR && mode != RGN_XOR && mode != RGN_DIFF) {
        return {combined, b.outline};
    }
    if (combined.isEmpty()) {
        return {combined, RegionOutline::Of(QPainterPath())};
    }
    // Most combinations leave one side's pixels as they were (a label less neighbours that do
    // not reach it, a clip inside the device): that side's outline is the answer.
    if (combined == a.region) {
        return {combined, a.outline};
    }
    if (combined == b.region) {
        return {combined, b.outline};
    }
    return {combined, RegionOutline::Combined(a.outline, b.outline, mode)};
}
