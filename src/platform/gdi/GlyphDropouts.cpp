#include "platform/gdi/GlyphDropouts.h"

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GlyphCanvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <ft2build.h>
#include <optional>
#include <vector>

#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

// A glyph more pixels than this a side is not searched: its strokes are far wider than a pixel,
// and its bitmaps would be megabytes.
constexpr double kLargest = 1024;
// Nor is one placed this far off the device.
constexpr double kFarthest = 1e8;

// The whole pixel a position lies in.
QPoint Whole(QPointF position) {
    return QPoint(static_cast<int>(std::floor(position.x())),
                  static_cast<int>(std::floor(position.y())));
}

// An outline as FreeType's contours: points in 1/64 pixel, y up.
struct Contours {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
};

// The outline placed at fraction (of a pixel), over a bitmap of the pixels cells, from the
// bitmap's foot.
bool MakeContours(const QPainterPath& outline, QPointF fraction, const QRect& cells,
                  Contours& out) {
    const FT_Pos shiftX = -64 * static_cast<FT_Pos>(cells.left());
    const FT_Pos shiftY = 64 * (static_cast<FT_Pos>(cells.top()) + cells.height());
    auto add = [&](const QPainterPath::Element& e, char tag) {
        out.points.push_back({std::lround((e.x + fraction.x()) * 64) + shiftX,
                              shiftY - std::lround((e.y + fraction.y()) * 64)});
        out.tags.push_back(tag);
    };
    out.points.reserve(static_cast<std::size_t>(outline.elementCount()));
    out.tags.reserve(static_cast<std::size_t>(outline.elementCount()));
    std::size_t start = 0;
    auto close = [&] {
        if (out.points.size() == start) {
            return;
        }
        // FreeType closes every contour itself: a figure brought back to its start by a line
        // ends before it.
        const FT_Vector& first = out.points[start];
        const FT_Vector& last = out.points.back();
        if (out.points.size() - start > 1 && out.tags.back() == FT_CURVE_TAG_ON &&
            last.x == first.x && last.y == first.y) {
            out.points.pop_back();
            out.tags.pop_back();
        }
        out.ends.push_back(static_cast<short>(out.points.size() - 1));
    };
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element& e = outline.elementAt(i);
        if (e.isMoveTo()) {
            close();
            start = out.points.size();
            add(e, FT_CURVE_TAG_ON);
        } else if (e.isLineTo()) {
            add(e, FT_CURVE_TAG_ON);
        } else if (e.isCurveTo() && i + 2 < outline.elementCount()) {
            add(e, FT_CURVE_TAG_CUBIC);
            add(outline.elementAt(i + 1), FT_CURVE_TAG_CUBIC);
            add(outline.elementAt(i + 2), FT_CURVE_TAG_ON);
            i += 2;
        }
        if (out.points.size() > SHRT_MAX) {
            return false;
        }
    }
    close();
    return !out.ends.empty();
}

// A bitmap of one bit a pixel, rows of pitch bytes from the top, the first pixel of a byte its
// highest bit: FreeType's monochrome form.
struct MonoBits {
    int width;
    int rows;
    int pitch;
    std::vector<unsigned char> bits;

    MonoBits(int w, int h) : width(w), rows(h), pitch((w + 7) / 8) {}
    bool At(int x, int y) const {
        return (bits[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x / 8)] &
                (0x80 >> (x % 8))) != 0;
    }
};

// The contours rasterised without smoothing with the given drop-out flags into out.
bool Render(Contours& c, int dropouts, MonoBits& out) {
    out.bits.assign(static_cast<std::size_t>(out.pitch) * static_cast<std::size_t>(out.rows), 0);
    FT_Outline outline{};
    outline.n_contours = static_cast<short>(c.ends.size());
    outline.n_points = static_cast<short>(c.points.size());
    outline.points = c.points.data();
    outline.tags = c.tags.data();
    outline.contours = c.ends.data();
    outline.flags = dropouts | FT_OUTLINE_HIGH_PRECISION;
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(out.rows);
    bitmap.width = static_cast<unsigned>(out.width);
    bitmap.pitch = out.pitch;
    bitmap.buffer = out.bits.data();
    bitmap.num_grays = 2;
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    return FT_Outline_Get_Bitmap(FreeTypeLibrary(), &outline, &bitmap) == 0;
}

// A FreeType bitmap over device pixels: origin is the device pixel of its first.
struct Scan {
    const MonoBits& bits;
    QPoint origin;

    bool At(int x, int y) const { return bits.At(x - origin.x(), y - origin.y()); }
    bool Inside(int x, int y) const {
        return x >= origin.x() && y >= origin.y() && x < origin.x() + bits.width &&
               y < origin.y() + bits.rows;
    }
};

// Whether some pixel of the scan is off in the fill.
bool ReachesBeyond(const Scan& scan, const GlyphPixels& filled) {
    for (int y = 0; y < scan.bits.rows; ++y) {
        const unsigned char* row =
            scan.bits.bits.data() + static_cast<std::size_t>(y) * scan.bits.pitch;
        for (int byte = 0; byte < scan.bits.pitch; ++byte) {
            if (row[byte] == 0) {
                continue;
            }
            for (int x = byte * 8; x < std::min(byte * 8 + 8, scan.bits.width); ++x) {
                if (scan.bits.At(x, y) && !filled.On(scan.origin.x() + x, scan.origin.y() + y)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether the run of plain pixels through (x, y) along a row (dx 1) or a column (dy 1) is at
// most two pixels long and holds none of the painter's.
bool ThinRunLost(const Scan& plain, const GlyphPixels& filled, int x, int y, int dx, int dy) {
    int length = 0;
    for (int step : {-1, 1}) {
        for (int k = step < 0 ? 1 : 0;; ++k) {
            const int px = x + step * k * dx;
            const int py = y + step * k * dy;
            if (!plain.Inside(px, py) || !plain.At(px, py)) {
                break;
            }
            if (filled.On(px, py) || ++length > 2) {
                return false;
            }
        }
    }
    return true;
}

// The pixels of a fill of the painter's own of the outline placed at fraction (of a pixel)
// without smoothing, over cells, taken as lying at origin.
GlyphPixels PainterFill(const QPainterPath& outline, QPointF fraction, const QRect& cells,
                        QPoint origin) {
    GlyphPixels filled(QRect(origin, cells.size()));
    GlyphCanvas::ForThisThread().Fill(outline.translated(fraction), cells, false, filled.on.data());
    return filled;
}

// Whether the outline placed at position is searched, and then the pixels its points can touch
// and one more round them, from the whole pixel of the position: everything is worked out over
// those, so that it follows from the fraction alone.
std::optional<QRect> SearchedCells(const QPainterPath& outline, QPointF position) {
    const QRectF box = outline.controlPointRect();
    if (outline.isEmpty() || box.width() > kLargest || box.height() > kLargest ||
        !(std::abs(position.x()) < kFarthest && std::abs(position.y()) < kFarthest)) {
        return std::nullopt;
    }
    return box.translated(position - QPointF(Whole(position)))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

} // namespace

// The pixels added to the painter's fill: those dropout control adds to FreeType's plain scan,
// and the strokes of that scan the painter's fill lost whole. The two round a point that lies
// exactly on a pixel centre either way: a bar one pixel thick that meets the centres with an
// edge is then a row of pixels in one and nothing in the other. Only a run of one or two pixels
// across a stroke counts as lost, so that an edge of a thick stroke on the centres stays as the
// painter draws it. Dropout control only adds to the plain scan, so where its scan lies within
// the fill nothing is added, and the plain scan is not made.
void AddGlyphDropouts(const QPainterPath& outline, QPointF position, const GlyphPixels& filled,
                      GlyphPixels& out) {
    const std::optional<QRect> cells = SearchedCells(outline, position);
    const QPoint whole = Whole(position);
    Contours contours;
    if (!cells || !cells->translated(whole).intersects(out.cells) ||
        !MakeContours(outline, position - QPointF(whole), *cells, contours)) {
        return;
    }
    MonoBits keptBits(cells->width(), cells->height());
    const Scan kept{keptBits, whole + cells->topLeft()};
    if (!Render(contours, FT_OUTLINE_SMART_DROPOUTS | FT_OUTLINE_INCLUDE_STUBS, keptBits) ||
        !ReachesBeyond(kept, filled)) {
        return;
    }
    MonoBits plainBits(cells->width(), cells->height());
    const Scan plain{plainBits, kept.origin};
    if (!Render(contours, FT_OUTLINE_IGNORE_DROPOUTS, plainBits)) {
        return;
    }
    const QRect reach = QRect(kept.origin, cells->size()) & out.cells;
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        for (int x = reach.left(); x <= reach.right(); ++x) {
            if (filled.On(x, y)) {
                continue;
            }
            if (plain.At(x, y) ? ThinRunLost(plain, filled, x, y, 1, 0) ||
                                     ThinRunLost(plain, filled, x, y, 0, 1)
                               : kept.At(x, y)) {
                out.At(x, y) = 0xFF;
            }
        }
    }
}

void AddGlyphDropouts(const QPainterPath& outline, QPointF position, GlyphPixels& out) {
    const std::optional<QRect> cells = SearchedCells(outline, position);
    const QPoint whole = Whole(position);
    if (cells && cells->translated(whole).intersects(out.cells)) {
        AddGlyphDropouts(
            outline, position,
            PainterFill(outline, position - QPointF(whole), *cells, whole + cells->topLeft()), out);
    }
}

QRegion GlyphDropouts(const QPainterPath& outline, QPointF position, const QRect& within) {
    const std::optional<QRect> cells = SearchedCells(outline, position);
    const QPoint origin = Whole(position) + (cells ? cells->topLeft() : QPoint());
    if (!cells || !QRect(origin, cells->size()).intersects(within)) {
        return QRegion();
    }
    GlyphPixels added(QRect(origin, cells->size()));
    AddGlyphDropouts(outline, position, added);
    // The runs of added pixels row by row, left to right: the order a region keeps.
    QVector<QRect> rects;
    const int width = cells->width();
    for (int y = 0; y < cells->height(); ++y) {
        const std::uint8_t* row = added.on.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width && row[x] != 0) {
                ++x;
            }
            rects.push_back(QRect(origin.x() + from, origin.y() + y, x - from, 1));
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region & within;
}
