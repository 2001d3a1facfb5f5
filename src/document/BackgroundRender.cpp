// The page background of a block: drawn straight to the device, or rendered offscreen when it
// has a soft edge (transparency comes with the same render). An offscreen render is made in
// bands of device bitmaps, once on white and once on black so that the two tell the mask, kept
// within a pixel and a byte budget by halving, cached in the background part, and enlarged
// again by pixel replication when it is put on the device.
#include "document/CellShapes.h"
#include "document/OffscreenRenderSize.h"
#include "document/VexaroDoc.h"
#include "engine/PartKindServices.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr long long kBandBytes = 5242880;
constexpr long long kWaitCursorPixels = 100000;
constexpr int kBlurPasses = 50;

// The background's rectangle from its first two points, truncated and grown by margin.
RECT BackgroundRect(CVxParts& background, int margin) {
    RECT r{};
    if (background.GetPointCount() >= 2) {
        const DPoint* p = background.GetPoints();
        const int x0 = static_cast<int>(std::trunc(p[0].x));
        const int y0 = static_cast<int>(std::trunc(p[0].y));
        const int x1 = static_cast<int>(std::trunc(p[1].x));
        const int y1 = static_cast<int>(std::trunc(p[1].y));
        r = RECT{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    r.left -= margin;
    r.top -= margin;
    r.right += margin;
    r.bottom += margin;
    return r;
}

// What the background's own Draw does: nothing while it is hidden.
void DrawIfVisible(PartKindServices& kinds, CVxParts& background, CDC* dc, CVxEventDefine* env,
                   int shapeKind, int margin) {
    if (background.IsVisible()) {
        kinds.DrawBackground(background, dc, env, nullptr, shapeKind, margin);
    }
}

// Puts a finished render (w x h pixels, enlarged by factor) on dc with its top-left corner at
// the device point origin, composed over white; only the part inside the clip box is sent.
void PutRender(CDC* dc, CScreen& render, POINT origin, SIZE full, int factor) {
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(-origin.x, -origin.y);
    // The enlarged render may reach a few pixels beyond the background; they stay off the
    // device.
    dc->IntersectClipRect(0, 0, full.cx, full.cy);
    RECT clip{};
    dc->GetClipBox(&clip);
    const RECT visible{std::max<LONG>(0, clip.left), std::max<LONG>(0, clip.top),
                       std::min<LONG>(full.cx, clip.right), std::min<LONG>(full.cy, clip.bottom)};
    if (visible.left < visible.right && visible.top < visible.bottom) {
        const HDC hdc = dc->GetSafeHdc();
        CScreen out;
        if (factor == 1) {
            const bool whole = visible.left == 0 && visible.top == 0 && visible.right == full.cx &&
                               visible.bottom == full.cy;
            const int w = visible.right - visible.left;
            const int h = visible.bottom - visible.top;
            if (whole) {
                out.AttachImage(render.ComposeOver(), nullptr);
            } else {
                CScreen crop;
                if (crop.CopyCropFrom(visible.left, visible.top, w, h, render)) {
                    out.AttachImage(crop.ComposeOver(), nullptr);
                }
            }
            if (out.GetImage()) {
                out.SetBitsToDevice(hdc, visible.left, visible.top, w, h, 0, 0, DIB_RGB_COLORS);
            }
        } else {
            const int left = visible.left - visible.left % factor;
            const int top = visible.top - visible.top % factor;
            const int right = visible.right + factor - visible.right % factor;
            const int bottom = visible.bottom + factor - visible.bottom % factor;
            CScreen crop;
            if (crop.CopyCropFrom(left / factor, top / factor, (right - left) / factor,
                                  (bottom - top) / factor, render)) {
                out.AttachImage(crop.ComposeScaled(nullptr, factor), nullptr);
            }
            if (out.GetImage()) {
                out.SetBitsToDevice(hdc, left, top, right - left, bottom - top, 0, 0,
                                    DIB_RGB_COLORS);
            }
        }
    }
    dc->RestoreDC(saved);
}

// One band of the render: the background drawn over the band's rows on the given colour.
bool CaptureBand(CDC* mem, CBitmap& bitmap, const RECT& rect, COLORREF paper,
                 const std::function<void(CDC*)>& drawBand, CScreen& into) {
    mem->FillSolidRect(&rect, paper);
    const int saved = mem->SaveDC();
    drawBand(mem);
    mem->RestoreDC(saved);
    return into.CaptureBitmap(mem->GetSafeHdc(), static_cast<HBITMAP>(bitmap), 24, 0, -1) !=
           nullptr;
}

} // namespace

void CVexaroDoc::DrawBlockBackground(CDC* dc, CVxPartsList* page, CVxEventDefine* env) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page->GetBackground();
    if (!kinds || !background) {
        return;
    }
    // The bleed choice of the last print set-up; the printing view takes the same choice.
    int margin = 0;
    int printMarginFlag = 0;
    if (env && env->GetView() && dc->IsPrinting() && bleed) {
        margin = kPrintMargin;
        printMarginFlag = 1;
    }
    const LabelCell label = GetLabelCell(page);
    const int labelShape = label.plain ? 0 : label.shape;
    const bool legacyResolution =
        GetPlatformId() == 1 && GetUserProfile().GetProfileInt("Config", "PrintResolution", 0) == 1;
    if (!IsBitmapRendering(dc) || (background->edgeBlur == 0 && !legacyResolution)) {
        kinds->DrawBackground(*background, dc, env, nullptr, labelShape, margin);
        return;
    }
    const int fitKind = kinds->GetBackgroundFitKind(*background);
    RenderBackgroundOffscreen(dc, page, BackgroundRect(*background, margin), [&](CDC* mem) {
        int shape = 0;
        ClipToCellShape(mem, page, &shape, printMarginFlag, fitKind);
        DrawIfVisible(*kinds, *background, mem, env, labelShape, margin);
    });
}

void CVexaroDoc::DrawPageBackground(CDC* dc, CVxPartsList* page) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page ? page->GetBackground() : nullptr;
    if (!kinds || !background || !page->HasBackground()) {
        return;
    }
    const int saved = dc->SaveDC();
    int shape = 0;
    ClipToCellShape(dc, page, &shape, 0, 2);
    if (IsBitmapRendering(dc) && background->edgeBlur != 0) {
        const int fitKind = kinds->GetBackgroundFitKind(*background);
        const int margin = GetLabelCell(page).Margin();
        RenderBackgroundOffscreen(dc, page, BackgroundRect(*background, margin), [&](CDC* mem) {
            int bandShape = 0;
            ClipToCellShape(mem, page, &bandShape, fitKind, 2);
            DrawIfVisible(*kinds, *background, mem, nullptr, shape, 0);
        });
    } else {
        DrawIfVisible(*kinds, *background, dc, nullptr, shape, 0);
    }
    dc->RestoreDC(saved);
}

void CVexaroDoc::RenderBackgroundOffscreen(CDC* dc, CVxPartsList* page, const RECT& rect,
                                           const std::function<void(CDC*)>& drawBand) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page->GetBackground();
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    dc->LPtoDP(corners, 2);
    const POINT origin{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y)};
    SIZE full{rect.right - rect.left, rect.bottom - rect.top};
    dc->LPtoDP(&full);
    full.cx = std::abs(full.cx);
    full.cy = std::abs(full.cy);
    int size[2] = {static_cast<int>(full.cx), static_cast<int>(full.cy)};
    const int factor = FitOffscreenRender(size[0], size[1], dc->IsPrinting() != 0);
    if (size[0] <= 0 || size[1] <= 0) {
        return;
    }
    CScreen made;
    CScreen* render = FindBackgroundRender(size, page);
    if (!render) {
        const long long pixels = static_cast<long long>(size[0]) * size[1];
        std::optional<CWaitCursor> wait;
        if (pixels > kWaitCursorPixels) {
            wait.emplace();
        }
        if (!made.Create(size, 1)) {
            return;
        }
        const long long bytesPerPixel = (dc->GetDeviceCaps(BITSPIXEL) + 7) / 8;
        const long long bands = pixels * bytesPerPixel / kBandBytes + 1;
        const int bandHeight =
            static_cast<int>(static_cast<double>(size[1]) / static_cast<double>(bands) + 0.99999);
        for (int top = 0; top < size[1]; top += bandHeight) {
            const int rows = std::min(bandHeight, size[1] - top);
            CDC mem;
            CBitmap bitmap;
            if (!mem.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, size[0], rows)) {
                AfxThrowResourceException();
            }
            mem.SetPrinting(dc->IsPrinting());
            CBitmap* old = mem.SelectObject(&bitmap);
            mem.SetMapMode(MM_ANISOTROPIC);
            mem.SetViewportOrg(0, -top);
            mem.SetViewportExt(size[0], size[1]);
            mem.SetWindowExt(rect.right - rect.left, rect.bottom - rect.top);
            mem.SetWindowOrg(rect.left, rect.top);
            CScreen onWhite;
            CScreen onBlack;
            if (CaptureBand(&mem, bitmap, rect, RGB(255, 255, 255), drawBand, onWhite) &&
                CaptureBand(&mem, bitmap, rect, RGB(0, 0, 0), drawBand, onBlack) &&
                onBlack.MakeMaskFromDiff(onWhite.GetImage(), onBlack.GetImage(),
                                         background->transparency)) {
                made.CopyRows(onBlack, top, 0, -1);
            }
            mem.SelectObject(old);
        }
        if (background->edgeBlur != 0) {
            made.BlurMaskEdge(kBlurPasses, background->edgeBlur,
                              kinds->GetBackgroundFitKind(*background));
        }
        if (CDrawImage::ShouldStore(dc->IsPrinting() != 0, IsPrintJobRunning() != 0)) {
            StoreBackgroundRender(&made, size, page);
        }
        render = &made;
    }
    PutRender(dc, *render, origin, full, factor);
}

CScreen* CVexaroDoc::FindBackgroundRender(const int pixelSize[2], CVxPartsList* page) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page ? page->GetBackground() : nullptr;
    if (!kinds || !background) {
        return nullptr;
    }
    const std::unique_ptr<CStockParamBackgroundParts> now = kinds->SnapshotBackground(*background);
    const bool same = background->drawImage.Matches(
        *background, pixelSize[0], pixelSize[1], [&](const CStockParam* kept) {
            const auto* record = dynamic_cast<const CStockParamBackgroundParts*>(kept);
            return record && now && *record == *now;
        });
    return same ? background->drawImage.GetImage() : nullptr;
}

int CVexaroDoc::StoreBackgroundRender(CScreen* render, const int pixelSize[2], CVxPartsList* page) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page ? page->GetBackground() : nullptr;
    if (!kinds || !background || !render) {
        return 0;
    }
    return background->drawImage.StoreRender(*render, *background, pixelSize[0], pixelSize[1],
                                             kinds->SnapshotBackground(*background))
               ? 1
               : 0;
}
