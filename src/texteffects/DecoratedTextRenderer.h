// Draws a decorated text part's characters as glyph shapes: a fill (solid, hatch, gradient or
// image), an outline that is one pen or a stack of up to ten coloured layers, and a drop
// shadow. The shadow pass comes first, under the letters; within a pass the outline layers are
// painted before the fill, the widest first. Each pass goes through the family of the part's
// deformation mode: straight lines here, arch, envelope and curved lines, and every textured
// fill, through DeformedGlyphPasses.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GlyphRecords.h"
#include "texteffects/DecoratedTextPart.h"
#include "texteffects/GlyphDrawState.h"

#include <functional>
#include <vector>

class CDC;
class CFont;
class DecoratedTextRenderer;

// The passes of the other deformation modes and the textured fills. Without an installed
// implementation they draw nothing.
class DeformedGlyphPasses {
public:
    virtual ~DeformedGlyphPasses() = default;

    virtual void DrawArchGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL paths, BOOL shadow,
                                   BOOL stroke, const GlyphTransform& t, int joinKind) = 0;
    virtual void DrawEnvelopeGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, BOOL stroke,
                                       const GlyphTransform& t, int joinKind) = 0;
    virtual void DrawCurvedLineGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL paths, BOOL shadow,
                                         BOOL stroke, const GlyphTransform& t, int joinKind) = 0;
    // With measure given they paint nothing and store the painted box there.
    virtual void FillStraightGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                    const GlyphTransform& t, RECT* measure) = 0;
    virtual void FillArchGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                const GlyphTransform& t, RECT* measure) = 0;
    virtual void FillEnvelopeGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                    const GlyphTransform& t, RECT* measure) = 0;
    virtual void FillCurvedLineGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                      const GlyphTransform& t, RECT* measure) = 0;
};

// Bit 0 of the outline flags word: the layered outline is on.
void SetMultiOutlineFlag(TextDecorationBlock& decoration, BOOL on);

// v unchanged when printing or 0; on a screen at least 2 device pixels, with v's sign.
double EnsureMinDeviceOffset(CDC* dc, double v);

class DecoratedTextRenderer {
public:
    static constexpr WORD kLayeredOutline = 0x0001;
    static constexpr WORD kLayersAsOnePath = 0x0002;
    static constexpr WORD kFillAfterLayers = 0x8000;
    static constexpr float kLayerMiterLimit = 5.0f;
    // Custom widths from here on widen each contour of a layered stroke on its own.
    static constexpr int kWidenFromPerMille = 200;

    explicit DecoratedTextRenderer(DecoratedTextPart& part) : m_part(part) {}

    // The one implementation of the other modes' passes; null for none.
    static void InstallDeformedPasses(DeformedGlyphPasses* passes);
    static DeformedGlyphPasses* InstalledDeformedPasses();

    // --- Passes and margins ---
    // One complete pass; 0 for a shadow pass of a part without shadow. Thin strokes of the
    // glyphs stay in the clips their fills are painted through.
    int DrawGlyphLayers(CDC* dc, BOOL shadow);
    int DrawGlyphPathPass(CDC* dc, BOOL shadow, BOOL stroke, const GlyphTransform& t, int joinKind);
    void FillGlyphPass(CDC* dc, BOOL shadow, const GlyphTransform& t, RECT* measure);
    void MeasureGlyphExtent(CDC* dc, BOOL shadow, double* left, double* top, double* right,
                            double* bottom);
    BOOL NeedsGlyphPaths(BOOL shadow) const;
    // Part units outside the laid-out text; dc may be null.
    void GetDecorationMargins(double* left, double* top, double* right, double* bottom, CDC* dc,
                              BOOL archAllowance) const;
    void InflateByMargins(CDC* dc, DRect& r) const;
    void CollapseOutlineLayers();
    void ApplyFontCellOffset(CDC* dc);
    GlyphTransform BuildTransform() const;

    // --- Pens, brushes and the glyph path ---
    int SetupGlyphDrawState(GlyphDrawState& state, CDC* dc, BOOL opaque, BOOL shadow, BOOL stroke,
                            int joinKind, BOOL penToDevice);
    void RestoreGlyphDrawState(GlyphDrawState& state, CDC* dc) const;
    BOOL CreateOutlinePen(CDC* dc, CPen& pen, int joinKind, BOOL toDevice) const;
    BOOL CreateFillBrush(CBrush& brush, BOOL shadow) const;
    Gdiplus::Pen* PrepareGdiplusPen(CDC* dc, int joinKind, BOOL toDevice) const;
    void FillPathWithOutlineColour(Gdiplus::Graphics& graphics,
                                   const Gdiplus::GraphicsPath& path) const;
    // A layered stroke of one character, device pixels: its contours, which next gives in
    // turn, stroked as one path, or each widened and filled when the outline is wide.
    void
    StrokeLayeredContours(Gdiplus::Graphics& graphics, Gdiplus::Pen* pen,
                          const std::function<bool(std::vector<Gdiplus::PointF>&)>& next) const;
    // Whether StrokeLayeredContours strokes a character as one path.
    BOOL StrokesLayersAsOnePath() const;
    // Draws the character whose origin is (x, y) in frame coordinates, or keeps its layered
    // stroke in the state's deferred strokes when there are any; 0 when it has no outline.
    int TextGlyphOutlinePass(CDC* dc, UINT code, double x, double y, const GlyphTransform& t,
                             GlyphDrawState& state);
    // Draws the layered strokes the state kept, in the order they came, and keeps no more.
    void DrawDeferredStrokes(CDC* dc, GlyphDrawState& state) const;
    // The outline pen's width: part units, or device pixels with toDevice; never 0.
    int OutlinePenWidth(CDC* dc, BOOL toDevice) const;

    // --- Straight lines, placement and underline ---
    void DrawStraightGlyphPass(CDC* dc, BOOL paths, BOOL shadow, BOOL stroke,
                               const GlyphTransform& t, int joinKind);
    // The byte length (1 or 2) of character k of line i; its code and bytes go out. 0 past
    // the line's bytes.
    int GetLayoutChar(int line, int k, UINT* code, BYTE bytes[2]) const;
    DPoint GetGlyphPosition(CDC* dc, int line, int k, BOOL paths, BOOL shadow,
                            const GlyphTransform* t, BOOL useExtent, double dx, double dy) const;
    void AdjustGlyphBaseline(BOOL paths, double lineHeight, DPoint& p, const TEXTMETRIC& tm) const;
    void GetGlyphMetrics(GLYPHMETRICS* out, CDC* dc, int line, int k) const;
    void DrawUnderline(CDC* dc, int line, BOOL paths, const GlyphTransform* t) const;

    // --- Quantities of the part ---
    // Text height in part units.
    double TextHeight() const;
    DRect Frame() const;
    DecoratedTextPart& Part() { return m_part; }

private:
    int DrawLayers(CDC* dc, BOOL shadow);
    const TextFillRecord& PassFill(BOOL shadow) const;

    DecoratedTextPart& m_part;
};
