// A region: a set of device pixels kept as bands of rectangles, which reports whether it is
// empty, one rectangle or more.
#pragma once

#include "platform/gdi/CGdiObject.h"

// Wraps GDI regions in two groups of methods. The creating ones make a new region and pass its
// handle to Attach, so failure returns FALSE and leaves m_hObject as it was. The others work on
// the region already held, changing or querying it in place, so one of the creating calls or
// Attach has to come first.
class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT* r) { return Attach(::CreateRectRgnIndirect(r)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) {
        return Attach(::CreateEllipticRgn(l, t, r, b));
    }
    BOOL CreateEllipticRgnIndirect(const RECT* r) { return Attach(::CreateEllipticRgnIndirect(r)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreateEllipticRgnWithin(int l, int t, int r, int b, const RECT& within) {
        return Attach(::CreateEllipticRgnWithin(l, t, r, b, within));
    }
    BOOL CreateRoundRectRgnWithin(int l, int t, int r, int b, int w, int h, const RECT& within) {
        return Attach(::CreateRoundRectRgnWithin(l, t, r, b, w, h, within));
    }
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode) {
        return Attach(::CreatePolygonRgn(points, count, fillMode));
    }
    BOOL CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
        return Attach(::CreatePolyPolygonRgn(points, counts, polygons, fillMode));
    }
    // Replaces the area of the existing region and keeps the same handle, unlike CreateRectRgn,
    // which attaches a new one.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
    void SetRectRgn(const RECT* r) { ::SetRectRgn(*this, r->left, r->top, r->right, r->bottom); }
    // This object is the destination and must already hold a region, even if its old contents do
    // not matter. Either operand may be a null pointer, passed on as a null handle, which suits
    // RGN_COPY, where b is not used. The result is the region's complexity, or ERROR on failure.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
        return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
    }
    // Copies the area, not the handle, so the two regions stay independent. src is dereferenced
    // and must not be null.
    int CopyRgn(const CRgn* src) { return ::CombineRgn(*this, *src, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
    BOOL RectInRegion(const RECT* r) const { return ::RectInRegion(*this, r); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    int OffsetRgn(POINT p) { return ::OffsetRgn(*this, p.x, p.y); }
    int GetRgnBox(RECT* box) const { return ::GetRgnBox(*this, box); }

    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }
};
