// Deformation modes 2 and 3: every glyph bent into its share of a shape (envelope), or the
// upright glyphs of each line moved onto a curve between the shape's two curves (curved lines).
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "texteffects/BezierFunctions.h"
#include "texteffects/DecoratedTextPasses.h"
#include "texteffects/GlyphPointTransforms.h"
#include "texteffects/LayFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Reflects about the centre, so x 10 with a centre of 50 becomes 90. The centre is relative to the
// frame, and the point must be too.
void MirrorCurvePoint(DPoint& p, const GlyphTransform& t) {
    if (t.mirror & 1) {
        p.x = 2.0 * t.centreX - p.x;
    }
    if (t.mirror & 2) {
        p.y = 2.0 * t.centreY - p.y;
    }
}

// Samples 0..n-1 of a cubic: the start point, then the curve at s / n.
std::vector<DPoint> SampleCurve(const double xs[4], const double ys[4], int n) {
    std::vector<DPoint> samples(static_cast<size_t>(n));
    samples[0] = {xs[0], ys[0]};
    // The end point is left out: n = 4 samples at 0, 0.25, 0.5 and 0.75. n must be at least 1,
    // since the start point is stored unconditionally.
    for (int s = 1; s < n; ++s) {
        const double u = static_cast<double>(s) / n;
        samples[static_cast<size_t>(s)] = {EvalBezier(xs, u), EvalBezier(ys, u)};
    }
    return samples;
}

// One sample for every two units of span, so 100 gives 50 and 600 is cut to 256 when that is the
// most allowed. A span under 4 gives 1, which the callers treat as too short to follow.
int SampleCount(double span, int most) {
    return std::clamp(TruncateToInt(std::fabs(span) / 2.0), 1, most);
}

} // namespace

std::uint16_t DecoratedTextPasses::GetLineFrameSize(DecoratedTextRenderer& r) {
    DecoratedTextPart& part = r.Part();
    int count = 0;
    const DPoint* points = part.FramePoints(&count);
    // A text not laid out yet counts as one line.
    const double lines =
        static_cast<double>(std::max<size_t>(part.Layout().lines.size(), size_t{1}));
    const double height = count >= 2 ? points[1].y - points[0].y : 0.0;
    // Takes frame units as tenths of a millimetre and gives tenths of a point: a height of 254
    // shared by two lines is 127 each, hence 360. The clamp keeps the cast in range and turns a
    // zero or negative height into 1.
    const double size = std::trunc(height / lines * 72.0 / 25.4);
    return static_cast<std::uint16_t>(std::clamp(size, 1.0, 65535.0));
}

// Fills the request with the shape as it lies before any turn or mirroring. The character and its
// glyph box are left for the caller to set.
void DecoratedTextPasses::BuildPlainDeformRequest(DecoratedTextRenderer& r, CDC* dc,
                                                  HenkeiRequest& out, const DRect& frame) {
    DecoratedTextPart& part = r.Part();
    TextDeformationBlock& block = part.DeformationBlock();
    // Has to precede the copying loop, which takes the curve points from the block handed over
    // here.
    CHenkeiPrc().LoadShape(block, frame.left, frame.top, frame.right, frame.bottom, block.mode);
    out.kind = static_cast<std::uint16_t>(block.patternKind);
    out.blend = block.amount;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) {
            out.curves[c][k] = {block.envelope[c][k][0], block.envelope[c][k][1]};
        }
    }
    out.slantDirection = 0.0;
    out.slantAngle = 0.0;
    out.dc = dc;
    double l = 0.0;
    double t = 0.0;
    double rr = 0.0;
    double b = 0.0;
    r.GetDecorationMargins(&l, &t, &rr, &b, dc, TRUE);
    // Only the imbalance of the margins counts. An outline widens opposite sides equally and
    // cancels out, while a shadow 5 units right and down leaves 5 on each axis.
    out.offsetX = rr - l;
    out.offsetY = b - t;
}

void DecoratedTextPasses::BuildDeformRequest(DecoratedTextRenderer& r, CDC* dc,
                                             const GlyphTransform& t, HenkeiRequest& out,
                                             const DRect& frame) {
    BuildPlainDeformRequest(r, dc, out, frame);
    for (DPoint* curve : out.curves) {
        // Turned first and mirrored afterwards. With a flip on one axis the other order would turn
        // the shape the opposite way.
        if (t.angle != 0.0) {
            RotatePoints(t.angle, t.centreX, t.centreY, curve, 4);
        }
        for (int k = 0; k < 4; ++k) {
            MirrorCurvePoint(curve[k], t);
        }
    }
}

// Expresses the character's box as fractions of the whole layout, which is how the request locates
// a glyph within the shape. The position is asked for with a null transform because the request's
// curves already carry the rotation and mirroring.
void DecoratedTextPasses::FillGlyphBox(DecoratedTextRenderer& r, CDC* dc, int line, int k,
                                       BOOL shadow, HenkeiRequest& request) {
    const DPoint p = r.GetGlyphPosition(dc, line, k, TRUE, shadow, nullptr, TRUE, 0.0, 0.0);
    GLYPHMETRICS gm{};
    r.GetGlyphMetrics(&gm, dc, line, k);
    double w = 0.0;
    double h = 0.0;
    r.Part().GetLayoutExtent(&w, &h);
    SIZE box{static_cast<LONG>(gm.gmBlackBoxX), static_cast<LONG>(gm.gmBlackBoxY)};
    SIZE origin{gm.gmptGlyphOrigin.x, gm.gmptGlyphOrigin.y};
    // The metrics are in device units while the position and the extent are in part units, so they
    // are converted before being combined.
    dc->DPtoLP(&box);
    dc->DPtoLP(&origin);
    // An empty layout has no extent to take fractions of.
    if (w <= 0.0 || h <= 0.0) {
        request.gx0 = request.gx1 = request.gy0 = request.gy1 = 0.0;
        return;
    }
    // The box begins at the character origin and ends at the right edge of the ink. With w 400,
    // p.x 100, an origin of 10 and a box of 50 it runs from 0.25 to 0.4.
    request.gx0 = p.x / w;
    request.gx1 = (p.x + origin.cx + box.cx) / w;
    // p.y is the baseline and the glyph origin lies above it. With h 100, p.y 80, an origin of 60
    // and a box of 70 the fractions are 0.2 and 0.9.
    request.gy0 = (p.y - origin.cy) / h;
    request.gy1 = (p.y - origin.cy + box.cy) / h;
}

// Lays the text out upright, then fetches each character as an already deformed outline and paints
// it at once. Only the glyph box and the character code change from one request to the next; the
// curves are built once for the whole pass.
void DecoratedTextPasses::DrawEnvelopeGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                                BOOL stroke, const GlyphTransform& t,
                                                int joinKind) {
    DecoratedTextPart& part = r.Part();
    TextDecorationBlock& d = part.Decoration();
    GlyphDrawState state;
    {
        // The outline width of an envelope follows the frame height per line. A GDI pen
        // draws in part units; the layered strokes draw in device pixels, so their width is
        // taken there.
        const std::uint16_t size = d.size;
        d.size = GetLineFrameSize(r);
        const BOOL layered = (d.outlines.flags & DecoratedTextRenderer::kLayeredOutline) != 0;
        r.SetupGlyphDrawState(state, dc, TRUE, shadow, stroke, joinKind, layered);
        // The real size must be back before the font is created and the text laid out, because
        // both are to follow the text and not the frame.
        d.size = size;
    }
    CFont font;
    part.CreateTextFont(dc, font, 0.0);
    CFont* oldFont = dc->SelectObject(&font);
    part.LayoutText(dc, 0, 1);
    const DRect frame = r.Frame();
    HenkeiRequest request;
    BuildDeformRequest(r, dc, t, request, frame);
    const CHenkeiPrc prc;
    for (int line = 0; line < LineCount(r); ++line) {
        EachLineCharacter(r, line, [&](int k, UINT code, const BYTE*, int) {
            request.character = code;
            FillGlyphBox(r, dc, line, k, shadow, request);
            HGLOBAL block = prc.GetDeformedGlyph(request);
            // A character without a deformed outline is skipped and the line goes on.
            if (!block) {
                return;
            }
            // The block belongs to this loop once it is returned. Both drawing branches run on to
            // the unlock and free at the end, and an early return added between them would leak
            // it.
            const void* data = GlobalLock(block);
            const size_t size = GlobalSize(block);
            if (state.gdiplusPen) {
                Gdiplus::Graphics graphics(dc->GetSafeHdc());
                LayFontContours<POINT> walk(data, size);
                std::vector<POINT> pts;
                r.StrokeLayeredContours(graphics, state.gdiplusPen,
                                        [&](std::vector<Gdiplus::PointF>& floats) {
                                            if (!walk.Next(pts)) {
                                                return false;
                                            }
                                            const int n = static_cast<int>(pts.size());
                                            // The frame corner is in part units, so it is added
                                            // before the conversion to device pixels that the
                                            // layered stroke works in.
                                            OffsetGlyphPoints(pts.data(), n, frame.left, frame.top);
                                            dc->LPtoDP(pts.data(), n);
                                            floats.resize(pts.size());
                                            for (size_t i = 0; i < pts.size(); ++i) {
                                                floats[i] = {static_cast<float>(pts[i].x),
                                                             static_cast<float>(pts[i].y)};
                                            }
                                            return true;
                                        });
            } else if (dc->BeginPath()) {
                LayFontContours<POINT> walk(data, size);
                std::vector<POINT> pts;
                // All contours of a character are gathered in one path, so that inner contours
                // such as the hole of an O take part in the same fill. The points stay in part
                // units here, since the device context maps them itself.
                while (walk.Next(pts)) {
                    const int n = static_cast<int>(pts.size());
                    OffsetGlyphPoints(pts.data(), n, frame.left, frame.top);
                    dc->PolyBezier(pts.data(), n);
                }
                dc->EndPath();
                dc->StrokeAndFillPath();
                // Discards a path that is still there if StrokeAndFillPath failed, so that it does
                // not reach the next character.
                dc->AbortPath();
            }
            GlobalUnlock(block);
            GlobalFree(block);
        });
    }
    // The old font goes back in before the local one is destroyed.
    dc->SelectObject(oldFont);
    r.RestoreGlyphDrawState(state, dc);
}

// Works in two steps with two versions of the shape. The rotated and mirrored curves become a
// clip, which is still selected on dc on return and cuts the glyphs drawn next to the shape. The
// plain curves then give each line its start, width and path, because the caller passes the
// transform to GetGlyphPosition and it would otherwise be applied twice.
std::vector<DecoratedTextPasses::CurvedLine>
DecoratedTextPasses::PrepareCurvedLines(DecoratedTextRenderer& r, CDC* dc, const GlyphTransform& t,
                                        const DRect& frame, int* kind) {
    const CHenkeiPrc prc;
    HenkeiRequest request;
    BuildDeformRequest(r, dc, t, request, frame);
    CubicCurve a;
    CubicCurve b;
    prc.BlendEnvelopeCurves(request, a, b);
    // One start point and four cubics of three points each: along a, across to the end of b, back
    // along b, and home to the start of a. The repeated points make the two connecting sides
    // straight.
    const DPoint outline[13] = {a.p[0], a.p[1], a.p[2], a.p[3], a.p[3], b.p[3], b.p[3],
                                b.p[2], b.p[1], b.p[0], b.p[0], a.p[0], a.p[0]};
    POINT clip[13];
    for (int i = 0; i < 13; ++i) {
        // Rounded before the frame corner is added and again afterwards: 10.4 with a left of 20.4
        // gives 30, where a single rounding would give 31.
        clip[i] = {RoundHalfAway(RoundHalfAway(outline[i].x) + frame.left),
                   RoundHalfAway(RoundHalfAway(outline[i].y) + frame.top)};
    }
    if (dc->BeginPath()) {
        dc->PolyBezier(clip, 13);
        dc->CloseFigure();
        dc->EndPath();
        dc->SelectClipPath(RGN_AND);
    }

    BuildPlainDeformRequest(r, dc, request, frame);
    prc.BlendEnvelopeCurves(request, a, b);
    *kind = request.kind;
    const std::vector<TextLayoutLine>& lines = r.Part().Layout().lines;
    std::vector<CurvedLine> out(lines.size(), CurvedLine{});
    // Here a and b run along the lines, above and below them, and each line gets its own curve
    // blended between the two. With 200 between their starts, a line at cross 50 lies a quarter of
    // the way from a to b.
    if (request.kind == 0) {
        const double h = b.p[0].y - a.p[0].y;
        for (size_t i = 0; i < lines.size(); ++i) {
            const double y = lines[i].cross;
            const double g = lines[i].height;
            // A shape of no height puts every line on its top curve.
            const double f = h != 0.0 ? y / h : 0.0;
            CurvedLine& c = out[i];
            if (h > 1.0) {
                // Where the left edge leans to the right going down, the line's lower corner would
                // fall outside the shape. With the edge moving 40 over a height of 200, a line at
                // 50 that is 50 high has xa 10 and xb 20 and is pushed in by 10.
                const double xa = a.p[0].x + f * (b.p[0].x - a.p[0].x);
                const double xb = a.p[0].x + (y + g) / h * (b.p[0].x - a.p[0].x);
                if (xa < xb) {
                    c.d[0] = xb - xa;
                }
            }
            for (int j = 0; j < 4; ++j) {
                // d[1] to d[8] hold the four control points as x, y pairs, the form PlaceOnCurve
                // samples. d[0] is the extra indent.
                c.d[1 + 2 * j] = a.p[j].x + f * (b.p[j].x - a.p[j].x);
                c.d[2 + 2 * j] = a.p[j].y + f * (b.p[j].y - a.p[j].y);
            }
            c.width = c.d[7] - c.d[1];
        }
        return out;
    }
    const double xs[4] = {a.p[0].x, a.p[1].x, a.p[2].x, a.p[3].x};
    const double ys[4] = {a.p[0].y, a.p[1].y, a.p[2].y, a.p[3].y};
    // In the other kinds curve a runs down the side where lines begin, so it is sampled by height
    // and only sets where each line starts.
    const int n = SampleCount(a.p[3].y - a.p[0].y, 256);
    const std::vector<DPoint> samples = SampleCurve(xs, ys, n);
    // Carried from line to line without a reset, so the lines must come in order of rising cross
    // and the samples are walked just once.
    size_t cursor = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        CurvedLine& c = out[i];
        c.width = b.p[0].x - a.p[0].x;
        // The curve is too flat to look up a height on, so each line starts at its first point.
        if (n == 1) {
            c.d[1] = a.p[0].x;
            c.d[2] = a.p[0].y;
            continue;
        }
        const double top = a.p[0].y + lines[i].cross;
        while (samples[cursor].y < top && cursor + 1 < samples.size()) {
            ++cursor;
        }
        const double x1 = samples[cursor].x;
        while (samples[cursor].y < top + lines[i].height && cursor + 1 < samples.size()) {
            ++cursor;
        }
        // Takes the further right of the curve's positions at the line's top and bottom, so that
        // neither corner sticks out on the left.
        c.d[1] = std::max(x1, samples[cursor].x);
        c.d[2] = top;
    }
    return out;
}

// Aligns line i within its curve's width and returns one downward offset for each of its
// characters. For kinds other than 0, or a curve too short to sample, the offsets are all zero and
// the line stays straight.
std::vector<double> DecoratedTextPasses::PlaceOnCurve(DecoratedTextRenderer& r, int i,
                                                      const CurvedLine& c, int kind) {
    DecoratedTextPart& part = r.Part();
    const double w = std::fabs(c.width);
    const double h = r.TextHeight();
    // The curve's direction may make the width negative, hence the absolute value. Wide lines give
    // up one text height: at height 40 a width of 300 becomes 260, while 70 is used whole.
    part.AlignLine(i, w > 2.0 * h ? w - h : w);

    const TextLayoutArea& area = part.Layout();
    const TextLayoutLine& l = area.lines[static_cast<size_t>(i)];
    std::vector<double> offsets;
    UINT code = 0;
    BYTE bytes[2];
    // Counts characters rather than bytes, because the caller indexes the result by k.
    for (int k = 0; r.GetLayoutChar(i, k, &code, bytes) != 0; ++k) {
        offsets.push_back(0.0);
    }
    if (kind != 0) {
        return offsets;
    }
    const int m = SampleCount(c.d[7] - c.d[1], 512);
    if (m == 1) {
        return offsets;
    }
    const double xs[4] = {c.d[1], c.d[3], c.d[5], c.d[7]};
    const double ys[4] = {c.d[2], c.d[4], c.d[6], c.d[8]};
    const std::vector<DPoint> samples = SampleCurve(xs, ys, m);
    size_t cursor = 0;
    size_t b = l.firstByte;
    for (size_t k = 0; k < offsets.size(); ++k) {
        // Positions and advances are indexed by byte, so b follows the bytes while k follows the
        // characters.
        const double position = b < area.positions.size() ? area.positions[b] : 0.0;
        const double advance = b < area.advances.size() ? area.advances[b] : 0.0;
        const double left = c.d[1] + l.start + position;
        const double right = left + advance;
        // The cursor only moves forward, which relies on characters and samples both running from
        // left to right.
        while (samples[cursor].x < left && cursor + 1 < samples.size()) {
            ++cursor;
        }
        const double y1 = samples[cursor].y;
        while (samples[cursor].x < right && cursor + 1 < samples.size()) {
            ++cursor;
        }
        // Uses the lower of the curve's heights at the character's two edges, relative to the
        // line's start. Heights of 30 and 42 with a start of 25 give an offset of 17.
        offsets[k] = std::max(y1, samples[cursor].y) - c.d[2];
        // A lead byte means a two-byte character; stepping by one would read the next character's
        // position from the trail byte.
        b += b < area.text.size() && cp932::IsLeadByte(area.text[b]) ? 2 : 1;
    }
    return offsets;
}

// Moves whole glyphs onto the curves without bending them. The layout comes first, since the
// curves are computed from its lines, and the rotation reaches the glyphs through the font's angle
// and their positions through t.
void DecoratedTextPasses::DrawCurvedLineGlyphPass(DecoratedTextRenderer& r, CDC* dc, BOOL paths,
                                                  BOOL shadow, BOOL stroke, const GlyphTransform& t,
                                                  int joinKind) {
    DecoratedTextPart& part = r.Part();
    GlyphDrawState state;
    r.SetupGlyphDrawState(state, dc, paths, shadow, stroke, joinKind, TRUE);
    LayoutUpright(r, dc, 1);
    CFont font;
    part.CreateTextFont(dc, font, part.Angle());
    CFont* oldFont = dc->SelectObject(&font);
    const DRect frame = r.Frame();
    int kind = 0;
    const std::vector<CurvedLine> curves = PrepareCurvedLines(r, dc, t, frame, &kind);
    const TextDecorationBlock& d = part.Decoration();
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        const CurvedLine& c = curves[static_cast<size_t>(i)];
        const std::vector<double> offsets = PlaceOnCurve(r, i, c, kind);
        const double cross = part.Layout().lines[static_cast<size_t>(i)].cross;
        EachLineCharacter(r, i, [&](int k, UINT code, const BYTE* bytes, int length) {
            // The line's own cross is taken off because d[2] already holds its full height on the
            // shape: cross 50, a curve start of 60 and an offset of 5 move the character down 15.
            const DPoint p = r.GetGlyphPosition(dc, i, k, paths, shadow, &t, FALSE, c.d[0] + c.d[1],
                                                c.d[2] - cross + offsets[static_cast<size_t>(k)]);
            DrawCharacter(r, dc, paths, code, bytes, length, p, t, state);
        });
        // Limited to the letters' fill pass, so that the shadow and the separate outline stroke do
        // not draw the underline again.
        if (!shadow && !stroke && (d.style & 4)) {
            r.DrawUnderline(dc, i, paths, &t);
        }
    }
    dc->SelectObject(oldFont);
    r.RestoreGlyphDrawState(state, dc);
}
