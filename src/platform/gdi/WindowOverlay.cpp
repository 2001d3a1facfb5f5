/*
 * Keeps inverting drawing as a list of items apart from the window's pixels and applies it to a
 * frame on demand. A call is drawn into a shared transparent scratch image, and TakeScratch lifts
 * its pixels out into row runs with colours, or removes the item already there when the two are
 * equal. TakeRepeated takes the shorter way by key, without any drawing. Composing relies on the
 * runs staying sorted by row, and a zero alpha means "no pixel" in scratch and items alike.
 */
#include "platform/gdi/WindowOverlay.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

QSize WindowOverlay::Size() const {
    // A size of 0 by 0 counts as set; only a default or negative QSize falls through to the
    // buffer.
    if (m_size.isValid()) {
        return m_size;
    }
    return m_backBuffer ? m_backBuffer->size() : QSize();
}

bool WindowOverlay::IsSelfInverse(int rop2) {
    return rop2 == R2_XORPEN || rop2 == R2_NOTXORPEN || rop2 == R2_NOT;
}

QImage& WindowOverlay::Scratch() {
    const QSize size = Size();
    if (m_scratch.size() != size) {
        // Premultiplied, Qt's raster engine blends a solid pen's spans in the calling thread;
        // into plain ARGB32 it hands every stroke of more than 96 spans (a dotted frame) to its
        // thread pool, whose wake-ups cost more than the drawing. Opaque and transparent pixels,
        // all a call without antialiasing leaves, read the same in both formats.
        m_scratch = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // New QImage memory is uninitialised, and any leftover alpha would be taken for drawn
        // pixels.
        m_scratch.fill(0);
    }
    return m_scratch;
}

namespace {

// The footprint is found by skipping transparent pixels a block at a time, with no branch
// inside a block so that the compiler can test it in vector registers: the scratch is
// transparent but for the one call's pixels, and a branch per pixel made the scan the larger
// part of a drag's move.
constexpr int kBlock = 32;

// The OR of 32 pixels has alpha 0 only if each of them has. The caller must make sure that 32
// pixels can be read.
bool ClearBlock(const QRgb* pixels) {
    QRgb any = 0;
    for (int i = 0; i < kBlock; ++i) {
        any |= pixels[i];
    }
    return qAlpha(any) == 0;
}

// With x = 0, end = 100 and a pixel at 70, two blocks are skipped, the one at 64 fails, and the
// single steps stop at 70. Returns end when nothing is found.
int SkipTransparent(const QRgb* row, int x, int end) {
    while (x + kBlock <= end && ClearBlock(row + x)) {
        x += kBlock;
    }
    for (; x < end; ++x) {
        if (qAlpha(row[x]) != 0) {
            return x;
        }
    }
    return end;
}

} // namespace

bool WindowOverlay::Item::SameDrawing(const Item& other) const {
    return rop2 == other.rop2 && origin == other.origin && size == other.size &&
           spans == other.spans && colours == other.colours;
}

bool WindowOverlay::TakeRepeated(const QByteArray& key) {
    const auto same =
        std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.key == key; });
    if (same == m_items.end()) {
        return false;
    }
    // Copied first, as erase invalidates the iterator.
    const QRect box = same->Box();
    m_items.erase(same);
    NotifyChanged(box);
    return true;
}

void WindowOverlay::TakeScratch(int rop2, const QRect& area, const QByteArray& key) {
    // Taking the pixels leaves the scratch clear: nothing was drawn outside the area. The pen
    // colour plays no part in an inversion; only the footprint identifies it.
    const QRect scan = area.intersected(m_scratch.rect());
    Item item{rop2, {}, {}, {}, {}, {}};
    // right stays -1 until a pixel is found, which also covers an empty scan.
    int left = scan.right() + 1, right = -1, top = -1, bottom = -1;
    for (int y = scan.top(); y <= scan.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_scratch.scanLine(y));
        const int end = scan.right() + 1;
        for (int x = SkipTransparent(row, scan.left(), end); x < end;
             x = SkipTransparent(row, x, end)) {
            const int first = x;
            const int offset = static_cast<int>(item.colours.size());
            for (; x < end && qAlpha(row[x]) != 0; ++x) {
                const QRgb p = std::exchange(row[x], QRgb{0});
                // An inversion stores one fixed opaque colour, so that equal footprints compare
                // equal whatever the pen.
                item.colours.push_back(rop2 == R2_NOT     ? 0xFFFFFFFF
                                       : qAlpha(p) == 255 ? p
                                                          : qUnpremultiply(p));
            }
            item.spans.push_back(Span{first, y, x - first, offset});
            left = std::min(left, first);
            right = std::max(right, x - 1);
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    if (right < 0) {
        return;
    }
    item.origin = QPoint(left, top);
    item.size = QSize(right - left + 1, bottom - top + 1);
    for (Span& span : item.spans) {
        // Relative to the origin, runs starting at 40 and 47 become 0 and 7, and a scroll need
        // only change the origin.
        span.dx -= left;
        span.dy -= top;
    }
    const QRect box = item.Box();
    const auto same = std::find_if(m_items.begin(), m_items.end(),
                                   [&](const Item& i) { return i.SameDrawing(item); });
    if (same != m_items.end()) {
        // Each operation is an exclusive-or of the colour bits with a fixed value, so their order
        // does not matter: an item can leave from the middle of the list as if it had been applied
        // twice.
        m_items.erase(same);
    } else {
        item.key = key;
        m_items.push_back(std::move(item));
    }
    NotifyChanged(box);
}

void WindowOverlay::NotifyChanged(const QRect& rect) const {
    if (m_changed) {
        m_changed(rect);
    }
}

bool WindowOverlay::Touches(const QRect& area) const {
    // Tests boxes, not runs, so it can be true where an item has no pixel in the area.
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const Item& item) { return item.Box().intersects(area); });
}

void WindowOverlay::ComposeItem(const Item& item, QImage& frame, const QRect& covered) {
    const QRect part = item.Box().intersected(covered);
    if (part.isEmpty()) {
        return;
    }
    const int firstRow = part.top() - item.origin.y();
    // Skips the rows above the part by binary search. With the origin at y = 100 and the part
    // starting at 120, the first run wanted has dy 20.
    auto span = std::lower_bound(item.spans.begin(), item.spans.end(), firstRow,
                                 [](const Span& s, int dy) { return s.dy < dy; });
    for (; span != item.spans.end() && span->dy + item.origin.y() <= part.bottom(); ++span) {
        const int y = span->dy + item.origin.y();
        const int from = std::max(span->dx + item.origin.x(), part.left());
        const int to = std::min(span->dx + item.origin.x() + span->length - 1, part.right());
        auto* dst = reinterpret_cast<QRgb*>(frame.scanLine(y));
        // Shifted so that the frame's x indexes the colours: for a run at x = 40 with offset 10,
        // src[40] is colours[10].
        const QRgb* src = item.colours.data() + span->offset - (span->dx + item.origin.x());
        for (int x = from; x <= to; ++x) {
            const QRgb p = src[x];
            // A hole left by Forget.
            if (qAlpha(p) == 0) {
                continue;
            }
            const QRgb d = dst[x];
            QRgb out = d;
            switch (item.rop2) {
            case R2_XORPEN:
                out = d ^ p;
                break;
            case R2_NOTXORPEN:
                out = ~(d ^ p);
                break;
            default:
                out = ~d;
                break;
            }
            // The frame keeps its own alpha: FF102030 with pen FFFF0000 gives 00EF2030 by XOR,
            // stored as FFEF2030.
            dst[x] = (out & 0x00FFFFFF) | (d & 0xFF000000);
        }
    }
}

void WindowOverlay::Compose(QImage& frame, const QRect& area) const {
    // ComposeItem works on 32-bit pixels with alpha in the top byte.
    if (frame.format() != QImage::Format_RGB32 && frame.format() != QImage::Format_ARGB32 &&
        frame.format() != QImage::Format_ARGB32_Premultiplied) {
        frame = frame.convertToFormat(QImage::Format_RGB32);
    }
    const QRect covered = frame.rect().intersected(area);
    for (const Item& item : m_items) {
        ComposeItem(item, frame, covered);
    }
}

void WindowOverlay::Clear() {
    if (m_items.empty()) {
        return;
    }
    QRect all;
    for (const Item& item : m_items) {
        all |= item.Box();
    }
    // Emptied before the report, so a callback that composes at once no longer sees the items.
    m_items.clear();
    NotifyChanged(all);
}

void WindowOverlay::Forget(const QRegion& area) {
    for (auto it = m_items.begin(); it != m_items.end();) {
        const QRegion covered = area.intersected(it->Box());
        if (covered.isEmpty()) {
            ++it;
            continue;
        }
        // From here a redrawing must go through TakeScratch, since removal by key would drop the
        // item as if it were whole.
        it->key.clear();
        for (const QRect& r : covered) {
            for (const Span& span : it->spans) {
                const int y = span.dy + it->origin.y();
                const int x0 = span.dx + it->origin.x();
                const int from = std::max(x0, r.left());
                const int to = std::min(x0 + span.length - 1, r.right());
                if (y < r.top() || y > r.bottom() || from > to) {
                    continue;
                }
                // Colours are zeroed rather than runs split, so the offsets stay valid. A run of
                // 10 from x = 40, covered from 45 on, loses its last 5.
                std::fill_n(it->colours.begin() + span.offset + (from - x0), to - from + 1,
                            QRgb{0});
            }
        }
        const bool empty = std::all_of(it->colours.begin(), it->colours.end(),
                                       [](QRgb p) { return qAlpha(p) == 0; });
        // An item with no pixel left is dropped. No change is reported here.
        it = empty ? m_items.erase(it) : std::next(it);
    }
}

void WindowOverlay::Offset(QPoint delta) {
    for (Item& item : m_items) {
        item.origin += delta;
        // The key stands for a call at the old place; the same call now draws elsewhere and must
        // not remove the moved item.
        item.key.clear();
    }
}
