// The part base's mouse side: handles, hit tests, the repaint region, plain drawing and the
// XOR feedback of drags.
#include "engine/FrameHandles.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Drag feedback runs on every mouse move: small parts are copied without allocating.
class PointCopy {
public:
    PointCopy(const DPoint* pts, int count) {
        // Up to 10 points fit in the local array; the 11th sends the copy to the heap.
        if (count > static_cast<int>(m_local.size())) {
            m_heap.assign(pts, pts + count);
            m_data = m_heap.data();
        } else {
            std::copy(pts, pts + count, m_local.begin());
            m_data = m_local.data();
        }
    }
    DPoint* Data() { return m_data; }

private:
    std::array<DPoint, 10> m_local;
    std::vector<DPoint> m_heap;
    // Points into this object's own array or vector, so a copied PointCopy would still refer to
    // the first one's points. The feedback lambdas therefore capture it by reference.
    DPoint* m_data;
};

// Whether the pixels r (right and bottom left out) reach the box of the polygon and the pixel
// around it, beyond which its region never holds a pixel.
bool PolygonBoxMeets(const POINT pts[4], const RECT& r) {
    // Held in 64 bits so that the one-pixel widening below cannot overflow at the ends of the LONG
    // range.
    std::int64_t left = pts[0].x, right = pts[0].x, top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min<std::int64_t>(left, pts[i].x);
        right = std::max<std::int64_t>(right, pts[i].x);
        top = std::min<std::int64_t>(top, pts[i].y);
        bottom = std::max<std::int64_t>(bottom, pts[i].y);
    }
    // For a polygon from x = 10 to 20, a one-pixel r passes at 9 to 21 and fails at 8 and 22.
    return r.left <= right + 1 && left - 1 < r.right && r.top <= bottom + 1 && top - 1 < r.bottom;
}

// The casts cut toward zero: 3.7 becomes 3 and -3.7 becomes -3.
RECT TruncatedRect(const DRect& r) {
    return {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
            static_cast<LONG>(r.bottom)};
}

} // namespace

// One handle per point while the points are being edited, otherwise the eight of the frame.
// GetHandlePoint makes the same test, so a number means the same thing in both.
int CVxParts::GetHandleCount(CVxEventDefine* env) {
    return (env != nullptr && env->IsPointEditMode(this) == 1) ? m_pointCount : 8;
}

DPoint* CVxParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    if (env != nullptr && env->IsPointEditMode(this) == 1) {
        // With a number out of range out keeps what the caller had in it.
        if (handle >= 0 && handle < m_pointCount) {
            *out = GetDrawPoints()[handle];
        }
        return out;
    }
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    // The frame may be turned; its handles sit on the upright box around it.
    BoundingBoxCorners(corners);
    *out = FrameHandlePoint(corners, handle);
    return out;
}

DPoint* CVxParts::GetOppositeHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    const int n = GetHandleCount(env);
    if (n <= 0) {
        return out;
    }
    // Half the count further on, wrapping round: of eight handles, 1 gives 5 and 6 gives 2. The
    // test above keeps the remainder from dividing by zero.
    return GetHandlePoint(out, env, (handle + n / 2) % n);
}

bool CVxParts::HitTestHandle(double x, double y, int* handle, CVxEventDefine* env, int /*spare*/) {
    if (IsLocked()) {
        return false;
    }
    // Runs from the last handle down, so where handles overlap the higher number wins. env is used
    // without a test here and must not be null.
    for (int i = GetHandleCount(env) - 1; i >= 0; --i) {
        DRect r;
        env->GetHandleRect(&r, this, i);
        if (r.PtInRect(x, y)) {
            *handle = i;
            return true;
        }
    }
    return false;
}

void CVxParts::GetRegionCorners(DPoint out[4], CVxEventDefine* env) {
    if (env == nullptr) {
        GetFrameCorners(out, 0.0);
        return;
    }
    DPoint size;
    env->GetHandleSize(&size, this);
    // The frame is widened by one and a half handle widths so that the region covers the handles
    // too. A handle width of 6 gives a margin of 9 on every side.
    GetFrameCorners(out, 1.5 * size.x);
    if (env->IsPointEditMode(this) == 0) {
        BoundingBoxCorners(out);
    }
}

// Frees whatever region the caller's object held before making the new one. On false the callers
// fall back to the box of the draw points.
bool CVxParts::CreateRegion(CRgn* region, CVxEventDefine* env, BOOL toDevice) {
    POINT pts[4];
    RegionPolygon(pts, env, toDevice);
    region->DeleteObject();
    return region->CreatePolygonRgn(pts, 4, WINDING) != FALSE;
}

void CVxParts::RegionPolygon(POINT out[4], CVxEventDefine* env, BOOL toDevice) {
    DPoint corners[4];
    GetRegionCorners(corners, env);
    for (int i = 0; i < 4; ++i) {
        if (toDevice && env != nullptr) {
            // Converted before the cut to whole numbers, so the fraction is not lost ahead of the
            // scaling.
            env->LogicalToDevicePoint(corners[i]);
        }
        out[i] = {static_cast<LONG>(corners[i].x), static_cast<LONG>(corners[i].y)};
    }
}

DRect CVxParts::DrawPointsBox() {
    DRect box;
    GetPointsBoundingBox(&box, GetDrawPoints(), m_pointCount);
    return box;
}

// Goes from cheap to exact: polygon box, then region, then the box of the draw points if no region
// can be made. A kind that overrides CreateRegion must keep it within the polygon of
// GetRegionCorners, or the first step turns away real hits.
bool CVxParts::HitTest(double x, double y, CVxEventDefine* env) {
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    // A click on a crowded page lies far from most parts: their polygons' boxes settle it
    // without making a region.
    POINT corners[4];
    RegionPolygon(corners, env, FALSE);
    if (!PolygonBoxMeets(corners, {ix, iy, ix + 1, iy + 1})) {
        return false;
    }
    CRgn region;
    if (CreateRegion(&region, env, FALSE)) {
        return region.PtInRegion(ix, iy) != FALSE;
    }
    const RECT box = TruncatedRect(DrawPointsBox());
    return box.left <= ix && ix < box.right && box.top <= iy && iy < box.bottom;
}

bool CVxParts::HitTestRect(const DRect& r, CVxEventDefine* env, int whole) {
    const RECT band = TruncatedRect(r);
    // The quick rejection serves only the touch test; the whole test goes straight to the regions.
    if (whole == 0) {
        POINT corners[4];
        RegionPolygon(corners, env, FALSE);
        // A band dragged up or to the left has its edges swapped, and PolygonBoxMeets needs them
        // in order.
        const RECT normal{std::min(band.left, band.right), std::min(band.top, band.bottom),
                          std::max(band.left, band.right), std::max(band.top, band.bottom)};
        if (!PolygonBoxMeets(corners, normal)) {
            return false;
        }
    }
    CRgn region;
    const bool made = CreateRegion(&region, env, FALSE);
    if (made) {
        if (whole != 0) {
            CRgn bandRgn;
            bandRgn.CreateRectRgnIndirect(&band);
            CRgn inside;
            // CombineRgn writes into a region that must already exist, hence the empty one made
            // first.
            inside.CreateRectRgn(0, 0, 0, 0);
            inside.CombineRgn(&region, &bandRgn, RGN_AND);
            // The part lies wholly in the band exactly when cutting it to the band takes nothing
            // away.
            return inside.EqualRgn(&region) != FALSE;
        }
        return region.RectInRegion(&band) != FALSE;
    }
    const DRect box = DrawPointsBox();
    DRect common;
    if (whole != 0) {
        // The same idea with boxes: the part is inside when the common box equals its own.
        common.IntersectRect(box, r);
        return SameDRect(common, box);
    }
    return common.IntersectRect(box, r);
}

void CVxParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    if (env == nullptr || env->GetView() == nullptr) {
        return;
    }
    CRgn region;
    // Device units here, unlike the hit tests, because the view invalidates in its own pixels. The
    // part's present place is marked, so a move needs one call before and one after it.
    if (CreateRegion(&region, env, TRUE)) {
        env->GetView()->InvalidateRgn(&region, TRUE);
        return;
    }
    DRect box = DrawPointsBox();
    env->LogicalToDeviceRect(box);
    env->GetView()->InvalidateRect(TruncatedRect(box), TRUE);
}

void CVxParts::DrawHandles(CDC* dc, CVxEventDefine* env, int a, int b) {
    if (env == nullptr || env->hideHandles != 0) {
        return;
    }
    env->DrawHandles(dc, this, a, b);
}

void CVxParts::DrawPolyline(CDC* dc, const DPoint* pts, int count, const DPoint* extra) {
    if (count <= 0) {
        return;
    }
    // One call, so that XOR feedback is one overlay item that the next identical call removes.
    std::vector<POINT> line;
    line.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        line.push_back({static_cast<LONG>(pts[i].x), static_cast<LONG>(pts[i].y)});
    }
    if (extra != nullptr) {
        line.push_back({static_cast<LONG>(extra->x), static_cast<LONG>(extra->y)});
    }
    // A single point has no line to draw, so only the pen position is moved there.
    if (line.size() == 1) {
        dc->MoveTo(line[0].x, line[0].y);
        return;
    }
    dc->Polyline(line.data(), static_cast<int>(line.size()));
}

void CVxParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    // A hidden part is skipped on screen but still drawn when the target is printing.
    if (IsVisible() || dc->IsPrinting()) {
        DrawPolyline(dc, GetDrawPoints(), m_pointCount, nullptr);
    }
}

void CVxParts::DrawOutline(CDC* dc, const DPoint* extra) {
    DrawPolyline(dc, GetDrawPoints(), m_pointCount, extra);
}

void CVxParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    // Works on a copy, so the part itself stays unchanged until the drag ends and ScaleAbout is
    // called. The lambda uses the copy by reference, so the copy has to outlive the drawing call.
    PointCopy copy(GetDrawPoints(), m_pointCount);
    ScalePoints(ax, ay, copy.Data(), sx, sy);
    DrawXorFeedback(env, [&](CDC* dc) { DrawPolyline(dc, copy.Data(), m_pointCount, nullptr); });
}

void CVxParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    // Without a matching point there is nothing to preview, and the check keeps the index inside
    // the copy.
    if (handle < 0 || handle >= m_pointCount) {
        return;
    }
    PointCopy copy(GetDrawPoints(), m_pointCount);
    copy.Data()[handle].x += dx;
    copy.Data()[handle].y += dy;
    DrawXorFeedback(env, [&](CDC* dc) { DrawPolyline(dc, copy.Data(), m_pointCount, nullptr); });
}

void CVxParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (m_pointCount <= 1) {
        return;
    }
    PointCopy copy(GetDrawPoints(), m_pointCount);
    // The same centre RotateBy picks when it gets none, as long as draw points and stored points
    // are the same array, so preview and result agree.
    const DPoint c = CenterOfDRect(DrawPointsBox());
    RotatePoints(degrees * std::numbers::pi / 180.0, c.x, c.y, copy.Data(), m_pointCount);
    DrawXorFeedback(env, [&](CDC* dc) { DrawPolyline(dc, copy.Data(), m_pointCount, nullptr); });
}

std::unique_ptr<DPoint[]> CVxParts::GetOutlinePolygon(CVxEventDefine* env, int* count,
                                                      int axisAligned) {
    auto pts = std::make_unique<DPoint[]>(5);
    GetFrameCorners(pts.get(), 0.0);
    // The upright box gives way to the true frame while the part can be edited freely, even when
    // axisAligned is set.
    if (axisAligned != 0 && !CanEditFreely(env)) {
        BoundingBoxCorners(pts.get());
    }
    // Has to come after the boxing above, which may have replaced the first corner; otherwise the
    // outline would not close.
    pts[4] = pts[0];
    *count = 5;
    return pts;
}
