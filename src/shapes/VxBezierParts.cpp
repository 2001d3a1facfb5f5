#include "shapes/VxBezierParts.h"

#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/VxEventDefine.h"
#include "engine/VxFDC.h"
#include "engine/XorFeedback.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/gdi/CDC.h"
#include "shapes/PointShapeEdits.h"
#include "shapes/ShapeRender.h"
#include "shapes/ShapeShadow.h"
#include "shapes/SharedPicture.h"
#include "shapes/VxLineParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CVxBezierParts, CVxParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kPaintMargin = 5.0;
// The points of a curve of s segments, closing segment included.
constexpr int PointsFor(int segments) {
    return segments <= 0 ? 1 : 3 * segments + 4;
}

ImageAdjustSettings DefaultAdjust() {
    ImageAdjustSettings s;
    s.toneCurveOn = 0;
    return s;
}

double Length(const DPoint& v) {
    return std::hypot(v.x, v.y);
}

DPoint Minus(const DPoint& a, const DPoint& b) {
    return DPoint{a.x - b.x, a.y - b.y};
}

// The curve's DrawBezier count: the closing segment is left off.
int OpenCount(int n) {
    return n >= 7 ? n - 3 : n;
}

} // namespace

CVxBezierParts::CVxBezierParts()
    : m_imageAdjust(DefaultAdjust()), m_shadowFill(DefaultShadowFill()) {}

CVxBezierParts::CVxBezierParts(const CVxBezierParts& other)
    : CVxParts(other), m_line(other.m_line), m_arrow(other.m_arrow), m_fill(other.m_fill),
      m_closed(other.m_closed), m_segments(other.m_segments), m_figurePart(other.m_figurePart),
      m_imageAdjust(other.m_imageAdjust), m_shadowFill(DefaultShadowFill()) {}

CVxBezierParts::~CVxBezierParts() {
    CVxParts::ClearGeometry();
    ReleaseFillImage();
}

void CVxBezierParts::SetFillImage(CVxImageItem* item) {
    HoldPicture(m_fillImage, item);
}

void CVxBezierParts::ReleaseFillImage() {
    ReleasePicture(m_fillImage);
}

void CVxBezierParts::SmoothAnchor(DPoint* pts, int s, int a, bool closed) {
    if (!closed && (a == 0 || a >= s)) {
        return;
    }
    int ia;
    int ip;
    int in;
    if (a < 0) {
        ia = 3 * s;
        ip = 3 * s - 3;
        in = 0;
    } else if (a >= 1 && a <= s) {
        ia = 3 * a;
        ip = 3 * a - 3;
        in = 3 * a + 3;
    } else {
        ia = 0;
        ip = 3 * s;
        in = 3;
    }
    const DPoint A = pts[ia];
    const DPoint d = Minus(pts[in], pts[ip]);
    const double t = Length(d);
    const double lp = Length(Minus(A, pts[ip])) * 0.5;
    const double ln = Length(Minus(pts[in], A)) * 0.5;
    DPoint& before = pts[ia == 0 ? 3 * s + 2 : ia - 1];
    DPoint& after = pts[ia + 1];
    if (t == 0.0) {
        before = A;
        after = A;
        return;
    }
    before = DPoint{A.x - d.x * lp / t, A.y - d.y * lp / t};
    after = DPoint{A.x + d.x * ln / t, A.y + d.y * ln / t};
}

void CVxBezierParts::PlaceEndControl(DPoint* pts, int i, int s, bool closed) {
    if (closed || (i != 0 && i != s)) {
        return;
    }
    const int ia = i == 0 ? 0 : 3 * s;
    const int toward = i == 0 ? 2 : 3 * s - 2;
    const int neighbour = i == 0 ? 3 : 3 * s - 3;
    const int control = i == 0 ? 1 : 3 * s - 1;
    const DPoint A = pts[ia];
    const DPoint u = Minus(pts[toward], A);
    const double len = Length(u);
    const double g = Length(Minus(pts[neighbour], A));
    pts[control] = len == 0.0 ? A : DPoint{A.x + u.x / len * g / 3.0, A.y + u.y / len * g / 3.0};
}

void CVxBezierParts::UpdateControlPoints(DPoint* pts, int s, int a, bool closed) {
    if (s < 1 || a < 0 || a > s) {
        return;
    }
    if (s == 1) {
        pts[1] = pts[0];
        pts[2] = pts[3];
        if (closed) {
            pts[4] = pts[3];
            pts[5] = pts[0];
        } else {
            pts[4] = pts[6];
            pts[5] = pts[6];
        }
        return;
    }
    SmoothAnchor(pts, s, a - 1, closed);
    SmoothAnchor(pts, s, a, closed);
    SmoothAnchor(pts, s, a + 1, closed);
    if (closed) {
        return;
    }
    PlaceEndControl(pts, 0, s, closed);
    PlaceEndControl(pts, s, s, closed);
    pts[3 * s + 1] = pts[3 * s];
    pts[3 * s + 2] = pts[0];
}

void CVxBezierParts::Serialize(CArchive& ar) {
    CVxParts::Serialize(ar);
    if (ar.IsStoring()) {
        WriteLineAttr(ar, m_line);
        WriteArrowAttr(ar, m_arrow);
        WriteFillAttr(ar, m_fill);
        ar << m_closed << m_segments;
        SerializeFillPicture(ar, m_fill.type, m_fillImage);
        ar << m_figurePart;
        WriteImageAdjustSettings(ar, m_imageAdjust);
        return;
    }
    ReleaseFillImage();
    ReadLineAttr(ar, m_line);
    ReadArrowAttr(ar, m_arrow);
    ReadFillAttr(ar, m_fill);
    ar >> m_closed >> m_segments;
    // Drawing and editing index the points by the segment count: a count that does not
    // match the points is damage.
    if (m_pointCount != 0 && (m_segments < 0 || m_segments > (m_pointCount - 4) / 3 + 1 ||
                              PointsFor(m_segments) != m_pointCount)) {
        m_segments = 0;
        CVxParts::ClearGeometry();
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    SerializeFillPicture(ar, m_fill.type, m_fillImage);
    ar >> m_figurePart;
    ReadImageAdjustSettings(ar, m_imageAdjust, GetHeldFileVersion());
}

void CVxBezierParts::ScaleAbout(CVxEventDefine* /*env*/, double sx, double sy, double ax,
                                double ay) {
    if (IsLocked()) {
        return;
    }
    ScalePointsInBox(GetDrawPoints(), m_pointCount, sx, sy, ax, ay);
    CommitDrawPoints(1);
}

void CVxBezierParts::ResizeByHandle(CVxEventDefine* /*env*/, int i, double dx, double dy) {
    if (IsLocked() || i < 0 || i > m_segments || m_pointCount != PointsFor(m_segments)) {
        return;
    }
    DPoint* pts = GetDrawPoints();
    pts[3 * i].x += dx;
    pts[3 * i].y += dy;
    if (i == 0 && m_pointCount > 1) {
        pts[m_pointCount - 1] = pts[0];
    }
    UpdateControlPoints(pts, m_segments, i, m_closed != 0);
    CommitDrawPoints(1);
}

int CVxBezierParts::RotateBy(double degrees, const DPoint* centre) {
    if (IsLocked()) {
        return 0;
    }
    const int result = CVxParts::RotateBy(degrees, centre);
    if (m_fill.type == 3) {
        m_fill.gradient.angle = NormalizeAngle360(m_fill.gradient.angle - degrees);
    }
    return result;
}

void CVxBezierParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    FlipPointsInBox(GetDrawPoints(), m_pointCount, horizontal);
    CommitDrawPoints(1);
    FlipGradient(m_fill.gradient, horizontal ? 1 : 2);
}

void CVxBezierParts::AddPoint(double x, double y) {
    const DPoint q{x, y};
    if (m_pointCount == 0) {
        m_segments = 0;
        SetPoints(&q, 1);
        CommitDrawPoints(1);
        return;
    }
    const int s = m_segments;
    if (m_pointCount != PointsFor(s) || (m_points[3 * s].x == q.x && m_points[3 * s].y == q.y)) {
        CommitDrawPoints(1);
        return;
    }
    std::vector<DPoint> grown(static_cast<size_t>(PointsFor(s + 1)));
    std::copy(m_points.get(), m_points.get() + m_pointCount, grown.begin());
    grown[static_cast<size_t>(3 * s + 3)] = q;
    grown[static_cast<size_t>(3 * s + 6)] = grown[0];
    m_segments = s + 1;
    UpdateControlPoints(grown.data(), m_segments, m_segments, m_closed != 0);
    SetPoints(grown.data(), static_cast<int>(grown.size()));
    CommitDrawPoints(1);
}

void CVxBezierParts::ToggleVariant() {
    m_closed = !m_closed;
    if (m_pointCount == PointsFor(m_segments)) {
        UpdateControlPoints(GetDrawPoints(), m_segments, m_segments, m_closed != 0);
    }
    CommitDrawPoints(1);
}

int CVxBezierParts::GetHandleCount(CVxEventDefine* env) {
    if (env != nullptr && env->IsPointEditMode(this)) {
        return m_segments + 1;
    }
    return 8;
}

DPoint* CVxBezierParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    if (env != nullptr && env->IsPointEditMode(this)) {
        if (handle >= 0 && 3 * handle < m_pointCount) {
            *out = GetDrawPoints()[3 * handle];
        }
        return out;
    }
    return CVxParts::GetHandlePoint(out, env, handle);
}

bool CVxBezierParts::CanEditFreely(CVxEventDefine* env) {
    return env != nullptr && env->IsPointEditMode(this);
}

void CVxBezierParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

void CVxBezierParts::DrawCurve(CDC* dc, const DPoint* pts, int n, bool closed) {
    CVxFDC fdc(dc->GetSafeHdc());
    fdc.SetTrackingPen();
    if (closed) {
        fdc.DrawBezierPolygon(pts, n, 0.0);
    } else {
        fdc.DrawBezier(pts, OpenCount(n));
    }
}

void CVxBezierParts::DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n) {
    DrawXorFeedback(env, [&](CDC* dc) { DrawCurve(dc, pts, n, DrawsClosed()); });
}

void CVxBezierParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                       double ay) {
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    ScalePointsInBox(copy.data(), m_pointCount, sx, sy, ax, ay);
    DrawFeedback(env, copy.data(), m_pointCount);
}

void CVxBezierParts::DrawHandleDragFeedback(CVxEventDefine* env, int i, double dx, double dy) {
    if (i < 0 || i > m_segments || m_pointCount != PointsFor(m_segments)) {
        return;
    }
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    copy[static_cast<size_t>(3 * i)].x += dx;
    copy[static_cast<size_t>(3 * i)].y += dy;
    if (i == 0) {
        copy.back() = copy.front();
    }
    UpdateControlPoints(copy.data(), m_segments, i, m_closed != 0);
    DrawFeedback(env, copy.data(), m_pointCount);
}

void CVxBezierParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (m_pointCount <= 1) {
        return;
    }
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    DRect box;
    GetPointsBoundingBox(&box, copy.data(), m_pointCount);
    const DPoint c = CenterOfDRect(box);
    RotatePoints(degrees * std::numbers::pi / 180.0, c.x, c.y, copy.data(), m_pointCount);
    DrawFeedback(env, copy.data(), m_pointCount);
}

void CVxBezierParts::DrawOutline(CDC* dc, const DPoint* extra) {
    const int s = m_segments;
    if (m_pointCount == 0 || m_pointCount != PointsFor(s)) {
        return;
    }
    if (extra == nullptr) {
        DrawCurve(dc, GetDrawPoints(), m_pointCount, DrawsClosed());
        return;
    }
    std::vector<DPoint> pts(static_cast<size_t>(3 * s + 7));
    std::copy(GetDrawPoints(), GetDrawPoints() + m_pointCount, pts.begin());
    int n = m_pointCount;
    int count = s;
    const bool repeat = s == 1 && pts[3].x == extra->x && pts[3].y == extra->y;
    if (!repeat) {
        pts[static_cast<size_t>(3 * s + 3)] = *extra;
        pts[static_cast<size_t>(3 * s + 6)] = pts[0];
        UpdateControlPoints(pts.data(), s + 1, s + 1, m_closed != 0);
        n = 3 * s + 7;
        count = s + 1 + (m_closed != 0 ? 1 : 0);
    }
    DrawCurve(dc, pts.data(), n, m_closed != 0 && count > 1);
}

void CVxBezierParts::GetPaintCorners(DPoint out[4], double margin) {
    double m = m_line.width * 0.6;
    if (m_closed == 0 && m_arrow.ends != 0) {
        m = CVxLineParts::StrokeMargin(m_line, m_arrow);
    }
    GetFrameCorners(out, std::max(margin, m));
}

CVxParts* CVxBezierParts::Clone() const {
    return Clone(1);
}

CVxParts* CVxBezierParts::Clone(int share) const {
    auto* copy = new CVxBezierParts(*this);
    copy->m_fillImage = PictureForCopy(m_fillImage, share);
    return copy;
}

int CVxBezierParts::GetParam(int id, void* value, int /*extra*/) {
    return GetPointShapeParam(id, value, m_fill, m_line);
}

int CVxBezierParts::SetParam(int id, const void* value, int /*extra*/) {
    return SetPointShapeParam(id, value, m_fill, m_line, m_arrow);
}

bool CVxBezierParts::MakePathInRect(CDC* dc, int left, int top, int right, int bottom) {
    if (m_pointCount < 4) {
        return false;
    }
    const std::vector<POINT> mapped =
        MapPointsIntoRect(GetDrawPoints(), m_pointCount, left, top, right, bottom);
    if (mapped.empty()) {
        return false;
    }
    dc->BeginPath();
    dc->PolyBezier(mapped.data(), m_pointCount);
    dc->CloseFigure();
    dc->EndPath();
    return true;
}

std::unique_ptr<CStockParam> CVxBezierParts::MakeKey() const {
    auto key = std::make_unique<CStockParamBezierParts>();
    key->line = m_line;
    key->arrow = m_arrow;
    key->fill = m_fill;
    key->picture = m_fillImage;
    key->closed = m_closed;
    key->segments = m_segments;
    key->figurePart = m_figurePart;
    key->adjust = std::make_unique<ImageAdjustSettings>(m_imageAdjust);
    return key;
}

// The curve hands no image-fill word to its drawing context.
void CVxBezierParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    if (!IsDrawnOn(*this, dc) || m_pointCount == 0) {
        return;
    }
    const RestoreOnExit<LineAttr> keepLine(m_line);
    const RestoreOnExit<FillAttr> keepFill(m_fill);
    if (dc->IsPrinting()) {
        m_fill.colour1 = ApplyOutputGamma(m_fill.colour1);
        m_fill.colour2 = ApplyOutputGamma(m_fill.colour2);
        for (COLORREF& c : m_fill.gradient.colours) {
            c = ApplyOutputGamma(c);
        }
        m_line.colour = ApplyOutputGamma(m_line.colour);
    }
    const FillAttr working = MakeWorkingFill(m_fill, dc);
    const bool closed = DrawsClosed();
    const auto primitive = [&](CDC* target, const LineAttr& line, const FillAttr& fill) {
        CVxFDC fdc(target->GetSafeHdc());
        fdc.SetAttributes(&line, &m_arrow, &fill, m_fillImage, &m_imageAdjust);
        if (closed) {
            fdc.DrawBezierPolygon(m_points.get(), m_pointCount, 0.0);
        } else {
            fdc.DrawBezier(m_points.get(), OpenCount(m_pointCount));
        }
    };
    const bool masked = m_closed != 0 && m_segments >= 2 && FillHasMask(m_fill, m_fillImage);
    if ((transparency == 0 && edgeBlur == 0 && !masked) || !IsBitmapRendering(dc)) {
        primitive(dc, m_line, working);
        return;
    }
    DPoint corners[4];
    GetPaintCorners(corners, kPaintMargin);
    const RECT paint = PaintRectOf(corners);
    ShapeRender render(*this, dc, paint, [&](CDC* band, COffscreenRender::Pass pass) {
        if (pass == COffscreenRender::kOnWhite || pass == COffscreenRender::kOnBlack) {
            primitive(band, m_line, working);
            return;
        }
        DrawMaskPass(band, pass == COffscreenRender::kMaskOnWhite, *m_fillImage, paint, m_line,
                     primitive);
    });
    render.transparency = transparency;
    render.blurStep = closed ? 50 : 1;
    render.blurAmount = closed ? edgeBlur : static_cast<int>(static_cast<unsigned>(edgeBlur) >> 2);
    render.maskPasses = masked;
    render.keyMatches = [this](const CStockParam* kept) {
        const auto* key = dynamic_cast<const CStockParamBezierParts*>(kept);
        return key != nullptr && SameBytes(key->line, m_line) && SameBytes(key->arrow, m_arrow) &&
               SameBytes(key->fill, m_fill) && key->picture == m_fillImage &&
               key->closed == m_closed && key->segments == m_segments &&
               key->figurePart == m_figurePart && key->adjust && *key->adjust == m_imageAdjust;
    };
    render.makeKey = [this] { return MakeKey(); };
    render.Run();
}
