// The passes of the decorated text that leave the straight line: text on concentric arcs
// (arch), each glyph bent into its share of a shape (envelope), upright glyphs moved onto
// curves between a shape's two curves (curved lines), and the gradient and picture fills of
// every mode, which collect the glyphs into one region and paint through the part drawing
// context.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "engine/Geometry.h"
#include "platform/gdi/CFont.h"
#include "texteffects/DecoratedTextRenderer.h"
#include "texteffects/HenkeiPrc.h"

#include <cstdint>
#include <vector>

// The gradient of a fill pass, as the fill record holds it.
struct TextGradientRecord {
    int leading = 1;
    int kind = 0;
    double angle = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int flags = 0;
    int flagsNext = 0;
    int value = 0;
    int stopCount = 0;
    int positions[8] = {};
    COLORREF colours[8] = {};
    int closing = 0;
};

class DecoratedTextPasses : public DeformedGlyphPasses {
public:
    // Where a character falls off its arc.
    static constexpr double kOffArc = 999999.0;

    // The one set the text parts install.
    static DecoratedTextPasses& Shared();

    void DrawArchGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL paths, BOOL shadow, BOOL stroke,
                           const GlyphTransform& t, int joinKind) override;
    void DrawEnvelopeGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, BOOL stroke,
                               const GlyphTransform& t, int joinKind) override;
    void DrawCurvedLineGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL paths, BOOL shadow,
                                 BOOL stroke, const GlyphTransform& t, int joinKind) override;
    void FillStraightGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform& t,
                            RECT* measure) override;
    void FillArchGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform& t,
                        RECT* measure) override;
    void FillEnvelopeGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform& t,
                            RECT* measure) override;
    void FillCurvedLineGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                              const GlyphTransform& t, RECT* measure) override;

    // --- Arch ---
    // Character k of line i in frame coordinates, with the angle it is turned by in *angle;
    // (kOffArc, kOffArc) and no angle for a character past its arc.
    static DPoint GetArchGlyphPosition(DecoratedTextRenderer& r, CDC* dc, int line, int k,
                                       BOOL paths, BOOL shadow, const GlyphTransform& t,
                                       double* angle);
    // Intersects the clip with the wedge of the widened arch band.
    static void ClipToArcWedge(DecoratedTextRenderer& r, CDC* dc);
    // The polygon from the start angle a counter-clockwise round the square to the end angle
    // c, b the middle; out holds at least 7 points. Returns 2 to 6.
    static int BuildArcWedge(double a, double b, double c, double left, double top, double right,
                             double bottom, DPoint* out);
    // 5, 1, 2, 3, 4: the right (below pi/4), top, left, bottom and right side of a square.
    static int AngleSideCode(double a);

    // --- Envelope and curved lines ---
    // The shape loaded for frame, turned and mirrored with the part by t.
    static void BuildDeformRequest(DecoratedTextRenderer& r, CDC* dc, const GlyphTransform& t,
                                   HenkeiRequest& out, const DRect& frame);
    static void BuildPlainDeformRequest(DecoratedTextRenderer& r, CDC* dc, HenkeiRequest& out,
                                        const DRect& frame);
    // Character k's box as fractions of the layout extent.
    static void FillGlyphBox(DecoratedTextRenderer& r, CDC* dc, int line, int k, BOOL shadow,
                             HenkeiRequest& request);
    // The frame height per line in tenths of a point, at least 1.
    static std::uint16_t GetLineFrameSize(DecoratedTextRenderer& r);

    // --- Textured fills ---
    static void GetFillGradient(DecoratedTextRenderer& r, TextGradientRecord& out, BOOL shadow,
                                WORD mirror);
    static FillAttr MakeGradientFill(const TextGradientRecord& g);
    // Glyph points (device units, y up) into logical units at (px, py).
    static void OutlineToLogical(CDC* dc, POINT* points, int count, int px, int py);

private:
    // Calls draw(k, code, bytes, length) for each character of line that is drawn: tabs are
    // skipped, a line feed ends the line.
    template <class Draw>
    static void EachLineCharacter(DecoratedTextRenderer& r, int line, Draw draw) {
        UINT code = 0;
        BYTE bytes[2];
        for (int k = 0;; ++k) {
            const int length = r.GetLayoutChar(line, k, &code, bytes);
            if (length == 0 || code == '\n') {
                return;
            }
            if (code != '\t') {
                draw(k, code, bytes, length);
            }
        }
    }
    static int LineCount(DecoratedTextRenderer& r);
    // Calls draw(code, bytes, length, p) for each character on its arc, with the part's font
    // turned to the character selected.
    template <class Draw>
    static void EachArchCharacter(DecoratedTextRenderer& r, CDC* dc, BOOL paths, BOOL shadow,
                                  const GlyphTransform& t, Draw draw) {
        for (int line = 0; line < LineCount(r); ++line) {
            EachLineCharacter(r, line, [&](int k, UINT code, const BYTE* bytes, int length) {
                double a = 0.0;
                const DPoint p = GetArchGlyphPosition(r, dc, line, k, paths, shadow, t, &a);
                if (p.x != kOffArc || p.y != kOffArc) {
                    TurnedFont font(r, dc, NormalizeAngle2Pi(t.angle + a));
                    draw(code, bytes, length, p);
                }
            });
        }
    }
    // The part's font turned by an angle in radians, selected while it lives.
    class TurnedFont {
    public:
        TurnedFont(DecoratedTextRenderer& r, CDC* dc, double angle);
        ~TurnedFont();
        TurnedFont(const TurnedFont&) = delete;
        TurnedFont& operator=(const TurnedFont&) = delete;

    private:
        CDC* m_dc;
        CFont m_font;
        CFont* m_old;
    };
    // The layout with the part's font upright, for straight lines or an envelope.
    static void LayoutUpright(DecoratedTextRenderer& r, CDC* dc, int envelope);
    // The character whose origin is p: its outline with paths, else its text.
    static void DrawCharacter(DecoratedTextRenderer& r, CDC* dc, BOOL paths, UINT code,
                              const BYTE* bytes, int length, const DPoint& p,
                              const GlyphTransform& t, GlyphDrawState& state);
    // A line's shift d[0] and its curve d[1..8] (x0, y0 .. x3, y3); the width it is laid
    // out to.
    struct CurvedLine {
        double d[9];
        double width;
    };
    // The arch layout: the font at angle 0, no spacing while a justified line is laid out.
    static void LayoutArch(DecoratedTextRenderer& r, CDC* dc);
    // Clips dc to the shape and gives each line's curve record.
    static std::vector<CurvedLine> PrepareCurvedLines(DecoratedTextRenderer& r, CDC* dc,
                                                      const GlyphTransform& t, const DRect& frame,
                                                      int* kind);
    // Lays line i out to its curve's width and gives each character's offset onto the curve.
    static std::vector<double> PlaceOnCurve(DecoratedTextRenderer& r, int i, const CurvedLine& c,
                                            int kind);
};
