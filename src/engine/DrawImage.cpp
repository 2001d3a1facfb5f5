/*
 * Keeps a copy of a part's last rendered image together with records of the inputs that shaped it,
 * and decides whether that copy can stand in for a new render. StoreRender writes the records and
 * Matches reads them back by position, so both must agree on the order: the base record, then the
 * frame record for a CVxRectParts, then the optional kind record. A field added in one method
 * needs its counterpart in the other.
 */
#include "engine/DrawImage.h"

#include "engine/Screen.h"
#include "engine/VxParts.h"
#include "engine/VxRectParts.h"

#include <algorithm>

CDrawImage::CDrawImage() = default;

CDrawImage::~CDrawImage() {
    ClearRenderCache();
}

void CDrawImage::ClearRenderCache() {
    m_image.reset();
    m_snapshots.clear();
}

bool CDrawImage::StoreRender(const CScreen& rendered, CVxParts& part, int width, int height,
                             std::unique_ptr<CStockParam> kindRecord) {
    // Emptying first means a failed copy leaves no older image behind for Matches to accept.
    ClearRenderCache();
    auto image = std::make_unique<CScreen>();
    if (rendered.GetImage() == nullptr || !image->CopyFrom(rendered)) {
        return false;
    }
    auto base = std::make_unique<CStockParamParts>();
    base->transparency = part.transparency;
    base->blur = part.edgeBlur;
    base->width = width;
    base->height = height;
    base->pointCount = part.GetPointCount();
    if (base->pointCount > 0) {
        base->points = std::make_unique<DPoint[]>(static_cast<size_t>(base->pointCount));
        std::copy(part.GetPoints(), part.GetPoints() + base->pointCount, base->points.get());
    }
    m_snapshots.push_back(std::move(base));
    if (auto* frame = dynamic_cast<CVxRectParts*>(&part)) {
        auto record = std::make_unique<CStockParamRectParts>();
        record->angle = frame->GetAngle();
        record->flips = frame->GetFlips();
        m_snapshots.push_back(std::move(record));
    }
    if (kindRecord != nullptr) {
        m_snapshots.push_back(std::move(kindRecord));
    }
    m_image = std::move(image);
    return true;
}

bool CDrawImage::Matches(CVxParts& part, int width, int height,
                         const std::function<bool(const CStockParam*)>& kindMatches) const {
    if (m_image == nullptr || m_snapshots.empty()) {
        return false;
    }
    const auto* base = dynamic_cast<const CStockParamParts*>(m_snapshots[0].get());
    if (base == nullptr || base->transparency != part.transparency || base->blur != part.edgeBlur ||
        base->width != width || base->height != height ||
        base->pointCount != part.GetPointCount()) {
        return false;
    }
    // Offsets from the first point: a part that was only moved still matches.
    const DPoint* now = part.GetPoints();
    // Points (10, 10) and (30, 10) moved by 5 in x become (15, 10) and (35, 10); the offset is 20
    // both times, so they match. The comparison is exact, so a rounding difference counts as a
    // change.
    for (int i = 1; i < base->pointCount; ++i) {
        if (base->points[i].x - base->points[0].x != now[i].x - now[0].x ||
            base->points[i].y - base->points[0].y != now[i].y - now[0].y) {
            return false;
        }
    }
    size_t next = 1;
    if (auto* frame = dynamic_cast<CVxRectParts*>(&part)) {
        const auto* record =
            next < m_snapshots.size()
                ? dynamic_cast<const CStockParamRectParts*>(m_snapshots[next].get())
                : nullptr;
        if (record == nullptr || record->angle != frame->GetAngle() ||
            record->flips != frame->GetFlips()) {
            return false;
        }
        ++next;
    }
    if (!kindMatches) {
        return true;
    }
    // The kind record sits at index 2 behind a frame record and at index 1 without one, hence the
    // running index.
    return kindMatches(next < m_snapshots.size() ? m_snapshots[next].get() : nullptr);
}
