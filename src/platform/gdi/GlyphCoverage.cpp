#include "platform/gdi/GlyphCoverage.h"

#include "platform/gdi/GlyphCanvas.h"
#include "platform/gdi/GlyphDropouts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

namespace {

// How far the rasteriser may put a point from where it is given: it rounds to 1/64 of a pixel.
constexpr double kRounding = 1.0 / 64;
// The most pixels of one glyph's coverage kept.
constexpr double kLargestKept = 256.0 * 256.0;

// The pixels a glyph's points can touch, as whole pixel numbers (kept in doubles: a glyph far
// off the device lies beyond int).
struct Cells {
    double left;
    double top;
    double right; // inclusive
    double bottom;

    bool Meets(const Cells& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

struct Extent {
    double low;
    double high;
};

// The first and last pixel columns a glyph's points can touch in each of its pixel rows: the
// rasteriser adds up coverage along a row from left to right, so two glyphs whose columns in
// every common row keep apart each give their own pixels even when their boxes meet, as the
// letters of a turned run do. A line counts where it crosses the row; a curve where its
// control points' box does, which holds the curve and its flattening.
class RowSpans {
public:
    RowSpans(const QPainterPath& outline, QPointF position, double firstRow, double lastRow)
        : m_first(firstRow),
          m_spans(static_cast<std::size_t>(lastRow - firstRow) + 1,
                  {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}) {
        QPointF start;
        QPointF current;
        bool open = false;
        for (int i = 0; i < outline.elementCount(); ++i) {
            const QPainterPath::Element& e = outline.elementAt(i);
            const QPointF point = QPointF(e.x, e.y) + position;
            if (e.isMoveTo()) {
                if (open) {
                    AddLine(current, start); // the rasteriser closes every figure
                }
                open = true;
                start = point;
                current = point;
            } else if (e.isLineTo()) {
                AddLine(current, point);
                current = point;
            } else if (e.isCurveTo() && i + 2 < outline.elementCount()) {
                const QPainterPath::Element& c2 = outline.elementAt(i + 1);
                const QPainterPath::Element& end = outline.elementAt(i + 2);
                const QPointF second = QPointF(c2.x, c2.y) + position;
                const QPointF to = QPointF(end.x, end.y) + position;
                AddBox(std::min({current.x(), point.x(), second.x(), to.x()}),
                       std::max({current.x(), point.x(), second.x(), to.x()}),
                       std::min({current.y(), point.y(), second.y(), to.y()}),
                       std::max({current.y(), point.y(), second.y(), to.y()}));
                current = to;
                i += 2;
            }
        }
        if (open) {
            AddLine(current, start);
        }
    }

    // Whether some row both glyphs have holds a column of each within a pixel of the other.
    bool Meets(const RowSpans& o) const {
        const double first = std::max(m_first, o.m_first);
        const double last = std::min(m_first + static_cast<double>(m_spans.size()),
                                     o.m_first + static_cast<double>(o.m_spans.size())) -
                            1;
        for (double row = first; row <= last; ++row) {
            const auto [left, right] = m_spans[static_cast<std::size_t>(row - m_first)];
            const auto [oLeft, oRight] = o.m_spans[static_cast<std::size_t>(row - o.m_first)];
            if (left <= right && oLeft <= oRight && std::floor(left) <= std::floor(oRight) &&
                std::floor(oLeft) <= std::floor(right)) {
                return true;
            }
        }
        return false;
    }

private:
    // The segment's columns in every row it crosses, its ends taken 1/64 further each way.
    void AddLine(QPointF a, QPointF b) {
        if (a.y() > b.y()) {
            std::swap(a, b);
        }
        const double top = a.y() - kRounding;
        const double bottom = b.y() + kRounding;
        const double dy = b.y() - a.y();
        for (double row = std::floor(top); row <= std::floor(bottom); ++row) {
            if (dy <= 0) { // a level line lies in its row whole
                Add(row, std::min(a.x(), b.x()) - kRounding, std::max(a.x(), b.x()) + kRounding);
                continue;
            }
            auto xAt = [&](double y) {
                return a.x() + (b.x() - a.x()) * std::clamp((y - a.y()) / dy, 0.0, 1.0);
            };
            const double x0 = xAt(std::max(row, top) - kRounding);
            const double x1 = xAt(std::min(row + 1, bottom) + kRounding);
            Add(row, std::min(x0, x1) - kRounding, std::max(x0, x1) + kRounding);
        }
    }

    void AddBox(double left, double right, double top, double bottom) {
        for (double row = std::floor(top - kRounding); row <= std::floor(bottom + kRounding);
             ++row) {
            Add(row, left - kRounding, right + kRounding);
        }
    }

    void Add(double row, double left, double right) {
        if (row < m_first || row >= m_first + static_cast<double>(m_spans.size())) {
            return;
        }
        auto& [l, r] = m_spans[static_cast<std::size_t>(row - m_first)];
        l = std::min(l, left);
        r = std::max(r, right);
    }

    double m_first;
    std::vector<std::pair<double, double>> m_spans;
};

// Whether the rasteriser's arithmetic on points within the extent moves by whole pixels with
// the position: every point, and every sum of two Qt takes in flattening curves, then rounds to
// the same steps, which whole pixels are multiples of.
bool WithinOnePower(Extent e) {
    return e.low >= 1 && std::ilogb(e.low) == std::ilogb(e.high);
}

// x * a / 255 per channel, rounded as Qt's raster blending rounds it.
QRgb Scaled(QRgb x, unsigned a) {
    auto channel = [a](unsigned c) {
        const unsigned t = c * a;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return qRgba(static_cast<int>(channel(static_cast<unsigned>(qRed(x)))),
                 static_cast<int>(channel(static_cast<unsigned>(qGreen(x)))),
                 static_cast<int>(channel(static_cast<unsigned>(qBlue(x)))),
                 static_cast<int>(channel(static_cast<unsigned>(qAlpha(x)))));
}

// The rasteriser's coverage of the outline placed at position, over cells (device pixels),
// worked out by filling the same points it would fill on the device: the painter's whole-pixel
// shift is exact and the rasteriser's rounding moves by whole pixels with it. Hard-edged, the
// pixels dropout control adds are full too; they move by whole pixels with the position alike,
// and are found from the same fill. strokes, when given, takes those alone.
GlyphCoverage Rasterise(const PlacedGlyph& g, const QRect& cells, QPoint whole, KeptPixels kept,
                        GlyphCoverage* strokes = nullptr) {
    GlyphPixels pixels(cells);
    if (kept == KeptPixels::AddedStrokes) {
        AddGlyphDropouts(*g.outline, g.position, pixels);
    } else {
        GlyphCanvas::ForThisThread().Fill(g.outline->translated(g.position), cells,
                                          kept == KeptPixels::Smoothed, pixels.on.data());
    }
    if (kept == KeptPixels::HardKeepingStrokes) {
        GlyphPixels added(cells);
        AddGlyphDropouts(*g.outline, g.position, pixels, added);
        std::transform(pixels.on.begin(), pixels.on.end(), added.on.begin(), pixels.on.begin(),
                       [](std::uint8_t fill, std::uint8_t stroke) { return fill | stroke; });
        if (strokes) {
            *strokes = {cells.topLeft() - whole, cells.width(), cells.height(),
                        std::move(added.on)};
        }
    }
    return {cells.topLeft() - whole, cells.width(), cells.height(), std::move(pixels.on)};
}

// Blends the coverage in colour at the pixel origin: the source-over of the coverage scaled
// colour is the blend Qt's fill gives a pixel of that coverage.
void Blend(QPainter& painter, const GlyphCoverage& c, QRgb color, QPoint origin) {
    thread_local std::vector<QRgb> pixels;
    pixels.resize(c.alpha.size());
    std::transform(c.alpha.begin(), c.alpha.end(), pixels.begin(),
                   [color](std::uint8_t a) { return a == 0 ? QRgb(0) : Scaled(color, a); });
    const QImage source(reinterpret_cast<const uchar*>(pixels.data()), c.width, c.height,
                        c.width * static_cast<int>(sizeof(QRgb)),
                        QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(origin + c.offset, source);
}

} // namespace

std::size_t GlyphCoverageCache::Hash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::uint64_t>()(key.font);
    auto mix = [&h](std::uint64_t v) {
        h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(key.code);
    mix(key.fractionX);
    mix(key.fractionY);
    mix(static_cast<std::uint64_t>(key.powerX) << 32 | static_cast<std::uint32_t>(key.powerY));
    mix(static_cast<std::uint64_t>(key.kept));
    return h;
}

const GlyphCoverage* GlyphCoverageCache::Find(const Key& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return nullptr;
    }
    m_order.splice(m_order.begin(), m_order, found->second.use);
    return &found->second.coverage;
}

const GlyphCoverage& GlyphCoverageCache::Keep(const Key& key, GlyphCoverage coverage) {
    const std::size_t bytes = coverage.alpha.size() + sizeof(Entry) + sizeof(Key);
    while (!m_order.empty() && m_bytes + bytes > m_capacity) {
        const auto last = m_entries.find(m_order.back());
        m_bytes -= last->second.coverage.alpha.size() + sizeof(Entry) + sizeof(Key);
        m_entries.erase(last);
        m_order.pop_back();
    }
    m_order.push_front(key);
    m_bytes += bytes;
    return m_entries.insert_or_assign(key, Entry{std::move(coverage), m_order.begin()})
        .first->second.coverage;
}

GlyphCoverageCache& GlyphCoverageCache::ForThisThread() {
    thread_local GlyphCoverageCache cache(16u << 20);
    return cache;
}

bool BlendsPlainly(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) {
        return false;
    }
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0 && painter.worldTransform().type() == QTransform::TxNone;
}

QPainterPath PaintFromCoverage(QPainter& painter, const std::vector<PlacedGlyph>& glyphs,
                               QRgb color, const QRect& area, bool hardKeepingStrokes,
                               GlyphCoverageCache& cache) {
    struct Item {
        const PlacedGlyph* glyph;
        Extent x;
        Extent y;
        Cells cells;
        bool small; // kept when drawn
        bool exact; // its fill moves by whole pixels with the position
        bool fromCoverage;
        std::optional<RowSpans> rows;

        const RowSpans& Rows() {
            if (!rows) {
                rows.emplace(*glyph->outline, glyph->position, cells.top, cells.bottom);
            }
            return *rows;
        }
    };
    std::vector<Item> items;
    items.reserve(glyphs.size());
    for (const PlacedGlyph& g : glyphs) {
        if (!g.outline || g.outline->isEmpty()) {
            continue;
        }
        const QRectF box = g.outline->controlPointRect().translated(g.position);
        const Extent x{box.left() - kRounding, box.right() + kRounding};
        const Extent y{box.top() - kRounding, box.bottom() + kRounding};
        const Cells cells{std::floor(x.low), std::floor(y.low), std::floor(x.high),
                          std::floor(y.high)};
        const bool inside = cells.left >= area.left() && cells.right <= area.right() &&
                            cells.top >= area.top() && cells.bottom <= area.bottom();
        // A glyph larger than a heading's is drawn once and seldom again: filled, it does not
        // push a page of smaller letters out of the cache.
        const bool small =
            (cells.right - cells.left + 1) * (cells.bottom - cells.top + 1) <= kLargestKept;
        // Without smoothing a glyph's own pixels are drawn from its fill wherever it stands,
        // kept for later where that fill moves with the position.
        const bool exact = WithinOnePower(x) && WithinOnePower(y);
        items.push_back({&g, x, y, cells, small, exact,
                         inside && small && (exact || hardKeepingStrokes), std::nullopt});
    }
    // Smoothed glyphs whose pixels meet are filled together, as the rasteriser adds up their
    // coverage. Without smoothing a pixel is on where its centre lies within an outline, and the
    // outlines of a run's glyphs all turn the same way: filled one after the other they give the
    // pixels of their fill together.
    std::vector<Item*> byLeft;
    byLeft.reserve(items.size());
    for (Item& item : items) {
        byLeft.push_back(&item);
    }
    std::sort(byLeft.begin(), byLeft.end(),
              [](const Item* a, const Item* b) { return a->cells.left < b->cells.left; });
    for (std::size_t i = 0; i < byLeft.size() && !hardKeepingStrokes; ++i) {
        for (std::size_t j = i + 1;
             j < byLeft.size() && byLeft[j]->cells.left <= byLeft[i]->cells.right; ++j) {
            Item& a = *byLeft[i];
            Item& b = *byLeft[j];
            if ((a.fromCoverage || b.fromCoverage) && a.cells.Meets(b.cells) &&
                a.Rows().Meets(b.Rows())) {
                a.fromCoverage = false;
                b.fromCoverage = false;
            }
        }
    }
    QPainterPath rest;
    rest.setFillRule(Qt::WindingFill);
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const bool plain = hardKeepingStrokes && BlendsPlainly(painter);
    for (const Item& item : items) {
        const PlacedGlyph& g = *item.glyph;
        KeptPixels kept =
            hardKeepingStrokes ? KeptPixels::HardKeepingStrokes : KeptPixels::Smoothed;
        if (!item.fromCoverage) {
            rest.addPath(g.outline->translated(g.position));
            if (!hardKeepingStrokes) {
                continue;
            }
            // A filled glyph's added strokes are its own whatever lies beside it, and follow
            // from its position's fraction of a pixel alone.
            if (!plain || !item.small) {
                for (const QRect& r : GlyphDropouts(*g.outline, g.position, device)) {
                    painter.fillRect(r, QColor(color));
                }
                continue;
            }
            kept = KeptPixels::AddedStrokes;
        }
        const QPoint whole(static_cast<int>(std::floor(g.position.x())),
                           static_cast<int>(std::floor(g.position.y())));
        const QRect cells(
            QPoint(static_cast<int>(item.cells.left), static_cast<int>(item.cells.top)),
            QPoint(static_cast<int>(item.cells.right), static_cast<int>(item.cells.bottom)));
        auto keyOf = [&](KeptPixels pixels) {
            const bool anyPower = pixels == KeptPixels::AddedStrokes;
            return GlyphCoverageCache::Key{g.font,
                                           g.code,
                                           std::bit_cast<std::uint64_t>(g.position.x() - whole.x()),
                                           std::bit_cast<std::uint64_t>(g.position.y() - whole.y()),
                                           anyPower ? 0 : std::ilogb(item.x.low),
                                           anyPower ? 0 : std::ilogb(item.y.low),
                                           pixels};
        };
        if (kept == KeptPixels::HardKeepingStrokes && !item.exact) {
            // Its fill is not kept, as it does not move by whole pixels with the position; its
            // added strokes are. Drawn the first time, the glyph is filled once for both.
            const GlyphCoverageCache::Key strokesKey = keyOf(KeptPixels::AddedStrokes);
            if (const GlyphCoverage* strokes = cache.Find(strokesKey)) {
                rest.addPath(g.outline->translated(g.position));
                Blend(painter, *strokes, color, whole);
            } else {
                GlyphCoverage made;
                Blend(painter, Rasterise(g, cells, whole, kept, &made), color, whole);
                cache.Keep(strokesKey, std::move(made));
            }
            continue;
        }
        const GlyphCoverageCache::Key key = keyOf(kept);
        const GlyphCoverage* coverage = cache.Find(key);
        if (!coverage) {
            coverage = &cache.Keep(key, Rasterise(g, cells, whole, kept));
        }
        Blend(painter, *coverage, color, whole);
    }
    return rest;
}
