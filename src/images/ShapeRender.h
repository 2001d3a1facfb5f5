// What the line, figure, polygon and curve parts share when they draw: who is drawn at all, the
// output gamma of printed colours, the working copy of a fill, the rectangle a part paints, the
// offscreen render with its cache, and the repaint request after an edit.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/OffscreenRender.h"
#include "engine/StockParam.h"
#include "platform/gdi/GdiTypes.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

class CDC;
class CVxEventDefine;
class CVxImageItem;
class CVxParts;

// A hidden part is printed but not shown.
bool IsDrawnOn(CVxParts& part, CDC* dc);
// Each channel through the application's output gamma; the colour itself at gamma 1.0.
COLORREF ApplyOutputGamma(COLORREF colour);
// Both colours and every gradient stop of the fill through the output gamma.
void ApplyOutputGamma(FillAttr& fill);
// The gradient's mirror bits follow the part's flips: bit 8 the top-bottom flip, bit 9 the
// left-right flip.
void SetGradientFlipFlags(GradientAttr& gradient, short flips);
// The fill a part draws with: the gradient turned the screen's way, at full resolution unless
// it goes to a printer.
FillAttr MakeWorkingFill(const FillAttr& fill, CDC* dc);
// A picture fill whose picture carries a mask, which needs the mask passes.
bool FillHasMask(const FillAttr& fill, const CVxImageItem* picture);
// A coordinate truncated, where one a hair off a whole unit (as turns leave them) counts as that
// unit.
LONG TruncatedEdge(double v);
// The bounding box of four corners, each edge truncated.
RECT PaintRectOf(const DPoint corners[4]);

// Records compared byte for byte: the attribute records have fixed padding.
template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Puts a record back when the draw that changed it ends, however it ends.
template <class T>
class RestoreOnExit {
public:
    explicit RestoreOnExit(T& value) : m_value(value), m_kept(value) {}
    ~RestoreOnExit() { m_value = m_kept; }
    const T& Kept() const { return m_kept; }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    T& m_value;
    T m_kept;
};

// One offscreen render of a part's drawing, composed over the target.
struct ShapeRender {
    ShapeRender(CVxParts& p, CDC* dc, RECT paintRect, COffscreenRender::DrawPass drawPass)
        : part(p), target(dc), paint(paintRect), draw(std::move(drawPass)) {}

    CVxParts& part;
    CDC* target;
    RECT paint;
    COffscreenRender::DrawPass draw;
    int transparency = 0;
    int blurStep = 50;
    int blurAmount = 0;
    bool maskPasses = false;
    // The band mask when it is more than the difference of the renders (a soft edge).
    COffscreenRender::BandMask bandMask;
    // The part's own render is looked up in and stored into its cache; a shadow's is not.
    std::function<bool(const CStockParam*)> keyMatches;
    std::function<std::unique_ptr<CStockParam>()> makeKey;

    void Run();
};

// One mask pass of a picture fill whose picture has a mask: the mask stretched over frame, then
// the outline alone in the paper's colour, so that the pass shows what the mask leaves out.
void DrawMaskPass(CDC* band, bool onWhite, const CVxImageItem& picture, const RECT& frame,
                  const LineAttr& line,
                  const std::function<void(CDC*, const LineAttr&, const FillAttr&)>& primitive);

// The repaint after an edit: the paint area with room for the handles, as drawn when the
// part's points are being edited, else its upright bounding box, as a winding polygon.
void InvalidateShape(CVxParts& part, CVxEventDefine* env);
