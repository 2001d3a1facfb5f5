// A point in integer device or logical units.
#pragma once

#include "platform/base/CSize.h"
#include "platform/base/WinTypes.h"

// Adds arithmetic and comparison to the plain POINT without adding data, so it can stand wherever
// a POINT is taken by value or reference. The compound operators go through Offset and change the
// point in place, while the binary ones build a new value. Coordinates are plain integers with no
// overflow check.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    // Not explicit, so a POINT from a system call converts silently.
    CPoint(POINT p) : POINT(p) {}
    explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int nx, int ny) {
        x = nx;
        y = ny;
    }

    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
    CPoint& operator+=(SIZE s) {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(SIZE s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
    CPoint& operator+=(POINT p) {
        Offset(p);
        return *this;
    }
    CPoint& operator-=(POINT p) {
        Offset(-p.x, -p.y);
        return *this;
    }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a size, as in the class library.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    // Mirrors the point through the origin: (3, -4) becomes (-3, 4).
    CPoint operator-() const { return CPoint(-x, -y); }
};
