// One line of art text deformed into an envelope: the region between a top and a bottom cubic
// Bezier curve. The envelope starts from one of the built-in shapes, scaled to the text and
// later to the frame of the part that owns the effect; with 3-D on, the text is extruded.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GlyphRecords.h"
#include "texteffects/ArtTextStyle.h"
#include "texteffects/Text3D.h"

#include <cstdint>

class CDC;

class CHenkei : public CObject {
    DECLARE_SERIAL(CHenkei)

public:
    // A resize that has not settled after this many passes keeps its last result.
    static constexpr int kMaxResizePasses = 50;

    CHenkei();

    // Lays the envelope out afresh: the style, the scale, the shape at the text's measured
    // size, the bounds.
    void Reset(CDC* dc, const ArtTextStyle* style, double scale);
    // Takes the style, keeping the envelope unless the shape index changed; a new shape fills
    // the box of the old one.
    void SetStyle(CDC* dc, const ArtTextStyle* style);
    // Both curves from the table entry of the style's shape index, scaled from (w0, h0) to
    // (w, h).
    void SetEnvelopeShape(double w0, double h0, double w, double h);
    // Size, offset, display size and, with 3-D on, the extruded size and offset.
    void ComputeBounds(CDC* dc);
    // Scales the curves by (sx, sy), then again until the display size is within 90 % to 105 %
    // of (width, height).
    void Resize(CDC* dc, double sx, double sy, double width, double height);
    // Everything but the style and the point buffers.
    void CopyFrom(const CHenkei& other);
    // Reading builds the effect aside and takes it only when the whole record was read.
    void Serialize(CArchive& ar) override;

    // Draws the text deformed into the envelope at the part's (left, top), turned by angle
    // (degrees) and mirrored by flips (bit 0 left-right, bit 1 top-bottom) about centre. 0 when
    // the drawing could not be made: memory ran out, or the extruded outline needs more than
    // 300 polygons or 100,000 points.
    int Draw(CDC* dc, double left, double top, double angle, WORD flips, const DPoint& centre);

    // The shape index in use: the style's, or 0 when the style holds one outside the table.
    int ShapeIndex() const;

    ArtTextStyle m_style;
    double m_scale = 254.0;
    DPoint m_origin;
    DPoint m_size;
    DPoint m_offset;
    DPoint m_displaySize;
    std::uint16_t m_flipBits = 0;
    double m_angle = 0.0;
    DPoint m_top[4];
    DPoint m_bottom[4];
    DPoint m_extrudedSize;
    DPoint m_extrudedOffset;
    // The flattened outline of the last 3-D draw.
    int m_totalPoints = 0;
    int m_polygonCount = 0;
    int m_pointCounts[CText3D::kMaxContours] = {};

private:
    struct GlyphSink;
    struct DrawContext;

    // Calls out(i, contours) for every character that has an outline, its contours mapped into
    // its share of the envelope; stops and answers false as soon as out does.
    template <class Out>
    bool ForEachGlyph(DrawContext& ctx, Out&& out) const;
    // (s, e): where the glyph lies along the text; (c0, c1): across the line.
    void GetAlongSpan(CDC* dc, double pen, const GLYPHMETRICS& gm, double& s, double& e) const;
    void GetCrossSpan(CDC* dc, int i, const GLYPHMETRICS& gm, const TEXTMETRIC& tm, double& c0,
                      double& c1) const;
    bool EmitContours(DrawContext& ctx, const GlyphSink& glyph) const;
    int DrawOutlinePath(DrawContext& ctx) const;
    bool FillPathGradient(DrawContext& ctx) const;
    int BuildPolygons(DrawContext& ctx, DPoint* buffer);
    int Draw3DSides(CDC* dc, DPoint* buffer);

    void Compute3DExtent(CDC* dc, double minX, double minY, double maxX, double maxY);
    void ScaleCurves(double sx, double sy);
};
