// Gradient and picture letters: the glyphs of a pass (and the underlines of straight and
// curved lines) collected into one region, the DC clipped to it, and the region's box painted
// through the part drawing context; or, measuring, that box handed back.
#include "engine/Geometry.h"
#include "engine/VxFDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "texteffects/DecoratedTextPasses.h"
#include "texteffects/GlyphPointTransforms.h"
#include "texteffects/LayFont.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One fill pass: its drawing state, its font and the region its glyphs make.
class FillPass {
public:
    // The transform is kept by reference, so the caller's GlyphTransform must outlive the pass,
    // while the frame is copied. Drawing state set up here is undone by the destructor, which
    // makes the object's scope the extent of the whole pass.
    FillPass(DecoratedTextRenderer& r, CDC* dc, BOOL shadow, const GlyphTransform& t)
        : m_r(r), m_dc(dc), m_shadow(shadow), m_t(t), m_frame(r.Frame()) {
        r.SetupGlyphDrawState(m_state, dc, TRUE, shadow, FALSE, 0, TRUE);
    }
    // The old font goes back into the DC before m_font is deleted, because GDI does not delete a
    // font properly while it is selected. The drawing state is restored last, after the objects of
    // the pass have left the DC.
    ~FillPass() {
        m_region.DeleteObject();
        if (m_oldFont) {
            m_dc->SelectObject(m_oldFont);
        }
        m_font.DeleteObject();
        m_r.RestoreGlyphDrawState(m_state, m_dc);
    }
    FillPass(const FillPass&) = delete;
    FillPass& operator=(const FillPass&) = delete;

    // The pass font, selected until the pass ends.
    void SelectFont(double degrees) {
        m_r.Part().CreateTextFont(m_dc, m_font, degrees);
        m_oldFont = m_dc->SelectObject(&m_font);
    }
    const DRect& Frame() const { return m_frame; }

    // The glyph of the selected font whose origin is p (frame coordinates).
    void AddGlyph(UINT code, const DPoint& p) {
        CLayFont lay;
        // A character that yields no outline block is skipped and adds nothing to the region; it
        // does not make the pass fail.
        HGLOBAL block = lay.GetOutlinePoints({m_dc, code, 0.0, 0.0});
        if (!block) {
            return;
        }
        const int px = TruncateToInt(p.x);
        const int py = TruncateToInt(p.y);
        AddPointList(block, [&](std::vector<POINT>& pts) {
            const int n = static_cast<int>(pts.size());
            // Order matters: the outline is first scaled and moved to its origin, then mirrored
            // about a centre that is relative to the frame. AddPointList adds the frame's left and
            // top only afterwards, so mirroring later would reflect about the wrong point.
            DecoratedTextPasses::OutlineToLogical(m_dc, pts.data(), n, px, py);
            MirrorGlyphPoints(pts.data(), n, m_t.centreX, m_t.centreY, m_t.mirror);
        });
    }
    // A point list already in frame coordinates.
    void AddDeformedGlyph(HGLOBAL block) {
        // The empty callback leaves the points alone: they need no origin and no mirroring here,
        // only the frame offset that AddPointList adds to every list.
        AddPointList(block, [](std::vector<POINT>&) {});
    }
    void AddUnderline(int line) {
        if (!m_dc->BeginPath()) {
            m_ok = false;
            return;
        }
        // Between BeginPath and EndPath GDI records what is drawn instead of painting it, so the
        // underline becomes a path and then one more piece of the region.
        m_r.DrawUnderline(m_dc, line, TRUE, &m_t);
        m_dc->EndPath();
        AddPathRegion();
        m_dc->AbortPath();
    }

    void Paint(RECT* measure, bool straight) {
        // With no region or after a failure nothing is painted and *measure keeps the value the
        // caller gave it, so a caller that measures must set it beforehand.
        if (!m_have || !m_ok) {
            return;
        }
        DecoratedTextPart& part = m_r.Part();
        m_dc->SaveDC();
        RECT box{};
        m_region.GetRgnBox(&box);
        // The region is in device coordinates, as clipping wants it, but the rectangle is filled
        // in logical ones; only the box is converted. RGN_AND then keeps any clip selected
        // earlier, such as the margin clip of straight text or the arc wedge.
        m_dc->DPtoLP(&box);
        m_dc->SelectClipRgn(&m_region, RGN_AND);
        TextGradientRecord g;
        DecoratedTextPasses::GetFillGradient(m_r, g, m_shadow, m_t.mirror);
        FillAttr fill = DecoratedTextPasses::MakeGradientFill(g);
        {
            // The inner block ends the life of this drawing context before RestoreDC takes the
            // clip off the DC underneath it.
            CVxFDC fdc(m_dc->GetSafeHdc());
            fdc.m_gamma = part.DrawGamma(m_dc->IsPrinting());
            fdc.SetImageFillXorMode(part.ImageFillXor());
            const TextDecorationBlock& d = part.Decoration();
            const TextFillRecord& own = m_shadow ? d.shadowFill : d.letterFill;
            CVxImageItem* image = part.GetFillImage(m_shadow);
            // The picture is used only when the record's low word says type 4 and an image exists.
            // Otherwise the image is dropped and the gradient fill of type 3 stays, so a picture
            // fill without its picture falls back to the gradient.
            if ((own.type & 0xFFFF) == 4 && image) {
                fill.type = 4;
            } else {
                image = nullptr;
            }
            fdc.SetAttributes(nullptr, nullptr, &fill, image, nullptr);
            const DPoint centre{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
            // Measuring takes the same path as painting up to here, so the box handed back is the
            // one that would be filled. Only straight text can use the image rectangle; the other
            // layouts use DrawRotatedRect, here with angle 0.
            if (measure) {
                *measure = box;
            } else if (straight && UsesImageRect(part)) {
                fdc.FillRotatedImageRect(box.left, box.top, box.right, box.bottom, 0.0, centre);
            } else {
                fdc.DrawRotatedRect(box.left, box.top, box.right, box.bottom, 0.0, centre);
            }
        }
        m_dc->RestoreDC(-1);
    }

private:
    // A picture after layered outlines, or a picture shadow, is laid over the box unstroked.
    bool UsesImageRect(DecoratedTextPart& part) const {
        const TextDecorationBlock& d = part.Decoration();
        const bool letters = !m_shadow && (d.letterFill.type & 0xFFFF) == 4 &&
                             part.GetFillImage(FALSE) &&
                             (d.outlines.flags & DecoratedTextRenderer::kFillAfterLayers);
        const bool shadowPicture = (d.shadowFill.type & 0xFFFF) == 4 && part.GetFillImage(TRUE);
        return letters || shadowPicture;
    }

    // Takes ownership of the block: it is unlocked and freed whether or not a path could be
    // started, so callers must not touch it again. The callback places each contour in frame
    // coordinates before the frame offset is added.
    template <class Place>
    void AddPointList(HGLOBAL block, Place place) {
        const void* data = GlobalLock(block);
        if (data && m_dc->BeginPath()) {
            LayFontContours<POINT> walk(data, GlobalSize(block));
            std::vector<POINT> pts;
            while (walk.Next(pts)) {
                place(pts);
                const int n = static_cast<int>(pts.size());
                OffsetGlyphPoints(pts.data(), n, m_frame.left, m_frame.top);
                m_dc->PolyBezier(pts.data(), n);
            }
            m_dc->EndPath();
            AddPathRegion();
            // PathToRegion discards the path when it succeeds; this clears what is left in the DC
            // when it fails, so that the next glyph starts clean.
            m_dc->AbortPath();
        } else {
            m_ok = false;
        }
        GlobalUnlock(block);
        GlobalFree(block);
    }

    // Turns the DC's finished path into a region in device coordinates. The first piece becomes
    // m_region itself; later ones are joined with RGN_OR, so glyphs that overlap stay filled where
    // they cross. CombineRgn copies the shape, which is why the extra region can be deleted at
    // once.
    void AddPathRegion() {
        HRGN piece = m_dc->PathToRegion();
        if (!piece) {
            m_ok = false;
            return;
        }
        if (!m_have) {
            m_ok = m_region.Attach(piece) != FALSE;
            m_have = m_ok;
            return;
        }
        CRgn other;
        other.Attach(piece);
        m_ok = m_region.CombineRgn(&m_region, &other, RGN_OR) != ERROR;
        other.DeleteObject();
    }

    DecoratedTextRenderer& m_r;
    CDC* m_dc;
    BOOL m_shadow;
    const GlyphTransform& m_t;
    DRect m_frame;
    GlyphDrawState m_state;
    CFont m_font;
    // Stays null in the arch pass, which does not call SelectFont; the destructor then has no font
    // to put back.
    CFont* m_oldFont = nullptr;
    CRgn m_region;
    bool m_have = false;
    bool m_ok = true;
};

// Shadow passes get no underline of their own; for letters the style bit of value 4 decides.
bool Underlined(DecoratedTextRenderer& r, BOOL shadow) {
    return !shadow && (r.Part().Decoration().style & 4);
}

} // namespace

// Glyph outlines have y growing upwards, hence the minus. The point is converted as a SIZE so that
// only the scale of the mapping applies and not its origin. With a 1:1 mapping, px = 100 and py =
// 50, the point (10, 20) becomes (110, 30).
void DecoratedTextPasses::OutlineToLogical(CDC* dc, POINT* points, int count, int px, int py) {
    for (int i = 0; i < count; ++i) {
        SIZE s{points[i].x, -points[i].y};
        dc->DPtoLP(&s);
        points[i] = {s.cx + px, s.cy + py};
    }
}

void DecoratedTextPasses::GetFillGradient(DecoratedTextRenderer& r, TextGradientRecord& out,
                                          BOOL shadow, WORD mirror) {
    const TextDecorationBlock& d = r.Part().Decoration();
    const TextFillRecord& f = shadow ? d.shadowFill : d.letterFill;
    out.leading = 1;
    out.kind = f.gradientKind;
    out.angle = f.gradientAngle;
    out.offsetX = f.gradientOffsetX;
    out.offsetY = f.gradientOffsetY;
    // The flag word and what follows it are two ints and a short of the stored record.
    std::memcpy(&out.flags, &f.extra[0], sizeof out.flags);
    std::memcpy(&out.flagsNext, &f.extra[2], sizeof out.flagsNext);
    out.value = f.extra[4];
    out.stopCount = f.stopCount;
    // All eight stop slots are copied whatever stopCount says, so unused slots carry over too.
    for (int i = 0; i < 8; ++i) {
        out.positions[i] = f.stopPositions[i];
        out.colours[i] = f.stopColours[i];
    }
    out.closing = f.repeatCount;
    const double angle = r.Part().Angle();
    // The part's own rotation is taken out of the gradient angle. The difference may leave the
    // range of one turn, for example 30 - 90 = -60, so it goes through NormalizeAngle360.
    if (angle != 0.0) {
        out.angle = NormalizeAngle360(out.angle - angle);
    }
    // Both mirror bits are cleared first, so that only the current mirror counts and not one
    // stored in the record. The bits cross over: mirror bit 1 sets 0x100 and mirror bit 0 sets
    // 0x200.
    out.flags &= ~0x300;
    if (mirror & 2) {
        out.flags |= 0x100;
    }
    if (mirror & 1) {
        out.flags |= 0x200;
    }
}

FillAttr DecoratedTextPasses::MakeGradientFill(const TextGradientRecord& g) {
    FillAttr f;
    f.type = 3;
    f.pattern = 0;
    f.colour1 = 0x000000;
    f.colour2 = 0xFFFFFF;
    GradientAttr& a = f.gradient;
    a.kind = g.kind;
    a.resolution = 256;
    // The sign flips between the record and the drawing attributes, so an angle copied straight
    // across would turn the gradient the other way.
    a.angle = -g.angle;
    a.centre = {g.offsetX, g.offsetY};
    a.stopCount = g.stopCount;
    for (int i = 0; i < 8; ++i) {
        a.positions[i] = g.positions[i];
        a.colours[i] = g.colours[i];
    }
    a.repeat = g.closing;
    // The flag word and what follows it go back as they were stored: two ints and a short.
    const auto value = static_cast<std::uint16_t>(g.value);
    // Ten bytes are written from waveFlags onwards, running into the members behind it. This
    // relies on those members following without gaps in the order flags, next int, short;
    // reordering GradientAttr would break it.
    auto* tail = reinterpret_cast<unsigned char*>(&a.waveFlags);
    std::memcpy(tail, &g.flags, 4);
    std::memcpy(tail + 4, &g.flagsNext, 4);
    std::memcpy(tail + 8, &value, 2);
    return f;
}

void DecoratedTextPasses::FillStraightGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                             const GlyphTransform& t, RECT* measure) {
    DecoratedTextPart& part = r.Part();
    FillPass pass(r, dc, shadow, t);
    LayoutUpright(r, dc, 0);
    pass.SelectFont(part.Angle());
    const DRect& frame = pass.Frame();
    DRect grown = frame;
    r.InflateByMargins(dc, grown);
    CRgn clip;
    if (part.Angle() != 0.0) {
        DPoint corners[4];
        // A turned frame needs a polygon clip. The corners are mirrored like the glyphs, about the
        // centre in absolute coordinates: with cx = 100 a corner at x = 30 moves to 170.
        RotatedRectCorners(t.angle, grown.left, grown.top, grown.right, grown.bottom, corners);
        const double cx = frame.left + t.centreX;
        const double cy = frame.top + t.centreY;
        POINT pts[4];
        for (int i = 0; i < 4; ++i) {
            if (t.mirror & 1) {
                corners[i].x = 2.0 * cx - corners[i].x;
            }
            if (t.mirror & 2) {
                corners[i].y = 2.0 * cy - corners[i].y;
            }
            pts[i] = {TruncateToInt(corners[i].x), TruncateToInt(corners[i].y)};
        }
        dc->LPtoDP(pts, 4);
        clip.CreatePolygonRgn(pts, 4, ALTERNATE);
    } else {
        POINT pts[2] = {{TruncateToInt(grown.left), TruncateToInt(grown.top)},
                        {TruncateToInt(grown.right), TruncateToInt(grown.bottom)}};
        dc->LPtoDP(pts, 2);
        clip.CreateRectRgn(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    }
    // Clip regions are in device coordinates, hence the LPtoDP calls above. The DC works with a
    // copy, so the region can be deleted straight away.
    dc->SelectClipRgn(&clip, RGN_AND);
    clip.DeleteObject();
    for (int line = 0; line < LineCount(r); ++line) {
        EachLineCharacter(r, line, [&](int k, UINT code, const BYTE*, int) {
            pass.AddGlyph(code, r.GetGlyphPosition(dc, line, k, TRUE, shadow, &t, FALSE, 0.0, 0.0));
        });
        if (Underlined(r, shadow)) {
            pass.AddUnderline(line);
        }
    }
    pass.Paint(measure, true);
}

void DecoratedTextPasses::FillArchGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                         const GlyphTransform& t, RECT* measure) {
    FillPass pass(r, dc, shadow, t);
    LayoutArch(r, dc);
    ClipToArcWedge(r, dc);
    // The character walk supplies each glyph's origin, so this pass only collects outlines; it
    // adds no underlines.
    EachArchCharacter(r, dc, TRUE, shadow, t, [&](UINT code, const BYTE*, int, const DPoint& p) {
        pass.AddGlyph(code, p);
    });
    pass.Paint(measure, false);
}

void DecoratedTextPasses::FillEnvelopeGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                             const GlyphTransform& t, RECT* measure) {
    DecoratedTextPart& part = r.Part();
    FillPass pass(r, dc, shadow, t);
    // The font is selected without rotation, unlike in the straight and curved passes; the glyph
    // shapes come from the deform request instead.
    pass.SelectFont(0.0);
    part.LayoutText(dc, 0, 1);
    HenkeiRequest request;
    // The part of the request common to the whole text is filled once; inside the loop only the
    // character and its box are renewed, so one request serves every glyph in turn.
    BuildDeformRequest(r, dc, t, request, pass.Frame());
    const CHenkeiPrc prc;
    for (int line = 0; line < LineCount(r); ++line) {
        EachLineCharacter(r, line, [&](int k, UINT code, const BYTE*, int) {
            request.character = code;
            FillGlyphBox(r, dc, line, k, shadow, request);
            if (HGLOBAL block = prc.GetDeformedGlyph(request)) {
                pass.AddDeformedGlyph(block);
            }
        });
    }
    pass.Paint(measure, false);
}

void DecoratedTextPasses::FillCurvedLineGlyphs(DecoratedTextRenderer& r, CDC* dc, BOOL shadow,
                                               const GlyphTransform& t, RECT* measure) {
    DecoratedTextPart& part = r.Part();
    FillPass pass(r, dc, shadow, t);
    LayoutUpright(r, dc, 1);
    pass.SelectFont(part.Angle());
    int kind = 0;
    // The kind handed back here must go on to PlaceOnCurve, so the curves have to be prepared
    // before any offset is computed. There may be no more curves than layout lines, because both
    // are indexed by the same line number.
    const std::vector<CurvedLine> curves = PrepareCurvedLines(r, dc, t, pass.Frame(), &kind);
    for (int line = 0; line < static_cast<int>(curves.size()); ++line) {
        const CurvedLine& c = curves[static_cast<size_t>(line)];
        const std::vector<double> offsets = PlaceOnCurve(r, line, c, kind);
        const double cross = part.Layout().lines[static_cast<size_t>(line)].cross;
        EachLineCharacter(r, line, [&](int k, UINT code, const BYTE*, int) {
            // The last argument replaces the line's cross value by the curve's and adds the
            // character's offset: d[2] = 40, cross = 25 and an offset of 3 give 18.
            pass.AddGlyph(code,
                          r.GetGlyphPosition(dc, line, k, TRUE, shadow, &t, FALSE, c.d[0] + c.d[1],
                                             c.d[2] - cross + offsets[static_cast<size_t>(k)]));
        });
        if (Underlined(r, shadow)) {
            pass.AddUnderline(line);
        }
    }
    pass.Paint(measure, false);
}
