/*
 * Edits and paints a chain of cubic curves in which the user places the anchors, found at each
 * third index, and the control points between them are derived. An edit moves or adds an anchor,
 * calls UpdateControlPoints and commits the points; the drag feedback and the outline do the same
 * on a copy. The points include a closing segment back to the first anchor even when the curve is
 * open, and open drawing leaves it off. All of this relies on m_pointCount matching
 * PointsFor(m_segments), which is why the methods check it before they index.
 */
#include "shapes/VxBezierParts.h"

#include "engine/RenderSettings.h"
#include "engine/VxEventDefine.h"
#include "engine/VxFDC.h"
#include "engine/XorFeedback.h"
#include "images/ShapeRender.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/CDC.h"
#include "shapes/PointShapeEdits.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CVxBezierParts, CVxParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kPaintMargin = 5.0;
// The points of a curve of s segments, closing segment included.
constexpr int PointsFor(int segments) {
    // Two segments take 10 points: the anchors at 0, 3 and 6, the closing controls at 7 and 8, and
    // the first anchor again at 9. Without a segment there is a single point.
    return segments <= 0 ? 1 : 3 * segments + 4;
}

double Length(const DPoint& v) {
    return std::hypot(v.x, v.y);
}

DPoint Minus(const DPoint& a, const DPoint& b) {
    return DPoint{a.x - b.x, a.y - b.y};
}

// The curve's DrawBezier count: the closing segment is left off.
int OpenCount(int n) {
    // One segment has 7 points, of which the first 4 are drawn; a lone point has no closing
    // segment to drop.
    return n >= 7 ? n - 3 : n;
}

} // namespace

// Lays both controls of an anchor on a line parallel to the one joining its neighbours, each half
// as far away as the neighbour on its side. With neighbours (0,0) and (60,0), an anchor at (30,40)
// gets controls at (5,40) and (55,40).
void CVxBezierParts::SmoothAnchor(DPoint* pts, int s, int a, bool closed) {
    // The ends of an open curve lack a neighbour on one side; PlaceEndControl sees to them.
    if (!closed && (a == 0 || a >= s)) {
        return;
    }
    int ia;
    int ip;
    int in;
    // On a closed curve the index wraps: below 0 means the last anchor, above s the first one.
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
    // The control before the first anchor belongs to the closing segment and lies near the end of
    // the array.
    DPoint& before = pts[ia == 0 ? 3 * s + 2 : ia - 1];
    DPoint& after = pts[ia + 1];
    // Neighbours on the same spot give no direction, and the length would be a zero divisor, so
    // both controls fall onto the anchor.
    if (t == 0.0) {
        before = A;
        after = A;
        return;
    }
    before = DPoint{A.x - d.x * lp / t, A.y - d.y * lp / t};
    after = DPoint{A.x + d.x * ln / t, A.y + d.y * ln / t};
}

// Aims the control at an open end towards the other control of the same segment, at a third of the
// distance to the next anchor. That other control must already be in place, so SmoothAnchor has to
// run first.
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

// An anchor's controls depend on its neighbours, so a change at a reaches from a - 1 to a + 1. The
// caller must have put the first anchor's copy at 3 * s + 3 beforehand, because smoothing the last
// anchor of a closed curve reads it.
void CVxBezierParts::UpdateControlPoints(DPoint* pts, int s, int a, bool closed) {
    if (s < 1 || a < 0 || a > s) {
        return;
    }
    // A single segment has no inner anchor to smooth, so its controls sit on the anchors and the
    // curve is a straight line.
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
    // While the curve is open its closing segment is kept as a straight line back to the start.
    pts[3 * s + 1] = pts[3 * s];
    pts[3 * s + 2] = pts[0];
}

void CVxBezierParts::Serialize(CArchive& ar) {
    SerializeOpening(ar, m_segments);
    if (ar.IsStoring()) {
        SerializeFillTail(ar);
        return;
    }
    // Drawing and editing index the points by the segment count: a count that does not
    // match the points is damage.
    if (m_pointCount != 0 && (m_segments < 0 || m_segments > (m_pointCount - 4) / 3 + 1 ||
                              PointsFor(m_segments) != m_pointCount)) {
        // Count and points are emptied together before the throw, so the part left behind still
        // agrees with itself.
        m_segments = 0;
        CVxParts::ClearGeometry();
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    SerializeFillTail(ar);
}

void CVxBezierParts::ResizeByHandle(CVxEventDefine* /*env*/, int i, double dx, double dy) {
    if (IsLocked() || i < 0 || i > m_segments || m_pointCount != PointsFor(m_segments)) {
        return;
    }
    DPoint* pts = GetDrawPoints();
    pts[3 * i].x += dx;
    pts[3 * i].y += dy;
    // The last point repeats the first anchor and must follow it before the controls are computed
    // from it.
    if (i == 0 && m_pointCount > 1) {
        pts[m_pointCount - 1] = pts[0];
    }
    UpdateControlPoints(pts, m_segments, i, m_closed != 0);
    CommitDrawPoints(1);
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
    // A point equal to the last anchor adds no segment, which avoids one of zero length.
    if (m_pointCount != PointsFor(s) || (m_points[3 * s].x == q.x && m_points[3 * s].y == q.y)) {
        CommitDrawPoints(1);
        return;
    }
    // The new anchor takes the place of the old closing copy, and the first anchor is repeated at
    // the new end. Going from one segment to two, it lands at index 6 and the copy at 9. The old
    // closing controls become those of the new segment and are computed again.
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
        // Naming the last anchor is enough for both ends: on a closed curve the step to the anchor
        // after it wraps to the first.
        UpdateControlPoints(GetDrawPoints(), m_segments, m_segments, m_closed != 0);
    }
    CommitDrawPoints(1);
}

int CVxBezierParts::GetHandleCount(CVxEventDefine* env) {
    if (env != nullptr && env->IsPointEditMode(this)) {
        // One handle for each anchor; the closing copy of the first anchor is not counted.
        return m_segments + 1;
    }
    return 8;
}

DPoint* CVxBezierParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    if (env != nullptr && env->IsPointEditMode(this)) {
        // For a handle out of range the caller's point stays as it was.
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

void CVxBezierParts::DrawHandleDragFeedback(CVxEventDefine* env, int i, double dx, double dy) {
    if (i < 0 || i > m_segments || m_pointCount != PointsFor(m_segments)) {
        return;
    }
    // Repeats the steps of ResizeByHandle on a copy, so the feedback shows the curve that the drop
    // will give while the part stays unchanged.
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    copy[static_cast<size_t>(3 * i)].x += dx;
    copy[static_cast<size_t>(3 * i)].y += dy;
    if (i == 0) {
        copy.back() = copy.front();
    }
    UpdateControlPoints(copy.data(), m_segments, i, m_closed != 0);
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
    // Has room for one segment more than the curve, for the point not yet added.
    std::vector<DPoint> pts(static_cast<size_t>(3 * s + 7));
    std::copy(GetDrawPoints(), GetDrawPoints() + m_pointCount, pts.begin());
    int n = m_pointCount;
    int count = s;
    // An extra point on the second anchor of a one-segment curve is not added; count then stays 1
    // and the line is drawn open.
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
    GetFrameCorners(out, StrokeExtent(margin));
}

bool CVxBezierParts::MakePathInRect(CDC* dc, int left, int top, int right, int bottom) {
    // One cubic needs four points. The path takes in the closing segment, so an open curve gives a
    // closed outline too.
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
    FillKey(*key);
    key->segments = m_segments;
    return key;
}

// The curve hands no image-fill word to its drawing context.
void CVxBezierParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    if (!IsDrawnOn(*this, dc) || m_pointCount == 0) {
        return;
    }
    // Printing writes corrected colours into m_line and m_fill; these guards put the originals
    // back on every way out.
    const RestoreOnExit<LineAttr> keepLine(m_line);
    const RestoreOnExit<FillAttr> keepFill(m_fill);
    if (dc->IsPrinting()) {
        ApplyOutputGamma(m_fill);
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
    // A closed curve of one segment is a line there and back without an area, so a mask matters
    // from two segments on.
    const bool masked = m_closed != 0 && m_segments >= 2 && FillHasMask(m_fill, m_fillImage);
    // Without an effect, or on a device that does not take bitmap rendering, the curve is drawn
    // directly.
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
        // The mask passes use m_fillImage; they are asked for through maskPasses, which is set
        // from masked below.
        DrawMaskPass(band, pass == COffscreenRender::kMaskOnWhite, *m_fillImage, paint, m_line,
                     primitive);
    });
    render.transparency = transparency;
    render.blurStep = closed ? 50 : 1;
    // An open curve gets a quarter of the blur: 40 becomes 10.
    render.blurAmount = closed ? edgeBlur : static_cast<int>(static_cast<unsigned>(edgeBlur) >> 2);
    render.maskPasses = masked;
    render.keyMatches = [this](const CStockParam* kept) {
        // A kept key of another part type makes the cast null and counts as no match. The segment
        // count compared here is the one MakeKey adds, so the two must change together.
        const auto* key = dynamic_cast<const CStockParamBezierParts*>(kept);
        return key != nullptr && KeyMatches(*key) && key->segments == m_segments;
    };
    render.makeKey = [this] { return MakeKey(); };
    render.Run();
}
