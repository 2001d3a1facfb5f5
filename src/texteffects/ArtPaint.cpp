/*
 * Paints art text faces with a style's pen, brush or gradient. PaintExtrudedFront rounds the
 * projected points and sends the same polygons through a path, once for a gradient and again for
 * stroke and fill. The gradient goes through FillPathWithGradient, which saves the context around
 * FillEndedPath, as that call narrows the clip. The scope objects restore in their destructors, so
 * the context must outlive them.
 */
#include "texteffects/ArtPaint.h"

#include "engine/Geometry.h"
#include "engine/VxFDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "texteffects/ArtShared.h"

#include <memory>
#include <new>

ArtDrawScope::ArtDrawScope(CDC* dc)
    : m_dc(dc), m_oldPen(dc->SelectStockObject(NULL_PEN)),
      m_oldBrush(dc->SelectStockObject(NULL_BRUSH)), m_bkColour(dc->GetBkColor()),
      m_bkMode(dc->GetBkMode()) {}

ArtDrawScope::~ArtDrawScope() {
    m_dc->SetBkMode(m_bkMode);
    m_dc->SetBkColor(m_bkColour);
    m_dc->SelectObject(m_oldBrush);
    m_dc->SelectObject(m_oldPen);
}

ArtPenAndBrush::ArtPenAndBrush(CDC* dc, const CArtShared& shared, const ArtTextStyle& style)
    : m_dc(dc) {
    m_oldPen = shared.CreateOutlinePen(m_pen, &style) ? dc->SelectObject(&m_pen)
                                                      : dc->SelectStockObject(NULL_PEN);
    m_oldBrush = shared.CreateFillBrush(m_brush, &style) ? dc->SelectObject(&m_brush)
                                                         : dc->SelectStockObject(NULL_BRUSH);
    // The destructor does not restore the background settings; an ArtDrawScope around the pass
    // does.
    if (style.fillKind == 1) {
        dc->SetBkMode(TRANSPARENT);
    } else if (style.fillKind == 2) {
        dc->SetBkColor(style.fillColour);
        dc->SetBkMode(OPAQUE);
    }
}

ArtPenAndBrush::~ArtPenAndBrush() {
    // The old tools return first, because the pen and brush members are destroyed right after this
    // body.
    m_dc->SelectObject(m_oldBrush);
    m_dc->SelectObject(m_oldPen);
}

bool FillEndedPath(CDC* dc, const FillAttr& fill) {
    CRgn region;
    if (!region.Attach(dc->PathToRegion())) {
        dc->AbortPath();
        return false;
    }
    RECT box{};
    region.GetRgnBox(&box);
    // The region is in device units, while the rectangle is drawn in logical ones.
    dc->DPtoLP(&box);
    // The narrowed clip outlasts this call; a caller that needs the old one must save the context.
    dc->ExtSelectClipRgn(&region, RGN_AND);
    {
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        const DPoint centre{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
        fdc.DrawRotatedRect(box.left, box.top, box.right, box.bottom, 0.0, centre);
    }
    region.DeleteObject();
    return true;
}

// The gradient in the style's own terms: no line, full resolution on paper.
FillAttr ArtGradientFill(CDC* dc, const CArtShared& shared, const ArtTextStyle& style) {
    FillAttr fill{};
    shared.BuildAttributes(nullptr, &fill, &style, dc->IsPrinting());
    return fill;
}

int OutlineFlattenStep(CDC* dc) {
    const int device = dc->IsPrinting() ? 64 : 2048;
    POINT p{device, device};
    dc->DPtoLP(&p);
    return p.x;
}

int PaintExtrudedFront(CDC* dc, const CArtShared& shared, const ArtTextStyle& style,
                       const DPoint* front, int total, const int* sizes, int count) {
    std::unique_ptr<POINT[]> points(new (std::nothrow) POINT[static_cast<size_t>(total)]);
    if (points == nullptr) {
        return 0;
    }
    for (int i = 0; i < total; ++i) {
        points[i] = {RoundHalfAway(front[i].x), RoundHalfAway(front[i].y)};
    }
    const auto emit = [&] {
        dc->PolyPolygon(points.get(), sizes, count);
        dc->CloseFigure();
        return true;
    };
    // Turning the path into a region uses it up, so the polygons are emitted again for the stroke.
    if (style.fillKind == 3) {
        FillPathWithGradient(dc, shared, style, emit);
    }
    ArtPenAndBrush tools(dc, shared, style);
    dc->BeginPath();
    emit();
    dc->EndPath();
    dc->StrokeAndFillPath();
    dc->AbortPath();
    return 1;
}
