/*
 * Scales a style's size by m_scale / 720 and hands its fields to GDI or to the engine's records.
 * MeasureText makes the upright font through CreateArtFont, steps through the text with GetCharAt
 * and stores advances, descents and extent in the style. GetCharSteps only copies the stored
 * advances, so measure again after a change of text, font, size or scale.
 */
#include "texteffects/ArtShared.h"

#include "engine/FontList.h"
#include "engine/Geometry.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

#include <cmath>
#include <cstring>
#include <numbers>

IMPLEMENT_DYNCREATE(CArtShared, CObject)

namespace {

// Each FIXED is {fraction, whole}, so this is the 2x2 identity. GetGlyphOutline wants a matrix
// even when only metrics are asked for.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

} // namespace

// Size 120 (12 points) at 1440 units per inch gives 120 * 1440 / 720 = 240, returned as -240.
int CArtShared::FontHeight(std::uint16_t size) const {
    return -RoundHalfAway(size * m_scale / 720.0);
}

BOOL CArtShared::CreateArtFont(CFont& font, const ArtTextStyle* style, double angle) const {
    char face[sizeof style->faceName];
    std::memcpy(face, style->faceName, sizeof face);
    // The record's field may fill all 32 bytes, so the copy is ended by force.
    face[sizeof face - 1] = '\0';
    BYTE charSet = SHIFTJIS_CHARSET;
    BYTE pitch = 0;
    if (m_installed) {
        const ENUMLOGFONTA* entry = m_installed->FindByName(face);
        if (!entry) {
            // When the fallback is found, its name, character set and pitch replace the style's.
            // When neither face is found, the style's own name is kept with the Shift-JIS defaults
            // above.
            entry = m_installed->FindByName(kFallbackFace);
        }
        if (entry) {
            charSet = entry->elfLogFont.lfCharSet;
            pitch = entry->elfLogFont.lfPitchAndFamily;
            std::memcpy(face, entry->elfLogFont.lfFaceName, sizeof face);
            face[sizeof face - 1] = '\0';
        }
    }
    // GDI takes tenths of a degree: pi / 2 becomes 900. Escapement and orientation get the same
    // value, so the glyphs turn together with their baseline.
    const int escapement = RoundHalfAway(angle * 180.0 / std::numbers::pi * 10.0);
    const std::uint8_t bits = style->styleBits;
    return font.CreateFont(FontHeight(style->size), 0, escapement, escapement,
                           (bits & 1) ? FW_BOLD : 400, (bits & 2) ? 1 : 0, (bits & 4) ? 1 : 0, 0,
                           charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch,
                           face);
}

BOOL CArtShared::CreateOutlinePen(CPen& pen, const ArtTextStyle* style) const {
    if (style->outlineKind != 1) {
        return FALSE;
    }
    return pen.CreatePen(PS_SOLID, style->outlineWidth, style->outlineColour);
}

BOOL CArtShared::CreateFillBrush(CBrush& brush, const ArtTextStyle* style) const {
    if (style->fillKind == 1) {
        return brush.CreateSolidBrush(style->fillColour);
    }
    // The index comes from the record and may be out of range; above 5 no brush is made. A
    // gradient (kind 3) also ends in FALSE.
    if (style->fillKind == 2 && style->hatchIndex <= 5) {
        return brush.CreateHatchBrush(HatchStyleOfPattern(style->hatchIndex), style->hatchColour);
    }
    return FALSE;
}

void CArtShared::BuildAttributes(LineAttr* line, FillAttr* fill, const ArtTextStyle* style,
                                 BOOL printing) const {
    if (line) {
        line->style = style->outlineKind;
        line->width = style->outlineWidth;
        line->colour = style->outlineColour;
    }
    if (fill) {
        fill->type = style->fillKind;
        fill->pattern = style->hatchIndex;
        fill->colour1 = style->fillColour;
        fill->colour2 = style->hatchColour;
        fill->gradient = style->Gradient();
        // Gradient() returned a copy, so the style keeps its own angle: 30 in the style becomes
        // 330 in the record.
        fill->gradient.angle = NormalizeAngle360(-fill->gradient.angle);
        if (printing) {
            fill->gradient.resolution = 256;
        }
    }
}

void CArtShared::GetCharSteps(double* advances, double* emSizes, const ArtTextStyle* style) const {
    // charCount is a 16-bit field, but the record holds 64 advances. The caller's arrays need room
    // for this count, and entries past it are left untouched.
    const int count = std::min<int>(style->charCount, ArtTextStyle::kMaxChars);
    const double em = style->size * m_scale / 720.0;
    for (int i = 0; i < count; ++i) {
        advances[i] = style->advances[i];
        emSizes[i] = em;
    }
}

// Bytes 0x82 0xA0 give 0x82A0 with index left on 0xA0, so the caller's own ++index reaches the
// next character. A lead byte in the last place, 63, is paired with 0.
UINT CArtShared::GetCharAt(const ArtTextStyle* style, int& index) {
    const auto byteAt = [style](int i) -> unsigned char {
        return i >= 0 && i < ArtTextStyle::kTextBytes ? static_cast<unsigned char>(style->text[i])
                                                      : 0;
    };
    const unsigned char lead = byteAt(index);
    if (cp932::IsLeadByte(lead)) {
        ++index;
        return lead * 256u + byteAt(index);
    }
    return lead;
}

int CArtShared::CountChars(LPCSTR text) {
    int count = 0;
    for (const char* p = text; *p; ++p) {
        // A lead byte right before the terminator counts as one character; skipping its partner
        // would carry p past the end of the string.
        if (cp932::IsLeadByte(static_cast<unsigned char>(*p)) && p[1]) {
            ++p;
        }
        ++count;
    }
    return count;
}

int CArtShared::MeasureText(CDC* dc, ArtTextStyle* style) const {
    CFont font;
    if (!CreateArtFont(font, style, 0.0)) {
        return 0;
    }
    CFont* old = dc->SelectObject(&font);
    const int count = std::min<int>(style->charCount, ArtTextStyle::kMaxChars);
    int index = 0;
    for (int i = 0; i < count; ++i, ++index) {
        const UINT ch = GetCharAt(style, index);
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        style->descents[i] = tm.tmDescent;
        GLYPHMETRICS gm{};
        // With GGO_METRICS and no buffer only the cell metrics are filled in. A character GDI
        // cannot measure gets advance 0 and the loop goes on.
        const DWORD r = dc->GetGlyphOutline(ch, GGO_METRICS, &gm, 0, nullptr, &kIdentity);
        style->advances[i] = r == GDI_ERROR ? 0 : gm.gmCellIncX;
    }
    // Spacing already set on the DC would widen the extent, so it is zero for the call and put
    // back afterwards.
    const int oldExtra = dc->SetTextCharacterExtra(0);
    SIZE size{};
    dc->GetTextExtentPoint32(
        style->text, static_cast<int>(strnlen(style->text, ArtTextStyle::kTextBytes)), &size);
    style->measuredWidth = size.cx;
    style->measuredHeight = size.cy;
    dc->SetTextCharacterExtra(oldExtra);
    // The old font must return to the DC before the local font is destroyed, as GDI does not
    // delete a selected object.
    dc->SelectObject(old);
    return 1;
}
