/*
 * Supplies the renderer's tests with a small but working text part: it creates the font, lays out
 * the text and answers questions about the frame and the arch. LayoutText measures with the font
 * selected in the DC, so a font from CreateTextFont has to be selected first. It rebuilds the area
 * that the extent, character count and alignment methods read, so those come after it.
 */
#include "FakeDecoratedText.h"

#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A FIXED holds its fraction first and then its whole part, so {0, 1} is 1.0.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

} // namespace

FakeDecoratedText::FakeDecoratedText(double left, double top, double width, double height,
                                     const CString& text)
    : text(text) {
    points[0] = {left, top};
    points[1] = {left + width, top + height};
    const CString face = SJ("ＭＳ ゴシック");
    std::memcpy(decoration.faceName, static_cast<LPCSTR>(face), face.GetLength());
    decoration.size = 100;
    decoration.letterFill.type = 1;
    decoration.letterFill.colour1 = RGB(0, 0, 0);
    decoration.letterFill.colour2 = RGB(255, 255, 255);
}

BOOL FakeDecoratedText::CreateTextFont(CDC*, CFont& font, double turn) {
    // Size is in tenths of a point, 720 to the inch: 100 * 254 / 720 = 35.28 gives -35. The minus
    // sign asks GDI for character height rather than cell height.
    const int height = -RoundHalfAway(decoration.size * reference / 720.0);
    CString face = horizontal ? CString() : CString("@");
    face += decoration.faceName;
    // Tenths of a degree. Vertical writing takes the "@" face, whose wide glyphs lie on their
    // side, and turns it by -90 degrees to set them upright.
    const int escapement = RoundHalfAway(turn * 10.0) - (horizontal ? 0 : 900);
    return font.CreateFont(height, 0, escapement, escapement, 400, (decoration.style & 2) ? 1 : 0,
                           0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
}

void FakeDecoratedText::LayoutText(CDC* dc, int, int) {
    ++layoutCalls;
    area = {};
    const auto* bytes = reinterpret_cast<const BYTE*>(static_cast<LPCSTR>(text));
    area.text.assign(bytes, bytes + text.GetLength());
    area.advances.assign(area.text.size(), 0.0);
    area.positions.assign(area.text.size(), 0.0);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    TextLayoutLine line;
    line.height = tm.tmHeight;
    size_t b = 0;
    double at = 0.0;
    // Stores the line and prepares the next one behind the line feed. For "A\tB\nあ" the lines
    // start at bytes 0 and 4 and hold 3 and 2 bytes. Empty text still gives one empty line.
    const auto endLine = [&](size_t end) {
        line.byteCount = static_cast<std::uint16_t>(end - line.firstByte);
        line.length = at;
        area.lines.push_back(line);
        line.cross += line.height;
        line.firstByte = static_cast<std::uint16_t>(end + 1);
        at = 0.0;
    };
    while (b < area.text.size()) {
        const BYTE c = area.text[b];
        if (c == '\n') {
            endLine(b);
            ++b;
            continue;
        }
        const bool wide = cp932::IsLeadByte(c) && b + 1 < area.text.size();
        const UINT code = wide ? c * 256u + area.text[b + 1] : c;
        GLYPHMETRICS gm{};
        dc->GetGlyphOutline(code, GGO_METRICS, &gm, 0, nullptr, &kIdentity);
        // A vertical font advances along y and a horizontal one along x, so the larger component
        // serves both.
        const double advance = std::max(std::abs(gm.gmCellIncX), std::abs(gm.gmCellIncY));
        area.positions[b] = at;
        area.advances[b] = advance;
        at += advance;
        b += wide ? 2 : 1;
    }
    endLine(area.text.size());
}

void FakeDecoratedText::GetLayoutExtent(double* width, double* height) const {
    double w = 0.0;
    double h = 0.0;
    for (const TextLayoutLine& l : area.lines) {
        w = std::max(w, l.length);
        h += l.height;
    }
    *width = horizontal ? w : h;
    *height = horizontal ? h : w;
}

void FakeDecoratedText::OffsetFramePoints(double dx, double dy) {
    for (DPoint& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

bool FakeDecoratedText::ComputeArchGeometry(CDC*, int, TextArchGeometry& out) {
    if (!arch) {
        return false;
    }
    out = *arch;
    return true;
}

void FakeDecoratedText::FlipArch(int across) {
    const double w = points[1].x - points[0].x;
    const double h = points[1].y - points[0].y;
    // Only the centre coordinate across the lines is mirrored: in a frame 100 high, 30 becomes 70.
    // The other combinations change nothing, not even the side.
    if (across != 0 && !horizontal) {
        deformation.archCentreX = w - deformation.archCentreX;
    } else if (across == 0 && horizontal) {
        deformation.archCentreY = h - deformation.archCentreY;
    } else {
        return;
    }
    deformation.archSide = deformation.archSide == 1 ? 0 : 1;
}

int FakeDecoratedText::GetLineCharCount(int line) const {
    const TextLayoutLine& l = area.lines[static_cast<size_t>(line)];
    int count = 0;
    for (size_t b = l.firstByte; b < size_t{l.firstByte} + l.byteCount && area.text[b] != '\n';
         b += cp932::IsLeadByte(area.text[b]) ? 2 : 1) {
        ++count;
    }
    return count;
}

void FakeDecoratedText::AlignLine(int line, double width) {
    TextLayoutLine& l = area.lines[static_cast<size_t>(line)];
    // With width 100 and length 60, centring starts the line at 20 and end alignment at 40. Other
    // alignments keep the start as it is.
    const double surplus = width - l.length;
    if (character.alignment == 1) {
        l.start = surplus / 2.0;
    } else if (character.alignment == 2) {
        l.start = surplus;
    }
}
