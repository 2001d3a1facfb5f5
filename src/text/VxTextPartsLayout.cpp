// The layout engine of the plain text part: fonts of the styles, measuring, Japanese line
// breaking, justification, alignment, line positions and the frame that follows the text.
#include "engine/FontList.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GlyphRecords.h"
#include "text/KinsokuRules.h"
#include "text/VxTextParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <numbers>

namespace {

// A break is a single byte that belongs to the line it closes: it is counted in that line's
// byteCount, but its advance is never added to the extent.
constexpr BYTE kLineBreak = 0x0A;
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// Where a character starts after one of advance previous that ended at end, with the letter
// spacing in percent of their mean advance: a negative spacing pulls it back by at most half
// the previous advance.
double SpacedStart(double end, double previous, double advance, double spacing) {
    // The sum of both advances over 200 is the percentage of their mean: an end of 100, advances
    // of 20 and 10 and a spacing of 10 give 101.5. At -100 the result would be 85, and the limit
    // below holds it at 90.
    const double d = spacing != 0.0 ? end + (previous + advance) * spacing / 200.0 : end;
    return std::max(d, end - previous / 2.0);
}

unsigned CodeLength(unsigned code) {
    return code > 0xFF ? 2 : 1;
}

} // namespace

// Turns a stored size into world units. Unit 0 counts 720 to the inch, that is tenths of a point,
// and unit 1 counts 254, tenths of a millimetre; a size in another unit is returned unchanged as
// world units already.
double ConvertSizeUnit(double unitsPerInch, int unit, double size) {
    switch (unit) {
    case 0:
        return unitsPerInch * size / 720.0;
    case 1:
        return unitsPerInch * size / 254.0;
    default:
        return size;
    }
}

// Builds the font for a style in the current writing direction, with angle in radians added to the
// direction of the line. If the face is not installed it returns early and leaves font as it was
// passed in.
void CVxTextParts::CreateStyleFont(CDC* dc, CFont& font, const CharStyle& style, double angle) {
    // The extra byte terminates a face name that fills its whole field.
    char name[sizeof style.faceName + 1] = {};
    std::memcpy(name, style.faceName, sizeof style.faceName);
    const ENUMLOGFONTA* entry = FontList::Installed(*dc).FindByName(name);
    if (entry == nullptr) {
        return;
    }
    const LOGFONT& lf = entry->elfLogFont;
    // No character is taller than this many world units (a metre); larger stored sizes are
    // drawn at it rather than overflowing the font's arithmetic.
    constexpr double kMaxHeight = 10000.0;
    int h = RoundHalfAway(std::min(SizeInWorld(style), kMaxHeight));
    // Japanese faces have a variant named with a leading "@", whose glyphs are turned for vertical
    // writing. It is asked for only when the text is vertical and the installed face has the
    // Japanese character set.
    const bool rotatedFace = !IsHorizontal() && lf.lfCharSet == SHIFTJIS_CHARSET;
    // Escapement is in tenths of a degree, so -900 turns the baseline a quarter turn clockwise and
    // the text runs down the page.
    const int escapementBase = IsHorizontal() ? 0 : -900;
    char face[LF_FACESIZE + 1] = {};
    std::snprintf(face, sizeof face, "%s%s", rotatedFace ? "@" : "", name);
    // From radians to tenths of a degree: pi / 2 becomes 900.
    const int a = RoundHalfAway(angle * 180.0 / std::numbers::pi * 10.0);
    const int weight = (style.styleBits & kStyleBold) != 0 ? FW_BOLD : FW_NORMAL;
    const BYTE italic = (style.styleBits & kStyleItalic) != 0 ? 1 : 0;
    int w = 0;
    // A changed width needs the face's natural width first. The trial font is created with width
    // 0, which lets GDI choose the normal proportions, and its average character width becomes the
    // base for the scaling.
    if (style.widthMode != 0) {
        CFont trial;
        trial.CreateFont(-h, 0, 0, 0, weight, italic, 0, 0, lf.lfCharSet, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, lf.lfPitchAndFamily, face);
        CFont* old = dc->SelectObject(&trial);
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        w = tm.tmAveCharWidth;
        // The trial font must be out of the device context before it is destroyed at the end of
        // this block.
        dc->SelectObject(old);
        // In a turned face the font's height lies along the reader's width, so the two are
        // exchanged around the scaling. With h 100, w 50 and 80 percent width, the swap gives w
        // 100, scaling gives 80, and swapping back leaves h 80 and w 50.
        if (rotatedFace) {
            std::swap(h, w);
        }
        if (style.widthMode == 1) {
            w = RoundHalfAway(w * style.widthPercent / 100.0);
        } else if (style.widthMode == 2) {
            h = RoundHalfAway(h * style.heightPercent / 100.0);
        } else if (style.widthMode == 3) {
            w = RoundHalfAway(std::min(
                ConvertSizeUnit(m_unitsPerInch, style.sizeUnit, style.secondSize), kMaxHeight));
        }
        if (rotatedFace) {
            std::swap(h, w);
        }
    }
    // The negative height asks for the character height rather than the cell height, which would
    // include internal leading. A width of 0, left when widthMode is 0, keeps the face's natural
    // proportions.
    font.CreateFont(-h, w, escapementBase + a, a, weight, italic, 0, 0, lf.lfCharSet,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, lf.lfPitchAndFamily,
                    face);
}

// Measures the unrotated font through a temporary selection; the previous font is put back before
// the local one is destroyed.
void CVxTextParts::GetStyleMetrics(CDC* dc, const CharStyle& style, TEXTMETRIC* metrics) {
    CFont font;
    CreateStyleFont(dc, font, style, 0.0);
    CFont* old = dc->SelectObject(&font);
    *metrics = TEXTMETRIC{};
    dc->GetTextMetrics(metrics);
    dc->SelectObject(old);
}

// Expects the style's font to be selected in dc already. Returns 0 when the glyph cannot be
// queried, which MeasureText takes as the signal to estimate from the character size.
double CVxTextParts::GetGlyphAdvance(CDC* dc, const BYTE* bytes, int count) const {
    // The lead byte is the high byte of the code: 0x82 followed by 0xA0 gives 0x82A0.
    const UINT code = count == 2 ? bytes[0] * 256u + bytes[1] : bytes[0];
    GLYPHMETRICS gm{};
    if (dc->GetGlyphOutline(code, GGO_METRICS, &gm, 0, nullptr, &kIdentity) == GDI_ERROR) {
        return 0.0;
    }
    // The vertical cell increment may be negative because of the axis direction, while layout
    // needs a plain length.
    return std::abs(IsHorizontal() ? gm.gmCellIncX : gm.gmCellIncY);
}

// The room a character takes across its line, from which the line thickness is made. A height
// percentage therefore counts only in horizontal text, and a width percentage or a separate second
// size only in vertical text.
double CVxTextParts::GetCharCrossSize(const CharStyle& style) const {
    const double s = SizeInWorld(style);
    switch (style.widthMode) {
    case 3:
        return IsHorizontal() ? s
                              : ConvertSizeUnit(m_unitsPerInch, style.sizeUnit, style.secondSize);
    case 2:
        return IsHorizontal() ? s * style.heightPercent / 100.0 : s;
    case 1:
        return IsHorizontal() ? s : s * style.widthPercent / 100.0;
    default:
        return s;
    }
}

// The two frame points may be opposite corners in any order, so the box is normalized here. With
// fewer than two points the result is an empty box.
DRect CVxTextParts::GetFrameBox() const {
    if (m_pointCount < 2) {
        return {};
    }
    DRect r{m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y};
    r.NormalizeRect();
    return r;
}

// Translates the frame into the terms of the layout: advance is the length available to a line,
// cross the direction in which lines are stacked. This lets line breaking work the same way for
// both writing directions.
void CVxTextParts::GetFrameExtent(double& advance, double& cross) const {
    const DRect r = GetFrameBox();
    const double w = r.right - r.left;
    const double h = r.bottom - r.top;
    advance = IsHorizontal() ? w : h;
    cross = IsHorizontal() ? h : w;
}

// Only moves the points. The callers in this class follow it with UpdateDrawPoints, and a new
// caller has to do the same.
void CVxTextParts::SetFrameRect(double left, double top, double right, double bottom) {
    const DPoint pts[2] = {{left, top}, {right, bottom}};
    if (m_pointCount == 2) {
        m_points[0] = pts[0];
        m_points[1] = pts[1];
    } else {
        SetPoints(pts, 2);
    }
}

// A lead byte with nothing after it before end counts as one byte, so stepping through a range by
// this length never passes its end. Byte loops use it to keep a two-byte character whole.
int CVxTextParts::CharLength(std::size_t i, std::size_t end) const {
    return cp932::IsLeadByte(m_buffer->text[i]) && i + 1 < end ? 2 : 1;
}

// Fills the advances that the later layout steps work from; it must run again when a style
// changes. Without a device context the earlier advances are kept.
void CVxTextParts::MeasureText(CDC* dc) {
    TextEditBuffer& b = *m_buffer;
    if (dc == nullptr) {
        return;
    }
    // One font per style: the advances are those of a font made for each byte.
    std::array<std::unique_ptr<CFont>, TextEditBuffer::kMaxStyles> fonts;
    for (std::size_t i = 0; i < b.byteCount; ++i) {
        const BYTE index = b.styleIndex[i];
        const CharStyle& style = b.styles[index];
        if (!fonts[index]) {
            fonts[index] = std::make_unique<CFont>();
            CreateStyleFont(dc, *fonts[index], style, 0.0);
        }
        CFont* old = dc->SelectObject(fonts[index].get());
        const double s = SizeInWorld(style);
        if (CharLength(i, b.byteCount) == 2) {
            const double advance = GetGlyphAdvance(dc, &b.text[i], 2);
            // A glyph without a usable advance is estimated as a full square for a two-byte
            // character and, below, as half of one for a single byte.
            b.advances[i] = advance != 0.0 ? advance : s;
            // The lead byte carries the whole advance and the trail byte gets 0; the increment
            // also steps over the trail byte.
            b.advances[++i] = 0.0;
        } else {
            const double advance = GetGlyphAdvance(dc, &b.text[i], 1);
            b.advances[i] = advance != 0.0 ? advance : s / 2.0;
        }
        // Deselecting after each character ensures that no font in the array is still selected
        // when the array is destroyed.
        dc->SelectObject(old);
    }
}

// Places characters from the start of the line until a break or the frame's edge ends it, then
// moves the remaining bytes into a new record right after it. Returns 1 if it split the line, 0 if
// the line was kept whole. Positions are relative to the start of the line.
int CVxTextParts::BreakLine(int lineIndex) {
    TextEditBuffer& b = *m_buffer;
    double a = 0.0;
    double cross = 0.0;
    GetFrameExtent(a, cross);
    const double k = m_settings.letterSpacing;
    TextLineRecord& line = b.lines[lineIndex];
    line.offset = 0.0;
    line.kind = 0;
    line.letterSpacing = k;
    const std::size_t first = line.firstByte;
    const std::size_t end = first + line.byteCount;
    double e = 0.0;
    double t = 0.0;
    unsigned previous = 0;
    // Stays at the full byte count unless the loop finds a reason to end the line earlier; a
    // smaller value afterwards means there is a rest to split off.
    std::size_t laidOut = line.byteCount;
    for (std::size_t j = first; j < end;) {
        const int length = CharLength(j, end);
        const unsigned code = length == 2 ? b.text[j] * 256u + b.text[j + 1] : b.text[j];
        const double advance = b.advances[j];
        const bool firstChar = j == first;
        const double d = firstChar ? e : SpacedStart(e, t, advance, k);
        // Tested before the overflow check, so a break following a line that is exactly full stays
        // on that line instead of wrapping onto an empty one.
        if (b.text[j] == kLineBreak) {
            b.positions[j] = firstChar ? 0.0 : d;
            // A break inside a line ends it there; what follows is the next line.
            laidOut = j + 1 - first;
            break;
        }
        // The first character is accepted even if it is wider than the frame. Otherwise a line
        // could take no bytes and the split would never advance through the text.
        if (!firstChar && d + advance > a) {
            // Counts the bytes up to and including the character that does not fit, as
            // CheckLineBreakRule and JustifyLine expect.
            const int c = static_cast<int>(j + length - first);
            const int rule = CheckLineBreakRule(lineIndex, previous, code, c);
            int next = 0;
            // Rule 1 squeezes the overflowing character into this line. Rule 2 sends the character
            // before it down as well and stretches what is left: with two-byte characters and c at
            // 10, 6 bytes remain. In other cases the line simply ends before the overflowing
            // character.
            if (rule == 1) {
                laidOut = JustifyLine(lineIndex, c, &e, &next);
            } else if (rule == 2) {
                const int count = c - length - static_cast<int>(CodeLength(previous));
                laidOut = JustifyLine(lineIndex, count, &e, &next);
            } else {
                laidOut = j - first;
            }
            break;
        }
        b.positions[j] = d;
        e = d + advance;
        if (length == 2) {
            b.positions[j + 1] = e;
        }
        t = advance;
        previous = code;
        j += length;
    }
    line.extent = e;
    if (laidOut < line.byteCount && b.lineCount < TextEditBuffer::kMaxLines) {
        // Opens a slot after this line by shifting the later records up by one. The ranges
        // overlap, so the copy has to run from the back; the check on kMaxLines leaves room for
        // it.
        std::copy_backward(b.lines + lineIndex + 1, b.lines + b.lineCount,
                           b.lines + b.lineCount + 1);
        TextLineRecord& added = b.lines[lineIndex + 1];
        added = TextLineRecord{};
        added.firstByte = static_cast<std::uint16_t>(first + laidOut);
        added.byteCount = static_cast<std::uint16_t>(line.byteCount - laidOut);
        added.letterSpacing = k;
        line.byteCount = static_cast<std::uint16_t>(laidOut);
        ++b.lineCount;
        return 1;
    }
    // The last line also stores the position just past the final byte, giving the end of the text
    // an entry of its own.
    if (lineIndex == b.lineCount - 1) {
        b.positions[first + line.byteCount] = e;
    }
    return 0;
}

// Decides how to end a line at an overflowing character: 1 to pull it in, 2 to push the previous
// character down too, 0 to break between them. A character that may not start a line but cannot be
// squeezed in gives 0, without testing the previous one.
int CVxTextParts::CheckLineBreakRule(int lineIndex, unsigned previous, unsigned current,
                                     int count) {
    const TextEditBuffer& b = *m_buffer;
    if (IsLineStartForbidden(current)) {
        double a = 0.0;
        double cross = 0.0;
        GetFrameExtent(a, cross);
        const std::size_t first = b.lines[lineIndex].firstByte;
        const std::size_t end = first + static_cast<std::size_t>(count);
        double l = 0.0;
        double t = 0.0;
        for (std::size_t j = first; j < end; j += CharLength(j, end)) {
            const double advance = b.advances[j];
            if (j != first) {
                // Sums the line at its tightest, each gap closed by half the mean advance but by
                // no more than half the previous one. Ten characters of 20 come to 20 + 9 * 10 =
                // 110, so a frame of 110 or more can take them.
                l = std::max(l - t * 0.5, l - (t + advance) * 50.0 / 200.0);
            }
            l += advance;
            t = advance;
        }
        return l <= a ? 1 : 0;
    }
    // The previous character moves down only if something is left before it; otherwise this line
    // would end up empty.
    const int before = count - static_cast<int>(CodeLength(current) + CodeLength(previous));
    return IsLineEndForbidden(previous) && before > 0 ? 2 : 0;
}

// Spreads or squeezes the first count bytes so that they end exactly at the frame's edge, and
// writes their positions. Lines with fewer than two characters have no gap to change and keep
// their natural length.
int CVxTextParts::JustifyLine(int lineIndex, int count, double* endOut, int* next) {
    TextEditBuffer& b = *m_buffer;
    double a = 0.0;
    double cross = 0.0;
    GetFrameExtent(a, cross);
    TextLineRecord& line = b.lines[lineIndex];
    const std::size_t first = line.firstByte;
    const std::size_t end = first + static_cast<std::size_t>(count);
    double total = 0.0;
    double pairs = 0.0; // the sum of the advances of every two neighbours
    double previous = 0.0;
    int chars = 0;
    for (std::size_t j = first; j < end; j += CharLength(j, end)) {
        total += b.advances[j];
        if (chars > 0) {
            pairs += previous + b.advances[j];
        }
        previous = b.advances[j];
        ++chars;
    }
    // Each gap takes its share in proportion to its two neighbours, so the gaps add up to the
    // free length exactly whatever the advances are.
    const double g = chars >= 2 && pairs > 0.0 ? (a - total) * 200.0 / pairs : 0.0;
    double p = 0.0;
    previous = 0.0;
    for (std::size_t j = first; j < end;) {
        const int length = CharLength(j, end);
        if (j != first) {
            p += g * (previous + b.advances[j]) / 200.0;
        }
        b.positions[j] = p;
        p += b.advances[j];
        if (length == 2) {
            b.positions[j + 1] = p;
        }
        previous = b.advances[j];
        j += length;
    }
    // Kind 5 marks a line already fitted to the frame. AlignLine then does not distribute it
    // again, and PlaceLineChars reuses the spacing stored here instead of the general setting.
    line.kind = 5;
    line.letterSpacing = g;
    *endOut = p;
    *next = static_cast<int>(end);
    return count;
}

// Counts characters, not bytes, and leaves out a closing break, so the result minus one is the
// number of gaps AlignLine can widen.
int CVxTextParts::CountLineChars(int lineIndex) const {
    const TextEditBuffer& b = *m_buffer;
    const std::size_t first = b.lines[lineIndex].firstByte;
    const std::size_t end = first + b.lines[lineIndex].byteCount;
    int chars = 0;
    for (std::size_t j = first; j < end && b.text[j] != kLineBreak; j += CharLength(j, end)) {
        ++chars;
    }
    return chars;
}

// Needs the line's extent and an offset already reset to 0, as BreakLine and PlaceLineChars leave
// them. Modes 1 and 2 move the whole line through its offset, while mode 3 changes the character
// positions themselves.
void CVxTextParts::AlignLine(int lineIndex) {
    TextEditBuffer& b = *m_buffer;
    double a = 0.0;
    double cross = 0.0;
    GetFrameExtent(a, cross);
    TextLineRecord& line = b.lines[lineIndex];
    // A line longer than the frame has no free room and is not shifted backwards.
    const double free = std::max(0.0, a - line.extent);
    switch (m_settings.alignment) {
    case 1:
        line.offset = free / 2.0;
        break;
    case 2:
        line.offset = free;
        break;
    case 3: {
        if (line.kind == 5) {
            break;
        }
        const int m = CountLineChars(lineIndex);
        // A single character has no gap to widen, so it is centred; this also keeps the divisor m
        // - 1 below from being 0.
        if (m < 2) {
            line.offset = free / 2.0;
            break;
        }
        const std::size_t first = line.firstByte;
        const std::size_t end = first + line.byteCount;
        int i = 0;
        for (std::size_t j = first; j < end;) {
            const int length = CharLength(j, end);
            // A closing break moves with the last character.
            const int number = b.text[j] == kLineBreak ? m - 1 : i;
            // Character i moves by i shares of the free room: with 30 free and four characters the
            // shifts are 0, 10, 20 and 30.
            const double shift = number * free / (m - 1);
            b.positions[j] += shift;
            if (length == 2) {
                b.positions[j + 1] += shift;
            }
            ++i;
            j += length;
        }
        // The line now fills the frame, so aligning it again finds no free room and shifts nothing
        // further.
        line.extent = a;
        break;
    }
    default:
        break;
    }
}

// Recomputes the positions of a line without changing which bytes belong to it, unlike BreakLine.
// The result may be longer than the frame; LayoutPositions uses the returned length's stored copy
// to resize it.
double CVxTextParts::PlaceLineChars(int lineIndex) {
    TextEditBuffer& b = *m_buffer;
    TextLineRecord& line = b.lines[lineIndex];
    line.offset = 0.0;
    const double k = line.kind == 5 ? line.letterSpacing : m_settings.letterSpacing;
    const std::size_t first = line.firstByte;
    const std::size_t end = first + line.byteCount;
    double e = 0.0;
    double t = 0.0;
    for (std::size_t j = first; j < end;) {
        const int length = CharLength(j, end);
        const double advance = b.advances[j];
        const double d = j == first ? e : SpacedStart(e, t, advance, k);
        if (b.text[j] == kLineBreak) {
            b.positions[j] = j == first ? 0.0 : d;
            break;
        }
        b.positions[j] = d;
        e = d + advance;
        if (length == 2) {
            b.positions[j + 1] = e;
        }
        t = advance;
        j += length;
    }
    if (lineIndex == b.lineCount - 1) {
        b.positions[end] = e;
    }
    line.extent = e;
    return e;
}

// Keeps the existing line division and fits the frame to it, the reverse of Reflow. The frame can
// grow or shrink along the lines; its left edge stays fixed in horizontal text and its top edge in
// vertical text.
void CVxTextParts::LayoutPositions() {
    TextEditBuffer& b = *m_buffer;
    double x = 0.0;
    for (int i = 0; i < b.lineCount; ++i) {
        PlaceLineChars(i);
        AlignLine(i);
        x = std::max(x, b.lines[i].extent);
    }
    x += 2.0;
    if (m_pointCount < 2) {
        return;
    }
    double advance = 0.0;
    double cross = 0.0;
    GetFrameExtent(advance, cross);
    if (x != advance) {
        const DRect r = GetFrameBox();
        if (IsHorizontal()) {
            SetFrameRect(r.left, r.top, r.left + x, r.bottom);
        } else {
            SetFrameRect(r.left, r.top, r.right, r.top + x);
        }
        UpdateDrawPoints();
    }
}

// The thickest character decides. An empty line has no style of its own, so it takes that of the
// last byte before it, going back over other empty lines, and the first line falls back on the
// current style.
double CVxTextParts::GetLineThickness(int lineIndex) const {
    const TextEditBuffer& b = *m_buffer;
    const TextLineRecord& line = b.lines[lineIndex];
    if (line.byteCount == 0) {
        if (lineIndex == 0) {
            return GetCharCrossSize(m_currentStyle);
        }
        const TextLineRecord& before = b.lines[lineIndex - 1];
        if (before.byteCount == 0) {
            return GetLineThickness(lineIndex - 1);
        }
        return GetCharCrossSize(b.styles[b.styleIndex[before.firstByte + before.byteCount - 1]]);
    }
    double thickness = 0.0;
    for (std::size_t j = line.firstByte; j < std::size_t{line.firstByte} + line.byteCount; ++j) {
        thickness = std::max(thickness, GetCharCrossSize(b.styles[b.styleIndex[j]]));
    }
    return thickness;
}

// Stacks the lines across the frame, starting from first. Each position builds on the line before
// it, so the lines ahead of first must already have valid positions and thicknesses.
void CVxTextParts::SetLinePositions(int first) {
    TextEditBuffer& b = *m_buffer;
    const double spacing = m_settings.lineSpacing;
    for (int i = std::max(first, 0); i < b.lineCount; ++i) {
        TextLineRecord& line = b.lines[i];
        line.thickness = GetLineThickness(i);
        if (i == 0) {
            line.position = 0.0;
            continue;
        }
        const TextLineRecord& before = b.lines[i - 1];
        line.position = before.position + before.thickness;
        if (spacing != 0.0) {
            // Line spacing is a percentage of the mean thickness of the two neighbours: lines of
            // 40 and 60 at 50 percent get 25 between them, so the second starts at 65.
            line.position += (before.thickness + line.thickness) * spacing / 200.0;
        }
    }
}

// True only if the first line starts at byte 0, each next one starts where the last ended, and the
// counts add up to the whole text. Having no lines counts as not covering it.
bool CVxTextParts::LinesCoverText() const {
    const TextEditBuffer& b = *m_buffer;
    std::size_t next = 0;
    for (std::size_t i = 0; i < b.lineCount; ++i) {
        if (b.lines[i].firstByte != next) {
            return false;
        }
        next += b.lines[i].byteCount;
    }
    return b.lineCount > 0 && next == b.byteCount;
}

// Divides the text into lines again from line first onwards, leaving earlier lines alone. Returns
// 1 if the text fitted and 0 if its end was cut off for lack of line records, so callers that must
// not lose text need a copy beforehand.
int CVxTextParts::Reflow(int first) {
    TextEditBuffer& b = *m_buffer;
    if (b.byteCount == 0) {
        b.lineCount = 0;
        return 1;
    }
    // Lines are rejoined by adding up their counts, which needs them to follow one another
    // over the whole text; a text never laid out, or stored lines that do not, start again as
    // one line.
    if (!LinesCoverText()) {
        b.lines[0] = TextLineRecord{};
        b.lines[0].byteCount = b.byteCount;
        b.lineCount = 1;
        first = 0;
    }
    first = std::clamp(first, 0, b.lineCount - 1);
    // Joins lines until each record ends at a break or at the end of the text. The index stays put
    // after a join, because the line just enlarged may have to take in the next one too.
    for (int i = first; i + 1 < b.lineCount;) {
        TextLineRecord& line = b.lines[i];
        if (line.byteCount > 0 && b.text[line.firstByte + line.byteCount - 1] == kLineBreak) {
            ++i;
            continue;
        }
        line.byteCount = static_cast<std::uint16_t>(line.byteCount + b.lines[i + 1].byteCount);
        std::copy(b.lines + i + 2, b.lines + b.lineCount, b.lines + i + 1);
        --b.lineCount;
    }
    // BreakLine inserts the rest of a split line at j + 1 and raises lineCount, so the loop
    // reaches that rest next and divides it in turn.
    for (int j = first; j < b.lineCount; ++j) {
        BreakLine(j);
        AlignLine(j);
        // Reaching the limit drops the last record and shortens the text to the end of the line
        // before it. A layout therefore keeps at most kMaxLines - 1 lines.
        if (b.lineCount >= TextEditBuffer::kMaxLines) {
            --b.lineCount;
            const TextLineRecord& last = b.lines[b.lineCount - 1];
            b.byteCount = static_cast<std::uint16_t>(last.firstByte + last.byteCount);
            SetLinePositions(first);
            return 0;
        }
    }
    SetLinePositions(first);
    return 1;
}

// Sets the frame's cross extent from the end of the last line, so SetLinePositions must have run.
// With exact the frame may also shrink; without it the frame only grows.
void CVxTextParts::FitCrossExtent(bool exact) {
    const TextEditBuffer& b = *m_buffer;
    if (b.lineCount == 0) {
        return;
    }
    if (m_pointCount < 2) {
        return;
    }
    const TextLineRecord& last = b.lines[b.lineCount - 1];
    const double x = last.position + last.thickness;
    double advance = 0.0;
    double cross = 0.0;
    GetFrameExtent(advance, cross);
    if (!exact && x <= cross) {
        return;
    }
    DRect r = GetFrameBox();
    if (IsHorizontal()) {
        r.bottom = r.top + x;
    } else {
        // Vertical lines are stacked from right to left, so the right edge stays and the left one
        // moves.
        r.left = r.right - x;
    }
    // Neither side may collapse to zero; a side without length is given one unit.
    if (r.right - r.left == 0.0) {
        r.left = r.right - 1.0;
    }
    if (r.bottom - r.top == 0.0) {
        r.bottom = r.top + 1.0;
    }
    SetFrameRect(r.left, r.top, r.right, r.bottom);
    UpdateDrawPoints();
}

// Makes room for at least the largest style size along the line, and at least one unit, before
// text is broken. Horizontal frames grow to the right, vertical ones upwards from a fixed bottom
// edge.
void CVxTextParts::EnsureAdvanceExtent() {
    const TextEditBuffer& b = *m_buffer;
    if (m_pointCount < 2) {
        return;
    }
    double m = 1.0;
    for (std::size_t i = 0; i < b.styleCount; ++i) {
        m = std::max(m, SizeInWorld(b.styles[i]));
    }
    DRect r = GetFrameBox();
    if (IsHorizontal() && r.left + m > r.right) {
        r.right = r.left + m;
    } else if (!IsHorizontal() && r.bottom - m < r.top) {
        r.top = r.bottom - m;
    } else {
        return;
    }
    SetFrameRect(r.left, r.top, r.right, r.bottom);
    UpdateDrawPoints();
}

// The order matters: line length has to be settled before breaking, and the cross extent is known
// only once the lines have been placed.
int CVxTextParts::ReflowToFrame() {
    EnsureAdvanceExtent();
    const int fitted = Reflow(0);
    FitCrossExtent(true);
    return fitted;
}

// Copies text, lines, positions and settings, and the frame if it has both points. Returns false
// when the copy cannot be allocated, and the snapshot must then not be given to RestoreLayout.
bool CVxTextParts::SaveLayout(LayoutSnapshot& snapshot) const {
    snapshot.buffer.reset(new (std::nothrow) TextEditBuffer(*m_buffer));
    snapshot.settings = m_settings;
    if (!snapshot.buffer || m_pointCount < 2) {
        return snapshot.buffer != nullptr;
    }
    snapshot.frame[0] = m_points[0];
    snapshot.frame[1] = m_points[1];
    return true;
}

void CVxTextParts::RestoreLayout(LayoutSnapshot& snapshot) {
    *m_buffer = *snapshot.buffer;
    m_settings = snapshot.settings;
    if (m_pointCount >= 2) {
        SetFrameRect(snapshot.frame[0].x, snapshot.frame[0].y, snapshot.frame[1].x,
                     snapshot.frame[1].y);
        UpdateDrawPoints();
    }
}

// Measures the changed styles and lets the frame widen before any line is broken again. Returns 0
// if a reflow had to cut the text.
int CVxTextParts::AfterStyleChange(CDC* dc) {
    MeasureText(dc);
    const DRect before = GetFrameBox();
    LayoutPositions();
    const DRect now = GetFrameBox();
    // Joins the old and the new box so that LayoutPositions cannot leave the frame smaller than it
    // was.
    SetFrameRect(now.left, now.top, std::max(now.right, before.right),
                 std::max(now.bottom, before.bottom));
    UpdateDrawPoints();
    int fitted = 1;
    // A wider frame already holds the existing lines, so they keep their division and only their
    // stacking is renewed. LayoutPositions leaves the right edge alone in vertical text, which
    // therefore takes the reflow branch.
    if (now.right > before.right) {
        SetLinePositions(0);
    } else {
        fitted = Reflow(0);
    }
    FitCrossExtent(true);
    return fitted;
}

// Returns 1 when the settings were applied and 0 when they were unchanged, refused, or could not
// be worked on. A buffer opened here is closed again here, while one that was already open stays
// open.
int CVxTextParts::SetLayoutSettings(CDC* dc, const TextLayoutSettings& settings) {
    if (std::memcmp(&settings, &m_settings, sizeof settings) == 0) {
        return 0;
    }
    const bool opened = OpenEditBuffer() != 0;
    if (!m_buffer) {
        return 0;
    }
    LayoutSnapshot snapshot;
    if (!SaveLayout(snapshot)) {
        if (opened) {
            CloseEditBuffer();
        }
        return 0;
    }
    TextEditBuffer& b = *m_buffer;
    const DRect before = GetFrameBox();
    bool widthDependent = false;
    // Changing direction exchanges the frame's width and height around its top left corner, 300 by
    // 100 becoming 100 by 300, so lines keep the length they had.
    if (settings.direction != m_settings.direction && b.byteCount > 0) {
        SetFrameRect(before.left, before.top, before.left + (before.bottom - before.top),
                     before.top + (before.right - before.left));
        UpdateDrawPoints();
        for (std::size_t i = 0; i < b.styleCount; ++i) {
            // Fonts with a changed width are built differently for each direction, so their stored
            // advances are no longer valid and must be measured again.
            widthDependent |= b.styles[i].widthMode != 0;
        }
    }
    // Assigned after the snapshot and before the layout, since spacing and alignment are read from
    // m_settings by the functions called below.
    m_settings = settings;
    int fitted = 1;
    // New advances keep the old line division and resize the frame to it, so no text can be cut
    // here. The other branch keeps the frame's line length and breaks the text anew.
    if (widthDependent) {
        MeasureText(dc);
        LayoutPositions();
        SetLinePositions(0);
        const DRect r = GetFrameBox();
        SetFrameRect(r.left, r.top, std::max(r.right, before.right),
                     std::max(r.bottom, before.bottom));
        UpdateDrawPoints();
        FitCrossExtent(true);
    } else {
        EnsureAdvanceExtent();
        fitted = Reflow(0);
        FitCrossExtent(false);
    }
    // The new settings would cut the text: they are refused and everything stays as it was.
    if (fitted == 0) {
        RestoreLayout(snapshot);
    }
    if (opened) {
        CloseEditBuffer();
    }
    return fitted;
}

// Turns the two points of a new part into a usable frame. The current style and units per inch
// must be set first, because the minimum sizes come from them.
void CVxTextParts::SetInitialFrame(const DRect& rect) {
    const double s = SizeInWorld(m_currentStyle);
    const double t = m_unitsPerInch * 0.1;
    DRect f = GetFrameBox();
    const double width = rect.right - rect.left;
    const double height = rect.bottom - rect.top;
    // Both sides under a tenth of an inch count as a click. Inside rect the frame then runs from
    // that point to the far edge in the writing direction; outside, it borrows the width and
    // height of rect.
    if (f.right - f.left < t && f.bottom - f.top < t) {
        // Made by a click, not a drag.
        if (rect.PtInRect(f.left, f.top)) {
            f = IsHorizontal() ? DRect{f.left, f.top, rect.right, rect.bottom}
                               : DRect{f.left, f.top, rect.left, rect.bottom};
        } else {
            f = IsHorizontal() ? DRect{f.left, f.top, f.left + width, f.top + height}
                               : DRect{f.left, f.top, f.left - width, f.top + height};
        }
        // The vertical boxes above are built with right less than left, so they must be put in
        // order before their edges are used.
        f.NormalizeRect();
        if (IsHorizontal()) {
            f.bottom = f.top + 5.4 * s;
        } else {
            f.left = f.right - 5.4 * s;
        }
    }
    const double w = f.right - f.left;
    const double h = f.bottom - f.top;
    if (IsHorizontal()) {
        // A line gets at least one inch and the cross direction at least one character size.
        // Vertical text grows leftwards from its right edge, where its first line stands.
        f.right = f.left + std::max(m_unitsPerInch, w);
        f.bottom = f.top + std::max(s, h);
    } else {
        f.left = f.right - std::max(s, w);
        f.bottom = f.top + std::max(m_unitsPerInch, h);
    }
    SetFrameRect(f.left, f.top, f.right, f.bottom);
    UpdateDrawPoints();
}

// Does nothing at all if any required pointer is missing, so a part is never half initialized.
// Without env the existing units per inch remain in use.
void CVxTextParts::InitNewPart(CVxEventDefine* env, const TextPartInit* init) {
    if (init == nullptr || init->rect == nullptr || init->settings == nullptr ||
        init->gradient == nullptr || init->style == nullptr) {
        return;
    }
    if (env != nullptr) {
        m_unitsPerInch = env->GetUnitsPerInch();
    }
    m_settings = *init->settings;
    m_gradient = *init->gradient;
    m_currentStyle = *init->style;
    // Comes last because it reads the writing direction, current style and unit scale set above.
    SetInitialFrame(*init->rect);
}
