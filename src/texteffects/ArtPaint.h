// The device-context chores the art text effects share: a drawing keeps the caller's pen,
// brush and background, a pass strokes and fills with the style's outline pen and fill brush,
// and a gradient is painted through the region of the path just drawn.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/DPoint.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "texteffects/ArtTextStyle.h"

class CArtShared;
class CGdiObject;

// Selects the stock null pen and brush for a whole drawing and puts back the previous pen,
// brush, background colour and background mode when it goes.
class ArtDrawScope {
public:
    explicit ArtDrawScope(CDC* dc);
    ~ArtDrawScope();
    ArtDrawScope(const ArtDrawScope&) = delete;
    ArtDrawScope& operator=(const ArtDrawScope&) = delete;

private:
    CDC* m_dc;
    CGdiObject* m_oldPen;
    CGdiObject* m_oldBrush;
    COLORREF m_bkColour;
    int m_bkMode;
};

// The style's outline pen (or the null pen) and fill brush (or the null brush) for one pass; a
// hatch paints its lines on the fill colour, a solid fill needs no ground.
class ArtPenAndBrush {
public:
    ArtPenAndBrush(CDC* dc, const CArtShared& shared, const ArtTextStyle& style);
    ~ArtPenAndBrush();
    ArtPenAndBrush(const ArtPenAndBrush&) = delete;
    ArtPenAndBrush& operator=(const ArtPenAndBrush&) = delete;

private:
    CDC* m_dc;
    CPen m_pen;
    CBrush m_brush;
    CGdiObject* m_oldPen;
    CGdiObject* m_oldBrush;
};

// Paints fill over the box of the path just ended in dc, clipped to the path (joined with the
// clip already there). False when the path makes no region: it is abandoned, nothing painted.
bool FillEndedPath(CDC* dc, const FillAttr& fill);

// The style's gradient painted inside the path emit draws (emit returns false when it ran out
// of memory: the path is then abandoned); the context's state is kept.
template <class Emit>
bool FillPathWithGradient(CDC* dc, const CArtShared& shared, const ArtTextStyle& style,
                          Emit&& emit);

// The starting flatness of an extruded outline, in logical units of dc: coarse on the screen
// (2048 device units), fine on paper (64).
int OutlineFlattenStep(CDC* dc);

// The projected front face of an extruded text (points rounded from front): over the style's
// gradient for fill kind 3, then stroked and filled with its pen and brush. 0 when memory ran
// out.
int PaintExtrudedFront(CDC* dc, const CArtShared& shared, const ArtTextStyle& style,
                       const DPoint* front, int total, const int* sizes, int count);

FillAttr ArtGradientFill(CDC* dc, const CArtShared& shared, const ArtTextStyle& style);

template <class Emit>
bool FillPathWithGradient(CDC* dc, const CArtShared& shared, const ArtTextStyle& style,
                          Emit&& emit) {
    dc->SaveDC();
    const FillAttr fill = ArtGradientFill(dc, shared, style);
    dc->BeginPath();
    const bool ok = emit();
    dc->EndPath();
    if (ok) {
        FillEndedPath(dc, fill);
    } else {
        dc->AbortPath();
    }
    dc->RestoreDC(-1);
    return ok;
}
