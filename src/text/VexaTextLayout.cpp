// The decorated text's layout in stages: the font, the characters with their advances, their
// places in each line, the line's alignment in the frame, then the lines' heights and places.
#include "engine/CharacterWidth.h"
#include "engine/FontList.h"
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "text/VexaTextParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The advances are measured magnified: the device's whole pixels are coarse at small
// magnifications, and a line laid out with rounded advances outgrows the width its frame was
// given, so its last characters were clipped.
constexpr int kMeasureScale = 16;
// Both axes are scaled by kMeasureScale and nothing is turned, so GetGlyphAdvance has to divide by
// the same factor. An advance of 7.4 pixels comes back as 118 instead of 7, and 118 / 16 gives
// 7.375.
const MAT2 kMagnified = {{0, kMeasureScale}, {0, 0}, {0, 0}, {0, kMeasureScale}};

// LayoutText asks this only after newline, tab and lead bytes are dealt with; a byte refused here
// is dropped from the layout.
bool IsPrintableSingle(BYTE c) {
    return (c >= 0x20 && c < 0x7F) || cp932::IsHalfWidthKana(c);
}

const FontList* (*installedFontsSource)() = nullptr;

} // namespace

// Only the function is stored. InstalledFonts calls it afresh at each lookup, so a list that fills
// later is picked up without another call here.
void CVexaTextParts::SetInstalledFontsSource(const FontList* (*source)()) {
    installedFontsSource = source;
}

const FontList& CVexaTextParts::InstalledFonts() {
    if (installedFontsSource != nullptr) {
        const FontList* list = installedFontsSource();
        if (list != nullptr && list->GetCount() > 0) {
            return *list;
        }
    }
    // Before the application has listed the faces (and in a program without one) the faces
    // come from the display.
    static FontList display;
    // An enumeration that finds no face leaves the count at zero, and the next call tries again;
    // once filled, the list is kept.
    if (display.GetCount() == 0) {
        CDC dc;
        dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        display.Enumerate(dc);
    }
    return display;
}

// The installed face supplies charset and pitch. A face name missing from the list returns FALSE
// with font untouched, which MeasureText and LineHeight notice through GetSafeHandle. The finished
// font is not selected into dc; that is the caller's step.
BOOL CVexaTextParts::CreateTextFont(CDC* dc, CFont& font, double angle) {
    const ENUMLOGFONTA* entry = InstalledFonts().FindByName(m_decoration.faceName);
    if (entry == nullptr) {
        return FALSE;
    }
    const BYTE charset = entry->elfLogFont.lfCharSet;
    const BYTE pitch = entry->elfLogFont.lfPitchAndFamily;
    // A size of 120 at a reference of 254 is 120 * 254 / 720 = 42.33 world units, so h is 42.
    int h = RoundHalfAway(NominalSize());
    const bool rotatedFace = !IsHorizontal() && charset == SHIFTJIS_CHARSET;
    // GDI takes angles in tenths of a degree, so -900 makes the line of vertical text run
    // downward. At an angle of 30, a is 300, and vertical text gets escapement -600 with
    // orientation 300.
    const int base = IsHorizontal() ? 0 : -900;
    CString face = rotatedFace ? CString("@") : CString();
    face += CString(m_decoration.faceName, static_cast<int>(strnlen(m_decoration.faceName, 31)));
    const int a = RoundHalfAway(angle * 10.0);
    const int weight = (m_decoration.style & 1) ? FW_BOLD : FW_NORMAL;
    const BYTE italic = (m_decoration.style & 2) ? 1 : 0;
    int w = 0;
    // Width 0 lets GDI keep the face's own proportions. To scale a width the natural average must
    // be known first, so a trial font is selected and measured. It is deselected before its
    // deletion because GDI cannot delete a font that is in use.
    if (m_decoration.widthMode != 0) {
        CFont trial;
        trial.CreateFont(-h, 0, 0, 0, weight, italic, 0, 0, charset, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch, face);
        CFont* old = dc->SelectObject(&trial);
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        w = tm.tmAveCharWidth;
        dc->SelectObject(old);
        trial.DeleteObject();
        // A rotated face's cell lies on its side: its height is the text's width.
        if (rotatedFace) {
            std::swap(h, w);
        }
        // With h 100, average width 50 and widthPercent 80, horizontal text gets w 40 and keeps h
        // 100. A rotated face arrives swapped as h 50 and w 100; w becomes 80, and swapping back
        // gives font height 80 and width 50.
        if (m_decoration.widthMode == 2) {
            h = RoundHalfAway(h * m_decoration.heightPercent / 100.0);
        } else {
            w = RoundHalfAway(w * m_decoration.widthPercent / 100.0);
        }
        if (rotatedFace) {
            std::swap(h, w);
        }
    }
    // A negative height asks GDI to match the character height, not the cell height, which also
    // holds the internal leading. The tmHeight that LineHeight reads can therefore be larger than
    // h.
    return font.CreateFont(-h, w, base + a, a, weight, italic, 0, 0, charset, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch, face);
}

// The text font must be selected in dc, since the metrics come from the current font. A failed
// query returns 0, for which LayoutText substitutes a width based on the nominal size.
double CVexaTextParts::GetGlyphAdvance(CDC* dc, UINT code) const {
    GLYPHMETRICS gm{};
    if (dc->GetGlyphOutline(code, GGO_METRICS, &gm, 0, nullptr, &kMagnified) == GDI_ERROR) {
        return 0.0;
    }
    // The increments are a size, not a place: the context's origin does not move them.
    SIZE s{std::abs(gm.gmCellIncX), std::abs(gm.gmCellIncY)};
    dc->DPtoLP(&s);
    // Vertical fonts are made with a quarter-turn escapement, so their advance shows in the y
    // increment. Dividing last also shrinks the whole-unit rounding of DPtoLP to a sixteenth.
    return std::abs(IsHorizontal() ? s.cx : s.cy) / static_cast<double>(kMeasureScale);
}

// The text font must already be selected in dc, as MeasureText does, because the advances are read
// from it. m_layout is rebuilt from nothing, m_text stays as typed, and even an empty text ends
// with one line. A nonzero measureOnly leaves out the alignment along the lines.
void CVexaTextParts::LayoutText(CDC* dc, int measureOnly, int alignToLongest) {
    m_layout = TextLayoutArea{};
    CString text = m_text;
    if (m_character.fullWidth != 0) {
        text = ToFullWidthString(text, m_character.minusException == 0);
    }
    if (m_character.kanjiNumerals != 0) {
        text = ToKanjiNumerals(text);
    }
    const auto* s = reinterpret_cast<const BYTE*>(static_cast<LPCSTR>(text));
    const int n = text.GetLength();
    const double nominal = NominalSize();
    TextLayoutArea& area = m_layout;
    // Text and advances run in parallel, one entry for each byte, and positions is later sized to
    // match. Newlines, tabs and trail bytes therefore need an entry too, with advance 0.
    const auto put = [&area](BYTE b, double advance) {
        area.text.push_back(b);
        area.advances.push_back(advance);
    };
    // The conversions can lengthen the text beyond the area: it ends at the last character
    // that fits.
    const auto fits = [&area](int bytes) { return area.text.size() + bytes <= kLayoutBytes; };
    TextLayoutLine line;
    for (int i = 0; i < n;) {
        const BYTE c = s[i];
        if (c == '\n') {
            // The last line is added after the loop, so a newline is accepted only if the line it
            // opens still has room. With 254 lines stored it passes; with 255 the layout stops,
            // and the last line makes 256.
            if (!fits(1) || area.lines.size() + 1 >= kLayoutLines) {
                break;
            }
            // The newline counts as a byte of the line it ends; the next line's firstByte lies
            // just after it.
            put(c, 0.0);
            ++line.byteCount;
            area.lines.push_back(line);
            line = TextLayoutLine{};
            line.firstByte = static_cast<std::uint16_t>(area.text.size());
            ++i;
        } else if (c == '\t') {
            if (!fits(1)) {
                break;
            }
            put(c, 0.0);
            ++line.byteCount;
            ++i;
        } else if (cp932::IsLeadByte(c)) {
            // A lead byte without its trail byte ends the layout, so a stored double-byte
            // character is complete and later walks can step two bytes at a time.
            if (i + 1 >= n || !fits(2)) {
                break;
            }
            // The two bytes form one code with the lead byte high: 0x82 and 0xA0 give 0x82A0. The
            // whole advance is stored on the lead byte.
            const double a = GetGlyphAdvance(dc, c * 256u + s[i + 1]);
            put(c, a != 0.0 ? a : nominal);
            put(s[i + 1], 0.0);
            line.byteCount = static_cast<std::uint16_t>(line.byteCount + 2);
            i += 2;
        } else if (IsPrintableSingle(c)) {
            if (!fits(1)) {
                break;
            }
            const double a = GetGlyphAdvance(dc, c);
            put(c, a != 0.0 ? a : nominal / 2.0);
            ++line.byteCount;
            ++i;
        } else {
            // Other control bytes leave no entry. A carriage return goes this way, so a CR LF pair
            // breaks the line only once.
            ++i;
        }
    }
    area.lines.push_back(line);
    area.positions.assign(area.text.size(), 0.0);
    for (TextLayoutLine& l : area.lines) {
        PlaceLineCharacters(l);
    }
    if (measureOnly == 0) {
        const DRect frame = FrameBox();
        double available = IsHorizontal() ? frame.right - frame.left : frame.bottom - frame.top;
        if (alignToLongest != 0) {
            available = 0.0;
            for (const TextLayoutLine& l : area.lines) {
                available = std::max(available, l.length);
            }
        }
        for (TextLayoutLine& l : area.lines) {
            AlignLine(l, available);
        }
    }
    SetLineMetrics(dc);
}

void CVexaTextParts::PlaceLineCharacters(TextLayoutLine& line) {
    line.start = 0.0;
    line.length = 0.0;
    if (line.byteCount == 0) {
        return;
    }
    const std::vector<BYTE>& text = m_layout.text;
    std::vector<double>& positions = m_layout.positions;
    const std::vector<double>& advances = m_layout.advances;
    const int spacing = m_character.columnSpacing;
    const std::size_t end = std::size_t{line.firstByte} + line.byteCount;
    double t = 0.0;
    double previous = advances[line.firstByte];
    for (std::size_t b = line.firstByte; b < end;) {
        const double a = advances[b];
        if (b != line.firstByte && spacing != 0) {
            // Column spacing is a percentage of the mean of two neighbouring advances. At 50,
            // advances of 10 and 20 get a gap of 50 * 30 / 200 = 7.5, so the second character
            // stands at 17.5. A negative value draws them together.
            t += spacing * (previous + a) / 200.0;
        }
        previous = a;
        positions[b] = t;
        if (text[b] == '\n') {
            ++b;
            continue;
        }
        t += a;
        if (cp932::IsLeadByte(text[b]) && b + 1 < end) {
            // The trail byte's place is the end of its character.
            positions[b + 1] = t;
            b += 2;
        } else {
            ++b;
        }
    }
    line.length = t;
}

void CVexaTextParts::AlignLine(int line, double width) {
    if (line >= 0 && static_cast<std::size_t>(line) < m_layout.lines.size()) {
        AlignLine(m_layout.lines[static_cast<std::size_t>(line)], width);
    }
}

// The line must be an element of m_layout.lines, because its index is worked out from its address
// below. PlaceLineCharacters must have run first, since places are shifted here, not set. The
// surplus is negative when the line is longer than the space.
void CVexaTextParts::AlignLine(TextLayoutLine& line, double available) {
    const std::vector<BYTE>& text = m_layout.text;
    std::vector<double>& positions = m_layout.positions;
    const std::size_t first = line.firstByte;
    const std::size_t end = first + line.byteCount;
    const double surplus = available - line.length;
    // Only the line's first tab pushes text, and finding one rules out the alignment setting
    // below.
    const auto tab = std::find(text.begin() + static_cast<long>(first),
                               text.begin() + static_cast<long>(end), '\t');
    if (tab != text.begin() + static_cast<long>(end)) {
        // The tail after the tab is pushed to the line's end.
        for (std::size_t b = static_cast<std::size_t>(tab - text.begin()) + 1; b < end; ++b) {
            positions[b] += surplus;
        }
        // With the new length recorded, a repeated call for the same width finds a surplus of 0
        // and moves nothing further.
        line.length = available;
        return;
    }
    switch (m_character.alignment) {
    case 1:
        line.start = surplus / 2.0;
        return;
    case 2:
        line.start = surplus;
        return;
    case 3:
        break;
    default:
        return;
    }
    const int count = GetLineCharCount(static_cast<int>(&line - m_layout.lines.data()));
    if (count < 2) {
        line.start = surplus / 2.0;
        return;
    }
    // Three characters with length 60 in a space of 100 give a step of 20. They move by 0, 20 and
    // 40, and the last one ends at 100. The count of at least 2 keeps the divisor above zero.
    const double step = surplus / (count - 1);
    double length = 0.0;
    int k = 0;
    for (std::size_t b = first; b < end;) {
        if (text[b] == '\n') {
            // The newline moves as far as the last character, whose index is k - 1.
            positions[b] += (k - 1) * step;
            break;
        }
        const bool wide = cp932::IsLeadByte(text[b]) && b + 1 < end;
        positions[b] += k * step;
        // With a negative surplus an earlier character can reach further than the last. Advances
        // 50 and 10 in a space of 20 put the second character at 10, ending at 20, while the first
        // still ends at 50, so the length is 50.
        length = std::max(length, positions[b] + m_layout.advances[b]);
        if (wide) {
            positions[b + 1] += k * step;
        }
        b += wide ? 2 : 1;
        ++k;
    }
    line.length = length;
    line.start = length < available ? (available - length) / 2.0 : 0.0;
}

double CVexaTextParts::LineHeight(CDC* dc) {
    if (m_deformation.mode == 1 &&
        GetUserProfile().GetProfileInt("Config", "OldTextMode", 0) != 0) {
        return NominalSize();
    }
    CFont font;
    // If no font can be made, nothing is selected and the font already in dc is measured instead.
    CreateTextFont(dc, font, 0.0);
    CFont* old = font.GetSafeHandle() != nullptr ? dc->SelectObject(&font) : nullptr;
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    if (old != nullptr) {
        dc->SelectObject(old);
    }
    return tm.tmHeight;
}

void CVexaTextParts::SetLineMetrics(CDC* dc) {
    const double c = LineHeight(dc);
    const int spacing = m_character.lineSpacing;
    std::vector<TextLayoutLine>& lines = m_layout.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].height = c;
        if (i == 0) {
            lines[i].cross = 0.0;
            continue;
        }
        const TextLayoutLine& p = lines[i - 1];
        lines[i].cross = p.cross + p.height;
        if (spacing != 0) {
            lines[i].cross += (p.height + c) * spacing / 200.0;
        }
    }
    if (lines.empty()) {
        return;
    }
    const DRect frame = FrameBox();
    const double across = IsHorizontal() ? frame.bottom - frame.top : frame.right - frame.left;
    // The lines are stacked from 0 and then moved together. A stack ending at 60 in a frame 100
    // across leaves 40: centring moves it by 20, far alignment by 40.
    const double surplus = across - (lines.back().cross + lines.back().height);
    const double shift = m_character.lineAlignment == 1   ? surplus / 2.0
                         : m_character.lineAlignment == 2 ? surplus
                                                          : 0.0;
    for (TextLayoutLine& l : lines) {
        l.cross += shift;
    }
}

// These values describe the last LayoutText run. The length along the lines is the longest line's,
// without its start offset, and vertical text exchanges the two results.
void CVexaTextParts::GetLayoutExtent(double* width, double* height) const {
    double along = 0.0;
    for (const TextLayoutLine& l : m_layout.lines) {
        along = std::max(along, l.length);
    }
    const double across =
        m_layout.lines.empty() ? 0.0 : m_layout.lines.back().cross + m_layout.lines.back().height;
    *width = IsHorizontal() ? along : across;
    *height = IsHorizontal() ? across : along;
}

// Characters are counted, not bytes: a double-byte character or a tab is one, and the closing
// newline is left out. AlignLine relies on this to spread its surplus.
int CVexaTextParts::GetLineCharCount(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= m_layout.lines.size()) {
        return 0;
    }
    const TextLayoutLine& l = m_layout.lines[static_cast<std::size_t>(line)];
    const std::size_t end = std::size_t{l.firstByte} + l.byteCount;
    int count = 0;
    for (std::size_t b = l.firstByte; b < end && m_layout.text[b] != '\n'; ++count) {
        b += cp932::IsLeadByte(m_layout.text[b]) ? 2 : 1;
    }
    return count;
}

// This replaces m_layout with lines not aligned along their length, so a caller that needs aligned
// places must run LayoutText again.
void CVexaTextParts::MeasureText(CDC* dc, double* width, double* height) {
    CFont font;
    CreateTextFont(dc, font, 0.0);
    CFont* old = font.GetSafeHandle() != nullptr ? dc->SelectObject(&font) : nullptr;
    LayoutText(dc, 1, 0);
    if (old != nullptr) {
        dc->SelectObject(old);
    }
    // The floor of 1.0 keeps a frame fitted to an empty text from collapsing to nothing.
    GetLayoutExtent(width, height);
    *width = std::max(*width, 1.0);
    *height = std::max(*height, 1.0);
}

void CVexaTextParts::FitFrameToText(CDC* dc) {
    if (m_pointCount != 2) {
        return;
    }
    double w = 0.0;
    double h = 0.0;
    MeasureText(dc, &w, &h);
    // For a frame from 10 to 110 and a measured width of 60, horizontal text moves the right edge
    // to 70, and vertical text moves the left edge to 50. FrameBox returns a copy, so the new
    // edges count only after SetFrame.
    DRect frame = FrameBox();
    if (IsHorizontal()) {
        frame.right = frame.left + w;
    } else {
        // Vertical text grows to the left, from its first line on the right.
        frame.left = frame.right - w;
    }
    frame.bottom = frame.top + h;
    SetFrame(frame.left, frame.top, frame.right, frame.bottom);
}
