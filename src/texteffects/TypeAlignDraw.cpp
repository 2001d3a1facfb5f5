/*
 * Draws a line of text along its path and rescales that path to a wanted size. A drawing places
 * the characters, loads each glyph in a font turned to the path, and then either emits the
 * outlines into device paths for stroking and filling or flattens them into one point buffer for
 * extrusion. Flat output applies the part's turn and mirror here, while the 3-D route hands both
 * to the extrusion. Drawing uses the offset left by the latest layout. Resizing goes by trial:
 * scale, lay out, compare, then repeat or undo.
 */
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "texteffects/ArtPaint.h"
#include "texteffects/EffectResize.h"
#include "texteffects/GlyphPointTransforms.h"
#include "texteffects/TTBezier.h"
#include "texteffects/TypeAlign.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

// A character's font turned to its place and its glyph loaded; the font and the outline go
// when it does.
struct CTypeAlign::GlyphCell {
    CDC* dc = nullptr;
    CFont font;
    CFont* oldFont = nullptr;
    CTTBezier glyph;
    BezierContour* contours = nullptr;
    int contourCount = 0;
    int originX = 0;
    int originY = 0;

    GlyphCell() = default;
    GlyphCell(const GlyphCell&) = delete;
    GlyphCell& operator=(const GlyphCell&) = delete;
    ~GlyphCell() {
        if (contourCount > 0) {
            glyph.FreeBuffer();
        }
        // Members are destroyed after this body, so the old font is back in the DC before the
        // cell's own font is deleted.
        if (oldFont != nullptr) {
            dc->SelectObject(oldFont);
        }
    }
};

// Returns false, with nothing selected, when the font cannot be made. With flat set, the part's
// angle turns both font and position here; otherwise only the path's direction counts. For a
// character at 20 degrees in a part at 30, the font is turned by 50 or by 20.
bool CTypeAlign::PrepareGlyph(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params, int i,
                              DPoint drawOrigin, bool flat, GlyphCell& cell) const {
    const double alpha = GetCharAngle(params.directions[i]);
    const double turn = flat ? alpha + Radians(params.angle) : alpha;
    if (!shared.CreateArtFont(cell.font, &m_style, turn)) {
        return false;
    }
    cell.dc = dc;
    cell.oldFont = dc->SelectObject(&cell.font);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const double h = tm.tmHeight;
    params.emSizes[i] = h;
    const DPoint q = GetCharCentre(h, params.positions[i], alpha, m_style.measuredWidth / 2.0, 0.0);
    const double w = params.advances[i];
    DPoint corners[4];
    RotatedRectCorners(alpha, q.x - w / 2.0, q.y - h / 2.0, q.x + w / 2.0, q.y + h / 2.0, corners);
    for (DPoint& c : corners) {
        c.x += drawOrigin.x;
        c.y += drawOrigin.y;
    }
    // The box is built at the path angle alone. The part's turn comes after the move to the
    // drawing origin because its centre is given in those coordinates.
    if (flat && params.angle != 0.0) {
        RotatePoints(Radians(params.angle), params.centre.x, params.centre.y, corners, 4);
    }
    cell.originX = TruncateToInt(corners[3].x);
    cell.originY = TruncateToInt(corners[3].y);
    return true;
}

bool CTypeAlign::EmitGlyphPath(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                               int i, UINT ch, DPoint drawOrigin) const {
    GlyphCell cell;
    if (!PrepareGlyph(dc, shared, params, i, drawOrigin, true, cell)) {
        // A font that cannot be made costs this one character; false is kept for running out of
        // memory, which ends the whole drawing.
        return true;
    }
    cell.contourCount = cell.glyph.LoadGlyph(dc, ch, &cell.contours);
    const BezierContour* c = cell.contours;
    for (int k = 0; k < cell.contourCount; ++k, c = c->Next()) {
        std::unique_ptr<POINT[]> pts(new (std::nothrow) POINT[static_cast<size_t>(c->count)]);
        if (pts == nullptr) {
            return false;
        }
        CTTBezier::ToLogicalPoints(dc, c, pts.get(), cell.originX, cell.originY);
        MirrorGlyphPoints(pts.get(), c->count, params.centre.x, params.centre.y, params.flips);
        dc->PolyBezier(pts.get(), c->count);
        // Each contour is a closed figure of its own, so the pen joins its last point to its
        // first.
        dc->CloseFigure();
    }
    return true;
}

int CTypeAlign::DrawGlyphs(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                           DPoint drawOrigin) const {
    ArtPenAndBrush tools(dc, shared, m_style);
    int index = 0;
    for (int i = 0; i < params.count; ++i, ++index) {
        const UINT ch = CArtShared::GetCharAt(&m_style, index);
        dc->BeginPath();
        const bool ok = EmitGlyphPath(dc, shared, params, i, ch, drawOrigin);
        dc->EndPath();
        if (!ok) {
            // EndPath has already selected the path into the DC, so the incomplete outline must be
            // discarded or it would stay there.
            dc->AbortPath();
            return 0;
        }
        dc->StrokeAndFillPath();
        dc->AbortPath();
    }
    return 1;
}

bool CTypeAlign::DrawGlyphsGradient(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                                    DPoint drawOrigin) const {
    // All characters go into a single path here, unlike in DrawGlyphs, so the fill receives the
    // text as one shape.
    return FillPathWithGradient(dc, shared, m_style, [&] {
        int index = 0;
        for (int i = 0; i < params.count; ++i, ++index) {
            const UINT ch = CArtShared::GetCharAt(&m_style, index);
            if (!EmitGlyphPath(dc, shared, params, i, ch, drawOrigin)) {
                return false;
            }
        }
        return true;
    });
}

// Packs the flattened contours end to end in buffer, with their lengths in m_contourSizes: lengths
// of 40 and 25 put the second contour at point 40 and make the total 65. A return of 0 can leave
// these counts partly filled.
int CTypeAlign::BuildGlyphPolygons(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                                   DPoint drawOrigin, DPoint* buffer) {
    m_outlineTotal = 0;
    m_contourCount = 0;
    const int step = OutlineFlattenStep(dc);
    int index = 0;
    for (int i = 0; i < params.count; ++i, ++index) {
        const UINT ch = CArtShared::GetCharAt(&m_style, index);
        GlyphCell cell;
        if (!PrepareGlyph(dc, shared, params, i, drawOrigin, false, cell)) {
            continue;
        }
        cell.contourCount = cell.glyph.LoadGlyph(dc, ch, &cell.contours);
        // Tested before the character's contours are stored, because m_contourSizes has exactly
        // kMaxContours entries.
        if (m_contourCount + cell.contourCount > CText3D::kMaxContours) {
            return 0;
        }
        const BezierContour* c = cell.contours;
        for (int k = 0; k < cell.contourCount; ++k, c = c->Next()) {
            std::unique_ptr<DPoint[]> pts(new (std::nothrow) DPoint[static_cast<size_t>(c->count)]);
            if (pts == nullptr) {
                return 0;
            }
            CTTBezier::ToLogicalDPoints(dc, c, pts.get(), cell.originX, cell.originY);
            // Flattening is held to the room left, so a long text fails instead of running
            // past the buffer.
            const int room = std::min(kMaxContourPoints, kMaxOutlinePoints - m_outlineTotal);
            const int n = FlattenBezier(pts.get(), c->count, buffer + m_outlineTotal, room, step);
            if (n <= 0) {
                return 0;
            }
            m_contourSizes[m_contourCount + k] = n;
            m_outlineTotal += n;
        }
        m_contourCount += cell.contourCount;
    }
    return 1;
}

// Relies on the origin, angle and mirror that Draw has stored, since the buffered outlines carry
// neither the turn nor the mirror.
int CTypeAlign::Draw3D(CDC* dc, DPoint* buffer) {
    CText3D extrusion;
    extrusion.m_rotationZ = m_angle;
    extrusion.m_mirror = m_mirror;
    extrusion.Setup(&m_style, m_origin.x, m_origin.y, m_size.x, m_size.y, &m_extent3D, &m_offset3D);
    return extrusion.DrawExtrusion(dc, buffer, &m_outlineTotal, m_contourSizes, &m_contourCount);
}

int CTypeAlign::Draw(CDC* dc, double x, double y, double angle, WORD flips, const DPoint* centre) {
    m_origin = {x, y};
    m_angle = angle;
    m_mirror = flips;
    const DPoint drawOrigin{x + m_layoutOffset.x, y + m_layoutOffset.y};
    const CArtShared shared(m_scale);
    TypeAlignDrawParams params;
    Place(shared, params);
    params.angle = angle;
    params.flips = flips;
    params.centre = centre != nullptr ? *centre : DPoint{};
    if (params.count == 0) {
        return 1;
    }
    ArtDrawScope scope(dc);
    if (m_style.extrusionOn) {
        std::unique_ptr<DPoint[]> buffer(new (std::nothrow) DPoint[kMaxOutlinePoints]);
        if (buffer == nullptr ||
            !BuildGlyphPolygons(dc, shared, params, drawOrigin, buffer.get()) ||
            !Draw3D(dc, buffer.get())) {
            return 0;
        }
        return PaintExtrudedFront(dc, shared, m_style, buffer.get(), m_outlineTotal, m_contourSizes,
                                  m_contourCount);
    }
    const DPoint flatOrigin{std::trunc(drawOrigin.x), std::trunc(drawOrigin.y)};
    // The gradient does not replace the ordinary pass: DrawGlyphs still runs after it.
    if (m_style.fillKind == 3 && !DrawGlyphsGradient(dc, shared, params, flatOrigin)) {
        return 0;
    }
    return DrawGlyphs(dc, shared, params, flatOrigin);
}

// --- Resizing ---

struct CTypeAlign::PathGeometry {
    DRect box;
    DPoint start;
    DPoint end;
    DPoint line[2];
    DPoint curve[4];
    std::uint16_t size = 0;
};

CTypeAlign::PathGeometry CTypeAlign::SaveGeometry() const {
    PathGeometry g;
    g.box = m_ellipseBox;
    g.start = m_arcStart;
    g.end = m_arcEnd;
    std::copy(m_line, m_line + 2, g.line);
    std::copy(m_curve, m_curve + 4, g.curve);
    g.size = m_style.size;
    return g;
}

// Puts back the path and the font size only. The measured text and the layout still describe the
// scaled state until MeasureText and Layout run again.
void CTypeAlign::RestoreGeometry(const PathGeometry& g) {
    m_ellipseBox = g.box;
    m_arcStart = g.start;
    m_arcEnd = g.end;
    std::copy(g.line, g.line + 2, m_line);
    std::copy(g.curve, g.curve + 4, m_curve);
    m_style.size = g.size;
}

// Multiplies coordinates, so the path grows about its own zero point. The ellipse box and the
// arc's ends are scaled together, which keeps ends that lie on the ellipse on it.
void CTypeAlign::ScaleGeometry(double fx, double fy) {
    const auto scale = [fx, fy](DPoint& p) { p = {p.x * fx, p.y * fy}; };
    switch (m_pathKind) {
    case PathArc:
    case PathEllipse:
        m_ellipseBox = {m_ellipseBox.left * fx, m_ellipseBox.top * fy, m_ellipseBox.right * fx,
                        m_ellipseBox.bottom * fy};
        scale(m_arcStart);
        scale(m_arcEnd);
        break;
    case PathLine:
        scale(m_line[0]);
        scale(m_line[1]);
        break;
    case PathBezier:
        for (DPoint& p : m_curve) {
            scale(p);
        }
        break;
    default:
        break;
    }
}

void CTypeAlign::Resize(CDC* dc, double fx, double fy, double width, double height,
                        BOOL scaleFont) {
    const CArtShared shared(m_scale);
    for (int pass = 1;; ++pass) {
        // Taken afresh in each pass, so a restore undoes the latest pass only. Passes build on one
        // another: factors of 1.5 and then 0.8 leave the path at 1.2 times its first size.
        const PathGeometry kept = SaveGeometry();
        ScaleGeometry(fx, fy);
        if (scaleFont) {
            // The font follows the horizontal factor alone, within 10 to 9990: 240 at 1.5 becomes
            // 360, while 12 at 0.5 would be 6 and is held at 10.
            m_style.size =
                static_cast<std::uint16_t>(std::clamp(RoundHalfAway(kept.size * fx), 10, 9990));
            shared.MeasureText(dc, &m_style);
        }
        Layout(dc);
        const ResizeOutcome outcome =
            NextResizePass(pass, m_displaySize, width, height, Preset() == 4, fx, fy);
        if (outcome == ResizeOutcome::settled) {
            return;
        }
        // Factors that keep within reach of the target without ever reaching it (a font held
        // at its smallest size) would repeat for ever: the pass limit ends them the same way.
        if (outcome == ResizeOutcome::runaway || pass >= kMaxResizePasses) {
            RestoreGeometry(kept);
            if (scaleFont) {
                shared.MeasureText(dc, &m_style);
            }
            Layout(dc);
            return;
        }
    }
}
