// Deformation mode 0: the laid-out lines drawn straight, turned and mirrored with the part, and
// the placement and underline the other modes share.
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// FIXED stores its fraction before its whole part, so {0, 1} is 1.0.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

constexpr UINT kLineFeed = 10;
constexpr UINT kTab = 9;

// Flag value 1 mirrors x about cx and 2 mirrors y about cy: with cx = 50, x = 30 becomes 70.
void MirrorPoint(DPoint& p, double cx, double cy, WORD flags) {
    if (flags & 1) {
        p.x = 2.0 * cx - p.x;
    }
    if (flags & 2) {
        p.y = 2.0 * cy - p.y;
    }
}

} // namespace

// Finds the k-th character by stepping from the line's first byte, since characters take one or
// two bytes in code page 932. Returns the byte length, or 0 past the line's end or for a bad line
// index, in which case *code and bytes are left as they were. A pair gives the lead byte high:
// 0x82, 0xA0 becomes 0x82A0.
int DecoratedTextRenderer::GetLayoutChar(int line, int k, UINT* code, BYTE bytes[2]) const {
    const TextLayoutArea& area = m_part.Layout();
    if (line < 0 || static_cast<size_t>(line) >= area.lines.size()) {
        return 0;
    }
    const TextLayoutLine& l = area.lines[static_cast<size_t>(line)];
    const size_t end = std::min<size_t>(size_t{l.firstByte} + l.byteCount, area.text.size());
    size_t b = l.firstByte;
    for (int i = 0; i < k && b < end; ++i) {
        b += cp932::IsLeadByte(area.text[b]) ? 2 : 1;
    }
    if (b >= end) {
        return 0;
    }
    bytes[0] = area.text[b];
    // A lead byte cut off by the line's end is returned as a single byte.
    if (cp932::IsLeadByte(bytes[0]) && b + 1 < end) {
        bytes[1] = area.text[b + 1];
        *code = bytes[0] * 256u + bytes[1];
        return 2;
    }
    bytes[1] = 0;
    *code = bytes[0];
    return 1;
}

// Moves p from the line's edge to where drawing starts: the baseline for outlines, the top of the
// character cell for TextOut. With a line height of 24, a cell of 20 and a descent of 4 the shift
// is 20 or 4. In vertical text it goes left.
void DecoratedTextRenderer::AdjustGlyphBaseline(BOOL paths, double lineHeight, DPoint& p,
                                                const TEXTMETRIC& tm) const {
    const double d = lineHeight - (paths ? tm.tmDescent : tm.tmHeight);
    if (m_part.IsHorizontal()) {
        p.y += d;
    } else {
        p.x -= d;
    }
}

// Gives a character's place relative to the frame's corner; DrawStraightGlyphPass adds the frame
// itself for TextOut. The line must be a valid index, as it is not checked here. dx runs along the
// line and dy across it, so they swap axes in vertical text, where a larger cross lies further
// left.
DPoint DecoratedTextRenderer::GetGlyphPosition(CDC* dc, int line, int k, BOOL paths, BOOL shadow,
                                               const GlyphTransform* t, BOOL useExtent, double dx,
                                               double dy) const {
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const TextLayoutArea& area = m_part.Layout();
    const TextLayoutLine& l = area.lines[static_cast<size_t>(line)];
    const bool horizontal = m_part.IsHorizontal();
    DPoint p;
    if (horizontal) {
        p = {l.start + dx, l.cross + dy};
    } else {
        double width = 0.0;
        if (useExtent) {
            double height = 0.0;
            m_part.GetLayoutExtent(&width, &height);
        } else {
            const DRect frame = Frame();
            width = frame.right - frame.left;
        }
        p = {width - l.cross + dy, l.start + dx};
    }
    const size_t end = std::min<size_t>(size_t{l.firstByte} + l.byteCount, area.text.size());
    size_t b = l.firstByte;
    for (int i = 0; i < k && b < end; ++i) {
        b += cp932::IsLeadByte(area.text[b]) ? 2 : 1;
    }
    const TextDecorationBlock& d = m_part.Decoration();
    // Offsets are percentages of the text height: 10 at a height of 40 moves the shadow by 4. They
    // go in before the rotation, so the shadow's offset turns with the text.
    if (shadow && d.shadowOn) {
        const double h = TextHeight();
        p.x += h * d.shadowOffsetX / 100.0;
        p.y += h * d.shadowOffsetY / 100.0;
    }
    // positions is indexed by byte, not by character, hence the walk to b above.
    const double position = b < area.positions.size() ? area.positions[b] : 0.0;
    (horizontal ? p.x : p.y) += position;
    AdjustGlyphBaseline(paths, l.height, p, tm);
    if (t && t->angle != 0.0) {
        RotatePoints(t->angle, t->centreX, t->centreY, &p, 1);
    }
    return p;
}

void DecoratedTextRenderer::GetGlyphMetrics(GLYPHMETRICS* out, CDC* dc, int line, int k) const {
    UINT code = 0;
    BYTE bytes[2];
    GetLayoutChar(line, k, &code, bytes);
    *out = {};
    dc->GetGlyphOutline(code, GGO_METRICS, out, 0, nullptr, &kIdentity);
}

void DecoratedTextRenderer::DrawUnderline(CDC* dc, int line, BOOL paths,
                                          const GlyphTransform* t) const {
    const TextLayoutLine& l = m_part.Layout().lines[static_cast<size_t>(line)];
    const DPoint p0 = GetGlyphPosition(dc, line, 0, paths, FALSE, nullptr, FALSE, 0.0, 0.0);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const bool horizontal = m_part.IsHorizontal();
    // Both cases meet at the middle of the descent: with ascent 16 and descent 4, that is 2 below
    // the baseline or 18 below the cell's top.
    const double below = paths ? tm.tmDescent / 2.0 : (tm.tmHeight + tm.tmAscent) / 2.0;
    const double c = horizontal ? p0.y + below : p0.x - below;
    const double g = l.height * 0.06;
    DRect r = horizontal ? DRect{l.start, c, l.start + l.length, c + g}
                         : DRect{c - g, l.start, c, l.start + l.length};
    if (r.right - r.left == 0.0 || r.bottom - r.top == 0.0) {
        return;
    }
    bool turned = false;
    if (t) {
        const int a = RoundHalfAway(t->angle * 180.0 / std::numbers::pi);
        // Quarter turns, judged on whole degrees, keep the bar parallel to the axes, so two
        // corners suffice: 270 counts as one, 45 does not.
        turned = a % 360 % 90 != 0;
        if (!turned && (t->angle != 0.0 || (t->mirror & 3))) {
            DPoint corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            RotatePoints(t->angle, t->centreX, t->centreY, corners, 2);
            for (DPoint& p : corners) {
                MirrorPoint(p, t->centreX, t->centreY, t->mirror);
            }
            r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
            // A turn or mirror can swap the edges, and the widening below expects the smaller one
            // first.
            r.NormalizeRect();
        }
    }
    const DRect frame = Frame();
    POINT box[2] = {{TruncateToInt(r.left + frame.left), TruncateToInt(r.top + frame.top)},
                    {TruncateToInt(r.right + frame.left), TruncateToInt(r.bottom + frame.top)}};
    dc->LPtoDP(box, 2);
    // Keeps a thin bar visible: a width of 0 or 1 device units becomes 2 or 3.
    if (box[1].x - box[0].x < 2) {
        --box[0].x;
        ++box[1].x;
    }
    if (box[1].y - box[0].y < 2) {
        --box[0].y;
        ++box[1].y;
    }
    dc->DPtoLP(box, 2);
    POINT quad[4] = {
        {box[0].x, box[0].y}, {box[1].x, box[0].y}, {box[1].x, box[1].y}, {box[0].x, box[1].y}};
    // Other angles turn all four corners, and only after the widening, so the thickness is settled
    // while the bar is still upright.
    if (turned) {
        int count = 0;
        const DPoint* points = m_part.FramePoints(&count);
        const DPoint first = count > 0 ? points[0] : DPoint{};
        const double cx = first.x + t->centreX;
        const double cy = first.y + t->centreY;
        DPoint corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = {static_cast<double>(quad[i].x), static_cast<double>(quad[i].y)};
        }
        RotatePoints(t->angle, cx, cy, corners, 4);
        for (int i = 0; i < 4; ++i) {
            MirrorPoint(corners[i], cx, cy, t->mirror);
            quad[i] = {RoundHalfAway(corners[i].x), RoundHalfAway(corners[i].y)};
        }
    }
    const COLORREF colour = m_part.Decoration().letterFill.colour1;
    CPen pen(PS_SOLID, 0, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(quad, 4);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void DecoratedTextRenderer::DrawStraightGlyphPass(CDC* dc, BOOL paths, BOOL shadow, BOOL stroke,
                                                  const GlyphTransform& t, int joinKind) {
    GlyphDrawState state;
    SetupGlyphDrawState(state, dc, paths, shadow, stroke, joinKind, TRUE);
    // Outlining the letters' layered strokes is the pass's heaviest work: they are outlined all
    // at once, when every letter has its place.
    if (state.gdiplusPen && StrokesLayersAsOnePath()) {
        state.deferred.emplace();
    }
    {
        // The layout is measured with the unturned font, because GetGlyphPosition turns each
        // position itself; the font carrying the angle is selected afterwards for drawing.
        CFont upright;
        m_part.CreateTextFont(dc, upright, 0.0);
        CFont* old = dc->SelectObject(&upright);
        m_part.LayoutText(dc, 0, 0);
        dc->SelectObject(old);
    }
    CFont font;
    m_part.CreateTextFont(dc, font, m_part.Angle());
    CFont* oldFont = dc->SelectObject(&font);

    const DRect frame = Frame();
    // The clip is the frame grown by the margins, turned and mirrored with the part. Regions take
    // device coordinates, hence LPtoDP, and RGN_AND can only narrow the clip already set.
    DRect grown = frame;
    InflateByMargins(dc, grown);
    DPoint corners[4];
    RectToCorners(grown.left, grown.top, grown.right, grown.bottom, corners);
    const double cx = frame.left + t.centreX;
    const double cy = frame.top + t.centreY;
    if (t.angle != 0.0) {
        RotatePoints(t.angle, cx, cy, corners, 4);
    }
    POINT clip[4];
    for (int i = 0; i < 4; ++i) {
        MirrorPoint(corners[i], cx, cy, t.mirror);
        clip[i] = {TruncateToInt(corners[i].x), TruncateToInt(corners[i].y)};
    }
    dc->LPtoDP(clip, 4);
    CRgn region;
    region.CreatePolygonRgn(clip, 4, ALTERNATE);
    dc->SelectClipRgn(&region, RGN_AND);

    const TextDecorationBlock& d = m_part.Decoration();
    const int lines = static_cast<int>(m_part.Layout().lines.size());
    for (int line = 0; line < lines; ++line) {
        UINT code = 0;
        BYTE bytes[2];
        for (int k = 0;; ++k) {
            const int length = GetLayoutChar(line, k, &code, bytes);
            if (length == 0 || code == kLineFeed) {
                break;
            }
            if (code == kTab) {
                // A tab draws nothing but still counts in k, so the later characters keep their
                // places.
                continue;
            }
            const DPoint p = GetGlyphPosition(dc, line, k, paths, shadow, &t, FALSE, 0.0, 0.0);
            if (paths) {
                TextGlyphOutlinePass(dc, code, p.x, p.y, t, state);
            } else {
                dc->TextOut(RoundHalfAway(p.x + frame.left), RoundHalfAway(p.y + frame.top),
                            reinterpret_cast<LPCSTR>(bytes), length);
            }
        }
        // Only the plain fill pass underlines; the shadow and stroke passes would repeat the bar.
        if (!shadow && !stroke && (d.style & 4)) {
            DrawUnderline(dc, line, paths, &t);
        }
    }
    // Has to run before the state is restored, as the strokes collected in it are drawn here.
    DrawDeferredStrokes(dc, state);
    dc->SelectObject(oldFont);
    font.DeleteObject();
    RestoreGlyphDrawState(state, dc);
    region.DeleteObject();
}
