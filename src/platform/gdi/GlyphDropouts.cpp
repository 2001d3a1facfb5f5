#include "platform/gdi/GlyphDropouts.h"

#include "platform/gdi/FontFace.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <ft2build.h>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

// A glyph more pixels than this a side is not searched: its strokes are far wider than a pixel,
// and its bitmaps would be megabytes.
constexpr double kLargest = 1024;
// Nor is one placed this far off the device.
constexpr double kFarthest = 1e8;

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

// The contours rasterised without smoothing with the given drop-out flags into bits, one bit a
// pixel, rows of pitch bytes from the top.
bool Render(Contours& c, int dropouts, int width, int rows, int pitch,
            std::vector<unsigned char>& bits) {
    bits.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows), 0);
    FT_Outline outline{};
    outline.n_contours = static_cast<short>(c.ends.size());
    outline.n_points = static_cast<short>(c.points.size());
    outline.points = c.points.data();
    outline.tags = c.tags.data();
    outline.contours = c.ends.data();
    outline.flags = dropouts | FT_OUTLINE_HIGH_PRECISION;
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(rows);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = pitch;
    bitmap.buffer = bits.data();
    bitmap.num_grays = 2;
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    return FT_Outline_Get_Bitmap(FreeTypeLibrary(), &outline, &bitmap) == 0;
}

// Pixels over a rectangle, one byte each, row after row: set or not.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> on;

    Pixels(int w, int h) : width(w), height(h), on(static_cast<std::size_t>(w) * h, 0) {}
    bool At(int x, int y) const { return on[static_cast<std::size_t>(y) * width + x] != 0; }
    void Set(int x, int y) { on[static_cast<std::size_t>(y) * width + x] = 1; }
};

Pixels Unpack(const std::vector<unsigned char>& bits, int width, int rows, int pitch) {
    Pixels p(width, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            if (bits[static_cast<std::size_t>(y) * pitch + x / 8] & (0x80 >> (x % 8))) {
                p.Set(x, y);
            }
        }
    }
    return p;
}

// The pixels of the painter's own fill of the outline placed at fraction (of a pixel) without
// smoothing, over cells.
Pixels PainterFill(const QPainterPath& outline, QPointF fraction, const QRect& cells) {
    QImage mask(cells.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-cells.left(), -cells.top());
        p.fillPath(outline.translated(fraction), Qt::white);
    }
    Pixels filled(cells.width(), cells.height());
    for (int y = 0; y < cells.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < cells.width(); ++x) {
            if (row[x] != 0) {
                filled.Set(x, y);
            }
        }
    }
    return filled;
}

// Whether the run of plain pixels through (x, y) along a row (dx 1) or a column (dy 1) is at
// most two pixels long and holds none of the painter's.
bool ThinRunLost(const Pixels& plain, const Pixels& filled, int x, int y, int dx, int dy) {
    int length = 0;
    for (int step : {-1, 1}) {
        for (int k = step < 0 ? 1 : 0;; ++k) {
            const int px = x + step * k * dx;
            const int py = y + step * k * dy;
            if (px < 0 || py < 0 || px >= plain.width || py >= plain.height || !plain.At(px, py)) {
                break;
            }
            if (filled.At(px, py) || ++length > 2) {
                return false;
            }
        }
    }
    return true;
}

// The pixels to add to the painter's fill: those dropout control adds to FreeType's plain
// scan, and the strokes of that scan the painter's fill lost whole. The two round a point that
// lies exactly on a pixel centre either way: a bar one pixel thick that meets the centres with
// an edge is then a row of pixels in one and nothing in the other. Only a run of one or two
// pixels across a stroke counts as lost, so that an edge of a thick stroke on the centres stays
// as the painter draws it.
Pixels Added(const Pixels& plain, const Pixels& kept, const Pixels& filled) {
    Pixels added(plain.width, plain.height);
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            if (filled.At(x, y)) {
                continue;
            }
            if (plain.At(x, y) ? ThinRunLost(plain, filled, x, y, 1, 0) ||
                                     ThinRunLost(plain, filled, x, y, 0, 1)
                               : kept.At(x, y)) {
                added.Set(x, y);
            }
        }
    }
    return added;
}

} // namespace

QRegion GlyphDropouts(const QPainterPath& outline, QPointF position, const QRect& within) {
    const QRectF box = outline.controlPointRect();
    if (outline.isEmpty() || box.width() > kLargest || box.height() > kLargest ||
        !(std::abs(position.x()) < kFarthest && std::abs(position.y()) < kFarthest)) {
        return QRegion();
    }
    // Everything is worked out from the whole pixel of the position, over the pixels the glyph's
    // points can touch and one more round them, so that it follows from the fraction alone.
    const QPoint whole(static_cast<int>(std::floor(position.x())),
                       static_cast<int>(std::floor(position.y())));
    const QPointF fraction = position - QPointF(whole);
    const QRect cells = box.translated(fraction).toAlignedRect().adjusted(-1, -1, 1, 1);
    Contours contours;
    if (!cells.translated(whole).intersects(within) ||
        !MakeContours(outline, fraction, cells, contours)) {
        return QRegion();
    }
    const int width = cells.width();
    const int rows = cells.height();
    const int pitch = (width + 7) / 8;
    std::vector<unsigned char> plain;
    std::vector<unsigned char> kept;
    if (!Render(contours, FT_OUTLINE_IGNORE_DROPOUTS, width, rows, pitch, plain) ||
        !Render(contours, FT_OUTLINE_SMART_DROPOUTS | FT_OUTLINE_INCLUDE_STUBS, width, rows, pitch,
                kept)) {
        return QRegion();
    }
    const Pixels filled = PainterFill(outline, fraction, cells);
    const Pixels added =
        Added(Unpack(plain, width, rows, pitch), Unpack(kept, width, rows, pitch), filled);
    // The runs of added pixels row by row, left to right: the order a region keeps.
    QVector<QRect> rects;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width;) {
            if (!added.At(x, y)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width && added.At(x, y)) {
                ++x;
            }
            rects.push_back(
                QRect(whole.x() + cells.left() + from, whole.y() + cells.top() + y, x - from, 1));
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region & within;
}
