// Arrowheads at the ends of lines: open, filled, notched and round.
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

POINT Rounded(double x, double y) {
    return DPointToPoint({x, y});
}

// The intersection of two integer lines, or the fallback when they are parallel.
POINT Meet(POINT a1, POINT a2, POINT b1, POINT b2, POINT fallback) {
    // LineIntersection leaves its output alone when it returns 0, so the preset fallback survives
    // for parallel lines.
    POINT p = fallback;
    LineIntersection(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, &p);
    return p;
}

} // namespace

void CFDC::DrawArrowHead(double tipX, double tipY, double dirX, double dirY) {
    // Without a direction the length below would be 0 and the division would fail; the head then
    // lies along the x axis.
    if (dirX == 0.0 && dirY == 0.0) {
        dirX = 100.0;
    }
    const double len = std::hypot(dirX, dirY);
    const double dx = dirX / len;
    const double dy = dirY / len;
    const double w = std::max(m_lineWidth, 1.0);
    // Half the pen width, rounded up by half a unit: a width of 3 gives 2.
    const double h = (w + 1.0) / 2.0;
    const bool filled = m_arrowShape == 1 || m_arrowShape == 2;
    const double size = filled ? m_arrowSize + h : m_arrowSize;
    const double angle = std::clamp(m_arrowAngle, 1.0, 80.0);
    // Half the width of the head at its base, since the angle is the full opening. Size 10 at 30
    // degrees gives 10 x tan 15, about 2.7.
    const double b = size * std::tan(angle / 2.0 * std::numbers::pi / 180.0);
    const DPoint base{tipX + size * dx, tipY + size * dy};
    const DPoint p1{base.x + b * dy, base.y - b * dx};
    const DPoint p2{base.x - b * dy, base.y + b * dx};

    CPen pen(PS_SOLID, TruncateToInt(w), m_lineColour);
    CBrush brush(m_lineColour);
    CPen* oldPen = nullptr;
    CBrush* oldBrush = SelectObject(&brush);
    if (filled) {
        oldPen = static_cast<CPen*>(SelectStockObject(NULL_PEN));
        // Each edge moves out by half the pen, so the filled head is as large as an open
        // head drawn with the line's pen.
        const double mx = p1.x - tipX;
        const double my = p1.y - tipY;
        const double ml = std::hypot(mx, my);
        const double nx = p2.x - tipX;
        const double ny = p2.y - tipY;
        const double nl = std::hypot(nx, ny);
        // (my, -mx) / ml is the unit normal of the edge from the tip to p1, pointing away from the
        // head; the other edge uses the opposite normal, so both move outwards.
        const POINT a1 = Rounded(tipX + h * my / ml, tipY - h * mx / ml);
        const POINT a2 = Rounded(p1.x + 0.5 + h * my / ml, p1.y + 0.5 - h * mx / ml);
        const POINT c1 = Rounded(tipX - h * ny / nl, tipY + h * nx / nl);
        const POINT c2 = Rounded(p2.x + 0.5 - h * ny / nl, p2.y + 0.5 + h * nx / nl);
        const POINT b1 = DPointToPoint(p1);
        const POINT b2 = DPointToPoint(p2);
        const POINT tip = Rounded(tipX, tipY);
        // The corners are where the moved edges cut the base line and each other. The last point,
        // halfway between base and tip, is the notch: tip 0 and base 20 put it at 10.
        POINT q[4] = {Meet(a1, a2, b1, b2, b1),
                      Meet(a1, a2, c1, c2, tip),
                      Meet(c1, c2, b1, b2, b2),
                      {TruncateToInt((base.x + tipX) / 2.0 + 0.5),
                       TruncateToInt((base.y + tipY) / 2.0 + 0.5)}};
        // A count of 3 leaves the notch point out and gives the plain triangle.
        Polygon(q, m_arrowShape == 2 ? 4 : 3);
    } else if (m_arrowShape == 3) {
        oldPen = SelectObject(&pen);
        // The dot is centred on the tip, with the arrow size as its diameter.
        const int left = TruncateToInt(tipX - size / 2.0);
        const int top = TruncateToInt(tipY - size / 2.0);
        const double side = std::trunc(size);
        Ellipse(left, top, TruncateToInt(left + side), TruncateToInt(top + side));
    } else {
        oldPen = SelectObject(&pen);
        MoveTo(DPointToPoint(p1));
        LineTo(TruncateToInt(tipX), TruncateToInt(tipY));
        LineTo(DPointToPoint(p2));
    }
    // The old objects go back before the local pen and brush are destroyed, because GDI objects
    // must not be deleted while selected.
    SelectObject(oldPen);
    SelectObject(oldBrush);
}

int LineIntersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, POINT* out) {
    using Real = long double;
    Real x = 0;
    Real y = 0;
    if (x1 != x2) {
        // Lines are handled as y = r + m x, so vertical ones need their own branches.
        // (0,0)-(10,10) and (0,10)-(10,0) give m 1 and -1, r 0 and 10, hence x = 10 / 2 = 5 and y
        // = 5. Converting one operand first keeps the differences from overflowing int.
        const Real m1 = Real(y1 - Real(y2)) / (x1 - Real(x2));
        const Real r1 = y1 - m1 * x1;
        if (x3 != x4) {
            const Real m2 = Real(y3 - Real(y4)) / (x3 - Real(x4));
            const Real r2 = y3 - m2 * x3;
            if (m1 == m2) {
                return 0;
            }
            x = (r2 - r1) / (m1 - m2);
            y = r1 + m1 * x;
        } else {
            x = x3;
            y = r1 + m1 * x3;
        }
    } else {
        if (x3 == x4) {
            return 0;
        }
        const Real m2 = Real(y3 - Real(y4)) / (x3 - Real(x4));
        const Real r2 = y3 - m2 * x3;
        x = x1;
        y = r2 + m2 * x1;
    }
    *out = Rounded(static_cast<double>(x), static_cast<double>(y));
    return 1;
}
