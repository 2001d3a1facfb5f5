#include "platform/gdi/StrokeCache.h"

#include "platform/gdi/GraphicsPath.h"

#include <vector>

#include <QtGui/QPainterPathStroker>

namespace Gdiplus {

namespace {

template <typename T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every setting that shapes the outline, then the path's fill mode, points and types as bytes.
std::string KeyOf(const QPainterPathStroker& stroker, const GraphicsPath& path) {
    const INT n = path.GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    path.GetPathPoints(points.data(), n);
    path.GetPathTypes(types.data(), n);
    std::string key;
    key.reserve(64 + points.size() * (sizeof(PointF) + 1));
    Append(key, stroker.width());
    Append(key, stroker.capStyle());
    Append(key, stroker.joinStyle());
    Append(key, stroker.miterLimit());
    Append(key, stroker.curveThreshold());
    Append(key, stroker.dashOffset());
    for (const qreal dash : stroker.dashPattern()) {
        Append(key, dash);
    }
    Append(key, path.GetFillMode());
    Append(key, n);
    key.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(PointF));
    key.append(reinterpret_cast<const char*>(types.data()), types.size());
    return key;
}

} // namespace

QPainterPath StrokeCache::Stroke(const QPainterPathStroker& stroker, const GraphicsPath& path) {
    std::string key = KeyOf(stroker, path);
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        m_order.splice(m_order.begin(), m_order, found->second.use);
        return found->second.stroke;
    }
    QPainterPath stroke = stroker.createStroke(path.ToPainterPath());
    const std::size_t bytes = key.size() + static_cast<std::size_t>(stroke.elementCount()) *
                                               sizeof(QPainterPath::Element);
    if (bytes > m_capacity) {
        return stroke;
    }
    while (m_bytes + bytes > m_capacity) {
        const auto oldest = m_entries.find(*m_order.back());
        m_bytes -= oldest->second.bytes;
        m_order.pop_back();
        m_entries.erase(oldest);
    }
    const auto added = m_entries.emplace(std::move(key), Entry{stroke, bytes, {}}).first;
    m_order.push_front(&added->first);
    added->second.use = m_order.begin();
    m_bytes += bytes;
    return stroke;
}

StrokeCache& StrokeCache::ForThisThread() {
    // Three rings of a few hundred different letters at the size of a preview.
    thread_local StrokeCache cache(8u << 20);
    return cache;
}

} // namespace Gdiplus
