// A width and height in integer device or logical units.
#pragma once

#include "platform/base/WinTypes.h"

// Adds arithmetic and comparison to SIZE but no data. A SIZE converts through the one-argument
// constructor and a CSize passes as its base, so the operators accept both. Negative components
// are allowed, and sums are not checked for overflow.
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(SIZE s) : SIZE(s) {}

    bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const SIZE& o) const { return !(*this == o); }
    CSize& operator+=(SIZE o) {
        cx += o.cx;
        cy += o.cy;
        return *this;
    }
    CSize& operator-=(SIZE o) {
        cx -= o.cx;
        cy -= o.cy;
        return *this;
    }
    CSize operator+(SIZE o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(SIZE o) const { return CSize(cx - o.cx, cy - o.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};
