/*
 * Turns GDI+ path drawing into Qt fills on a device context. A stroke becomes an outline first:
 * the pen sets up a stroker, paths out of sight are dropped, StrokeCache makes the outline, and it
 * is then filled like a shape. The translation stays out of the outlining and is added only when
 * filling. DrawPaths tries to fill its whole batch in parallel strips and goes back to one fill
 * after another when that is refused.
 */
#include "platform/gdi/GdiplusGraphics.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/StrokeCache.h"

#include <algorithm>

#include <QPainterPathStroker>

namespace Gdiplus {

Graphics::Graphics(HDC dc) : m_dc(dc) {
    // A constructor cannot return a status, so a null context shows in GetLastStatus, and Fill
    // refuses it again later.
    if (!dc) {
        m_lastStatus = InvalidParameter;
    }
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) {
        return Result(InvalidParameter);
    }
    // Default is stored as None, so GetSmoothingMode never gives Default back.
    m_smoothing = mode == SmoothingModeDefault ? SmoothingModeNone : mode;
    return Result(Ok);
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
    // Moves add up: (5, 0) followed by (3, 2) leaves (8, 2).
    m_dx += dx;
    m_dy += dy;
    return Result(Ok);
}

bool Graphics::MayShow(const GraphicsPath& path, const QPainterPathStroker& stroker, REAL dx,
                       REAL dy) const {
    // True without a context lets the path go on to Fill, which reports the InvalidParameter.
    if (!m_dc || m_dc->Raster() == nullptr) {
        return true;
    }
    const INT n = path.GetPointCount();
    if (n == 0) {
        return true;
    }
    std::vector<PointF> points(static_cast<std::size_t>(n));
    path.GetPathPoints(points.data(), n);
    // The curves keep within their points' box and the outline within the pen's width of them,
    // a miter within its limit; two pixels more cover smoothing and rounding.
    qreal left = points[0].X;
    qreal top = points[0].Y;
    qreal right = left;
    qreal bottom = top;
    for (const PointF& p : points) {
        left = std::min<qreal>(left, p.X);
        top = std::min<qreal>(top, p.Y);
        right = std::max<qreal>(right, p.X);
        bottom = std::max<qreal>(bottom, p.Y);
    }
    // A pen 4 wide with GDI+ miter limit 10 arrives here with Qt limit 5, so the box grows by 4 *
    // 5 + 2 = 22 pixels on each side.
    const qreal reach = stroker.width() * std::max<qreal>(1.0, stroker.miterLimit()) + 2.0;
    const QRectF outline(QPointF(left + dx - reach, top + dy - reach),
                         QPointF(right + dx + reach, bottom + dy + reach));
    const QRect device = m_dc->Bounds();
    // Only the clip's bounding box is tested, so a path lying in a gap of the clip still counts as
    // visible: the test may let through too much, but does not drop a path for that gap.
    const QRect visible =
        m_dc->state.hasClip ? m_dc->state.clip.boundingRect().intersected(device) : device;
    return outline.intersects(QRectF(visible));
}

// Needs a non-null m_dc, which the callers check. It changes no member, as the strips of
// FillInTiles may run it at the same time.
void Graphics::FillOn(QPainter& p, const QPainterPath& path, ARGB color, REAL dx, REAL dy) const {
    const bool smooth =
        m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality;
    p.setRenderHint(QPainter::Antialiasing, m_dc->Smooths(smooth));
    // With no offset the painter gets the caller's own path data rather than a moved copy, which
    // is the case FillInTiles must turn down.
    p.fillPath(dx == 0 && dy == 0 ? path : path.translated(dx, dy), QColor::fromRgba(color));
}

Status Graphics::Fill(const QPainterPath& path, ARGB color, REAL dx, REAL dy) {
    if (!m_dc) {
        return Result(InvalidParameter);
    }
    m_dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { FillOn(p, path, color, dx, dy); });
    return Result(Ok);
}

bool Graphics::FillInTiles(const std::vector<QPainterPath>& paths, ARGB color,
                           const std::vector<PointF>& places, const ShareOut& share) {
    // Below this many points a fill is over before the helpers have their painters.
    constexpr qsizetype kTiledElements = 16384;
    qsizetype elements = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The painter keeps what it works out from a path inside the path, and the strips
        // fill each letter's outline at once: each strip fills a moved copy of its own.
        if (places[i].X == 0 && places[i].Y == 0) {
            return false;
        }
        elements += paths[i].elementCount();
    }
    if (elements < kTiledElements) {
        return false;
    }
    // Each path's pixels: its points' box, moved, and a pixel around it for the smoothing.
    std::vector<QRect> reach(paths.size());
    // Starts null, and uniting a null rectangle with the first box gives just that box.
    QRect all;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QRectF box = paths[i].controlPointRect().translated(places[i].X, places[i].Y);
        reach[i] = box.toAlignedRect().adjusted(-2, -2, 2, 2);
        all |= reach[i];
    }
    // Cut to what can be seen, so that the strips share out only pixels that matter.
    all &= m_dc->Bounds();
    if (m_dc->state.hasClip) {
        all &= m_dc->state.clip.boundingRect();
    }
    // Strips across the longer side, each wide enough that a letter seldom lies in two: a
    // path is made into spans once for every strip it reaches.
    constexpr int kStripPixels = 16;
    constexpr int kMaxStrips = 16;
    const bool across = all.width() >= all.height();
    const int length = across ? all.width() : all.height();
    // 100 pixels give 6 strips and 300 give the full 16; below 32 there is only one, and the
    // caller fills in turn instead.
    const int count = std::clamp(length / kStripPixels, 1, kMaxStrips);
    if (all.isEmpty() || count < 2) {
        return false;
    }
    std::vector<QRect> tiles;
    std::vector<std::vector<std::size_t>> members(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        // Multiplying before dividing makes each strip end where the next begins: 100 pixels in 6
        // strips break at 16, 33, 50, 66 and 83. A gap would stay unpainted, and an overlap would
        // blend a translucent colour twice.
        const int from = length * t / count;
        const int to = length * (t + 1) / count;
        const QRect tile = across ? QRect(all.left() + from, all.top(), to - from, all.height())
                                  : QRect(all.left(), all.top() + from, all.width(), to - from);
        tiles.push_back(tile);
        // Indices go in rising, so overlapping paths are painted in the same order as in the
        // one-by-one loop of DrawPaths.
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (reach[i].intersects(tile)) {
                members[static_cast<std::size_t>(t)].push_back(i);
            }
        }
    }
    return m_dc->PaintTiles(
        R2_COPYPEN, tiles,
        [&](QPainter& p, int tile) {
            for (const std::size_t i : members[static_cast<std::size_t>(tile)]) {
                FillOn(p, paths[i], color, places[i].X, places[i].Y);
            }
        },
        share);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!pen || !path) {
        return Result(InvalidParameter);
    }
    QPainterPathStroker stroker;
    pen->ConfigureStroker(stroker);
    if (!MayShow(*path, stroker, m_dx, m_dy)) {
        return Result(Ok);
    }
    QPainterPath stroke = StrokeCache::ForThisThread().Stroke(stroker, *path);
    // An outline can overlap itself at joins and crossings; the odd-even rule would leave holes
    // there.
    stroke.setFillRule(Qt::WindingFill);
    Color color;
    pen->GetColor(&color);
    return Fill(stroke, color.GetValue());
}

Status Graphics::DrawPaths(const Pen* pen, const std::vector<const GraphicsPath*>& paths,
                           const std::vector<PointF>& offsets, const ShareOut& share) {
    // One null path or a missing offset refuses the whole batch before anything is drawn.
    if (!pen || offsets.size() != paths.size() ||
        std::find(paths.begin(), paths.end(), nullptr) != paths.end()) {
        return Result(InvalidParameter);
    }
    QPainterPathStroker stroker;
    pen->ConfigureStroker(stroker);
    std::vector<const GraphicsPath*> shown;
    std::vector<PointF> places;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const PointF at(m_dx + offsets[i].X, m_dy + offsets[i].Y);
        // Both lists grow together, as the filling pairs outline and place by index.
        if (MayShow(*paths[i], stroker, at.X, at.Y)) {
            shown.push_back(paths[i]);
            places.push_back(at);
        }
    }
    std::vector<QPainterPath> strokes =
        StrokeCache::ForThisThread().StrokeAll(stroker, shown, share);
    Color color;
    pen->GetColor(&color);
    for (QPainterPath& stroke : strokes) {
        stroke.setFillRule(Qt::WindingFill);
    }
    // Filling the outlines costs more than making them: they are filled at once too.
    if (m_dc && FillInTiles(strokes, color.GetValue(), places, share)) {
        return Result(Ok);
    }
    // Reached with nothing drawn yet. Without a context the first Fill fails and ends the loop;
    // with no path in sight the status stays Ok.
    Status status = Ok;
    for (std::size_t i = 0; i < strokes.size() && status == Ok; ++i) {
        status = Fill(strokes[i], color.GetValue(), places[i].X, places[i].Y);
    }
    return Result(status);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!brush || !path) {
        return Result(InvalidParameter);
    }
    // The fill rule is the one the converted path carries; only strokes are forced to winding.
    return Fill(path->ToPainterPath(), brush->PaintColor());
}

} // namespace Gdiplus
