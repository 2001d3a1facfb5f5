/*
 * Lays characters along a preset path (arc, whole ellipse, line or Bezier curve) and works out the
 * size of the result. Reset and SetStyle store a style, build the path from its measured size when
 * needed and run Layout. Layout measures the steps, spreads them over the path length, finds a
 * point and a tangent for each character, and joins the turned character boxes into one size and
 * offset; extruded text is then measured in 3-D too. Coordinates have y growing downwards, while
 * angles run counter-clockwise. Serialize stores the finished geometry, and loading does not lay
 * out again.
 */
#include "texteffects/TypeAlign.h"

#include "engine/ArchiveHelpers.h"
#include "engine/Geometry.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "texteffects/BezierFunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <span>

IMPLEMENT_SERIAL(CTypeAlign, CObject, 0)

namespace {

constexpr double kPi = std::numbers::pi;

// The path kind each preset builds.
constexpr std::uint16_t kPresetKinds[CTypeAlign::kPresetCount] = {0, 0, 1, 1, 2, 3, 3, 3, 2, 2};

// The fixed part of the record and the geometry each path kind adds.
constexpr int kFixedBytes = 8 + 4 * 16 + 2 + 1;
constexpr int kGeometryBytes[4] = {64, 64, 32, 64};
constexpr int k3DTailBytes = 2 * 16 + 2 + 8;
// These sums mirror what Serialize writes apart from the style and the path geometry: scale 8,
// four points 64, kind 2 and reverse 1 make 75; two points 32, mirror 2 and angle 8 make 42. They
// check the constants only, so a changed field in Serialize must be carried over here by hand.
static_assert(kFixedBytes == 75 && k3DTailBytes == 42);
static_assert(sizeof(ArtTextStyle) == 676);
static_assert(sizeof(DRect) == 32 && sizeof(DPoint) == 16);

// Puts swapped edges in order, so that the radii MakeWalk derives from the box cannot come out
// negative.
DRect Normalized(const DRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// The point at polar angle phi on the ellipse of radii rx, ry, relative to its centre.
DPoint EllipsePoint(double phi, double rx, double ry) {
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    // j is one over the distance from the centre to the curve in this direction. With rx = 4, ry =
    // 2 and phi at 90 degrees j is 1/2 and the point is (0, -2), above the centre. A zero radius
    // makes j infinite or not a number, and the point falls on the centre.
    const double j = std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));
    if (!std::isfinite(j) || j == 0.0) {
        return {};
    }
    return {c / j, -s / j};
}

double Distance(DPoint a, DPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double EllipsePerimeter(double rx, double ry) {
    double sum = 0.0;
    DPoint last{rx, 0.0};
    // One quarter is measured as 90 chords of one degree and multiplied by four, since the
    // quarters are symmetrical. Chords cut the corners, so the result lies slightly under the true
    // perimeter.
    for (int k = 1; k <= 90; ++k) {
        const DPoint p = EllipsePoint(k * kPi / 180.0, rx, ry);
        sum += Distance(last, p);
        last = p;
    }
    return 4.0 * sum;
}

} // namespace

// What the placement methods need of an arc or ellipse, made by MakeWalk: the centre in path
// coordinates, radii that are not negative, and ends already swapped when the path is walked in
// reverse.
struct CTypeAlign::EllipseWalk {
    int whole = 0;
    DPoint start;
    DPoint end;
    DPoint centre;
    double rx = 0.0;
    double ry = 0.0;
    std::uint8_t reverse = 0;
};

CTypeAlign::CTypeAlign() : m_style(MakeArtTextStyle()) {}

// The stored kind must agree with the preset, which a loaded record need not guarantee. Preset 4
// with kind 0 fails, because that preset needs kind 2; the length and the character count are then
// both 0 and nothing is laid out.
bool CTypeAlign::HasUsablePath() const {
    return Preset() < kPresetCount && m_pathKind == kPresetKinds[Preset()];
}

int CTypeAlign::CharCount() const {
    // The cap protects the fixed arrays of kMaxChars entries that Place and Measure3D fill by this
    // count.
    return HasUsablePath() ? std::min<int>(m_style.charCount, ArtTextStyle::kMaxChars) : 0;
}

// The order is fixed: the path is built from the measured size in the new style, and Layout needs
// that path. An unknown preset leaves the previous geometry in place.
void CTypeAlign::Reset(CDC* dc, const ArtTextStyle* style, double scale) {
    m_scale = scale;
    m_style = *style;
    BuildPresetPath();
    Layout(dc);
}

void CTypeAlign::SetStyle(CDC* dc, const ArtTextStyle* style) {
    const int before = Preset();
    m_style = *style;
    // The path is rebuilt only when the preset changes. Another text or size under the same preset
    // is laid out on the existing path, which therefore keeps its shape and dimensions.
    if (Preset() != before) {
        BuildPresetPath();
    }
    Layout(dc);
}

// Copies the path members of the other object's kind only; those of other kinds keep their old
// values and are not read for this kind. The style is not copied, so the caller must set it to
// match, as Serialize does.
void CTypeAlign::CopyGeometry(const CTypeAlign& other) {
    m_scale = other.m_scale;
    m_origin = other.m_origin;
    m_size = other.m_size;
    m_layoutOffset = other.m_layoutOffset;
    m_displaySize = other.m_displaySize;
    m_pathKind = other.m_pathKind;
    m_reverse = other.m_reverse;
    switch (other.m_pathKind) {
    case PathArc:
    case PathEllipse:
        m_ellipseBox = other.m_ellipseBox;
        m_arcStart = other.m_arcStart;
        m_arcEnd = other.m_arcEnd;
        break;
    case PathLine:
        std::copy(other.m_line, other.m_line + 2, m_line);
        break;
    case PathBezier:
        std::copy(other.m_curve, other.m_curve + 4, m_curve);
        break;
    default:
        break;
    }
    // The other object's style decides here, not this one's, so the 3-D members are taken only
    // where the source has them.
    if (other.m_style.extrusionOn) {
        m_extent3D = other.m_extent3D;
        m_offset3D = other.m_offset3D;
        m_mirror = other.m_mirror;
        m_angle = other.m_angle;
    }
}

void CTypeAlign::BuildPresetPath() {
    if (Preset() >= kPresetCount) {
        return;
    }
    const double a = m_style.measuredWidth;
    const double b = m_style.measuredHeight;
    // The arc of presets 0 and 1 runs from theta to pi - theta, a sweep of exactly 2 radians. With
    // a radius of half the text width its length equals that width: a = 200 gives r = 100 and 100
    // x 2 = 200.
    const double theta = kPi / 2.0 - 1.0;
    const double ct = std::cos(theta);
    const double st = std::sin(theta);
    const bool h = IsHorizontal();
    m_pathKind = kPresetKinds[Preset()];
    // Arcs are stored counter-clockwise, which over the top of a circle runs from right to left.
    // Presets 0 and 2 are therefore walked in reverse, so that the text reads in the right
    // direction; GetCharAngle makes the matching half-turn correction.
    m_reverse = (Preset() == 0 || Preset() == 2) ? 1 : 0;
    const auto arc = [this](DRect box, DPoint from, DPoint to) {
        m_ellipseBox = box;
        m_arcStart = from;
        m_arcEnd = to;
    };
    const auto curve = [this](DPoint p0, DPoint p1, DPoint p2, DPoint p3) {
        m_curve[0] = p0;
        m_curve[1] = p1;
        m_curve[2] = p2;
        m_curve[3] = p3;
    };
    const auto line = [this](DPoint p0, DPoint p1) {
        m_line[0] = p0;
        m_line[1] = p1;
    };
    switch (Preset()) {
    case 0:
        if (h) {
            const double r = a / 2.0;
            // With a = 200 and b = 40 the centre is (100, 140) and the arc goes from about (184,
            // 86) over the top at y = 40 to about (16, 86).
            arc({0, b, 2 * r, b + 2 * r}, {r + r * ct, b + r - r * st},
                {r - r * ct, b + r - r * st});
        } else {
            const double r = b / 2.0;
            arc({-b, 0, 2 * r - b, 2 * r}, {r * st - r, r + r * ct}, {r * st - r, r - r * ct});
        }
        break;
    case 1:
        if (h) {
            const double r = a / 2.0;
            arc({0, b - a, 2 * r, b - a + 2 * r}, {r - r * ct, b - r + r * st},
                {r + r * ct, b - r + r * st});
        } else {
            const double r = b / 2.0;
            arc({0, 0, 2 * r, 2 * r}, {r - r * st, r - r * ct}, {r - r * st, r + r * ct});
        }
        break;
    case 2:
        if (h) {
            // The radius makes the circumference equal to the text width, as 2 x pi x d = a. Start
            // and end are the same point at the bottom, so the text closes up there.
            const double d = a / (2 * kPi);
            arc({a / 2 - d, b, a / 2 + d, b + 2 * d}, {a / 2, b + 2 * d}, {a / 2, b + 2 * d});
        } else {
            const double d = b / (2 * kPi);
            arc({-2 * d, b / 2 - d, 0, b / 2 + d}, {-2 * d, b / 2}, {-2 * d, b / 2});
        }
        break;
    case 3: {
        // This circle is larger: its circumference is 2(a + b), twice the sum of the measured
        // sides, and horizontal text starts at its top.
        const double e = (a + b) / kPi;
        if (h) {
            arc({a / 2 - e, b - 2 * e, a / 2 + e, b}, {a / 2, b - 2 * e}, {a / 2, b - 2 * e});
        } else {
            arc({0, b / 2 - e, 2 * e, b / 2 + e}, {2 * e, b / 2}, {2 * e, b / 2});
        }
        break;
    }
    case 4:
        h ? line({0, b}, {a, b}) : line({0, 0}, {0, b});
        break;
    case 5:
        if (h) {
            curve({0.0665 * a, b + a / 2}, {0.4315 * a, b + a / 2 - 0.342 * a},
                  {0.5685 * a, b + a / 2 - 0.342 * a}, {0.9335 * a, b + a / 2});
        } else {
            curve({-b / 2, 0.0665 * b}, {-b / 2 + 0.342 * b, 0.4315 * b},
                  {-b / 2 + 0.342 * b, 0.5685 * b}, {-b / 2, 0.9335 * b});
        }
        break;
    case 6:
        if (h) {
            // The control points pull the curve up in the first third and down in the second, with
            // both ends at y = b. For a = 100 and b = 20 they lie at about (33, 0.8) and (67,
            // 39.2); preset 7 swaps the two bends.
            curve({0, b}, {a / 3, b - 0.192 * a}, {2 * a / 3, b + 0.192 * a}, {a, b});
        } else {
            curve({0, 0}, {0.192 * b, b / 3}, {-0.192 * b, 2 * b / 3}, {0, b});
        }
        break;
    case 7:
        if (h) {
            curve({0, b}, {a / 3, b + 0.192 * a}, {2 * a / 3, b - 0.192 * a}, {a, b});
        } else {
            curve({0, 0}, {-0.192 * b, b / 3}, {0.192 * b, 2 * b / 3}, {0, b});
        }
        break;
    case 8:
        // Horizontal text climbs from bottom left to top right here and descends in preset 9.
        // Vertical text runs downwards in both, towards the right here and towards the left there.
        h ? line({0, b}, {a, 0}) : line({0, 0}, {a, b});
        break;
    case 9:
        h ? line({0, 0}, {a, b}) : line({a, 0}, {0, b});
        break;
    default:
        break;
    }
}

// The two halves must keep the same order and widths, as the record carries no field names. An
// unknown kind has no geometry in either half, and the 3-D tail exists only when the style says
// extrusionOn, so the style has to be read before it.
void CTypeAlign::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_scale;
        ArchiveWriteDPoint(ar, m_origin.x, m_origin.y);
        ArchiveWriteDPoint(ar, m_size.x, m_size.y);
        ArchiveWriteDPoint(ar, m_layoutOffset.x, m_layoutOffset.y);
        ArchiveWriteDPoint(ar, m_displaySize.x, m_displaySize.y);
        ar << static_cast<WORD>(m_pathKind) << static_cast<BYTE>(m_reverse);
        WriteArtTextStyle(ar, m_style);
        switch (m_pathKind) {
        case PathArc:
        case PathEllipse:
            ArchiveWriteDRect(ar, m_ellipseBox);
            ArchiveWriteDPoint(ar, m_arcStart.x, m_arcStart.y);
            ArchiveWriteDPoint(ar, m_arcEnd.x, m_arcEnd.y);
            break;
        case PathLine:
        case PathBezier:
            for (const DPoint& p :
                 m_pathKind == PathLine ? std::span(m_line, 2) : std::span(m_curve, 4)) {
                ArchiveWriteDPoint(ar, p.x, p.y);
            }
            break;
        default:
            break;
        }
        if (m_style.extrusionOn) {
            ArchiveWriteDPoint(ar, m_extent3D.x, m_extent3D.y);
            ArchiveWriteDPoint(ar, m_offset3D.x, m_offset3D.y);
            ar << static_cast<WORD>(m_mirror) << m_angle;
        }
        return;
    }
    // Aside: a refused record leaves this effect as it was.
    auto read = std::make_unique<CTypeAlign>();
    WORD kind = 0;
    BYTE reverse = 0;
    ArchiveReadCoordinate(ar, read->m_scale);
    for (DPoint* p :
         {&read->m_origin, &read->m_size, &read->m_layoutOffset, &read->m_displaySize}) {
        ArchiveReadStorableDPoint(ar, *p);
    }
    ar >> kind >> reverse;
    read->m_pathKind = kind;
    read->m_reverse = reverse;
    ReadArtTextStyle(ar, read->m_style);
    switch (kind) {
    case PathArc:
    case PathEllipse:
        ArchiveReadCoordinate(ar, read->m_ellipseBox.left);
        ArchiveReadCoordinate(ar, read->m_ellipseBox.top);
        ArchiveReadCoordinate(ar, read->m_ellipseBox.right);
        ArchiveReadCoordinate(ar, read->m_ellipseBox.bottom);
        ArchiveReadStorableDPoint(ar, read->m_arcStart);
        ArchiveReadStorableDPoint(ar, read->m_arcEnd);
        break;
    case PathLine:
        ArchiveReadStorableDPoint(ar, read->m_line[0]);
        ArchiveReadStorableDPoint(ar, read->m_line[1]);
        break;
    case PathBezier:
        for (DPoint& p : read->m_curve) {
            ArchiveReadStorableDPoint(ar, p);
        }
        break;
    default:
        break;
    }
    if (read->m_style.extrusionOn) {
        WORD mirror = 0;
        ArchiveReadStorableDPoint(ar, read->m_extent3D);
        ArchiveReadStorableDPoint(ar, read->m_offset3D);
        ar >> mirror;
        read->m_mirror = mirror;
        ArchiveReadCoordinate(ar, read->m_angle);
    }
    // Reached only when every read has succeeded; an exception before this destroys the temporary
    // object alone. The stored sizes and offsets are taken over as they are, without a new layout.
    m_style = read->m_style;
    CopyGeometry(*read);
}

// --- Layout ---

CTypeAlign::EllipseWalk CTypeAlign::MakeWalk() const {
    const DRect box = Normalized(m_ellipseBox);
    EllipseWalk walk;
    walk.whole = m_pathKind == PathEllipse ? 1 : 0;
    walk.centre = {(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
    walk.rx = (box.right - box.left) / 2.0;
    walk.ry = (box.bottom - box.top) / 2.0;
    walk.reverse = m_reverse != 0 ? 1 : 0;
    // The ends are swapped so that walking starts where the text starts. GetPathLength reads the
    // members m_arcStart and m_arcEnd instead, because its sweep is measured counter-clockwise
    // whatever the reading direction.
    walk.start = walk.reverse ? m_arcEnd : m_arcStart;
    walk.end = walk.reverse ? m_arcStart : m_arcEnd;
    return walk;
}

double CTypeAlign::GetPathLength() const {
    if (!HasUsablePath()) {
        return 0.0;
    }
    switch (m_pathKind) {
    case PathArc: {
        const EllipseWalk w = MakeWalk();
        const DPoint& c = w.centre;
        const double a0 = VectorAngle(m_arcStart.x - c.x, m_arcStart.y - c.y);
        double a1 = VectorAngle(m_arcEnd.x - c.x, m_arcEnd.y - c.y);
        // A circle needs no summing: the length is radius times sweep. A sweep across the zero
        // angle comes out negative and gets a full turn added, so from 350 to 10 degrees it is
        // -340 + 360 = 20 degrees.
        if (w.rx == w.ry) {
            const double sweep = a1 - a0;
            return w.rx * (sweep < 0.0 ? sweep + 2 * kPi : sweep);
        }
        // The loop only counts upwards, so an end angle not beyond the start is moved on by one
        // turn.
        if (a1 <= a0) {
            a1 += 2 * kPi;
        }
        double sum = 0.0;
        DPoint last{m_arcStart.x - c.x, m_arcStart.y - c.y};
        // Adds chords of one degree, the last one drawn to the exact end point. A sweep of 2.5
        // degrees is thus two full steps and a half one.
        for (double phi = a0 + kPi / 180.0;; phi += kPi / 180.0) {
            const bool reached = phi >= a1;
            const DPoint p = reached ? DPoint{m_arcEnd.x - c.x, m_arcEnd.y - c.y}
                                     : EllipsePoint(phi, w.rx, w.ry);
            sum += Distance(last, p);
            last = p;
            if (reached) {
                return sum;
            }
        }
    }
    case PathEllipse: {
        const EllipseWalk w = MakeWalk();
        return w.rx == w.ry ? 2 * kPi * w.rx : EllipsePerimeter(w.rx, w.ry);
    }
    case PathBezier: {
        const double x[4] = {m_curve[0].x, m_curve[1].x, m_curve[2].x, m_curve[3].x};
        const double y[4] = {m_curve[0].y, m_curve[1].y, m_curve[2].y, m_curve[3].y};
        double ax[4];
        double ay[4];
        BezierToPolynomial(x, y, ax, ay);
        // The division count grows with the rough length, one for every 5 units: 300 gives 60. The
        // clamp keeps at least 2 for very short curves and at most 2047 for very long ones.
        const int n = std::clamp(ApproxBezierLength(x, y, ax, ay) / 5, 2, 2047);
        return BezierLength(x, y, ax, ay, n);
    }
    case PathLine:
        return Distance(m_line[0], m_line[1]);
    default:
        return 0.0;
    }
}

// Writes the distance of each character's middle from the path start. For a length of 100 and
// steps 20, 30, 20 an open path shares the spare 30 over two gaps of 15, giving 10, 50 and 90. A
// closed path has three gaps of 10 and begins with half a gap, giving 15, 50 and 85. Steps longer
// than the path make the gap negative, and the characters overlap.
void CTypeAlign::SpaceCharacters(double length, const double* steps, double* distances) const {
    const int n = CharCount();
    if (n == 0) {
        return;
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += steps[i];
    }
    const bool closed = IsClosedPath();
    // One character on an open path has no gap to share: it starts where the path starts.
    const int gaps = closed ? n : n - 1;
    const double gap = gaps > 0 ? (length - sum) / gaps : 0.0;
    double running = closed ? gap / 2.0 : 0.0;
    for (int i = 0; i < n; ++i) {
        distances[i] = running + steps[i] / 2.0;
        running += steps[i] + gap;
    }
}

void CTypeAlign::PlaceOnCircle(const EllipseWalk& walk, double s, DPoint& position,
                               DPoint& direction) const {
    const DPoint& c = walk.centre;
    const double a0 = VectorAngle(walk.start.x - c.x, walk.start.y - c.y);
    const double sign = walk.reverse ? -1.0 : 1.0;
    // A circle of no size holds every character at its centre.
    const double phi = walk.rx > 0.0 ? a0 + sign * s / walk.rx : a0;
    position = {c.x + walk.rx * std::cos(phi), c.y - walk.rx * std::sin(phi)};
    // The tangent points counter-clockwise even when the walk is reversed. GetCharAngle relies on
    // this: at the top of preset 0 the tangent points left, and taking off pi brings the letter
    // upright.
    direction = {std::cos(phi + kPi / 2.0), -std::sin(phi + kPi / 2.0)};
}

void CTypeAlign::PlaceOnEllipse(const EllipseWalk& walk, double s, DPoint& position,
                                DPoint& direction) const {
    const DPoint& c = walk.centre;
    // A negative distance, possible on a closed path when the characters overlap, walks the
    // opposite way from the path's own direction.
    const double sign = (walk.reverse && s >= 0.0) || (!walk.reverse && s < 0.0) ? -1.0 : 1.0;
    const double step = sign * kPi / 720.0;
    double phi = VectorAngle(walk.start.x - c.x, walk.start.y - c.y);
    DPoint last{walk.start.x - c.x, walk.start.y - c.y};
    // The walk repeats itself every turn, so only the part of the distance beyond whole turns
    // is walked: a far-off distance ends as soon as a near one, and an ellipse flattened to
    // nothing, which never adds length, ends after one turn.
    double perimeter = 0.0;
    for (int k = 1; k <= 1440; ++k) {
        perimeter += Distance(EllipsePoint((k - 1) * kPi / 720.0, walk.rx, walk.ry),
                              EllipsePoint(k * kPi / 720.0, walk.rx, walk.ry));
    }
    const double target = perimeter > 1e-9 ? std::fmod(std::fabs(s), perimeter) : 0.0;
    double sum = 0.0;
    // Walks in steps of a quarter degree until the chords add up to the target. The position is
    // the end of the step that reaches it, not a point interpolated within the step; even a target
    // of 0 takes one step.
    for (int k = 0; k < 1440; ++k) {
        phi += step;
        const DPoint p = EllipsePoint(phi, walk.rx, walk.ry);
        sum += Distance(last, p);
        last = p;
        if (sum >= target) {
            break;
        }
    }
    position = {c.x + last.x, c.y + last.y};
    const double rx2 = walk.rx * walk.rx;
    const double ry2 = walk.ry * walk.ry;
    double kx = 1.0;
    double ky = 1.0;
    // The tangent of an ellipse is not at right angles to the radius, so one component is scaled
    // by the ratio of the squared radii. With rx = 100 and ry = 50, kx is 0.25, and at 45 degrees
    // the direction is about (-0.71, -0.18). Dividing by the larger square keeps the factor at 1
    // or less. The vector is not of unit length, but only its angle is used.
    if (walk.rx < walk.ry) {
        ky = rx2 / ry2;
    } else {
        kx = ry2 / rx2;
    }
    direction = {-std::sin(phi) * ky, -std::cos(phi) * kx};
}

void CTypeAlign::PlaceCharacters(const double* distances, DPoint* positions,
                                 DPoint* directions) const {
    const int n = CharCount();
    switch (m_pathKind) {
    case PathLine: {
        const double len = Distance(m_line[0], m_line[1]);
        // A line of practically no length would divide by zero; a zero direction instead puts
        // every character on its start point.
        const DPoint u = len < 1e-6 ? DPoint{}
                                    : DPoint{(m_line[1].x - m_line[0].x) / len,
                                             (m_line[1].y - m_line[0].y) / len};
        for (int i = 0; i < n; ++i) {
            positions[i] = {m_line[0].x + distances[i] * u.x, m_line[0].y + distances[i] * u.y};
            directions[i] = u;
        }
        break;
    }
    case PathBezier: {
        const double x[4] = {m_curve[0].x, m_curve[1].x, m_curve[2].x, m_curve[3].x};
        const double y[4] = {m_curve[0].y, m_curve[1].y, m_curve[2].y, m_curve[3].y};
        for (int i = 0; i < n; ++i) {
            BezierPointAtLength(x, y, distances[i], &positions[i].x, &positions[i].y);
            // The tangent needs the curve parameter, not the length, so it is recovered from the
            // point just found. The derivative is left unnormalised, which is enough for the
            // angle.
            const double t = BezierParamOfPoint(x, y, positions[i].x, positions[i].y);
            directions[i] = {EvalBezierDerivative(x, t), EvalBezierDerivative(y, t)};
        }
        break;
    }
    case PathArc:
    case PathEllipse: {
        const EllipseWalk walk = MakeWalk();
        // Radii that differ by 1 % of their mean or less count as a circle of radius rx: 100 and
        // 100.5 differ by 0.5 %, while 100 and 102 differ by about 2 % and take the stepwise walk.
        // Testing for inequality first avoids 0 / 0 when both radii are zero.
        const bool ellipse =
            walk.rx != walk.ry && std::fabs(walk.rx - walk.ry) * 2.0 / (walk.rx + walk.ry) > 0.01;
        for (int i = 0; i < n; ++i) {
            if (ellipse) {
                PlaceOnEllipse(walk, distances[i], positions[i], directions[i]);
            } else {
                PlaceOnCircle(walk, distances[i], positions[i], directions[i]);
            }
        }
        break;
    }
    default:
        break;
    }
}

// Turns a path direction into the character's rotation in radians. Orientation 1 keeps every
// character upright. The y component is negated because y grows downwards.
double CTypeAlign::GetCharAngle(DPoint direction) const {
    if (m_style.crossOrientation == 1) {
        return 0.0;
    }
    double a = std::atan2(-direction.y, direction.x);
    if (a < 0.0) {
        a += 2 * kPi;
    }
    const bool h = IsHorizontal();
    // Takes off the angle that counts as upright for the path. Vertical text on a straight line
    // runs down, direction (0, 1), which is 270 degrees, and 270 - 270 leaves it unturned. On the
    // reversed presets the tangent points against the reading direction, so the reference differs
    // by half a turn.
    if (Preset() == 0 || Preset() == 2) {
        return h ? a - kPi : a - kPi / 2.0;
    }
    return h ? a : a - 3.0 * kPi / 2.0;
}

DPoint CTypeAlign::GetCharCentre(double height, DPoint position, double angle, double e,
                                 double f) const {
    // Horizontal text ignores e and lifts the centre by half the height: height 20 and f = 4 give
    // v = -6, which is 6 above the position at angle 0 and 6 to its left at 90 degrees. Vertical
    // text uses both offsets as given.
    const double u = IsHorizontal() ? 0.0 : e;
    const double v = IsHorizontal() ? f - height / 2.0 : f;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {position.x + u * c + v * s, position.y + v * c - u * s};
}

// Sets m_size and m_layoutOffset from the union of the turned character boxes. If corners is
// given, it must have room for four points per character and receives them before they are joined.
void CTypeAlign::ComputeCharBoxes(const double* advances, const double* emSizes,
                                  const DPoint* positions, const DPoint* directions,
                                  DPoint* corners) {
    const int n = CharCount();
    DRect box;
    for (int i = 0; i < n; ++i) {
        const double w = advances[i];
        const double h = emSizes[i];
        const double d = m_style.descents[i];
        const DPoint& p = positions[i];
        const double left =
            IsHorizontal() ? p.x - w / 2.0 : p.x + m_style.measuredWidth / 2.0 - w / 2.0;
        // In horizontal text the position lies near the foot of the letter: an em size of 20, a
        // descent of 4 and p.y = 100 give a top of 84, and 1.2 x 20 puts the bottom at 108.
        // Vertical text is centred on the position instead.
        const double top = IsHorizontal() ? p.y - h + d : p.y - h / 2.0 + d;
        DPoint c[4];
        RectToCorners(left, top, left + w, top + 1.2 * h, c);
        RotatePoints(GetCharAngle(directions[i]), p.x, p.y, c, 4);
        if (corners != nullptr) {
            std::copy(c, c + 4, corners + 4 * i);
        }
        DRect charBox;
        GetPointsBoundingBox(&charBox, c, 4);
        // The first box is taken over whole, so that the initial value of box does not stretch the
        // union.
        if (i == 0) {
            box = charBox;
        } else {
            const DRect sofar = box;
            box.UnionRect(sofar, charBox);
        }
    }
    // Text round a whole ellipse is centred on the ellipse rather than on its own boxes, which may
    // be spread unevenly. The size stays: a width of 120 about a centre at x = 100 runs from 40 to
    // 160.
    if (n > 0 && m_pathKind == PathEllipse) {
        const DRect e = Normalized(m_ellipseBox);
        const double w = box.right - box.left;
        const double h = box.bottom - box.top;
        box.left = (e.left + e.right) / 2.0 - w / 2.0;
        box.top = (e.top + e.bottom) / 2.0 - h / 2.0;
        box.right = box.left + w;
        box.bottom = box.top + h;
    }
    m_size = {box.right - box.left, box.bottom - box.top};
    // Adding this offset to path coordinates moves the box's top left corner to (0, 0).
    m_layoutOffset = {-box.left, -box.top};
}

// Fills the parameters in the order they depend on each other: steps, distances along the path,
// then points and tangents. Horizontal text advances by character widths, vertical text by em
// sizes.
void CTypeAlign::Place(const CArtShared& shared, TypeAlignDrawParams& params) const {
    params.count = CharCount();
    shared.GetCharSteps(params.advances, params.emSizes, &m_style);
    double distances[ArtTextStyle::kMaxChars] = {};
    SpaceCharacters(GetPathLength(), IsHorizontal() ? params.advances : params.emSizes, distances);
    PlaceCharacters(distances, params.positions, params.directions);
}

void CTypeAlign::Layout(CDC* /*dc*/) {
    const CArtShared shared(m_scale);
    TypeAlignDrawParams params;
    Place(shared, params);
    // The boxes must be computed first, since Measure3D starts from the m_size and m_layoutOffset
    // they set. If the corner buffer cannot be allocated, the code falls through to the flat
    // layout, and the display size is that of the text without extrusion.
    if (m_style.extrusionOn) {
        // Room for the front and the back of every character's four corners.
        std::unique_ptr<DPoint[]> corners(new (std::nothrow) DPoint[8 * ArtTextStyle::kMaxChars]);
        if (corners != nullptr) {
            ComputeCharBoxes(params.advances, params.emSizes, params.positions, params.directions,
                             corners.get());
            Measure3D(corners.get(), params.count);
            m_displaySize = m_extent3D;
            return;
        }
    }
    ComputeCharBoxes(params.advances, params.emSizes, params.positions, params.directions, nullptr);
    m_displaySize = m_size;
    m_extent3D = m_size;
}

// Treats every character box as a closed contour of four points, so 3 characters make 12 points in
// 3 contours. The corner buffer is also the output and needs twice that many places. Without
// characters the extent stays the flat size and the offset is zero.
void CTypeAlign::Measure3D(DPoint* corners, int count) {
    m_extent3D = m_size;
    if (count == 0) {
        m_offset3D = {};
        return;
    }
    int sizes[ArtTextStyle::kMaxChars];
    std::fill(sizes, sizes + count, 4);
    int total = 4 * count;
    int contours = count;
    CText3D extrusion;
    // The frame's corner is the layout offset negated, which is the left and top of the flat box.
    // m_extent3D goes in as the flat size and comes back as the extruded one. The temporary object
    // keeps its default rotation and mirror, so the part's own angle does not enter this
    // measurement.
    m_offset3D = extrusion.MeasureExtent(&m_style, -m_layoutOffset.x, -m_layoutOffset.y,
                                         &m_extent3D, corners, &total, sizes, &contours);
}
