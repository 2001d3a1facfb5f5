/*
 * Checks the picture filters, pixel replacements, alpha handling and key-colour masks of CDIB on
 * small images, mostly against values worked out by hand. A picture is built from a colour list,
 * attached to a CDIB that then owns the block, changed, and read back pixel by pixel. Filters are
 * reached by their own methods or through ApplyFilter, where filterKind selects one by number and
 * filterLevel sets its strength. The random seed and the hook run before a block piece is mapped
 * are static, so a test that replaces one has to put it back for later tests.
 */
#include "DibTestUtil.h"
#include "images/DIB.h"
#include "images/FilterWorkScope.h"
#include "images/ImageAdjustSettings.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stop_token>

using namespace dibtest;

namespace {

COLORREF Grey(int v) {
    return RGB(v, v, v);
}

// A grey row of the given values.
HGLOBAL Row(const std::vector<int>& values) {
    std::vector<COLORREF> px;
    for (int v : values) {
        px.push_back(Grey(v));
    }
    // The height is 1, so the list index is also the x that GetPixel takes, and filters have no
    // rows above or below to read.
    return Make24(static_cast<int>(values.size()), 1, px);
}

TEST(Filters, EveryFilterButNegativeRefusesPaletteImages) {
    for (int kind = 1; kind <= 16; ++kind) {
        CDIB pal;
        Attach(pal, MakePalette(8, 4, 4, {RGB(10, 20, 30)}, std::vector<int>(16, 0)));
        ImageAdjustSettings s;
        s.filterKind = kind;
        s.filterLevel = 2;
        // Kind 11 is the negative: it returns 1 and turns (10, 20, 30) into (255 - 10, 255 - 20,
        // 255 - 30) = (245, 235, 225). The other kinds must return 0 and also leave the pixel
        // untouched, so a refusal after half the work would show.
        EXPECT_EQ(pal.ApplyFilter(s), kind == 11 ? 1 : 0) << kind;
        EXPECT_EQ(pal.GetPixel(0, 0), kind == 11 ? RGB(245, 235, 225) : RGB(10, 20, 30)) << kind;
    }
}

TEST(Filters, EveryFilterRunsOnSmallAndOddPictures) {
    for (int kind = 1; kind <= 16; ++kind) {
        // Rows of 1, 2 and 9 pixels take 3, 6 and 27 bytes and are padded to 4, 8 and 28, so each
        // size has padding that a filter must step over. At 1x1 a pixel has no neighbours, which
        // tries the edge handling of filters that read around it.
        for (auto size : {std::pair{1, 1}, std::pair{2, 3}, std::pair{9, 7}}) {
            CDIB dib;
            std::vector<COLORREF> px;
            for (int i = 0; i < size.first * size.second; ++i) {
                // RGB keeps the low byte of each argument, so the values may leave 0..255: at i =
                // 60 blue is 255 - 300 = -45, stored as 211.
                px.push_back(RGB(i * 37, i * 11, 255 - i * 5));
            }
            Attach(dib, Make24(size.first, size.second, px));
            ImageAdjustSettings s;
            s.filterKind = kind;
            // Kind 7 is the lens, whose level sets its radius in proportion to the picture, so it
            // gets 80 where the others get 2.
            s.filterLevel = kind == 7 ? 80 : 2;
            EXPECT_EQ(dib.ApplyFilter(s), 1) << kind << " " << size.first << "x" << size.second;
            EXPECT_EQ(dib.GetWidth(), size.first);
        }
    }
}

// One-row pictures run through filters that map a value without looking at its neighbours, so
// out[i] depends on in[i] alone. The inputs sit where the mapping jumps or turns: with two
// posterize levels 127 goes to 0 and 128 to 255, while solarize peaks at 127 and 128 and is back
// at 0 for 255.
TEST(Filters, TableFilters) {
    struct Case {
        const char* name;
        int (*run)(CDIB&);
        std::vector<int> in, out;
    } cases[] = {
        {"negative", [](CDIB& d) { return d.Negative(); }, {0, 100, 255}, {255, 155, 0}},
        {"posterize 2",
         [](CDIB& d) { return d.Posterize(2); },
         {0, 127, 128, 255},
         {0, 0, 255, 255}},
        {"posterize limited to 2", [](CDIB& d) { return d.Posterize(-5); }, {127, 128}, {0, 255}},
        {"solarize",
         [](CDIB& d) { return d.Solarize(2); },
         {0, 127, 128, 255, 64},
         {0, 255, 255, 0, 129}},
        {"colour wash full keeps",
         [](CDIB& d) { return d.ColorWash(0x0000FF, 100); },
         {0, 77},
         {0, 77}},
    };
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Row(c.in));
        // A refused filter ends the test here; comparing pixels it did not touch would only add
        // misleading failures.
        ASSERT_EQ(c.run(dib), 1) << c.name;
        for (size_t i = 0; i < c.in.size(); ++i) {
            EXPECT_EQ(dib.GetPixel(static_cast<int>(i), 0), Grey(c.out[i])) << c.name << " " << i;
        }
    }
    // The other end of the wash: a transparency of 100 kept the picture, 0 hides it. A COLORREF
    // holds red in its low byte, so 0x0000FF is RGB(255, 0, 0).
    CDIB dib;
    Attach(dib, Row({0, 200}));
    ASSERT_EQ(dib.ColorWash(0x0000FF, 0), 1);
    EXPECT_EQ(Pixels(dib), Flat(2, RGB(255, 0, 0))) << "transparency 0 is the flat colour";
}

TEST(Filters, BlurWeightsFallInSteps) {
    // One bright pixel in a dark row: the blurred row is the weights themselves, normalised
    // by the weights that fall inside the row.
    CDIB dib;
    Attach(dib, Row({0, 0, 0, 255, 0, 0, 0}));
    ASSERT_EQ(dib.Blur(1), 1);
    // Weights by distance from the pixel: the centre and its direct neighbours count fully, then
    // the weight drops to about 0.135 and 0.018, and beyond 3 nothing counts.
    const double w[4] = {1, 1, std::exp(-2.0), std::exp(-4.0)};
    auto value = [&](int x) {
        double sum = 0, weight = 0;
        for (int k = -3; k <= 3; ++k) {
            // Positions outside the row add neither value nor weight, so edge pixels are not
            // darkened. At x = 0 the weights present sum to 2.154 and the bright pixel, 3 away,
            // gives 255 * 0.0183 / 2.154, which is 2.
            if (x + k >= 0 && x + k < 7) {
                weight += w[std::abs(k)];
                sum += (x + k == 3 ? 255 : 0) * w[std::abs(k)];
            }
        }
        // The cast cuts the fraction instead of rounding. At x = 2 the quotient is 255 / 3.289 =
        // 77.53 and the expected byte is 77.
        return static_cast<int>(sum / weight);
    };
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(GetRValue(dib.GetPixel(x, 0)), value(x)) << x;
    }
    EXPECT_EQ(dib.Blur(0), 1) << "no strength, nothing to do";
}

TEST(Filters, MosaicBlocksAreCutByTheEdge) {
    CDIB dib;
    std::vector<COLORREF> px;
    // Pixel (x, y) has the value 10 * y + x, so a block's average tells which rows and columns
    // went into it.
    for (int i = 0; i < 100; ++i) {
        px.push_back(Grey(i));
    }
    Attach(dib, Make24(10, 10, px));
    ASSERT_EQ(dib.MosaicFilter(0, 8, 1), 1);
    // Blocks start at the bottom row: the top two rows form the cut blocks. Top-left cut block
    // (rows 0..1, columns 0..7) averages 0..7 and 10..17.
    EXPECT_EQ(dib.GetPixel(0, 0), Grey((28 + 108) / 16));
    // The top-right block is cut on both sides to 2 x 2 pixels: 54 / 4 = 13.5, stored as 13.
    // Dividing by the full 64 would give 0.
    EXPECT_EQ(dib.GetPixel(9, 1), Grey((8 + 9 + 18 + 19) / 4));
    // Opposite corners of one full block, columns 0..7 and rows 2..9, so they must match. Column 8
    // starts the next block, whose average is 5 higher.
    EXPECT_EQ(dib.GetPixel(0, 2), dib.GetPixel(7, 9));
    EXPECT_NE(dib.GetPixel(0, 2), dib.GetPixel(8, 2));

    CDIB one;
    Attach(one, Row({1, 2}));
    // Blocks of one pixel change nothing, and the two entry points answer differently:
    // MosaicFilter reports success, Mosaic reports 0. The pixel check below covers both calls.
    EXPECT_EQ(one.MosaicFilter(0, 1, 1), 1);
    EXPECT_EQ(one.Mosaic(1), 0) << "the brightness page's mosaic refuses size 1";
    EXPECT_EQ(Pixels(one), (std::vector<COLORREF>{Grey(1), Grey(2)}));
    CDIB median;
    Attach(median, Row({9, 1, 5}));
    // A block of 3 covers the whole row. Sorted, its values are 1, 5, 9, and the middle one fills
    // all three pixels.
    ASSERT_EQ(median.MosaicFilter(0, 3, 0), 1);
    EXPECT_EQ(Pixels(median), Flat(3, Grey(5)));
}

TEST(Filters, EmbossOfAFlatPictureIsMidGreyInside) {
    CDIB dib;
    Attach(dib, MakeSolidDib24(4, 4, RGB(90, 10, 200)));
    ASSERT_EQ(dib.Emboss(), 1);
    // Neighbours in a flat picture do not differ, so the inner pixels come out at the neutral 127
    // whatever their colour was. The outermost pixels lack a full set of neighbours and keep their
    // colour, as the two checks further down show.
    EXPECT_EQ(dib.GetPixel(1, 1), Grey(127));
    EXPECT_EQ(dib.GetPixel(2, 2), Grey(127));
    EXPECT_EQ(dib.GetPixel(0, 0), RGB(90, 10, 200));
    EXPECT_EQ(dib.GetPixel(3, 2), RGB(90, 10, 200));
}

TEST(Filters, LensClearCentreTintedCorners) {
    CDIB dib;
    Attach(dib, MakeSolidDib24(10, 10, Grey(200)));
    // Level 100 on a square picture: the radius is half the side.
    ImageAdjustSettings s;
    s.filterKind = 7;
    s.filterLevel = 100;
    s.filterTransparency = 0;
    s.filterColour = RGB(255, 0, 0);
    ASSERT_EQ(dib.ApplyFilter(s), 1);
    // The centre is (5, 5) counted from the bottom row, which GetPixel, counting from the top,
    // calls (5, 4).
    EXPECT_EQ(dib.GetPixel(5, 4), Grey(200)) << "distance 0 from the centre";
    // The radius is 5, and both corners lie about 6.4 from the centre, so they get the full tint.
    // Grey 200 becomes (200, 0, 0) and not (255, 0, 0): the tint holds back channels of the pixel,
    // it does not replace the colour.
    EXPECT_EQ(dib.GetPixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(dib.GetPixel(9, 9), RGB(200, 0, 0));
    CDIB zero;
    Attach(zero, MakeSolidDib24(1, 1, Grey(200)));
    EXPECT_EQ(zero.Lens(RGB(0, 0, 0), 0, 0), 1);
    EXPECT_EQ(zero.GetPixel(0, 0), Grey(0)) << "no radius: tinted, no division by zero";
}

TEST(Filters, BleedFollowsItsSeed) {
    auto run = [](unsigned seed) {
        // A static can be read by a lambda without captures, so the seed function below can return
        // a value that differs from run to run.
        static unsigned s_seed;
        s_seed = seed;
        CDIB::s_randomSeed = [] { return s_seed; };
        CDIB dib;
        std::vector<COLORREF> px;
        for (int i = 0; i < 64; ++i) {
            px.push_back(Grey(i * 4));
        }
        dib.Attach(Make24(8, 8, px));
        dib.Bleed(3);
        return Pixels(dib);
    };
    // The checks up to the restore are EXPECTs on purpose to keep: an ASSERT would return from the
    // test early and leave the test's seed function installed.
    auto saved = CDIB::s_randomSeed;
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    CDIB::s_randomSeed = saved;
}

// Within a work scope filters write into a block a former pass let go of: what it held never
// shows, and a picture filtered before keeps its pixels when the next is filtered.
TEST(Filters, AResultDependsOnlyOnItsPicture) {
    const FilterWorkScope work;
    auto saved = CDIB::s_randomSeed;
    // A fixed seed makes filters that draw random numbers repeat themselves; otherwise two runs on
    // the same picture could differ for that reason alone.
    CDIB::s_randomSeed = [] { return 11u; };
    auto picture = [](int shift) {
        std::vector<COLORREF> px;
        for (int i = 0; i < 12 * 9; ++i) {
            // The shift changes red and green, so picture(0) and picture(100) have the same size
            // but different pixels, and leftovers of one would show in the other.
            px.push_back(RGB((i * 37 + shift) % 256, (i * 11 + shift) % 256, (255 - i * 5) % 256));
        }
        return Make24(12, 9, px);
    };
    for (int kind = 1; kind <= 16; ++kind) {
        SCOPED_TRACE(kind);
        ImageAdjustSettings s;
        s.filterKind = kind;
        s.filterLevel = kind == 7 ? 80 : 2;
        // Filtering a small picture first means that the run taken as reference does not start
        // from a fresh scope either.
        CDIB other;
        Attach(other, MakeSolidDib24(3, 3, Grey(9)));
        other.ApplyFilter(s);
        CDIB alone;
        Attach(alone, picture(0));
        ASSERT_EQ(alone.ApplyFilter(s), 1);
        CDIB before;
        Attach(before, picture(100));
        ASSERT_EQ(before.ApplyFilter(s), 1);
        // Taken before the next filter runs. If the scope handed out a block that this picture
        // still holds, filtering the next one would overwrite it and the last check in the loop
        // would fail.
        const auto beforePixels = Pixels(before);
        CDIB after;
        Attach(after, picture(0));
        ASSERT_EQ(after.ApplyFilter(s), 1);
        EXPECT_EQ(Pixels(after), Pixels(alone));
        EXPECT_EQ(Pixels(before), beforePixels);
    }
    CDIB::s_randomSeed = saved;
}

// The worker that maps a photograph's work block in while its sheet opens, its pieces counted:
// a sheet closed at once stops it at the pieces it is at, instead of waiting for the whole
// block. A worker never asked to stop is let go after a while, so that the test fails rather
// than hangs.
TEST(FilterWorkScope, EndingAtOnceStopsTheWorkerMappingTheBlockIn) {
    CDIB photo;
    Attach(photo, AllocDib(4000, 3000, 24));
    std::atomic<int> pieces{0};
    FilterWorkScope::s_beforeMappingPiece = [&pieces](const std::stop_token&) { ++pieces; };
    {
        const FilterWorkScope sheet(&photo);
        EXPECT_EQ(FilterWorkScope::KeptBlockSize(), photo.GetByteSize());
    }
    // Reads the first scope's count and sets the counter to 0 in one step, so the second scope
    // counts from nothing.
    const int whole = pieces.exchange(0);
    const auto letGo = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    FilterWorkScope::s_beforeMappingPiece = [&pieces, letGo](const std::stop_token& stop) {
        ++pieces;
        std::mutex mutex;
        // The plain condition_variable has no wait that takes a stop token. Nobody notifies this
        // one and the predicate stays false, so the worker is held until a stop is requested or
        // the deadline passes.
        std::condition_variable_any asked;
        std::unique_lock lock(mutex);
        asked.wait_until(lock, stop, letGo, [] { return false; });
    };
    { const FilterWorkScope sheet(&photo); }
    // The hook refers to the local counter and must be gone before that goes out of scope.
    FilterWorkScope::s_beforeMappingPiece = nullptr;
    EXPECT_GT(whole, 1);
    // A worker that was not stopped would be released at the deadline, run through the remaining
    // pieces and reach the full count, which fails here.
    EXPECT_LT(pieces, whole);
    EXPECT_EQ(FilterWorkScope::KeptBlockSize(), 0u);
}

// An effect made straight from a picture is the one made on a copy of it, whatever the
// picture made held before; the source keeps its pixels, and the mask and its switch come
// along as a copy would bring them. Effects whose first pass works in place decline.
TEST(Filters, AnEffectFromAPictureIsTheOneOnACopy) {
    auto saved = CDIB::s_randomSeed;
    CDIB::s_randomSeed = [] { return 5u; };
    std::vector<COLORREF> px;
    for (int i = 0; i < 11 * 7; ++i) {
        px.push_back(RGB(i * 37 % 256, i * 11 % 256, (255 - i * 5) % 256));
    }
    CDIB source;
    DibMaskBlock mask{MakeGreyDib8(11, 7, TRUE), 0, 11, 7};
    // The size has to be filled in, because a mask record of size 0 is not copied along with its
    // picture.
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    ASSERT_EQ(source.Attach(Make24(11, 7, px), &mask), kDibOk);
    source.m_bMaskOff = 1;
    const auto sourcePixels = Pixels(source);
    struct Before {
        const char* name;
        HGLOBAL (*make)();
    };
    // What the target holds beforehand: no block, one whose size fits exactly, and one that is too
    // small. Each is built anew per round, since the CDIB takes it over.
    const Before befores[] = {
        {"nothing", [] { return HGLOBAL{nullptr}; }},
        {"a picture of the size", [] { return MakeSolidDib24(11, 7, Grey(200)); }},
        {"a smaller picture", [] { return MakeSolidDib24(3, 2, Grey(90)); }},
    };
    for (int kind = 1; kind <= 16; ++kind) {
        ImageAdjustSettings s;
        s.filterKind = kind;
        s.filterLevel = kind == 7 ? 80 : 2;
        CDIB copied;
        ASSERT_EQ(copied.CopyFrom(source), 1);
        copied.ApplyFilter(s);
        // The kinds that can write their first pass straight into another picture. For the rest
        // FilterFrom has to decline, and there is no result to compare.
        const bool straight = kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 9;
        for (const Before& before : befores) {
            SCOPED_TRACE(testing::Message() << kind << " over " << before.name);
            CDIB made;
            if (HGLOBAL held = before.make()) {
                Attach(made, held);
            }
            ASSERT_EQ(made.FilterFrom(source, s), straight);
            if (!straight) {
                continue;
            }
            EXPECT_EQ(Pixels(made), Pixels(copied));
            EXPECT_EQ(made.m_bMaskOff, 1);
            ASSERT_NE(made.GetMask().hMask, nullptr);
            // Equal size but another handle: the target owns its own mask, so destroying one
            // picture cannot take the mask from the other.
            EXPECT_NE(made.GetMask().hMask, source.GetMask().hMask);
            EXPECT_EQ(made.GetMask().size, source.GetMask().size);
            EXPECT_EQ(Pixels(source), sourcePixels);
        }
    }
    // Kind 8 works straight from a true-colour source, so a refusal here comes from the palette
    // picture and not from the kind.
    CDIB palette;
    Attach(palette, MakePalette(8, 4, 4, {RGB(10, 20, 30)}, std::vector<int>(16, 0)));
    ImageAdjustSettings zoom;
    zoom.filterKind = 8;
    CDIB made;
    EXPECT_FALSE(made.FilterFrom(palette, zoom));
    CDIB::s_randomSeed = saved;
}

TEST(Filters, OutlineOfAFlatPictureIsWhite) {
    CDIB dib;
    Attach(dib, MakeSolidDib24(5, 5, RGB(30, 140, 220)));
    ASSERT_EQ(dib.Outline(), 1);
    EXPECT_EQ(dib.GetPixel(2, 2), Grey(255));
}

TEST(PixelOps, SoftFocusKeepsFlatPictures) {
    CDIB dib;
    Attach(dib, MakeSolidDib24(6, 5, RGB(40, 80, 120)));
    ASSERT_EQ(dib.SoftFocus(1.0), 1);
    EXPECT_EQ(Pixels(dib), Flat(30, RGB(40, 80, 120)));
    // A strength close to nothing still counts as success.
    EXPECT_EQ(dib.SoftFocus(0.001), 1);
}

TEST(PixelOps, ReplaceColorModes) {
    CDIB dib;
    Attach(dib, Make24(2, 1, {RGB(200, 150, 100), RGB(1, 2, 3)}));
    // Mode 2 recolours what is not the key: a pixel takes the ramp entry at its mean brightness,
    // and pixels of the key colour stay.
    dib.ReplaceColor(RGB(1, 2, 3), RGB(0, 0, 0), 2);
    EXPECT_EQ(dib.GetPixel(0, 0), Grey(150)) << "ramp entry (100 + 150 + 200) / 3";
    EXPECT_EQ(dib.GetPixel(1, 0), RGB(1, 2, 3));
    CDIB white;
    Attach(white, Make24(1, 1, {RGB(255, 255, 255)}));
    white.ReplaceColor(RGB(255, 255, 255), RGB(0, 0, 0), 2);
    EXPECT_EQ(white.GetPixel(0, 0), RGB(255, 255, 255)) << "the key itself is left";
    CDIB grey;
    // One step below the key: the mean is (254 * 3) / 3 = 254, and that ramp entry is grey 254, so
    // the pixel looks unchanged although it is not the key.
    Attach(grey, Make24(1, 1, {RGB(254, 254, 254)}));
    grey.ReplaceColor(RGB(255, 255, 255), RGB(0, 0, 0), 2);
    EXPECT_EQ(grey.GetPixel(0, 0), RGB(254, 254, 254));
    CDIB pal;
    Attach(pal, MakePalette(4, 2, 1, {RGB(9, 9, 9), RGB(1, 2, 3)}, {0, 1}));
    // Mode 0 is the plain exchange: pixels of the key colour take the new one, the others stay,
    // here on a palette picture.
    pal.ReplaceColor(RGB(9, 9, 9), RGB(7, 7, 7), 0);
    EXPECT_EQ(Pixels(pal), (std::vector<COLORREF>{RGB(7, 7, 7), RGB(1, 2, 3)}));
}

TEST(PixelOps, FillKeyAreaOnAPaletteWithoutTheKeyFillsEverything) {
    CDIB pal;
    Attach(pal, MakePalette(8, 2, 2, {RGB(1, 1, 1)}, {0, 0, 0, 0}));
    CDIB source;
    Attach(source, MakeSolidDib24(1, 1, RGB(50, 60, 70)));
    // The table holds no white, yet the whole area is filled. The single source pixel covers all
    // four, and the result becomes 24-bit.
    pal.FillKeyArea(RGB(255, 255, 255), source, RGB(0, 0, 0), 0, 1);
    EXPECT_EQ(pal.GetBitCount(), 24);
    EXPECT_EQ(Pixels(pal), Flat(4, RGB(50, 60, 70)));

    CDIB rgb;
    Attach(rgb, Make24(2, 1, {RGB(255, 255, 255), RGB(5, 5, 5)}));
    CDIB same;
    Attach(same, MakeSolidDib24(2, 1, RGB(0, 0, 9)));
    // The source has the very colour used as fill. Its blue is lowered from 9 to 8 in the selected
    // pixel, since otherwise selected and unselected pixels could not be told apart afterwards.
    rgb.FillKeyArea(RGB(255, 255, 255), same, RGB(0, 0, 9), 0, 0);
    EXPECT_EQ(rgb.GetPixel(0, 0), RGB(0, 0, 8)) << "kept apart from the fill colour";
    EXPECT_EQ(rgb.GetPixel(1, 0), RGB(0, 0, 9)) << "unselected pixels show the fill";
}

TEST(PixelOps, AlphaMergeAndSplitRoundTrip) {
    HGLOBAL colour = MakePalette(4, 3, 2, {RGB(10, 20, 30), RGB(40, 50, 60)}, {0, 1, 0, 1, 1, 0});
    HGLOBAL alpha = MakeGreyDib8(3, 2, FALSE);
    {
        DibLock a(alpha);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // DibRow counts from the bottom, so the bottom row gets 0, 40, 80 and the top row
                // 120, 160, 200. GetPixel counts from the top, which is why (2, 1) reads 80 and
                // (0, 0) reads 120 below.
                DibRow(a.header(), y)[x] = static_cast<BYTE>(40 * (y * 3 + x));
            }
        }
    }
    HGLOBAL merged = MergeAlphaDib(colour, alpha);
    ASSERT_NE(merged, nullptr);
    HGLOBAL alphaBack = nullptr;
    HGLOBAL colours = SplitAlphaDib(merged, &alphaBack);
    ASSERT_NE(colours, nullptr);
    CDIB c, expected, a;
    Attach(c, colours);
    // Merging leaves both inputs with the caller: colour is handed to a CDIB here, alpha is freed
    // at the end.
    Attach(expected, colour);
    Attach(a, alphaBack);
    EXPECT_EQ(Pixels(c), Pixels(expected));
    EXPECT_EQ(a.GetPixel(2, 1), Grey(80));
    EXPECT_EQ(a.GetPixel(0, 0), Grey(120));
    HGLOBAL none = nullptr;
    // A palette block carries no alpha, so the split returns null and leaves the output handle
    // null.
    EXPECT_EQ(SplitAlphaDib(colour, &none), nullptr);
    EXPECT_EQ(none, nullptr);
    GlobalFree(merged);
    GlobalFree(alpha);
}

} // namespace

namespace {

TEST(KeyColours, MaskAndBlackedOutCopy) {
    ImageAdjustSettings s;
    s.keyColours[0] = RGB(255, 255, 255);
    s.keyColours[2] = RGB(1, 2, 3);
    // With its top byte set this differs from every RGB() value, also from white, which is
    // 0x00FFFFFF.
    s.keyColours[3] = 0xFFFFFFFF;
    CDIB rgb;
    Attach(rgb, Make24(4, 1, {RGB(255, 255, 255), RGB(1, 2, 3), RGB(9, 9, 9), RGB(255, 255, 255)}));
    // The key-colour functions read the source through its header, so the block stays locked while
    // they run. Being declared after the picture, the lock is released before the picture goes.
    DibLock lock(rgb.GetHandle());
    CDIB mask, black;
    // FALSE makes key pixels white and the others black, TRUE the reverse. With TRUE the palette
    // picture below, grey 7, white, grey 7, gives white, black, white.
    Attach(mask, CDIB::MakeKeyMaskDib(lock.header(), s, FALSE));
    Attach(black, CDIB::BlackOutKeyColors(lock.header(), s));
    EXPECT_EQ(mask.GetBitCount(), 1);
    EXPECT_EQ(Pixels(mask), (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF}));
    EXPECT_EQ(Pixels(black), (std::vector<COLORREF>{0, 0, RGB(9, 9, 9), 0}));

    CDIB pal;
    Attach(pal, MakePalette(4, 3, 1, {RGB(255, 255, 255), RGB(7, 7, 7)}, {1, 0, 1}));
    DibLock palLock(pal.GetHandle());
    CDIB palMask;
    Attach(palMask, CDIB::MakeKeyMaskDib(palLock.header(), s, TRUE));
    EXPECT_EQ(Pixels(palMask), (std::vector<COLORREF>{0xFFFFFF, 0, 0xFFFFFF})) << "swapped";
    CDIB palBlack;
    Attach(palBlack, CDIB::BlackOutKeyColors(palLock.header(), s));
    EXPECT_EQ(Pixels(palBlack), (std::vector<COLORREF>{RGB(7, 7, 7), 0, RGB(7, 7, 7)}));
}

} // namespace
