/*
 * Holds the drawing steps that several kinds of part share: preparing colours and fills, fixing
 * the paint rectangle, rendering offscreen and asking for repaints. ShapeRender::Run takes a
 * matching render from the part's cache, or else makes one, blurs it if asked and may store it.
 * Either way it ends by composing the image over the target.
 */
#include "images/ShapeRender.h"

#include "engine/Geometry.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxViewWindow.h"
#include "images/OutputGammaSource.h"
#include "images/VxImageItem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <cmath>

bool IsDrawnOn(CVxParts& part, CDC* dc) {
    return part.IsVisible() || dc->IsPrinting();
}

COLORREF ApplyOutputGamma(COLORREF colour) {
    const double gamma = OutputGammaSource::Current();
    if (gamma == 1.0) {
        return colour;
    }
    const auto channel = [gamma](int c) {
        // At gamma 2.2 a channel of 128 becomes 186, while 0 and 255 keep their values; adding 0.5
        // makes the cast round to nearest.
        const int v = static_cast<int>(std::pow(c / 255.0, 1.0 / gamma) * 255.0 + 0.5);
        return std::clamp(v, 0, 255);
    };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

void ApplyOutputGamma(FillAttr& fill) {
    fill.colour1 = ApplyOutputGamma(fill.colour1);
    fill.colour2 = ApplyOutputGamma(fill.colour2);
    for (COLORREF& c : fill.gradient.colours) {
        c = ApplyOutputGamma(c);
    }
}

void SetGradientFlipFlags(GradientAttr& gradient, short flips) {
    // Both bits are cleared first, so that a flip taken back leaves no trace; the other bits of
    // waveFlags are kept. The bits cross over: flips 1 sets 0x200 and flips 2 sets 0x100.
    std::uint16_t word = gradient.waveFlags & ~std::uint16_t{0x300};
    if (flips & 2) {
        word |= 0x100;
    }
    if (flips & 1) {
        word |= 0x200;
    }
    gradient.waveFlags = word;
}

FillAttr MakeWorkingFill(const FillAttr& fill, CDC* dc) {
    FillAttr working = fill;
    // The sign changes on the copy alone. Passing a working fill through here again would turn the
    // gradient back.
    working.gradient.angle = -working.gradient.angle;
    if (!dc->IsPrinting()) {
        working.gradient.resolution = 256;
    }
    return working;
}

bool FillHasMask(const FillAttr& fill, const CVxImageItem* picture) {
    return fill.type == 4 && picture != nullptr && picture->GetImage() != nullptr &&
           picture->GetImage()->GetMask().hMask != nullptr;
}

// Corners come through turns in polar form even at angle 0; an edge a hair below a whole unit
// would otherwise lose that unit, and a moved part would no longer match its cached render.
LONG TruncatedEdge(double v) {
    const double whole = std::round(v);
    // So 59.9999999 gives 60, while 59.7 is cut to 59 and -0.5 to 0.
    return static_cast<LONG>(std::abs(v - whole) < 1e-6 ? whole : v);
}

RECT PaintRectOf(const DPoint corners[4]) {
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    return RECT{TruncatedEdge(box.left), TruncatedEdge(box.top), TruncatedEdge(box.right),
                TruncatedEdge(box.bottom)};
}

void ShapeRender::Run() {
    const COffscreenRender render(target, paint);
    if (render.IsEmpty()) {
        return;
    }
    const int* size = render.GetSize();
    CScreen* image = nullptr;
    // Without keyMatches the cache is not read, and without makeKey it is not written, so a caller
    // that wants no caching leaves both empty.
    if (keyMatches && part.drawImage.Matches(part, size[0], size[1], keyMatches)) {
        image = part.drawImage.GetImage();
    }
    // Declared outside the block so that a fresh render lives until Compose has used it.
    std::unique_ptr<CScreen> made;
    if (image == nullptr) {
        made = render.Render(draw, transparency, maskPasses, bandMask);
        if (!made) {
            return;
        }
        if (blurAmount > 0) {
            // The blur comes before the store, so a cached image already carries it and is
            // composed as it is.
            made->BlurMask(blurStep, blurAmount);
        }
        if (makeKey &&
            CDrawImage::ShouldStore(target->IsPrinting() != 0, IsPrintJobRunning() != 0)) {
            part.drawImage.StoreRender(*made, part, size[0], size[1], makeKey());
        }
        image = made.get();
    }
    render.Compose(*image, false);
}

void DrawMaskPass(CDC* band, bool onWhite, const CVxImageItem& picture, const RECT& frame,
                  const LineAttr& line,
                  const std::function<void(CDC*, const LineAttr&, const FillAttr&)>& primitive) {
    const DibMaskBlock& mask = picture.GetImage()->GetMask();
    CDIB maskImage;
    // The mask block stays the picture's: it is lent to the image and taken back unfreed.
    if (maskImage.Attach(mask.hMask) == 0) {
        maskImage.DrawInRect(band, frame, FALSE, FALSE);
        maskImage.Detach();
    }
    LineAttr outline = line;
    outline.colour = onWhite ? RGB(255, 255, 255) : RGB(0, 0, 0);
    FillAttr none;
    none.type = 0;
    primitive(band, outline, none);
}

void InvalidateShape(CVxParts& part, CVxEventDefine* env) {
    if (env == nullptr || env->GetView() == nullptr) {
        return;
    }
    DPoint handle;
    env->GetHandleSize(&handle, &part);
    DPoint corners[4];
    // The margin, one and a half handle widths, grows with the handle size the environment reports
    // for this part.
    part.GetPaintCorners(corners, 1.5 * handle.x);
    if (!env->IsPointEditMode(&part)) {
        DRect box;
        GetPointsBoundingBox(&box, corners, 4);
        RectToCorners(box.left, box.top, box.right, box.bottom, corners);
    }
    POINT device[4];
    for (int i = 0; i < 4; ++i) {
        DPoint p = corners[i];
        // Regions are built in device units, so each corner is converted before the polygon is
        // made.
        env->LogicalToDevicePoint(p);
        device[i] = POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
    }
    CRgn region;
    if (region.CreatePolygonRgn(device, 4, WINDING)) {
        env->GetView()->InvalidateRgn(&region, TRUE);
        return;
    }
    // When the region cannot be created, the polygon's bounding rectangle is repainted instead; it
    // covers the same area and possibly more.
    env->GetView()->InvalidateRect(PointsBoundingRect(device, 4), TRUE);
}
