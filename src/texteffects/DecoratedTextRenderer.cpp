/*
 * Runs one drawing pass over a text part, for the shadow or the letters, and works out how far the
 * decoration reaches beyond the text. DrawGlyphLayers enters DrawLayers, which chooses the order
 * of stroke and fill from the fill kind and the layered flag; DrawGlyphPathPass and FillGlyphPass
 * then switch on the deformation mode. Layered strokes are made by rewriting the outline fields in
 * the part's own decoration block for each layer, so that block is shared state and is put back
 * before DrawLayers returns. The margins read the same fields and must agree with the widths
 * drawn.
 */
#include "texteffects/DecoratedTextRenderer.h"

#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Shared by all renderers and not owned here: nothing below deletes it, so whoever installs it
// must keep it alive while text is drawn.
DeformedGlyphPasses* g_deformedPasses = nullptr;

// 14 degrees: the slant the margins allow an italic.
constexpr double kItalicSlant = 0.24434609527920614;

// Only the low 16 bits choose the kind. DrawLayers paints kinds 1 and 2 within the glyph path pass
// and sends other values to FillGlyphPass.
int FillKind(const TextFillRecord& fill) {
    return fill.type & 0xFFFF;
}

// A stored count of 37 is taken as 10 and a negative one as 0, which bounds the indexes into
// layers.
int LayerCount(const TextOutlineList& list) {
    return std::clamp<int>(list.layerCount, 0, 10);
}

// The widths are per mille of the text height, and the sum wraps above 65535 because it is kept to
// 16 bits.
std::uint16_t LayerWidthSum(const TextOutlineList& list) {
    std::uint16_t sum = 0;
    for (int k = 0; k < LayerCount(list); ++k) {
        sum = static_cast<std::uint16_t>(sum + list.layers[k].width);
    }
    return sum;
}

// The outline fields a layered pass changes and puts back.
struct OutlineFields {
    explicit OutlineFields(const TextDecorationBlock& d)
        : on(d.outlineOn), code(d.outlineWidthCode), width(d.outlineWidth),
          colour(d.outlineColour) {}
    // Restores these four fields only; DrawLayers saves the flags word separately.
    void PutBack(TextDecorationBlock& d) const {
        d.outlineOn = on;
        d.outlineWidthCode = code;
        d.outlineWidth = width;
        d.outlineColour = colour;
    }
    std::int16_t on;
    std::uint16_t code;
    std::uint16_t width;
    COLORREF colour;
};

} // namespace

void DecoratedTextRenderer::InstallDeformedPasses(DeformedGlyphPasses* passes) {
    g_deformedPasses = passes;
}

DeformedGlyphPasses* DecoratedTextRenderer::InstalledDeformedPasses() {
    return g_deformedPasses;
}

void SetMultiOutlineFlag(TextDecorationBlock& decoration, BOOL on) {
    if (on) {
        decoration.outlines.flags |= DecoratedTextRenderer::kLayeredOutline;
    } else {
        decoration.outlines.flags &=
            static_cast<std::uint16_t>(~DecoratedTextRenderer::kLayeredOutline);
    }
}

double EnsureMinDeviceOffset(CDC* dc, double v) {
    if (dc->IsPrinting() || v == 0.0) {
        return v;
    }
    // The result is in whole logical units even when the offset is already large enough, because v
    // is rounded before the conversion.
    const int n = RoundHalfAway(v);
    SIZE s{n, n};
    dc->LPtoDP(&s);
    if (std::abs(s.cx) < 2) {
        // The sign comes from v, not from s.cx: a v of -0.3 rounds to 0 and would otherwise lose
        // its direction.
        s.cx = v < 0 ? -2 : 2;
    }
    dc->DPtoLP(&s);
    return s.cx;
}

// The size is in tenths of a point and Reference is units per inch, hence 720: size 240 at 254
// units gives 84.67.
double DecoratedTextRenderer::TextHeight() const {
    return m_part.Decoration().size * m_part.Reference() / 720.0;
}

DRect DecoratedTextRenderer::Frame() const {
    int count = 0;
    const DPoint* points = m_part.FramePoints(&count);
    DRect r;
    GetPointsBoundingBox(&r, points, count);
    return r;
}

// The centre is half the frame's width and height, measured from the frame's top left corner and
// not from the page, so points must be relative to the frame when it is applied. The angle goes
// from degrees to radians.
GlyphTransform DecoratedTextRenderer::BuildTransform() const {
    const DRect frame = Frame();
    return {(frame.right - frame.left) / 2.0, (frame.bottom - frame.top) / 2.0,
            m_part.Angle() * std::numbers::pi / 180.0, m_part.FlipBits()};
}

const TextFillRecord& DecoratedTextRenderer::PassFill(BOOL shadow) const {
    const TextDecorationBlock& d = m_part.Decoration();
    return shadow ? d.shadowFill : d.letterFill;
}

BOOL DecoratedTextRenderer::NeedsGlyphPaths(BOOL shadow) const {
    const TextDecorationBlock& d = m_part.Decoration();
    // A flip on either axis forces paths whatever the fill is. For a shadow the outline is not
    // considered, since a shadow is never stroked.
    if (m_part.FlipBits() & 3) {
        return TRUE;
    }
    if (shadow) {
        return FillKind(d.shadowFill) == 2;
    }
    return FillKind(d.letterFill) == 2 || d.outlineOn != 0;
}

int DecoratedTextRenderer::DrawGlyphPathPass(CDC* dc, BOOL shadow, BOOL stroke,
                                             const GlyphTransform& t, int joinKind) {
    // A stroke-only pass exists just for letters whose outline is on; a shadow stroke ends here
    // with 0.
    if (stroke && (!m_part.Decoration().outlineOn || shadow)) {
        return 0;
    }
    const BOOL paths = stroke || NeedsGlyphPaths(shadow);
    DeformedGlyphPasses* other = g_deformedPasses;
    switch (m_part.Deformation().mode) {
    case 0:
        DrawStraightGlyphPass(dc, paths, shadow, stroke, t, joinKind);
        return 1;
    case 1:
        if (other) {
            other->DrawArchGlyphPass(*this, dc, paths, shadow, stroke, t, joinKind);
        }
        return 1;
    case 2:
        if (other) {
            other->DrawEnvelopeGlyphPass(*this, dc, shadow, stroke, t, joinKind);
        }
        return 1;
    case 3:
        if (other) {
            other->DrawCurvedLineGlyphPass(*this, dc, paths, shadow, stroke, t, joinKind);
        }
        return 1;
    default:
        return 0;
    }
}

void DecoratedTextRenderer::FillGlyphPass(CDC* dc, BOOL shadow, const GlyphTransform& t,
                                          RECT* measure) {
    DeformedGlyphPasses* other = g_deformedPasses;
    if (!other) {
        return;
    }
    // Mode 0 is delegated as well, because the textured fill of straight lines also lives in the
    // installed passes. Without them measure is left untouched.
    switch (m_part.Deformation().mode) {
    case 0:
        other->FillStraightGlyphs(*this, dc, shadow, t, measure);
        break;
    case 1:
        other->FillArchGlyphs(*this, dc, shadow, t, measure);
        break;
    case 2:
        other->FillEnvelopeGlyphs(*this, dc, shadow, t, measure);
        break;
    case 3:
        other->FillCurvedLineGlyphs(*this, dc, shadow, t, measure);
        break;
    default:
        break;
    }
}

void DecoratedTextRenderer::MeasureGlyphExtent(CDC* dc, BOOL shadow, double* left, double* top,
                                               double* right, double* bottom) {
    const GlyphTransform t = BuildTransform();
    // Starts as zeros so that the extent is defined, as an empty box, when FillGlyphPass stores
    // nothing.
    RECT box{0, 0, 0, 0};
    FillGlyphPass(dc, shadow, t, &box);
    *left = box.left;
    *top = box.top;
    *right = box.right;
    *bottom = box.bottom;
}

int DecoratedTextRenderer::DrawGlyphLayers(CDC* dc, BOOL shadow) {
    // Letters drawn small through the glyph clips of the gradient and picture fills keep their
    // thin strokes.
    const BOOL dropouts = dc->SetPathDropoutControl(TRUE);
    // DrawLayers has several returns; calling it from here lets the dropout setting be restored
    // after each of them.
    const int result = DrawLayers(dc, shadow);
    dc->SetPathDropoutControl(dropouts);
    return result;
}

int DecoratedTextRenderer::DrawLayers(CDC* dc, BOOL shadow) {
    TextDecorationBlock& d = m_part.Decoration();
    if (shadow && !d.shadowOn) {
        return 0;
    }
    const GlyphTransform t = BuildTransform();
    const int kind = FillKind(PassFill(shadow));
    const bool plain = kind == 1 || kind == 2;
    if (!(d.outlines.flags & kLayeredOutline)) {
        // A plain fill and its outline go out in one call. A textured fill is painted first and
        // the outline stroked over it.
        if (plain) {
            return DrawGlyphPathPass(dc, shadow, FALSE, t, 0);
        }
        FillGlyphPass(dc, shadow, t, nullptr);
        return DrawGlyphPathPass(dc, shadow, TRUE, t, 0);
    }
    if (shadow) {
        if (plain) {
            return DrawGlyphPathPass(dc, shadow, FALSE, t, 0);
        }
        DrawGlyphPathPass(dc, shadow, TRUE, t, 0);
        FillGlyphPass(dc, shadow, t, nullptr);
        return 0;
    }
    // From here to the end the part's decoration is altered in place. A return added in between
    // would leave the part with a layer's width and colour.
    const OutlineFields kept(d);
    const int joinKind = d.outlines.joinKind;
    float oldMiter = 0.0f;
    if (joinKind == 1) {
        oldMiter = dc->GetMiterLimit();
        dc->SetMiterLimit(kLayerMiterLimit);
    }
    std::uint16_t sum = LayerWidthSum(d.outlines);
    const int count = LayerCount(d.outlines);
    int result = 0;
    for (int i = 0; i < count; ++i) {
        // Goes from the outermost layer inwards so that each narrower stroke covers the middle of
        // the one before. With widths 10, 20 and 30 the pens are 120, 60 and 20 wide, in the
        // colours of layers 2, 1 and 0.
        const TextOutlineLayer& layer = d.outlines.layers[count - 1 - i];
        d.outlineOn = 1;
        d.outlineWidthCode = 6;
        // Doubled because the pen is centred on the contour and only its outer half counts as
        // layer width. Width code 6 makes outlineWidth the value in force.
        d.outlineWidth = static_cast<std::uint16_t>(2 * sum);
        d.outlineColour = layer.colour;
        result = DrawGlyphPathPass(dc, shadow, TRUE, t, joinKind);
        sum = static_cast<std::uint16_t>(sum - layer.width);
    }
    if (joinKind == 1) {
        dc->SetMiterLimit(oldMiter);
    }
    const std::uint16_t flags = d.outlines.flags;
    // The layered flag has to be off before the fill pass, which would otherwise be set up as one
    // more layered stroke.
    SetMultiOutlineFlag(d, FALSE);
    kept.PutBack(d);
    if (plain) {
        d.outlineWidth = 0;
        d.outlineColour = d.outlines.layers[0].colour;
        result = DrawGlyphPathPass(dc, shadow, FALSE, t, 0);
        kept.PutBack(d);
    } else {
        // Marks, for this one call, that the layers are already painted. Writing back the saved
        // flags word below clears the mark and turns the layered outline on again.
        d.outlines.flags |= kFillAfterLayers;
        FillGlyphPass(dc, shadow, t, nullptr);
    }
    d.outlines.flags = flags;
    return result;
}

void DecoratedTextRenderer::GetDecorationMargins(double* left, double* top, double* right,
                                                 double* bottom, CDC* dc,
                                                 BOOL archAllowance) const {
    const TextDecorationBlock& d = m_part.Decoration();
    const double reference = m_part.Reference();
    const double h = TextHeight();
    const bool horizontal = m_part.IsHorizontal();
    double l = 0.0;
    double tp = 0.0;
    double r = 0.0;
    double b = 0.0;
    if (d.style & 2) {
        // The slant adds about a quarter of the text height: 24.9 for a height of 100.
        const double s = std::tan(kItalicSlant) * h;
        r = s;
        (horizontal ? l : b) = s;
    }
    // Tenths of a millimetre, so 254 of them make an inch below; size 240 gives 84.67.
    const double sizeTenthMm = d.size * 25.4 / 72.0;
    double g = 0.0;
    if (d.outlines.flags & kLayeredOutline) {
        double f = sizeTenthMm * LayerWidthSum(d.outlines) / 1000.0;
        if (f == 0.0) {
            f = 1.0;
        }
        // Not halved, since layer widths already count only the outer side. Mitred joins can reach
        // far past the contour and get nine times the room.
        g = (d.outlines.joinKind == 1 ? 9.0 * f : f) / 254.0 * reference;
    } else if (d.outlineOn) {
        // Codes other than 6 stand for ten per mille each. Code 3 at size 240 is 30 per mille,
        // 2.54 rounded to 3 tenths of a millimetre, of which half lies outside the contour.
        const int w = d.outlineWidthCode * 10 == 60 ? d.outlineWidth : d.outlineWidthCode * 10;
        const int p = RoundHalfAway(sizeTenthMm * w / 1000.0);
        g = p / 254.0 * reference * 0.5;
    }
    l += g;
    tp += g;
    r += g;
    b += g;
    if (d.shadowOn) {
        // Offsets are percentages of the text height, and only the side the shadow falls on grows:
        // 5 and -5 at height 100 add 5 to the right and 5 to the top.
        double sx = h * d.shadowOffsetX / 100.0;
        double sy = h * d.shadowOffsetY / 100.0;
        if (dc) {
            sx = EnsureMinDeviceOffset(dc, sx);
            sy = EnsureMinDeviceOffset(dc, sy);
        }
        (sx >= 0 ? r : l) += std::fabs(sx);
        (sy >= 0 ? b : tp) += std::fabs(sy);
    }
    if (dc && archAllowance && m_part.Deformation().mode == 1) {
        SIZE s{4, 4};
        dc->DPtoLP(&s);
        const WORD flips = m_part.FlipBits();
        if (horizontal) {
            ((flips & 1) ? r : l) += s.cx;
        } else {
            ((flips & 2) ? b : tp) += s.cy;
        }
    }
    *left = l;
    *top = tp;
    *right = r;
    *bottom = b;
}

void DecoratedTextRenderer::InflateByMargins(CDC* dc, DRect& r) const {
    double l = 0.0;
    double t = 0.0;
    double rr = 0.0;
    double b = 0.0;
    GetDecorationMargins(&l, &t, &rr, &b, dc, TRUE);
    r.InflateRectLTRB(l, t, rr, b);
}

void DecoratedTextRenderer::CollapseOutlineLayers() {
    TextDecorationBlock& d = m_part.Decoration();
    if (!(d.outlines.flags & kLayeredOutline)) {
        return;
    }
    // Unlike DrawLayers this change is lasting: the layers become one custom outline with the same
    // reach, in the outline colour already set.
    SetMultiOutlineFlag(d, FALSE);
    d.outlineOn = 1;
    d.outlineWidthCode = 6;
    d.outlineWidth = static_cast<std::uint16_t>(2 * LayerWidthSum(d.outlines));
}

void DecoratedTextRenderer::ApplyFontCellOffset(CDC* dc) {
    if (!m_part.TakeCellOffsetPending()) {
        return;
    }
    const int mode = m_part.Deformation().mode;
    if (mode == 2) {
        return;
    }
    CFont font;
    m_part.CreateTextFont(dc, font, mode == 1 ? 1.0 : 0.0);
    CFont* old = dc->SelectObject(&font);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // The font must be deselected before DeleteObject, as GDI objects may not be deleted while
    // selected in a device context.
    dc->SelectObject(old);
    font.DeleteObject();
    // Half of what the font cell exceeds the text height by: a cell of 120 for a height of 100
    // moves horizontal text down 10 and vertical text left 10.
    const double d = (tm.tmHeight - TextHeight()) / 2.0;
    if (m_part.IsHorizontal()) {
        m_part.OffsetFramePoints(0.0, d);
    } else {
        m_part.OffsetFramePoints(-d, 0.0);
    }
}
