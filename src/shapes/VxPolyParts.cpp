/*
 * Draws and edits a polygon or polyline, or a set of several polygons held in one point list with
 * a separate list of counts. DrawWith paints the shadow first and then the shape, directly when it
 * can and through ShapeRender for transparency, edge blur or a masked picture fill. Both share
 * m_line, which the shadow recolours and DrawWith puts back. The counts describe how m_points is
 * divided, so code that replaces or clears the points has to keep them in step.
 */
#include "shapes/VxPolyParts.h"

#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/VxFDC.h"
#include "engine/XorFeedback.h"
#include "images/ShapeRender.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "shapes/PointShapeEdits.h"
#include "shapes/ShapeShadow.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

IMPLEMENT_SERIAL(CVxPolyParts, CVxParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kPaintMargin = 5.0;

DRect BoxOf(const DPoint* pts, int n) {
    DRect box;
    GetPointsBoundingBox(&box, pts, n);
    return box;
}

} // namespace

CVxPolyParts::CVxPolyParts() = default;

// The counts are held by a unique pointer, so the copy gets its own array. m_polyCount can be
// above zero without an array, which is why both are tested.
CVxPolyParts::CVxPolyParts(const CVxPolyParts& other)
    : CVxPointShapeParts(other), m_createMode(other.m_createMode), m_fillMode(other.m_fillMode),
      m_polyCount(other.m_polyCount) {
    if (other.m_polyCounts && m_polyCount > 0) {
        m_polyCounts = std::make_unique<int[]>(static_cast<size_t>(m_polyCount));
        std::copy(other.m_polyCounts.get(), other.m_polyCounts.get() + m_polyCount,
                  m_polyCounts.get());
    }
}

void CVxPolyParts::Serialize(CArchive& ar) {
    // The creation mode travels as the word of its own that SerializeOpening provides for, and the
    // shadow comes last. This order is the file layout.
    SerializeOpening(ar, m_createMode);
    SerializeFillTail(ar);
    if (!ar.IsStoring()) {
        // Several polygons are a drawing state, not part of the document.
        m_fillMode = 0;
        m_polyCount = 0;
        m_polyCounts.reset();
    }
    SerializeShadow(ar, {m_shadow, m_shadowX, m_shadowY, m_shadowFill, m_shadowSoft, m_shadowLink});
}

void CVxPolyParts::ClearGeometry() {
    CVxParts::ClearGeometry();
    // The counts go together with the points they divide; otherwise they would describe points
    // that no longer exist.
    m_polyCounts.reset();
    m_fillMode = 0;
    m_polyCount = 0;
}

void CVxPolyParts::DrawFeedback(CVxEventDefine* env, const DPoint* pts, int n) {
    DrawXorFeedback(env, [&](CDC* dc) {
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetTrackingPen();
        // Two points enclose no area, so a closed shape is shown as a plain line until it has a
        // third.
        if (m_closed != 0 && n > 2) {
            fdc.DrawPolygon(pts, n, 0.0);
        } else {
            fdc.DrawPolyline(pts, n);
        }
    });
}

void CVxPolyParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    if (handle < 0 || handle >= m_pointCount) {
        return;
    }
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    copy[static_cast<size_t>(handle)].x += dx;
    copy[static_cast<size_t>(handle)].y += dy;
    DrawFeedback(env, copy.data(), m_pointCount);
}

void CVxPolyParts::DrawOutline(CDC* dc, const DPoint* extra) {
    // The extra point is added to a copy, so the outline can show a further point without storing
    // it.
    std::vector<DPoint> pts(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    if (extra != nullptr) {
        pts.push_back(*extra);
    }
    if (pts.empty()) {
        return;
    }
    CVxFDC fdc(dc->GetSafeHdc());
    fdc.SetTrackingPen();
    const int n = static_cast<int>(pts.size());
    if (m_closed != 0 && n > 2) {
        fdc.DrawPolygon(pts.data(), n, 0.0);
    } else {
        fdc.DrawPolyline(pts.data(), n);
    }
}

void CVxPolyParts::GetPaintCorners(DPoint out[4], double margin) {
    double extent = StrokeExtent(margin);
    // Each offset is a percentage of its own box side, and the larger is widened by half. A 200 by
    // 100 box with offsets of 10 gives 20 and 10, so the extent is at least 30.
    if (m_shadow != 0 && m_pointCount > 0) {
        const DRect box = BoxOf(m_points.get(), m_pointCount);
        const double ox = std::abs(m_shadowX) * (box.right - box.left) / 100.0;
        const double oy = std::abs(m_shadowY) * (box.bottom - box.top) / 100.0;
        extent = std::max(extent, 1.5 * std::max(ox, oy));
    }
    GetFrameCorners(out, extent);
}

int CVxPolyParts::SetParam(int id, const void* value, int extra) {
    // The shadow fill is handled here because the shared SetParam is not given it. The value must
    // point to a FillAttr.
    if (id == 65) {
        m_shadowFill = *static_cast<const FillAttr*>(value);
        return 1;
    }
    return CVxPointShapeParts::SetParam(id, value, extra);
}

// With counts, count is the number of polygons and pts must hold the sum of their sizes: counts of
// 3 and 4 with count 2 read 7 points. Without counts, count is the number of points itself.
void CVxPolyParts::SetPolyPoints(const POINT* pts, int count, const int* counts) {
    int total = count;
    if (counts != nullptr && count > 0) {
        m_polyCounts = std::make_unique<int[]>(static_cast<size_t>(count));
        std::copy(counts, counts + count, m_polyCounts.get());
        total = std::accumulate(counts, counts + count, 0);
    }
    m_polyCount = count;
    std::vector<DPoint> points;
    // A negative total would turn into a huge size in the cast, so it is raised to zero; the loop
    // then adds nothing.
    points.reserve(static_cast<size_t>(std::max(total, 0)));
    for (int i = 0; i < total; ++i) {
        points.push_back(DPoint{static_cast<double>(pts[i].x), static_cast<double>(pts[i].y)});
    }
    SetPoints(points.data(), static_cast<int>(points.size()));
}

// Leaves a finished path in the device context for the caller to use. The figure is closed
// whatever m_closed says. On false no path has been begun.
bool CVxPolyParts::MakePathInRect(CDC* dc, int left, int top, int right, int bottom) {
    if (m_pointCount < 2) {
        return false;
    }
    const std::vector<POINT> mapped =
        MapPointsIntoRect(GetDrawPoints(), m_pointCount, left, top, right, bottom);
    if (mapped.empty()) {
        return false;
    }
    dc->BeginPath();
    dc->Polygon(mapped.data(), m_pointCount);
    dc->CloseFigure();
    dc->EndPath();
    return true;
}

std::unique_ptr<CStockParam> CVxPolyParts::MakeKey() const {
    auto key = std::make_unique<CStockParamPolyParts>();
    FillKey(*key);
    key->createMode = m_createMode;
    key->fillMode = m_fillMode;
    key->polyCount = m_polyCount;
    key->polyCounts = m_polyCounts.get();
    return key;
}

void CVxPolyParts::Draw(CDC* dc, const PartDrawOptions* options) {
    DrawWith(dc, options != nullptr ? options->imageFillXor : 0);
}

void CVxPolyParts::DrawWith(CDC* dc, int imageFillXor) {
    if (!IsDrawnOn(*this, dc)) {
        return;
    }
    const RestoreOnExit<LineAttr> keepLine(m_line);
    const RestoreOnExit<FillAttr> keepFill(m_fill);
    // The shadow comes before the printing gamma because DrawShadow corrects its own colour.
    // m_line then returns to its kept, uncorrected value, so the gamma below is applied to it
    // once.
    if (m_shadow == 1) {
        DrawShadow(dc, imageFillXor);
        m_line = keepLine.Kept();
    }
    if (dc->IsPrinting()) {
        ApplyOutputGamma(m_fill);
        m_line.colour = ApplyOutputGamma(m_line.colour);
    }
    if (m_pointCount < 1) {
        return;
    }
    const FillAttr working = MakeWorkingFill(m_fill, dc);
    // Line and fill are parameters so that DrawMaskPass can draw the same outline with other
    // attributes.
    const auto primitive = [&](CDC* target, const LineAttr& line, const FillAttr& fill) {
        CVxFDC fdc(target->GetSafeHdc());
        fdc.SetImageFillXorMode(imageFillXor);
        fdc.SetAttributes(&line, &m_arrow, &fill, m_fillImage, &m_imageAdjust);
        if (!DrawsAsPolygon()) {
            fdc.DrawPolyline(m_points.get(), m_pointCount);
        } else if (m_fillMode == 2 && m_polyCounts) {
            fdc.DrawPolyPolygon(m_points.get(), m_polyCounts.get(), m_polyCount, 0.0);
        } else {
            fdc.DrawPolygon(m_points.get(), m_pointCount, 0.0);
        }
    };
    // A masked picture fill needs the bitmap route even with no transparency or blur, but a device
    // without bitmap rendering still gets the direct drawing.
    const bool masked = DrawsAsPolygon() && FillHasMask(m_fill, m_fillImage);
    if ((transparency == 0 && edgeBlur == 0 && !masked) || !IsBitmapRendering(dc)) {
        primitive(dc, m_line, working);
        return;
    }
    DPoint corners[4];
    GetPaintCorners(corners, kPaintMargin);
    const RECT paint = PaintRectOf(corners);
    ShapeRender render{*this, dc, paint, [&](CDC* band, COffscreenRender::Pass pass) {
                           // The white and black passes draw the shape in its real colours. The
                           // remaining passes draw the picture's mask and are requested through
                           // maskPasses, which is set only when FillHasMask accepted the picture.
                           if (pass == COffscreenRender::kOnWhite ||
                               pass == COffscreenRender::kOnBlack) {
                               primitive(band, m_line, working);
                               return;
                           }
                           DrawMaskPass(band, pass == COffscreenRender::kMaskOnWhite, *m_fillImage,
                                        paint, m_line, primitive);
                       }};
    render.transparency = transparency;
    render.blurAmount = edgeBlur;
    render.maskPasses = masked;
    // On top of the shared fields, the way the points are divided must agree too; the counts array
    // is compared by address.
    render.keyMatches = [this](const CStockParam* kept) {
        const auto* key = dynamic_cast<const CStockParamPolyParts*>(kept);
        return key != nullptr && KeyMatches(*key) && key->createMode == m_createMode &&
               key->fillMode == m_fillMode && key->polyCount == m_polyCount &&
               key->polyCounts == m_polyCounts.get();
    };
    render.makeKey = [this] { return MakeKey(); };
    render.Run();
}

void CVxPolyParts::DrawShadow(CDC* dc, int imageFillXor) {
    if (!IsDrawnOn(*this, dc) || m_shadow != 1 || m_pointCount < 1) {
        return;
    }
    FillAttr fill = m_shadowFill;
    if (dc->IsPrinting()) {
        ApplyOutputGamma(fill);
    }
    // This colour stays in m_line after the return, and DrawWith restores it.
    m_line.colour = fill.colour1;
    fill = MakeWorkingFill(fill, dc);
    // The shadow is one plain fill whatever fill the shape has, and an unfilled shape casts only
    // the shadow of its line. This must follow MakeWorkingFill, which replaces the whole record.
    fill.type = m_fill.type != 0 ? 1 : 0;
    const DRect box = BoxOf(m_points.get(), m_pointCount);
    // The offsets are cut to whole units: 10 percent of a width of 155 is 15.5 and moves the
    // shadow by 15.
    const int dx = static_cast<int>((box.right - box.left) * m_shadowX / 100.0);
    const int dy = static_cast<int>((box.bottom - box.top) * m_shadowY / 100.0);
    std::vector<DPoint> shifted(m_points.get(), m_points.get() + m_pointCount);
    for (DPoint& p : shifted) {
        p.x += dx;
        p.y += dy;
    }
    const int n = m_pointCount;
    const bool polygon = DrawsAsPolygon();
    // Softness applies to polygons only; an open line falls through to the sharp drawing below. A
    // softness of 9 gives a blur of 4.
    if (polygon && m_shadowSoft >= 1) {
        DPoint corners[4];
        GetPaintCorners(corners, kPaintMargin);
        ShapeRender render{*this, dc, PaintRectOf(corners), [&](CDC* band, COffscreenRender::Pass) {
                               CVxFDC fdc(band->GetSafeHdc());
                               fdc.SetImageFillXorMode(imageFillXor);
                               fdc.SetAttributes(&m_line, nullptr, &fill, nullptr, nullptr);
                               fdc.DrawPolygon(shifted.data(), n, 0.0);
                           }};
        render.transparency = transparency;
        render.blurAmount = m_shadowSoft / 2;
        render.Run();
        return;
    }
    CVxFDC fdc(dc->GetSafeHdc());
    fdc.SetImageFillXorMode(imageFillXor);
    fdc.SetAttributes(&m_line, &m_arrow, &fill, nullptr, nullptr);
    if (polygon) {
        fdc.DrawPolygon(shifted.data(), n, 0.0);
    } else {
        fdc.DrawPolyline(shifted.data(), n);
    }
}
