// How a picture reaches a device context: stretched into a rectangle with its mask blended over
// what the context shows, or drawn in full with flips and turns, the print gamma, key colours,
// the frame shape and the two ways of clipping (regions, or exclusive-or passes for printers
// that cannot be trusted to clip an image).
#include "engine/Screen.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "images/ImageAdjustSettings.h"
#include "images/OutputGammaSource.h"
#include "platform/gdi/AlphaBlit.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiFunctions.h"

#include <algorithm>
#include <memory>
#include <vector>

struct CDIB::DrawJob {
    CDC* dc;
    RECT dest;  // as given to Draw
    RECT drawn; // after the transform
    const BITMAPINFOHEADER* dib;
    const ImageAdjustSettings* settings;
    int flags;
    int angle;
    bool xorCase;
    int paleMode;
};

namespace {

constexpr COLORREF kNoColour = 0xFFFFFFFF;

// Whether a picture copied into the rectangle comes out smaller than it is on a screen or in a
// bitmap: each pixel then shows the average of what it covers, as rows and columns dropped
// whole break thin lines and small text apart. Printers scale pictures themselves, and masks
// and the inverting passes keep hard edges.
bool ShrinksOnScreen(CDC* dc, const RECT& r, const BITMAPINFOHEADER* dib, DWORD rop) {
    if (rop != SRCCOPY || dc->IsPrinting()) {
        return false;
    }
    RECT device = r;
    dc->LPtoDP(&device);
    return std::abs(device.right - device.left) < dib->biWidth ||
           std::abs(device.bottom - device.top) < std::abs(dib->biHeight);
}

// Every picture is put on the device the same way: the whole image into the rectangle.
void StretchWhole(CDC* dc, const RECT& r, const BITMAPINFOHEADER* dib, DWORD rop) {
    dc->SetStretchBltMode(ShrinksOnScreen(dc, r, dib, rop) ? HALFTONE : COLORONCOLOR);
    ::StretchDIBits(dc->GetSafeHdc(), r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0,
                    dib->biWidth, dib->biHeight, DibBits(dib),
                    reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS, rop);
}

// Keeps the state of a context for one variant's drawing.
class SavedDC {
public:
    explicit SavedDC(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()) {}
    ~SavedDC() { m_dc->RestoreDC(m_saved); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    CDC* m_dc;
    int m_saved;
};

bool MirroredBothWays(const CDC* dc) {
    const CSize ext = dc->GetViewportExt();
    return ext.cx < 0 && ext.cy < 0;
}

// The same rectangle drawn from its opposite corner with negated sizes.
RECT FromOppositeCorner(const RECT& r) {
    return RECT{r.right, r.bottom, r.left, r.top};
}

// Device units for the rest of the drawing: the rectangle is converted and the mapping reset.
// Both origins go to 0 as well, or the converted rectangle would be moved a second time.
void SwitchToDeviceUnits(CDC* dc, RECT& target) {
    dc->LPtoDP(&target);
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
}

// Regions are in device units; on a screen the drawing follows them there, so that the
// rectangle and the region round alike.
void IntersectClip(CDC* dc, CRgn& region, RECT& target) {
    if (!dc->IsPrinting()) {
        SwitchToDeviceUnits(dc, target);
    }
    dc->SelectClipRgn(&region, RGN_AND);
}

// The clip box of the context as a region in device units.
bool ClipBoxRegion(CDC* dc, CRgn& region) {
    RECT box{};
    dc->GetClipBox(&box);
    dc->LPtoDP(&box);
    return region.CreateRectRgnIndirect(&box) != FALSE;
}

// Draws the picture clipped to region only, whatever the current clip.
void StretchInRegion(CDC* dc, CRgn& region, const RECT& r, const BITMAPINFOHEADER* dib, DWORD rop) {
    SavedDC saved(dc);
    dc->SelectClipRgn(&region);
    StretchWhole(dc, r, dib, rop);
}

// The image's palette selected and realized for the time of one draw.
class SelectedPalette {
public:
    SelectedPalette(CDIB& dib, CDC* dc, BOOL usePalette, BOOL background)
        : m_dc(dc), m_background(background) {
        if (dib.CreateDibPalette(m_palette, usePalette)) {
            m_old = dc->SelectPalette(&m_palette, background);
            m_selected = true;
            dc->RealizePalette();
        }
    }
    ~SelectedPalette() {
        if (m_selected) {
            m_dc->SelectPalette(m_old, m_background);
        }
    }
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    CDC* m_dc;
    BOOL m_background;
    CPalette m_palette;
    CPalette* m_old = nullptr;
    bool m_selected = false;
};

// A black 8 x 8 monochrome image: stretched under a clip it blacks out exactly the clip.
struct BlackTile {
    BITMAPINFOHEADER header;
    RGBQUAD table[2];
    BYTE bits[8 * 4];
};

const BITMAPINFOHEADER* BlackTileImage() {
    static const BlackTile tile = {
        {40, 8, 8, 1, 1, BI_RGB, 32, 0, 0, 0, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}, {}};
    return &tile.header;
}

// The mask must be an 8-bit grey picture of the picture's size with the full table, as the
// offscreen image reads it; anything else is not used.
bool MaskFitsPicture(const BITMAPINFOHEADER* mask, const BITMAPINFOHEADER* picture) {
    return mask && DibHeaderUsable(mask) && mask->biBitCount == 8 && DibColorCount(mask) == 256 &&
           mask->biWidth == picture->biWidth && mask->biHeight == picture->biHeight;
}

// Whether the mask block holds a mask that fits the picture, all its pixels in the block.
bool MaskBlockFits(HGLOBAL mask, const DibLock& maskLock, const BITMAPINFOHEADER* picture) {
    return MaskFitsPicture(maskLock.header(), picture) &&
           DibByteSize(maskLock.header()) <= GlobalSize(mask);
}

// Readers of plain 24-bit pictures take a palette picture widened into a new block; wide
// stays null when the picture is plain 24-bit already. False when the copy cannot be made.
bool Widen(const BITMAPINFOHEADER* picture, HGLOBAL& wide) {
    wide = nullptr;
    if (picture->biBitCount == 24 && picture->biClrUsed == 0) {
        return true;
    }
    HGLOBAL copy = CDIB::DuplicateDib(picture);
    wide = copy ? CDIB::ExpandTo24Bit(copy) : nullptr;
    GlobalFree(copy);
    return wide != nullptr;
}

// Whether the context is a printer's page, which keeps no pixels to read back.
bool OnPaper(CDC* dc) {
    return dc->IsPrinting() && dc->GetDeviceCaps(PHYSICALWIDTH) > 0;
}

// The picture, palette pictures widened first, stretched into the rectangle with the 8-bit
// alpha picture of its size as each pixel's opacity; false when it cannot be drawn.
bool DrawWithOpacity(CDC* dc, const RECT& r, const BITMAPINFOHEADER* picture,
                     const BITMAPINFOHEADER* alpha) {
    HGLOBAL wide = nullptr;
    if (!Widen(picture, wide)) {
        return false;
    }
    bool drawn = false;
    {
        DibLock wideLock(wide);
        const BITMAPINFOHEADER* shown = wide ? wideLock.header() : picture;
        drawn = shown && DrawDIBitsWithAlpha(dc->GetSafeHdc(), r.left, r.top, r.right - r.left,
                                             r.bottom - r.top, shown, alpha) > 0;
    }
    GlobalFree(wide);
    return drawn;
}

// The picture blended over the background (white when null) by the mask block, held in
// holder; null when it cannot be made. The offscreen image reads plain 24-bit pictures, so
// palette pictures are widened first.
const BITMAPINFOHEADER* Compose(CScreen& holder, const BITMAPINFOHEADER* picture,
                                const DibMaskBlock& mask,
                                const BITMAPINFOHEADER* background = nullptr) {
    if (!mask.hMask || mask.size == 0) {
        return nullptr;
    }
    DibLock maskLock(mask.hMask);
    HGLOBAL wide = nullptr;
    if (!MaskBlockFits(mask.hMask, maskLock, picture) || !Widen(picture, wide)) {
        return nullptr;
    }
    const BITMAPINFOHEADER* composed = nullptr;
    {
        DibLock wideLock(wide);
        const BITMAPINFOHEADER* source = wide ? wideLock.header() : picture;
        if (source) {
            CMemory* block = holder.ComposeOver(background, source, maskLock.header());
            if (block) {
                holder.AttachImage(block, nullptr);
                composed = holder.GetImage();
            }
        }
    }
    GlobalFree(wide);
    return composed;
}

// Gives work a copy of the packed picture; false, work left empty, when there is none.
bool AttachCopy(CDIB& work, const BITMAPINFOHEADER* header) {
    HGLOBAL copy = CDIB::DuplicateDib(header);
    if (!copy || work.Attach(copy) != kDibOk) {
        GlobalFree(copy);
        return false;
    }
    return true;
}

// The mask turned and flipped as the picture was for the rectangle dest, in a new block; null
// when there is no usable mask or it cannot be turned. The corners a turn opens are clear.
HGLOBAL TurnedMask(const DibMaskBlock& mask, RECT dest, int flags, int angle) {
    CDIB work;
    {
        DibLock lock(mask.hMask);
        if (!lock || mask.size == 0 || !DibHeaderUsable(lock.header()) ||
            DibByteSize(lock.header()) > GlobalSize(mask.hMask) ||
            !AttachCopy(work, lock.header())) {
            return nullptr;
        }
    }
    HGLOBAL turned = work.GetTransformed(dest, flags, angle, FALSE, TRUE);
    return turned ? turned : work.Detach();
}

// The opacity a keyed picture goes to a printer's page with: clear at the key mask's key
// pixels, elsewhere the picture's own mask, or opaque without one; null when it cannot be made.
HGLOBAL KeyedOpacity(const BITMAPINFOHEADER* keyMask, const BITMAPINFOHEADER* own) {
    HGLOBAL opacity = MakeGreyDib8(keyMask->biWidth, keyMask->biHeight, TRUE);
    DibLock lock(opacity);
    if (!lock) {
        GlobalFree(opacity);
        return nullptr;
    }
    for (int y = 0; y < keyMask->biHeight; ++y) {
        const BYTE* key = DibRow(keyMask, y);
        const BYTE* mask = own ? DibRow(own, y) : nullptr;
        BYTE* out = DibRow(lock.header(), y);
        for (int x = 0; x < keyMask->biWidth; ++x) {
            out[x] = DibPaletteIndex(key, 1, x) != 0 ? BYTE{0} : mask ? mask[x] : BYTE{255};
        }
    }
    return opacity;
}

// The settings with every used key colour corrected as the picture is.
void CorrectKeyColours(const CDIB& dib, ImageAdjustSettings& s, double gamma) {
    for (int i = 0; i < 4; ++i) {
        if (i == 0 || s.keyColours[i] != kNoColour) {
            s.keyColours[i] = dib.AdjustColorValue(0, 0, gamma, FALSE, s.keyColours[i],
                                                   s.fadeStrength, s.toneCurveOn, s.toneCurve);
        }
    }
}

// A copy of the block with the print gamma (and the tone curve when it is on) applied.
HGLOBAL GammaCorrectedCopy(HGLOBAL block, const ImageAdjustSettings& s, double gamma) {
    CDIB work;
    {
        DibLock lock(block);
        if (!lock || !AttachCopy(work, lock.header())) {
            return nullptr;
        }
    }
    work.AdjustColors(0, 0, gamma, FALSE, s.fadeStrength, s.toneCurveOn, s.toneCurve);
    return work.Detach();
}

} // namespace

const BITMAPINFOHEADER* CDIB::BlendOverWhite(CScreen& holder,
                                             const BITMAPINFOHEADER* picture) const {
    if (m_bMaskOff) {
        return picture;
    }
    const BITMAPINFOHEADER* composed = Compose(holder, picture, m_mask);
    return composed ? composed : picture;
}

int CDIB::CreateDibPalette(CPalette& palette, BOOL usePalette) {
    if (!usePalette) {
        return 0;
    }
    DibLock lock(m_hDib);
    if (!lock) {
        return 0;
    }
    const int count = std::min<int>(DibColorCount(lock.header()), 256);
    if (count == 0) {
        return 0;
    }
    std::vector<BYTE> record(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count - 1));
    auto* logPalette = reinterpret_cast<LOGPALETTE*>(record.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = static_cast<WORD>(count);
    const RGBQUAD* table = DibColorTable(lock.header());
    for (int i = 0; i < count; ++i) {
        logPalette->palPalEntry[i] =
            PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    }
    return palette.CreatePalette(logPalette) ? 1 : 0;
}

void CDIB::DrawInRect(CDC* dc, const RECT& rect, BOOL usePalette, BOOL paletteBackground) {
    DibLock image(m_hDib);
    if (!image) {
        return;
    }
    const BITMAPINFOHEADER* picture = image.header();
    const bool masked = m_mask.hMask && m_mask.size != 0 && !m_bMaskOff;
    RECT target = rect;
    if (dc->IsPrinting() && MirroredBothWays(dc)) {
        target = FromOppositeCorner(rect);
    }
    // A printer's page cannot be read back to blend over: there the mask goes with the picture
    // as each pixel's opacity.
    if (masked && OnPaper(dc)) {
        DibLock maskLock(m_mask.hMask);
        if (MaskBlockFits(m_mask.hMask, maskLock, picture) &&
            DrawWithOpacity(dc, target, picture, maskLock.header())) {
            return;
        }
    }
    CScreen composed;
    CDIB copy;
    if (masked && copy.CopyFrom(*this) &&
        copy.Resample(rect.right - rect.left, rect.bottom - rect.top)) {
        CScreen background;
        const BITMAPINFOHEADER* under = nullptr;
        if (background.CaptureFromDC(dc, &rect)) {
            under = background.GetImage();
        }
        if (under && (under->biWidth != copy.GetWidth() || under->biHeight != copy.GetHeight()) &&
            !copy.Resample(under->biWidth, under->biHeight)) {
            under = nullptr;
        }
        DibLock copyLock(copy.m_hDib);
        if (under && copyLock) {
            if (const BITMAPINFOHEADER* c =
                    Compose(composed, copyLock.header(), copy.m_mask, under)) {
                picture = c;
            }
        }
    }
    SelectedPalette palette(*this, dc, usePalette, paletteBackground);
    StretchWhole(dc, target, picture, SRCCOPY);
}

void CDIB::Draw(CDC* dc, const RECT& rect, const ImageAdjustSettings* settings, int flags,
                int angle, BOOL usePalette, BOOL paletteBackground, BOOL xorPrint, int paleMode,
                BOOL fillBlack, BOOL keep) {
    if (!dc || !m_hDib) {
        return;
    }
    RECT drawn = rect;
    HGLOBAL block = GetTransformed(drawn, flags, angle, keep, fillBlack);
    if (!block) {
        // The image itself, untransformed, into its own rectangle.
        block = m_hDib;
        flags = 0;
        angle = 0;
        drawn = rect;
    }
    const auto ownBlock = [this](HGLOBAL h) { return h != m_hDib && h != m_hCache; };

    const double gamma = OutputGammaSource::Current();
    std::unique_ptr<ImageAdjustSettings> corrected;
    if (settings && dc->IsPrinting() && !settings->fadeOn && gamma != 1.0) {
        if (HGLOBAL copy = GammaCorrectedCopy(block, *settings, gamma)) {
            corrected = std::make_unique<ImageAdjustSettings>(*settings);
            if (corrected->keyColoursOn) {
                CorrectKeyColours(*this, *corrected, gamma);
            }
            if (ownBlock(block)) {
                GlobalFree(block);
            }
            block = copy;
            settings = corrected.get();
        }
    }

    {
        DibLock lock(block);
        if (lock) {
            SelectedPalette palette(*this, dc, usePalette, paletteBackground);
            const bool keyed = settings && settings->keyColoursOn;
            const int shape = settings ? settings->frameShapeKind : 0;
            const DrawJob job{dc,       rect,  drawn, lock.header(),
                              settings, flags, angle, dc->IsPrinting() && xorPrint,
                              paleMode};
            if (keyed) {
                shape == 0 ? DrawKeyed(job) : DrawKeyedShaped(job);
            } else if (shape == 0) {
                job.xorCase ? DrawPlainXor(job) : DrawPlain(job);
            } else if (job.xorCase) {
                DrawShapedXor(job);
            } else if ((paleMode != 1 && paleMode != 2) || !DrawShapedPale(job)) {
                DrawShaped(job);
            }
        }
    }
    if (ownBlock(block)) {
        GlobalFree(block);
    }
}

bool CDIB::ClipToRotation(const DrawJob& job, RECT& target) {
    RECT device = job.dest;
    job.dc->LPtoDP(&device);
    CRgn region;
    if (!MakeRotatedRectRegion(region, device, job.angle)) {
        return false;
    }
    IntersectClip(job.dc, region, target);
    return true;
}

bool CDIB::ClipToShape(const DrawJob& job, RECT& target) {
    RECT device = job.dest;
    job.dc->LPtoDP(&device);
    CRgn region;
    if (!job.settings || !MakeShapeRegion(region, device, *job.settings, job.flags, job.angle)) {
        return false;
    }
    IntersectClip(job.dc, region, target);
    return true;
}

bool CDIB::DrawOnPaperThroughMask(const DrawJob& job, const RECT& target,
                                  const BITMAPINFOHEADER* keyMask) {
    const bool ownMask = !m_bMaskOff && m_mask.hMask;
    // Key colours go this way on a printer's page alone: on pixels the caller's two blits give
    // them exactly.
    if (!job.dc->IsPrinting() || (keyMask ? !OnPaper(job.dc) : !ownMask)) {
        return false;
    }
    HGLOBAL mask = ownMask ? TurnedMask(m_mask, job.dest, job.flags, job.angle) : nullptr;
    HGLOBAL opacity = nullptr;
    bool drawn = false;
    {
        DibLock maskLock(mask);
        const BITMAPINFOHEADER* own =
            maskLock && MaskBlockFits(mask, maskLock, job.dib) ? maskLock.header() : nullptr;
        opacity = keyMask ? KeyedOpacity(keyMask, own) : nullptr;
        DibLock opacityLock(opacity);
        const BITMAPINFOHEADER* alpha = keyMask ? opacityLock.header() : own;
        drawn = alpha && DrawWithOpacity(job.dc, target, job.dib, alpha);
    }
    GlobalFree(opacity);
    GlobalFree(mask);
    return drawn;
}

void CDIB::DrawPlain(const DrawJob& job) {
    SavedDC saved(job.dc);
    RECT target = job.drawn;
    const bool turned = ClipToRotation(job, target);
    if (DrawOnPaperThroughMask(job, target)) {
        return;
    }
    CScreen holder;
    // Under a rotation clip the mask would not line up with the turned picture.
    const BITMAPINFOHEADER* picture = turned ? job.dib : BlendOverWhite(holder, job.dib);
    StretchWhole(job.dc, target, picture, SRCCOPY);
}

void CDIB::DrawInClip(const DrawJob& job, bool shape,
                      void (CDIB::*body)(const DrawJob&, const RECT&)) {
    SavedDC saved(job.dc);
    RECT target = job.drawn;
    shape ? ClipToShape(job, target) : ClipToRotation(job, target);
    // A shape that leaves nothing of the clip on a page draws nothing there: the picture for it
    // (a disc label's hole, a page's size of white) is not worth making.
    RECT left{};
    if (shape && job.dc->IsPrinting() && job.dc->GetClipBox(&left) == NULLREGION) {
        return;
    }
    (this->*body)(job, target);
}

void CDIB::DrawPlainXor(const DrawJob& job) {
    DrawInClip(job, false, &CDIB::DrawClippedXor);
}

void CDIB::DrawShaped(const DrawJob& job) {
    DrawInClip(job, true, &CDIB::DrawBlended);
}

void CDIB::DrawShapedXor(const DrawJob& job) {
    DrawInClip(job, true, &CDIB::DrawClippedXor);
}

void CDIB::DrawKeyed(const DrawJob& job) {
    DrawInClip(job, false, &CDIB::DrawKeyedIn);
}

void CDIB::DrawKeyedShaped(const DrawJob& job) {
    DrawInClip(job, true, &CDIB::DrawKeyedIn);
}

void CDIB::DrawBlended(const DrawJob& job, const RECT& target) {
    if (DrawOnPaperThroughMask(job, target)) {
        return;
    }
    CScreen holder;
    StretchWhole(job.dc, target, BlendOverWhite(holder, job.dib), SRCCOPY);
}

void CDIB::DrawKeyedIn(const DrawJob& job, const RECT& target) {
    job.xorCase ? DrawKeyedXor(job, target) : DrawKeyedMasked(job, target);
}

void CDIB::DrawKeyedMasked(const DrawJob& job, const RECT& target) {
    HGLOBAL mask = MakeKeyMaskDib(job.dib, *job.settings, FALSE);
    HGLOBAL blackened = BlackOutKeyColors(job.dib, *job.settings);
    {
        DibLock maskLock(mask);
        DibLock blackLock(blackened);
        if (maskLock && blackLock) {
            const RECT r = MirroredBothWays(job.dc) ? FromOppositeCorner(target) : target;
            // Key-coloured pixels keep the background, the others turn black and then take
            // the picture. A printer's page cannot be read back, so there the picture goes
            // through the key mask instead.
            if (!DrawOnPaperThroughMask(job, r, maskLock.header())) {
                StretchWhole(job.dc, r, maskLock.header(), SRCAND);
                CScreen holder;
                StretchWhole(job.dc, r, BlendOverWhite(holder, blackLock.header()), SRCPAINT);
            }
        }
    }
    GlobalFree(mask);
    GlobalFree(blackened);
}

void CDIB::DrawKeyedXor(const DrawJob& job, const RECT& target) {
    HGLOBAL mask = MakeKeyMaskDib(job.dib, *job.settings, FALSE);
    HGLOBAL blackened = BlackOutKeyColors(job.dib, *job.settings);
    {
        DibLock maskLock(mask);
        DibLock blackLock(blackened);
        CRgn box;
        if (maskLock && blackLock && ClipBoxRegion(job.dc, box)) {
            // Inverting twice leaves the background; between the two, the mask blacks out
            // the non-key pixels inside the clip, where the second inversion puts the picture,
            // its clear pixels white as on screen.
            CScreen holder;
            const BITMAPINFOHEADER* picture = BlendOverWhite(holder, blackLock.header());
            StretchInRegion(job.dc, box, target, picture, SRCINVERT);
            StretchWhole(job.dc, target, maskLock.header(), SRCAND);
            StretchInRegion(job.dc, box, target, picture, SRCINVERT);
        }
    }
    GlobalFree(mask);
    GlobalFree(blackened);
}

void CDIB::DrawClippedXor(const DrawJob& job, const RECT& target) {
    CRgn box;
    if (!ClipBoxRegion(job.dc, box)) {
        return;
    }
    // The picture's clear pixels print white, as on screen: the inversions leave the picture
    // itself, and a clear pixel's own colour is black.
    CScreen holder;
    const BITMAPINFOHEADER* picture = BlendOverWhite(holder, job.dib);
    StretchInRegion(job.dc, box, target, picture, SRCINVERT);
    StretchWhole(job.dc, target, BlackTileImage(), SRCCOPY);
    StretchInRegion(job.dc, box, target, picture, SRCINVERT);
}

bool CDIB::DrawShapedPale(const DrawJob& job) {
    if (job.dc->IsPrinting()) {
        return false;
    }
    CDIB full;
    if (!full.CopyFrom(*this) || !full.ConvertTo24()) {
        return false;
    }
    HGLOBAL shape = MakeShapeMaskDib(*job.settings, job.dib->biWidth, job.dib->biHeight);
    HGLOBAL pale = shape ? MakeFadedCopy(full.m_hDib, job.paleMode == 1 ? 75 : 50, TRUE) : nullptr;
    bool drawn = false;
    {
        DibLock fullLock(full.m_hDib);
        DibLock shapeLock(shape);
        DibLock paleLock(pale);
        if (fullLock && shapeLock && paleLock) {
            SavedDC saved(job.dc);
            RECT target = job.drawn;
            SwitchToDeviceUnits(job.dc, target);
            // Inside the shape the mask is black and the two inversions leave the picture;
            // outside they cancel over the pale copy.
            StretchWhole(job.dc, target, paleLock.header(), SRCCOPY);
            StretchWhole(job.dc, target, fullLock.header(), SRCINVERT);
            StretchWhole(job.dc, target, shapeLock.header(), SRCAND);
            StretchWhole(job.dc, target, fullLock.header(), SRCINVERT);
            drawn = true;
        }
    }
    GlobalFree(shape);
    GlobalFree(pale);
    return drawn;
}
