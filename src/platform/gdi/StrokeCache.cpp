/*
 * Strokes paths with Qt's stroker and keeps the outlines under a key made from the bytes of the
 * settings and the path, so a repeated request costs a lookup and a copy. A map holds the entries
 * and a list orders them by last use; storing a new one drops entries from the back until the byte
 * budget holds. The batch call looks everything up first, hands only the distinct missing strokes
 * to the caller's share function, and touches the map again after that returns.
 */
#include "platform/gdi/StrokeCache.h"

#include "platform/base/VectorRegisters.h"
#include "platform/gdi/GraphicsPath.h"

#include <string_view>
#include <utility>
#include <vector>

#include <QtGui/QPainterPathStroker>

namespace Gdiplus {

namespace {

// Copies the value's memory as it stands, so T must be a plain value without padding. Numbers
// match by their bits: 0.0 and -0.0 make different keys, which costs a second stroke but never a
// wrong one.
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

// Must cover the settings KeyOf writes: one left out here would file a batch stroke under a key
// that promises another outline.
void CopySettings(const QPainterPathStroker& from, QPainterPathStroker& to) {
    to.setWidth(from.width());
    to.setCapStyle(from.capStyle());
    to.setJoinStyle(from.joinStyle());
    to.setMiterLimit(from.miterLimit());
    to.setCurveThreshold(from.curveThreshold());
    to.setDashOffset(from.dashOffset());
    to.setDashPattern(from.dashPattern());
}

QPainterPath Outline(const QPainterPathStroker& stroker, const GraphicsPath& path) {
    // The stroker's joins are mostly arc tangents: SSE code that the registers' state slows
    // down twice over.
    ClearVectorUpperHalves();
    return stroker.createStroke(path.ToPainterPath());
}

} // namespace

// Returns a copy, since the pointer from Find lasts only until a later Keep evicts the entry.
QPainterPath StrokeCache::Stroke(const QPainterPathStroker& stroker, const GraphicsPath& path) {
    std::string key = KeyOf(stroker, path);
    if (const QPainterPath* kept = Find(key)) {
        return *kept;
    }
    QPainterPath stroke = Outline(stroker, path);
    Keep(std::move(key), stroke);
    return stroke;
}

// The strokes come back in the order of paths. The share function must cover the whole range from
// 0 to the count it is given and return only when that work is done, because the steps after it
// read the results.
std::vector<QPainterPath> StrokeCache::StrokeAll(const QPainterPathStroker& stroker,
                                                 const std::vector<const GraphicsPath*>& paths,
                                                 const ShareOut& share) {
    std::vector<QPainterPath> strokes(paths.size());
    std::vector<std::string> keys(paths.size());
    // Each path not kept, once, and the places of the same path repeated.
    std::vector<std::size_t> missing;
    // The views point into keys, which is sized beforehand and left alone until the last loop
    // moves the strings out, when this map is no longer consulted.
    std::unordered_map<std::string_view, std::size_t> firstMissing;
    std::vector<std::pair<std::size_t, std::size_t>> repeats;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        keys[i] = KeyOf(stroker, *paths[i]);
        if (const QPainterPath* kept = Find(keys[i])) {
            strokes[i] = *kept;
        } else if (const auto [at, added] = firstMissing.emplace(keys[i], i); added) {
            missing.push_back(i);
        } else {
            // For paths A, B, A with nothing kept, missing holds 0 and 1, and repeats holds (2,
            // 0).
            repeats.emplace_back(i, at->second);
        }
    }
    // Ranges may run at the same time without a lock: each index in missing is distinct, so each
    // writes its own element of strokes, and the cache itself is not touched.
    share(static_cast<int>(missing.size()), [&](int first, int end) {
        // A stroker keeps its work in itself: one for each range.
        QPainterPathStroker own;
        CopySettings(stroker, own);
        for (int m = first; m < end; ++m) {
            const std::size_t i = missing[static_cast<std::size_t>(m)];
            strokes[i] = Outline(own, *paths[i]);
        }
    });
    for (const auto& [i, from] : repeats) {
        strokes[i] = strokes[from];
    }
    for (const std::size_t i : missing) {
        Keep(std::move(keys[i]), strokes[i]);
    }
    return strokes;
}

const QPainterPath* StrokeCache::Find(const std::string& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return nullptr;
    }
    // Splicing moves the list node without allocating, and the iterator stored in the entry stays
    // valid.
    m_order.splice(m_order.begin(), m_order, found->second.use);
    return &found->second.stroke;
}

// The key must not be in the map yet, or emplace would add nothing while the list and the byte
// count still grew. Both callers look it up first, and StrokeAll passes each missing key once.
void StrokeCache::Keep(std::string key, const QPainterPath& stroke) {
    const std::size_t bytes = key.size() + static_cast<std::size_t>(stroke.elementCount()) *
                                               sizeof(QPainterPath::Element);
    // An outline larger than the whole budget is not kept; without this return the loop below
    // would empty the cache and then ask an empty list for its back.
    if (bytes > m_capacity) {
        return;
    }
    while (m_bytes + bytes > m_capacity) {
        const auto oldest = m_entries.find(*m_order.back());
        m_bytes -= oldest->second.bytes;
        m_order.pop_back();
        m_entries.erase(oldest);
    }
    // The list holds the address of the key inside the map, so the entry has to exist before its
    // place in the list can be made and written back into it.
    const auto added = m_entries.emplace(std::move(key), Entry{stroke, bytes, {}}).first;
    m_order.push_front(&added->first);
    added->second.use = m_order.begin();
    m_bytes += bytes;
}

// Each thread has its own cache and budget, so no lock is needed as long as the reference stays on
// the thread that asked for it.
StrokeCache& StrokeCache::ForThisThread() {
    // Three rings of a few hundred different letters at the size of a preview.
    thread_local StrokeCache cache(8u << 20);
    return cache;
}

} // namespace Gdiplus
