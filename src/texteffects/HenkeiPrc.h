// The envelope deformation of the decorated text part: its table of deformation shapes, the
// loading of a shape into the part's deformation block for a frame, the blend of a shape's
// curves by a strength, and a character's outline bent into its share of the envelope as a
// ready-made point list. It holds no data; callers make one for each use.
#pragma once

#include "engine/DPoint.h"
#include "engine/TextAttributeBlocks.h"
#include "platform/base/CObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"
#include "texteffects/EnvelopeMapping.h"

#include <cstdint>

class CDC;

// What a deformation pass hands over: the shape's curves in part units (0 and 1 the shape, 2
// and 3 the straight curves a blend of 0 starts from), the shape kind (0: the curves run along
// the text, top and bottom; otherwise across it, left and right), the character's box as
// fractions of the layout extent, the DC holding the font, the character code, the slant, an
// offset added to every output point and the blend percent.
struct HenkeiRequest {
    DPoint curves[4][4] = {};
    std::uint16_t kind = 0;
    double gx0 = 0.0;
    double gy0 = 0.0;
    double gx1 = 0.0;
    double gy1 = 0.0;
    CDC* dc = nullptr;
    std::uint32_t character = 0;
    double slantDirection = 0.0;
    double slantAngle = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    std::uint16_t blend = 0;
};

class CHenkeiPrc : public CObject {
    DECLARE_DYNCREATE(CHenkeiPrc)

public:
    static constexpr int kShapeCount = 61;
    static constexpr int kCurvedLineRemapCount = 12;

    // The table entry a shape index loads in a deformation mode: mode 3 remaps the indexes
    // below 12, and an index outside the table takes entry 0.
    static int ShapeEntry(int index, int mode);

    // Writes the entry's kind and four curves, scaled so that the shape's box fills
    // (x1 - x0, y1 - y0) with its corner at (0, 0); a box of no width or height keeps the
    // shape's own size.
    void LoadShape(TextDeformationBlock& block, double x0, double y0, double x1, double y1,
                   int mode) const;
    // The shape's curves moved blend percent of the way from the straight ones.
    void BlendEnvelopeCurves(const HenkeiRequest& request, CubicCurve& a, CubicCurve& b) const;
    CharEnvelope GetCharEnvelope(const HenkeiRequest& request) const;
    // The character's outline bent into its envelope, in the integer point-list layout; null
    // when it has no outline or memory runs out. The caller frees it.
    HGLOBAL GetDeformedGlyph(const HenkeiRequest& request) const;
    // The union of the integer bounds of the n / 3 segments of points (a closing one back to
    // the first point when n is a multiple of 3), as left, top, right, bottom.
    static void GetPolyBezierBounds(const DPoint* points, int n, double out[4]);
};
