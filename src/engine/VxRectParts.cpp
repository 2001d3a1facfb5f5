/*
 * Holds a rectangular frame as two opposite corners without rotation, an angle and flip bits, plus
 * a second copy of the corners turned about their centre. Scaling, resizing and rotating edit the
 * turned copy from GetDrawPoints, then CommitDrawPoints turns it back, sorts the corners and
 * rebuilds the copy. SetAngle goes the other way, from the stored corners to the turned ones. The
 * feedback methods compute the same geometry on local copies and leave the part unchanged.
 */
#include "engine/VxRectParts.h"

#include "engine/FrameHandles.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

// Lets an archive create the part from its class name, which needs the default constructor below.
IMPLEMENT_SERIAL(CVxRectParts, CVxParts, VERSIONABLE_SCHEMA | 0)

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// At angle zero the point comes back exactly, without the rounding a turn would add.
DPoint Turned(DPoint p, double radians, const DPoint& about) {
    if (radians != 0.0) {
        RotatePoint(radians, about.x, about.y, p);
    }
    return p;
}

// Turning through the polar form leaves traces of rounding; a side shorter than this is none.
constexpr double kNoSize = 1e-9;

// For two points this is their midpoint, which a turn about it leaves in place. The stored pair
// and the turned pair therefore give the same centre, and a turn can be undone from either.
DPoint BoxCentre(const DPoint* pts, int n) {
    DRect box;
    GetPointsBoundingBox(&box, pts, n);
    return CenterOfDRect(box);
}

} // namespace

CVxRectParts::CVxRectParts() {
    // Two corners at the origin rather than none, so that a new part already has the point count
    // the frame code expects.
    const DPoint origin[2] = {};
    SetPoints(origin, 2);
    UpdateDrawPoints();
}

CVxRectParts::CVxRectParts(const CVxRectParts& other)
    : CVxParts(other), m_angle(other.m_angle), m_flips(other.m_flips) {
    // The turned corners are not taken from other but worked out again, so each part owns its own
    // array.
    UpdateDrawPoints();
}

CVxRectParts::~CVxRectParts() {
    m_drawPoints.reset();
}

void CVxRectParts::Serialize(CArchive& ar) {
    CVxParts::Serialize(ar);
    if (ar.IsStoring()) {
        // The angle, a double, and then the flips, a short, follow the base data; loading must
        // read the same types in the same order.
        ar << m_angle << m_flips;
        return;
    }
    // Every frame is two corners; anything else in a file is damage the frame code cannot hold.
    if (m_pointCount != 2) {
        // The base has already taken in the points by now, so they are dropped before the throw
        // and no half-read frame stays behind.
        ClearGeometry();
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    double angle = 0.0;
    short flips = 0;
    ar >> angle >> flips;
    // Infinity and NaN cannot be brought into a range, so they are turned away before the
    // normalizing below.
    if (!std::isfinite(angle)) {
        ClearGeometry();
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    // Frames keep their angle in [0, 360); a damaged file's far-off angle would overflow the
    // turn into radians and leave every corner undefined.
    m_angle = NormalizeAngle360(angle);
    m_flips = flips;
    // UpdateDrawPoints reuses an array it finds, so the old one goes first and a new one is made
    // for the points just read.
    m_drawPoints.reset();
    UpdateDrawPoints();
}

void CVxRectParts::ClearGeometry() {
    CVxParts::ClearGeometry();
    m_drawPoints.reset();
}

// Callers write through this pointer, and their edit reaches the stored corners only through
// CommitDrawPoints. After ClearGeometry there is no turned copy, and the base's own points are
// returned.
DPoint* CVxRectParts::GetDrawPoints() {
    return m_drawPoints != nullptr ? m_drawPoints.get() : m_points.get();
}

void CVxRectParts::UpdateDrawPoints() {
    if (m_pointCount == 0) {
        m_drawPoints.reset();
        return;
    }
    // The array is sized only when it is made. Whoever changes the number of points must reset it
    // first, or the copy below could run past its end.
    if (m_drawPoints == nullptr) {
        m_drawPoints = std::make_unique<DPoint[]>(static_cast<size_t>(m_pointCount));
    }
    std::copy(m_points.get(), m_points.get() + m_pointCount, m_drawPoints.get());
    if (m_angle != 0.0) {
        // A frame from (0,0) to (4,2) has its centre at (2,1); at 90 degrees its turned corners
        // are (3,-1) and (1,3), the order depending on the direction of the turn.
        const DPoint c = BoxCentre(m_points.get(), m_pointCount);
        RotatePoints(Radians(m_angle), c.x, c.y, m_drawPoints.get(), m_pointCount);
    }
}

int CVxRectParts::CommitDrawPoints(int rebuild) {
    if (m_pointCount < 2) {
        return 1;
    }
    if (m_drawPoints != nullptr) {
        std::copy(m_drawPoints.get(), m_drawPoints.get() + m_pointCount, m_points.get());
        if (m_angle != 0.0) {
            // The centre comes from the turned corners, since an edit may have moved them while
            // m_points was still old. Turned corners (3,-1) and (1,3) at 90 degrees go back to
            // (0,0) and (4,2).
            const DPoint c = BoxCentre(m_drawPoints.get(), m_pointCount);
            RotatePoints(-Radians(m_angle), c.x, c.y, m_points.get(), m_pointCount);
        }
    }
    // A drag past the opposite side leaves the corners crossed. Each axis is sorted by itself, so
    // (5,1) and (2,4) become (2,1) and (5,4).
    if (m_points[1].x < m_points[0].x) {
        std::swap(m_points[0].x, m_points[1].x);
    }
    if (m_points[1].y < m_points[0].y) {
        std::swap(m_points[0].y, m_points[1].y);
    }
    // Sorting may have changed which diagonal the two points span, so the turned copy is derived
    // again from the sorted corners.
    if (rebuild != 0) {
        UpdateDrawPoints();
    }
    return 1;
}

void CVxRectParts::GetFrameCorners(DPoint out[4], double margin) {
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    // The margin is added before the turn, so it runs along the frame's own sides at any angle.
    box.InflateRect(margin, margin);
    if (m_drawPoints == nullptr && m_angle == 0.0) {
        RectToCorners(box.left, box.top, box.right, box.bottom, out);
        return;
    }
    m_turnedCorners.Corners(Radians(m_angle), box, out);
}

int CVxRectParts::SetAngle(double degrees) {
    if (IsLocked()) {
        return 0;
    }
    m_angle = NormalizeAngle360(degrees);
    UpdateDrawPoints();
    // The turned corners were made from the stored ones just above, so no rebuild is asked for.
    return CommitDrawPoints(0);
}

void CVxRectParts::AddPoint(double x, double y) {
    // The second corner lies one unit right and one unit lower in y. This pair is not committed,
    // because sorting would swap the y values and IsCreationFrame would no longer know it.
    const DPoint frame[2] = {{x, y}, {x + 1.0, y - 1.0}};
    SetPoints(frame, 2);
    m_angle = 0.0;
    m_drawPoints.reset();
    UpdateDrawPoints();
}

// Unequal factors along the page axes would skew a turned frame, so unless it can be edited freely
// both axes take the smaller one: 2 and 1.5 scale by 1.5. A null env uses the factors as given.
void CVxRectParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    DPoint* pts = GetDrawPoints();
    if (env != nullptr && !CanEditFreely(env)) {
        const double s = std::min(sx, sy);
        ScalePoints(ax, ay, pts, s, s);
    } else {
        ScalePoints(ax, ay, pts, sx, sy);
    }
    CommitDrawPoints(1);
}

bool CVxRectParts::IsCreationFrame() const {
    // The exact comparison works because AddPoint forms the corner with the same sums. Once
    // committed, the first y is not greater than the second, so a frame passes this test only
    // before its first edit.
    return m_angle == 0.0 && m_pointCount == 2 && m_points[1].x == m_points[0].x + 1.0 &&
           m_points[1].y == m_points[0].y - 1.0;
}

// Works out where a drag would put the turned corners without storing them, so that the real
// resize and its feedback share the arithmetic. It returns false and leaves out alone for a handle
// outside 0 to 7.
bool CVxRectParts::ResizedDrawPoints(int handle, double dx, double dy, bool creation,
                                     DPoint out[2]) {
    if (handle < 0 || handle > 7 || m_pointCount != 2) {
        return false;
    }
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    // Even handles are corners and odd ones sides. Halving gives the corner that moves, and the
    // anchor is the one opposite: handles 2 and 3 both move corner 1 and hold corner 3.
    static constexpr int kDragged[4] = {0, 1, 2, 3};
    static constexpr int kAnchor[4] = {2, 3, 0, 1};
    const DPoint d = c[kDragged[handle / 2]];
    DPoint a = c[kAnchor[handle / 2]];
    const double turn = Radians(m_angle);
    double sx = 1.0;
    double sy = 1.0;
    if (creation) {
        a = c[3];
        // The new frame measures one unit each way, so the drag itself is the factor: with a
        // corner handle, dx 30 and dy -20 give a frame 30 by 20.
        sx = dx;
        sy = -dy;
    } else {
        // Both the old and the moved corner are turned back about the anchor, so the drag is
        // measured along the frame's sides. With the anchor at x 0, a corner going from 10 to 15
        // gives sx 1.5; going to -5 gives -0.5, a crossed frame that the commit sorts.
        const DPoint o = Turned(d, -turn, a);
        const DPoint m = Turned({d.x + dx, d.y + dy}, -turn, a);
        // A frame of no width (or height) has no factor along that axis: it keeps its size
        // there instead of dividing by zero.
        if (std::abs(a.x - o.x) > kNoSize) {
            sx = (a.x - m.x) / (a.x - o.x);
        }
        if (std::abs(a.y - o.y) > kNoSize) {
            sy = (a.y - m.y) / (a.y - o.y);
        }
    }
    // A side handle moves one axis only: 1 and 5 change the height, 3 and 7 the width.
    if (handle == 1 || handle == 5) {
        sx = 1.0;
    } else if (handle == 3 || handle == 7) {
        sy = 1.0;
    }
    const DPoint* pts = GetDrawPoints();
    out[0] = pts[0];
    out[1] = pts[1];
    // The corners are turned back, scaled and turned again about the anchor, which therefore stays
    // where it is on the page.
    RotatePoints(-turn, a.x, a.y, out, 2);
    for (int i = 0; i < 2; ++i) {
        out[i].x = a.x + sx * (out[i].x - a.x);
        out[i].y = a.y + sy * (out[i].y - a.y);
    }
    RotatePoints(turn, a.x, a.y, out, 2);
    return true;
}

void CVxRectParts::ResizeByHandle(CVxEventDefine* /*env*/, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    DPoint resized[2];
    if (!ResizedDrawPoints(handle, dx, dy, IsCreationFrame(), resized)) {
        return;
    }
    DPoint* pts = GetDrawPoints();
    pts[0] = resized[0];
    pts[1] = resized[1];
    CommitDrawPoints(1);
}

int CVxRectParts::RotateBy(double degrees, const DPoint* centre) {
    if (IsLocked()) {
        return 0;
    }
    if (m_pointCount > 1) {
        const DPoint q = centre != nullptr ? *centre : BoxCentre(m_points.get(), m_pointCount);
        DPoint* pts = GetDrawPoints();
        // Undoing the old angle and applying the new one about the same point carries the frame
        // round it by degrees. The angle wraps: 350 plus 20 gives 10.
        RotatePoints(-Radians(m_angle), q.x, q.y, pts, m_pointCount);
        m_angle = NormalizeAngle360(m_angle + degrees);
        RotatePoints(Radians(m_angle), q.x, q.y, pts, m_pointCount);
    }
    return CommitDrawPoints(1);
}

int CVxRectParts::RotateFrameAboutCentre(CVxEventDefine* /*env*/, double degrees,
                                         const DPoint* centre) {
    if (IsLocked()) {
        return 0;
    }
    if (m_pointCount > 1) {
        const DPoint q = centre != nullptr ? *centre : BoxCentre(m_points.get(), m_pointCount);
        // With exactly one of the two flip bits set the angle counts the other way, so degrees is
        // subtracted.
        const bool mirroredOnce = (m_flips & 3) == 1 || (m_flips & 3) == 2;
        DPoint* pts = GetDrawPoints();
        RotatePoints(-Radians(m_angle), q.x, q.y, pts, m_pointCount);
        m_angle = NormalizeAngle360(mirroredOnce ? m_angle - degrees : m_angle + degrees);
        // A half turn together with both mirrorings shows the same picture as none of them, so the
        // pair is folded away. Angle 170 with both bits set, turned by 10, ends at 0 with both
        // cleared.
        if (m_angle == 180.0 && (m_flips & 3) == 3) {
            m_angle = 0.0;
            m_flips = static_cast<short>(m_flips & ~3);
        }
        RotatePoints(Radians(m_angle), q.x, q.y, pts, m_pointCount);
    }
    return CommitDrawPoints(1);
}

void CVxRectParts::RestoreStandardRatio() {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    // The frame's own sides are measured and scaled in the frame's own axes, so that a turned
    // frame becomes a square turned the same way, about its first corner.
    DRect frame;
    GetPointsBoundingBox(&frame, m_points.get(), m_pointCount);
    double sx = 1.0;
    double sy = 1.0;
    SquaringFactors(frame.right - frame.left, frame.bottom - frame.top, sx, sy);
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    const double turn = Radians(m_angle);
    DPoint* pts = GetDrawPoints();
    // All three steps use the first corner as their fixed point, so it keeps its place while the
    // sides change.
    RotatePoints(-turn, c[0].x, c[0].y, pts, m_pointCount);
    ScalePoints(c[0].x, c[0].y, pts, sx, sy);
    RotatePoints(turn, c[0].x, c[0].y, pts, m_pointCount);
    CommitDrawPoints(1);
}

void CVxRectParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    // Bit 1 is the horizontal flip and bit 2 the other one; flipping twice restores the part, and
    // higher bits are kept.
    m_flips = static_cast<short>(m_flips ^ (horizontal != 0 ? 1 : 2));
}

int CVxRectParts::FlipWithFold(int horizontal) {
    m_flips = static_cast<short>(m_flips ^ (horizontal != 0 ? 1 : 2));
    if (m_angle == 180.0 && (m_flips & 3) == 3) {
        m_angle = 0.0;
        m_flips = static_cast<short>(m_flips & ~3);
        // The stored corners do not depend on the angle, so only the turned copy has to follow.
        UpdateDrawPoints();
    }
    return 1;
}

int CVxRectParts::GetHandleCount(CVxEventDefine* env) {
    return CanEditFreely(env) ? 8 : 4;
}

DPoint* CVxRectParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    *out = FrameOrCornerHandlePoint(c, CanEditFreely(env), handle);
    return out;
}

// Without an env, only an unturned frame counts as free.
bool CVxRectParts::CanEditFreely(CVxEventDefine* env) {
    return (env != nullptr && env->IsPointEditMode(this) != 0) || m_angle == 0.0;
}

// Expects turned corners. It turns them back about their own midpoint, because the frame's width
// and height can be read from the diagonal only when its sides lie along the axes.
void CVxRectParts::FeedbackFrame(const DPoint pts[2], DPoint out[4]) const {
    DPoint copy[2] = {pts[0], pts[1]};
    const DPoint c = BoxCentre(copy, 2);
    RotatePoints(-Radians(m_angle), c.x, c.y, copy, 2);
    DRect box;
    GetPointsBoundingBox(&box, copy, 2);
    RotatedRectCorners(Radians(m_angle), box.left, box.top, box.right, box.bottom, out);
}

void CVxRectParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    DPoint resized[2];
    if (!ResizedDrawPoints(handle, dx, dy, false, resized)) {
        return;
    }
    DPoint corners[4];
    FeedbackFrame(resized, corners);
    DrawClosedXorFeedback(env, corners);
}

void CVxRectParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                     double ay) {
    if (m_pointCount != 2) {
        return;
    }
    const double s = std::min(sx, sy);
    const DPoint* pts = GetDrawPoints();
    DPoint scaled[2];
    for (int i = 0; i < 2; ++i) {
        scaled[i] = {ax + s * (pts[i].x - ax), ay + s * (pts[i].y - ay)};
    }
    DPoint corners[4];
    FeedbackFrame(scaled, corners);
    DrawClosedXorFeedback(env, corners);
}

void CVxRectParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (m_pointCount < 2) {
        return;
    }
    // A copy is turned, so the part keeps its angle while the preview shows the angle with degrees
    // added.
    DPoint copy[2] = {GetDrawPoints()[0], GetDrawPoints()[1]};
    const DPoint c = BoxCentre(copy, 2);
    RotatePoints(-Radians(m_angle), c.x, c.y, copy, 2);
    RotatePoints(Radians(m_angle + degrees), c.x, c.y, copy, 2);
    DPoint corners[4];
    RotatedRectFromDiagonal(Radians(m_angle + degrees), copy, corners, true);
    DrawClosedXorFeedback(env, corners);
}

void CVxRectParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    // A hidden part is skipped on the screen but still drawn when the context is printing.
    if (!IsVisible() && !dc->IsPrinting()) {
        return;
    }
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    POINT pts[5];
    ClosedFramePoints(c, pts);
    // Polygon closes the figure itself and takes four points; the fifth repeats the start for the
    // outline.
    dc->Polygon(pts, 4);
    DrawFrameOutline(dc, pts);
}

void CVxRectParts::DrawOutline(CDC* dc, const DPoint* /*extra*/) {
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    POINT pts[5];
    ClosedFramePoints(c, pts);
    DrawFrameOutline(dc, pts);
}

// The first matching pair decides and its result is not looked up again: with pairs 1 to 2 and 2
// to 3, colour 1 becomes 2. A colour without a pair, or a null map, comes back unchanged.
COLORREF CVxRectParts::MapColour(const ColourMap* map, COLORREF colour) {
    if (map != nullptr) {
        for (const ColourPair& pair : *map) {
            if (static_cast<COLORREF>(pair.oldColour) == colour) {
                return static_cast<COLORREF>(pair.newColour);
            }
        }
    }
    return colour;
}

// The caller owns the copy. A derived class needs its own override, or it would be copied as a
// plain frame.
CVxParts* CVxRectParts::Clone() const {
    return new CVxRectParts(*this);
}
