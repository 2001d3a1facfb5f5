#include "platform/gdi/WindowOverlay.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <iterator>
#include <utility>

QSize WindowOverlay::Size() const {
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
        m_scratch.fill(0);
    }
    return m_scratch;
}

void WindowOverlay::TakeScratch(int rop2, const QRect& area) {
    // The footprint: the smallest rectangle holding every pixel the call touched.
    const QRect scan = area.intersected(m_scratch.rect());
    int left = scan.right() + 1, top = scan.bottom() + 1, right = -1, bottom = -1;
    for (int y = scan.top(); y <= scan.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
        int first = scan.left();
        while (first <= scan.right() && qAlpha(row[first]) == 0) {
            ++first;
        }
        if (first > scan.right()) {
            continue;
        }
        int last = scan.right();
        while (qAlpha(row[last]) == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) {
        return;
    }
    // Nothing was drawn outside the footprint: taking its pixels leaves the scratch clear. The
    // pen colour plays no part in an inversion; only the footprint identifies it.
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    Item item{rop2, box.topLeft(), QImage(box.size(), QImage::Format_ARGB32)};
    for (int y = 0; y < box.height(); ++y) {
        auto* from = reinterpret_cast<QRgb*>(m_scratch.scanLine(top + y)) + left;
        auto* to = reinterpret_cast<QRgb*>(item.pixels.scanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            const QRgb p = std::exchange(from[x], QRgb{0});
            const int alpha = qAlpha(p);
            to[x] = alpha == 0       ? 0
                    : rop2 == R2_NOT ? 0xFFFFFFFF
                    : alpha == 255   ? p
                                     : qUnpremultiply(p);
        }
    }
    const auto same = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) {
        return i.rop2 == item.rop2 && i.origin == item.origin && i.pixels == item.pixels;
    });
    if (same != m_items.end()) {
        m_items.erase(same);
    } else {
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
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& item) {
        return QRect(item.origin, item.pixels.size()).intersects(area);
    });
}

void WindowOverlay::Compose(QImage& frame, const QRect& area) const {
    if (frame.format() != QImage::Format_RGB32 && frame.format() != QImage::Format_ARGB32 &&
        frame.format() != QImage::Format_ARGB32_Premultiplied) {
        frame = frame.convertToFormat(QImage::Format_RGB32);
    }
    const QRect covered = frame.rect().intersected(area);
    for (const Item& item : m_items) {
        const QRect part = QRect(item.origin, item.pixels.size()).intersected(covered);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            auto* dst = reinterpret_cast<QRgb*>(frame.scanLine(y));
            const auto* src =
                reinterpret_cast<const QRgb*>(item.pixels.constScanLine(y - item.origin.y()));
            for (int x = part.left(); x <= part.right(); ++x) {
                const QRgb p = src[x - item.origin.x()];
                if (qAlpha(p) == 0) {
                    continue;
                }
                QRgb& target = dst[x];
                const QRgb d = target;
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
                target = (out & 0x00FFFFFF) | (d & 0xFF000000);
            }
        }
    }
}

void WindowOverlay::Clear() {
    if (m_items.empty()) {
        return;
    }
    QRect all;
    for (const Item& item : m_items) {
        all |= QRect(item.origin, item.pixels.size());
    }
    m_items.clear();
    NotifyChanged(all);
}

void WindowOverlay::Forget(const QRegion& area) {
    for (auto it = m_items.begin(); it != m_items.end();) {
        const QRect box(it->origin, it->pixels.size());
        const QRegion covered = area.intersected(box);
        if (covered.isEmpty()) {
            ++it;
            continue;
        }
        for (const QRect& r : covered) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(it->pixels.scanLine(y - it->origin.y()));
                std::fill_n(row + (r.left() - it->origin.x()), r.width(), QRgb{0});
            }
        }
        const bool empty = QRegion(box).subtracted(covered).isEmpty();
        it = empty ? m_items.erase(it) : std::next(it);
    }
}

void WindowOverlay::Offset(QPoint delta) {
    for (Item& item : m_items) {
        item.origin += delta;
    }
}
