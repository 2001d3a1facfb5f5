// The mapping that bends a glyph into its share of an envelope: the region between two cubic
// curves, either running along the text (top and bottom) or across it (left and right). Art
// text and the decorated text part's envelope both deform their outlines through it.
#pragma once

#include "engine/DPoint.h"

struct CubicCurve {
    DPoint p[4];
};

// The two curves a character is mapped between: the glyph's top side lands on a, its bottom
// side on b.
struct CharEnvelope {
    CubicCurve a;
    CubicCurve b;
};

// The extent a glyph's outline is mapped from, in its own units (y up).
struct EnvelopeGlyphBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

// The part of c between parameters from and to, again as one cubic.
CubicCurve SubCurve(const CubicCurve& c, double from, double to);
// a + f (b - a), point by point.
CubicCurve LerpCurves(const CubicCurve& a, const CubicCurve& b, double f);

// The character's own envelope between the curves first and second. Along the curves the
// character takes the span [s, e] of both and the band [c0, c1] between them; across them it
// takes the lines s and e of the way from first to second, cut to [c0, c1].
CharEnvelope GetCharEnvelope(const CubicCurve& first, const CubicCurve& second, bool alongCurves,
                             double s, double e, double c0, double c1);

// One cubic segment (x0..x3, then y0..y3) mapped in place from the glyph box into the
// envelope. With exchange the glyph's y runs along the curves and its x between them.
void MapEnvelopeSegment(double segment[8], const CharEnvelope& envelope,
                        const EnvelopeGlyphBox& box, bool exchange);
