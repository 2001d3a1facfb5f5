#include "platform/gdi/RegionOutline.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/RegionShapes.h"

namespace {

// Outlines beyond this many elements (text turned into a clip) are left to their pixels: the
// path operations grow faster than the pixel ones.
constexpr int kMaxCombinedElements = 256;

std::optional<QPainterPath> CombinedOutline(const OutlinedRegion& a, const OutlinedRegion& b,
                                            const QRegion& combined, int mode) {
    if (mode != RGN_AND && mode != RGN_OR && mode != RGN_XOR && mode != RGN_DIFF) {
        return b.outline;
    }
    if (combined.isEmpty()) {
        return QPainterPath();
    }
    // Most combinations leave one side's pixels as they were (a label less neighbours that do
    // not reach it, a clip inside the device): that side's outline is the answer.
    if (combined == a.region) {
        return a.outline;
    }
    if (combined == b.region) {
        return b.outline;
    }
    if (!a.outline || !b.outline || a.outline->elementCount() > kMaxCombinedElements ||
        b.outline->elementCount() > kMaxCombinedElements) {
        return std::nullopt;
    }
    const QPainterPath& p = *a.outline;
    const QPainterPath& q = *b.outline;
    switch (mode) {
    case RGN_AND:
        return p.intersected(q);
    case RGN_OR:
        return p.united(q);
    case RGN_DIFF:
        return p.subtracted(q);
    default:
        return p.subtracted(q).united(q.subtracted(p));
    }
}

} // namespace

OutlinedRegion PlainRegion(const QRegion& region) {
    if (region.rectCount() > 1) {
        return {region, std::nullopt};
    }
    QPainterPath outline;
    if (!region.isEmpty()) {
        outline.addRect(QRectF(region.boundingRect()));
    }
    return {region, outline};
}

OutlinedRegion CombineOutlined(const OutlinedRegion& a, const OutlinedRegion& b, int mode) {
    const QRegion combined = CombineRegions(a.region, b.region, mode);
    return {combined, CombinedOutline(a, b, combined, mode)};
}
