// Drawing of the plain text part: the shadow layer, the letters as text or as glyph outlines,
// letters filled with a gradient, outlines and underlines, turned and mirrored with the frame.
#include "engine/Geometry.h"
#include "engine/VxFDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "text/VxTextParts.h"
#include "texteffects/TTBezier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Lines in the text buffer end at this byte. The loops step by whole characters, so a trail byte
// is never compared with it.
constexpr BYTE kLineBreak = 0x0A;

// Indexed by the stored hatch number, 0 to 5, so the order is part of the stored format;
// CreateFillBrush clamps the number before it looks here.
constexpr int kHatches[6] = {HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL,
                             HS_FDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};

// The size of one device unit in logical units, along x and y.
DPoint DeviceUnit(CDC* dc) {
    // DPtoLP works in whole numbers, so a single device unit could round to nothing. Measured over
    // 10000 units, a unit of 0.25 comes out as 2500 and divides back to 0.25.
    POINT p[2] = {{0, 0}, {10000, 10000}};
    dc->DPtoLP(p, 2);
    // The subtraction removes the window and viewport origins. The sign stays, so an axis that
    // runs the other way gives a negative unit.
    return {(p[1].x - p[0].x) / 10000.0, (p[1].y - p[0].y) / 10000.0};
}

// The box of the closed path's points in logical units; a curve lies within its control points.
RECT ClosedPathBox(const CDC& dc) {
    // With a size of 0 GetPath only reports how many points there are, which sizes the two arrays.
    // The path must have been ended and not yet been used up by a fill, a stroke or a clip.
    const int count = dc.GetPath(nullptr, nullptr, 0);
    // An error gives -1 and an empty path gives 0; both end as an empty box.
    if (count <= 0) {
        return RECT{};
    }
    std::vector<POINT> points(static_cast<std::size_t>(count));
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    dc.GetPath(points.data(), types.data(), count);
    return PointsBoundingRect(points.data(), count);
}

} // namespace

// Turns the gradient with letters mirrored by AddGlyphContours. Bit 1 of flips mirrors left and
// right, bit 2 top and bottom. Kinds 0 and 3 have their angle reflected, kinds 1 to 3 their
// centre, and a kind outside 1 to 3 counts as 0.
TextGradient MirrorTextGradient(const TextGradient& gradient, int flips) {
    TextGradient g = gradient;
    const bool h = (flips & 1) != 0;
    const bool v = (flips & 2) != 0;
    const int kind = g.kind >= 1 && g.kind <= 3 ? g.kind : 0;
    if (kind == 0 || kind == 3) {
        if (h) {
            // An angle of 30 becomes 150 here. If the vertical mirror follows, 150 becomes 210,
            // which is 30 and a half turn, as two mirrors should give.
            g.angle = NormalizeAngle360(180.0 - g.angle);
        }
        if (v) {
            g.angle = NormalizeAngle360(360.0 - g.angle);
        }
    }
    if (kind != 0) {
        if (h) {
            // The centre is a percentage of the box, so 30 from the left becomes 70.
            g.centreX = 100.0 - g.centreX;
        }
        if (v) {
            g.centreY = 100.0 - g.centreY;
        }
    }
    return g;
}

// Copies the stored gradient into the fill record that CVxFDC takes. The angle changes its sign on
// the way, so any mirroring must be done before this call.
FillAttr MakeTextGradientFill(const TextGradient& g, bool printer) {
    FillAttr fill;
    fill.type = 3;
    fill.pattern = 0;
    fill.colour1 = RGB(0, 0, 0);
    fill.colour2 = RGB(255, 255, 255);
    fill.gradient.kind = g.kind >= 1 && g.kind <= 3 ? g.kind : 0;
    fill.gradient.resolution = printer ? 256 : 64;
    fill.gradient.angle = -g.angle;
    fill.gradient.centre = {g.centreX, g.centreY};
    fill.gradient.repeat = g.param1;
    fill.gradient.waveFlags = static_cast<std::uint16_t>(g.param2);
    fill.gradient.parameterA = static_cast<std::uint16_t>(g.param3);
    // The colour and position arrays hold eight entries. The clamp keeps a damaged count from
    // sending a reader past them, while the loop below copies all eight whatever the count.
    fill.gradient.stopCount = std::clamp(g.stopCount, 0, 8);
    for (int i = 0; i < 8; ++i) {
        fill.gradient.colours[i] = g.stopColours[i];
        fill.gradient.positions[i] = g.stopPositions[i];
    }
    return fill;
}

// Draws in coordinates that start at the frame's top left corner. The mapping mode is replaced for
// that and put back by RestoreDC, and the text buffer is open only as long as the drawing needs
// it.
void CVxTextParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    if ((!IsVisible() && !dc->IsPrinting()) || m_pointCount < 2) {
        return;
    }
    const DRect box = GetFrameBox();
    // Frames from a file may lie anywhere a double can: nothing that far out is drawn.
    constexpr double kFar = 1e8;
    // The test is written as a negated "all are near" because each comparison with a NaN is false,
    // so a NaN edge is refused too. It also keeps the casts to int below within range.
    if (!(std::abs(box.left) < kFar && std::abs(box.top) < kFar && std::abs(box.right) < kFar &&
          std::abs(box.bottom) < kFar)) {
        return;
    }
    const int left = static_cast<int>(box.left);
    const int top = static_cast<int>(box.top);
    // One square of the longer side serves both axes, so a frame with one flat side still gives
    // extents that are not zero.
    const int side =
        std::max(static_cast<int>(box.right) - left, static_cast<int>(box.bottom) - top);
    if (side <= 0) {
        return;
    }
    POINT device[2] = {{left, top}, {left + side, top + side}};
    // The corners must be converted while the caller's mapping is still selected; after SetMapMode
    // they would mean something else.
    dc->LPtoDP(device, 2);
    dc->SaveDC();
    // The window and viewport extents below count only in a mode that accepts them, so the mode
    // comes first. For a frame from (100, 200) to (400, 260) the square is 300 wide, and the new
    // (0, 0) falls where (100, 200) was, at the same scale.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(side, side);
    dc->SetViewportOrg(device[0].x, device[0].y);
    dc->SetViewportExt(device[1].x - device[0].x, device[1].y - device[0].y);
    // True only when this call opened the buffer. A buffer that was open before belongs to the
    // caller and stays open.
    const bool opened = OpenEditBuffer() != 0;
    if (m_buffer && m_buffer->byteCount > 0) {
        dc->SetBkMode(TRANSPARENT);
        // The centre is half the frame's size, because the origin now lies at the frame's corner.
        // Without text this is not reached, which lets DrawTextLayer read the style of byte 0.
        DrawText(dc, (box.right - box.left) / 2.0, (box.bottom - box.top) / 2.0,
                 m_angle * std::numbers::pi / 180.0, m_flips & 3);
    }
    if (opened) {
        // Drawing only reads the text: its stored block stands as it is.
        ReleaseUnchangedBuffer();
    }
    dc->RestoreDC(-1);
}

// Paints from back to front: shadows, then letter fills, then outlines and underlines. With a
// gradient the fill comes from DrawGradientText, and a second layer without fill adds the outlines
// and underlines on top.
void CVxTextParts::DrawText(CDC* dc, double cx, double cy, double angle, int flips) {
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    const COLORREF background = dc->GetBkColor();
    DrawTextLayer(dc, true, true, cx, cy, angle, flips);
    // Hatched shadows change the background colour, so it is put back before the letters are
    // drawn.
    dc->SetBkColor(background);
    dc->SelectStockObject(NULL_BRUSH);
    dc->SelectStockObject(NULL_PEN);
    if (m_gradient.on != 0) {
        DrawGradientText(dc, cx, cy, angle, flips);
        DrawTextLayer(dc, false, false, cx, cy, angle, flips);
    } else {
        DrawTextLayer(dc, true, false, cx, cy, angle, flips);
    }
    dc->SetBkColor(background);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Decides between TextOut and glyph outlines. TextOut can neither mirror, hatch nor outline a
// letter, so only unmirrored letters without those effects go through it. A layer without fill
// takes the outlines too, since TextOut would colour the letters.
bool CVxTextParts::NeedsOutlinePath(const CharStyle& style, bool shadow, bool fill, int flips) {
    if (flips != 0) {
        return true;
    }
    const int type = shadow ? style.shadowFillType : style.letterFillType;
    const bool outline = !shadow && style.outlineOn != 0;
    if (type == 2) {
        return true;
    }
    if ((type == 0 || type == 1) && outline) {
        return true;
    }
    return !fill;
}

// Returns null for a style without outline, which leaves the stock null pen selected. A width that
// rounds to 0 still draws, as GDI makes such a pen one pixel wide.
std::unique_ptr<CPen> CVxTextParts::CreateOutlinePen(const CharStyle& style) const {
    if (style.outlineOn == 0) {
        return nullptr;
    }
    const int width = RoundHalfAway(ConvertSizeUnit(m_unitsPerInch, 1, style.outlineWidth));
    return std::make_unique<CPen>(PS_SOLID, width, style.outlineColour);
}

// Type 1 is a plain colour and type 2 a hatch. Other types give null, so the stock null brush
// stays and the inside of the letter is left unpainted.
std::unique_ptr<CBrush> CVxTextParts::CreateFillBrush(const CharStyle& style, bool shadow) {
    const int type = shadow ? style.shadowFillType : style.letterFillType;
    const COLORREF colour = shadow ? style.shadowColour : style.letterColour;
    if (type == 1) {
        return std::make_unique<CBrush>(colour);
    }
    if (type == 2) {
        const int pattern = shadow ? style.shadowHatch : style.letterHatch;
        return std::make_unique<CBrush>(kHatches[std::clamp(pattern, 0, 5)], colour);
    }
    return nullptr;
}

// Moves a character across its line: alignment 0 puts it at the far edge, 1 in the middle, and
// other values leave it where it is. In vertical text across means along x, towards the left.
void CVxTextParts::OffsetCharInLine(double& x, double& y, double thickness, double size,
                                    const TEXTMETRIC& tm, bool outline) const {
    const int cross = m_settings.crossAlignment;
    if (cross != 0 && cross != 1) {
        return;
    }
    double e = 0.0;
    if (outline) {
        // Outlines start at the baseline, text at the top of its cell. With thickness 100, size
        // and height 40 and descent 8, alignment 0 gives 92 here and 60 for text; the difference
        // of 32 is the ascent, so both land at the same height.
        e = (cross == 1 ? (thickness + size) / 2.0 : thickness) - tm.tmDescent;
    } else if (IsHorizontal()) {
        e = cross == 1 ? (thickness - tm.tmHeight) / 2.0 : thickness - tm.tmHeight;
    } else {
        e = cross == 1 ? (thickness - size) / 2.0 : thickness - size;
    }
    if (IsHorizontal()) {
        y += e;
    } else {
        x -= e;
    }
}

// The text layer keeps what it selected so that a change of style can replace it.
struct CVxTextParts::LayerState {
    CDC* dc = nullptr;
    // The font that was selected before the layer's first own font; it is set once and goes back
    // into the DC when DrawTextLayer ends.
    CFont* oldFont = nullptr;
    // Font, pen and brush are selected into the DC while held here, so they must be deselected
    // before they are replaced or destroyed.
    std::unique_ptr<CFont> font;
    std::unique_ptr<CPen> pen;
    std::unique_ptr<CBrush> brush;
    TEXTMETRIC tm{};
    // No style has index -1.
    int style = -1;
    double size = 0.0;
    bool outline = false;
    // Set when letters have no fill but would otherwise go through TextOut.
    bool notText = false;
};

// Makes the DC ready for one style: font, metrics, pen, brush and colours. The drawing loops call
// it only when the style index changes, since building a font for each character would be slow.
void CVxTextParts::SelectLayerStyle(LayerState& state, int index, bool fill, bool shadow,
                                    double angle, int flips) {
    CDC* dc = state.dc;
    const CharStyle& style = m_buffer->styles[index];
    state.style = index;
    state.size = GetCharCrossSize(style);
    auto font = std::make_unique<CFont>();
    CreateStyleFont(dc, *font, style, angle);
    // A face that is not installed leaves the font in place, which must then stay alive.
    if (font->GetSafeHandle() != nullptr) {
        CFont* old = dc->SelectObject(font.get());
        if (state.oldFont == nullptr) {
            state.oldFont = old;
        }
        // The move releases the previous font only now, when the new one has already taken its
        // place in the DC.
        state.font = std::move(font);
    }
    // Read after the font is selected, so the metrics fit the font that will draw, even when the
    // previous one stayed.
    dc->GetTextMetrics(&state.tm);
    state.outline = NeedsOutlinePath(style, shadow, fill, flips);
    state.notText = false;
    // The stock objects go in first because GDI must not lose a pen or brush that is still
    // selected; the two resets below delete the old ones.
    dc->SelectStockObject(NULL_PEN);
    dc->SelectStockObject(NULL_BRUSH);
    state.pen.reset();
    state.brush.reset();
    if (state.outline) {
        if (!shadow) {
            state.pen = CreateOutlinePen(style);
            if (state.pen) {
                dc->SelectObject(state.pen.get());
            }
        }
        if (fill) {
            state.brush = CreateFillBrush(style, shadow);
            if (state.brush) {
                dc->SelectObject(state.brush.get());
                // In OPAQUE mode GDI paints the gaps between hatch lines in the background colour;
                // in TRANSPARENT mode they would show what lies beneath.
                dc->SetBkColor(shadow ? style.shadowHatchBack : style.letterHatchBack);
                dc->SetBkMode(OPAQUE);
            }
        }
        return;
    }
    dc->SetTextColor(shadow ? style.shadowColour : style.letterColour);
    dc->SetBkMode(TRANSPARENT);
    // TextOut would paint the letter even with fill type 0. Sent through DrawGlyphPath with the
    // null pen and null brush, it leaves no mark.
    state.notText = (shadow ? style.shadowFillType : style.letterFillType) == 0;
}

// Draws each character of each line once, either as shadows or as letters, and gathers the
// underline position on the way. The buffer must be open and hold at least one byte.
void CVxTextParts::DrawTextLayer(CDC* dc, bool fill, bool shadow, double cx, double cy,
                                 double angle, int flips) {
    const TextEditBuffer& b = *m_buffer;
    const double frameWidth = GetFrameBox().right - GetFrameBox().left;
    LayerState state;
    state.dc = dc;
    SelectLayerStyle(state, b.styleIndex[0], fill, shadow, angle, flips);
    for (int l = 0; l < b.lineCount; ++l) {
        const TextLineRecord& line = b.lines[l];
        const double thickness = line.thickness;
        // Columns of vertical text run from the right edge inwards: in a frame 300 wide, a column
        // at position 40 starts at x = 260.
        const double x0 = IsHorizontal() ? line.offset : frameWidth - line.position;
        const double y0 = IsHorizontal() ? line.position : line.offset;
        // A start value that each real position beats. If it is still there after the line, no
        // character was drawn.
        double underline = IsHorizontal() ? -std::numeric_limits<double>::max()
                                          : std::numeric_limits<double>::max();
        const std::size_t end = std::size_t{line.firstByte} + line.byteCount;
        for (std::size_t j = line.firstByte; j < end && b.text[j] != kLineBreak;) {
            const int length = CharLength(j, end);
            // A double-byte character puts its first byte in the high half, so 0x82 and 0xA0 give
            // 0x82A0.
            const UINT code = length == 2 ? b.text[j] * 256u + b.text[j + 1] : b.text[j];
            const int index = b.styleIndex[j];
            // Skipped before the style is selected, so no font is built for characters that cast
            // no shadow.
            if (shadow && b.styles[index].shadowOn == 0) {
                j += length;
                continue;
            }
            if (index != state.style) {
                SelectLayerStyle(state, index, fill, shadow, angle, flips);
            }
            const CharStyle& style = b.styles[index];
            double x = x0;
            double y = y0;
            if (shadow) {
                // Shadow offsets are percentages of the character size: 10 at size 240 moves the
                // shadow by 24.
                x += style.shadowOffsetX * state.size / 100.0;
                y += style.shadowOffsetY * state.size / 100.0;
            }
            (IsHorizontal() ? x : y) += b.positions[j];
            OffsetCharInLine(x, y, thickness, state.size, state.tm, state.outline);
            if (!shadow) {
                // Half the descent below the baseline in both cases. Text counts from the top of
                // its cell: with height 40 and ascent 32 this is 36, which is the ascent plus half
                // the descent of 8.
                const double below = state.outline ? state.tm.tmDescent / 2.0
                                                   : (state.tm.tmHeight + state.tm.tmAscent) / 2.0;
                // The outermost position wins, so one straight underline clears the largest
                // character of the line.
                underline = IsHorizontal() ? std::max(underline, y + below)
                                           : std::min(underline, x - below);
            }
            DPoint origin{x, y};
            if (angle != 0.0) {
                // Only the starting point is turned here; the letter itself turns through its
                // font, which was created with the same angle. Mirroring is left to
                // AddGlyphContours.
                RotatePoint(angle, cx, cy, origin);
            }
            if (state.outline || state.notText) {
                DrawGlyphPath(dc, code, origin.x, origin.y, cx, cy, angle, flips, style);
            } else {
                dc->TextOut(RoundHalfAway(origin.x), RoundHalfAway(origin.y),
                            reinterpret_cast<const char*>(&b.text[j]), length);
            }
            j += length;
        }
        // A line without drawn characters is left out, which also keeps DrawUnderlines from
        // reading a position for a line that has none.
        if (!shadow && std::abs(underline) != std::numeric_limits<double>::max()) {
            DrawUnderlines(dc, l, underline, cx, cy, angle, flips);
        }
    }
    // The layer's font must leave the DC before state goes out of scope and destroys it.
    if (state.oldFont != nullptr) {
        dc->SelectObject(state.oldFont);
    }
    dc->SelectStockObject(NULL_PEN);
    dc->SelectStockObject(NULL_BRUSH);
}

// Adds one letter to the path that is open in the DC. Each point is scaled, slanted and then
// mirrored. Returns false when there are no contours, as for a space.
bool CVxTextParts::AddGlyphContours(CDC* dc, UINT code, double ox, double oy, double cx, double cy,
                                    double angle, int flips, const CharStyle& style) {
    CTTBezier bezier;
    BezierContour* contour = nullptr;
    const int count = bezier.LoadGlyph(dc, code, &contour);
    if (count == 0) {
        return false;
    }
    const int x0 = RoundHalfAway(ox);
    const int y0 = RoundHalfAway(oy);
    const DPoint unit = DeviceUnit(dc);
    const bool slant = (style.styleBits & kStyleItalic) != 0 && style.customSlant == 1;
    const double k = std::tan(-style.slantAngle * std::numbers::pi / 180.0);
    const double sa = std::sin(angle);
    const double ca = std::cos(angle);
    std::vector<POINT> points;
    // The contours follow each other in memory owned by bezier, so the walk must end before
    // FreeBuffer.
    for (int c = 0; c < count; ++c, contour = const_cast<BezierContour*>(contour->Next())) {
        points.resize(static_cast<std::size_t>(contour->count));
        for (int i = 0; i < contour->count; ++i) {
            // Glyph units are device units with y up; the offsets are wanted in logical units.
            double x = x0 + contour->points[i].x * unit.x;
            double y = y0 - contour->points[i].y * unit.y;
            if (slant) {
                // The slant runs along the turned baseline, in proportion to the distance from it.
                // Unturned, with a slant of 14 degrees, a point 100 above the baseline gets m =
                // 0.249 * 100 and moves right by 25.
                const double m = k * (sa * (x - x0) + ca * (y - y0));
                x += RoundHalfAway(ca * m);
                y -= RoundHalfAway(sa * m);
            }
            if ((flips & 1) != 0) {
                // Reflects about the frame's centre: with cx = 150, x = 100 becomes 200. Coming
                // after the slant, it makes the lean mirror as well.
                x = 2 * cx - x;
            }
            if ((flips & 2) != 0) {
                y = 2 * cy - y;
            }
            points[static_cast<std::size_t>(i)] = {RoundHalfAway(x), RoundHalfAway(y)};
        }
        // PolyBezier takes one starting point and three more for each curve. CloseFigure then
        // joins the ends, so that the outline has no gap and the next contour starts on its own.
        dc->PolyBezier(points.data(), contour->count);
        dc->CloseFigure();
    }
    bezier.FreeBuffer();
    return true;
}

// Each letter gets a path of its own, because StrokeAndFillPath uses the pen and brush selected at
// that moment and then discards the path.
void CVxTextParts::DrawGlyphPath(CDC* dc, UINT code, double ox, double oy, double cx, double cy,
                                 double angle, int flips, const CharStyle& style) {
    dc->BeginPath();
    const bool any = AddGlyphContours(dc, code, ox, oy, cx, cy, angle, flips, style);
    dc->EndPath();
    if (any) {
        dc->StrokeAndFillPath();
    } else {
        dc->AbortPath();
    }
}

// Collects all the letters in one path, makes that the clip and paints a single gradient rectangle
// through it, so the colours run across the whole text instead of starting again at each letter.
// Returns 1 when it painted, 0 when the path or the clip failed.
int CVxTextParts::DrawGradientText(CDC* dc, double cx, double cy, double angle, int flips) {
    const TextEditBuffer& b = *m_buffer;
    const double frameWidth = GetFrameBox().right - GetFrameBox().left;
    dc->SaveDC();
    LayerState state;
    state.dc = dc;
    // Without fill NeedsOutlinePath is always true. While the path is recorded only the font and
    // its metrics matter, not the pen.
    SelectLayerStyle(state, b.styleIndex[0], false, false, angle, flips);
    // Letters drawn small through the clip keep their thin strokes.
    dc->SetPathDropoutControl(TRUE);
    if (!dc->BeginPath()) {
        dc->RestoreDC(-1);
        return 0;
    }
    for (int l = 0; l < b.lineCount; ++l) {
        const TextLineRecord& line = b.lines[l];
        const std::size_t end = std::size_t{line.firstByte} + line.byteCount;
        for (std::size_t j = line.firstByte; j < end && b.text[j] != kLineBreak;) {
            const int length = CharLength(j, end);
            const UINT code = length == 2 ? b.text[j] * 256u + b.text[j + 1] : b.text[j];
            const int index = b.styleIndex[j];
            if (index != state.style) {
                SelectLayerStyle(state, index, false, false, angle, flips);
            }
            double x = IsHorizontal() ? line.offset : frameWidth - line.position;
            double y = IsHorizontal() ? line.position : line.offset;
            (IsHorizontal() ? x : y) += b.positions[j];
            // The last argument asks for baseline positions. They must match those of
            // DrawTextLayer, or the outlines drawn afterwards would not lie on the gradient
            // letters.
            OffsetCharInLine(x, y, line.thickness, state.size, state.tm, true);
            DPoint origin{x, y};
            if (angle != 0.0) {
                RotatePoint(angle, cx, cy, origin);
            }
            AddGlyphContours(dc, code, origin.x, origin.y, cx, cy, angle, flips, b.styles[index]);
            j += length;
        }
    }
    dc->EndPath();
    // The gradient spans the whole text, but only the pixels the device and its clip let through
    // are worked out: a text far larger than the page would otherwise be rasterised whole.
    const RECT box = ClosedPathBox(*dc);
    // Selecting the path as clip uses it up, which is why its box is read before. RGN_AND narrows
    // the clip already set instead of replacing it.
    if (!dc->SelectClipPath(RGN_AND)) {
        dc->AbortPath();
        dc->RestoreDC(-1);
        return 0;
    }
    const FillAttr fill =
        MakeTextGradientFill(MirrorTextGradient(m_gradient, flips), dc->IsPrinting() != FALSE);
    int filled = 0;
    {
        // The inner block ends the life of fdc before RestoreDC changes the DC it draws on.
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        const DPoint centre{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
        fdc.DrawRotatedRect(box.left, box.top, box.right, box.bottom, 0.0, centre);
        filled = 1;
    }
    dc->RestoreDC(-1);
    return filled;
}

// Joins neighbouring underlined characters of one colour into runs and paints each run as one bar,
// so there are no seams between letters.
void CVxTextParts::DrawUnderlines(CDC* dc, int lineIndex, double position, double cx, double cy,
                                  double angle, int flips) {
    const TextEditBuffer& b = *m_buffer;
    const TextLineRecord& line = b.lines[lineIndex];
    const double band = line.thickness * 0.06;
    const std::size_t first = line.firstByte;
    const std::size_t end = first + line.byteCount;
    const double limit = b.positions[first] + line.offset + line.extent;
    bool inRun = false;
    double runStart = 0.0;
    double runEnd = 0.0;
    COLORREF runColour = 0;
    const auto flush = [&] {
        if (inRun) {
            FillUnderlineRun(dc, runStart, runEnd, position, band, runColour, cx, cy, angle, flips);
        }
        inRun = false;
    };
    for (std::size_t j = first; j < end && b.text[j] != kLineBreak;) {
        const int length = CharLength(j, end);
        const CharStyle& style = b.styles[b.styleIndex[j]];
        const std::size_t next = j + static_cast<std::size_t>(length);
        // A run ends at a character without underline or with another colour; in the second case
        // the code below starts a new run at once.
        if ((style.styleBits & kStyleUnderline) == 0 ||
            (inRun && style.letterColour != runColour)) {
            flush();
        }
        if ((style.styleBits & kStyleUnderline) != 0) {
            if (!inRun) {
                inRun = true;
                runStart = b.positions[j] + line.offset;
                runColour = style.letterColour;
            }
            // Inside the line a run reaches to the next character's start, covering the gap
            // between them. The last character has no successor, so its own advance gives the end,
            // cut off at the line's extent.
            const bool last = next >= end || b.text[next] == kLineBreak;
            const double along = IsHorizontal() ? b.advances[j] : SizeInWorld(style);
            runEnd = (last ? b.positions[j] + along : b.positions[next]) + line.offset;
            runEnd = std::min(runEnd, limit);
        }
        j = next;
    }
    // A run that lasts to the end of the line is still open here.
    flush();
}

void CVxTextParts::FillUnderlineRun(CDC* dc, double start, double end, double position, double band,
                                    COLORREF colour, double cx, double cy, double angle,
                                    int flips) {
    DPoint corners[4];
    if (IsHorizontal()) {
        // The far edge is counted in: position 230 with a band of 12 covers 230 to 241.
        RectToCorners(start, position, end, position + band - 1, corners);
    } else {
        RectToCorners(position - band, start, position - 1, end, corners);
    }
    // Turns first and mirrors second, in the same order as the letters, so the bar stays under
    // them.
    const auto place = [&](DPoint& p) {
        if (angle != 0.0) {
            RotatePoint(angle, cx, cy, p);
        }
        if ((flips & 1) != 0) {
            p.x = 2 * cx - p.x;
        }
        if ((flips & 2) != 0) {
            p.y = 2 * cy - p.y;
        }
    };
    // Whole degrees decide, so 90.3 counts as a quarter turn and gets the plain rectangle, while
    // 45 takes the polygon below.
    const int degrees = RoundHalfAway(angle * 180.0 / std::numbers::pi);
    if (degrees % 90 == 0) {
        DPoint a = corners[0];
        DPoint c = corners[2];
        place(a);
        place(c);
        // Turns and mirrors can exchange the two corners, so they are sorted again, and once more
        // after LPtoDP, as an axis may run the other way.
        POINT r[2] = {{RoundHalfAway(std::min(a.x, c.x)), RoundHalfAway(std::min(a.y, c.y))},
                      {RoundHalfAway(std::max(a.x, c.x)), RoundHalfAway(std::max(a.y, c.y))}};
        dc->LPtoDP(r, 2);
        // However thin, an underline shows as at least one device pixel.
        RECT device{std::min(r[0].x, r[1].x), std::min(r[0].y, r[1].y), std::max(r[0].x, r[1].x),
                    std::max(r[0].y, r[1].y)};
        device.right = std::max(device.right, device.left + 1);
        device.bottom = std::max(device.bottom, device.top + 1);
        dc->SaveDC();
        // The rectangle is already in device pixels; with MM_TEXT and zero origins FillRect takes
        // it unchanged.
        dc->SetMapMode(MM_TEXT);
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        CBrush brush(colour);
        dc->FillRect(&device, &brush);
        dc->RestoreDC(-1);
        return;
    }
    for (DPoint& p : corners) {
        place(p);
    }
    FillAttr fill;
    fill.type = 1;
    fill.colour1 = colour;
    CVxFDC fdc(dc->GetSafeHdc());
    fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
    fdc.DrawPolygon(corners, 4, 0.0);
}
