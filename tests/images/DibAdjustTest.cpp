/*
 * Checks colour mapping on small in-memory pictures: building a 768-byte table from contrast,
 * brightness, gamma, fade and tone curves, applying such tables to pixels or palettes, and toning,
 * fading and HSL conversion. Pictures come from the shared helpers and are attached to a CDIB,
 * which then builds the table or changes its own colours. The table holds 256 entries for red,
 * then green, then blue, so entry i of channel ch sits at 256 * ch + i. Larger pictures are
 * compared with results worked out here pixel by pixel.
 */
#include "DibTestUtil.h"
#include "images/ColourModel.h"
#include "images/DIB.h"

#include <gtest/gtest.h>

using namespace dibtest;

namespace {

// One curve per channel, each with four points on the diagonal, so a value maps to itself. The
// last point has to lie at x 255: the tests below expect a curve that ends at 254 to be refused.
const POINT kIdentity[3][4] = {{{0, 0}, {64, 64}, {192, 192}, {255, 255}},
                               {{0, 0}, {64, 64}, {192, 192}, {255, 255}},
                               {{0, 0}, {64, 64}, {192, 192}, {255, 255}}};

// A grey ramp whose median lightness is known.
CDIB* Ramp(int lightnessBelowHalf, int lightnessAbove) {
    // The caller owns the returned image and has to delete it.
    auto* dib = new CDIB;
    std::vector<COLORREF> px =
        Flat(5, RGB(lightnessBelowHalf, lightnessBelowHalf, lightnessBelowHalf));
    auto more = Flat(5, RGB(lightnessAbove, lightnessAbove, lightnessAbove));
    px.insert(px.end(), more.begin(), more.end());
    dib->Attach(Make24(10, 1, px));
    return dib;
}

TEST(AdjustLut, ValueTable) {
    CDIB img;
    Attach(img, Make24(2, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}));
    // Contrast is 0 throughout, so the picture's median plays no part. Gamma 2 takes 64 to 255 *
    // (64 / 255)^(1/2) = 127.7, so 128. Fade 50 lifts 0 to 127.5, so 128, and leaves 255 alone;
    // strength 20 puts the floor at 255 * 0.2 = 51. The limited gamma's 193 fits an exponent of
    // 1/5, which gives 193.4.
    struct Case {
        const char* name;
        int contrast, brightness;
        double gamma;
        BOOL fade;
        int strength;
        int in, out;
    } cases[] = {
        {"identity", 0, 0, 1.0, 0, 50, 77, 77},
        {"gamma 2 lifts the quarter to the half", 0, 0, 2.0, 0, 50, 64, 128},
        {"fade 50 floor", 0, 0, 1.0, 1, 50, 0, 128},
        {"fade 50 top", 0, 0, 1.0, 1, 50, 255, 255},
        {"brightness adds", 0, 20, 1.0, 0, 50, 100, 120},
        {"brightness clamps", 0, 500, 1.0, 0, 50, 200, 255},
        {"darkening below zero is black", 0, -100, 0.5, 0, 50, 40, 0},
        {"darkening below zero with fade is the fade floor", 0, -100, 0.37, 1, 20, 40, 51},
        {"gamma out of range is limited", 0, 0, 1e9, 0, 50, 64, 193},
        {"the steepest gamma past white saturates", 0, 100, 0.01, 0, 50, 255, 255},
        {"and so it does with fade", 0, 100, 1e-9, 1, 50, 255, 255},
    };
    for (const auto& c : cases) {
        auto lut =
            img.MakeAdjustLut(c.contrast, c.brightness, c.gamma, c.fade, c.strength, nullptr);
        ASSERT_TRUE(lut) << c.name;
        // Without curves the three channels must get equal tables.
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(lut[256 * ch + c.in], c.out) << c.name << " channel " << ch;
        }
    }
}

TEST(AdjustLut, ContrastPivotsOnTheMedianLightness) {
    std::unique_ptr<CDIB> img(Ramp(40, 200));
    // Half of ten pixels is 5: the running count exceeds it first at lightness 200.
    auto full = img->MakeAdjustLut(100, 0, 1.0, 0, 50, nullptr);
    // Full contrast turns the table into a step at the pivot, while -100 flattens it to the pivot
    // itself.
    EXPECT_EQ(full[199], 0);
    EXPECT_EQ(full[200], 255);
    auto flat = img->MakeAdjustLut(-100, 0, 1.0, 0, 50, nullptr);
    for (int i : {0, 100, 255}) {
        EXPECT_EQ(flat[i], 200) << i;
    }
}

TEST(ToneCurve, IdentityPointsAndRefusals) {
    BYTE table[256];
    ASSERT_EQ(CDIB::MakeToneCurveLut(kIdentity[0], table), 1);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(table[i], i) << i;
    }
    const POINT bad[4] = {{0, 0}, {64, 64}, {192, 192}, {254, 255}};
    // A wrong value is planted so that the check below can tell a table reset to the identity from
    // one left untouched.
    table[10] = 99;
    EXPECT_EQ(CDIB::MakeToneCurveLut(bad, table), 0);
    EXPECT_EQ(table[10], 10) << "a refused curve leaves the identity";
    // The inner points coincide with the end points, so the curve is a straight falling line that
    // maps x to 255 - x: 128 becomes 127.
    const POINT straight[4] = {{0, 255}, {0, 255}, {255, 0}, {255, 0}};
    ASSERT_EQ(CDIB::MakeToneCurveLut(straight, table), 1);
    EXPECT_EQ(table[0], 255);
    EXPECT_EQ(table[255], 0);
    EXPECT_EQ(table[128], 127);
}

TEST(ToneCurve, CurveRunsBeforeTheAdjustment) {
    CDIB img;
    Attach(img, Make24(1, 1, {RGB(0, 0, 0)}));
    POINT curves[3][4];
    std::memcpy(curves, kIdentity, sizeof curves);
    const POINT invert[4] = {{0, 255}, {0, 255}, {255, 0}, {255, 0}};
    std::memcpy(curves[0], invert, sizeof invert);
    // Red 0 becomes 255 through its curve, and the fade keeps 255. Fading first would give 128 and
    // then 127, so the expected value fixes the order.
    auto lut = img.MakeAdjustLut(0, 0, 1.0, 1, 50, curves);
    EXPECT_EQ(lut[0], 255) << "red: inverted then faded";
    EXPECT_EQ(lut[256 + 0], 128) << "green: faded only";
    POINT wrong[3][4];
    std::memcpy(wrong, kIdentity, sizeof wrong);
    // One bad curve out of three is enough for the whole call to be refused.
    wrong[2][3].x = 254;
    EXPECT_EQ(img.ApplyToneCurve(wrong), 0);
    EXPECT_EQ(img.GetPixel(0, 0), RGB(0, 0, 0));
}

TEST(Toning, KeepsLightnessAndTakesTheHue) {
    for (COLORREF tone : {RGB(112, 66, 20), RGB(0, 0, 255), RGB(0, 0, 0)}) {
        const BYTE r = GetRValue(tone), g = GetGValue(tone), b = GetBValue(tone);
        EXPECT_EQ(CDIB::ColorizeColor(r, g, b, RGB(255, 255, 255)), RGB(255, 255, 255));
        EXPECT_EQ(CDIB::ColorizeColor(r, g, b, RGB(0, 0, 0)), RGB(0, 0, 0));
    }
    // A black tone has no saturation, so only the lightness is left: (200 + 0) / 2 = 100 in each
    // channel.
    EXPECT_EQ(CDIB::ColorizeColor(0, 0, 0, RGB(200, 100, 0)), RGB(100, 100, 100));
    const COLORREF sepia = CDIB::ColorizeColor(112, 66, 20, RGB(128, 128, 128));
    EXPECT_GT(GetRValue(sepia), GetGValue(sepia));
    EXPECT_GT(GetGValue(sepia), GetBValue(sepia));

    CDIB pal;
    Attach(pal, MakePalette(8, 1, 1, {RGB(200, 100, 0)}, {0}));
    // An 8-bit image must show the same result as the single-colour function.
    ASSERT_EQ(pal.Colorize(0, 0, 0), 1);
    EXPECT_EQ(pal.GetPixel(0, 0), RGB(100, 100, 100));
}

TEST(HslModel, RoundTripsPrimaryAndMixedColours) {
    for (COLORREF c :
         {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(12, 200, 99), RGB(250, 250, 1)}) {
        double h, s, l, r, g, b;
        // The model works on channels from 0 to 1, while the tolerance below is in steps of the 0
        // to 255 scale. RGB(250, 250, 1) covers two channels tied for the maximum.
        RgbToHsl(GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0, h, s, l);
        HslToRgb(h, s, l, r, g, b);
        EXPECT_NEAR(r * 255, GetRValue(c), 1e-6);
        EXPECT_NEAR(g * 255, GetGValue(c), 1e-6);
        EXPECT_NEAR(b * 255, GetBValue(c), 1e-6);
    }
}

TEST(FadedCopy, LiftsDarkPicturesAndDarkensBrightOnes) {
    CDIB owner;
    HGLOBAL dark = Make24(2, 1, {RGB(0, 0, 0), RGB(10, 10, 10)});
    // At strength 50 black rises to 128, while the white of the bright picture below falls to 127;
    // the direction depends on how light the picture is.
    HGLOBAL faded = owner.MakeFadedCopy(dark, 50, TRUE);
    CDIB check;
    Attach(check, faded);
    EXPECT_EQ(check.GetPixel(0, 0), RGB(128, 128, 128));

    HGLOBAL bright = Make24(3, 1, {RGB(200, 200, 200), RGB(200, 200, 200), RGB(255, 255, 255)});
    CDIB check2;
    Attach(check2, owner.MakeFadedCopy(bright, 50, TRUE));
    EXPECT_EQ(check2.GetPixel(2, 0), RGB(127, 127, 127));
    // The source is left alone.
    CDIB src;
    Attach(src, bright);
    EXPECT_EQ(src.GetPixel(2, 0), RGB(255, 255, 255));
    // Only dark is freed by hand: bright was handed to src, and the faded copies to the other two
    // images.
    GlobalFree(dark);
}

// Small pictures and large ones (odd widths, so that a row ends in a lone pixel) go through
// different loops, and rows are mapped in steps of 64 bytes whose channel order shifts from step
// to step (rows of 66 and exactly 192 bytes); every channel must meet its own table everywhere.
TEST(ApplyLut, MapsEveryChannelOfAnyPictureThroughItsTable) {
    BYTE lut[768];
    for (int i = 0; i < 256; ++i) {
        // Three different tables make a swapped channel visible. Green wraps modulo 256, for
        // example 40 * 7 + 3 = 283 becomes 27.
        lut[i] = static_cast<BYTE>(255 - i);           // red
        lut[256 + i] = static_cast<BYTE>(i * 7 + 3);   // green
        lut[512 + i] = static_cast<BYTE>(i / 2 + 100); // blue
    }
    for (const auto& [width, height] : {std::pair{7, 3}, std::pair{22, 5}, std::pair{64, 3},
                                        std::pair{301, 229}, std::pair{300, 230}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        std::vector<COLORREF> pixels;
        for (int i = 0; i < width * height; ++i) {
            pixels.push_back(RGB(i % 256, (i * 3 + 1) % 256, (i / 7 + 5) % 256));
        }
        CDIB img;
        Attach(img, Make24(width, height, pixels));
        ASSERT_EQ(img.ApplyLut(lut), 1);
        const std::vector<COLORREF> mapped = Pixels(img);
        ASSERT_EQ(mapped.size(), pixels.size());
        // Mismatches are counted, so a broken picture gives one failure instead of thousands.
        int wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const COLORREF p = pixels[i];
            wrong += mapped[i] !=
                     RGB(lut[GetRValue(p)], lut[256 + GetGValue(p)], lut[512 + GetBValue(p)]);
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The lightness histogram of a large picture is counted in parts; the parts must add up.
TEST(AdjustLut, HistogramOfALargePictureCountsEveryPixel) {
    // A row of 257 pixels takes 771 bytes and is padded to 772, so the padding byte must not be
    // counted as part of a pixel.
    const int width = 257, height = 300;
    std::vector<COLORREF> pixels;
    DWORD expected[256] = {};
    for (int i = 0; i < width * height; ++i) {
        const int r = i % 256, g = (i * 5) % 256, b = (i / 3) % 256;
        pixels.push_back(RGB(r, g, b));
        ++expected[ColorLightness(r, g, b)];
    }
    CDIB img;
    Attach(img, Make24(width, height, pixels));
    DWORD counts[256];
    ASSERT_EQ(img.LightnessHistogram(counts), 1);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(counts[i], expected[i]) << i;
    }
}

TEST(ApplyLut, MapsAPaletteThroughItsTable) {
    CDIB pal;
    Attach(pal, MakePalette(8, 2, 1, {RGB(10, 20, 30), RGB(40, 50, 60)}, {0, 1}));
    BYTE lut[768];
    for (int i = 0; i < 768; ++i) {
        lut[i] = static_cast<BYTE>(255 - (i % 256));
    }
    // The colour table entries are what changes here: 10 becomes 255 - 10 = 245.
    ASSERT_EQ(pal.ApplyLut(lut), 1);
    EXPECT_EQ(pal.GetPixel(0, 0), RGB(245, 235, 225));
    CDIB mono;
    Attach(mono, MakePalette(1, 2, 1, {0, 0xFFFFFF}, {0, 1}));
    // A 1-bit image is refused with 0.
    EXPECT_EQ(mono.ApplyLut(lut), 0);
}

} // namespace
