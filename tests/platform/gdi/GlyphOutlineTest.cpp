/*
 * Checks the glyph outline query by decoding the bytes it returns and comparing them with
 * hand-built contours, with FreeType's outline of the same face, and with the same glyph under
 * other matrices, escapements and vertical faces. Parse turns the native bytes back into polygons
 * and records, Shape condenses a polygon into a short string, and Font and Metrics supply a
 * resolved font and a glyph's measurements. To read native bytes, a test queries once with a null
 * buffer for the size and then again with a buffer of that size. The FreeType comparisons hold
 * only while both sides use the same pixel height.
 */
#include "platform/gdi/GlyphOutline.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/FontEnumerator.h"

#include <cstring>
#include <ft2build.h>

#include <QPainter>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include <gtest/gtest.h>

namespace {

// The point a record starts from is not among its points: it is the last point of the record
// before, or the polygon's start for the first record.
struct ParsedRecord {
    WORD type;
    std::vector<std::pair<double, double>> points;
};
// The start comes from the polygon header; the records hold the points after it, so a closed
// contour ends with the start repeated.
struct ParsedPolygon {
    std::pair<double, double> start;
    std::vector<ParsedRecord> records;
};

// Walks a native buffer the way its readers do; fails the test on a malformed layout.
std::vector<ParsedPolygon> Parse(const std::uint8_t* data, size_t size) {
    std::vector<ParsedPolygon> out;
    size_t at = 0;
    while (at < size) {
        // Copied out rather than read through a cast pointer, since a byte buffer promises no
        // alignment for the header type.
        TTPOLYGONHEADER h;
        EXPECT_LE(at + sizeof h, size);
        std::memcpy(&h, data + at, sizeof h);
        EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
        // The byte count covers the header and all its records, so at + h.cb is where the next
        // polygon begins.
        EXPECT_LE(at + h.cb, size);
        ParsedPolygon poly{{FixedToDouble(h.pfxStart.x), FixedToDouble(h.pfxStart.y)}, {}};
        size_t r = at + sizeof h;
        while (r < at + h.cb) {
            // A record is a 2-byte type, a 2-byte count and then the points, so point i lies at r
            // + 4 + i * sizeof p. With 8-byte points, a record of four takes 4 + 32 = 36 bytes.
            WORD type = 0;
            WORD count = 0;
            std::memcpy(&type, data + r, 2);
            std::memcpy(&count, data + r + 2, 2);
            ParsedRecord rec{type, {}};
            for (WORD i = 0; i < count; ++i) {
                POINTFX p;
                std::memcpy(&p, data + r + 4 + i * sizeof p, sizeof p);
                rec.points.emplace_back(FixedToDouble(p.x), FixedToDouble(p.y));
            }
            r += 4 + count * sizeof(POINTFX);
            poly.records.push_back(rec);
        }
        // The records must fill the polygon exactly; a count that is too large carries r past the
        // end and shows up here.
        EXPECT_EQ(r, at + h.cb);
        out.push_back(poly);
        at += h.cb;
        // A zero byte count would leave the position unchanged and the loop would never end. The
        // expectations above do not stop the function, so it has to leave by itself.
        if (h.cb == 0) {
            break;
        }
    }
    return out;
}

std::vector<ParsedPolygon> Parse(const std::vector<std::uint8_t>& v) {
    return Parse(v.data(), v.size());
}

// Gives one letter and a point count per record, each followed by a space: a line record of four
// points is "L4 ". Any type other than a line prints as Q, so tests that care about the exact type
// check it separately.
std::string Shape(const ParsedPolygon& p) {
    std::string s;
    for (const ParsedRecord& r : p.records) {
        s += (r.type == TT_PRIM_LINE ? "L" : "Q") + std::to_string(r.points.size()) + " ";
    }
    return s;
}

// The escapement is in tenths of a degree, so 900 is a quarter turn. The tests pass negative
// heights, which by the GDI convention give the character height itself: -64 is compared with a
// FreeType size of 64 pixels.
std::shared_ptr<FontInstance> Font(const char* face, double height, int escapement = 0) {
    FontRequest r;
    r.faceName = SJ(face).str();
    r.height = height;
    r.escapement = escapement;
    return FontInstance::Resolve(r);
}

// A failed query is reported as a test failure but still returns, normally leaving zeros for the
// caller to compare.
GLYPHMETRICS Metrics(FontInstance& f, unsigned code) {
    GLYPHMETRICS gm{};
    EXPECT_NE(GlyphOutlineQuery(f.Glyph(code), GGO_METRICS, &gm, 0, nullptr, nullptr), GDI_ERROR);
    return gm;
}

} // namespace

TEST(GlyphOutline, PointRunsAreGroupedIntoLineAndSplineRecords) {
    constexpr bool on = true;
    constexpr bool off = false;
    struct Case {
        const char* name;
        OutlineContour contour;
        std::pair<double, double> start;
        const char* shape;
    };
    // Counts include the closing point. The square starts at (0,0), so its line record holds three
    // corners and the start again: L4. In the implied case the two control points and the on-point
    // (10,10) make Q3, then (10,0) and the start make L2. With control points only, the start is
    // midway between the last and the first, (10,0) and (0,0), giving (5,0), and Q5 is the four
    // controls plus that point.
    const Case cases[] = {
        {"square: one line record closed at the start",
         {{0, 0, on}, {0, 10, on}, {10, 10, on}, {10, 0, on}},
         {0, 0},
         "L4 "},
        {"two curves", {{0, 0, on}, {0, 10, off}, {10, 10, on}, {10, 0, off}}, {0, 0}, "Q2 Q2 "},
        {"implied on-points stay implicit",
         {{0, 0, on}, {0, 10, off}, {5, 12, off}, {10, 10, on}, {10, 0, on}},
         {0, 0},
         "Q3 L2 "},
        {"a contour starting off the curve starts at its first on-point",
         {{0, 10, off}, {10, 10, on}, {10, 0, on}, {0, 0, on}},
         {10, 10},
         "L2 Q2 "},
        {"only control points: start at the implied point",
         {{0, 0, off}, {0, 10, off}, {10, 10, off}, {10, 0, off}},
         {5, 0},
         "Q5 "},
        {"a closing point equal to the start adds no segment",
         {{0, 0, on}, {0, 10, on}, {10, 0, on}, {0, 0, on}},
         {0, 0},
         "L3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto polys = Parse(BuildNativeOutline({c.contour}));
        ASSERT_EQ(polys.size(), 1u);
        // Exact comparison of doubles works because these coordinates are whole numbers, which
        // 16.16 fixed point holds without loss.
        EXPECT_EQ(polys[0].start, c.start);
        EXPECT_EQ(Shape(polys[0]), c.shape);
        EXPECT_EQ(polys[0].records.back().points.back(), c.start);
    }
}

TEST(GlyphOutline, CoordinatesAreFixedOnTheSixtyFourthGrid) {
    // -2.5 and 3.25 are multiples of 1/64 and must come through unchanged. The other value is
    // about 1.06 sixty-fourths and must land on exactly 1/64.
    const OutlineContour c = {{-2.5, 0, true}, {1.0 / 64 + 0.001, 3.25, true}, {4, -1, true}};
    const auto polys = Parse(BuildNativeOutline({c}));
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].start, std::make_pair(-2.5, 0.0));
    EXPECT_EQ(polys[0].records[0].points[0], std::make_pair(1.0 / 64, 3.25));
}

// The native outline of an IPA kanji agrees with FreeType's own unhinted outline at the same
// size: as many polygons as contours, one record per run of lines or of curves, the same bounds.
TEST(GlyphOutline, IpaGlyphMatchesTheFreeTypeOutline) {
    const FontFaceEntry entry = FontEnumerator::Instance().Find("IPAMincho");
    ASSERT_NE(entry.family, nullptr);
    const FontFile& file = FontEnumerator::ChooseFile(*entry.family, 400, false);
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, file.path.c_str(), file.index, &face), 0);
    // A width of 0 means the same as the height. The 64 must match the -64 asked of the font
    // below, or the bounds cannot agree.
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 64), 0);

    const auto font = Font("IPAMincho", -64);
    for (unsigned code : {0x8B49u /* 亜 */, 0x82A0u /* あ */, unsigned{'S'}, unsigned{'L'}}) {
        SCOPED_TRACE(code);
        const char16_t ch = cp932::CodeToUnicode(code);
        ASSERT_EQ(FT_Load_Char(face, ch, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
        const FT_Outline& o = face->glyph->outline;
        // Expected record counts: runs of line segments and runs of control points per contour.
        std::vector<std::pair<int, int>> expected;
        int first = 0;
        for (int c = 0; c < o.n_contours; ++c) {
            const int last = o.contours[c];
            const int n = last - first + 1;
            // Indices wrap around the contour, so the walk below can start at any point and run
            // past the last one back to the first.
            auto isOn = [&](int i) {
                return FT_CURVE_TAG(o.tags[first + ((i % n) + n) % n]) == FT_CURVE_TAG_ON;
            };
            int lines = 0;
            int curves = 0;
            int s = 0;
            // Starts at the first on-curve point, as the native outline does; starting inside a
            // run of control points would split that run in two.
            while (s < n && !isOn(s)) {
                ++s;
            }
            bool prevLine = false;
            // Step k looks at the piece from point s + k - 1 to point s + k, and k == n is the
            // closing piece back to s. For on, off, off, on, on: k = 1 opens a curve run, k = 2
            // continues it, k = 3 ends it, k = 4 opens a line run and k = 5 extends it, giving one
            // line and one curve record.
            for (int k = 1; k <= n; ++k) {
                const bool prevOn = isOn(s + k - 1);
                if (!isOn(s + k)) {
                    curves += prevOn ? 1 : 0; // a run of control points starts
                    prevLine = false;
                    continue;
                }
                if (!prevOn) {
                    prevLine = false; // the end of a curve run
                    continue;
                }
                const FT_Vector a = o.points[first + (s + k - 1) % n];
                const FT_Vector b = o.points[first + (s + k) % n];
                // When the last point repeats the start, the closing piece has no length and the
                // native outline writes no point for it, so it must not open a line run here.
                if (k == n && a.x == b.x && a.y == b.y) {
                    continue; // already back at the start
                }
                lines += prevLine ? 0 : 1;
                prevLine = true;
            }
            expected.emplace_back(lines, curves);
            // FreeType stores just the last index of each contour; the next one begins right after
            // it.
            first = last + 1;
        }
        std::vector<std::uint8_t> buffer(
            GlyphOutlineQuery(font->Glyph(code), GGO_NATIVE, nullptr, 0, nullptr, nullptr));
        GLYPHMETRICS gm{};
        // The filling call returns the bytes written, which must equal the size announced by the
        // null-buffer call. It also fills in the metrics used below.
        ASSERT_EQ(GlyphOutlineQuery(font->Glyph(code), GGO_NATIVE, &gm,
                                    static_cast<DWORD>(buffer.size()), buffer.data(), nullptr),
                  buffer.size());
        const auto polys = Parse(buffer);
        ASSERT_EQ(polys.size(), static_cast<size_t>(o.n_contours));
        for (size_t i = 0; i < polys.size(); ++i) {
            int lines = 0;
            int curves = 0;
            for (const ParsedRecord& r : polys[i].records) {
                (r.type == TT_PRIM_LINE ? lines : curves) += 1;
                EXPECT_TRUE(r.type == TT_PRIM_LINE || r.type == TT_PRIM_QSPLINE);
            }
            EXPECT_EQ(std::make_pair(lines, curves), expected[i]) << "contour " << i;
            EXPECT_EQ(polys[i].records.back().points.back(), polys[i].start);
        }
        FT_BBox box;
        // This is the exact box of the curves, not of their control points, in 1/64 pixel. The low
        // edges are rounded down and the high ones up to get whole pixels that cover the glyph,
        // with one pixel of leeway.
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        EXPECT_NEAR(gm.gmptGlyphOrigin.x, std::floor(box.xMin / 64.0), 1);
        EXPECT_NEAR(gm.gmptGlyphOrigin.y, std::ceil(box.yMax / 64.0), 1);
        EXPECT_NEAR(gm.gmBlackBoxX, std::ceil(box.xMax / 64.0) - std::floor(box.xMin / 64.0), 1);
        EXPECT_NEAR(gm.gmBlackBoxY, std::ceil(box.yMax / 64.0) - std::floor(box.yMin / 64.0), 1);
        // The linear advance is the unhinted one in 16.16 pixels, hence the division by 65536 and
        // not by 64.
        EXPECT_NEAR(gm.gmCellIncX, face->glyph->linearHoriAdvance / 65536.0, 1);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

TEST(GlyphOutline, SizeQueriesSpacesAndErrors) {
    const auto font = Font("ＭＳ ゴシック", -40);
    const GlyphData* kanji = font->Glyph(0x8B49);
    const DWORD size = GlyphOutlineQuery(kanji, GGO_NATIVE, nullptr, 0, nullptr, nullptr);
    ASSERT_GT(size, 0u);
    // One byte short must fail as a whole rather than return a partial outline.
    std::vector<std::uint8_t> small(size - 1);
    EXPECT_EQ(GlyphOutlineQuery(kanji, GGO_NATIVE, nullptr, size - 1, small.data(), nullptr),
              GDI_ERROR);
    // A space has no contours, so its native size is 0, which is a valid answer and distinct from
    // GDI_ERROR.
    EXPECT_EQ(GlyphOutlineQuery(font->Glyph(' '), GGO_NATIVE, nullptr, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(GlyphOutlineQuery(nullptr, GGO_METRICS, nullptr, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_EQ(GlyphOutlineQuery(kanji, 1 /* GGO_BITMAP */, nullptr, 0, nullptr, nullptr),
              GDI_ERROR);
    GLYPHMETRICS space = Metrics(*font, ' ');
    // A blank glyph still reports a black box one pixel wide, not zero.
    EXPECT_EQ(space.gmBlackBoxX, 1u);
    EXPECT_EQ(space.gmCellIncX, 20); // a half-width space of the fixed-pitch face
}

TEST(GlyphOutline, EscapementTurnsOutlinesAndCellIncrements) {
    const auto flat = Font("IPAGothic", -50);
    const auto up = Font("IPAGothic", -50, 900);
    const GLYPHMETRICS a = Metrics(*flat, 'L');
    const GLYPHMETRICS b = Metrics(*up, 'L');
    // A quarter turn moves the whole advance from x to y. It stays positive because y points up in
    // glyph metrics, and the width and height of the black box change places.
    EXPECT_EQ(b.gmCellIncX, 0);
    EXPECT_EQ(b.gmCellIncY, a.gmCellIncX);
    EXPECT_NEAR(b.gmBlackBoxX, a.gmBlackBoxY, 1);
    EXPECT_NEAR(b.gmBlackBoxY, a.gmBlackBoxX, 1);

    // The matrix argument applies on top: a mirror in x.
    MAT2 mirror{FixedFromLong(-65536), FixedFromLong(0), FixedFromLong(0), FixedFromLong(65536)};
    GLYPHMETRICS m{};
    GlyphOutlineQuery(flat->Glyph('L'), GGO_METRICS, &m, 0, nullptr, &mirror);
    EXPECT_EQ(m.gmCellIncX, -a.gmCellIncX);

    // The untransformed answer is kept between queries; a transformed one never takes its place.
    const auto native = [&](const MAT2* matrix) {
        const GlyphData* glyph = flat->Glyph('L');
        std::vector<std::uint8_t> bytes(
            GlyphOutlineQuery(glyph, GGO_NATIVE, nullptr, 0, nullptr, matrix));
        GlyphOutlineQuery(glyph, GGO_NATIVE, nullptr, static_cast<DWORD>(bytes.size()),
                          bytes.data(), matrix);
        return bytes;
    };
    const MAT2 identity{FixedFromLong(65536), FixedFromLong(0), FixedFromLong(0),
                        FixedFromLong(65536)};
    const std::vector<std::uint8_t> plain = native(nullptr);
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(native(&mirror), plain);
    // The order matters: the mirrored query comes between the plain ones, so a stored mirrored
    // outline would be noticed here or in the next query. An identity matrix must give the same
    // bytes as no matrix.
    EXPECT_EQ(native(&identity), plain);
    EXPECT_EQ(native(nullptr), plain);
    EXPECT_EQ(Metrics(*flat, 'L').gmCellIncX, a.gmCellIncX);
}

// The metrics under a matrix are kept for the glyph, for that matrix only: a layout asks for
// every advance magnified in each pass, and a mirror or another magnification between must not
// answer for it. An outline asked for under the matrix is still made in full.
TEST(GlyphOutline, MetricsUnderAMatrixAreKeptForThatMatrix) {
    const auto font = Font("IPAGothic", -50);
    const GlyphData* glyph = font->Glyph(0x8CEA); // a kanji
    ASSERT_NE(glyph, nullptr);
    const auto scale = [](long by) {
        return MAT2{FixedFromLong(by * 65536), FixedFromLong(0), FixedFromLong(0),
                    FixedFromLong(by * 65536)};
    };
    const MAT2 mirror{FixedFromLong(-65536), FixedFromLong(0), FixedFromLong(0),
                      FixedFromLong(65536)};
    const auto metrics = [&](const MAT2* matrix) {
        GLYPHMETRICS gm{};
        EXPECT_EQ(GlyphOutlineQuery(glyph, GGO_METRICS, &gm, 0, nullptr, matrix), 1u);
        return gm;
    };
    const MAT2 sixteen = scale(16);
    const MAT2 two = scale(2);
    const GLYPHMETRICS plain = metrics(nullptr);
    const GLYPHMETRICS magnified = metrics(&sixteen);
    // The plain advance is a whole number of pixels, so its rounding error is multiplied by 16 as
    // well; half a pixel becomes 8. The black box is rounded at both edges and gets twice the
    // leeway.
    EXPECT_NEAR(magnified.gmCellIncX, 16 * plain.gmCellIncX, 16);
    EXPECT_NEAR(magnified.gmBlackBoxX, 16 * plain.gmBlackBoxX, 32);
    EXPECT_EQ(metrics(&mirror).gmCellIncX, -plain.gmCellIncX);
    EXPECT_NEAR(metrics(&two).gmCellIncX, 2 * plain.gmCellIncX, 2);
    // Asks for the first matrix again after the mirror and the twofold scale have been used, and
    // every field must match the first answer.
    const GLYPHMETRICS again = metrics(&sixteen);
    EXPECT_EQ(again.gmCellIncX, magnified.gmCellIncX);
    EXPECT_EQ(again.gmBlackBoxX, magnified.gmBlackBoxX);
    EXPECT_EQ(again.gmBlackBoxY, magnified.gmBlackBoxY);
    EXPECT_EQ(again.gmptGlyphOrigin.x, magnified.gmptGlyphOrigin.x);
    EXPECT_EQ(again.gmptGlyphOrigin.y, magnified.gmptGlyphOrigin.y);
    const DWORD size = GlyphOutlineQuery(glyph, GGO_NATIVE, nullptr, 0, nullptr, &sixteen);
    ASSERT_NE(size, GDI_ERROR);
    // Magnifying moves points but should leave the record structure much the same, so a far
    // smaller size would mean an incomplete outline.
    EXPECT_GT(size, GlyphOutlineQuery(glyph, GGO_NATIVE, nullptr, 0, nullptr, nullptr) / 2);
    EXPECT_EQ(metrics(nullptr).gmCellIncX, plain.gmCellIncX);
}

// In the "@" twin, full-width characters take their vertical forms and stand upright in a
// column turned by 270 degrees; half-width ones lie along it.
TEST(GlyphOutline, VerticalFacesGiveTheVerticalGlyphs) {
    const auto face = FontFace::Open(
        FontEnumerator::ChooseFile(*FontEnumerator::Instance().Find("IPAMincho").family, 400, false)
            .path,
        0);
    ASSERT_TRUE(face);
    // The long bar and the bracket have separate vertical forms; the kanji has none, so the lookup
    // must fall back to its ordinary glyph.
    EXPECT_NE(face->VerticalGlyph(U'ー'), face->GlyphIndex(U'ー'));
    EXPECT_NE(face->VerticalGlyph(U'（'), face->GlyphIndex(U'（'));
    EXPECT_EQ(face->VerticalGlyph(U'亜'), face->GlyphIndex(U'亜'));

    const auto horizontal = Font("ＭＳ 明朝", -100);
    const auto vertical = Font("@ＭＳ 明朝", -100, 2700);
    ASSERT_TRUE(vertical->Vertical());
    // The flags say whether the black box is wider than it is tall, which tells an upright glyph
    // from one lying on its side without comparing outlines.
    struct Case {
        unsigned code;
        bool wideInRow;
        bool wideInColumn;
    };
    const Case cases[] = {
        {0x815B, true, false}, // ー: a bar across the row, along the column
        {0x8169, false, true}, // （: opens right in a row, downwards in a column
        {'A', false, true},    // half-width: lies on its side in the column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const GLYPHMETRICS h = Metrics(*horizontal, c.code);
        const GLYPHMETRICS v = Metrics(*vertical, c.code);
        EXPECT_EQ(h.gmBlackBoxX > h.gmBlackBoxY, c.wideInRow);
        EXPECT_EQ(v.gmBlackBoxX > v.gmBlackBoxY, c.wideInColumn);
        // The column runs downwards.
        EXPECT_EQ(v.gmCellIncX, 0);
        EXPECT_LT(v.gmCellIncY, 0);
    }
    // The full-width glyph sits in the middle of the column: its centre is half the cell below the
    // column's reference line, within the font's ascent and descent.
    const GLYPHMETRICS k = Metrics(*vertical, 0x8B49);
    const FontMetrics& fm = vertical->Metrics();
    const double centreX = k.gmptGlyphOrigin.x + k.gmBlackBoxX / 2.0;
    // Across the turned column the cell reaches from -descent to +ascent around the reference
    // line, so its middle is (ascent - descent) / 2. With 86 and 14, for example, that is 36.
    EXPECT_NEAR(centreX, (fm.ascent - fm.descent) / 2.0, 8);
    EXPECT_EQ(-k.gmCellIncY, 100);
}

// A CFF font's cubic outline arrives as lines and quadratic splines that cover the same pixels
// as FreeType's cubic outline.
TEST(GlyphOutline, CubicOutlinesBecomeQuadraticRecords) {
    const FontFaceEntry entry = FontEnumerator::Instance().Find("Nimbus Sans");
    if (!entry.family) {
        GTEST_SKIP() << "no CFF font installed";
    }
    const auto font = Font("Nimbus Sans", -200);
    const GlyphData* glyph = font->Glyph('S');
    std::vector<std::uint8_t> buffer(
        GlyphOutlineQuery(glyph, GGO_NATIVE, nullptr, 0, nullptr, nullptr));
    GlyphOutlineQuery(glyph, GGO_NATIVE, nullptr, static_cast<DWORD>(buffer.size()), buffer.data(),
                      nullptr);
    for (const auto& p : Parse(buffer)) {
        for (const auto& r : p.records) {
            EXPECT_TRUE(r.type == TT_PRIM_LINE || r.type == TT_PRIM_QSPLINE);
        }
    }

    const FontFile& file = FontEnumerator::ChooseFile(*entry.family, 400, false);
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, file.path.c_str(), file.index, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 200);
    ASSERT_EQ(FT_Load_Char(face, 'S', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
    QPainterPath cubic;
    // Zeroing the struct matters: its shift and delta fields would otherwise scale and offset the
    // points passed to the callbacks.
    FT_Outline_Funcs funcs{};
    // FreeType's y points up and Qt's down, hence the minus, and 64 units make a pixel. Returning
    // 0 lets the decomposition go on; any other value stops it.
    funcs.move_to = [](const FT_Vector* to, void* p) {
        static_cast<QPainterPath*>(p)->moveTo(to->x / 64.0, -to->y / 64.0);
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* p) {
        static_cast<QPainterPath*>(p)->lineTo(to->x / 64.0, -to->y / 64.0);
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* p) {
        static_cast<QPainterPath*>(p)->quadTo(c->x / 64.0, -c->y / 64.0, to->x / 64.0,
                                              -to->y / 64.0);
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* p) {
        static_cast<QPainterPath*>(p)->cubicTo(c1->x / 64.0, -c1->y / 64.0, c2->x / 64.0,
                                               -c2->y / 64.0, to->x / 64.0, -to->y / 64.0);
        return 0;
    };
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &cubic);
    // The path holds its own copy of the points by now, so the face can go, and it goes before the
    // library that owns it.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    // Takes the path by value because it changes the fill rule. The origin is at (20, 220),
    // leaving a margin on the left and room below the baseline. No antialiasing is switched on, so
    // pixels come out fully black or white.
    auto raster = [](QPainterPath path) {
        QImage image(260, 260, QImage::Format_Grayscale8);
        image.fill(0);
        QPainter p(&image);
        path.setFillRule(Qt::WindingFill);
        p.translate(20, 220);
        p.fillPath(path, Qt::white);
        return image;
    };
    const QImage ours = raster(glyph->Path());
    const QImage theirs = raster(cubic);
    int ink = 0;
    int differ = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            ink += theirs.pixelColor(x, y).value() > 127 ? 1 : 0;
            differ +=
                std::abs(ours.pixelColor(x, y).value() - theirs.pixelColor(x, y).value()) > 127 ? 1
                                                                                                : 0;
        }
    }
    // Guards the next check: two empty images would not differ at all. Above 3000 inked pixels,
    // the limit of one percent is at least 30.
    EXPECT_GT(ink, 3000);
    EXPECT_LT(differ, ink / 100);
}
