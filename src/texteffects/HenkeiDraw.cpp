/*
 * Draws a text whose characters are bent to fit between two cubic curves, m_top and m_bottom. Draw
 * gathers the shared inputs in a DrawContext; ForEachGlyph then walks the text with a running pen,
 * fetches each outline, maps it into its share of the envelope and hands it to a callback. The
 * callbacks either emit Bezier contours to the DC, for stroking and filling or for a gradient, or
 * flatten them into one point buffer for extruded text. The point and polygon counts live in
 * members, so BuildPolygons has to run before Draw3DSides and the painting of the front.
 */
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "texteffects/ArtPaint.h"
#include "texteffects/ArtShared.h"
#include "texteffects/EnvelopeMapping.h"
#include "texteffects/Henkei.h"
#include "texteffects/NativeOutline.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

namespace {

// Size of the point buffer Draw allocates for extruded text. BuildPolygons works out the room left
// from the same number, so both uses must stay equal.
constexpr int kMaxOutlinePoints = 100000;
constexpr int kMaxContourPoints = 5000;

// Reads four consecutive points, so p has to point at a whole curve.
CubicCurve Curve(const DPoint* p) {
    return {{p[0], p[1], p[2], p[3]}};
}

} // namespace

// One character's outline as cubic segments per contour (x0..x3 then y0..y3), with the
// bounds of its control points.
struct CHenkei::GlyphSink {
    std::vector<std::vector<double>> contours;
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();

    void Extend(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Begin(int /*i*/, OutlinePoint<double> start) {
        // Only the first contour adds its start here; later contours enter the bounds through the
        // points Segment adds.
        if (contours.empty()) {
            Extend(start.x, start.y);
        }
        contours.emplace_back();
    }
    void Segment(OutlinePoint<double> s, OutlinePoint<double> c1, OutlinePoint<double> c2,
                 OutlinePoint<double> e) {
        std::vector<double>& c = contours.back();
        c.insert(c.end(), {s.x, c1.x, c2.x, e.x, s.y, c1.y, c2.y, e.y});
        for (const auto& p : {s, c1, c2, e}) {
            Extend(p.x, p.y);
        }
    }
    void End(int /*i*/, OutlinePoint<double> /*start*/) {}
};

// What every pass of one drawing shares.
struct CHenkei::DrawContext {
    CDC* dc;
    const CArtShared& shared;
    // Pen advance after each character. It points into one of Draw's local arrays, so a context
    // must not outlive that call.
    const double* steps;
    DPoint origin;
    double angle; // radians
    // Value 1 mirrors left to right and value 2 top to bottom, both about centre.
    WORD flips;
    DPoint centre;
};

// Gives the character's start and end as fractions of the measured text length, which Draw has
// already checked to be above zero. The POINT is just a carrier that takes an origin and an extent
// through DPtoLP together. If that leaves the numbers unchanged, horizontal text of length 200
// with the pen at 50, origin 2 and box width 28 gives s = 0.25 and e = 80 / 200 = 0.4.
void CHenkei::GetAlongSpan(CDC* dc, double pen, const GLYPHMETRICS& gm, double& s,
                           double& e) const {
    const bool horizontal = m_style.horizontal == 1;
    const double length = horizontal ? m_style.measuredWidth : m_style.measuredHeight;
    if (horizontal) {
        POINT p{gm.gmptGlyphOrigin.x, static_cast<LONG>(gm.gmBlackBoxX)};
        dc->DPtoLP(&p);
        s = pen / length;
        e = (pen + p.x + p.y) / length;
    } else {
        POINT p{gm.gmptGlyphOrigin.y, static_cast<LONG>(gm.gmBlackBoxY)};
        dc->DPtoLP(&p);
        s = (pen - gm.gmptGlyphOrigin.y) / length;
        e = (pen - p.x + p.y) / length;
    }
}

void CHenkei::GetCrossSpan(CDC* dc, int i, const GLYPHMETRICS& gm, const TEXTMETRIC& tm, double& c0,
                           double& c1) const {
    if (m_style.horizontal == 1) {
        POINT p{static_cast<LONG>(gm.gmBlackBoxY), gm.gmptGlyphOrigin.y};
        dc->DPtoLP(&p);
        // A font of no height gives the glyph the whole line.
        const double height = tm.tmHeight;
        c0 = height > 0.0 ? (tm.tmAscent - p.y) / height : 0.0;
        c1 = height > 0.0 ? (tm.tmAscent - p.y + p.x) / height : 1.0;
        return;
    }
    const double w = m_style.measuredWidth;
    const double d = w > 0.0 ? std::max(0.0, (w - m_style.advances[i]) / (2.0 * w)) : 0.0;
    c0 = d;
    c1 = 1.0 - d;
}

// Calls out once for each character that has contours, with the outline already mapped into the
// envelope but not yet moved, rotated or flipped. Returns false when out does or when converting
// an outline runs out of memory, and the walk stops there. A font that can't be created counts as
// nothing to draw and returns true.
template <class Out>
bool CHenkei::ForEachGlyph(DrawContext& ctx, Out&& out) const {
    CDC* dc = ctx.dc;
    CFont font;
    if (!ctx.shared.CreateArtFont(font, &m_style, 0.0)) {
        return true;
    }
    CFont* oldFont = dc->SelectObject(&font);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // True when the two envelope curves run in the direction of the text: crossOrientation 0 with
    // horizontal text, or 1 with vertical text.
    const bool along = (m_style.crossOrientation == 0 && m_style.horizontal == 1) ||
                       (m_style.crossOrientation == 1 && m_style.horizontal != 1);
    // The cap keeps i inside the step arrays, which Draw sizes with kMaxChars.
    const int count = std::min<int>(m_style.charCount, ArtTextStyle::kMaxChars);
    double pen = 0.0;
    bool ok = true;
    int index = 0;
    for (int i = 0; i < count && ok; ++i, ++index) {
        const UINT ch = CArtShared::GetCharAt(&m_style, index);
        GLYPHMETRICS gm{};
        int size = 0;
        HGLOBAL native = GetGlyphOutlineNative(dc, ch, &gm, &size);
        if (native != nullptr) {
            GlyphSink glyph;
            try {
                const void* bytes = GlobalLock(native);
                NativeOutline(bytes, static_cast<size_t>(size)).Convert<double>(glyph);
                GlobalUnlock(native);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
            GlobalFree(native);
            if (ok && !glyph.contours.empty()) {
                double s = 0.0;
                double e = 0.0;
                double c0 = 0.0;
                double c1 = 0.0;
                GetAlongSpan(dc, pen, gm, s, e);
                GetCrossSpan(dc, i, gm, tm, c0, c1);
                const CharEnvelope env =
                    GetCharEnvelope(Curve(m_top), Curve(m_bottom), along, s, e, c0, c1);
                const double ox = gm.gmptGlyphOrigin.x;
                const double oy = gm.gmptGlyphOrigin.y;
                // The box joins the metrics box with the bounds of the control points, because
                // control points may lie outside the ink. Heights grow upwards here, so the lower
                // edge is the origin minus the box height.
                EnvelopeGlyphBox box{
                    std::min(ox, glyph.minX), std::min(oy - gm.gmBlackBoxY, glyph.minY),
                    std::max(ox + gm.gmBlackBoxX, glyph.maxX), std::max(oy, glyph.maxY)};
                // Keeps a zero width from reaching the mapping: a box from 5 to 5 becomes 5 to 6.
                // The height is treated the same way below.
                if (box.x1 == box.x0) {
                    box.x1 += 1.0;
                }
                if (box.y1 == box.y0) {
                    box.y1 += 1.0;
                }
                for (std::vector<double>& contour : glyph.contours) {
                    for (size_t k = 0; k + 8 <= contour.size(); k += 8) {
                        MapEnvelopeSegment(&contour[k], env, box, m_style.crossOrientation == 1);
                    }
                }
                ok = out(glyph);
            }
        }
        // Runs for characters without an outline too, so a space still moves the pen.
        pen += ctx.steps[i];
    }
    // The font must leave the DC before the local CFont is destroyed, since GDI doesn't delete a
    // font that is still selected.
    dc->SelectObject(oldFont);
    return ok;
}

// Sends each contour to the DC as one closed PolyBezier, moved by the origin, then rotated, then
// flipped. It neither opens nor ends a path, which is left to the code around it. Returns false
// when a point array can't be allocated.
bool CHenkei::EmitContours(DrawContext& ctx, const GlyphSink& glyph) const {
    for (const std::vector<double>& contour : glyph.contours) {
        const size_t segments = contour.size() / 8;
        if (segments == 0) {
            continue;
        }
        // PolyBezier takes one start point and three more per segment, so 4 segments need 13
        // points. The starts of later segments are left out because each begins where the one
        // before ended.
        std::unique_ptr<DPoint[]> pts(new (std::nothrow) DPoint[3 * segments + 1]);
        std::unique_ptr<POINT[]> out(new (std::nothrow) POINT[3 * segments + 1]);
        if (pts == nullptr || out == nullptr) {
            return false;
        }
        size_t n = 0;
        pts[n++] = {contour[0], contour[4]};
        for (size_t k = 0; k < segments; ++k) {
            const double* seg = &contour[8 * k];
            for (int j = 1; j < 4; ++j) {
                pts[n++] = {seg[j], seg[4 + j]};
            }
        }
        for (size_t k = 0; k < n; ++k) {
            pts[k].x += ctx.origin.x;
            pts[k].y += ctx.origin.y;
        }
        if (ctx.angle != 0.0) {
            RotatePoints(ctx.angle, ctx.centre.x, ctx.centre.y, pts.get(), static_cast<int>(n));
        }
        // Flips come after the rotation; swapping the two would turn a mirrored text the other
        // way. With centre x 50, a point at 30 moves to 70. Rounding waits until here so that the
        // earlier steps don't add up rounding errors.
        for (size_t k = 0; k < n; ++k) {
            DPoint p = pts[k];
            if (ctx.flips & 1) {
                p.x = 2.0 * ctx.centre.x - p.x;
            }
            if (ctx.flips & 2) {
                p.y = 2.0 * ctx.centre.y - p.y;
            }
            out[k] = {RoundHalfAway(p.x), RoundHalfAway(p.y)};
        }
        ctx.dc->PolyBezier(out.get(), static_cast<int>(n));
        ctx.dc->CloseFigure();
    }
    return true;
}

// Gives each character a path of its own, so overlapping characters are painted one over the other
// instead of being combined by the fill rule.
int CHenkei::DrawOutlinePath(DrawContext& ctx) const {
    ArtPenAndBrush tools(ctx.dc, ctx.shared, m_style);
    const bool ok = ForEachGlyph(ctx, [&](const GlyphSink& glyph) {
        ctx.dc->BeginPath();
        const bool emitted = EmitContours(ctx, glyph);
        ctx.dc->EndPath();
        if (emitted) {
            ctx.dc->StrokeAndFillPath();
        }
        // Drops the path left in the DC when EmitContours failed; after a successful
        // StrokeAndFillPath there is none left to drop.
        ctx.dc->AbortPath();
        return emitted;
    });
    return ok ? 1 : 0;
}

// Hands over the whole text as one callback, unlike DrawOutlinePath, so the gradient is applied to
// all characters together.
bool CHenkei::FillPathGradient(DrawContext& ctx) const {
    return FillPathWithGradient(ctx.dc, ctx.shared, m_style, [&] {
        return ForEachGlyph(ctx, [&](const GlyphSink& glyph) { return EmitContours(ctx, glyph); });
    });
}

// Fills buffer with the flattened contours back to back and records each contour's length in
// m_pointCounts, so a contour starts at the sum of the counts before it. The points are moved by
// the origin but not rotated or flipped; Draw3DSides passes the angle and flips on separately.
int CHenkei::BuildPolygons(DrawContext& ctx, DPoint* buffer) {
    m_totalPoints = 0;
    m_polygonCount = 0;
    const int step = OutlineFlattenStep(ctx.dc);
    std::vector<DPoint> pts;
    const bool ok = ForEachGlyph(ctx, [&](const GlyphSink& glyph) {
        const int contours = static_cast<int>(glyph.contours.size());
        // Tested before any contour of the character is stored, so m_pointCounts isn't written
        // beyond kMaxContours.
        if (m_polygonCount + contours > CText3D::kMaxContours) {
            return false;
        }
        for (const std::vector<double>& contour : glyph.contours) {
            const size_t segments = contour.size() / 8;
            pts.clear();
            pts.push_back({contour[0] + ctx.origin.x, contour[4] + ctx.origin.y});
            for (size_t k = 0; k < segments; ++k) {
                for (int j = 1; j < 4; ++j) {
                    pts.push_back(
                        {contour[8 * k + j] + ctx.origin.x, contour[8 * k + 4 + j] + ctx.origin.y});
                }
            }
            // Held to the room left, the flattening never writes past the buffer.
            const int room = std::min(kMaxContourPoints, kMaxOutlinePoints - m_totalPoints);
            const int n = FlattenBezier(pts.data(), static_cast<int>(pts.size()),
                                        buffer + m_totalPoints, room, step);
            // One contour without points fails the whole build, and Draw then returns 0 before
            // painting any part of the extruded text.
            if (n <= 0) {
                return false;
            }
            m_pointCounts[m_polygonCount++] = n;
            m_totalPoints += n;
        }
        return true;
    });
    return ok ? 1 : 0;
}

// Needs the buffer and counts from BuildPolygons. Both totals go in by address, and Draw reads
// them again for the front, so the front has to be painted after this call.
int CHenkei::Draw3DSides(CDC* dc, DPoint* buffer) {
    CText3D extrusion;
    extrusion.m_rotationZ = m_angle;
    extrusion.m_mirror = m_flipBits;
    extrusion.Setup(&m_style, m_origin.x, m_origin.y, m_size.x, m_size.y, &m_extrudedSize,
                    &m_extrudedOffset);
    return extrusion.DrawExtrusion(dc, buffer, &m_totalPoints, m_pointCounts, &m_polygonCount);
}

// Returns 1 on success, which includes a text with nothing to measure, and 0 on failure. The angle
// arrives in degrees: m_angle keeps it that way for the extrusion, while the context holds
// radians.
int CHenkei::Draw(CDC* dc, double left, double top, double angle, WORD flips,
                  const DPoint& centre) {
    m_flipBits = flips;
    m_angle = angle;
    m_origin = {left, top};
    // A text measured to no length has no share of the envelope to give its characters.
    const double length = m_style.horizontal == 1 ? m_style.measuredWidth : m_style.measuredHeight;
    if (length <= 0.0 || (m_style.horizontal == 1 && m_style.measuredHeight <= 0)) {
        return 1;
    }
    const CArtShared shared(m_scale);
    double advances[ArtTextStyle::kMaxChars] = {};
    double emSizes[ArtTextStyle::kMaxChars] = {};
    shared.GetCharSteps(advances, emSizes, &m_style);
    // Filled by position, so the order must match the fields of DrawContext. Horizontal text steps
    // by character advances, vertical text by em sizes. The origin includes m_offset, which
    // m_origin leaves out.
    DrawContext ctx{dc,
                    shared,
                    m_style.horizontal == 1 ? advances : emSizes,
                    {m_offset.x + left, m_offset.y + top},
                    angle * std::numbers::pi / 180.0,
                    flips,
                    centre};
    ArtDrawScope scope(dc);
    if (m_style.extrusionOn) {
        std::unique_ptr<DPoint[]> buffer(new (std::nothrow) DPoint[kMaxOutlinePoints]);
        if (buffer == nullptr || !BuildPolygons(ctx, buffer.get()) ||
            !Draw3DSides(dc, buffer.get())) {
            return 0;
        }
        return PaintExtrudedFront(dc, shared, m_style, buffer.get(), m_totalPoints, m_pointCounts,
                                  m_polygonCount);
    }
    // The gradient goes down first so that whatever DrawOutlinePath paints ends up on top of it.
    if (m_style.fillKind == 3 && !FillPathGradient(ctx)) {
        return 0;
    }
    return DrawOutlinePath(ctx);
}
