#include "platform/gdi/RegionShapes.h"

#include "platform/base/CRect.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

QRegion RectRegion(int left, int top, int right, int bottom) {
    const QRect r = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    return r.isEmpty() ? QRegion() : QRegion(r);
}

QPainterPath EllipsePath(int left, int top, int right, int bottom) {
    QPainterPath path;
    path.addEllipse(QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                           QPointF(std::max(left, right), std::max(top, bottom))));
    return path;
}

QPainterPath RoundRectPath(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight) {
    QPainterPath path;
    const QRectF box(QPointF(std::min(left, right), std::min(top, bottom)),
                     QPointF(std::max(left, right), std::max(top, bottom)));
    const double rx = std::min(std::abs(ellipseWidth) / 2.0, box.width() / 2);
    const double ry = std::min(std::abs(ellipseHeight) / 2.0, box.height() / 2);
    path.addRoundedRect(box, rx, ry);
    return path;
}

namespace {

// Rows of the mask filled at a time.
constexpr int kStripRows = 16;
// Shapes wider than this, or larger in all, make no region.
constexpr int kMaxMaskWidth = 1 << 20;
constexpr qint64 kMaxMaskPixels = qint64(1) << 31;

// Rasterizes the path over bounds without antialiasing and collects the covered pixels row by
// row, so the region has exactly the pixels a fill of the same path paints. The mask is a strip
// of a few rows reused down the shape: memory stays small for large shapes, and each fill hands
// the painter too few spans for it to split the work over threads.
QRegion Rasterize(const QPainterPath& path, const QRect& bounds) {
    if (bounds.isEmpty() || bounds.width() > kMaxMaskWidth ||
        qint64(bounds.width()) * bounds.height() > kMaxMaskPixels) {
        return QRegion();
    }
    const int width = bounds.width();
    const qsizetype stride = (width + 3) & ~3;
    std::vector<uchar> strip(static_cast<size_t>(stride) * kStripRows);
    QImage mask(strip.data(), width, kStripRows, stride, QImage::Format_Grayscale8);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Rows with the same spans merge into one band, the canonical form regions compare in.
    QVector<QRect> rects;
    std::vector<std::pair<int, int>> band;
    std::vector<std::pair<int, int>> spans;
    qsizetype bandStart = 0;
    for (int top = bounds.top(); top <= bounds.bottom(); top += kStripRows) {
        const int rows = std::min(kStripRows, bounds.bottom() + 1 - top);
        std::fill(strip.begin(), strip.end(), uchar(0));
        p.setTransform(QTransform::fromTranslate(-bounds.left(), -top));
        p.fillPath(path, Qt::white);
        for (int y = 0; y < rows; ++y) {
            const uchar* row = strip.data() + y * stride;
            const uchar* end = row + width;
            spans.clear();
            for (const uchar* at = row; at < end;) {
                // A fill without antialiasing writes full coverage or nothing.
                const auto* start = static_cast<const uchar*>(std::memchr(at, 0xff, end - at));
                if (!start) {
                    break;
                }
                const auto* stop = static_cast<const uchar*>(std::memchr(start, 0, end - start));
                at = stop ? stop : end;
                spans.emplace_back(static_cast<int>(start - row), static_cast<int>(at - row));
            }
            if (!spans.empty() && spans == band) {
                for (qsizetype i = bandStart; i < rects.size(); ++i) {
                    rects[i].setBottom(rects[i].bottom() + 1);
                }
                continue;
            }
            band.swap(spans);
            bandStart = rects.size();
            for (const auto& [from, to] : band) {
                rects.push_back(QRect(bounds.left() + from, top + y, to - from, 1));
            }
        }
    }
    p.end();
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

// Whether pixel (x, y) belongs to the polygon's region when that follows from the geometry
// alone: its centre lies inside (or outside) and far enough from every edge that no rounding
// of the fill can move an edge across it. Answers -1 when only a fill can tell.
int CentreCoverage(const POINT* points, int count, int fillMode, int x, int y) {
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    int winding = 0;
    for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        const double dx = double(b.x) - a.x;
        const double dy = double(b.y) - a.y;
        const double px = cx - a.x;
        const double py = cy - a.y;
        // The fill steps along an edge in fixed point: its error grows with the edge.
        const double margin = 0.05 + 1e-4 * std::max(std::abs(dx), std::abs(dy));
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        const double ex = px - t * dx;
        const double ey = py - t * dy;
        if (ex * ex + ey * ey < margin * margin) {
            return -1;
        }
        // Centres lie between whole rows, so no vertex sits on the ray.
        const double cross = dx * py - dy * px;
        if (a.y < cy && b.y > cy && cross > 0) {
            ++winding;
        } else if (a.y > cy && b.y < cy && cross < 0) {
            --winding;
        }
    }
    return (fillMode == WINDING ? winding != 0 : (winding & 1) != 0) ? 1 : 0;
}

// The pixels a shape can cover: those whose centres lie inside, give or take the fill's rounding.
QRect CandidatePixels(const QPainterPath& path) {
    return path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

} // namespace

QRegion PathRegion(const QPainterPath& path) {
    return path.isEmpty() ? QRegion() : Rasterize(path, CandidatePixels(path));
}

QRegion PathRegion(const QPainterPath& path, const QRect& within) {
    return path.isEmpty() ? QRegion() : Rasterize(path, CandidatePixels(path).intersected(within));
}

namespace {

struct Edge {
    QPointF a;
    QPointF b;
};

// The straight edges of the path, its curves flattened, each subpath closed.
std::vector<Edge> FlatEdges(const QPainterPath& path) {
    std::vector<Edge> edges;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF& a = poly[i];
            const QPointF& b = poly[(i + 1) % poly.size()];
            if (a.y() != b.y() || a.x() != b.x()) {
                edges.push_back({a, b});
            }
        }
    }
    return edges;
}

// Along one line of pixel centres at "across" (a row when rows is true, else a column), the
// spans inside the shape that hold no centre: for each, the pixel nearest its middle along the
// line is passed to add.
template <class Add>
void DropoutsOnLine(const std::vector<Edge>& edges, bool rows, double across, bool winding,
                    std::vector<std::pair<double, int>>& crossings, Add add) {
    crossings.clear();
    for (const Edge& e : edges) {
        const double a0 = rows ? e.a.y() : e.a.x();
        const double b0 = rows ? e.b.y() : e.b.x();
        if ((a0 <= across) == (b0 <= across)) {
            continue;
        }
        const double a1 = rows ? e.a.x() : e.a.y();
        const double b1 = rows ? e.b.x() : e.b.y();
        const double t = (across - a0) / (b0 - a0);
        crossings.emplace_back(a1 + t * (b1 - a1), b0 > a0 ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int count = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        count += crossings[i].second;
        const bool inside = winding ? count != 0 : (count & 1) != 0;
        if (!inside) {
            continue;
        }
        const double from = crossings[i].first;
        const double to = crossings[i + 1].first;
        // The centres k + 0.5 with from <= k + 0.5 < to.
        if (std::ceil(from - 0.5) >= std::ceil(to - 0.5)) {
            add(static_cast<int>(std::floor((from + to) / 2)));
        }
    }
}

} // namespace

QRegion PathDropouts(const QPainterPath& path, const QRect& within) {
    const QRect candidates = CandidatePixels(path).intersected(within);
    if (path.isEmpty() || candidates.isEmpty()) {
        return QRegion();
    }
    const std::vector<Edge> edges = FlatEdges(path);
    const bool winding = path.fillRule() == Qt::WindingFill;
    std::vector<std::pair<double, int>> crossings;
    // Pixels as (row, column), so that sorting puts them in the order regions keep.
    std::vector<std::pair<int, int>> added;
    for (int y = candidates.top(); y <= candidates.bottom(); ++y) {
        DropoutsOnLine(edges, true, y + 0.5, winding, crossings, [&](int x) {
            if (candidates.contains(x, y)) {
                added.emplace_back(y, x);
            }
        });
    }
    for (int x = candidates.left(); x <= candidates.right(); ++x) {
        DropoutsOnLine(edges, false, x + 0.5, winding, crossings, [&](int y) {
            if (candidates.contains(x, y)) {
                added.emplace_back(y, x);
            }
        });
    }
    if (added.empty()) {
        return QRegion();
    }
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    // Neighbours in a row join into one rectangle.
    QVector<QRect> rects;
    for (const auto& [y, x] : added) {
        if (!rects.isEmpty() && rects.back().top() == y && rects.back().right() + 1 == x) {
            rects.back().setRight(x);
        } else {
            rects.push_back(QRect(x, y, 1, 1));
        }
    }
    QRegion dropouts;
    dropouts.setRects(rects.constData(), static_cast<int>(rects.size()));
    return dropouts;
}

QRegion PathRegionKeepingStrokes(const QPainterPath& path, const QRect& within) {
    return PathRegion(path, within).united(PathDropouts(path, within));
}

QPainterPath PolygonPath(const POINT* points, int count, int fillMode) {
    QPainterPath path;
    path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) {
        poly << QPointF(points[i].x, points[i].y);
    }
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

bool PolygonMeetsRect(const POINT* points, int count, int fillMode, const QRect& r) {
    if (count < 1 || r.isEmpty()) {
        return false;
    }
    const CRect box = PointsBoundingRect(points, count);
    const QRect candidates = QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom))
                                 .adjusted(-1, -1, 1, 1)
                                 .intersected(r);
    if (candidates.isEmpty()) {
        return false;
    }
    // Mostly the pixel at the polygon's middle settles it.
    const QPoint middle(static_cast<int>((qint64(box.left) + box.right) / 2),
                        static_cast<int>((qint64(box.top) + box.bottom) / 2));
    if (candidates.contains(middle) &&
        CentreCoverage(points, count, fillMode, middle.x(), middle.y()) == 1) {
        return true;
    }
    if (candidates.width() == 1 && candidates.height() == 1) {
        const int known =
            CentreCoverage(points, count, fillMode, candidates.left(), candidates.top());
        if (known >= 0) {
            return known == 1;
        }
    }
    return !PathRegion(PolygonPath(points, count, fillMode), candidates).isEmpty();
}

QRegion CombineRegions(const QRegion& a, const QRegion& b, int mode) {
    switch (mode) {
    case RGN_AND:
        return a.intersected(b);
    case RGN_OR:
        return a.united(b);
    case RGN_XOR:
        return a.xored(b);
    case RGN_DIFF:
        return a.subtracted(b);
    default:
        return b;
    }
}
