// The page background of a block: drawn straight to the device, or rendered offscreen when it
// has a soft edge (transparency comes with the same render), through the parts' offscreen
// render, with the render cached in the background part.
#include "document/CellShapes.h"
#include "document/VexaroDoc.h"
#include "engine/OffscreenRender.h"
#include "engine/PartKindServices.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kBlurPasses = 50;

// The background's rectangle from its first two points, truncated and grown by margin.
RECT BackgroundRect(CVxParts& background, int margin) {
    // With fewer than two points the rectangle stays at 0, 0, 0, 0 and is still grown by the
    // margin.
    RECT r{};
    if (background.GetPointCount() >= 2) {
        const DPoint* p = background.GetPoints();
        const int x0 = static_cast<int>(std::trunc(p[0].x));
        const int y0 = static_cast<int>(std::trunc(p[0].y));
        const int x1 = static_cast<int>(std::trunc(p[1].x));
        const int y1 = static_cast<int>(std::trunc(p[1].y));
        // The points may be any two opposite corners. Points (10.7, -5.2) and (-3.9, 8.0) are cut
        // towards zero to (10, -5) and (-3, 8), which gives -3, -5, 10, 8; a margin of 2 makes it
        // -5, -7, 12, 10.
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
    // Margin and flag are set together, and only when printing with bleed from an environment that
    // has a view. The margin goes into both the offscreen rectangle and the drawing, so the bitmap
    // has room for the part that runs over the edge.
    if (env && env->GetView() && dc->IsPrinting() && bleed) {
        margin = kPrintMargin;
        printMarginFlag = 1;
    }
    const LabelCell label = GetLabelCell(page);
    const int labelShape = label.plain ? 0 : label.shape;
    const bool legacyResolution =
        GetPlatformId() == 1 && GetUserProfile().GetProfileInt("Config", "PrintResolution", 0) == 1;
    // The offscreen way needs a device that renders bitmaps, and then either a soft edge or the
    // PrintResolution setting of 1 on platform 1. Transparency alone does not lead there.
    if (!IsBitmapRendering(dc) || (background->edgeBlur == 0 && !legacyResolution)) {
        kinds->DrawBackground(*background, dc, env, nullptr, labelShape, margin);
        return;
    }
    const int fitKind = kinds->GetBackgroundFitKind(*background);
    // The lambda captures locals by reference, so it must be run before this function returns and
    // must not be kept.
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
    // The clip set next applies to the caller's device, so both branches have to reach the
    // RestoreDC at the end.
    const int saved = dc->SaveDC();
    int shape = 0;
    ClipToCellShape(dc, page, &shape, 0, 2);
    // Unlike DrawBlockBackground, this looks at the soft edge alone and not at the PrintResolution
    // setting.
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

// Looks for a matching render in the background part first and calls drawBand only when there is
// none. A new render is blurred, stored if allowed, and then composed in the same way as a kept
// one.
void CVexaroDoc::RenderBackgroundOffscreen(CDC* dc, CVxPartsList* page, const RECT& rect,
                                           const std::function<void(CDC*)>& drawBand) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page->GetBackground();
    const COffscreenRender render(dc, rect);
    if (render.IsEmpty()) {
        return;
    }
    // This pointer never owns the screen: it points either to the one in the background's cache or
    // to the one held by made, which therefore has to live until Compose is done.
    CScreen* kept = FindBackgroundRender(render.GetSize(), page);
    std::unique_ptr<CScreen> made;
    if (!kept) {
        made = render.Render([&](CDC* band, COffscreenRender::Pass) { drawBand(band); },
                             background->transparency, false);
        // Without a bitmap the background is left out and nothing is stored.
        if (!made) {
            return;
        }
        // Blurred before it is stored, so a render found later already has its soft edge and is
        // not blurred again. The width can be 0 here when only the print resolution setting led to
        // the offscreen way.
        if (background->edgeBlur != 0) {
            made->BlurMaskEdge(kBlurPasses, background->edgeBlur,
                               kinds->GetBackgroundFitKind(*background));
        }
        // The result of storing is not needed: if it fails, this drawing still uses made, and the
        // next one renders again.
        if (CDrawImage::ShouldStore(dc->IsPrinting() != 0, IsPrintJobRunning() != 0)) {
            StoreBackgroundRender(made.get(), render.GetSize(), page);
        }
        kept = made.get();
    }
    // The background lies on the paper: it is blended over white, not over what was drawn.
    render.Compose(*kept, true);
}

CScreen* CVexaroDoc::FindBackgroundRender(const int pixelSize[2], CVxPartsList* page) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page ? page->GetBackground() : nullptr;
    if (!kinds || !background) {
        return nullptr;
    }
    // A snapshot of the background as it is now is compared with the one stored beside the render,
    // so a change in what the snapshot records makes the old render unusable.
    const std::unique_ptr<CStockParamBackgroundParts> now = kinds->SnapshotBackground(*background);
    const bool same = background->drawImage.Matches(
        *background, pixelSize[0], pixelSize[1], [&](const CStockParam* kept) {
            const auto* record = dynamic_cast<const CStockParamBackgroundParts*>(kept);
            // A record of another type, or no snapshot at all, counts as a mismatch and leads to a
            // new render.
            return record && now && *record == *now;
        });
    // The screen still belongs to the background's drawImage; the caller must not delete it.
    return same ? background->drawImage.GetImage() : nullptr;
}

int CVexaroDoc::StoreBackgroundRender(CScreen* render, const int pixelSize[2], CVxPartsList* page) {
    PartKindServices* kinds = GetPartKindServices();
    CVxParts* background = page ? page->GetBackground() : nullptr;
    if (!kinds || !background || !render) {
        return 0;
    }
    // The snapshot is taken now, not when the render was drawn, so the background must not change
    // between the two; otherwise FindBackgroundRender would accept a render of the earlier state.
    return background->drawImage.StoreRender(*render, *background, pixelSize[0], pixelSize[1],
                                             kinds->SnapshotBackground(*background))
               ? 1
               : 0;
}
