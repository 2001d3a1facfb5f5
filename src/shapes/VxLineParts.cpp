/*
 * Draws and edits a straight line whose two stored points are the source for its angle, handles
 * and hit region. Edits such as scaling and handle dragging go straight to the CVxParts versions,
 * which the class names explicitly. Draw passes to DrawWith, which paints the shadow first and
 * then the line, either directly on the device or through ShapeRender when transparency or edge
 * blur needs a bitmap. Both steps read the style from m_line, which is changed during a draw and
 * put back at its end, so the paint corners must cover the pen, the arrowheads and the shadow.
 */
#include "shapes/VxLineParts.h"

#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/VxEventDefine.h"
#include "engine/VxFDC.h"
#include "images/ShapeRender.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "shapes/ShapeShadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Registers the class so that an archive can create it by name, which needs the default
// constructor. The run-time base named here is CVxRectParts, while the direct C++ base is
// CVxStrokeParts.
IMPLEMENT_SERIAL(CVxLineParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kPaintMargin = 5.0;

DRect BoxOf(const DPoint* pts, int n) {
    DRect box;
    GetPointsBoundingBox(&box, pts, n);
    return box;
}

} // namespace

CVxLineParts::CVxLineParts() : CVxStrokeParts(DefaultShadowFill()) {}

// The pen adds 0.6 of its width, slightly more than the half that lies outside the points.
// Arrowheads scale with the pen but count it as at least 5, so thin lines still get room: width 2
// with the default size gives 1.2 + 2 * 5 = 11.2. Size kind 3 adds its own size instead.
double CVxLineParts::StrokeMargin(const LineAttr& line, const ArrowAttr& arrow) {
    double m = line.width * 0.6;
    if (arrow.ends != 0) {
        const double a = std::max(line.width, 5.0);
        switch (arrow.sizeKind) {
        case 0:
            m += a;
            break;
        case 2:
            m += 3 * a;
            break;
        case 3:
            m += arrow.size;
            break;
        default:
            m += 2 * a;
            break;
        }
    }
    return m;
}

// The order of these three calls is the file layout, so reading and writing must both keep it.
void CVxLineParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    SerializeStroke(ar);
    SerializeShadowFields(ar);
}

void CVxLineParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    CVxParts::ScaleAbout(env, sx, sy, ax, ay);
}

void CVxLineParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    CVxParts::ResizeByHandle(env, handle, dx, dy);
}

int CVxLineParts::RotateBy(double degrees, const DPoint* centre) {
    return CVxParts::RotateBy(degrees, centre);
}

// Turns the line to an absolute angle about the centre of its box: the first rotation takes out
// the present angle, the second applies the new one. PointsAngle gives radians, so just the
// argument is converted. A locked or unfinished line returns 0 unchanged.
int CVxLineParts::SetAngle(double degrees) {
    if (IsLocked() || m_pointCount < 2) {
        return 0;
    }
    DPoint* p = m_points.get();
    const DPoint centre = CenterOfDRect(BoxOf(p, 2));
    const double now = PointsAngle(p[0].x, p[0].y, p[1].x, p[1].y);
    RotatePoints(-now, centre.x, centre.y, p, 2);
    RotatePoints(degrees * std::numbers::pi / 180.0, centre.x, centre.y, p, 2);
    return 1;
}

void CVxLineParts::Flip(CVxEventDefine* env, int horizontal) {
    CVxParts::Flip(env, horizontal);
}

// Starts the line with both ends on the same spot, so it has its two points, and thus both
// handles, from the first click on.
void CVxLineParts::AddPoint(double x, double y) {
    const DPoint both[2] = {{x, y}, {x, y}};
    SetPoints(both, 2);
    m_angle = 0.0;
    UpdateDrawPoints();
}

// Handle numbers are point indexes. With a number out of range, out keeps what the caller put
// there.
DPoint* CVxLineParts::GetHandlePoint(DPoint* out, CVxEventDefine* /*env*/, int handle) {
    if (handle >= 0 && handle < m_pointCount) {
        *out = m_points[handle];
    }
    return out;
}

void CVxLineParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

void CVxLineParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                     double ay) {
    CVxParts::DrawScaleFeedback(env, sx, sy, ax, ay);
}

void CVxLineParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    CVxParts::DrawHandleDragFeedback(env, handle, dx, dy);
}

void CVxLineParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    CVxParts::DrawRotateFeedback(env, degrees);
}

void CVxLineParts::DrawOutline(CDC* dc, const DPoint* extra) {
    CVxParts::DrawOutline(dc, extra);
}

double CVxLineParts::GetAngle() {
    if (m_pointCount < 2) {
        return 0.0;
    }
    const DPoint* p = m_points.get();
    return NormalizeAngle360(PointsAngle(p[0].x, p[0].y, p[1].x, p[1].y) * 180.0 /
                             std::numbers::pi);
}

int CVxLineParts::CommitDrawPoints(int /*rebuild*/) {
    m_angle = 0.0;
    // The base version is named because this class overrides UpdateDrawPoints with an empty body,
    // and a plain call would do nothing.
    CVxRectParts::UpdateDrawPoints();
    return 1;
}

void CVxLineParts::GetFrameCorners(DPoint out[4], double margin) {
    CVxParts::GetFrameCorners(out, margin);
}

// Gives a slanted box that follows the line. A copy of the points is turned level, widened by one
// and a half handle sizes, and the corners are turned back by the same angle. A level line from
// (0,0) to (100,0) with 6 by 6 handles gives (-9,-9) to (109,9).
void CVxLineParts::GetRegionCorners(DPoint corners[4], CVxEventDefine* env) {
    if (env == nullptr || m_pointCount < 2) {
        GetFrameCorners(corners, 0.0);
        return;
    }
    DPoint handle;
    env->GetHandleSize(&handle, this);
    DPoint p[2] = {m_points[0], m_points[1]};
    const DPoint centre = CenterOfDRect(BoxOf(p, 2));
    const double d = PointsAngle(p[0].x, p[0].y, p[1].x, p[1].y);
    RotatePoints(-d, centre.x, centre.y, p, 2);
    RectToCorners(p[0].x - 1.5 * handle.x, p[0].y - 1.5 * handle.y, p[1].x + 1.5 * handle.x,
                  p[1].y + 1.5 * handle.y, corners);
    RotatePoints(d, centre.x, centre.y, corners, 4);
}

void CVxLineParts::GetPaintCorners(DPoint out[4], double margin) {
    const double m = StrokeMargin(m_line, m_arrow);
    double extent = std::max(margin, m);
    if (m_shadow != 0) {
        // The shadow offsets are percentages of the box sides, so the larger offset applied to the
        // longer side covers both directions. For a 200 by 50 box, offsets of 10 and a pen of
        // width 2 without arrowheads, the extent is 1.2 + 20 = 21.2.
        double s = std::max(std::abs(m_shadowX), std::abs(m_shadowY));
        if (m_angle != 0.0) {
            s *= 1.42;
        }
        if (s != 0.0) {
            const DRect box = BoxOf(m_points.get(), m_pointCount);
            extent = std::max(extent, m + std::max((box.right - box.left), (box.bottom - box.top)) *
                                              s / 100.0);
        }
    }
    GetFrameCorners(out, extent);
}

// Leaves the shadow offset out, because DrawShadow passes in points that are already shifted.
void CVxLineParts::GetPaintCornersOf(const DPoint& a, const DPoint& b, DPoint out[4],
                                     double margin) {
    const DPoint pts[2] = {a, b};
    DRect box = BoxOf(pts, 2);
    const double extent = std::max(margin, StrokeMargin(m_line, m_arrow));
    box.InflateRect(extent, extent);
    RectToCorners(box.left, box.top, box.right, box.bottom, out);
}

CVxParts* CVxLineParts::Clone() const {
    return new CVxLineParts(*this);
}

int CVxLineParts::GetParam(int id, void* value, int extra) {
    if (id == 30) {
        *static_cast<ArrowAttr*>(value) = m_arrow;
        return 1;
    }
    return CVxStrokeParts::GetParam(id, value, extra);
}

void CVxLineParts::Draw(CDC* dc, const PartDrawOptions* options) {
    DrawWith(dc, options != nullptr ? options->imageFillXor : 0);
}

void CVxLineParts::DrawWith(CDC* dc, int imageFillXor) {
    if (!IsDrawnOn(*this, dc)) {
        return;
    }
    // Puts m_line back on every return path, since printing and the shadow both overwrite its
    // colour.
    const RestoreOnExit<LineAttr> keep(m_line);
    if (dc->IsPrinting()) {
        m_line.colour = ApplyOutputGamma(m_line.colour);
    }
    if (m_shadow == 1) {
        // DrawShadow leaves its own colour in m_line, and keep acts only at the end, so this copy
        // brings back the line colour, including any printing gamma, before the line is drawn.
        const LineAttr beforeShadow = m_line;
        DrawShadow(dc, imageFillXor);
        m_line = beforeShadow;
    }
    if (m_pointCount < 2) {
        return;
    }
    const DPoint a = m_points[0];
    const DPoint b = m_points[1];
    // The end points are captured by value, but the style is read through this, so the lambda must
    // run while m_line holds the colour for this draw.
    const auto primitive = [this, a, b](CDC* target) {
        CVxFDC fdc(target->GetSafeHdc());
        fdc.SetAttributes(&m_line, &m_arrow, nullptr, nullptr, nullptr);
        fdc.DrawLine(a.x, a.y, b.x, b.y);
    };
    if ((transparency == 0 && edgeBlur == 0) || !IsBitmapRendering(dc)) {
        primitive(dc);
        return;
    }
    DPoint corners[4];
    GetPaintCorners(corners, kPaintMargin);
    ShapeRender render{*this, dc, PaintRectOf(corners),
                       [&](CDC* band, COffscreenRender::Pass) { primitive(band); }};
    render.transparency = transparency;
    render.blurAmount = static_cast<int>(static_cast<unsigned>(edgeBlur) >> 2);
    // A kept key of another type makes the cast null and counts as no match. The line and arrow
    // records must both agree, and MakeKey has to store whatever is compared here.
    render.keyMatches = [this](const CStockParam* kept) {
        const auto* key = dynamic_cast<const CStockParamLineParts*>(kept);
        return key != nullptr && SameBytes(key->line, m_line) && SameBytes(key->arrow, m_arrow);
    };
    render.makeKey = [this] { return MakeKey(); };
    render.Run();
}

std::unique_ptr<CStockParam> CVxLineParts::MakeKey() const {
    auto key = std::make_unique<CStockParamLineParts>();
    key->line = m_line;
    key->arrow = m_arrow;
    return key;
}

// Repeats the caller's checks because it is public and virtual and can be called alone. It leaves
// the shadow colour in m_line, so the caller must restore it.
void CVxLineParts::DrawShadow(CDC* dc, int imageFillXor) {
    if (!IsDrawnOn(*this, dc) || m_shadow != 1 || m_pointCount < 2) {
        return;
    }
    m_line.colour = m_shadowFill.colour1;
    const DRect box = BoxOf(m_points.get(), 2);
    // Offsets are percentages of the box: 10 and 10 on a 200 by 50 box move the shadow by 20 and
    // 5.
    const double dx = m_shadowX * 0.01 * (box.right - box.left);
    const double dy = m_shadowY * 0.01 * (box.bottom - box.top);
    const DPoint a{m_points[0].x + dx, m_points[0].y + dy};
    const DPoint b{m_points[1].x + dx, m_points[1].y + dy};
    // Softness and edge blur add up before the division, so 12 and 8 give a blur of 5.
    const int blur = (m_shadowSoft + edgeBlur) / 4;
    if (m_shadowSoft + edgeBlur <= 0 && transparency == 0) {
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetAttributes(&m_line, &m_arrow, nullptr, nullptr, nullptr);
        fdc.DrawLine(a.x, a.y, b.x, b.y);
        return;
    }
    DPoint corners[4];
    GetPaintCornersOf(a, b, corners, kPaintMargin);
    ShapeRender render{*this, dc, PaintRectOf(corners), [&](CDC* band, COffscreenRender::Pass) {
                           CVxFDC fdc(band->GetSafeHdc());
                           fdc.SetImageFillXorMode(imageFillXor);
                           fdc.SetAttributes(&m_line, nullptr, nullptr, nullptr, nullptr);
                           fdc.DrawLine(a.x, a.y, b.x, b.y);
                       }};
    render.transparency = transparency;
    render.blurAmount = blur;
    render.Run();
}
