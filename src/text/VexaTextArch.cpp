// The arched text: its lines on concentric arcs through the frame's two end points and its
// middle point, the ring they make, and the operations that make, move and reshape the arch.
#include "engine/Geometry.h"
#include "engine/ViewOrDisplayDC.h"
#include "engine/VxEventDefine.h"
#include "engine/VxViewWindow.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "text/VexaTextParts.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

DPoint OnCircle(const DPoint& c, double r, double a) {
    // Angles run counter-clockwise from the right while y grows downwards, hence the minus: radius
    // 10 at a quarter turn from (0, 0) gives (0, -10).
    return {c.x + r * std::cos(a), c.y - r * std::sin(a)};
}

DRect SquareAround(const DPoint& c, double r) {
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}

bool InRange(double a, double from, double to) {
    // An arc may cross angle 0, and then from is the larger: 5.5 to 0.8 holds 0 and 6 but not 3.
    // Equal ends count as the full circle.
    return from < to ? (a >= from && a <= to) : (a >= from || a <= to);
}

bool InsideOrOn(const DPoint& p, const DPoint& c, double r) {
    return std::hypot(p.x - c.x, p.y - c.y) <= r;
}

} // namespace

// One mirror reverses the sense of the turn and two cancel out: 30 degrees becomes 330 with one
// flip and 30 again with both.
double CVexaTextParts::FlipAdjustedAngle() const {
    double a = m_angle;
    if (m_flips & 1) {
        a = 360.0 - a;
    }
    if (m_flips & 2) {
        a = 360.0 - a;
    }
    return a;
}

// Takes a point from the frame's own axes to where it is seen: first the turn about the frame's
// centre, then the mirror along the lines. The flip across the lines just reverses the turn here;
// FlipArch keeps that mirroring in the arch's own numbers. Without a turn the mirror is done when
// alwaysMirror is set.
void CVexaTextParts::RotateWithPart(DPoint& p, bool alwaysMirror) const {
    const bool horizontal = IsHorizontal();
    const DRect frame = FrameBox();
    const DPoint c = CenterOfDRect(frame);
    if (m_angle != 0.0) {
        double a = m_angle;
        if ((horizontal && (m_flips & 2)) || (!horizontal && (m_flips & 1))) {
            a = 360.0 - a;
        }
        RotatePoint(Radians(a), c.x, c.y, p);
    } else if (!alwaysMirror) {
        return;
    }
    if (horizontal && (m_flips & 1)) {
        p.x = 2.0 * c.x - p.x;
    }
    if (!horizontal && (m_flips & 2)) {
        p.y = 2.0 * c.y - p.y;
    }
}

// The middle point of the text: the frame's centre when straight, or the point of the circle on
// the arch's side. The radius is not stored but measured from the arch's centre to the frame's
// first end. Frame (0, 0)-(100, 20) with the centre at (50, 10) gives radius 50 and, on side 0,
// the middle point (50, -40).
DPoint* CVexaTextParts::GetLayoutCentre(DPoint* out, int rotate) const {
    const DRect f = FrameBox();
    DPoint p = CenterOfDRect(f);
    if (IsArched()) {
        const DPoint a{f.left + m_deformation.archCentreX, f.top + m_deformation.archCentreY};
        const DPoint end1 = IsHorizontal() ? DPoint{f.left, p.y} : DPoint{p.x, f.top};
        const double r = std::hypot(end1.x - a.x, end1.y - a.y);
        const bool side1 = m_deformation.archSide == 1;
        if (IsHorizontal()) {
            p.y = side1 ? a.y + r : a.y - r;
        } else {
            p.x = side1 ? a.x - r : a.x + r;
        }
    }
    if (rotate != 0) {
        RotateWithPart(p, false);
    }
    *out = p;
    return out;
}

// Finds the centre at equal distance from three points: (0, 0), (5, 5) and (10, 0) give (5, 0) and
// radius 5. Returns 0 and leaves the outputs alone when the points lie on one line.
int CVexaTextParts::CircleThroughPoints(double x1, double y1, double x2, double y2, double x3,
                                        double y3, DPoint* centre, double* radius) {
    // With the first and third point together the formula below would divide by zero, so the
    // circle that has the second point opposite them is taken.
    if (x1 == x3 && y1 == y3 && (x2 != x1 || y2 != y1)) {
        *centre = {(x1 + x2) / 2.0, (y1 + y2) / 2.0};
    } else {
        const double v = x2 * (y3 - y1) + x1 * (y2 - y3) + x3 * (y1 - y2);
        const double u = y2 * (x3 - x1) + y1 * (x2 - x3) + y3 * (x1 - x2);
        if (v == 0.0 || u == 0.0) {
            return 0;
        }
        const double s1 = x1 * x1 + y1 * y1;
        const double s2 = x2 * x2 + y2 * y2;
        const double s3 = x3 * x3 + y3 * y3;
        centre->y = ((x3 - x1) * s2 + (x2 - x3) * s1 + (x1 - x2) * s3) / (2.0 * u);
        centre->x = ((y3 - y1) * s2 + (y2 - y3) * s1 + (y1 - y2) * s3) / (2.0 * v);
    }
    *radius = std::hypot(centre->x - x1, centre->y - y1);
    return 1;
}

void CVexaTextParts::ArchPoints(DPoint& end1, DPoint& end2, DPoint& middle) const {
    const DRect f = FrameBox();
    const DPoint c = CenterOfDRect(f);
    if (IsHorizontal()) {
        end1 = {f.left, c.y};
        end2 = {f.right, c.y};
    } else {
        end1 = {c.x, f.top};
        end2 = {c.x, f.bottom};
    }
    GetLayoutCentre(&middle, 0);
}

double CVexaTextParts::BandHalfWidth(double lineHeight) const {
    const double lines = static_cast<double>(std::max<std::size_t>(m_layout.lines.size(), 1));
    return lineHeight * (m_character.lineSpacing + 100) / 100.0 * lines / 2.0;
}

bool CVexaTextParts::ComputeArchGeometry(CDC* dc, int rotate, ArchGeometry& out) {
    DPoint end1;
    DPoint end2;
    DPoint middle;
    ArchPoints(end1, end2, middle);
    DPoint c;
    double r = 0.0;
    if (!CircleThroughPoints(end1.x, end1.y, middle.x, middle.y, end2.x, end2.y, &c, &r)) {
        return false;
    }
    const double w = BandHalfWidth(LineHeight(dc));
    // With a band wider than the radius ri turns negative: the inner ends land across the centre,
    // and the inner square takes the size without the sign.
    const double ro = r + w;
    const double ri = r - w;
    double a1 = PointsAngle(c.x, c.y, end2.x, end2.y);
    double a2 = PointsAngle(c.x, c.y, end1.x, end1.y);
    // Entry 0 is where the arc starts counter-clockwise. An arch above a horizontal line starts at
    // the right end and runs over the top to the left; one that hangs below starts at the left
    // end, hence the swap.
    if (IsHorizontal() ? middle.y > end1.y : middle.x < end1.x) {
        std::swap(a1, a2);
    }
    ArchGeometry g;
    g.outerEnds[0] = OnCircle(c, ro, a1);
    g.outerEnds[1] = OnCircle(c, ro, a2);
    g.innerEnds[0] = OnCircle(c, ri, a1);
    g.innerEnds[1] = OnCircle(c, ri, a2);
    if (rotate != 0) {
        const bool mirrored = IsHorizontal() ? (m_flips & 1) != 0 : (m_flips & 2) != 0;
        // The squares below are built round the moved centre and not turned themselves, since a
        // turned square would no longer lie along the axes.
        RotateWithPart(c, true);
        for (DPoint& p : g.outerEnds) {
            RotateWithPart(p, true);
        }
        for (DPoint& p : g.innerEnds) {
            RotateWithPart(p, true);
        }
        // A mirror turns the ring's direction round: its ends keep counter-clockwise order.
        if (mirrored) {
            std::swap(g.outerEnds[0], g.outerEnds[1]);
            std::swap(g.innerEnds[0], g.innerEnds[1]);
        }
    }
    g.outer = SquareAround(c, ro);
    g.inner = SquareAround(c, std::fabs(ri));
    out = g;
    return true;
}

void CVexaTextParts::InflateArcFrame(CDC* dc, ArchGeometry& g) {
    double l = 0.0;
    double t = 0.0;
    double r = 0.0;
    double b = 0.0;
    DecoratedTextRenderer(*this).GetDecorationMargins(&l, &t, &r, &b, dc, TRUE);
    if (l == 0.0 && t == 0.0 && r == 0.0 && b == 0.0) {
        return;
    }
    // The larger margin across the lines widens the ring radially on both circles; the larger one
    // along them lengthens its ends.
    const double o = IsHorizontal() ? std::max(t, b) : std::max(l, r);
    double e = IsHorizontal() ? std::max(l, r) : std::max(t, b);
    const double r0 = (g.outer.right - g.outer.left) / 2.0;
    g.outer.InflateRect(o, o);
    g.inner.InflateRect(-o, -o);
    // A margin larger than the inner radius turns the inner square inside out; this gives it a
    // positive size again.
    g.inner.NormalizeRect();
    const DPoint c = CenterOfDRect(g.outer);
    double i = PointsAngle(c.x, c.y, g.outerEnds[0].x, g.outerEnds[0].y);
    double j = PointsAngle(c.x, c.y, g.outerEnds[1].x, g.outerEnds[1].y);
    if (r0 > 0.0) {
        // The end margin becomes an angle: 5 units on radius 100 are 0.05 radians. When the two
        // end angles differ by no more than twice that, the ends keep their angles.
        e /= r0;
        if (std::fabs(j - i) > 2.0 * e) {
            i = NormalizeAngle2Pi(i - e);
            j = NormalizeAngle2Pi(j + e);
        }
    }
    const double ro = (g.outer.right - g.outer.left) / 2.0;
    const double ri = (g.inner.right - g.inner.left) / 2.0;
    g.outerEnds[0] = OnCircle(c, ro, i);
    g.outerEnds[1] = OnCircle(c, ro, j);
    g.innerEnds[0] = OnCircle(c, ri, i);
    g.innerEnds[1] = OnCircle(c, ri, j);
}

namespace {

// The pie from the centre of square round its circle, counter-clockwise from angle from by
// sweep (at most a full turn), as a polygon region of whole world units.
bool PieRegion(CRgn& region, const DRect& square, double from, double sweep) {
    const DPoint c = CenterOfDRect(square);
    const double r = (square.right - square.left) / 2.0;
    // ArchRingBox asks for an inner pie two degrees wider than the outer, which can pass a full
    // turn.
    sweep = std::min(sweep, 2.0 * kPi);
    // One point every degree or so: the region's box is what counts.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (kPi / 180.0))));
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(steps) + 2);
    points.push_back({TruncateToInt(c.x), TruncateToInt(c.y)});
    for (int i = 0; i <= steps; ++i) {
        const DPoint p = OnCircle(c, r, from + sweep * i / steps);
        points.push_back({TruncateToInt(p.x), TruncateToInt(p.y)});
    }
    return region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING) !=
           FALSE;
}

} // namespace

bool CVexaTextParts::ArchRingBox(const ArchGeometry& g, DRect& out) {
    const DPoint c = CenterOfDRect(g.outer);
    const double from = PointsAngle(c.x, c.y, g.outerEnds[0].x, g.outerEnds[0].y);
    const double to = PointsAngle(c.x, c.y, g.outerEnds[1].x, g.outerEnds[1].y);
    // The inner pie lies inside the outer one, so their exclusive-or is the outer less the
    // inner. Made from whole units, the two pies' straight sides do not quite meet, and the
    // slivers between them would reach the centre: the inner pie is taken a degree wider on
    // each side.
    constexpr double kDegree = kPi / 180.0;
    // An arc across angle 0 gives a negative difference, which is brought back into one turn: from
    // 350 to 10 degrees is 20. Ends at the same angle mean a whole ring, not an empty one.
    double sweep = NormalizeAngle2Pi(to - from);
    if (sweep == 0.0) {
        sweep = 2.0 * kPi;
    }
    CRgn outer;
    CRgn inner;
    CRgn ring;
    if (!PieRegion(outer, g.outer, from, sweep) ||
        !PieRegion(inner, g.inner, from - kDegree, sweep + 2.0 * kDegree) ||
        !ring.CreateRectRgn(0, 0, 0, 0) || ring.CombineRgn(&outer, &inner, RGN_DIFF) == ERROR) {
        return false;
    }
    RECT box{};
    ring.GetRgnBox(&box);
    out = {static_cast<double>(box.left), static_cast<double>(box.top),
           static_cast<double>(box.right), static_cast<double>(box.bottom)};
    return true;
}

bool CVexaTextParts::WithArchGeometry(CVxEventDefine* env, bool inflate, ArchGeometry& g) {
    ViewOrDisplayDC measure(env);
    CDC* dc = measure.Get();
    CFont font;
    CreateTextFont(dc, font, m_angle);
    CFont* old = font.GetSafeHandle() != nullptr ? dc->SelectObject(&font) : nullptr;
    const std::int16_t spacing = m_character.columnSpacing;
    if (m_character.alignment == 3) {
        // Distributed text is measured without its column spacing. The setting is put back right
        // after the layout, so the part itself keeps it.
        m_character.columnSpacing = 0;
    }
    LayoutText(dc, 1, 0);
    m_character.columnSpacing = spacing;
    if (old != nullptr) {
        // A font must not be destroyed while it is selected into a DC, so the old one goes back
        // before font leaves scope.
        dc->SelectObject(old);
    }
    if (!ComputeArchGeometry(dc, 1, g)) {
        return false;
    }
    if (inflate) {
        InflateArcFrame(dc, g);
    }
    return true;
}

DRect CVexaTextParts::GetArchBounds(CVxEventDefine* env) {
    ArchGeometry g;
    if (!WithArchGeometry(env, true, g)) {
        // Collinear points make no arch: the text stands straight in its frame.
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        DRect box;
        GetPointsBoundingBox(&box, c, 4);
        return box;
    }
    // Starts from the four corners of the ring. The outer circle's right, top, left and bottom
    // points join them where the arc passes, which can make eight: from 0.5 to 2.6 radians just
    // the top, at 1.57, is added.
    DPoint pts[8] = {g.outerEnds[0], g.outerEnds[1], g.innerEnds[0], g.innerEnds[1]};
    int n = 4;
    const DPoint c = CenterOfDRect(g.outer);
    const double ro = (g.outer.right - g.outer.left) / 2.0;
    const double from = PointsAngle(c.x, c.y, g.outerEnds[0].x, g.outerEnds[0].y);
    const double to = PointsAngle(c.x, c.y, g.outerEnds[1].x, g.outerEnds[1].y);
    for (int q = 0; q < 4; ++q) {
        const double a = q * kPi / 2.0;
        if (InRange(a, from, to)) {
            pts[n++] = OnCircle(c, ro, a);
        }
    }
    DRect box;
    GetPointsBoundingBox(&box, pts, n);
    return box;
}

// Starts with a half circle: the centre goes to the middle of the frame, so the radius is half its
// length and a text 100 long rises by 50. A text that was arched or under the automatic arch keeps
// its side, which is why m_autoArch is tested before it is cleared.
void CVexaTextParts::MakeArch() {
    if (!IsArched() && m_autoArch == 0) {
        m_deformation.archSide = 0;
    }
    m_autoArch = 0;
    m_deformation.mode = 1;
    const DRect f = FrameBox();
    m_deformation.archCentreX = (f.right - f.left) / 2.0;
    m_deformation.archCentreY = (f.bottom - f.top) / 2.0;
    UpdateDeformFlag();
}

int CVexaTextParts::ApplyAutoArch() {
    if (m_autoArch == 0) {
        return 0;
    }
    if (IsArched()) {
        KeepAutoArchCentred();
        return 1;
    }
    if (m_deformation.mode == 2 || m_deformation.mode == 3 || m_envelope != 0) {
        return 0;
    }
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    const DPoint d = CenterOfDRect(box);
    const bool turned = m_angle != 0.0;
    if (IsHorizontal()) {
        // The automatic arch bends round the world's origin, so text below it takes the lower
        // side. The frame is centred on the origin along its lines. A turned frame is centred both
        // ways, because the arch's centre turns about the frame's and would otherwise leave the
        // origin.
        m_deformation.archSide = d.y > 0.0 ? 1 : 0;
        OffsetFramePoints(-d.x, turned ? -d.y : 0.0);
    } else {
        m_deformation.archSide = d.x < 0.0 ? 1 : 0;
        OffsetFramePoints(turned ? -d.x : 0.0, -d.y);
    }
    m_deformation.mode = 1;
    const DRect f = FrameBox();
    // The origin as seen from the frame's corner, so the frame must be moved first: one from (-50,
    // 100) to (50, 120) gives (50, -100).
    m_deformation.archCentreX = -f.left;
    m_deformation.archCentreY = -f.top;
    UpdateDeformFlag();
    UpdateDrawPoints();
    return 1;
}

void CVexaTextParts::KeepAutoArchCentred() {
    if (!IsArched() || m_autoArch == 0) {
        return;
    }
    // The stored centre is relative to the frame, so moving the frame carries it along: a centre
    // seen at (3, -4) returns to the origin with a shift of (-3, 4).
    const DRect f = FrameBox();
    DPoint a{f.left + m_deformation.archCentreX, f.top + m_deformation.archCentreY};
    RotateWithPart(a, false);
    OffsetFramePoints(-a.x, -a.y);
}

// Changes the arch just for a flip across the lines; a flip along them maps a symmetric arch onto
// itself. In a frame 20 high the centre's y goes from 60 to -40 and the side changes, so the text
// bulges as far down as it did up.
void CVexaTextParts::FlipArch(int horizontal) {
    const DRect f = FrameBox();
    if (horizontal != 0 && !IsHorizontal()) {
        m_deformation.archCentreX = (f.right - f.left) - m_deformation.archCentreX;
        m_deformation.archSide = m_deformation.archSide == 1 ? 0 : 1;
    } else if (horizontal == 0 && IsHorizontal()) {
        m_deformation.archCentreY = (f.bottom - f.top) - m_deformation.archCentreY;
        m_deformation.archSide = m_deformation.archSide == 1 ? 0 : 1;
    }
}

void CVexaTextParts::SwapFrameAxes(int reArch) {
    if (m_pointCount != 2) {
        return;
    }
    const DRect f = FrameBox();
    const double w = f.right - f.left;
    const double h = f.bottom - f.top;
    SetFrame(f.left, f.top, f.left + h, f.top + w);
    if (IsArched()) {
        const double ox = m_deformation.archCentreX;
        const double oy = m_deformation.archCentreY;
        // IsHorizontal has to answer for the new direction already. Text made horizontal from a 20
        // by 100 frame with the centre at (-30, 50) gets (50, 50) in the 100 by 20 frame: the
        // bulge to the right becomes an equal one upwards, with archSide unchanged.
        if (IsHorizontal()) {
            m_deformation.archCentreX = oy;
            m_deformation.archCentreY = w - ox;
        } else {
            m_deformation.archCentreX = h - oy;
            m_deformation.archCentreY = ox;
        }
        if (reArch != 0 && m_autoArch != 0) {
            ApplyAutoArch();
        }
    }
    if (reArch != 0 && m_deformation.mode == 0 && m_character.adjust == 1) {
        m_refitPending = 1;
    }
}

int CVexaTextParts::IsArchDragValid(CVxEventDefine* /*env*/, int handle, double dx, double dy) {
    if (m_autoArch != 0) {
        return 1;
    }
    DPoint offset{dx, dy};
    // Turns the pointer's move back into the text's own axes, where the frame lies upright.
    RotatePoint(-Radians(FlipAdjustedAngle()), 0.0, 0.0, offset);
    DPoint end1;
    DPoint end2;
    DPoint m;
    ArchPoints(end1, end2, m);
    if (handle == 8) {
        m.x += offset.x;
        m.y += offset.y;
    }
    const DRect f = FrameBox();
    const DPoint c = CenterOfDRect(f);
    // Beyond the ends and within the frame's own thickness the middle point makes a circle
    // that all but closes on itself, over or under the line as the pointer wobbles by a unit,
    // and turns the text over outside its frame: no arch comes from there.
    const bool horizontal = IsHorizontal();
    const double along = horizontal ? m.x : m.y;
    const double across = horizontal ? m.y : m.x;
    const bool beyondEnds =
        along < (horizontal ? f.left : f.top) || along > (horizontal ? f.right : f.bottom);
    const bool withinThickness =
        across >= (horizontal ? f.top : f.left) && across <= (horizontal ? f.bottom : f.right);
    if (beyondEnds && withinThickness) {
        return 0;
    }
    const DPoint nearSide = horizontal ? DPoint{c.x, f.top} : DPoint{f.left, c.y};
    const DPoint farSide = horizontal ? DPoint{c.x, f.bottom} : DPoint{f.right, c.y};
    // A middle point inside both circles, drawn through the ends and the midpoint of either long
    // side, would make an arch flatter than half the frame's thickness. In the frame (0, 0)-(100,
    // 20) both radii are 130: (50, 4) lies in both and is refused, (50, -5) lies outside the first
    // and passes.
    const auto inside = [&](const DPoint& through) {
        DPoint centre;
        double r = 0.0;
        return CircleThroughPoints(end1.x, end1.y, through.x, through.y, end2.x, end2.y, &centre,
                                   &r) != 0 &&
               InsideOrOn(m, centre, r);
    };
    return inside(nearSide) && inside(farSide) ? 0 : 1;
}

// Shrinks an arch that would leave the world to the circle through the same ends that touches the
// edge. The world is centred on the origin, so 16000 puts its edges at -8000 and 8000. 1 means
// centre and radius were changed.
int CVexaTextParts::ClampArchToWorld(CVxEventDefine* env, const DPoint& end2, const DPoint& middle,
                                     const DPoint& /*end1*/, DPoint& centre, double& radius) {
    DPoint world{16000.0, 16000.0};
    if (env != nullptr) {
        env->GetWorldSize(&world);
    }
    const bool horizontal = IsHorizontal();
    // Along the ends' line and across it, in the text's own axes.
    const double d = horizontal ? std::fabs(centre.x - end2.x) : std::fabs(centre.y - end2.y);
    const double endAcross = horizontal ? end2.y : end2.x;
    const double midAcross = horizontal ? middle.y : middle.x;
    const double centreAcross = horizontal ? centre.y : centre.x;
    const double low = horizontal ? -world.y / 2.0 : -world.x / 2.0;
    const double high = -low;
    std::optional<double> edge;
    double sign = 1.0;
    if (midAcross <= endAcross && centreAcross - radius < low) {
        edge = low;
    } else if (midAcross > endAcross && centreAcross + radius > high) {
        edge = high;
        sign = -1.0;
    }
    if (!edge) {
        return 0;
    }
    const double c = std::fabs(endAcross - *edge);
    // Ends lying on the world's edge make no circle that touches it.
    if (c == 0.0) {
        return 0;
    }
    // The radius of the circle through ends d away along the line that touches the edge c away.
    // With the ends at y -7900, the edge at -8000 and d 300 it is (100 * 100 + 300 * 300) / 200 =
    // 500, and the centre goes to -7500. A circle no larger than that is left alone.
    const double e = (c * c + d * d) / (2.0 * c);
    if (e >= radius) {
        return 0;
    }
    (horizontal ? centre.y : centre.x) = *edge + sign * e;
    radius = e;
    return 1;
}

void CVexaTextParts::ArchDrag(CVxEventDefine* env, int handle, double dx, double dy) {
    const bool horizontal = IsHorizontal();
    if ((m_flips & 1) != 0) {
        if (horizontal && (handle == 3 || handle == 7)) {
            // In mirrored horizontal text the two end handles trade places: 3 becomes 7 and 7
            // becomes 3.
            handle = 10 - handle;
        } else if (!horizontal && (handle == 1 || handle == 5)) {
            handle = 6 - handle;
        }
    }
    DPoint offset{dx, dy};
    RotatePoint(-Radians(FlipAdjustedAngle()), 0.0, 0.0, offset);
    DPoint m;
    // Taken before the frame changes: dragging an end refits the arch through the middle point
    // where it stands.
    GetLayoutCentre(&m, 0);
    const DRect before = FrameBox();
    DRect f = before;
    if (handle == 8) {
        m.x += offset.x;
        m.y += offset.y;
    } else if (horizontal) {
        // Both ends move by the same amount in opposite directions, so the middle holds: handle 3
        // pulled 5 to the right makes the frame 10 longer.
        const double along = handle == 3 ? -offset.x : offset.x;
        f.left += along;
        f.right -= along;
        f.top += offset.y;
        f.bottom += offset.y;
    } else {
        const double along = handle == 5 ? -offset.y : offset.y;
        f.top += along;
        f.bottom -= along;
        f.left += offset.x;
        f.right += offset.x;
    }
    f.NormalizeRect();
    // A turned frame keeps its centre where the turn puts it.
    const auto keepTurnedCentre = [this](const DRect& old, DRect& r) {
        if (m_angle == 0.0) {
            return;
        }
        // The frame turns about its own centre, so moving that centre moves the pivot. The new
        // centre is turned about the old one and the rectangle shifted there: at 180 degrees a
        // centre moved from (0, 0) to (0, 10) ends at (0, -10).
        const DPoint c0 = CenterOfDRect(old);
        DPoint c1 = CenterOfDRect(r);
        RotatePoint(Radians(m_angle), c0.x, c0.y, c1);
        const DPoint now = CenterOfDRect(r);
        r.InflateRectLTRB(now.x - c1.x, now.y - c1.y, c1.x - now.x, c1.y - now.y);
    };
    if (handle != 8 && m_autoArch == 0) {
        keepTurnedCentre(before, f);
    }
    // ArchPoints reads the stored frame, so the new one is set first.
    SetFrame(f.left, f.top, f.right, f.bottom);
    DPoint end1;
    DPoint end2;
    DPoint ignored;
    ArchPoints(end1, end2, ignored);
    DPoint c;
    double r = 0.0;
    bool reseat = true;
    if (m_autoArch != 0) {
        // The automatic arch changes its radius instead of looking for a new circle, and the ends
        // slide along their rays. Ends at (-50, -100) and (50, -100) round (0, 0), with the middle
        // dragged to (0, -200), come to about (-89, -179) and (89, -179).
        c = {f.left + m_deformation.archCentreX, f.top + m_deformation.archCentreY};
        r = std::hypot(m.x - c.x, m.y - c.y);
    } else {
        if (!CircleThroughPoints(end1.x, end1.y, m.x, m.y, end2.x, end2.y, &c, &r)) {
            // The middle point on the ends' line: there is no arch, the text is straight.
            m_deformation.mode = 0;
            UpdateDeformFlag();
            UpdateDrawPoints();
            return;
        }
        reseat = ClampArchToWorld(env, end2, m, end1, c, r) != 0;
    }
    if (reseat) {
        const double a1 = PointsAngle(c.x, c.y, end1.x, end1.y);
        const double a2 = PointsAngle(c.x, c.y, end2.x, end2.y);
        end1 = OnCircle(c, r, a1);
        end2 = OnCircle(c, r, a2);
        const DRect old = f;
        // The frame is made to span the ends again, with its thickness unchanged.
        if (horizontal) {
            const double half = (f.bottom - f.top) / 2.0;
            f = {std::min(end1.x, end2.x), end2.y - half, std::max(end1.x, end2.x), end2.y + half};
        } else {
            const double half = (f.right - f.left) / 2.0;
            f = {end2.x - half, std::min(end1.y, end2.y), end2.x + half, std::max(end1.y, end2.y)};
        }
        keepTurnedCentre(old, f);
        SetFrame(f.left, f.top, f.right, f.bottom);
    }
    m_deformation.archSide = horizontal ? (end2.y < m.y ? 1 : 0) : (end2.x > m.x ? 1 : 0);
    m_deformation.mode = 1;
    // Stored relative to the frame's corner, so a later move of the frame takes the arch along.
    m_deformation.archCentreX = c.x - f.left;
    m_deformation.archCentreY = c.y - f.top;
    UpdateDeformFlag();
    UpdateDrawPoints();
}

void CVexaTextParts::ScaleArch(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    // The old box and the arch's centre in the world are needed below, so both are taken before
    // the points are scaled.
    const DRect oldBounds = GetArchBounds(env);
    DRect f = FrameBox();
    DPoint a{f.left + m_deformation.archCentreX, f.top + m_deformation.archCentreY};
    const DPoint c0 = CenterOfDRect(f);
    RotatePoint(Radians(m_angle), c0.x, c0.y, a);
    ScalePoints(ax, ay, GetDrawPoints(), sx, sy);
    CommitDrawPoints(1);
    f = FrameBox();
    // The centre is scaled about the same point as the frame: anchor 10 and factor 2 send 40 to
    // 70. It is then turned back about the new frame's centre, since the stored centre belongs to
    // the unturned frame.
    DPoint scaled{ax + sx * (a.x - ax), ay + sy * (a.y - ay)};
    const DPoint c1 = CenterOfDRect(f);
    RotatePoint(-Radians(m_angle), c1.x, c1.y, scaled);
    m_deformation.archCentreX = scaled.x - f.left;
    m_deformation.archCentreY = scaled.y - f.top;
    // The ring's box depends on the measured line height as well as on the frame, so it need not
    // begin where the scaled old box does; the last shift brings its top left corner there.
    const DPoint target{ax + sx * (oldBounds.left - ax), ay + sy * (oldBounds.top - ay)};
    const DRect newBounds = GetArchBounds(env);
    OffsetFramePoints(target.x - newBounds.left, target.y - newBounds.top);
}
