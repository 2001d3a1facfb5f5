// The decorated text under the editing tools: its handles sit on the box (the frame widened by
// the frame margins) when it has one, an arched text is handled through its ring, and dragging
// the frame of a text that follows its frame scales the font.
#include "engine/FrameHandles.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/ViewOrDisplayDC.h"
#include "engine/VxEventDefine.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "images/ShapeRender.h"
#include "platform/base/CStringList.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "text/VexaTextParts.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Handles are numbered round the frame, corners even and sides odd. Handles 3 and 7 scale the
// width, 1 and 5 the height, so this picks the two sides lying across the ends of a line of text.
bool IsSideHandle(bool horizontal, int handle) {
    return horizontal ? (handle == 3 || handle == 7) : (handle == 1 || handle == 5);
}

// The frame's corner a handle drags from and the one it pulls against.
constexpr int kReferenceCorner[8] = {0, 0, 1, 1, 2, 2, 3, 3};
// Every entry is the reference corner plus 2, modulo 4: handle 3 drags from corner 1 and pulls
// against corner 3. Side handles borrow a corner too, and GetHandleScale then cancels the axis
// they must not change.
constexpr int kAnchorCorner[8] = {2, 2, 3, 3, 0, 0, 1, 1};

// A turn by 0 leaves the points exactly where they are.
void Turn(double degrees, const DPoint& about, DPoint* pts, int n) {
    if (degrees != 0.0) {
        RotatePoints(Radians(degrees), about.x, about.y, pts, n);
    }
}

void ScaleCorners(double ax, double ay, DPoint c[4], double sx, double sy) {
    for (int i = 0; i < 4; ++i) {
        c[i] = {ax + sx * (c[i].x - ax), ay + sy * (c[i].y - ay)};
    }
}

POINT Truncated(const DPoint& p) {
    return POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
}

} // namespace

// The horizontal margin serves both axes, because GetFrameCorners widens by a single number.
double CVexaTextParts::BoxMargin() const {
    return IsBoxed() ? m_frameMargin.x : 0.0;
}

void CVexaTextParts::FitOnDisplay(CVxEventDefine* env) {
    ViewOrDisplayDC dc(env);
    FitFrameToText(dc.Get());
}

// --- Areas ---

double CVexaTextParts::CornerAngle() const {
    // The flips fold into the angle one after the other, the second working on the result of the
    // first. An angle of 30 becomes 150 with bit 1, 330 with bit 2, and 210 with both, which is 30
    // plus a half turn.
    double g = m_angle;
    if (m_flips & 1) {
        g = NormalizeAngle360(180.0 - g);
    }
    if (m_flips & 2) {
        g = NormalizeAngle360(360.0 - g);
    }
    return g;
}

// Corner numbers follow CornerAngle, not the screen: with flip bit 1 and m_angle 0 the angle is
// 180, so the general branch runs. The branch for 0 keeps an unturned box free of rounding from
// sines and cosines.
void CVexaTextParts::GetFrameCorners(DPoint out[4], double margin) {
    DRect box = FrameBox();
    box.InflateRect(margin, margin);
    const double g = CornerAngle();
    if (g == 0.0) {
        RectToCorners(box.left, box.top, box.right, box.bottom, out);
        return;
    }
    RotatedRectCorners(Radians(g), box.left, box.top, box.right, box.bottom, out);
}

void CVexaTextParts::GetPaintCorners(DPoint out[4], double margin) {
    if (IsArched()) {
        DRect box = GetArchBounds(nullptr);
        box.InflateRect(margin, margin);
        RectToCorners(box.left, box.top, box.right, box.bottom, out);
        return;
    }
    double l = 0.0;
    double t = 0.0;
    double r = 0.0;
    double b = 0.0;
    DecoratedTextRenderer(*this).GetDecorationMargins(&l, &t, &r, &b, nullptr, FALSE);
    // The decoration margins are asked for as the unmirrored text has them. A shadow reaching out
    // to the right reaches out to the left once mirrored, so the sides change places before the
    // box is widened.
    if (m_flips & 1) {
        std::swap(l, r);
    }
    if (m_flips & 2) {
        std::swap(t, b);
    }
    DRect box = FrameBox();
    box.InflateRectLTRB(l, t, r, b);
    double extra = margin + m_frameMargin.x;
    if (m_frame.m_line.style != 0) {
        extra += 0.6 * m_frame.m_line.width;
    }
    box.InflateRect(extra, extra);
    RotatedRectCorners(Radians(m_angle), box.left, box.top, box.right, box.bottom, out);
}

void CVexaTextParts::GetLayoutCorners(DPoint out[4], double margin) {
    if (!IsArched()) {
        GetFrameCorners(out, margin);
        return;
    }
    DRect box = GetArchBounds(nullptr);
    // Inside a group the arch's margin is four times as wide, so 2 becomes 8; text without an arch
    // keeps the margin it was given.
    const double m = parentGroup != nullptr ? 4.0 * margin : margin;
    box.InflateRect(m, m);
    RectToCorners(box.left, box.top, box.right, box.bottom, out);
}

void CVexaTextParts::Invalidate(CVxEventDefine* env, BOOL erase) {
    if (env == nullptr || env->GetView() == nullptr) {
        return;
    }
    if (!IsArched()) {
        InvalidateShape(*this, env);
        return;
    }
    DPoint handle;
    env->GetHandleSize(&handle, this);
    // What the arch covers is the ring between its outer and inner pie.
    ArchGeometry g;
    // Three sources, from exact to coarse: the box of the ring segment, the whole outer pie if
    // that box can't be worked out, and the arch bounds if there is no geometry at all.
    DRect box;
    if (!WithArchGeometry(env, true, g)) {
        box = GetArchBounds(env);
    } else if (!ArchRingBox(g, box)) {
        box = g.outer;
    }
    // The handle size is in logical units, so the widening has to come before the conversion to
    // device units.
    box.InflateRect(3.0 * handle.x, 3.0 * handle.y);
    env->LogicalToDeviceRect(box);
    // A mapping with a reversed axis can swap the edges. They are put in order first, so that
    // rounding up applies to the true right and bottom.
    box.NormalizeRect();
    const RECT r{static_cast<LONG>(box.left), static_cast<LONG>(box.top),
                 static_cast<LONG>(std::ceil(box.right)), static_cast<LONG>(std::ceil(box.bottom))};
    env->GetView()->InvalidateRect(r, erase);
}

// --- Handles and hit tests ---

int CVexaTextParts::GetHandleCount(CVxEventDefine* /*env*/) {
    // Handles 0 to 7 belong to the frame; the ninth, number 8, is the one that bends the text into
    // an arch.
    return IsArchable() ? 9 : 8;
}

DPoint* CVexaTextParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    if (handle >= 8) {
        return GetLayoutCentre(out, 1);
    }
    DPoint c[4];
    GetFrameCorners(c, BoxMargin());
    *out = FrameOrCornerHandlePoint(c, CanEditFreely(env), handle);
    return out;
}

bool CVexaTextParts::HitTestHandle(double x, double y, int* handle, CVxEventDefine* env,
                                   int /*spare*/) {
    if (IsLocked() || env == nullptr) {
        return false;
    }
    const bool arched = IsArched();
    // Counting down lets handle 8 win where it overlaps a frame handle.
    for (int i = GetHandleCount(env) - 1; i >= 0; --i) {
        // An arched text answers on handle 8 and on the two sides at the ends of its line.
        // Otherwise the eight frame handles answer, and handle 8 as well unless the text has an
        // envelope.
        if (arched ? (i != 8 && !IsSideHandle(IsHorizontal(), i)) : (i == 8 && m_envelope)) {
            continue;
        }
        DRect r;
        env->GetHandleRect(&r, this, i);
        // Left and top edges belong to the handle, right and bottom don't, so two handles that
        // touch never both claim a point. On a miss the caller's handle number is left untouched.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            *handle = i;
            return true;
        }
    }
    return false;
}

// An arched text is hit on its ring segment: the distance from the centre must lie between the two
// radii, and the angle between the two ends. Without usable geometry the general test decides.
bool CVexaTextParts::HitTest(double x, double y, CVxEventDefine* env) {
    ArchGeometry g;
    if (!IsArched() || !WithArchGeometry(env, false, g)) {
        return CVxParts::HitTest(x, y, env);
    }
    const DPoint c = CenterOfDRect(g.outer);
    const double d = std::hypot(x - c.x, y - c.y);
    const double ro = (g.outer.right - g.outer.left) / 2.0;
    const double ri = (g.inner.right - g.inner.left) / 2.0;
    if (d < ri || d > ro) {
        return false;
    }
    const double a = PointsAngle(c.x, c.y, x, y);
    const double a1 = PointsAngle(c.x, c.y, g.outerEnds[0].x, g.outerEnds[0].y);
    const double a2 = PointsAngle(c.x, c.y, g.outerEnds[1].x, g.outerEnds[1].y);
    // The segment may run across the zero angle. With ends at 300 and 60, a1 is the larger, so 350
    // and 20 are inside and 180 is outside; a plain range test would reject all three.
    return a1 < a2 ? (a >= a1 && a <= a2) : (a >= a1 || a <= a2);
}

bool CVexaTextParts::HitTestRect(const DRect& r, CVxEventDefine* env, int whole) {
    if (!IsArched()) {
        return CVxParts::HitTestRect(r, env, whole);
    }
    const DRect b = GetArchBounds(env);
    // The selection band may have been dragged in any direction, so its edges are put in order
    // before it is intersected.
    DRect band = r;
    band.NormalizeRect();
    DRect common;
    const bool meet = common.IntersectRect(band, b);
    // When the whole part is asked for, the overlap must equal the arch's bounds, which holds just
    // when the band encloses them; otherwise touching is enough.
    if (whole != 0) {
        return meet && SameDRect(common, b);
    }
    return meet;
}

bool CVexaTextParts::IsImmovable() {
    // An auto arch is put back on the label's centre after edits, so moving it would have no
    // lasting effect.
    return IsArched() && m_autoArch != 0;
}

// --- Geometry edits ---

int CVexaTextParts::RotateBy(double degrees, const DPoint* centre) {
    // An auto arch stays on the label's centre, so it turns about it.
    const DPoint origin{0.0, 0.0};
    // A centre given by the caller takes precedence, even for an auto arch.
    const int done = RotateFrameAboutCentre(nullptr, degrees,
                                            centre != nullptr ? centre
                                            : m_autoArch != 0 ? &origin
                                                              : nullptr);
    if (done != 0) {
        KeepAutoArchCentred();
    }
    return done;
}

int CVexaTextParts::SetAngle(double degrees) {
    if (IsLocked()) {
        return 0;
    }
    const int done = CVxRectParts::SetAngle(degrees);
    KeepAutoArchCentred();
    return done;
}

void CVexaTextParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    FlipWithFold(horizontal);
    // An arch has its own geometry beside the frame, so mirroring the frame isn't enough; an auto
    // arch must then be centred again.
    if (IsArched()) {
        FlipArch(horizontal);
        KeepAutoArchCentred();
    }
}

// Turns a pointer movement into scale factors along the box's own axes, plus the corner that stays
// put. With inset the factors and the anchor are for the bare frame, without it for the box
// widened by its margin. A handle outside 0 to 7 gives false and zero factors.
bool CVexaTextParts::GetHandleScale(int handle, double dx, double dy, bool inset, double& rx,
                                    double& ry, DPoint& anchor) const {
    rx = 0.0;
    ry = 0.0;
    if (handle < 0 || handle > 7) {
        return false;
    }
    const bool oneFlip = (m_flips & 3) == 1 || (m_flips & 3) == 2;
    // One mirror, but not two, renumbers the handles: 0 and 6, 1 and 5, 2 and 4 change places and
    // 3 stays. Handle 7 is left out because 6 - 7 is -1, which would index before the corner
    // tables.
    if (oneFlip && handle < 7) {
        handle = 6 - handle;
    }
    if (m_flips & 1) {
        dx = -dx;
    }
    if (m_flips & 2) {
        dy = -dy;
    }
    // GetFrameCorners isn't declared const, but it writes to nothing except its output array, so
    // the part stays unchanged.
    auto* self = const_cast<CVexaTextParts*>(this);
    const double margin = BoxMargin();
    DPoint plain[4];
    DPoint widened[4];
    self->GetFrameCorners(plain, inset ? 0.0 : margin);
    self->GetFrameCorners(widened, margin);
    anchor = plain[kAnchorCorner[handle]];
    // The dragged point is taken on the widened box in both modes, since that is where the handles
    // sit.
    DPoint ref = widened[kReferenceCorner[handle]];
    DPoint moved{ref.x + dx, ref.y + dy};
    const double g = CornerAngle();
    // Turning both points back about the anchor lines them up with the box's axes, so the
    // horizontal and vertical distances can be compared separately.
    Turn(-g, anchor, &ref, 1);
    Turn(-g, anchor, &moved, 1);
    // The box's margin lies between the handle and the frame: the frame's edge follows the
    // pointer whichever side the handle is on.
    const double mx = inset && IsBoxed() ? m_frameMargin.x : 0.0;
    const double my = inset && IsBoxed() ? m_frameMargin.y : 0.0;
    // The margin is taken off both distances. With the anchor at 0, the frame's edge at 100 and a
    // margin of 10, the handle is at 110; dragged by 20 to 130 it gives (130 - 10) / (110 - 10) =
    // 1.2, and the edge moves to 120. A zero base gives 1, and crossing the anchor gives a
    // negative factor.
    const auto ratio = [](double a, double r, double m, double mv) {
        const double s = a - r < 0 ? -1.0 : 1.0;
        const double base = s * (a - r) - m;
        return base != 0.0 ? (s * (a - mv) - m) / base : 1.0;
    };
    rx = ratio(anchor.x, ref.x, mx, moved.x);
    ry = ratio(anchor.y, ref.y, my, moved.y);
    // A side handle was measured from a corner, so the factor across its direction is meaningless
    // and is set to 1.
    if (handle == 1 || handle == 5) {
        rx = 1.0;
    }
    if (handle == 3 || handle == 7) {
        ry = 1.0;
    }
    return true;
}

void CVexaTextParts::ResizeFrameByHandle(int handle, double dx, double dy) {
    double rx = 0.0;
    double ry = 0.0;
    DPoint anchor;
    if (!GetHandleScale(handle, dx, dy, true, rx, ry, anchor) || m_pointCount != 2) {
        return;
    }
    DPoint* pts = GetDrawPoints();
    // The factors hold in the box's own axes, so the points are turned upright about the anchor,
    // scaled, and turned back. Scaling them while tilted would distort the frame.
    Turn(-m_angle, anchor, pts, m_pointCount);
    ScalePoints(anchor.x, anchor.y, pts, rx, ry);
    Turn(m_angle, anchor, pts, m_pointCount);
    for (int i = 0; i < m_pointCount; ++i) {
        pts[i].x += (m_flips & 1) ? dx : 0.0;
        pts[i].y += (m_flips & 2) ? dy : 0.0;
    }
    CommitDrawPoints(1);
}

// The font keeps its larger direction as the size and the other as a percentage: mode 1 narrows
// the width, mode 2 lowers the height, mode 0 has both equal. Size 40 in mode 0 scaled by 2 and 1
// gives 80 and 40, stored as mode 2, size 80, height 50 percent.
void CVexaTextParts::ScaleFont(double rx, double ry) {
    double h = std::trunc(rx * m_decoration.size);
    double v = std::trunc(ry * m_decoration.size);
    if (m_decoration.widthMode == 1) {
        h = h * m_decoration.widthPercent / 100.0;
    } else if (m_decoration.widthMode == 2) {
        v = v * m_decoration.heightPercent / 100.0;
    }
    // Sizes are held in 16 bits. The lower limit also catches a negative factor from a drag across
    // the anchor, which ends as size 1.
    const auto toSize = [](double s) {
        return static_cast<std::uint16_t>(std::clamp(std::trunc(s), 1.0, 65535.0));
    };
    // Compared as whole units, 80.2 and 80.9 count as equal, so rounding leftovers don't leave a
    // 99 percent font behind.
    if (std::trunc(h) == std::trunc(v)) {
        m_decoration.widthMode = 0;
        m_decoration.size = toSize(h);
    } else if (v > h) {
        m_decoration.widthMode = 1;
        m_decoration.size = toSize(v);
        // The percentage doesn't go below 10: a width of 5 at size 100 is kept as 10 percent.
        m_decoration.widthPercent =
            static_cast<std::uint16_t>(std::max(10.0, std::trunc(100.0 * h / v)));
    } else {
        m_decoration.widthMode = 2;
        m_decoration.size = toSize(h);
        m_decoration.heightPercent =
            static_cast<std::uint16_t>(std::max(10.0, std::trunc(100.0 * v / h)));
    }
}

void CVexaTextParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    if (handle == 8 || (IsArched() && IsSideHandle(IsHorizontal(), handle))) {
        if (IsArchDragValid(env, handle, dx, dy)) {
            ArchDrag(env, handle, dx, dy);
            return;
        }
        // A drag that makes no valid arch flattens the text. Handle 8 is then done, while a side
        // handle goes on to resize the frame as for plain text.
        m_deformation.mode = 0;
        if (m_character.adjust == 1) {
            FitOnDisplay(env);
        }
        UpdateDeformFlag();
        if (handle == 8) {
            return;
        }
    }
    // Until InitNewPart sets this flag the part is still being drawn out, so the drag shapes the
    // frame and leaves the font alone.
    if (m_layoutReady == 0) {
        ResizeFrameByHandle(handle, dx, dy);
        return;
    }
    const DRect before = FrameBox();
    ResizeFrameByHandle(handle, dx, dy);
    const DRect after = FrameBox();
    // A deformed text, or one with adjust 0, takes the new frame without a change of font.
    if (m_deformation.mode != 0 || m_character.adjust == 0) {
        return;
    }
    const double ow = before.right - before.left;
    const double oh = before.bottom - before.top;
    if (ow <= 0.0 || oh <= 0.0) {
        return;
    }
    const double rx = (after.right - after.left) / ow;
    double ry = (after.bottom - after.top) / oh;
    // Corner handles scale the font evenly by the width: a frame going from 100 by 50 to 150 by 60
    // gives 1.5 both ways, not 1.5 and 1.2. Side handles keep separate factors and so change the
    // font's proportions.
    if (handle % 2 == 0) {
        ry = rx;
    }
    ScaleFont(rx, ry);
    // ScaleFont rounds to whole sizes, so the frame is fitted again to what the text now takes up.
    if (m_character.adjust == 1) {
        FitOnDisplay(env);
    }
}

void CVexaTextParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    if (IsArched()) {
        ScaleArch(env, sx, sy, ax, ay);
        return;
    }
    const DRect before = FrameBox();
    ScalePoints(ax, ay, GetDrawPoints(), sx, sy);
    CommitDrawPoints(1);
    const DRect after = FrameBox();
    const double ow = before.right - before.left;
    const double oh = before.bottom - before.top;
    // Unlike a handle drag, scaling the part changes the font with adjust 0 as well, and width and
    // height keep their own factors.
    if (m_deformation.mode != 0 || ow <= 0.0 || oh <= 0.0) {
        return;
    }
    ScaleFont((after.right - after.left) / ow, (after.bottom - after.top) / oh);
    if (m_character.adjust == 1) {
        FitOnDisplay(env);
    }
}

// --- Feedback ---

DRect CVexaTextParts::WidenedFrame() const {
    DRect box = FrameBox();
    if (IsBoxed()) {
        box.InflateRect(m_frameMargin.x, m_frameMargin.y);
    }
    return box;
}

void CVexaTextParts::DrawArchRing(CDC* dc, const ArchGeometry& g) const {
    const auto arc = [dc](const DRect& box, const DPoint& from, const DPoint& to) {
        const POINT a = Truncated(from);
        const POINT b = Truncated(to);
        // Arc takes the two points merely as directions from the centre, so truncating them
        // doesn't change the radius. The pen and drawing mode are the caller's, which lets the
        // feedback and the outline share this method.
        dc->Arc(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
                static_cast<int>(box.bottom), a.x, a.y, b.x, b.y);
    };
    arc(g.outer, g.outerEnds[0], g.outerEnds[1]);
    arc(g.inner, g.innerEnds[0], g.innerEnds[1]);
    for (int i = 0; i < 2; ++i) {
        const POINT a = Truncated(g.outerEnds[i]);
        const POINT b = Truncated(g.innerEnds[i]);
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
    }
}

void CVexaTextParts::DrawFrameDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    double rx = 0.0;
    double ry = 0.0;
    DPoint anchor;
    // No inset here: the outline shown is the widened box, so the factors and the anchor must
    // refer to that box.
    if (!GetHandleScale(handle, dx, dy, false, rx, ry, anchor)) {
        return;
    }
    // The box scaled in its own axes about the anchor, then turned as the corners are.
    const DRect box = WidenedFrame();
    const DPoint centre = CenterOfDRect(FrameBox());
    const double g = Radians(CornerAngle());
    // The anchor comes back as a turned corner. It is turned back about the frame's centre to
    // match the upright box it is used to scale.
    RotatePoint(-g, centre.x, centre.y, anchor);
    DPoint corners[4];
    RectToCorners(box.left, box.top, box.right, box.bottom, corners);
    ScaleCorners(anchor.x, anchor.y, corners, rx, ry);
    RotatePoints(g, centre.x, centre.y, corners, 4);
    DrawClosedXorFeedback(env, corners);
}

void CVexaTextParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    if (handle != 8 && !IsArched()) {
        DrawFrameDragFeedback(env, handle, dx, dy);
        return;
    }
    if (!IsArchDragValid(env, handle, dx, dy)) {
        // Handle 4 with no movement gives factors of 1, so the plain frame is shown where it
        // stands, as a hint that the arch would be dropped.
        DrawFrameDragFeedback(env, 4, 0.0, 0.0);
        return;
    }
    // The arch the drag would make, worked out on a copy of the part.
    std::unique_ptr<CVexaTextParts> copy(Clone(1));
    // ArchDrag changes the part it is called on, so it runs on the copy, which is freed when the
    // method returns.
    copy->ArchDrag(env, handle, dx, dy);
    ArchGeometry g;
    if (!copy->IsArched() || !copy->WithArchGeometry(env, false, g)) {
        return;
    }
    DrawXorFeedback(env, [&](CDC* dc) { DrawArchRing(dc, g); });
}

void CVexaTextParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                       double ay) {
    if (m_pointCount != 2) {
        return;
    }
    DPoint c[4];
    GetFrameCorners(c, BoxMargin());
    ScaleCorners(ax, ay, c, sx, sy);
    DrawClosedXorFeedback(env, c);
}

void CVexaTextParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (IsArched()) {
        ArchGeometry g;
        if (!WithArchGeometry(env, false, g)) {
            return;
        }
        // An auto arch turns about the label's centre, as in RotateBy; other arches turn about the
        // frame's centre, which isn't the centre of the ring.
        const DPoint q = m_autoArch != 0 ? DPoint{0.0, 0.0} : CenterOfDRect(FrameBox());
        const double turn = Radians(degrees);
        DPoint c = CenterOfDRect(g.outer);
        const double ro = (g.outer.right - g.outer.left) / 2.0;
        const double ri = (g.inner.right - g.inner.left) / 2.0;
        RotatePoint(turn, q.x, q.y, c);
        for (DPoint* p : {&g.outerEnds[0], &g.outerEnds[1], &g.innerEnds[0], &g.innerEnds[1]}) {
            RotatePoint(turn, q.x, q.y, *p);
        }
        // A turned circle is the same circle elsewhere, so the boxes are rebuilt from the moved
        // centre and the old radii. Turning the boxes' corners would change their size.
        g.outer = {c.x - ro, c.y - ro, c.x + ro, c.y + ro};
        g.inner = {c.x - ri, c.y - ri, c.x + ri, c.y + ri};
        DrawXorFeedback(env, [&](CDC* dc) { DrawArchRing(dc, g); });
        return;
    }
    DPoint c[4];
    GetFrameCorners(c, BoxMargin());
    const DPoint centre{(c[0].x + c[2].x) / 2.0, (c[0].y + c[2].y) / 2.0};
    const bool oneFlip = (m_flips & 3) == 1 || (m_flips & 3) == 2;
    // A mirrored text turns the other way, as its rotation does.
    RotatePoints(Radians(oneFlip ? -degrees : degrees), centre.x, centre.y, c, 4);
    DrawClosedXorFeedback(env, c);
}

void CVexaTextParts::DrawOutline(CDC* dc, const DPoint* /*extra*/) {
    ArchGeometry g;
    if (IsArched() && ComputeArchGeometry(dc, 1, g)) {
        DrawArchRing(dc, g);
        return;
    }
    DPoint c[4];
    GetFrameCorners(c, BoxMargin());
    POINT pts[5];
    ClosedFramePoints(c, pts);
    dc->Polyline(pts, 5);
    const bool oneFlip = (m_flips & 3) == 1 || (m_flips & 3) == 2;
    // The up mark points to the text's top, which a single mirror moves to the other side.
    const int from = oneFlip ? 1 : 3;
    // Unmirrored, the mark runs from corner 3 over the middle of edge 0-1 to corner 2; with one
    // mirror, from corner 1 over the middle of edge 3-2 to corner 0.
    const int to = oneFlip ? 0 : 2;
    const DPoint mid = oneFlip ? DPoint{(c[3].x + c[2].x) / 2.0, (c[3].y + c[2].y) / 2.0}
                               : DPoint{(c[0].x + c[1].x) / 2.0, (c[0].y + c[1].y) / 2.0};
    const POINT mark[3] = {Truncated(c[from]), Truncated(mid), Truncated(c[to])};
    dc->Polyline(mark, 3);
}

// --- Parameters ---

int CVexaTextParts::SetFaceName(LPCSTR face, CDC* dc) {
    // The name must not point into this array, which is cleared before the copy. Zeros behind the
    // name also matter because KeyMatches compares the decoration byte by byte: remains of a
    // longer name would make equal texts differ.
    std::memset(m_decoration.faceName, 0, sizeof m_decoration.faceName);
    std::strncpy(m_decoration.faceName, face, sizeof m_decoration.faceName - 1);
    if (dc != nullptr && m_character.adjust == 1 && m_deformation.mode == 0) {
        FitFrameToText(dc);
    }
    return 1;
}

int CVexaTextParts::SetTextSize(int size, CDC* dc) {
    m_decoration.size = static_cast<std::uint16_t>(size);
    if (dc != nullptr && m_character.adjust == 1 && !IsArched()) {
        FitFrameToText(dc);
    }
    return 1;
}

// The type behind value depends on the id and may differ from what SetParam takes: the text size
// is written here as a double but read there as a 16-bit integer. An unknown id returns 0 and
// writes nothing.
int CVexaTextParts::GetParam(int id, void* value, int /*extra*/) {
    switch (id) {
    case kParamFaceNames: {
        CStringList& names = static_cast<FaceNameRequest*>(value)->names;
        const CString face(m_decoration.faceName,
                           static_cast<int>(strnlen(m_decoration.faceName, 32)));
        // The caller's list may already hold names, so a face is added once however many texts use
        // it.
        if (names.Find(face) == nullptr) {
            names.AddTail(face);
        }
        return 1;
    }
    case kParamTextSize:
        *static_cast<double*>(value) = m_decoration.size;
        return 1;
    case kParamTextStyle: {
        auto* flags = static_cast<std::int32_t*>(value);
        flags[0] = m_decoration.style & 1;
        flags[1] = (m_decoration.style >> 1) & 1;
        flags[2] = (m_decoration.style >> 2) & 1;
        flags[3] = m_decoration.shadowOn;
        return 1;
    }
    case kParamTextColour:
        *static_cast<COLORREF*>(value) = m_decoration.letterFill.colour1;
        return 1;
    case kParamAlignment:
        *static_cast<std::int32_t*>(value) = m_character.alignment;
        return 1;
    case kParamVertical:
        *static_cast<std::int32_t*>(value) = IsHorizontal() ? 0 : 1;
        return 1;
    case kParamTextExtra:
        *static_cast<std::int32_t*>(value) = m_character.lineAlignment;
        return 1;
    default:
        return 0;
    }
}

int CVexaTextParts::SetParam(int id, const void* value, int /*extra*/) {
    switch (id) {
    case kParamFaceNames: {
        const auto& pairs = *static_cast<const FaceSubstitutionList*>(value);
        for (const FaceSubstitution& pair : pairs) {
            if (pair.oldName == CString(m_decoration.faceName,
                                        static_cast<int>(strnlen(m_decoration.faceName, 32)))) {
                // The first matching pair ends the search. With A to B and B to A in one list, a
                // text in A becomes B and isn't turned back.
                return SetFaceName(pair.newName, nullptr);
            }
        }
        return 1;
    }
    case kParamTextSize:
        return SetTextSize(*static_cast<const std::int16_t*>(value), nullptr);
    case kParamTextStyle: {
        // Four values, then four masks saying which of them to take.
        const auto* v = static_cast<const std::int32_t*>(value);
        const std::int32_t* mask = v + 4;
        for (int bit = 0; bit < 3; ++bit) {
            // Values 1, 0, 0 with masks 1, 0, 1 set bit 0, clear bit 2 and leave bit 1 as it was.
            if (mask[bit] != 0) {
                m_decoration.style =
                    static_cast<std::uint16_t>(v[bit] != 0 ? m_decoration.style | (1u << bit)
                                                           : m_decoration.style & ~(1u << bit));
            }
        }
        if (mask[3] != 0) {
            m_decoration.shadowOn = v[3] != 0 ? 1 : 0;
            // Switching the shadow on resets its offset to 7 by 7, even if it was on already;
            // switching it off keeps the offset.
            if (m_decoration.shadowOn != 0) {
                m_decoration.shadowOffsetX = 7;
                m_decoration.shadowOffsetY = 7;
            }
        }
        return 1;
    }
    case kParamTextColour: {
        const COLORREF colour = *static_cast<const COLORREF*>(value);
        TextFillRecord& fill = m_decoration.letterFill;
        if ((fill.type & 0xFFFF) == 3) {
            const int stops = std::min<int>(fill.stopCount, 8);
            for (int i = 0; i < stops; ++i) {
                // In a fill with colour stops, the first stop at position 0 takes the colour and
                // the others stay. Without such a stop the fill is unchanged, and the call still
                // returns 1.
                if (fill.stopPositions[i] == 0) {
                    fill.stopColours[i] = colour;
                    break;
                }
            }
        } else {
            fill.colour1 = colour;
        }
        return 1;
    }
    case kParamAlignment:
        m_character.alignment = *static_cast<const std::int32_t*>(value);
        return 1;
    case kParamVertical: {
        // The parameter is 1 for vertical while direction is 1 for horizontal, hence the
        // inversion. The axes are swapped on a real change alone, since setting the same value
        // twice would otherwise swap them back.
        const std::int32_t direction = *static_cast<const std::int32_t*>(value) != 0 ? 0 : 1;
        if (direction != m_character.direction) {
            m_character.direction = direction;
            SwapFrameAxes(1);
        }
        return 1;
    }
    case kParamTextExtra:
        m_character.lineAlignment = *static_cast<const std::int32_t*>(value);
        return 1;
    default:
        return 0;
    }
}

void CVexaTextParts::InitNewPart(CVxEventDefine* env) {
    const DRect f = FrameBox();
    const double click = 0.1 * m_reference;
    // A frame under a tenth of the reference size both ways counts as a click, so the text sets
    // its size. With a reference of 100, a 6 by 4 frame is fitted, while a 200 by 3 frame with
    // adjust 0 stays as drawn.
    if ((f.right - f.left < click && f.bottom - f.top < click) || m_character.adjust != 0) {
        FitOnDisplay(env);
    }
    ApplyAutoArch();
    m_layoutReady = 1;
}
