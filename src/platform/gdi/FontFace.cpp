/*
 * Opens font files with FreeType and HarfBuzz and turns their glyphs into quadratic outlines in
 * font units, which FontInstance then scales, slants and turns. Open hands out one shared face per
 * path and index, with its table values already read. A caller maps a character to a glyph number
 * with GlyphIndex or VerticalGlyph and passes it to LoadGlyph, which loads the outline, converts
 * its contours and keeps the result. Loading goes through the one glyph slot of the FreeType face,
 * overwritten by the next load, so calls on a shared face must not overlap.
 */
#include "platform/gdi/FontFace.h"

#include "platform/gdi/SfntTables.h"

#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

// Stays null when FreeType fails to start, which Open checks for. The library is not released
// here, so faces closed at program exit still find it.
FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    return library;
}

namespace {

struct Point {
    double x;
    double y;
};

Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point Scale(Point a, double s) {
    return {a.x * s, a.y * s};
}

// The cubic (p0, c1, c2, p3) as quadratic pieces: each piece's control point and end point go to
// out. The number of pieces keeps the deviation below tolerance font units.
void CubicToQuadratics(Point p0, Point c1, Point c2, Point p3, double tolerance,
                       OutlineContour& out, bool emitLastEnd) {
    // This difference vanishes when the cubic is really a quadratic, so its length measures how
    // far one quadratic would stray.
    const double dx = p3.x - 3 * c2.x + 3 * c1.x - p0.x;
    const double dy = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
    // Cutting a cubic into n pieces divides the error by n cubed, hence the cube root: an error of
    // 8 times the tolerance needs 2 pieces. An error of 0 still gives 1 piece; the cap of 16
    // covers errors up to 4096 times the tolerance.
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::cbrt(error / tolerance))), 1, 16);
    auto at = [&](double t) {
        const double u = 1 - t;
        return Point{
            u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
            u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
    };
    auto derivative = [&](double t) {
        const double u = 1 - t;
        return Point{
            3 * u * u * (c1.x - p0.x) + 6 * u * t * (c2.x - c1.x) + 3 * t * t * (p3.x - c2.x),
            3 * u * u * (c1.y - p0.y) + 6 * u * t * (c2.y - c1.y) + 3 * t * t * (p3.y - c2.y)};
    };
    for (int i = 0; i < pieces; ++i) {
        const double t0 = static_cast<double>(i) / pieces;
        const double t1 = static_cast<double>(i + 1) / pieces;
        // A Bezier handle is a third of the derivative times the parameter span, so h turns the
        // slopes at t0 and t1 into the piece's own control points b and c.
        const double h = (t1 - t0) / 3;
        const Point a = at(t0);
        // The last piece ends on p3 itself, free of rounding, so the next segment joins exactly.
        const Point d = i + 1 == pieces ? p3 : at(t1);
        const Point b = Add(a, Scale(derivative(t0), h));
        const Point c = Add(d, Scale(derivative(t1), -h));
        // The quadratic control point is (3(b + c) - (a + d)) / 4. In one coordinate, a = 0, b =
        // 2, c = 2, d = 0 gives 3.
        const Point q = Scale(Add(Scale(Add(b, c), 3), Scale(Add(a, d), -1)), 0.25);
        out.push_back({q.x, q.y, false});
        // The caller clears emitLastEnd for the segment that closes the contour, because its end
        // is the start point already in the output.
        if (i + 1 < pieces || emitLastEnd) {
            out.push_back({d.x, d.y, true});
        }
    }
}

// One FreeType contour (points first..last) as a quadratic contour.
OutlineContour ConvertContour(const FT_Outline& outline, int first, int last, double tolerance) {
    const int n = last - first + 1;
    auto point = [&](int i) {
        const FT_Vector& v = outline.points[first + (i % n)];
        return Point{static_cast<double>(v.x), static_cast<double>(v.y)};
    };
    auto tag = [&](int i) { return FT_CURVE_TAG(outline.tags[first + (i % n)]); };
    OutlineContour out;
    bool hasCubic = false;
    for (int i = 0; i < n; ++i) {
        hasCubic = hasCubic || tag(i) == FT_CURVE_TAG_CUBIC;
    }
    // Quadratic contours are copied point for point. Neighbouring off-curve points keep their
    // implied midpoint, and the first point may be off the curve, so users of the outline must
    // handle both.
    if (!hasCubic) {
        for (int i = 0; i < n; ++i) {
            const Point p = point(i);
            out.push_back({p.x, p.y, tag(i) == FT_CURVE_TAG_ON});
        }
        return out;
    }
    // A cubic segment needs a known starting point, so the walk begins at the first on-curve point
    // and wraps round from there.
    int start = 0;
    while (start < n && tag(start) != FT_CURVE_TAG_ON) {
        ++start;
    }
    if (start == n) {
        return out; // a cubic contour without an on-curve point draws nothing
    }
    Point current = point(start);
    out.push_back({current.x, current.y, true});
    // Here i counts from start. With on, cubic, cubic, on, cubic, cubic (n = 6), the segment at i
    // = 1 ends at point 3 and the one at i = 4 wraps to the start.
    for (int i = 1; i <= n;) {
        const int t = tag(start + i);
        if (t == FT_CURVE_TAG_CUBIC && i + 1 <= n) {
            const Point c1 = point(start + i);
            const Point c2 = point(start + i + 1);
            const bool wraps = i + 2 >= n;
            const Point end = wraps ? point(start) : point(start + i + 2);
            CubicToQuadratics(current, c1, c2, end, tolerance, out, !wraps);
            current = end;
            i += 3;
        } else {
            if (i < n) {
                const Point p = point(start + i);
                out.push_back({p.x, p.y, t == FT_CURVE_TAG_ON});
                current = p;
            }
            ++i;
        }
    }
    return out;
}

} // namespace

std::shared_ptr<FontFace> FontFace::Open(const std::string& path, int index) {
    // A face is opened once for the program's life: fonts are made and deleted for every
    // character drawn, and opening the file again each time would dominate drawing.
    static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> cache;
    const auto key = std::make_pair(path, index);
    // A failed open leaves a null entry, which does not count as found, so the next call tries the
    // file again.
    if (auto found = cache[key]) {
        return found;
    }
    FT_Face face = nullptr;
    if (!FreeTypeLibrary() || FT_New_Face(FreeTypeLibrary(), path.c_str(), index, &face) != 0) {
        return nullptr;
    }
    // A face with bitmaps alone has no outlines to give. No FontFace owns the handle yet, so it is
    // closed by hand.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<FontFace> result(new FontFace);
    result->m_path = path;
    result->m_index = index;
    result->m_face = face;
    // HarfBuzz reads the file separately from FreeType. The font holds a reference to its face,
    // and the face to the blob, so both local references can be dropped at once.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    result->m_hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    result->ReadTables();
    cache[key] = result;
    return result;
}

FontFace::~FontFace() {
    hb_font_destroy(m_hbFont);
    FT_Done_Face(m_face);
}

// Fills the tables from general to specific: FreeType's own values first, then hhea, then OS/2
// over them. CompleteFaceTables comes last so that it sees the final values.
void FontFace::ReadTables() {
    FaceTables& t = m_tables;
    // FontInstance divides by this value, so it must not be 0.
    t.unitsPerEm = m_face->units_per_EM > 0 ? m_face->units_per_EM : 1000;
    t.xMin = static_cast<int>(m_face->bbox.xMin);
    t.xMax = static_cast<int>(m_face->bbox.xMax);
    t.hasVerticalMetrics = FT_HAS_VERTICAL(m_face);
    t.fixedPitch = FT_IS_FIXED_WIDTH(m_face);
    t.italic = (m_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_HHEA))) {
        t.hheaAscender = hhea->Ascender;
        t.hheaDescender = hhea->Descender;
        t.hheaLineGap = hhea->Line_Gap;
    } else {
        t.hheaAscender = m_face->ascender;
        t.hheaDescender = m_face->descender;
    }
    t.winAscent = t.hheaAscender;
    // Descenders are negative below the baseline in hhea, while winDescent counts downwards as
    // positive: -200 becomes 200.
    t.winDescent = -t.hheaDescender;
    t.underlinePosition = m_face->underline_position;
    t.underlineThickness = m_face->underline_thickness;
    t.strikeoutSize = t.underlineThickness;
    t.strikeoutPosition = t.unitsPerEm * 3 / 10;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF; the estimates above then stand.
    if (os2 && os2->version != 0xFFFF) {
        t.winAscent = os2->usWinAscent;
        t.winDescent = os2->usWinDescent;
        t.xAvgCharWidth = os2->xAvgCharWidth;
        t.weightClass = os2->usWeightClass;
        t.strikeoutSize = os2->yStrikeoutSize;
        t.strikeoutPosition = os2->yStrikeoutPosition;
        std::copy(std::begin(os2->panose), std::end(os2->panose), t.panose);
        t.italic = t.italic || (os2->fsSelection & 1) != 0;
    }
    CompleteFaceTables(t);
}

// Character 0 stands for a code without a Unicode value, as FontInstance passes it, and gives
// glyph 0 without asking the font.
unsigned FontFace::GlyphIndex(char32_t ch) const {
    return ch ? FT_Get_Char_Index(m_face, ch) : 0;
}

// Shapes the single character as a vertical Japanese run and remembers the answer, including when
// it is just the ordinary glyph.
unsigned FontFace::VerticalGlyph(char32_t ch) {
    if (auto found = m_vertical.find(ch); found != m_vertical.end()) {
        return found->second;
    }
    unsigned glyph = GlyphIndex(ch);
    if (m_hbFont && glyph != 0) {
        hb_buffer_t* buffer = hb_buffer_create();
        const uint32_t text[1] = {static_cast<uint32_t>(ch)};
        hb_buffer_add_utf32(buffer, text, 1, 0, 1);
        hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
        hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
        // Fills in only what is still unset, such as the script, so direction and language must be
        // set before it.
        hb_buffer_guess_segment_properties(buffer);
        hb_feature_t features[2];
        hb_feature_from_string("vert", -1, &features[0]);
        hb_feature_from_string("vrt2", -1, &features[1]);
        hb_shape(m_hbFont, buffer, features, 2);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        // After shaping, codepoint holds a glyph number. Several glyphs or glyph 0 are no usable
        // vertical form, so the ordinary glyph stays.
        if (count == 1 && info[0].codepoint != 0) {
            glyph = info[0].codepoint;
        }
        hb_buffer_destroy(buffer);
    }
    m_vertical[ch] = glyph;
    return glyph;
}

bool FontFace::LoadGlyph(unsigned glyph, GlyphShape& out, int emboldenUnits,
                         int hintedPpem64) const {
    // Unhinted outlines are in font units, so one loaded shape serves every size and turn of
    // the face; a hinted one serves its size only.
    constexpr std::size_t kMaxKeptGlyphs = 8192;
    const auto key = std::make_tuple(glyph, emboldenUnits, hintedPpem64);
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        // A null entry records a glyph that failed to load, which spares another attempt.
        if (!found->second) {
            return false;
        }
        out = *found->second;
        return true;
    }
    // Dropping everything is harmless to callers, since they receive copies.
    if (m_glyphs.size() >= kMaxKeptGlyphs) {
        m_glyphs.clear();
    }
    const bool hinted = hintedPpem64 > 0;
    // Light hinting moves points along y only: the strokes meet the pixel rows while the
    // widths stay those of the design.
    const FT_Int32 flags =
        hinted ? FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP : FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP;
    // At 72 dpi a point is a pixel, so the size passes straight through. It is set on each hinted
    // load because fonts of other sizes share the face. A blank glyph such as a space still
    // succeeds, with an advance and no contours.
    if ((hinted && FT_Set_Char_Size(m_face, 0, hintedPpem64, 72, 72) != 0) ||
        FT_Load_Glyph(m_face, glyph, flags) != 0 ||
        m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        m_glyphs[key] = nullptr;
        return false;
    }
    const FT_GlyphSlot slot = m_face->glyph;
    // Font units per unit of the loaded outline: 26.6 pixels when hinted.
    const double toUnits = hinted ? static_cast<double>(m_tables.unitsPerEm) / hintedPpem64 : 1.0;
    out = GlyphShape{};
    // Dividing by 1024 turns 16.16 into 26.6. At 20 pixels per em and 1000 units, toUnits is 1000
    // / 1280, so an advance of 10 pixels (655360) becomes 640, then 500 units.
    if (hinted) {
        // The linear advances are unhinted, in 16.16 pixels.
        out.advance = static_cast<double>(slot->linearHoriAdvance) / 1024.0 * toUnits;
        out.vertAdvance = static_cast<double>(slot->linearVertAdvance) / 1024.0 * toUnits;
    } else {
        out.advance = static_cast<double>(slot->metrics.horiAdvance);
        out.vertAdvance = static_cast<double>(slot->metrics.vertAdvance);
    }
    if (out.vertAdvance <= 0) {
        out.vertAdvance = m_tables.winAscent + m_tables.winDescent;
    }
    // The glyph's top above the baseline plus its distance below the vertical origin gives the
    // origin's height: 750 + 130 = 880. The fallback winAscent is already in font units.
    out.vertOriginY =
        m_tables.hasVerticalMetrics
            ? static_cast<double>(slot->metrics.horiBearingY + slot->metrics.vertBearingY) * toUnits
            : static_cast<double>(m_tables.winAscent);
    FT_Outline& outline = slot->outline;
    if (emboldenUnits > 0 && outline.n_points > 0) {
        // The strength must be in units of the loaded outline: 31 font units at toUnits 0.78125
        // become 40.
        const auto strength = static_cast<FT_Pos>(std::lround(emboldenUnits / toUnits));
        FT_Outline_EmboldenXY(&outline, strength, strength);
        // Emboldening changes the outline but not the metrics read above, so the advances grow
        // separately.
        out.advance += emboldenUnits;
        out.vertAdvance += emboldenUnits;
    }
    // This is 1/4096 of the em in the outline's own units: about 0.24 for an unhinted face of 1000
    // units.
    const double tolerance = m_tables.unitsPerEm / 4096.0 / toUnits;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        // FreeType stores each contour's last point index, so the next one begins just after it,
        // even when this one is skipped.
        const int last = outline.contours[c];
        if (last >= first && last < outline.n_points) {
            OutlineContour contour = ConvertContour(outline, first, last, tolerance);
            if (contour.size() >= 2) {
                if (hinted) {
                    for (OutlinePoint& p : contour) {
                        p.x *= toUnits;
                        p.y *= toUnits;
                    }
                }
                out.contours.push_back(std::move(contour));
            }
        }
        first = last + 1;
    }
    // The cache keeps its own copy, because FontInstance transforms the points of the shape it
    // receives in place.
    m_glyphs[key] = std::make_shared<const GlyphShape>(out);
    return true;
}
