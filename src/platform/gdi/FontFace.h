// One font file opened with FreeType (outlines, tables) and HarfBuzz (the vertical-writing glyph
// substitutions). Faces are shared: every font made from the same file uses one FontFace, which
// stays open once opened, with the outlines it has loaded, as text is drawn again and again.
#pragma once

#include "platform/base/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

// FreeType's library, made once for the program's life: the faces open in it, and outlines are
// rasterised with it.
FT_LibraryRec_* FreeTypeLibrary();

// A point of a quadratic outline: on the curve, or the control point of a quadratic segment.
struct OutlinePoint {
    double x;
    double y;
    bool on;
};
using OutlineContour = std::vector<OutlinePoint>;

// The values of the font tables the layer reads, in font units.
struct FaceTables {
    int unitsPerEm = 1000;
    int winAscent = 0;
    int winDescent = 0;
    int hheaAscender = 0;
    int hheaDescender = 0;
    int hheaLineGap = 0;
    int xAvgCharWidth = 0;
    int weightClass = 400;
    int xMin = 0;
    int xMax = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    int strikeoutPosition = 0;
    int strikeoutSize = 0;
    BYTE panose[10] = {};
    bool italic = false;
    bool fixedPitch = false;
    bool hasVerticalMetrics = false;
};

// One glyph in font units, y up, with the origin at the glyph origin on the baseline. Cubic
// outlines (CFF fonts) arrive here already turned into quadratic segments.
struct GlyphShape {
    std::vector<OutlineContour> contours;
    double advance = 0;     // horizontal advance
    double vertAdvance = 0; // advance in vertical writing
    double vertOriginY = 0; // height of the vertical origin above the baseline
};

class FontFace {
public:
    // The face of a file, opened once; null when FreeType cannot read it.
    static std::shared_ptr<FontFace> Open(const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceTables& Tables() const { return m_tables; }
    const std::string& Path() const { return m_path; }
    // The face's place in a font collection file; 0 in a file of one face.
    int Index() const { return m_index; }
    // 0 (the missing-glyph box) when the font lacks the character.
    unsigned GlyphIndex(char32_t ch) const;
    // The vertical-writing form of a character ('vert'/'vrt2'), or its ordinary glyph.
    unsigned VerticalGlyph(char32_t ch);
    // The outline widened by emboldenUnits font units (0: as drawn) for synthesised bold.
    // With hintedPpem64 (pixels per em in 1/64) the outline is fitted to the pixel rows of that
    // size, so that thin horizontal strokes stay whole on screen; it is still given in font
    // units, and its advances are the unhinted ones, so text measures alike either way.
    bool LoadGlyph(unsigned glyph, GlyphShape& out, int emboldenUnits = 0,
                   int hintedPpem64 = 0) const;

private:
    FontFace() = default;
    void ReadTables();

    std::string m_path;
    int m_index = 0;
    FT_FaceRec_* m_face = nullptr;
    hb_font_t* m_hbFont = nullptr;
    FaceTables m_tables;
    std::map<char32_t, unsigned> m_vertical;
    // Loaded outlines by glyph, widening and hinted size; a glyph that has none is kept as
    // empty.
    mutable std::map<std::tuple<unsigned, int, int>, std::shared_ptr<const GlyphShape>> m_glyphs;
};
