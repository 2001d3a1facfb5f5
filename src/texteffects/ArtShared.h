// Turns an art text style into GDI objects (font, pen, brush), into the engine's attribute
// records and into per-character metrics. The effects make one on the stack with their scale
// for each drawing or measuring call.
#pragma once

#include "engine/AttributeRecords.h"
#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"
#include "texteffects/ArtTextStyle.h"

class CBrush;
class CDC;
class CFont;
class CPen;
class FontList;

class CArtShared : public CObject {
    DECLARE_DYNCREATE(CArtShared)

public:
    // Where a style names a face the installed list lacks, its text is drawn in this one
    // ("ＭＳ ゴシック", which the IPA Gothic answers).
    static constexpr const char* kFallbackFace =
        "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";

    CArtShared() = default;
    // scale: design units per inch. installed: the application's installed faces, which give
    // a face its character set and pitch; without it every face is asked for as Japanese.
    explicit CArtShared(double scale, const FontList* installed = nullptr)
        : m_scale(scale), m_installed(installed) {}

    // The style's font turned by angle (radians); nonzero on success.
    BOOL CreateArtFont(CFont& font, const ArtTextStyle* style, double angle) const;
    // A solid pen when the outline kind is 1; 0 (nothing made) otherwise.
    BOOL CreateOutlinePen(CPen& pen, const ArtTextStyle* style) const;
    // A solid brush for fill kind 1, a hatch brush for kind 2 with an index 0..5; 0 otherwise.
    BOOL CreateFillBrush(CBrush& brush, const ArtTextStyle* style) const;
    // Either record may be null. The gradient angle is negated into [0, 360), and printing
    // asks for the full gradient resolution.
    void BuildAttributes(LineAttr* line, FillAttr* fill, const ArtTextStyle* style,
                         BOOL printing) const;
    // Per character: its advance, and the em size (size x scale / 720).
    void GetCharSteps(double* advances, double* emSizes, const ArtTextStyle* style) const;
    // The code of the character at byte index; a double-byte character is lead x 256 + trail
    // and moves index onto its trail byte. Bytes beyond the text read as 0.
    static UINT GetCharAt(const ArtTextStyle* style, int& index);
    // Characters of a NUL-terminated Shift-JIS string, a double-byte character counting once.
    static int CountChars(LPCSTR text);
    // Rewrites the measured fields from the text, font and size; 0 when the font cannot be
    // made (the style is then left as it was).
    int MeasureText(CDC* dc, ArtTextStyle* style) const;

    // The font height in logical units for a size in tenths of a point (negative: a character
    // height).
    int FontHeight(std::uint16_t size) const;

private:
    double m_scale = 0.0;
    const FontList* m_installed = nullptr;
};
