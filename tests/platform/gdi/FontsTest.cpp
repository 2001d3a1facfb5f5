/*
 * Tests how face names lead to families and files through FontEnumerator, and how
 * FontInstance::Resolve turns a FontRequest into a font with metrics and glyph outlines. The
 * expectations depend on the IPA fonts and DejaVu Sans being installed. Japanese names go through
 * SJ() first, since faces are looked up and compared in the form it returns.
 */
#include "platform/base/CodePage.h"
#include "platform/gdi/FontEnumerator.h"
#include "platform/gdi/FontInstance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> EnumeratedNames() {
    std::vector<std::string> names;
    // The empty name asks for all faces, and returning true keeps the enumeration going. Vertical
    // twins arrive as entries of their own, with "@" before the name.
    FontEnumerator::Instance().Enumerate("", [&](const FontFaceEntry& e) {
        names.push_back(e.faceName);
        return true;
    });
    return names;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

TEST(FontEnumerator, WindowsJapaneseNamesAreInstalledFacesOfTheIpaFonts) {
    struct Case {
        const char* alias;
        const char* file;
    };
    const Case cases[] = {
        {"ＭＳ 明朝", "ipam.ttf"},     {"ＭＳ ゴシック", "ipag.ttf"},
        {"ＭＳ Ｐ明朝", "ipamp.ttf"},  {"ＭＳ Ｐゴシック", "ipagp.ttf"},
        {"MS UI Gothic", "ipagp.ttf"},
    };
    const std::vector<std::string> names = EnumeratedNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        const std::string face = SJ(c.alias).str();
        ASSERT_TRUE(Contains(names, face));
        EXPECT_TRUE(Contains(names, "@" + face));
        const FontFaceEntry entry = FontEnumerator::Instance().Find(face);
        ASSERT_NE(entry.family, nullptr);
        EXPECT_EQ(entry.family->charSet, 128);
        // Weight 400 without italics asks for the regular style. The file name may stand anywhere
        // in the path, so the font directory does not matter, and "ipag.ttf" still does not match
        // "ipagp.ttf".
        const FontFile& file = FontEnumerator::ChooseFile(*entry.family, 400, false);
        EXPECT_NE(file.path.find(c.file), std::string::npos) << file.path;
    }
}

TEST(FontEnumerator, FacesAreListedOnceWithCharsetAndPitch) {
    const std::vector<std::string> names = EnumeratedNames();
    // Counting, unlike Contains, also catches a face that is listed twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), SJ("IPAex明朝").str()), 1);
    // A face without Japanese has no vertical twin and the ANSI character set.
    EXPECT_TRUE(Contains(names, "DejaVu Sans"));
    EXPECT_FALSE(Contains(names, "@DejaVu Sans"));
    // The lookup ignores case, as the lower-case name shows.
    EXPECT_EQ(FontEnumerator::Instance().Find("dejavu sans").family->charSet, 0);
    EXPECT_EQ(FontEnumerator::Instance().Find("@DejaVu Sans").family, nullptr);
    // Fixed-pitch faces report FIXED_PITCH, proportional ones VARIABLE_PITCH.
    EXPECT_EQ(FontEnumerator::Instance().Find(SJ("ＭＳ ゴシック").str()).family->pitchAndFamily & 3,
              1);
    EXPECT_EQ(
        FontEnumerator::Instance().Find(SJ("ＭＳ Ｐゴシック").str()).family->pitchAndFamily & 3, 2);
    // The English Windows names resolve without being listed.
    EXPECT_FALSE(Contains(names, "MS Mincho"));
    EXPECT_NE(FontEnumerator::Instance().Find("MS Mincho").family, nullptr);
}

TEST(FontEnumerator, EnumeratingOneFaceAndStopping) {
    int calls = 0;
    // Asking for one face gives a single entry, not its vertical twin.
    FontEnumerator::Instance().Enumerate(SJ("ＭＳ 明朝").str(), [&](const FontFaceEntry& e) {
        ++calls;
        EXPECT_FALSE(e.vertical);
        return true;
    });
    EXPECT_EQ(calls, 1);
    calls = 0;
    // The first two calls return true and the third false, so the count stops at 3.
    FontEnumerator::Instance().Enumerate("", [&](const FontFaceEntry&) { return ++calls < 3; });
    EXPECT_EQ(calls, 3);
}

TEST(FontInstance, HeightsWidthsAndMetricsFollowTheRequest) {
    FontRequest em;
    em.faceName = SJ("ＭＳ 明朝").str();
    // A negative height asks for the em size, here 100, rather than the cell height.
    em.height = -100;
    const auto font = FontInstance::Resolve(em);
    ASSERT_TRUE(font);
    const FontMetrics& m = font->Metrics();
    EXPECT_DOUBLE_EQ(m.emSize, 100);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // The internal leading is what the cell has beyond the em.
    EXPECT_EQ(m.internalLeading, m.height - 100);
    EXPECT_GT(m.ascent, m.descent);
    EXPECT_GT(m.aveCharWidth, 0);
    EXPECT_EQ(m.charSet, 128);
    EXPECT_EQ(m.faceName, em.faceName);

    FontRequest cell = em;
    cell.height = m.height; // a positive height is the cell height
    EXPECT_EQ(FontInstance::Resolve(cell)->Metrics().height, m.height);
    // The em size is worked back from the cell height, so it may miss 100 slightly.
    EXPECT_NEAR(FontInstance::Resolve(cell)->Metrics().emSize, 100, 0.5);

    FontRequest wide = em;
    // The requested width is that of the average character. It stretches the font sideways only:
    // advances double while the height stays.
    wide.width = m.aveCharWidth * 2.0;
    const auto wideFont = FontInstance::Resolve(wide);
    EXPECT_NEAR(wideFont->Metrics().aveCharWidth, m.aveCharWidth * 2, 1);
    EXPECT_EQ(wideFont->Metrics().height, m.height);
    EXPECT_NEAR(wideFont->Glyph('A')->advance, font->Glyph('A')->advance * 2, 0.01);

    FontRequest same = em;
    // The request is a separate copy, so the instance is found by the request's contents, not by
    // its address.
    EXPECT_EQ(FontInstance::Resolve(same), font); // equal requests share one instance
}

TEST(FontInstance, FarOffSizesSaturateSoThatEveryMetricStaysAnInt) {
    struct Case {
        const char* name;
        double height;
        double width;
    };
    // Most of these values do not fit an int, so converting them without limiting them first would
    // be undefined.
    const Case cases[] = {
        {"em height near INT_MIN", -2147483648.0, 0},
        {"cell height of 1.9e230", 1.9e230, 0},
        {"width of 1.9e9", -20, 1.9e9},
        {"width below INT_MIN", -20, -3e9},
        {"height not a number", std::nan(""), 0},
    };
    for (const Case& c : cases) {
        FontRequest r;
        r.faceName = SJ("ＭＳ 明朝").str();
        r.height = c.height;
        r.width = c.width;
        const auto font = FontInstance::Resolve(r);
        ASSERT_TRUE(font) << c.name;
        const FontMetrics& m = font->Metrics();
        EXPECT_GT(m.height, 0) << c.name;
        // The limit is 1 << 20 = 1048576, far enough below INT_MAX that sums such as ascent plus
        // descent still fit.
        EXPECT_LE(m.emSize, 1 << 20) << c.name;
        EXPECT_GT(m.aveCharWidth, 0) << c.name;
        EXPECT_LE(m.aveCharWidth, (1 << 20) + 1) << c.name;
        const GlyphData* glyph = font->Glyph('A');
        ASSERT_NE(glyph, nullptr) << c.name;
        EXPECT_TRUE(std::isfinite(glyph->advance)) << c.name;
    }
}

TEST(FontInstance, UnknownFacesFallBackByCharacterSet) {
    FontRequest r;
    r.faceName = "No Such Face";
    r.height = -20;
    // The face name matches nothing, so the character set decides the fallback: 128 has to lead to
    // a Japanese font.
    r.charSet = 128;
    const auto font = FontInstance::Resolve(r);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Metrics().charSet, 128);
    // The metrics name the face in use, not the one requested.
    EXPECT_NE(font->Metrics().faceName, r.faceName);
    // The kanji draws rather than the missing-glyph box.
    ASSERT_NE(font->Glyph(0x889F), nullptr);
    EXPECT_FALSE(font->Glyph(0x889F)->contours.empty());
}

TEST(FontInstance, BoldAndItalicAreSynthesisedForSingleStyleFaces) {
    FontRequest r;
    r.faceName = "IPAGothic";
    r.height = -100;
    const auto plain = FontInstance::Resolve(r);
    r.weight = 700;
    const auto bold = FontInstance::Resolve(r);
    // The synthetic bold also widens the advance, so text set in it takes more room.
    EXPECT_GT(bold->Glyph('I')->advance, plain->Glyph('I')->advance);
    r.weight = 400;
    r.italic = true;
    const auto italic = FontInstance::Resolve(r);
    // The top of the 'I' leans to the right.
    auto maxX = [](const GlyphData* g) {
        double v = -1e9;
        for (const auto& c : g->contours) {
            for (const auto& p : c) {
                v = std::max(v, p.x);
            }
        }
        return v;
    };
    // At an em of 100 the lean must exceed 5 pixels, more than rounding alone would give.
    EXPECT_GT(maxX(italic->Glyph('I')), maxX(plain->Glyph('I')) + 5);
}
