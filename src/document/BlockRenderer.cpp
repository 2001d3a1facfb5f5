// Drawing one block (the parts of one label cell) into any device context: the page background,
// the parts from back to front with those outside the visible area left out, the selection
// handles, the marks of tiled printing, and the cell's outline and decorations.
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "engine/PartKindServices.h"
#include "engine/RenderSettings.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <cmath>

namespace {

// The visible area in logical units, one unit larger on every side than the clip box.
RECT VisibilityBox(CDC* dc) {
    RECT clip{};
    dc->GetClipBox(&clip);
    RECT box{std::min(clip.left, clip.right), std::min(clip.top, clip.bottom),
             std::max(clip.left, clip.right), std::max(clip.top, clip.bottom)};
    box.left -= 1;
    box.top -= 1;
    box.right += 1;
    box.bottom += 1;
    return box;
}

// Old consumer platforms invert colours for printers that need it.
int PrintInvertWanted(CDC* dc) {
    return dc->IsPrinting() && GetPlatformId() == 1 &&
                   GetUserProfile().GetProfileInt("Config", "PrintInvert", 0) != 0 &&
                   dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES) > 1
               ? 1
               : 0;
}

// Whether the bounding box of the corners overlaps the box with some area.
bool BoxesMeet(const DPoint corners[4], const RECT& box) {
    DRect bounds;
    GetPointsBoundingBox(&bounds, corners, 4);
    const double left = std::max(bounds.left, static_cast<double>(box.left));
    const double right = std::min(bounds.right, static_cast<double>(box.right));
    const double top = std::max(bounds.top, static_cast<double>(box.top));
    const double bottom = std::min(bounds.bottom, static_cast<double>(box.bottom));
    return right - left > 0 && bottom - top > 0;
}

// Corners farther off than this make no region: their integers would not hold them.
constexpr double kMaxRegionCoordinate = 1 << 29;

// Whether a part whose paint corners are given can show inside the visible box.
bool MeetsBox(const DPoint corners[4], const RECT& box) {
    POINT polygon[4];
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(corners[i].x) <= kMaxRegionCoordinate &&
              std::fabs(corners[i].y) <= kMaxRegionCoordinate)) {
            return BoxesMeet(corners, box);
        }
        polygon[i] = POINT{static_cast<LONG>(std::trunc(corners[i].x)),
                           static_cast<LONG>(std::trunc(corners[i].y))};
    }
    CRgn region;
    if (!region.CreatePolygonRgn(polygon, 4, ALTERNATE)) {
        return BoxesMeet(corners, box);
    }
    // Asked first, as it needs no pixels of the region.
    if (region.RectInRegion(&box)) {
        return true;
    }
    // A polygon without area makes no usable region; its bounding box decides instead.
    if (!BoxesMeet(corners, box)) {
        return false;
    }
    RECT regionBox{};
    return region.GetRgnBox(&regionBox) == NULLREGION;
}

} // namespace

void CVexaroDoc::DrawBlock(CDC* dc, CVxPartsList* page, int mode, CVxEventDefine* env,
                           const DPoint* cellPos, const DPoint* cellSize, int outlineWidth) {
    const int saved = dc->SaveDC();
    const CPoint origin = dc->GetWindowOrg();
    const DPoint size = cellSize ? *cellSize : GetCellSize(page);
    if (cellPos) {
        const DPoint paper = GetPaperSize(FALSE);
        OffsetOriginForCell(dc, origin, DPoint{-paper.x / 2, -paper.y / 2}, *cellPos, size);
    }
    if (page && mode > 1) {
        const int invert = PrintInvertWanted(dc);
        if (env) {
            env->printInvert = invert;
        }
        if (page->HasBackground() && mode != 3) {
            DrawBlockBackground(dc, page, env);
        }
        PartDrawOptions options;
        options.imageFillXor = invert;
        options.printValue = invert;
        options.env = env;
        DrawBlockParts(dc, page, env, options);
    }
    if (cellPos) {
        dc->SelectClipRgn(nullptr);
        CBrush grey;
        CBrush* fill = nullptr;
        if (page && mode == 0 && !dc->IsPrinting() && grey.CreateSolidBrush(RGB(192, 192, 192))) {
            fill = &grey;
        }
        const int style = FrameVisibleOnDC(dc);
        int width = outlineWidth;
        if (width < 0) {
            DrawCellOutlines(dc, page, width, style, fill);
            width = 0;
        }
        DrawCellOutlines(dc, page, width, style, fill);
        if (ShouldDrawFrame(dc)) {
            DrawCellDecorations(dc, page, &size, nullptr);
        }
    }
    dc->SetWindowOrg(origin);
    dc->RestoreDC(saved);
}

void CVexaroDoc::DrawBlockParts(CDC* dc, CVxPartsList* page, CVxEventDefine* env,
                                const PartDrawOptions& options) {
    const RECT box = VisibilityBox(dc);
    const bool printing = dc->IsPrinting() != 0;
    PartKindServices* kinds = GetPartKindServices();
    CVxPartsPtrList& parts = page->GetParts();
    for (POSITION pos = parts.GetTailPosition(); pos;) {
        CVxParts* part = parts.GetPrev(pos);
        if (printing && (part->noPrint || !part->IsVisible())) {
            continue;
        }
        // An image frame on screen shows only what lies inside its label.
        int frameClip = 0;
        if (!printing && kinds && kinds->IsImageFrame(*part)) {
            frameClip = dc->SaveDC();
            if (!ClipToLabelShape(dc, page)) {
                dc->RestoreDC(frameClip);
                frameClip = 0;
            }
        }
        DPoint corners[4];
        part->GetPaintCorners(corners, 1.0);
        if (env && !printing && env->IsPointEditMode(part) == 0) {
            DRect bounds;
            GetPointsBoundingBox(&bounds, corners, 4);
            RectToCorners(bounds.left, bounds.top, bounds.right, bounds.bottom, corners);
        }
        if (MeetsBox(corners, box)) {
            // A part whose offscreen bitmap cannot be made is left out; the others still draw.
            try {
                part->Draw(dc, &options);
            } catch (const CResourceException&) {
            }
        }
        if (frameClip) {
            dc->RestoreDC(frameClip);
        }
    }
    if (env) {
        const int suppressed = env->handlesSuppressed;
        env->printInvert = 0;
        if (!printing && !suppressed) {
            for (POSITION pos = parts.GetTailPosition(); pos;) {
                CVxParts* part = parts.GetPrev(pos);
                if (page->IsSelected(part)) {
                    part->DrawHandles(dc, env, 0, 0);
                }
            }
        }
    }
    if (printing) {
        DrawTileMarks(dc, env);
    }
}
