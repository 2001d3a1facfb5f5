// Deformation mode 1: the lines on concentric arcs, each character turned to its arc's tangent,
// the drawing clipped to the wedge of the ring.
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "texteffects/DecoratedTextPasses.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

DPoint Centre(const DRect& r) {
    return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
}

double Width(const DRect& r) {
    return r.right - r.left;
}

double Angle(const DPoint& c, const DPoint& p) {
    return PointsAngle(c.x, c.y, p.x, p.y);
}

// The arch fields a mirrored part flips for one computation, put back on every exit.
class KeptArch {
public:
    // The constructor copies the values, so the object must be created before anything flips them.
    explicit KeptArch(TextDeformationBlock& d)
        : m_d(d), m_side(d.archSide), m_next(d.reserved3), m_x(d.archCentreX), m_y(d.archCentreY) {}
    ~KeptArch() {
        m_d.archSide = m_side;
        m_d.reserved3 = m_next;
        m_d.archCentreX = m_x;
        m_d.archCentreY = m_y;
    }
    KeptArch(const KeptArch&) = delete;
    KeptArch& operator=(const KeptArch&) = delete;

private:
    TextDeformationBlock& m_d;
    std::int32_t m_side;
    std::int32_t m_next;
    double m_x;
    double m_y;
};

// The byte index of character k of line l.
size_t CharByte(const TextLayoutArea& area, const TextLayoutLine& l, int k) {
    // The walk ends at the line's last byte or the text's, whichever comes first. For a line at
    // byte 4 holding a double-byte and then a single-byte character, k = 2 gives 7.
    const size_t end = std::min<size_t>(size_t{l.firstByte} + l.byteCount, area.text.size());
    size_t b = l.firstByte;
    for (int i = 0; i < k && b < end; ++i) {
        b += cp932::IsLeadByte(area.text[b]) ? 2 : 1;
    }
    return b;
}

} // namespace

// Names the side of the frame a ray at angle a meets, for a from 0 to 2 pi: 1 top, 2 left, 3
// bottom. The right side is split at angle 0 into 5 above and 4 below.
int DecoratedTextPasses::AngleSideCode(double a) {
    if (a <= kPi / 4.0) {
        return 5;
    }
    if (a <= 3.0 * kPi / 4.0) {
        return 1;
    }
    if (a <= 5.0 * kPi / 4.0) {
        return 2;
    }
    return a <= 7.0 * kPi / 4.0 ? 3 : 4;
}

// Writes the start point at angle a, the corners passed counter-clockwise and the end point at
// angle c. That is at most six points, which out must have room for; b is an angle inside the arc.
int DecoratedTextPasses::BuildArcWedge(double a, double b, double c, double left, double top,
                                       double right, double bottom, DPoint* out) {
    // This is the distance from the centre to a square frame's corners. Neighbouring points are
    // then at most a quarter turn apart, and the chords between them do not cut into the circle
    // inscribed in the frame.
    const double radius = std::sqrt(2.0) * (right - left) / 2.0;
    const DPoint centre{(left + right) / 2.0, (top + bottom) / 2.0};
    // The corner met on leaving each side counter-clockwise; none between sides 4 and 5.
    const auto cornerAfter = [&](int side, DPoint* p) {
        switch (side) {
        case 5:
            *p = {right, top};
            return true;
        case 1:
            *p = {left, top};
            return true;
        case 2:
            *p = {left, bottom};
            return true;
        case 3:
            *p = {right, bottom};
            return true;
        default:
            return false;
        }
    };
    const auto nextSide = [](int side) { return side == 4 ? 5 : side == 5 ? 1 : side + 1; };
    int n = 0;
    out[n++] = {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
    const int from = AngleSideCode(a);
    const int to = AngleSideCode(c);
    // Ends on one side mean either a short arc without corners or nearly a full turn. From 100 to
    // 80 degrees both ends are on the top, but a > c, so the arc runs 340 degrees and takes all
    // four corners.
    if (from == to && !(a <= c && AngleSideCode(b) == from)) {
        // The arc goes all the way round: every corner once, starting after Ps.
        int side = from;
        // Corners are counted rather than sides, because the step from 4 to 5 yields none.
        for (int corners = 0; corners < 4; side = nextSide(side)) {
            if (cornerAfter(side, &out[n])) {
                ++n;
                ++corners;
            }
        }
    } else {
        for (int side = from; side != to; side = nextSide(side)) {
            if (cornerAfter(side, &out[n])) {
                ++n;
            }
        }
    }
    out[n++] = {centre.x + radius * std::cos(c), centre.y - radius * std::sin(c)};
    return n;
}

void DecoratedTextPasses::ClipToArcWedge(DecoratedTextRenderer& r, CDC* dc) {
    DecoratedTextPart& part = r.Part();
    TextArchGeometry g;
    // Without a geometry the clip is left as it was.
    if (!part.ComputeArchGeometry(dc, 1, g)) {
        return;
    }
    part.InflateArcFrame(dc, g);
    const DPoint c = Centre(g.outer);
    DPoint middle;
    // The direction of the layout's centre tells BuildArcWedge which way round the ring the text
    // runs.
    part.GetLayoutCentre(&middle, 0);
    DPoint wedge[8];
    const int n =
        BuildArcWedge(Angle(c, g.outerEnds[0]), Angle(c, middle), Angle(c, g.outerEnds[1]),
                      g.outer.left, g.outer.top, g.outer.right, g.outer.bottom, wedge);
    // The centre turns the outline into a wedge; with it at most seven of the eight entries are
    // used.
    wedge[n] = c;
    POINT points[8];
    for (int i = 0; i <= n; ++i) {
        points[i] = {TruncateToInt(wedge[i].x), TruncateToInt(wedge[i].y)};
    }
    if (!dc->BeginPath()) {
        return;
    }
    dc->Polyline(points, n + 1);
    dc->CloseFigure();
    dc->EndPath();
    // Narrows the clip already in dc, and the narrowed clip is still selected on return.
    dc->SelectClipPath(RGN_AND);
}

// Finds the place of character k of a line along its arc, then shifts it to the drawing origin of
// the turned glyph. Returns the kOffArc point when there is no arc or the character does not fit;
// *angle is written only on success, so it must not be read otherwise. LayoutArch has to run
// first, as lines, advances and positions come from the layout.
DPoint DecoratedTextPasses::GetArchGlyphPosition(DecoratedTextRenderer& r, CDC* dc, int line, int k,
                                                 BOOL paths, BOOL shadow, const GlyphTransform& t,
                                                 double* angle) {
    const DPoint off{kOffArc, kOffArc};
    DecoratedTextPart& part = r.Part();
    TextDeformationBlock& d = part.DeformationBlock();
    // Declared ahead of the flips so that it holds the unflipped values; side and centre read
    // below are the flipped ones.
    const KeptArch kept(d);
    const bool horizontal = part.IsHorizontal();
    const WORD flips = part.FlipBits();
    if (horizontal && (flips & 2)) {
        part.FlipArch(0);
    } else if (!horizontal && (flips & 1)) {
        part.FlipArch(1);
    }
    TextArchGeometry g;
    if (!part.ComputeArchGeometry(dc, 0, g)) {
        return off;
    }
    const DPoint c = Centre(g.outer);
    const double s = Angle(c, g.outerEnds[0]);
    const double e = Angle(c, g.outerEnds[1]);
    const int side = d.archSide;

    const TextLayoutArea& area = part.Layout();
    const int n = static_cast<int>(area.lines.size());
    if (line < 0 || line >= n) {
        return off;
    }
    DRect outer = g.outer;
    DRect inner = g.inner;
    if (n >= 2) {
        const double dx = ((Width(g.outer) - Width(g.inner)) / n) / 2.0;
        const double dy =
            ((g.outer.bottom - g.outer.top - (g.inner.bottom - g.inner.top)) / n) / 2.0;
        if (side == 1) {
            inner.InflateRect(line * dx, line * dy);
            outer = inner;
            outer.InflateRect(dx, dy);
        } else {
            outer.DeflateRect(line * dx, line * dy);
            inner = outer;
            inner.DeflateRect(dx, dy);
        }
    }
    // The mean radius of the line's band, a quarter of the summed widths: 200 and 100 give 75.
    // Lengths are turned into angles by dividing by it.
    const double m = (Width(outer) + Width(inner)) / 4.0;
    // A ring of no radius has no arc to set characters on.
    if (m <= 0.0) {
        return off;
    }
    const TextLayoutLine& l = area.lines[static_cast<size_t>(line)];
    const double u = l.length / m;
    const int alignment = part.CharacterBlock().alignment;
    double a = 0.0;
    switch (alignment) {
    case 1: {
        // An arc passing angle 0 has e below s, so a full turn is added: 350 and 30 degrees give
        // 370, which normalizes to 10. Side 1 reads with growing angles and the other side with
        // falling ones, hence the opposite signs of u.
        const double middle = (s + (e < s ? e + 2.0 * kPi : e)) / 2.0;
        a = NormalizeAngle2Pi(middle) + (side == 1 ? -u / 2.0 : u / 2.0);
        break;
    }
    case 2:
        a = side == 1 ? e - u : s + u;
        break;
    case 0:
    case 3:
        a = side == 1 ? s : e;
        break;
    default:
        break;
    }
    a = NormalizeAngle2Pi(a);

    const size_t b = CharByte(area, l, k);
    // A byte index past the tables counts as zero width at position zero.
    const double w = b < area.advances.size() ? area.advances[b] : 0.0;
    const double q = b < area.positions.size() ? area.positions[b] : 0.0;
    const double arc = NormalizeAngle2Pi(s > e ? e - s + 2.0 * kPi : e - s);
    // The angle from the start of the line to the middle of the character, since the glyph is
    // turned about its middle.
    const double along = (w / 2.0 + q) / m;
    double angleN = 0.0;
    if (alignment == 3) {
        // Justified text spreads the spare arc over the gaps: an arc of 2.0 and text of 1.4 with
        // four characters give a step of 0.2. A negative spare draws the characters together. A
        // lone character has k = 0 and is not moved.
        const double spare = arc - u;
        const int count = part.GetLineCharCount(line);
        const double step = count >= 2 ? spare / (count - 1) : spare;
        angleN = side == 1 ? a + along + step * k : a - along - step * k;
    } else {
        angleN = side == 1 ? a + along : a - along;
        const double length = arc * m;
        const double slack = alignment == 2   ? length - l.length
                             : alignment == 1 ? (length - l.length) / 2.0
                                              : 0.0;
        // A character that would stick out of the arc is dropped whole. For a centred line of 140
        // on an arc of 100 the slack is -20, so one at position 10 is left out while one at 20 can
        // stay.
        if (slack + q < 0.0 || slack + q + w > length) {
            return off;
        }
    }
    angleN = NormalizeAngle2Pi(angleN);
    // Side 0 sets the characters from the outer edge of the band, the other side from the inner
    // edge.
    const double radius = side == 0 ? Width(outer) / 2.0 : Width(inner) / 2.0;
    DPoint p{radius * std::cos(angleN), -radius * std::sin(angleN)};
    // In horizontal writing a character at the top of side 0 (pi / 2) gets turn 0 and stands
    // upright; on side 1 the upright place is the bottom.
    double turn = horizontal ? (side == 0 ? angleN - kPi / 2.0 : angleN + kPi / 2.0)
                             : (side == 0 ? angleN : angleN + kPi);
    turn = NormalizeAngle2Pi(turn);

    const TextDecorationBlock& decoration = part.Decoration();
    if (shadow && decoration.shadowOn) {
        const double h = r.TextHeight();
        p.x += EnsureMinDeviceOffset(dc, h * decoration.shadowOffsetX / 100.0);
        p.y += EnsureMinDeviceOffset(dc, h * decoration.shadowOffsetY / 100.0);
    }
    p.x += d.archCentreX;
    p.y += d.archCentreY;
    if (t.angle != 0.0) {
        RotatePoint(t.angle, t.centreX, t.centreY, p);
    }
    const double full = NormalizeAngle2Pi(t.angle + turn);
    // Turning the point back by the full angle makes the writing direction run along an axis, so
    // half the advance and the baseline shift can be applied to plain coordinates. The matching
    // turn forward follows after AdjustGlyphBaseline.
    RotatePoint(-full, t.centreX, t.centreY, p);
    (horizontal ? p.x : p.y) -= w / 2.0;
    TEXTMETRIC tm{};
    {
        CFont font;
        part.CreateTextFont(dc, font, full * 180.0 / kPi);
        // The old font goes back before the block ends, because the new one must not be selected
        // when it is destroyed.
        CFont* old = dc->SelectObject(&font);
        dc->GetTextMetrics(&tm);
        dc->SelectObject(old);
    }
    r.AdjustGlyphBaseline(paths, l.height, p, tm);
    RotatePoint(full, t.centreX, t.centreY, p);
    *angle = turn;
    return p;
}

void DecoratedTextPasses::LayoutArch(DecoratedTextRenderer& r, CDC* dc) {
    DecoratedTextPart& part = r.Part();
    CFont font;
    part.CreateTextFont(dc, font, 0.0);
    CFont* old = dc->SelectObject(&font);
    TextCharacterBlock& character = part.CharacterBlock();
    const std::int16_t spacing = character.columnSpacing;
    // Justified lines are laid out without column spacing, since GetArchGlyphPosition shares out
    // the spare arc itself. The stored value is put back afterwards.
    if (character.alignment == 3) {
        character.columnSpacing = 0;
    }
    part.LayoutText(dc, 1, 0);
    character.columnSpacing = spacing;
    dc->SelectObject(old);
}

void DecoratedTextPasses::DrawArchGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL paths,
                                            BOOL shadow, BOOL stroke, const GlyphTransform& t,
                                            int joinKind) {
    // The layout comes first because the glyph positions are read from it; the clip must be in
    // place before the first character is drawn.
    LayoutArch(r, dc);
    ClipToArcWedge(r, dc);
    GlyphDrawState state;
    r.SetupGlyphDrawState(state, dc, paths, shadow, stroke, joinKind, TRUE);
    EachArchCharacter(r, dc, paths, shadow, t,
                      [&](UINT code, const BYTE* bytes, int length, const DPoint& p) {
                          DrawCharacter(r, dc, paths, code, bytes, length, p, t, state);
                      });
    r.RestoreGlyphDrawState(state, dc);
}
