/*
 * Renders content into a reduced image with a mask, then blends that image onto the target. The
 * constructor measures the paint rectangle, Render builds the image from bands, and Compose crops,
 * enlarges and draws it. m_full counts device pixels and m_size reduced pixels, with m_factor
 * leading from one to the other. Both Render and Compose use the target context kept by the
 * constructor, so it must outlive them.
 */
#include "engine/OffscreenRender.h"

#include "engine/OffscreenRenderSize.h"
#include "engine/Screen.h"
#include "platform/base/CException.h"
#include "platform/gdi/AlphaBlit.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr long long kBandBytes = 5242880;
constexpr long long kWaitCursorPixels = 100000;

// One pass over a band: the band filled with paper, the content drawn in a state of its own,
// the band's pixels captured.
bool CaptureBand(CDC* band, CBitmap& bitmap, const RECT& rect, COLORREF paper,
                 const COffscreenRender::DrawPass& draw, COffscreenRender::Pass pass,
                 CScreen& into) {
    band->FillSolidRect(&rect, paper);
    // The drawing may change mapping, clip or selected objects. Restoring the state lets the next
    // pass over the same band start from the same mapping.
    const int saved = band->SaveDC();
    draw(band, pass);
    band->RestoreDC(saved);
    return into.CaptureBitmap(band->GetSafeHdc(), static_cast<HBITMAP>(bitmap), 24, 0, -1) !=
           nullptr;
}

// A coordinate moved down to a multiple of factor, toward minus infinity.
int BlockFloor(int v, int factor) {
    // The remainder takes the sign of v: -3 with factor 4 leaves -3 and gives -4, where a plain
    // division would round to 0.
    const int r = v % factor;
    return r < 0 ? v - r - factor : v - r;
}

// The end of a block range: a value already on a multiple moves a whole block further when it
// is not negative, as the enlarged image is composed block by block.
int BlockCeil(int v, int factor) {
    // With factor 4, 9 leaves 1 and becomes 12, and 8 leaves 0 and becomes 12 too.
    const int r = v % factor;
    return r < 0 ? v - r : v + factor - r;
}

} // namespace

COffscreenRender::COffscreenRender(CDC* target, const RECT& paintRect)
    : m_target(target), m_rect(paintRect) {
    POINT corners[2] = {{paintRect.left, paintRect.top}, {paintRect.right, paintRect.bottom}};
    target->LPtoDP(corners, 2);
    // The target's axes may run either way, so the smaller device coordinate of the two corners is
    // the origin, and the sizes below lose their sign.
    m_origin = POINT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y)};
    m_full = SIZE{paintRect.right - paintRect.left, paintRect.bottom - paintRect.top};
    target->LPtoDP(&m_full);
    m_full.cx = std::abs(m_full.cx);
    m_full.cy = std::abs(m_full.cy);
    m_size[0] = static_cast<int>(m_full.cx);
    m_size[1] = static_cast<int>(m_full.cy);
    // Halves m_size in place while m_full keeps the device size. Odd sides lose a pixel: 1281
    // becomes 640, which enlarges to 1280 only.
    m_factor = FitOffscreenRender(m_size[0], m_size[1], target->IsPrinting() != 0);
}

std::unique_ptr<CScreen> COffscreenRender::Render(const DrawPass& draw, int transparency,
                                                  bool maskPasses, const BandMask& bandMask) const {
    if (IsEmpty()) {
        return nullptr;
    }
    const long long pixels = static_cast<long long>(m_size[0]) * m_size[1];
    // The optional keeps the wait cursor up until Render returns, and small images do without it.
    std::optional<CWaitCursor> wait;
    if (pixels > kWaitCursorPixels) {
        wait.emplace();
    }
    auto made = std::make_unique<CScreen>();
    if (!made->Create(m_size, 1)) {
        return nullptr;
    }
    const long long bytesPerPixel = (m_target->GetDeviceCaps(BITSPIXEL) + 7) / 8;
    const long long bands = pixels * bytesPerPixel / kBandBytes + 1;
    // Rounds up so that the bands cover every row: 1001 rows in 2 bands give 501.49999, cut to
    // 501, and the last band takes the remaining 500.
    const int bandHeight =
        static_cast<int>(static_cast<double>(m_size[1]) / static_cast<double>(bands) + 0.99999);
    const RECT& rect = m_rect;
    for (int top = 0; top < m_size[1]; top += bandHeight) {
        const int rows = std::min(bandHeight, m_size[1] - top);
        CDC band;
        CBitmap bitmap;
        if (!band.CreateCompatibleDC(m_target) ||
            !bitmap.CreateCompatibleBitmap(m_target, m_size[0], rows)) {
            AfxThrowResourceException();
        }
        band.SetPrinting(m_target->IsPrinting());
        CBitmap* old = band.SelectObject(&bitmap);
        // The mode must come before the extents, which GDI ignores in the fixed mapping modes. The
        // window spans the whole paint rectangle and the viewport the whole image; moving the
        // viewport up by top brings this band's first row to row 0 of its bitmap.
        band.SetMapMode(MM_ANISOTROPIC);
        band.SetViewportOrg(0, -top);
        band.SetViewportExt(m_size[0], m_size[1]);
        band.SetWindowExt(rect.right - rect.left, rect.bottom - rect.top);
        band.SetWindowOrg(rect.left, rect.top);
        CScreen onWhite;
        CScreen onBlack;
        // A pixel the content leaves alone reads 255 on white and 0 on black, while a fully
        // covered one reads the same in both, so the difference tells the coverage.
        bool done = CaptureBand(&band, bitmap, rect, RGB(255, 255, 255), draw, kOnWhite, onWhite) &&
                    CaptureBand(&band, bitmap, rect, RGB(0, 0, 0), draw, kOnBlack, onBlack);
        CScreen maskWhite;
        CScreen reference;
        if (done && maskPasses) {
            // The second pair is reduced to one mask in reference, which the main mask below takes
            // into account.
            done = CaptureBand(&band, bitmap, rect, RGB(255, 255, 255), draw, kMaskOnWhite,
                               maskWhite) &&
                   CaptureBand(&band, bitmap, rect, RGB(0, 0, 0), draw, kMaskOnBlack, reference) &&
                   reference.MakeMaskFromDiff(maskWhite.GetImage(), reference.GetImage(), 0);
        }
        const CScreen* ref = maskPasses ? &reference : nullptr;
        // Either way the mask ends up in onBlack, from which the finished rows are copied.
        if (done && bandMask) {
            done = bandMask(onWhite, onBlack, ref, top);
        } else if (done) {
            done = onBlack.MakeMaskFromDiffRef(onWhite.GetImage(), onBlack.GetImage(), transparency,
                                               ref) != nullptr;
        }
        if (done) {
            made->CopyRows(onBlack, top, 0, -1);
        }
        // GDI cannot delete a bitmap that is still selected, and bitmap is destroyed before band.
        band.SelectObject(old);
    }
    return made;
}

void COffscreenRender::Compose(CScreen& image, bool overWhite) const {
    if (m_target->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        ComposeOnPrinter(image, overWhite);
        return;
    }
    // Each way out below must restore this state, since the caller's mapping and clip are
    // replaced.
    const int saved = m_target->SaveDC();
    m_target->SetMapMode(MM_TEXT);
    m_target->SetViewportOrg(0, 0);
    // Makes logical (0, 0) the device origin of the paint rectangle, so all coordinates below are
    // device pixels counted from there.
    m_target->SetWindowOrg(-m_origin.x, -m_origin.y);
    // The enlarged image may reach a few pixels beyond the paint rectangle; they stay off.
    m_target->IntersectClipRect(0, 0, m_full.cx, m_full.cy);
    RECT clip{};
    m_target->GetClipBox(&clip);
    const RECT visible{std::max<LONG>(0, clip.left), std::max<LONG>(0, clip.top),
                       std::min<LONG>(m_full.cx, clip.right),
                       std::min<LONG>(m_full.cy, clip.bottom)};
    if (visible.left >= visible.right || visible.top >= visible.bottom) {
        m_target->RestoreDC(saved);
        return;
    }
    RECT area = visible;
    if (m_factor > 1) {
        // Widens the area to whole enlarged blocks so that the divisions by m_factor below are
        // exact: with factor 2, columns 3 to 9 become 2 to 10, which are image columns 1 to 5.
        area = RECT{BlockFloor(visible.left, m_factor), BlockFloor(visible.top, m_factor),
                    BlockCeil(visible.right, m_factor), BlockCeil(visible.bottom, m_factor)};
    }
    const bool whole = m_factor == 1 && area.left == 0 && area.top == 0 &&
                       area.right == m_full.cx && area.bottom == m_full.cy;
    CScreen crop;
    CScreen* source = &image;
    if (!whole) {
        if (!crop.CopyCropFrom(area.left / m_factor, area.top / m_factor,
                               (area.right - area.left) / m_factor,
                               (area.bottom - area.top) / m_factor, image)) {
            m_target->RestoreDC(saved);
            return;
        }
        source = &crop;
    }
    CScreen under;
    const BITMAPINFOHEADER* background = nullptr;
    // The background has to be read before anything is drawn. Without one the image is blended
    // over white.
    if (!overWhite && under.CaptureFromDC(m_target, &area)) {
        background = under.GetImage();
    }
    CScreen out;
    out.AttachImage(m_factor == 1 ? source->ComposeOver(background)
                                  : source->ComposeScaled(background, m_factor),
                    nullptr);
    if (out.GetImage()) {
        out.SetBitsToDevice(m_target->GetSafeHdc(), area.left, area.top, area.right - area.left,
                            area.bottom - area.top, 0, 0, DIB_RGB_COLORS);
    }
    m_target->RestoreDC(saved);
}

void COffscreenRender::ComposeOnPrinter(CScreen& image, bool overWhite) const {
    const int saved = m_target->SaveDC();
    m_target->SetMapMode(MM_TEXT);
    m_target->SetViewportOrg(0, 0);
    m_target->SetWindowOrg(-m_origin.x, -m_origin.y);
    m_target->IntersectClipRect(0, 0, m_full.cx, m_full.cy);
    // The whole image is stretched here without cropping to the visible area; the clip set above
    // does that.
    const int w = m_size[0] * m_factor;
    const int h = m_size[1] * m_factor;
    if (overWhite) {
        CScreen out;
        out.AttachImage(image.ComposeOver(), nullptr);
        if (out.GetImage()) {
            out.StretchDraw(m_target->GetSafeHdc(), 0, 0, w, h, 0, 0, m_size[0], m_size[1],
                            DIB_RGB_COLORS, SRCCOPY);
        }
    } else {
        DrawDIBitsWithAlpha(m_target->GetSafeHdc(), 0, 0, w, h, image.GetImage(), image.GetMask());
    }
    m_target->RestoreDC(saved);
}
