#include "platform/gdi/RegionShapes.h"

#include "platform/base/AddressSanitizer.h"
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

// Rows of the mask filled at a time. Every fill flattens the whole path again, so a tall shape
// costs a flattening for every strip; a fill of more than about 90 spans is split over threads,
// which costs more than it gains here. Forty rows keep a ring's two spans a row below that.
constexpr int kStripRows = 40;
// Shapes wider than this, or larger in all, make no region.
constexpr int kMaxMaskWidth = 1 << 20;
constexpr qint64 kMaxMaskPixels = qint64(1) << 31;

// Rasterizes the path over bounds without antialiasing and collects the covered pixels row by
// row, so the region has exactly the pixels a fill of the same path paints. The mask is a strip
// of a few rows reused down the shape: memory stays small for large shapes.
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

// Where an edge crosses a line of pixel centres: the line, the place along it and whether the
// edge runs forwards across it. The crossings of one line order along it.
struct Crossing {
    int line = 0;
    double along = 0;
    int direction = 0;
    bool operator<(const Crossing& o) const {
        return along != o.along ? along < o.along : direction < o.direction;
    }
};

// The working lists of Dropouts.
struct Scratch {
    std::vector<Crossing> found;
    std::vector<Crossing> byLine;
    std::vector<size_t> starts;
    std::vector<size_t> next;
};

// Along the lines of pixel centres first..last (rows when rows is true, else columns), the
// spans inside the shape that hold no centre: for each, add(line, pixel) is given the pixel
// nearest its middle along the line. Each edge is met only on the lines it crosses, so a shape
// of many edges costs its crossings, not its edges on every line.
template <class Add>
void Dropouts(const std::vector<Edge>& edges, bool rows, int first, int last, bool winding,
              Add add) {
    // Kept between calls: text drawn for the paper asks this of every glyph, and the
    // allocations would cost more than the work. The sanitized build takes fresh lists, so
    // the checker sees every list's bounds.
    thread_local Scratch kept;
    Scratch fresh;
    Scratch& scratch = kAddressSanitizer ? fresh : kept;
    std::vector<Crossing>& found = scratch.found;
    found.clear();
    for (const Edge& e : edges) {
        const double a0 = rows ? e.a.y() : e.a.x();
        const double b0 = rows ? e.b.y() : e.b.x();
        // The lines k + 0.5 between the ends, and one more either side for the rounding.
        const double lo = std::clamp(std::floor(std::min(a0, b0) - 0.5), double(first), last + 1.0);
        const double hi = std::clamp(std::ceil(std::max(a0, b0) - 0.5), first - 1.0, double(last));
        if (!(lo <= hi)) {
            continue;
        }
        const double a1 = rows ? e.a.x() : e.a.y();
        const double b1 = rows ? e.b.x() : e.b.y();
        for (int k = static_cast<int>(lo); k <= static_cast<int>(hi); ++k) {
            const double across = k + 0.5;
            if ((a0 <= across) == (b0 <= across)) {
                continue;
            }
            const double t = (across - a0) / (b0 - a0);
            found.push_back({k, a1 + t * (b1 - a1), b0 > a0 ? 1 : -1});
        }
    }
    if (found.size() < 2) {
        return;
    }
    // Grouped by line, then sorted along each: a line holds a few crossings.
    std::vector<size_t>& starts = scratch.starts;
    starts.assign(static_cast<size_t>(last - first) + 2, 0);
    for (const Crossing& c : found) {
        ++starts[static_cast<size_t>(c.line - first) + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i) {
        starts[i] += starts[i - 1];
    }
    std::vector<Crossing>& byLine = scratch.byLine;
    byLine.resize(found.size());
    std::vector<size_t>& next = scratch.next;
    next.assign(starts.begin(), starts.end() - 1);
    for (const Crossing& c : found) {
        byLine[next[static_cast<size_t>(c.line - first)]++] = c;
    }
    for (size_t line = 0; line + 1 < starts.size(); ++line) {
        Crossing* begin = byLine.data() + starts[line];
        Crossing* end = byLine.data() + starts[line + 1];
        if (end - begin < 2) {
            continue;
        }
        if (end - begin > 16) {
            std::sort(begin, end);
        } else {
            for (Crossing* i = begin + 1; i < end; ++i) {
                const Crossing c = *i;
                Crossing* j = i;
                for (; j > begin && c < *(j - 1); --j) {
                    *j = *(j - 1);
                }
                *j = c;
            }
        }
        int count = 0;
        for (const Crossing* c = begin; c + 1 < end; ++c) {
            count += c->direction;
            const bool inside = winding ? count != 0 : (count & 1) != 0;
            // The centres k + 0.5 with from <= k + 0.5 < to.
            if (inside && std::ceil(c->along - 0.5) >= std::ceil((c + 1)->along - 0.5)) {
                add(c->line, static_cast<int>(std::floor((c->along + (c + 1)->along) / 2)));
            }
        }
    }
}

// The pixels within that dropout control adds to a fill of the path, alone.
QRegion PathDropouts(const QPainterPath& path, const QRect& within) {
    const QRect candidates = CandidatePixels(path).intersected(within);
    if (path.isEmpty() || candidates.isEmpty()) {
        return QRegion();
    }
    const std::vector<Edge> edges = FlatEdges(path);
    const bool winding = path.fillRule() == Qt::WindingFill;
    // Pixels as (row, column), so that sorting puts them in the order regions keep.
    std::vector<std::pair<int, int>> added;
    Dropouts(edges, true, candidates.top(), candidates.bottom(), winding, [&](int y, int x) {
        if (candidates.contains(x, y)) {
            added.emplace_back(y, x);
        }
    });
    Dropouts(edges, false, candidates.left(), candidates.right(), winding, [&](int x, int y) {
        if (candidates.contains(x, y)) {
            added.emplace_back(y, x);
        }
    });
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

} // namespace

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
