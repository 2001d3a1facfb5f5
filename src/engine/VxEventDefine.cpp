/*
 * Gives the editing environment its working base: it converts between world units and device
 * pixels, holds positions inside the world, draws drag feedback and passes capture and repaint
 * requests to the view. The conversions all end in ConvertPoint, which borrows the view's client
 * context; a size travels as a rectangle and a rectangle as two corner points. Move, part and
 * offset feedback goes through DrawXorFeedback, so a caller erases an outline by drawing it again
 * with the same values. The view may be null: capture and repaint requests then do nothing, and
 * conversions only truncate.
 */
#include "engine/VxEventDefine.h"

#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

VxViewWindow* CVxEventDefine::SetCapture() {
    return view != nullptr ? view->SetCapture() : nullptr;
}

void CVxEventDefine::ReleaseCapture() {
    if (view != nullptr) {
        view->ReleaseCapture();
    }
}

DPoint* CVxEventDefine::GetHandleSize(DPoint* out, CVxParts* part) {
    // In pixels: 3 for a part whose IsPointEditMode is nonzero, which is what the base answers,
    // and 4 otherwise or without a part.
    const double pixels = (part != nullptr && IsPointEditMode(part) != 0) ? 3.0 : 4.0;
    *out = {pixels, pixels};
    // The pixel size becomes world units here, so handles keep their size on the screen whatever
    // the view's scale.
    DeviceToLogicalSize(*out);
    return out;
}

DRect* CVxEventDefine::GetHandleRect(DRect* out, CVxParts* part, int handle) {
    DPoint p;
    // The part gives the centre of the handle. A centre of (100, 50) with a half size of 8 gives
    // (92, 42, 108, 58).
    part->GetHandlePoint(&p, this, handle);
    DPoint s;
    GetHandleSize(&s, part);
    *out = {p.x - s.x, p.y - s.y, p.x + s.x, p.y + s.y};
    return out;
}

// The world is centred on the origin, so a size of 16000 allows -8000 to 8000 on both axes. The
// size comes from a virtual call, so a derived environment can set its own limits.
void CVxEventDefine::AdjustPoint(DPoint& p) {
    DPoint world;
    GetWorldSize(&world);
    const double halfW = world.x / 2.0;
    const double halfH = world.y / 2.0;
    p.y = std::clamp(p.y, -halfH, halfH);
    p.x = std::clamp(p.x, -halfW, halfW);
}

void CVxEventDefine::AdjustRect(DRect& margins, const DRect& bounds) {
    DPoint world;
    GetWorldSize(&world);
    // The world size is cut to whole units and halved as an integer, so a width of 15 would give
    // limits of -7 and 7.
    const int w = static_cast<int>(world.x);
    const int h = static_cast<int>(world.y);
    const double maxX = w / 2;
    const double minX = w / -2;
    const double maxY = h / 2;
    const double minY = h / -2;
    const double left = bounds.left - margins.left;
    const double top = bounds.top - margins.top;
    const double right = bounds.right + margins.right;
    const double bottom = bounds.bottom + margins.bottom;
    if (top < minY) {
        margins.top -= minY - top;
    }
    if (bottom > maxY) {
        margins.bottom -= bottom - maxY;
    }
    // Only the excess is taken off: bounds.right 7990 with a margin of 30 reaches 8020, 20 past
    // the edge, and the margin becomes 10. Bounds already outside make the margin negative.
    if (right > maxX) {
        margins.right -= right - maxX;
    }
    if (left < minX) {
        margins.left -= minX - left;
    }
}

void CVxEventDefine::AdjustOffset(DPoint& offset, const DRect& moved) {
    DPoint world;
    GetWorldSize(&world);
    const double halfW = world.x / 2.0;
    const double halfH = world.y / 2.0;
    // moved is the rectangle before the offset. With moved.bottom 7900 and offset.y 200 it would
    // end at 8100, so the offset shrinks to 100. The top is tested before the bottom, and the
    // right before the left, which decides the edge that wins when the rectangle is larger than
    // the world.
    if (moved.top + offset.y < -halfH) {
        offset.y = -halfH - moved.top;
    } else if (moved.bottom + offset.y > halfH) {
        offset.y = halfH - moved.bottom;
    }
    if (moved.right + offset.x > halfW) {
        offset.x = halfW - moved.right;
    } else if (moved.left + offset.x < -halfW) {
        offset.x = -halfW - moved.left;
    }
}

void CVxEventDefine::DrawRubberBand(const DPoint& start, const DPoint& last) {
    DRect band{start.x, start.y, last.x, last.y};
    LogicalToDeviceRect(band);
    // A drag may run up or to the left, which leaves the corners swapped until they are put in
    // order.
    band.NormalizeRect();
    ClientDCScope dc(view, false);
    if (dc.Get() == nullptr) {
        return;
    }
    const RECT r{static_cast<LONG>(band.left), static_cast<LONG>(band.top),
                 static_cast<LONG>(band.right), static_cast<LONG>(band.bottom)};
    // DrawFocusRect draws by XOR, so a second call with the same two points removes the band.
    dc.Get()->DrawFocusRect(&r);
}

void CVxEventDefine::DrawXorOutline(CVxParts* part, const DPoint* extra, const DPoint* offset) {
    DrawXorFeedback(this, [&](CDC* dc) {
        if (offset == nullptr) {
            part->DrawOutline(dc, extra);
            return;
        }
        const int dx = static_cast<int>(offset->x);
        const int dy = static_cast<int>(offset->y);
        // Moving the window origin back by the offset shows the outline shifted forward by it,
        // without changing the part. The same truncated integers undo the shift afterwards: an
        // offset of 10.7 moves the origin by -10 and then by 10.
        dc->OffsetWindowOrg(-dx, -dy);
        part->DrawOutline(dc, extra);
        dc->OffsetWindowOrg(dx, dy);
    });
}

void CVxEventDefine::OnDoubleClick(CVxPartsList* list, UINT /*flags*/) {
    if (list == nullptr || list->GetSelection().GetCount() != 1) {
        return;
    }
    list->GetSelection().GetHead()->BeginInPlaceEdit(list, this);
}

void CVxEventDefine::DrawMoveFeedback(CVxPartsList* list, double dx, double dy) {
    if (list == nullptr) {
        return;
    }
    DrawXorFeedback(this, [&](CDC* dc) {
        const int ix = static_cast<int>(dx);
        const int iy = static_cast<int>(dy);
        dc->OffsetWindowOrg(-ix, -iy);
        const CVxPartsPtrList& selection = list->GetSelection();
        for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
            CVxParts* part = selection.GetNext(pos);
            if (part->IsLocked() == 0 && !part->IsImmovable()) {
                part->DrawOutline(dc, nullptr);
            }
        }
        dc->OffsetWindowOrg(ix, iy);
    });
}

void CVxEventDefine::DrawPartFeedback(CVxParts* part, const DPoint* extra) {
    DrawXorOutline(part, extra, nullptr);
}

void CVxEventDefine::DrawOffsetFeedback(CVxParts* part, const DPoint* offset) {
    DrawXorOutline(part, nullptr, offset);
}

void CVxEventDefine::DrawHandles(CDC* dc, CVxParts* part, int /*a*/, int /*b*/) {
    // Drawn from the last handle to the first, so where handles overlap the lower number lies on
    // top. The rectangles are in world units, so dc must have the view's mapping.
    for (int i = part->GetHandleCount(this) - 1; i >= 0; --i) {
        DRect h;
        GetHandleRect(&h, part, i);
        const RECT r{static_cast<LONG>(h.left), static_cast<LONG>(h.top),
                     static_cast<LONG>(h.right), static_cast<LONG>(h.bottom)};
        const COLORREF colour = i == 0 ? RGB(255, 0, 0) : i == 6 ? RGB(0, 0, 255) : RGB(0, 0, 0);
        dc->FillSolidRect(&r, colour);
    }
}

bool CVxEventDefine::InvalidateRect(const DRect* r, BOOL erase) {
    if (view == nullptr) {
        return false;
    }
    if (r == nullptr) {
        view->InvalidateAll(erase);
        return true;
    }
    DRect device = *r;
    LogicalToDeviceRect(device);
    const RECT rc{RoundHalfAway(device.left), RoundHalfAway(device.top),
                  RoundHalfAway(device.right), RoundHalfAway(device.bottom)};
    view->InvalidateRect(rc, erase);
    return true;
}

void CVxEventDefine::DrawPartPreview(CVxParts* part, const void* data) {
    ClientDCScope dc(view, true);
    if (dc.Get() != nullptr) {
        part->DrawPreviewAt(dc.Get(), data);
    }
}

namespace {

// A size goes through the conversion as the rectangle (0, 0, w, h).
// Templates, not std::function: every hit test converts the handle size of each part it tries.
template <class ConvertRect>
void ConvertSize(DPoint& size, ConvertRect convertRect) {
    // Subtracting the converted corners cancels any scroll offset: at half scale with a shift of
    // 30, (0, 8) becomes (30, 34), a size of 4.
    DRect r{0.0, 0.0, size.x, size.y};
    convertRect(r);
    size = {r.right - r.left, r.bottom - r.top};
}

template <class ConvertPoint>
void ConvertCorners(DRect& r, ConvertPoint convertPoint) {
    // Two opposite corners are enough for a mapping without rotation. The result is not put in
    // order, so callers that need left below right normalize it.
    DPoint a{r.left, r.top};
    DPoint b{r.right, r.bottom};
    convertPoint(a);
    convertPoint(b);
    r = {a.x, a.y, b.x, b.y};
}

} // namespace

int CVxEventDefine::LogicalToDeviceSize(DPoint& size) {
    // Goes through the virtual rectangle and point conversions, so a derived class that overrides
    // LogicalToDevicePoint changes rectangles and sizes with it.
    ConvertSize(size, [this](DRect& r) { return LogicalToDeviceRect(r); });
    return 1;
}

int CVxEventDefine::LogicalToDeviceRect(DRect& r) {
    ConvertCorners(r, [this](DPoint& p) { LogicalToDevicePoint(p); });
    return 1;
}

void CVxEventDefine::LogicalToDevicePoint(DPoint& p) {
    ConvertPoint(p, true);
}

int CVxEventDefine::DeviceToLogicalSize(DPoint& size) {
    ConvertSize(size, [this](DRect& r) { return DeviceToLogicalRect(r); });
    return 1;
}

int CVxEventDefine::DeviceToLogicalRect(DRect& r) {
    ConvertCorners(r, [this](DPoint& p) { DeviceToLogicalPoint(p); });
    return 1;
}

void CVxEventDefine::DeviceToLogicalPoint(DPoint& p) {
    ConvertPoint(p, false);
}

// Without a view there is no mapping to go through; the point is only truncated.
void CVxEventDefine::ConvertPoint(DPoint& p, bool toDevice) {
    // The mapping calls take whole numbers, so fractions are dropped toward zero first (10.9
    // becomes 10, -10.9 becomes -10) and a round trip need not return the exact start.
    POINT pt{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
    ClientDCScope dc(view, true);
    if (dc.Get() != nullptr) {
        if (toDevice) {
            dc.Get()->LPtoDP(&pt, 1);
        } else {
            dc.Get()->DPtoLP(&pt, 1);
        }
    }
    p = {static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

DPoint* CVxEventDefine::GetWorldSize(DPoint* out) {
    *out = {16000.0, 16000.0};
    return out;
}

void CVxEventDefine::SetExtent(int w, int h) {
    m_extent[0] = w;
    m_extent[1] = h;
}

bool CVxEventDefine::GetExtent(int out[2]) {
    // Both values are written even when the answer is false.
    out[0] = m_extent[0];
    out[1] = m_extent[1];
    return m_extent[0] != 0 && m_extent[1] != 0;
}

int CVxEventDefine::FormatNumbering(BOOL /*printing*/, CString /*start*/, CString /*step*/,
                                    CString& /*out*/) {
    return 0;
}

bool CVxEventDefine::IsTableInInnerEdit(CVxParts* part) {
    // Looking the class up by name spares this code the table part's header; when no such class is
    // registered, the answer is false.
    const CRuntimeClass* table = CRuntimeClass::FromName("CVxHyouParts");
    return part != nullptr && table != nullptr && part->IsKindOf(table) &&
           part->IsInnerEditMode(this);
}
