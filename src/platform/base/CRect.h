// An integer rectangle; right and bottom are exclusive, as in GDI.
#pragma once

#include "platform/base/CPoint.h"
#include "platform/base/CSize.h"
#include "platform/base/WinTypes.h"

// Adds geometry to the plain RECT without adding data, so it passes wherever a RECT is expected.
// Nothing keeps the edges in order: constructors and setters store what they are given, and
// crossed edges count as empty until NormalizeRect swaps them. The inflate, deflate and offset
// families each come down to one overload that changes the edges, and the set operators rest on
// IntersectRect and UnionRect.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are crossed, as is Height.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // The division rounds toward zero, so edges -3 and 0 give -1 while 0 and 3 give 1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty means no area; null means all four values are zero.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const {
        // The exclusive right and bottom edges mean that rectangles sharing an edge do not both
        // claim a point on it.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    BOOL EqualRect(const RECT& r) const {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }

    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* r) { *static_cast<RECT*>(this) = *r; }

    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // The members of r serve here as four margins, not as coordinates.
    void InflateRect(const RECT& r) { InflateRect(r.left, r.top, r.right, r.bottom); }
    // Each side moves by the full amount, so a width of 10 deflated by 6 becomes -2: the edges
    // cross and the rectangle counts as empty.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const RECT& r) { DeflateRect(r.left, r.top, r.right, r.bottom); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Shifts all four edges by the distance from the current corner, so width and height stay the
    // same.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void NormalizeRect();

    // Both follow the Windows calls: an empty result is stored as (0, 0, 0, 0) and reported
    // as FALSE; a union ignores empty operands.
    BOOL IntersectRect(const RECT& a, const RECT& b);
    BOOL UnionRect(const RECT& a, const RECT& b);

    // Compares the edges exactly, so two empty rectangles with different coordinates are unequal.
    bool operator==(const RECT& r) const { return EqualRect(r) != 0; }
    bool operator!=(const RECT& r) const { return !EqualRect(r); }
    CRect& operator+=(POINT p) {
        OffsetRect(p);
        return *this;
    }
    CRect& operator-=(POINT p) {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
    CRect& operator&=(const RECT& r) {
        // This rectangle may be an operand and the target at once, since IntersectRect stores its
        // result only after reading both operands.
        IntersectRect(*this, r);
        return *this;
    }
    CRect& operator|=(const RECT& r) {
        UnionRect(*this, r);
        return *this;
    }
    CRect operator+(POINT p) const {
        CRect c(*this);
        c.OffsetRect(p);
        return c;
    }
    CRect operator&(const RECT& r) const {
        CRect c;
        c.IntersectRect(*this, r);
        return c;
    }
    CRect operator|(const RECT& r) const {
        CRect c;
        c.UnionRect(*this, r);
        return c;
    }

    // The pointer refers to this object itself, so a call that fills in a RECT writes straight
    // into it, and the pointer lasts only as long as the rectangle does.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

// The rectangle from the smallest to the largest coordinates of the points, the extreme points
// on its edges (right and bottom included); the empty rectangle when there are none.
CRect PointsBoundingRect(const POINT* points, int count);
