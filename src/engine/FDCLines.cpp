// Stroking: thin lines with the device's styled pens, wide lines through the dash engine.
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

#include <cmath>
#include <memory>

namespace {

// A dashed segment longer than this (100 m, far beyond the world) is drawn in one stroke, so
// that a point from a damaged file cannot keep the dash loop busy for hours.
constexpr double kMaxDashedLength = 1e6;

// A line colour of this value means no stroke: StrokePolyline returns 0 for it and DashedLine
// draws nothing.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

// Serves the thin branch of StrokePolyline. A style outside 1 to 5 gets PS_NULL, a pen that leaves
// no mark.
int CosmeticStyle(int lineStyle) {
    switch (lineStyle) {
    case 1:
        return PS_SOLID;
    case 2:
        return PS_DOT;
    case 3:
        return PS_DASH;
    case 4:
        return PS_DASHDOT;
    case 5:
        return PS_DASHDOTDOT;
    default:
        return PS_NULL;
    }
}

// Rounded points: up to 100 in place, more on the heap.
class RoundedPoints {
public:
    RoundedPoints(const DPoint* points, int count) {
        if (count > kFixed) {
            m_heap = std::make_unique<POINT[]>(static_cast<size_t>(count));
            m_points = m_heap.get();
        }
        for (int i = 0; i < count; ++i) {
            m_points[i] = DPointToPoint(points[i]);
        }
    }
    const POINT* get() const { return m_points; }

private:
    static constexpr int kFixed = 100;
    POINT m_fixed[kFixed];
    std::unique_ptr<POINT[]> m_heap;
    POINT* m_points = m_fixed;
};

} // namespace

// Returns 0 when the style or colour rules out a stroke, which DrawLine and DrawPolyline take as
// the sign to leave out the arrowheads. An empty point list still returns 1. The width in device
// units picks the method: above 1 the dashes are cut by DashedLine, otherwise GDI's own styled pen
// makes them.
int CFDC::StrokePolyline(const DPoint* points, int count, BOOL closed) {
    if (m_lineStyle == 0 || m_lineColour == kNoColour) {
        return 0;
    }
    // With nothing remaining and index 0, the first RefillDash steps to element 1, which is drawn,
    // so each polyline starts on a dash. The state is not reset between segments, so the pattern
    // runs on round the corners.
    m_dashRemaining = 0.0;
    m_dashPenOn = 1;
    m_dashIndex = 0;
    m_dashRow = &DashPatternTable[m_lineStyle >= 1 && m_lineStyle <= 5 ? m_lineStyle - 1 : 0];
    if (!points || count < 1) {
        return 1;
    }
    const int w = TruncateToInt(m_lineWidth);
    // Transparent mode keeps GDI from painting the gaps of a styled pen in the background colour.
    const int oldBkMode = SetBkMode(TRANSPARENT);
    if (LogicalToDeviceX(w) > 1) {
        LOGBRUSH brush{BS_SOLID, m_lineColour, 0};
        CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, w, &brush);
        CPen* old = SelectObject(&pen);
        for (int i = 1; i < count; ++i) {
            DashedLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        }
        const DPoint& last = points[count - 1];
        // The closing segment is left out when the last point already matches the first; this also
        // covers a single point.
        if (closed && !last.IsEqual(points[0].x, points[0].y)) {
            DashedLine(last.x, last.y, points[0].x, points[0].y);
        }
        // The old pen goes back before the local pen is destroyed, since GDI cannot delete an
        // object that is still selected.
        SelectObject(old);
    } else {
        // Width 0 gives a one-pixel pen under any mapping mode; GDI honours the dash styles of
        // such a simple pen at that width but not at larger ones.
        CPen pen(CosmeticStyle(m_lineStyle), 0, m_lineColour);
        CPen* old = SelectObject(&pen);
        const RoundedPoints rounded(points, count);
        if (closed) {
            // Polygon would also fill the shape with the current brush and cover a fill drawn
            // before; the null brush leaves just the outline.
            CGdiObject* oldBrush = SelectStockObject(NULL_BRUSH);
            Polygon(rounded.get(), count);
            SelectObject(oldBrush);
        } else {
            Polyline(rounded.get(), count);
        }
        SelectObject(old);
    }
    SetBkMode(oldBkMode);
    return 1;
}

// Moves on to the next pattern element once the current one is used up. The exact comparison with
// 0.0 works because DashedLine assigns 0.0 when an element ends. Elements count from 1, odd ones
// drawn and even ones gaps; with a row of 4, index 5 wraps to 1. At width 10 a length of 3 gives a
// dash of 30 - 10 = 20 and a gap of 30 + 10 = 40, both looking 30 long once the caps are added.
void CFDC::RefillDash() {
    if (m_dashRemaining != 0.0) {
        return;
    }
    ++m_dashIndex;
    if (m_dashIndex < 1 || m_dashIndex > m_dashRow->count) {
        m_dashIndex = 1;
    }
    const double length = m_dashRow->lengths[m_dashIndex - 1];
    m_dashPenOn = m_dashIndex % 2;
    if (m_lineWidth > 1.0) {
        // The round caps add half a width at each end of a dash, so drawn elements are
        // shortened and gaps lengthened by one width.
        m_dashRemaining = m_lineWidth * length + (m_dashPenOn ? -m_lineWidth : m_lineWidth);
    } else {
        m_dashRemaining = length;
    }
}

// Draws with the pen already selected and needs the dash state that StrokePolyline sets up.
// Whatever is left of an element at the end of the segment stays in m_dashRemaining for the next
// one.
void CFDC::DashedLine(double x1, double y1, double x2, double y2) {
    if (m_lineStyle == 0 || m_lineColour == kNoColour) {
        return;
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // An infinite distance must not reach the loops below, because the distance covered would
    // never catch up with it. The dash state is left as it was.
    if (m_lineStyle == 1 || !std::isfinite(dx) || !std::isfinite(dy) ||
        std::hypot(dx, dy) > kMaxDashedLength) {
        MoveTo(DPointToPoint({x1, y1}));
        LineTo(DPointToPoint({x2, y2}));
        return;
    }
    // A segment of no length also comes here, passes the loop once and ends, which spares the
    // slanted case a division by zero.
    if (dy == 0.0 || dx == 0.0) {
        // Along an axis the fixed coordinate is rounded once. The distance gone is counted
        // apart from the coordinate, so the loop ends whatever the coordinates' magnitude.
        const bool horizontal = dy == 0.0;
        const double from = horizontal ? x1 : y1;
        const double to = horizontal ? x2 : y2;
        const int fixed = RoundHalfAway(horizontal ? y1 : x1);
        const double distance = std::fabs(to - from);
        const double sign = to < from ? -1.0 : 1.0;
        const auto at = [&](double v) {
            const int moving = RoundHalfAway(v);
            return horizontal ? POINT{moving, fixed} : POINT{fixed, moving};
        };
        double gone = 0.0;
        double v = from;
        do {
            RefillDash();
            MoveTo(at(v));
            const double left = distance - gone;
            // With 25 to cover and elements of 10, the passes end at 10, 20 and 25, and 5 of the
            // third element remains. An element ending exactly at the segment's end takes the
            // other branch, so the next segment begins with a new element.
            if (left < m_dashRemaining) {
                m_dashRemaining -= left;
                gone = distance;
                v = to;
            } else {
                gone += m_dashRemaining;
                m_dashRemaining = 0.0;
                v = gone >= distance ? to : from + sign * gone;
            }
            if (m_dashPenOn) {
                LineTo(at(v));
            }
        } while (gone < distance);
        return;
    }
    const double length = std::hypot(dx, dy);
    double travelled = 0.0;
    DPoint current{x1, y1};
    do {
        RefillDash();
        MoveTo(DPointToPoint(current));
        travelled += m_dashRemaining;
        if (travelled < length) {
            // Each point is worked out from the start, so rounding does not build up. From (0, 0)
            // to (30, 40) the length is 50, and an element of 20 ends at (12, 16).
            current = {x1 + travelled / length * dx, y1 + travelled / length * dy};
            m_dashRemaining = 0.0;
        } else {
            current = {x2, y2};
            // The overshoot is the unused part of the element: elements of 20 reach 60 on a length
            // of 50 and leave 10.
            m_dashRemaining = travelled - length;
        }
        if (m_dashPenOn) {
            LineTo(DPointToPoint(current));
        }
    } while (travelled < length);
}

// The polygons lie one after another in points. Each is closed and starts its dash pattern afresh;
// a negative count ends the walk.
int CFDC::StrokePolyPolygon(const DPoint* points, const int* counts, int polygons) {
    int first = 0;
    for (int k = 0; k < polygons && counts[k] >= 0; ++k) {
        StrokePolyline(points + first, counts[k], TRUE);
        first += counts[k];
    }
    return 1;
}

void CFDC::DrawLine(double x1, double y1, double x2, double y2) {
    const DPoint points[2] = {{x1, y1}, {x2, y2}};
    if (StrokePolyline(points, 2, FALSE) != 1) {
        return;
    }
    // Bit 1 asks for a head at the start and bit 2 for one at the end. The vector passed runs from
    // that end back into the line.
    if (m_arrowEnds & 1) {
        DrawArrowHead(x1, y1, x2 - x1, y2 - y1);
    }
    if (m_arrowEnds & 2) {
        DrawArrowHead(x2, y2, x1 - x2, y1 - y2);
    }
}

void CFDC::DrawPolyline(const DPoint* points, int count) {
    if (!points || count < 2 || StrokePolyline(points, count, FALSE) != 1) {
        return;
    }
    // Each head takes its direction from the neighbouring point, which is why at least two points
    // are required.
    if (m_arrowEnds & 1) {
        DrawArrowHead(points[0].x, points[0].y, points[1].x - points[0].x,
                      points[1].y - points[0].y);
    }
    if (m_arrowEnds & 2) {
        const DPoint& last = points[count - 1];
        const DPoint& before = points[count - 2];
        DrawArrowHead(last.x, last.y, before.x - last.x, before.y - last.y);
    }
}
