// Frame editing of the plain text part: the text follows its frame. A scale changes the
// character sizes, a handle drag scales the text or rewraps it, and across the lines the frame
// always follows the text.
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "text/MeasuringDC.h"
#include "text/VxTextParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The same bits as MK_SHIFT and MK_CONTROL in mouse messages.
constexpr UINT kShift = 4;
constexpr UINT kControl = 8;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

DRect BoxOf(const DPoint* pts, int count) {
    DRect r;
    GetPointsBoundingBox(&r, pts, count);
    return r;
}

} // namespace

// Only Ctrl without Shift rewraps: flags 8 give false, while 0, 4 and 12 give true.
bool CVxTextParts::IsScaleDrag(UINT flags) {
    return (flags & kShift) != 0 || (flags & kControl) == 0;
}

// The angle at which the mirrored frame appears. At 30 degrees a horizontal mirror gives 150,
// which for a rectangle looks the same as -30; both mirrors give 210.
double CVxTextParts::GetDrawingAngle() const {
    double angle = m_angle;
    if (angle == 0.0) {
        return 0.0;
    }
    if ((m_flips & 1) != 0) {
        angle = NormalizeAngle360(180.0 - angle);
    }
    if ((m_flips & 2) != 0) {
        angle = NormalizeAngle360(360.0 - angle);
    }
    return angle;
}

void CVxTextParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    // Nearly equal factors count as one, so 1.5 and 1.504 both become 1.5 and the letters keep
    // their proportions.
    if (std::abs(std::abs(sx) - std::abs(sy)) < 0.01) {
        sy = sx;
    }
    DPoint* pts = GetDrawPoints();
    if (env == nullptr || CanEditFreely(env)) {
        ScalePoints(ax, ay, pts, sx, sy);
    } else {
        // Here both axes take the smaller factor. The points are turned upright around it, so that
        // the scale runs along the frame's own sides.
        const double s = std::min(sx, sy);
        RotatePoints(-Radians(m_angle), ax, ay, pts, m_pointCount);
        ScalePoints(ax, ay, pts, s, s);
        RotatePoints(Radians(m_angle), ax, ay, pts, m_pointCount);
        sx = s;
        sy = s;
    }
    CommitDrawPoints(1);
    MeasuringDC dc(env);
    const bool opened = OpenEditBuffer() != 0;
    if (m_buffer) {
        // A negative factor would mean a mirror, not a size, so the text takes only the
        // magnitudes.
        ScaleText(dc.Get(), std::abs(sx), std::abs(sy));
    }
    if (opened) {
        CloseEditBuffer();
    }
}

// Works out the frame a handle drag would give, without changing the part, for both the real
// resize and its feedback. Even handles are corners and odd ones sides; the opposite corner stays
// fixed. Returns false for a handle outside 0 to 7, such as the -1 from DragHandle.
bool CVxTextParts::ResizeFrameByHandle(int handle, double dx, double dy, bool shiftMirrored,
                                       DPoint out[2], double* sxOut, double* syOut) {
    if (handle < 0 || handle > 7 || m_pointCount != 2) {
        return false;
    }
    const double passedX = dx;
    const double passedY = dy;
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    const bool flipX = (m_flips & 1) != 0;
    const bool flipY = (m_flips & 2) != 0;
    // One mirror alone exchanges handles 0 and 6, 2 and 4, 1 and 5, and leaves 3 as it is. Handle
    // 7 is kept out because 6 - 7 would be no handle.
    if (flipX != flipY && handle < 7) {
        handle = 6 - handle;
    }
    if (flipX) {
        dx = -dx;
    }
    if (flipY) {
        dy = -dy;
    }
    static constexpr int kDragged[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    static constexpr int kAnchor[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    const DPoint a = c[kAnchor[handle]];
    DPoint corner = c[kDragged[handle]];
    DPoint moved{corner.x + dx, corner.y + dy};
    const double turn = Radians(m_angle);
    // Both points are turned upright about the anchor, so the two factors measure along the
    // frame's sides and not along the screen.
    RotatePoint(-turn, a.x, a.y, corner);
    RotatePoint(-turn, a.x, a.y, moved);
    // With the anchor at 100 and the corner at 300, a drag to 350 gives -250 / -200 = 1.25. A
    // frame without width would divide by zero and keeps the factor 1.
    double sx = corner.x != a.x ? (a.x - moved.x) / (a.x - corner.x) : 1.0;
    double sy = corner.y != a.y ? (a.y - moved.y) / (a.y - corner.y) : 1.0;
    // Side handles change one direction only: 1 and 5 the height, 3 and 7 the width.
    if (handle == 1 || handle == 5) {
        sx = 1.0;
    }
    if (handle == 3 || handle == 7) {
        sy = 1.0;
    }
    out[0] = GetDrawPoints()[0];
    out[1] = GetDrawPoints()[1];
    RotatePoints(-turn, a.x, a.y, out, 2);
    ScalePoints(a.x, a.y, out, sx, sy);
    RotatePoints(turn, a.x, a.y, out, 2);
    // A mirrored frame spanning 100 to 300 and dragged by -50 is computed as 100 to 350. Adding
    // the -50 makes it 50 to 300, so the edge under the mouse moves and the other stays.
    if (flipX && shiftMirrored) {
        out[0].x += passedX;
        out[1].x += passedX;
    }
    if (flipY && shiftMirrored) {
        out[0].y += passedY;
        out[1].y += passedY;
    }
    *sxOut = std::abs(sx);
    *syOut = std::abs(sy);
    return true;
}

// Applies the drag. The frame is committed first, then the text is scaled or rewrapped to it.
// m_dragFlags from BeginHandleDrag chooses between the two.
void CVxTextParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    m_savedHandle = -1;
    DPoint resized[2];
    double sx = 1.0;
    double sy = 1.0;
    if (!ResizeFrameByHandle(DragHandle(handle), dx, dy, true, resized, &sx, &sy) ||
        (sx == 1.0 && sy == 1.0)) {
        m_dragFlags = 0;
        return;
    }
    const bool opened = OpenEditBuffer() != 0;
    if (!m_buffer) {
        return;
    }
    // Taken before the points change, so that a layout that fails can be undone together with its
    // frame.
    LayoutSnapshot snapshot;
    const bool saved = SaveLayout(snapshot);
    DPoint* pts = GetDrawPoints();
    pts[0] = resized[0];
    pts[1] = resized[1];
    CommitDrawPoints(1);
    int fitted = 1;
    if (IsScaleDrag(static_cast<UINT>(m_dragFlags))) {
        // With Shift the letters take the horizontal factor in both directions and are not
        // distorted.
        if ((m_dragFlags & kShift) != 0) {
            sy = sx;
        }
        MeasuringDC dc(env);
        fitted = ScaleText(dc.Get(), sx, sy);
    } else {
        fitted = ReflowToFrame();
    }
    // A frame too narrow for the line table keeps the text and frame it had.
    if (fitted == 0 && saved) {
        RestoreLayout(snapshot);
    }
    if (opened) {
        CloseEditBuffer();
    }
    m_dragFlags = 0;
}

void CVxTextParts::BeginHandleDrag(CVxEventDefine* env, UINT flags, int& handle, DPoint& /*offset*/,
                                   const DPoint& /*start*/) {
    if (!CanEditFreely(env)) {
        return;
    }
    // Kept for the whole drag: DragHandle reads the flags for the feedback and again for the
    // resize, which clears them.
    m_dragFlags = static_cast<std::int32_t>(flags);
    if (!IsScaleDrag(flags) && DragHandle(handle) != handle) {
        m_savedHandle = handle;
    }
}

int CVxTextParts::DragHandle(int handle) const {
    if (IsScaleDrag(static_cast<UINT>(m_dragFlags))) {
        return handle;
    }
    // Rewrapping: the text decides the extent across the lines, so a side handle drags the
    // corner below it and the handles across the lines do nothing.
    if (IsHorizontal()) {
        // -1 marks a dead handle, which ResizeFrameByHandle refuses, so neither the frame nor its
        // feedback changes.
        return handle == 1 || handle == 5 ? -1 : handle == 3 ? 4 : handle == 7 ? 6 : handle;
    }
    return handle == 3 || handle == 7 ? -1 : handle == 5 ? 6 : handle == 1 ? 0 : handle;
}

int CVxTextParts::RotateBy(double degrees, const DPoint* centre) {
    return RotateFrameAboutCentre(nullptr, degrees, centre);
}

void CVxTextParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (!IsLocked()) {
        FlipWithFold(horizontal);
    }
}

// Fits the frame to its text again and keeps the visible top left corner in place.
void CVxTextParts::RestoreStandardRatio() {
    if (IsLocked() || m_pointCount < 2) {
        return;
    }
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    const DRect before = BoxOf(corners, 4);
    const DRect frame = GetFrameBox();
    const bool opened = OpenEditBuffer() != 0;
    if (!m_buffer) {
        return;
    }
    if (m_settings.alignment == 0) {
        LayoutPositions();
    }
    FitCrossExtent(true);
    if (opened) {
        CloseEditBuffer();
    }
    const DRect fitted = GetFrameBox();
    // Takes the fitted size but starts from the earlier top left corner, whatever FitCrossExtent
    // did to the position.
    SetFrameRect(frame.left, frame.top, frame.left + (fitted.right - fitted.left),
                 frame.top + (fitted.bottom - fitted.top));
    UpdateDrawPoints();
    GetFrameCorners(corners, 0.0);
    const DRect after = BoxOf(corners, 4);
    // A turned frame of another size has another centre, so its visible box shifts. If its left
    // edge went from 100 to 108, the part moves back by 8.
    MoveBy(before.left - after.left, before.top - after.top);
}

// Gives the four corners of the area the text can paint on: the frame widened by shadows, slanted
// letters, outlines and the margin, then turned. Invalidate relies on it, so an effect that
// reaches further must be added here or it leaves traces on screen.
void CVxTextParts::GetPaintCorners(DPoint out[4], double margin) {
    DRect f = GetFrameBox();
    const DRect f0 = f;
    double s0 = 0.0;
    double outline = 0.0;
    DPoint shadowMin;
    DPoint shadowMax;
    double slantLeft = 0.0;
    double slantTop = 0.0;
    double slantRight = 0.0;
    double slantBottom = 0.0;
    int firstUnit = 0;
    // The styles alone: read from the stored text they spare opening a 200 KB buffer on every
    // paint.
    std::vector<CharStyle> stored;
    bool opened = false;
    const CharStyle* styles = nullptr;
    std::size_t styleCount = 0;
    if (!m_buffer && ReadStoredStyles(stored)) {
        styles = stored.data();
        styleCount = stored.size();
    } else {
        opened = OpenEditBuffer() != 0;
        if (m_buffer) {
            styles = m_buffer->styles;
            styleCount = m_buffer->styleCount;
        }
    }
    if (styleCount > 0) {
        firstUnit = styles[0].sizeUnit;
        for (std::size_t i = 0; i < styleCount; ++i) {
            const CharStyle& style = styles[i];
            s0 = std::max(s0, static_cast<double>(style.size));
            if (style.outlineOn != 0) {
                outline = std::max(outline, static_cast<double>(style.outlineWidth));
            }
            if (style.shadowOn != 0) {
                // The limits start at zero, so a shadow to the right never pulls in the left side.
                shadowMin.x = std::min(shadowMin.x, static_cast<double>(style.shadowOffsetX));
                shadowMin.y = std::min(shadowMin.y, static_cast<double>(style.shadowOffsetY));
                shadowMax.x = std::max(shadowMax.x, static_cast<double>(style.shadowOffsetX));
                shadowMax.y = std::max(shadowMax.y, static_cast<double>(style.shadowOffsetY));
            }
            if ((style.styleBits & kStyleItalic) == 0) {
                continue;
            }
            // Italic without a slant of its own counts as 14 degrees.
            const double l = style.customSlant != 0 ? style.slantAngle : 14.0;
            if (IsHorizontal() && l >= 0) {
                slantRight = std::max(slantRight, l);
            } else if (IsHorizontal()) {
                slantLeft = std::min(slantLeft, l);
            } else if (l >= 0) {
                // In vertical text a slant reaches along both axes, to the left and down when
                // positive, to the right and up when negative.
                slantLeft = std::min(slantLeft, -l);
                slantBottom = std::max(slantBottom, l);
            } else {
                slantRight = std::max(slantRight, -l);
                slantTop = std::min(slantTop, l);
            }
        }
    }
    if (opened) {
        CloseEditBuffer();
    }
    // A mirror exchanges the two sides of an axis and turns their signs.
    const auto mirror = [](double& low, double& high) {
        // A reach of 0 to 14 becomes -14 to 0, so low stays the smaller of the two.
        std::swap(low, high);
        low = -low;
        high = -high;
    };
    if ((m_flips & 1) != 0) {
        mirror(slantLeft, slantRight);
        mirror(shadowMin.x, shadowMax.x);
    }
    if ((m_flips & 2) != 0) {
        mirror(slantTop, slantBottom);
        mirror(shadowMin.y, shadowMax.y);
    }
    const double s = ConvertSizeUnit(m_unitsPerInch, firstUnit, s0);
    // Offsets are percentages of the character size: 20 at size 240 moves the right edge by 48.
    const DRect shadow{f.left + shadowMin.x * s / 100.0, f.top + shadowMin.y * s / 100.0,
                       f.right + shadowMax.x * s / 100.0, f.bottom + shadowMax.y * s / 100.0};
    // The copy is passed because f is also the target.
    f.UnionRect(DRect(f), shadow);
    const auto tanOf = [](double degrees) { return std::tan(Radians(degrees)); };
    f.right += tanOf(slantRight) * s;
    // The value is zero or negative, so adding its tangent moves the edge outwards. At size 240 a
    // slant of 14 degrees reaches about 60.
    f.left += tanOf(slantLeft) * s;
    f.top += tanOf(slantTop) * s;
    f.bottom += tanOf(slantBottom) * s;
    DRect grown = f0;
    const double w = ConvertSizeUnit(m_unitsPerInch, 1, outline);
    // A pen is centred on the letter's edge, so half its width lies outside.
    grown.InflateRect(w / 2.0, w / 2.0);
    f.UnionRect(DRect(f), grown);
    f.InflateRect(margin, margin);
    RectToCorners(f.left, f.top, f.right, f.bottom, out);
    // The centre of the frame, not of the widened area, since the text turns about that point.
    const DPoint c = CenterOfDRect(f0);
    RotatePoints(Radians(GetDrawingAngle()), c.x, c.y, out, 4);
}

void CVxTextParts::Invalidate(CVxEventDefine* env, BOOL erase) {
    if (env == nullptr || env->GetView() == nullptr) {
        return;
    }
    DPoint size;
    env->GetHandleSize(&size, this);
    DPoint corners[4];
    // The margin of one and a half handle sizes covers the handles drawn around the frame as well.
    GetPaintCorners(corners, 1.5 * size.x);
    if (!CanEditFreely(env)) {
        // A part that cannot be edited freely has the upright box around its corners repainted.
        const DRect box = BoxOf(corners, 4);
        RectToCorners(box.left, box.top, box.right, box.bottom, corners);
    }
    POINT device[4];
    for (int i = 0; i < 4; ++i) {
        DPoint p = corners[i];
        env->LogicalToDevicePoint(p);
        device[i] = {TruncateToInt(p.x), TruncateToInt(p.y)};
    }
    CRgn region;
    if (region.CreatePolygonRgn(device, 4, WINDING)) {
        env->GetView()->InvalidateRgn(&region, erase);
        return;
    }
    // Without a region the upright rectangle around it is repainted, which covers more but misses
    // nothing.
    env->GetView()->InvalidateRect(PointsBoundingRect(device, 4), erase);
}

void CVxTextParts::DrawOutline(CDC* dc, const DPoint* /*extra*/) {
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    const auto at = [](const DPoint& p) { return POINT{TruncateToInt(p.x), TruncateToInt(p.y)}; };
    const auto mid = [](const DPoint& a, const DPoint& b) {
        return POINT{TruncateToInt((a.x + b.x) / 2), TruncateToInt((a.y + b.y) / 2)};
    };
    // Polyline does not close a shape, so the first corner is repeated.
    const POINT frame[5] = {at(c[0]), at(c[1]), at(c[2]), at(c[3]), at(c[0])};
    dc->Polyline(frame, 5);
    // A chevron pointing at the top edge, or at the bottom edge of a mirrored text.
    const bool mirrored = (m_flips & 3) == 1 || (m_flips & 3) == 2;
    const POINT up[3] = {at(c[3]), mid(c[0], c[1]), at(c[2])};
    const POINT down[3] = {at(c[1]), mid(c[3], c[2]), at(c[0])};
    dc->Polyline(mirrored ? down : up, 3);
}

void CVxTextParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                     double ay) {
    if (m_pointCount != 2) {
        return;
    }
    const double s = std::min(sx, sy);
    DPoint copy[2] = {GetDrawPoints()[0], GetDrawPoints()[1]};
    const double turn = Radians(m_angle);
    // Works on a copy of the points with the same steps as the uniform branch of ScaleAbout, so
    // the frame shown is the one that a release would give.
    RotatePoints(-turn, ax, ay, copy, 2);
    ScalePoints(ax, ay, copy, s, s);
    RotatePoints(turn, ax, ay, copy, 2);
    DrawFeedbackFrame(env, copy, false);
}

void CVxTextParts::DrawFeedbackFrame(CVxEventDefine* env, const DPoint pts[2], bool mirror) {
    DPoint copy[2] = {pts[0], pts[1]};
    const DPoint c = CenterOfDRect(BoxOf(copy, 2));
    // The two points are a diagonal of the turned frame. Turning them back about their middle
    // gives the upright box, which is then turned to the angle to be shown.
    RotatePoints(-Radians(m_angle), c.x, c.y, copy, 2);
    const DRect box = BoxOf(copy, 2);
    DPoint corners[4];
    RotatedRectCorners(Radians(mirror ? m_angle : GetDrawingAngle()), box.left, box.top, box.right,
                       box.bottom, corners);
    if (mirror) {
        // Reflects about the centre the frame has now, before the drag. This replaces the shift
        // that ResizeFrameByHandle adds for the real resize; doing both would move the frame
        // twice.
        const DPoint frameCentre = CenterOfDRect(GetFrameBox());
        for (DPoint& p : corners) {
            if ((m_flips & 1) != 0) {
                p.x = 2 * frameCentre.x - p.x;
            }
            if ((m_flips & 2) != 0) {
                p.y = 2 * frameCentre.y - p.y;
            }
        }
    }
    DrawClosedXorFeedback(env, corners);
}

void CVxTextParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    DPoint resized[2];
    double sx = 1.0;
    double sy = 1.0;
    // Asks for the frame without the mirror shift, because DrawFeedbackFrame mirrors it itself.
    if (ResizeFrameByHandle(DragHandle(handle), dx, dy, false, resized, &sx, &sy)) {
        DrawFeedbackFrame(env, resized, true);
    }
}

void CVxTextParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (m_pointCount < 2) {
        return;
    }
    double shown = m_angle + degrees;
    if ((m_flips & 1) != 0) {
        // Keeps a mirrored frame turning the same way as an unmirrored one. At 30 degrees and a
        // turn of 10, 180 - (40 - 20) gives 160, which is the shown 150 plus 10.
        shown = NormalizeAngle360(180.0 - (shown - 2 * degrees));
    }
    if ((m_flips & 2) != 0) {
        shown = NormalizeAngle360(360.0 - (shown - 2 * degrees));
    }
    DPoint copy[2] = {GetDrawPoints()[0], GetDrawPoints()[1]};
    const DPoint c = CenterOfDRect(BoxOf(copy, 2));
    RotatePoints(-Radians(m_angle), c.x, c.y, copy, 2);
    // First upright, then to the shown angle, so the diagonal fits the corners worked out from it
    // below.
    RotatePoints(Radians(shown), c.x, c.y, copy, 2);
    DPoint corners[4];
    RotatedRectFromDiagonal(Radians(shown), copy, corners, true);
    DrawClosedXorFeedback(env, corners);
}
