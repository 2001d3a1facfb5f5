// The per-pass drawing state and the drawing of one character's outline.
#include "engine/AttributeRecords.h"
#include "engine/Geometry.h"
#include "platform/base/RowBands.h"
#include "platform/gdi/CDC.h"
#include "texteffects/DecoratedTextRenderer.h"
#include "texteffects/GlyphPointTransforms.h"
#include "texteffects/LayFont.h"

#include <vector>

// The width is a per-mille share of the text size: code 6 takes outlineWidth itself, other codes
// count in tens. With size 720 and code 2, w is 20 and p is 5.08 rounded to 5; a Reference of 2540
// then makes q 50. Rounding twice can bring a thin line to 0, which is raised to 1 at the end.
int DecoratedTextRenderer::OutlinePenWidth(CDC* dc, BOOL toDevice) const {
    const TextDecorationBlock& d = m_part.Decoration();
    const int w = d.outlineWidthCode == 6 ? d.outlineWidth : d.outlineWidthCode * 10;
    const int p = RoundHalfAway(d.size * 25.4 / 72.0 * w / 1000.0);
    int q = RoundHalfAway(p / 254.0 * m_part.Reference());
    if (toDevice) {
        // Both extents are converted but only the horizontal one is kept, so the x scale decides
        // the device width.
        SIZE s{q, q};
        dc->LPtoDP(&s);
        q = s.cx;
    }
    return q == 0 ? 1 : q;
}

// Answers FALSE without touching pen when the outline is off; SetupGlyphDrawState then selects the
// null pen.
BOOL DecoratedTextRenderer::CreateOutlinePen(CDC* dc, CPen& pen, int joinKind,
                                             BOOL toDevice) const {
    const TextDecorationBlock& d = m_part.Decoration();
    if (!d.outlineOn) {
        return FALSE;
    }
    const int join = joinKind == 1 ? PS_JOIN_MITER : joinKind == 2 ? PS_JOIN_BEVEL : PS_JOIN_ROUND;
    const LOGBRUSH brush{BS_SOLID, d.outlineColour, 0};
    // Join and end cap styles apply to geometric pens only. Such a pen's width is in logical
    // units, so a pass that draws in MM_TEXT needs it converted with toDevice.
    return pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | join,
                         OutlinePenWidth(dc, toDevice), &brush);
}

// Fill types other than 1 and 2 make no brush here and answer FALSE, which SetupGlyphDrawState
// turns into a null brush, leaving the letters' interior unpainted.
BOOL DecoratedTextRenderer::CreateFillBrush(CBrush& brush, BOOL shadow) const {
    const TextFillRecord& fill = PassFill(shadow);
    switch (fill.type & 0xFFFF) {
    case 1:
        return brush.CreateSolidBrush(fill.colour1);
    case 2:
        return brush.CreateHatchBrush(HatchStyleOfPattern(fill.pattern), fill.colour1);
    default:
        return FALSE;
    }
}

// The pen is shared, so width, colour and join are set again on each call, and a pointer handed
// out earlier sees the new settings too. Null means the outline is not layered.
Gdiplus::Pen* DecoratedTextRenderer::PrepareGdiplusPen(CDC* dc, int joinKind, BOOL toDevice) const {
    const TextDecorationBlock& d = m_part.Decoration();
    if (!(d.outlines.flags & kLayeredOutline)) {
        return nullptr;
    }
    Gdiplus::Pen* pen = SharedGlyphOutlinePen();
    pen->SetWidth(static_cast<float>(OutlinePenWidth(dc, toDevice)));
    pen->SetColor(Gdiplus::Color(255, GetRValue(d.outlineColour), GetGValue(d.outlineColour),
                                 GetBValue(d.outlineColour)));
    if (joinKind == 1) {
        pen->SetLineJoin(Gdiplus::LineJoinMiter);
        pen->SetMiterLimit(kLayerMiterLimit);
    } else {
        pen->SetLineJoin(joinKind == 2 ? Gdiplus::LineJoinBevel : Gdiplus::LineJoinRound);
    }
    return pen;
}

void DecoratedTextRenderer::FillPathWithOutlineColour(Gdiplus::Graphics& graphics,
                                                      const Gdiplus::GraphicsPath& path) const {
    const COLORREF c = m_part.Decoration().outlineColour;
    const Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
    graphics.FillPath(&brush, &path);
}

// Chooses one way of outlining for the pass: none for a shadow, the GDI+ pen for a layered
// outline, otherwise a GDI pen. A stroke pass gets a null brush, so it paints no interior. Call
// RestoreGlyphDrawState on the same DC afterwards, while the record is still alive.
int DecoratedTextRenderer::SetupGlyphDrawState(GlyphDrawState& state, CDC* dc, BOOL opaque,
                                               BOOL shadow, BOOL stroke, int joinKind,
                                               BOOL penToDevice) {
    const TextFillRecord& fill = PassFill(shadow);
    state.oldTextColour = dc->SetTextColor(fill.colour1);
    // The second colour matters for hatched fills: GDI paints the gaps between hatch lines with it
    // when the background mode is opaque.
    state.oldBackColour = dc->SetBkColor(fill.colour2);
    state.oldBackMode = dc->SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    state.oldPen = nullptr;
    state.gdiplusPen = nullptr;
    if (shadow) {
        state.oldPen = dc->SelectStockObject(NULL_PEN);
    } else if (m_part.Decoration().outlines.flags & kLayeredOutline) {
        // No GDI pen is selected in this branch, so oldPen stays null and the restore leaves the
        // DC's pen alone.
        if (stroke) {
            state.gdiplusPen = PrepareGdiplusPen(dc, joinKind, penToDevice);
        }
    } else if (CreateOutlinePen(dc, state.pen, joinKind, penToDevice)) {
        state.oldPen = dc->SelectObject(&state.pen);
    } else {
        state.oldPen = dc->SelectStockObject(NULL_PEN);
    }
    if (!stroke && CreateFillBrush(state.brush, shadow)) {
        state.oldBrush = dc->SelectObject(&state.brush);
    } else {
        state.oldBrush = dc->SelectStockObject(NULL_BRUSH);
    }
    return 0;
}

// Must run before the record is destroyed, because GDI does not delete a pen or brush properly
// while it is selected into a DC.
void DecoratedTextRenderer::RestoreGlyphDrawState(GlyphDrawState& state, CDC* dc) const {
    dc->SelectObject(state.oldBrush);
    if (state.oldPen) {
        dc->SelectObject(state.oldPen);
    }
    dc->SetBkMode(state.oldBackMode);
    dc->SetBkColor(state.oldBackColour);
    dc->SetTextColor(state.oldTextColour);
}

namespace {

using ContourSource = std::function<bool(std::vector<Gdiplus::PointF>&)>;

// A character's contours as the figures of one path.
void AddContours(Gdiplus::GraphicsPath& path, const ContourSource& next) {
    std::vector<Gdiplus::PointF> pts;
    path.StartFigure();
    while (next(pts)) {
        path.AddBeziers(pts.data(), static_cast<int>(pts.size()));
        // Closing also ends the figure. Without it, GDI+ would join the next contour to this one
        // with a straight line.
        path.CloseFigure();
    }
}

} // namespace

BOOL DecoratedTextRenderer::StrokesLayersAsOnePath() const {
    const TextDecorationBlock& d = m_part.Decoration();
    return d.outlineWidth < kWidenFromPerMille || (d.outlines.flags & kLayersAsOnePath);
}

// Thin outlines, or those flagged for it, are stroked as one path. Otherwise each contour is
// turned into the area its stroke covers and that area is filled piece by piece, so the pen is
// used only for widening and the colour comes from the decoration.
void DecoratedTextRenderer::StrokeLayeredContours(Gdiplus::Graphics& graphics, Gdiplus::Pen* pen,
                                                  const ContourSource& next) const {
    if (StrokesLayersAsOnePath()) {
        Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
        AddContours(path, next);
        graphics.DrawPath(pen, &path);
        return;
    }
    std::vector<Gdiplus::PointF> pts;
    while (next(pts)) {
        Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
        path.AddBeziers(pts.data(), static_cast<int>(pts.size()));
        path.CloseFigure();
        // After this call the path holds the outline of the stroke, flattened to a tolerance of
        // 0.25, instead of the contour.
        path.Widen(pen, nullptr, 0.25f);
        Gdiplus::GraphicsPathIterator subpaths(&path);
        Gdiplus::GraphicsPath piece(Gdiplus::FillModeWinding);
        BOOL closed = FALSE;
        // Each piece is filled alone, so one lying inside another cuts no hole in it. Open pieces
        // and single points are skipped.
        while (subpaths.NextSubpath(&piece, &closed) > 0) {
            piece.SetFillMode(Gdiplus::FillModeWinding);
            if (piece.GetPointCount() > 1 && closed) {
                FillPathWithOutlineColour(graphics, piece);
            }
        }
    }
}

// Draws one character, or keeps its stroke for later, and answers 1; without an outline block it
// answers 0 before the DC is changed. Positions are converted under the caller's mapping first,
// and the contours are then handled in device pixels.
int DecoratedTextRenderer::TextGlyphOutlinePass(CDC* dc, UINT code, double x, double y,
                                                const GlyphTransform& t, GlyphDrawState& state) {
    const DRect frame = Frame();
    CLayFont lay;
    const LayFontRequest request{dc, code, 0.0, 0.0};
    HGLOBAL block =
        state.gdiplusPen ? lay.GetOutlinePointsF(request) : lay.GetOutlinePoints(request);
    if (!block) {
        return 0;
    }
    const void* bytes = GlobalLock(block);
    const size_t size = GlobalSize(block);
    dc->SaveDC();

    // x and y are relative to the frame, so they are converted as a SIZE, which is scaled but not
    // shifted; the frame corners are points and take the DC's origins too. At scale 0.1 with a
    // viewport origin of 50, x = 200 gives 20 and a frame left of 100 gives 60, placing the letter
    // at 80.
    SIZE origin{RoundHalfAway(x), RoundHalfAway(y)};
    dc->LPtoDP(&origin);
    POINT corners[2] = {{RoundHalfAway(frame.left), RoundHalfAway(frame.top)},
                        {RoundHalfAway(frame.right), RoundHalfAway(frame.bottom)}};
    dc->LPtoDP(corners, 2);
    SIZE centre{RoundHalfAway(t.centreX), RoundHalfAway(t.centreY)};
    dc->LPtoDP(&centre);
    const int fl = corners[0].x;
    const int ft = corners[0].y;

    // From here logical units are pixels, so the LPtoDP calls above have to come first. RestoreDC
    // brings the caller's mapping back.
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);

    if (state.gdiplusPen) {
        // The points stay relative to the letter's origin and the drawing moves them, so that
        // every copy of a letter hands the same path to the stroke cache.
        const Gdiplus::PointF place(static_cast<float>(origin.cx + fl),
                                    static_cast<float>(origin.cy + ft));
        LayFontContours<Gdiplus::PointF> walk(bytes, size);
        const ContourSource next = [&](std::vector<Gdiplus::PointF>& pts) {
            if (!walk.Next(pts)) {
                return false;
            }
            const int n = static_cast<int>(pts.size());
            GlyphPointsToDevice(pts.data(), n, 0.0f, 0.0f);
            // The points are relative to the letter, so the centre has to be as well. With the
            // origin at 20 and the centre at 50, a point at 5 mirrors about 30 to 55 and lands at
            // 75, the same as mirroring 25 about 50.
            MirrorGlyphPoints(pts.data(), n, static_cast<float>(centre.cx - origin.cx),
                              static_cast<float>(centre.cy - origin.cy), t.mirror);
            return true;
        };
        // A deferred letter is only recorded here. Paths and origins are parallel lists, so each
        // path needs exactly one origin pushed with it.
        if (state.deferred) {
            AddContours(state.deferred->paths.emplace_back(Gdiplus::FillModeAlternate), next);
            state.deferred->origins.push_back(place);
        } else {
            Gdiplus::Graphics graphics(dc->GetSafeHdc());
            graphics.TranslateTransform(place.X, place.Y);
            StrokeLayeredContours(graphics, state.gdiplusPen, next);
        }
    } else if (dc->BeginPath()) {
        // All contours go into one GDI path, so that inner ones can cut holes according to the
        // DC's polygon fill mode.
        LayFontContours<POINT> walk(bytes, size);
        std::vector<POINT> pts;
        while (walk.Next(pts)) {
            const int n = static_cast<int>(pts.size());
            GlyphPointsToDevice(pts.data(), n, origin.cx, origin.cy);
            MirrorGlyphPoints(pts.data(), n, centre.cx, centre.cy, t.mirror);
            // The frame corner is added last because the mirror centre is measured from that
            // corner.
            OffsetGlyphPoints(pts.data(), n, fl, ft);
            dc->PolyBezier(pts.data(), n);
        }
        dc->EndPath();
        dc->StrokeAndFillPath();
        dc->AbortPath();
    }

    dc->RestoreDC(-1);
    // The contour walkers read straight from the locked block, so it is unlocked and freed only
    // after the drawing. This method owns the block.
    GlobalUnlock(block);
    GlobalFree(block);
    return 1;
}

// Draws the kept letters in one call, each path at its origin. It does nothing without kept
// strokes or a GDI+ pen.
void DecoratedTextRenderer::DrawDeferredStrokes(CDC* dc, GlyphDrawState& state) const {
    if (!state.deferred || !state.gdiplusPen) {
        return;
    }
    // These pointers refer to elements of the deferred list, which must not grow or be reset until
    // DrawPaths has returned.
    std::vector<const Gdiplus::GraphicsPath*> paths;
    paths.reserve(state.deferred->paths.size());
    for (const Gdiplus::GraphicsPath& path : state.deferred->paths) {
        paths.push_back(&path);
    }
    // One letter's outline needs nothing of another's: they are made on several threads.
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.DrawPaths(state.gdiplusPen, paths, state.deferred->origins,
                       [](int count, const std::function<void(int, int)>& body) {
                           ForEachRowBand(count, 1, body);
                       });
    // Emptying the optional also ends deferral: a letter passed with this record afterwards is
    // stroked at once.
    state.deferred.reset();
}
