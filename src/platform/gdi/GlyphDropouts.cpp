#include "platform/gdi/GlyphDropouts.h"

#include "platform/gdi/FontFace.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <ft2build.h>
#include <vector>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

// A glyph more pixels than this a side is not searched: its strokes are far wider than a pixel,
// and its bitmaps would be megabytes.
constexpr double kLargest = 4096;

// An outline as FreeType's contours: points in 1/64 pixel, y up.
struct Contours {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
};

// The outline placed at position, over a bitmap whose top left pixel is corner and which has
// rows rows, from the bitmap's foot. Each point is rounded from its place within the whole pixel
// of the position, so that the contours move by whole pixels with it.
bool MakeContours(const QPainterPath& outline, QPointF position, QPoint corner, int rows,
                  Contours& out) {
    const double wholeX = std::floor(position.x());
    const double wholeY = std::floor(position.y());
    // Exact: a number less its whole part.
    const double fractionX = position.x() - wholeX;
    const double fractionY = position.y() - wholeY;
    const FT_Pos shiftX = 64 * (static_cast<FT_Pos>(wholeX) - corner.x());
    const FT_Pos shiftY = 64 * (corner.y() + rows - static_cast<FT_Pos>(wholeY));
    auto add = [&](const QPainterPath::Element& e, char tag) {
        out.points.push_back({std::lround((e.x + fractionX) * 64) + shiftX,
                              shiftY - std::lround((e.y + fractionY) * 64)});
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

} // namespace

QRegion GlyphDropouts(const QPainterPath& outline, QPointF position, const QRect& within) {
    const QRectF box = outline.controlPointRect();
    if (outline.isEmpty() || box.width() > kLargest || box.height() > kLargest) {
        return QRegion();
    }
    // The pixels the glyph's points can touch, and one more round them for the rounding.
    const QRect cells = box.translated(position).toAlignedRect().adjusted(-1, -1, 1, 1) & within;
    Contours contours;
    if (cells.isEmpty() ||
        !MakeContours(outline, position, cells.topLeft(), cells.height(), contours)) {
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
    // The runs of added pixels row by row, left to right: the order a region keeps.
    QVector<QRect> rects;
    for (int y = 0; y < rows; ++y) {
        const unsigned char* k = kept.data() + static_cast<std::size_t>(y) * pitch;
        const unsigned char* p = plain.data() + static_cast<std::size_t>(y) * pitch;
        int runStart = -1;
        auto endRun = [&](int x) {
            rects.push_back(QRect(cells.left() + runStart, cells.top() + y, x - runStart, 1));
            runStart = -1;
        };
        for (int byte = 0; byte < pitch; ++byte) {
            const unsigned added = static_cast<unsigned>(k[byte] & ~p[byte]) & 0xFFu;
            if (added == 0 && runStart < 0) {
                continue;
            }
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                const bool on = x < width && (added & (0x80u >> bit)) != 0;
                if (on && runStart < 0) {
                    runStart = x;
                } else if (!on && runStart >= 0) {
                    endRun(x);
                }
            }
        }
        if (runStart >= 0) {
            endRun(width);
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}
