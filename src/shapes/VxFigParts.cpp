/*
 * Turns a two-point frame, an angle and a kind number into a drawn and editable figure. DrawShape
 * alone maps the kind to a drawing call, so painting, shadow, outline and drag feedback agree on
 * the shape. Draw goes through DrawWith, which paints the shadow first, swaps in printing colours
 * for the length of the call, then draws directly or hands ShapeRender a callback. The sector
 * kinds are built in steps counted by m_clicks: the frame, then the start direction in point2,
 * then the end direction in point3.
 */
#include "shapes/VxFigParts.h"

#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/VxEventDefine.h"
#include "engine/VxFDC.h"
#include "engine/XorFeedback.h"
#include "images/OutputGammaSource.h"
#include "images/ShapeRender.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "shapes/VxLineParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CVxFigParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// The least margin asked for around an offscreen render; a wider stroke or a shadow raises it in
// GetPaintCorners.
constexpr double kPaintMargin = 5.0;
// A figure sheet allows 3..60 corners; a file may say anything, so the buffer is bounded.
constexpr int kMaxCorners = 1000;

// m_angle is kept in degrees and goes to CVxFDC as it is, but the point rotation helpers take
// radians.
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Both the buffer size in DrawShape and the loop in MakePolygonPoints take the count from here, so
// they cannot disagree. A count of -4 gives 0 vertices and 5000 gives 1000.
int CornerCount(const SectorGeometry& g) {
    return std::clamp(g.count, 0, kMaxCorners);
}

} // namespace

// A new figure's shadow fill is the empty fill.
CVxFigParts::CVxFigParts() : CVxStrokeParts(FillAttr{}) {}

// m_fillImage and m_clicks are left out and take their defaults, null and 0, so destroying a copy
// does not release the original's picture. A new member has to be added to this list by hand or
// copies will lose it.
CVxFigParts::CVxFigParts(const CVxFigParts& other)
    : CVxStrokeParts(other), m_fill(other.m_fill), m_geometry(other.m_geometry),
      m_kind(other.m_kind) {}

CVxFigParts::~CVxFigParts() {
    ReleaseFillImage();
}

void CVxFigParts::SetFillImage(CVxImageItem* item) {
    HoldPicture(m_fillImage, item);
}

void CVxFigParts::ReleaseFillImage() {
    ReleasePicture(m_fillImage);
}

// Reading must follow the writing order exactly: frame, stroke, fill, geometry, kind, picture,
// shadow.
void CVxFigParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (!ar.IsStoring()) {
        // The picture held so far belongs to the old contents, so it is let go before the new
        // fields are read.
        ReleaseFillImage();
    }
    SerializeStroke(ar);
    if (ar.IsStoring()) {
        WriteFillAttr(ar, m_fill);
        WriteSectorGeometry(ar, m_geometry);
        ar << m_kind;
    } else {
        ReadFillAttr(ar, m_fill);
        ReadSectorGeometry(ar, m_geometry);
        ar >> m_kind;
    }
    // This has to follow the fill, because the fill type just read is handed to the picture step.
    SerializeFillPicture(ar, m_fill.type, m_fillImage);
    SerializeShadowFields(ar);
}

// The frame before turning: m_angle is not applied, so callers that need the turned frame rotate
// about this box's centre.
DRect CVxFigParts::FrameBox() const {
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    return box;
}

// Scales the offset from the centre to a fixed length: a point 30 right of and 40 below the centre
// gives (600, 800). The centre itself has no direction, so it yields (0, 100), because (0, 0)
// means "not set yet" to DrawShape.
DPoint CVxFigParts::DirectionFromPoint(const DPoint& p) const {
    const DPoint c = CenterOfDRect(FrameBox());
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    if (dx == 0.0 && dy == 0.0) {
        return DPoint{0.0, 100.0};
    }
    const double d = std::hypot(dx, dy);
    return DPoint{1000.0 * dx / d, 1000.0 * dy / d};
}

// point1 holds the corner radii as percentages of half the width and half the height. In a box 200
// wide, a point1.x of 20 puts the handle 20 in from the left edge; the clamp keeps it between the
// edge and the middle. The point is then turned with the frame.
DPoint CVxFigParts::GetRadiusHandlePoint() const {
    const DRect box = FrameBox();
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    const double rx = std::clamp(w / 2.0 * m_geometry.point1.x / 100.0, 0.0, w / 2.0);
    const double ry = std::clamp(h / 2.0 * m_geometry.point1.y / 100.0, 0.0, h / 2.0);
    DPoint p{box.left + rx, box.top + ry};
    if (m_angle != 0.0) {
        const DPoint c = CenterOfDRect(box);
        RotatePoint(Radians(m_angle), c.x, c.y, p);
    }
    return p;
}

void CVxFigParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    // With a negative handle, dx and dy are a position and not an offset. It fixes the end
    // direction of a sector, and clearing m_clicks ends the creation steps.
    if (handle < 0) {
        m_geometry.point3 = DirectionFromPoint(DPoint{dx, dy});
        m_clicks = 0;
        return;
    }
    if (handle == 8 && m_kind == kRoundRect && env != nullptr && env->IsPointEditMode(this)) {
        if (IsLocked()) {
            return;
        }
        const DRect box = FrameBox();
        DPoint p = GetRadiusHandlePoint();
        p.x += dx;
        p.y += dy;
        // The dragged point is turned back into the upright frame, so that the percentages below
        // are measured along the box's own sides.
        if (m_angle != 0.0) {
            const DPoint c = CenterOfDRect(box);
            RotatePoint(-Radians(m_angle), c.x, c.y, p);
        }
        const double w = box.right - box.left;
        const double h = box.bottom - box.top;
        // A box without width or height has no radius to take.
        if (w != 0.0) {
            // The inverse of GetRadiusHandlePoint: 20 in from the left of a box 200 wide gives 20
            // * 200 / 200 = 20 percent. Dragging past the middle stops at 100.
            m_geometry.point1.x = std::clamp((p.x - box.left) * 200.0 / w, 0.0, 100.0);
        }
        if (h != 0.0) {
            m_geometry.point1.y = std::clamp((p.y - box.top) * 200.0 / h, 0.0, 100.0);
        }
        return;
    }
    CVxRectParts::ResizeByHandle(env, handle, dx, dy);
}

// Makes the frame square on its shorter side while the bounding box of the turned frame keeps its
// top left corner.
void CVxFigParts::RestoreStandardRatio() {
    if (m_pointCount != 2) {
        return;
    }
    DPoint before[4];
    GetFrameCorners(before, 0.0);
    DRect was;
    GetPointsBoundingBox(&was, before, 4);
    // A 100 by 60 frame becomes 60 by 60. The lower limit of 1 keeps a flat frame from collapsing
    // to a point.
    const double s =
        std::max(1.0, std::min(m_points[1].x - m_points[0].x, m_points[1].y - m_points[0].y));
    m_points[1] = DPoint{m_points[0].x + s, m_points[0].y + s};
    UpdateDrawPoints();
    DPoint after[4];
    GetFrameCorners(after, 0.0);
    DRect now;
    GetPointsBoundingBox(&now, after, 4);
    // Changing the size moves the centre the frame is turned about, so a turned frame drifts even
    // though its first point stayed put. This takes the drift back.
    MoveBy(was.left - now.left, was.top - now.top);
}

// Plain kinds mirror through the frame and the angle alone; sectors must also mirror their two
// directions.
void CVxFigParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    m_angle = NormalizeAngle360(m_angle);
    // Remembered before FlipWithFold, so that the test below is about the angle the figure had
    // when the flip began.
    const double angle = m_angle;
    FlipWithFold(horizontal);
    if (!IsSector()) {
        if (angle == 0.0) {
            return;
        }
        if (m_angle != 0.0) {
            if (horizontal) {
                m_angle = 360.0 - m_angle;
            } else {
                // Mirroring top to bottom equals a left-right mirror plus a half turn: 30 becomes
                // 150 and 200 becomes 340. The two cases keep the result from going negative.
                m_angle = m_angle <= 180.0 ? 180.0 - m_angle : 540.0 - m_angle;
            }
        }
        UpdateDrawPoints();
        return;
    }
    if (m_angle != 0.0) {
        m_angle = 360.0 - m_angle;
    }
    DPoint& start = m_geometry.point2;
    DPoint& end = m_geometry.point3;
    if (horizontal) {
        start.x = -start.x;
        end.x = -end.x;
    } else {
        start.y = -start.y;
        end.y = -end.y;
    }
    // A mirror reverses the sense in which the curve runs from start to end. Without the swap the
    // sector would cover the complementary part of the ellipse.
    std::swap(start, end);
    // Start and end have changed places, so an arrowhead on one end only must follow: 1 becomes 2
    // and 2 becomes 1. Other values do not depend on the order and stay.
    if (m_arrow.ends == 1 || m_arrow.ends == 2) {
        m_arrow.ends = 3 - m_arrow.ends;
    }
    UpdateDrawPoints();
}

// Once the frame of a sector stands, the next point gives the start direction and leaves the frame
// alone. Counting the click makes the drag feedback move on to the end direction.
void CVxFigParts::AddPoint(double x, double y) {
    if (IsSector() && m_clicks > 0) {
        m_geometry.point2 = DirectionFromPoint(DPoint{x, y});
        ++m_clicks;
        return;
    }
    CVxRectParts::AddPoint(x, y);
}

// Cycles fan, bow, arc and back to fan; the other kinds stay as they are.
void CVxFigParts::ToggleVariant() {
    if (IsSector()) {
        m_kind = m_kind == kArc ? kFan : m_kind + 1;
    }
}

// Four handles when free editing is not allowed, otherwise eight, plus a ninth with index 8 for
// the corner radius of a rounded rectangle in point edit mode.
int CVxFigParts::GetHandleCount(CVxEventDefine* env) {
    if (!CanEditFreely(env)) {
        return 4;
    }
    if (env != nullptr && env->IsPointEditMode(this) && m_kind == kRoundRect) {
        return 9;
    }
    return 8;
}

DPoint* CVxFigParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    if (handle == 8 && m_kind == kRoundRect && CanEditFreely(env)) {
        *out = GetRadiusHandlePoint();
        return out;
    }
    return CVxRectParts::GetHandlePoint(out, env, handle);
}

DPoint* CVxFigParts::GetOppositeHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    int n = GetHandleCount(env);
    // The radius handle has no opposite and is taken off the count, so that half of it is a whole
    // step round the frame: of eight handles, 1 faces 5; of four, 1 faces 3.
    if (n == 9) {
        n = 8;
    }
    return GetHandlePoint(out, env, (handle + n / 2) % n);
}

// A null env does more than ask: it moves the counter on, 0 to 1, 1 to 2 and 2 back to 0, and
// answers from the new value. With an env the counter is only read.
bool CVxFigParts::NeedsMoreClicks(CVxEventDefine* env) {
    if (!IsSector()) {
        return false;
    }
    if (env == nullptr) {
        m_clicks = m_clicks >= 2 ? 0 : m_clicks + 1;
    }
    return m_clicks > 0;
}

// Clearing both directions makes DrawShape show the whole ellipse again until a start direction is
// set.
void CVxFigParts::ResetCreation() {
    if (IsSector()) {
        m_clicks = 0;
        m_geometry.point2 = DPoint{};
        m_geometry.point3 = DPoint{};
    }
}

void CVxFigParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

// Only the frame and the angle are passed in. Kind and geometry come from the object itself, so a
// caller that previews another geometry has to put it into m_geometry first and restore it
// afterwards.
void CVxFigParts::DrawShapeFeedback(CVxEventDefine* env, const DPoint pts[2], double angle) {
    DRect box;
    GetPointsBoundingBox(&box, pts, 2);
    DrawXorFeedback(env, [&](CDC* dc) {
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetTrackingPen();
        DrawShape(fdc, box.left, box.top, box.right, box.bottom, angle, nullptr);
    });
}

void CVxFigParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                    double ay) {
    if (m_pointCount != 2) {
        return;
    }
    // The smaller factor serves both axes, which keeps the proportions: with 2 and 1.5, a point 10
    // right of the fixed point moves to 15 right of it.
    const double s = std::min(sx, sy);
    const DPoint scaled[2] = {{ax + s * (m_points[0].x - ax), ay + s * (m_points[0].y - ay)},
                              {ax + s * (m_points[1].x - ax), ay + s * (m_points[1].y - ay)}};
    DrawShapeFeedback(env, scaled, m_angle);
}

void CVxFigParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    if (m_pointCount != 2) {
        return;
    }
    if (handle < 0) {
        // The preview borrows m_geometry, since DrawShape reads the directions there. Before the
        // second click is counted the start direction follows the mouse, afterwards the end
        // direction.
        const SectorGeometry kept = m_geometry;
        const DPoint direction = DirectionFromPoint(DPoint{dx, dy});
        (m_clicks < 2 ? m_geometry.point2 : m_geometry.point3) = direction;
        DrawShapeFeedback(env, m_points.get(), m_angle);
        m_geometry = kept;
        return;
    }
    if (handle == 8 && m_kind == kRoundRect) {
        const SectorGeometry kept = m_geometry;
        ResizeByHandle(env, handle, dx, dy);
        DrawShapeFeedback(env, m_points.get(), m_angle);
        m_geometry = kept;
        return;
    }
    // The frame a resize by that handle would give, shown in the figure's shape.
    CVxFigParts resized(*this);
    // The qualified call skips this class's override, so only the frame of the temporary copy
    // changes. The copy holds no picture and can be dropped without releasing one.
    resized.CVxRectParts::ResizeByHandle(env, handle, dx, dy);
    resized.CommitDrawPoints(1);
    DrawShapeFeedback(env, resized.m_points.get(), resized.m_angle);
}

void CVxFigParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (m_pointCount == 2) {
        DrawShapeFeedback(env, m_points.get(), m_angle + degrees);
    }
}

void CVxFigParts::DrawOutline(CDC* dc, const DPoint* /*extra*/) {
    if (m_pointCount != 2) {
        return;
    }
    const DRect box = FrameBox();
    CVxFDC fdc(dc->GetSafeHdc());
    fdc.SetTrackingPen();
    DrawShape(fdc, box.left, box.top, box.right, box.bottom, m_angle, nullptr);
}

// Sets the vertices clockwise from the top, on the ellipse inside the box. A star doubles the
// count and puts the odd vertices on an inner ellipse at ratio percent: 5 corners give 10 vertices
// 36 degrees apart, and with a ratio of 40 a half width of 100 shrinks to 40 for the inner ones.
// Offsets are cut to whole units. A count of 0 writes nothing and returns 0.
int CVxFigParts::MakePolygonPoints(DPoint* out, double left, double top, double right,
                                   double bottom, double angle, const DPoint& centre) const {
    const bool star = m_geometry.value != 0;
    const int n = CornerCount(m_geometry) * (star ? 2 : 1);
    const double rx = (right - left) / 2.0;
    const double ry = (bottom - top) / 2.0;
    const double ix = rx * m_geometry.ratio / 100.0;
    const double iy = ry * m_geometry.ratio / 100.0;
    const DPoint m{(left + right) / 2.0, (top + bottom) / 2.0};
    for (int i = 0; i < n; ++i) {
        const double theta = i * 2.0 * std::numbers::pi / n;
        const bool inner = star && (i % 2) == 1;
        const double ax = inner ? ix : rx;
        const double ay = inner ? iy : ry;
        out[i] = DPoint{m.x + static_cast<int>(std::sin(theta) * ax),
                        m.y - static_cast<int>(std::cos(theta) * ay)};
    }
    // The vertices are symmetric about the vertical axis, so a half turn looks the same as a
    // top-to-bottom mirror. A turned figure is left out because Flip has already put that half
    // turn into its angle.
    if ((m_flips & 2) != 0 && angle == 0.0) {
        RotatePoints(std::numbers::pi, m.x, m.y, out, n);
    }
    if (angle != 0.0) {
        RotatePoints(Radians(angle), centre.x, centre.y, out, n);
    }
    return n;
}

// Null-safe only for centre; fdc must already carry its pen or attributes. An unknown kind draws
// nothing.
void CVxFigParts::DrawShape(CVxFDC& fdc, double l, double t, double r, double b, double angle,
                            const DPoint* centre) {
    const double w = r - l;
    const double h = b - t;
    const DPoint c = centre != nullptr ? *centre : DPoint{(l + r) / 2.0, (t + b) / 2.0};
    const DRect box{l, t, r, b};
    switch (m_kind) {
    case kRectangle:
        fdc.DrawRotatedRect(l, t, r, b, angle, c);
        break;
    case kRoundRect:
        // The full width and height of the corner ellipse, twice the distance shown by the radius
        // handle: 20 percent of a box 200 wide passes 40, for a radius of 20.
        fdc.DrawRoundRect(l, t, r, b, w * m_geometry.point1.x / 100.0,
                          h * m_geometry.point1.y / 100.0, angle, c);
        break;
    case kPolygon: {
        // Room for a star's doubled vertices, with one spare so that the buffer is not empty when
        // the count is 0.
        std::vector<DPoint> pts(static_cast<size_t>(2 * CornerCount(m_geometry)) + 1);
        const int n = MakePolygonPoints(pts.data(), l, t, r, b, angle, c);
        fdc.DrawPolygon(pts.data(), n, angle);
        break;
    }
    case kEllipse:
        fdc.DrawEllipse(l, t, r, b, angle, c);
        break;
    case kFan:
    case kBow:
    case kArc: {
        const DPoint& start = m_geometry.point2;
        const DPoint& end = m_geometry.point3;
        const bool startSet = start.x != 0.0 || start.y != 0.0;
        const bool endSet = end.x != 0.0 || end.y != 0.0;
        // A sector still being created has no directions and shows as the whole ellipse; with only
        // the start set, a pie whose two ends coincide shows that direction.
        if (!startSet && !endSet) {
            fdc.DrawEllipse(l, t, r, b, angle, c);
            break;
        }
        // Directions are 1000 long, so dividing by 2000 maps them to half the box and onto its
        // ellipse. In a box 200 by 100, (600, 800) lands 60 right of and 40 below the centre.
        const DPoint s{(l + r) / 2.0 + w * start.x / 2000.0, (t + b) / 2.0 + h * start.y / 2000.0};
        if (!endSet) {
            fdc.DrawPie(box, s, s, angle, c);
            break;
        }
        const DPoint e{(l + r) / 2.0 + w * end.x / 2000.0, (t + b) / 2.0 + h * end.y / 2000.0};
        if (m_kind == kFan) {
            fdc.DrawPie(box, s, e, angle, c);
        } else if (m_kind == kBow) {
            fdc.DrawChord(box, s, e, angle, c);
        } else {
            fdc.DrawArc(box, s, e, angle, c);
        }
        break;
    }
    default:
        break;
    }
}

// Only the arc shows arrowheads, so only its margin takes them into account. The other kinds need
// a little over half the line width: 6 for a width of 10.
double CVxFigParts::StrokeMargin() const {
    if (m_kind == kArc) {
        return CVxLineParts::StrokeMargin(m_line, m_arrow);
    }
    return m_line.width * 0.6;
}

// Grows the frame evenly on all sides until it also covers the shadow, using the larger offset and
// the longer side. A 200 by 100 frame with offsets of 10 and 5 percent grows by 20 plus the stroke
// margin.
void CVxFigParts::GetPaintCorners(DPoint out[4], double margin) {
    const double m = StrokeMargin();
    double extent = std::max(margin, m);
    if (m_shadow != 0) {
        double s = std::max(std::abs(m_shadowX), std::abs(m_shadowY));
        if (m_angle != 0.0) {
            // Shadow offsets run along the page, not the turned frame. Equal offsets both ways can
            // reach about 1.414 times as far along one of its sides, hence the factor just above
            // that.
            s *= 1.42;
        }
        const DRect box = FrameBox();
        const double l =
            s == 0.0 ? m : m + std::max(box.right - box.left, box.bottom - box.top) * s / 100.0;
        extent = std::max(margin, l);
    }
    GetFrameCorners(out, extent);
}

// With shift set, moves the frame by the shadow offsets instead of growing it to cover figure and
// shadow together, so the area stays smaller.
void CVxFigParts::GetShadowPaintCorners(int shift, DPoint out[4], double margin) {
    const double extent = std::max(margin, StrokeMargin());
    DRect box = FrameBox();
    if (shift) {
        const double dx = (box.right - box.left) * m_shadowX / 100.0;
        const double dy = (box.bottom - box.top) * m_shadowY / 100.0;
        box = DRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }
    box.InflateRect(extent, extent);
    RotatedRectCorners(Radians(m_angle), box.left, box.top, box.right, box.bottom, out);
}

CVxParts* CVxFigParts::Clone() const {
    return Clone(1);
}

CVxParts* CVxFigParts::Clone(int share) const {
    // The copy constructor leaves the picture null, so it can be assigned below without releasing
    // anything. The caller owns the copy.
    auto* copy = new CVxFigParts(*this);
    copy->m_fillImage = PictureForCopy(m_fillImage, share);
    return copy;
}

void CVxFigParts::CopyTo(CVxFigParts* target, int share) const {
    target->SetPoints(m_points.get(), m_pointCount);
    target->SetLocked(m_locked);
    target->m_flags = m_flags;
    target->extraValue = extraValue;
    target->ownerList = ownerList;
    target->noPrint = noPrint;
    target->transparency = transparency;
    target->edgeBlur = edgeBlur;
    target->m_angle = m_angle;
    target->m_flips = m_flips;
    target->UpdateDrawPoints();
    target->m_line = m_line;
    target->m_arrow = m_arrow;
    target->m_fill = m_fill;
    target->m_geometry = m_geometry;
    target->m_kind = m_kind;
    // The copy belongs to no group and is not in the middle of being created, whatever the
    // source's state.
    target->parentGroup = nullptr;
    target->m_clicks = 0;
    // The target may already hold a picture, which has to be let go before the pointer is
    // overwritten.
    target->ReleaseFillImage();
    target->m_fillImage = PictureForCopy(m_fillImage, share);
}

// The id decides what value points to, and nothing checks it: a FillAttr for 10, an int for 11 and
// 12. The result is 1 when the request was answered and 0 for a colour index other than 0 or 1;
// other ids go to the base.
int CVxFigParts::GetParam(int id, void* value, int extra) {
    switch (id) {
    case 10:
        *static_cast<FillAttr*>(value) = m_fill;
        return 1;
    case 11:
        *static_cast<int*>(value) = m_fill.type == 3 ? 3 : 2;
        return 1;
    case 12: {
        // The index comes in and the colour goes back in the same int.
        auto* io = static_cast<int*>(value);
        if (*io == 0) {
            *io = static_cast<int>(m_fill.colour1);
            return 1;
        }
        if (*io == 1) {
            *io = static_cast<int>(m_fill.colour2);
            return 1;
        }
        return 0;
    }
    default:
        return CVxStrokeParts::GetParam(id, value, extra);
    }
}

int CVxFigParts::SetParam(int id, const void* value, int extra) {
    switch (id) {
    case 10:
        m_fill = *static_cast<const FillAttr*>(value);
        return 1;
    case 13: {
        const auto* map = static_cast<const ColourMap*>(value);
        m_fill.colour1 = MapColour(map, m_fill.colour1);
        m_fill.colour2 = MapColour(map, m_fill.colour2);
        // The same map goes on to the base class, so this case must not return early after the
        // fill colours.
        return CVxStrokeParts::SetParam(id, value, extra);
    }
    case 40:
        m_geometry = *static_cast<const SectorGeometry*>(value);
        return 1;
    default:
        return CVxStrokeParts::SetParam(id, value, extra);
    }
}

// Writes handle only on a hit. The edges are half open, so a point on the right or bottom edge of
// a handle misses it.
int CVxFigParts::HitTestShapeHandle(double x, double y, int* handle, CVxEventDefine* env) {
    if (IsLocked() || env == nullptr) {
        return 0;
    }
    const int n = GetHandleCount(env);
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    DRect bounds;
    GetPointsBoundingBox(&bounds, corners, 4);
    const bool flat = static_cast<int>(bounds.top) == static_cast<int>(bounds.bottom);
    int found = -1;
    // Going down from the last handle lets the higher index win where two overlap, so the radius
    // handle comes before the frame handles. On a frame without height the search runs on and the
    // lowest index wins.
    for (int i = n - 1; i >= 0; --i) {
        DRect r;
        env->GetHandleRect(&r, this, i);
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) {
            found = i;
            if (!flat) {
                break;
            }
        }
    }
    if (found < 0) {
        return 0;
    }
    *handle = found;
    return 1;
}

void CVxFigParts::DrawWithoutLine(CDC* dc, const PartDrawOptions* options) {
    // The style is put back on every way out, so the figure itself is unchanged after the call.
    const RestoreOnExit<int> keep(m_line.style);
    m_line.style = 0;
    Draw(dc, options);
}

void CVxFigParts::DrawWithoutFill(CDC* dc, const PartDrawOptions* options) {
    const RestoreOnExit<std::int32_t> keep(m_fill.type);
    m_fill.type = 0;
    Draw(dc, options);
}

// Records what the figure looked like when it was rendered. The fields must match those compared
// in keyMatches in DrawWith; one left out there would let an outdated rendering pass as current.
// The picture is kept as an address only and is not owned.
std::unique_ptr<CStockParam> CVxFigParts::MakeKey() const {
    auto key = std::make_unique<CStockParamFigParts>();
    key->line = m_line;
    key->arrow = m_arrow;
    key->fill = m_fill;
    key->geometry = m_geometry;
    key->picture = m_fillImage;
    key->kind = m_kind;
    return key;
}

void CVxFigParts::Draw(CDC* dc, const PartDrawOptions* options) {
    DrawWith(dc, options != nullptr ? options->imageFillXor : 0);
}

void CVxFigParts::DrawWith(CDC* dc, int imageFillXor) {
    if (!IsDrawnOn(*this, dc)) {
        return;
    }
    // Printing and the shadow overwrite these members in place. The guards restore them on each
    // return, early ones included.
    const RestoreOnExit<LineAttr> keepLine(m_line);
    const RestoreOnExit<FillAttr> keepFill(m_fill);
    const RestoreOnExit<CVxImageItem*> keepPicture(m_fillImage);
    if (m_shadow == 1) {
        DrawShadow(dc, imageFillXor);
        // DrawShadow leaves the shadow's colour in m_line, so the figure's own line is fetched
        // back before it is drawn.
        m_line = keepLine.Kept();
    }
    const bool printing = dc->IsPrinting() != 0;
    const double gamma = printing ? OutputGammaSource::Current() : 1.0;
    // Owns the corrected clone for this call. m_fillImage only borrows it until keepPicture
    // restores the held picture, which itself is not altered.
    std::unique_ptr<CVxImageItem> adjusted;
    if (printing) {
        m_fill.colour1 = ApplyOutputGamma(m_fill.colour1);
        m_fill.colour2 = ApplyOutputGamma(m_fill.colour2);
        m_line.colour = ApplyOutputGamma(m_line.colour);
        if (gamma != 1.0 && m_fill.type == 4 && m_fillImage != nullptr) {
            adjusted.reset(m_fillImage->Clone());
            if (adjusted && adjusted->GetImage() != nullptr) {
                adjusted->GetImage()->AdjustColors(0, 0, gamma, FALSE, 0, FALSE, nullptr);
                m_fillImage = adjusted.get();
            }
        }
    }
    FillAttr working = MakeWorkingFill(m_fill, dc);
    // The flip flags go into the working copy only, so m_fill keeps the values that the render key
    // stores and compares.
    SetGradientFlipFlags(working.gradient, m_flips);
    if (m_pointCount != 2) {
        return;
    }
    const DRect box = FrameBox();
    const auto primitive = [&](CDC* target, const LineAttr& line, const FillAttr& fill) {
        CVxFDC fdc(target->GetSafeHdc());
        fdc.SetImageFillXorMode(imageFillXor);
        fdc.m_gamma = gamma;
        fdc.SetAttributes(&line, &m_arrow, &fill, m_fillImage, nullptr);
        DrawShape(fdc, box.left, box.top, box.right, box.bottom, m_angle, nullptr);
    };
    const bool masked = FillHasMask(m_fill, m_fillImage);
    // Direct drawing suffices when nothing has to be blended or masked. It is also the path for a
    // device that is not rendered as a bitmap, where transparency and blur are then not applied.
    if ((transparency == 0 && edgeBlur == 0 && !masked) || !IsBitmapRendering(dc)) {
        primitive(dc, m_line, working);
        return;
    }
    DPoint corners[4];
    GetPaintCorners(corners, kPaintMargin);
    ShapeRender render{
        *this, dc, PaintRectOf(corners), [&](CDC* band, COffscreenRender::Pass pass) {
            if (pass == COffscreenRender::kOnWhite || pass == COffscreenRender::kOnBlack) {
                primitive(band, m_line, working);
                return;
            }
            const RECT frame{static_cast<LONG>(box.left), static_cast<LONG>(box.top),
                             static_cast<LONG>(box.right), static_cast<LONG>(box.bottom)};
            // Reached only in the mask passes, which need a picture to dereference; maskPasses is
            // set from the same masked test.
            DrawMaskPass(band, pass == COffscreenRender::kMaskOnWhite, *m_fillImage, frame, m_line,
                         primitive);
        }};
    render.transparency = transparency;
    render.blurAmount = edgeBlur;
    render.maskPasses = masked;
    render.keyMatches = [this](const CStockParam* kept) {
        const auto* key = dynamic_cast<const CStockParamFigParts*>(kept);
        // A missing key or one of another class fails the cast and counts as a mismatch. The
        // picture is compared by address, not by content.
        return key != nullptr && SameBytes(key->line, m_line) && SameBytes(key->arrow, m_arrow) &&
               SameBytes(key->fill, m_fill) && SameBytes(key->geometry, m_geometry) &&
               key->picture == m_fillImage && key->kind == m_kind;
    };
    render.makeKey = [this] { return MakeKey(); };
    render.Run();
}

void CVxFigParts::DrawShadow(CDC* dc, int imageFillXor) {
    if (!IsDrawnOn(*this, dc) || m_shadow != 1 || m_pointCount != 2) {
        return;
    }
    // Overwrites the line colour without restoring it; DrawWith does that after the call.
    m_line.colour = m_shadowFill.colour1;
    FillAttr fill = MakeWorkingFill(m_shadowFill, dc);
    // The shadow follows the figure, not its own fill's type: a filled figure gets type 1 and an
    // unfilled one 0, so a hollow figure casts a hollow shadow.
    fill.type = m_fill.type != 0 ? 1 : 0;
    SetGradientFlipFlags(fill.gradient, m_flips);
    // The offsets are whole device pixels, so the shadow sits the same on every zoom.
    const DRect frame = FrameBox();
    POINT device[2] = {{static_cast<LONG>(frame.left), static_cast<LONG>(frame.top)},
                       {static_cast<LONG>(frame.right), static_cast<LONG>(frame.bottom)}};
    dc->LPtoDP(device, 2);
    // The offset is a percentage of the frame's size in device pixels, cut to a whole number: 10
    // percent of 205 pixels gives 20.
    const int dx = static_cast<int>(m_shadowX * 0.01 * (device[1].x - device[0].x));
    const int dy = static_cast<int>(m_shadowY * 0.01 * (device[1].y - device[0].y));
    device[0].x += dx;
    device[0].y += dy;
    device[1].x += dx;
    device[1].y += dy;
    dc->DPtoLP(device, 2);
    const DRect box{static_cast<double>(device[0].x), static_cast<double>(device[0].y),
                    static_cast<double>(device[1].x), static_cast<double>(device[1].y)};
    const int sum = m_shadowSoft + edgeBlur;
    // An unfilled figure's shadow is only a thin line that a full blur would wash out, so it gets
    // a quarter: a sum of 8 blurs by 2.
    const int blur = m_fill.type != 0 ? sum : sum / 4;
    const auto primitive = [&](CDC* target, const ArrowAttr* arrow) {
        CVxFDC fdc(target->GetSafeHdc());
        fdc.SetImageFillXorMode(imageFillXor);
        fdc.SetAttributes(&m_line, arrow, &fill, nullptr, nullptr);
        DrawShape(fdc, box.left, box.top, box.right, box.bottom, m_angle, nullptr);
    };
    if (blur <= 0 && transparency == 0) {
        primitive(dc, &m_arrow);
        return;
    }
    DPoint corners[4];
    // Bow and arc use the frame moved to where the shadow falls; the other kinds use the grown
    // frame that holds figure and shadow.
    if (m_kind == kBow || m_kind == kArc) {
        GetShadowPaintCorners(1, corners, kPaintMargin);
    } else {
        GetPaintCorners(corners, kPaintMargin);
    }
    ShapeRender render{*this, dc, PaintRectOf(corners),
                       [&](CDC* band, COffscreenRender::Pass) { primitive(band, nullptr); }};
    render.transparency = transparency;
    render.blurAmount = blur;
    render.Run();
}
