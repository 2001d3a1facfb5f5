// Block transfers with ternary raster operations. On images every operation is computed per
// pixel from the pattern (the selected brush), the source and the destination; a printer gets
// what a page can show of each, and an overlay turns the inverting ones into items.
#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/HatchPatterns.h"
#include "platform/gdi/RasterBlit.h"
#include "platform/gdi/WindowOverlay.h"

#include <algorithm>

namespace {

// The device rectangle of a logical one, with the mirroring a negative device extent asks for.
struct DeviceSpan {
    QRect rect;
    bool mirrorX = false;
    bool mirrorY = false;
};

DeviceSpan DeviceRect(const DeviceContext* dc, int x, int y, int w, int h) {
    const POINT a = dc->state.mapping.LPtoDP(POINT{x, y});
    const POINT b = dc->state.mapping.LPtoDP(POINT{x + w, y + h});
    DeviceSpan s;
    s.mirrorX = b.x < a.x;
    s.mirrorY = b.y < a.y;
    s.rect = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                   QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    return s;
}

// What a blit puts on a page. Nothing on paper can be read back: the plain operations draw
// their source or pattern, the others what the page can show of them (null when nothing). A
// picture it needs that cannot be had throws std::bad_alloc.
QImage PaperImage(const QRect& dst, const QImage* source, const BlitPattern& pattern, int code) {
    const bool usesSource = source && UsesSource(code);
    if (!usesSource && !UsesPattern(code)) {
        return {};
    }
    // A brush of one colour gives one colour, or nothing, all over: a pixel, which the page
    // stretches over the blit, where a picture of the blit's size costs the page's memory.
    if (!usesSource && pattern.tile.isNull()) {
        QImage pixel = PaperPicture(QSize(1, 1), QImage::Format_RGB32);
        pixel.setPixel(0, 0, pattern.solid);
        ShowRop3OnPaper(pixel, false, pattern, code);
        return pixel.format() == QImage::Format_RGB32 ? pixel : QImage();
    }
    QImage alone;
    if (usesSource) {
        alone = code == 0x33 ? PaperChecked(source->copy()) : *source;
        if (code == 0x33) {
            alone.invertPixels();
        }
    } else {
        alone = PaperPicture(dst.size(), QImage::Format_RGB32);
        FillPattern(alone, dst.topLeft(), pattern);
    }
    if (code == 0xCC || code == 0x33 || code == 0xF0) {
        return alone;
    }
    // A packed source is read a pixel at a time below.
    alone = PaperChecked(alone.convertToFormat(QImage::Format_RGB32));
    // A tiled pattern lines up with the page's pixels only over a source of their size.
    if (usesSource && !pattern.tile.isNull() && alone.size() != dst.size()) {
        alone = PaperChecked(alone.scaled(dst.size()));
    }
    BlitPattern placed = pattern;
    placed.origin -= dst.topLeft();
    ShowRop3OnPaper(alone, usesSource, placed, code);
    return alone;
}

} // namespace

BlitPattern PatternOf(const DeviceContext* dc) {
    BlitPattern p;
    const GdiBrush* b = dc->state.brush;
    p.origin = QPoint(dc->state.brushOrg.x, dc->state.brushOrg.y);
    if (!b || b->style == BS_NULL) {
        p.solid = 0xFF000000;
    } else if (b->style == BS_HATCHED) {
        // Hatches in blits are opaque: their gaps take the background colour.
        p.tile = HatchImage(b->hatch, b->color, dc->state.bkColor, true)
                     .convertToFormat(QImage::Format_RGB32);
    } else if (b->style == BS_PATTERN) {
        p.tile = b->monoPattern
                     ? MonoPatternImage(b->pattern, dc->state.textColor, dc->state.bkColor)
                     : b->pattern.convertToFormat(QImage::Format_RGB32);
    } else {
        p.solid = ToQColor(b->color).rgb();
    }
    return p;
}

bool BlitToContext(DeviceContext* dc, const QRect& dst, const QImage* source, DWORD rop) {
    const int code = static_cast<int>((rop >> 16) & 0xFF);
    if (dst.isEmpty()) {
        return true;
    }
    const BlitPattern pattern = PatternOf(dc);
    // Inverting operations on an overlay become items that a second call removes.
    if (dc->target == DeviceContext::Target::Overlay && dc->overlay &&
        (code == 0x55 || code == 0x5A || (code == 0x66 && source))) {
        const int rop2 = code == 0x55 ? R2_NOT : R2_XORPEN;
        dc->PaintWithRop(rop2, [&](QPainter& p) {
            if (code == 0x66) {
                p.drawImage(dst.topLeft(), *source);
            } else if (code == 0x55) {
                p.fillRect(dst, Qt::white);
            } else {
                QImage tile(dst.size(), QImage::Format_RGB32);
                FillPattern(tile, dst.topLeft(), pattern);
                p.drawImage(dst.topLeft(), tile);
            }
        });
        return true;
    }
    if (QImage* image = dc->Raster()) {
        if (dc->bitmap && dc->bitmap->stock) {
            return true;
        }
        // Pixels are written directly, so no painter may hold the image meanwhile.
        dc->EndPainter();
        QRegion area = QRegion(dst).intersected(image->rect());
        if (dc->state.hasClip) {
            area &= dc->state.clip;
        }
        const bool mono = dc->bitmap && dc->bitmap->bitsPixel == 1;
        ApplyRop3(*image, area, dst.topLeft(), source, pattern, code, mono);
        if (dc->target == DeviceContext::Target::Overlay && dc->overlay) {
            dc->overlay->NotifyChanged(area.boundingRect());
        }
        return true;
    }
    if (dc->target == DeviceContext::Target::Paged) {
        dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) {
            if (code == 0x00 || code == 0xFF) {
                p.fillRect(dst, code ? Qt::white : Qt::black);
                return;
            }
            const QImage drawn = PaperImage(dst, source, pattern, code);
            if (drawn.isNull()) {
                return;
            }
            // The page scales the picture itself, so that it keeps the resolution it was
            // made at instead of growing to the printer's, and takes its pixels as they are:
            // a page would otherwise pack colour lossily, blurring thin coloured lines and
            // small text. A picture of black and white alone goes at one bit a pixel, a
            // fraction of the size and the time of colour.
            QImage mono;
            const LosslessPictures exact(p);
            p.drawImage(dst, PackBlackAndWhite(drawn, mono) ? mono : drawn);
        });
        return true;
    }
    return false;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY,
                     int srcWidth, int srcHeight, DWORD rop) {
    if (!m_hDC) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    const int code = static_cast<int>((rop >> 16) & 0xFF);
    const DeviceSpan d = DeviceRect(dc, x, y, width, height);
    if (!UsesSource(code)) {
        return BlitToContext(dc, d.rect, nullptr, rop);
    }
    if (!src || !src->m_hDC) {
        return FALSE;
    }
    DeviceContext* sdc = src->m_hDC;
    const QImage* simage = sdc->Raster();
    if (!simage) {
        return FALSE;
    }
    const DeviceSpan s = DeviceRect(sdc, srcX, srcY, srcWidth, srcHeight);
    if (s.rect.isEmpty() || d.rect.isEmpty()) {
        return TRUE;
    }
    const bool srcMono = sdc->bitmap && sdc->bitmap->bitsPixel == 1;
    // A bitmap its black-and-white check packed goes to a page as packed, when the page takes
    // it whole, unmirrored and in its own colours: no copy and no second pass over it.
    if (dc->target == DeviceContext::Target::Paged && sdc->IsMemory() && !srcMono &&
        sdc->bitmap->packedKey == simage->cacheKey() && s.rect == simage->rect() &&
        d.mirrorX == s.mirrorX && d.mirrorY == s.mirrorY) {
        return BlitToContext(dc, d.rect, &sdc->bitmap->packed, rop) ? TRUE : FALSE;
    }
    const bool dstMono = dc->bitmap && dc->bitmap->bitsPixel == 1;
    BlitColors colors;
    colors.sourceMono = srcMono && !dstMono;
    colors.destMono = dstMono && !srcMono;
    colors.sourceBk = ToQColor(sdc->state.bkColor).rgb();
    colors.destText = ToQColor(dc->state.textColor).rgb();
    colors.destBk = ToQColor(dc->state.bkColor).rgb();
    const QImage prepared =
        PrepareSource(*simage, s.rect, StretchedSize(dc, s.rect, d.rect), d.mirrorX != s.mirrorX,
                      d.mirrorY != s.mirrorY, dc->state.stretchMode == HALFTONE, colors);
    return BlitToContext(dc, d.rect, &prepared, rop) ? TRUE : FALSE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop) {
    if (!m_hDC) {
        return FALSE;
    }
    const int code = static_cast<int>((rop >> 16) & 0xFF);
    if (!UsesSource(code)) {
        return PatBlt(x, y, width, height, rop);
    }
    if (!src || !src->m_hDC) {
        return FALSE;
    }
    // The source rectangle is the destination's device size taken back to source units.
    const DeviceSpan d = DeviceRect(m_hDC, x, y, width, height);
    SIZE size{d.rect.width(), d.rect.height()};
    size = src->m_hDC->state.mapping.DPtoLPSize(size);
    return StretchBlt(x, y, width, height, src, srcX, srcY, width < 0 ? -size.cx : size.cx,
                      height < 0 ? -size.cy : size.cy, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    if (!m_hDC) {
        return FALSE;
    }
    const int code = static_cast<int>((rop >> 16) & 0xFF);
    if (UsesSource(code)) {
        return FALSE;
    }
    return BlitToContext(m_hDC, DeviceRect(m_hDC, x, y, width, height).rect, nullptr, rop) ? TRUE
                                                                                           : FALSE;
}

BOOL CDC::DrawIcon(int x, int y, const QImage* icon) {
    if (!m_hDC || !icon || icon->isNull()) {
        return FALSE;
    }
    const POINT d = m_hDC->state.mapping.LPtoDP(POINT{x, y});
    m_hDC->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { p.drawImage(QPoint(d.x, d.y), *icon); });
    return TRUE;
}
