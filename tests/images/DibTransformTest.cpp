/*
 * Checks resizing, turning and flipping of CDIB pictures. Most sources are numbered pictures,
 * whose grey values tell where each pixel came from, so an expected result is a list of source
 * positions. GetTransformed also adjusts the rectangle passed to it and may keep its result in the
 * picture, so the tests use a fresh rectangle per call and follow who owns the returned block.
 * Expected positions are often counted from the bottom row, while GetPixel counts from the top.
 */
#include "DibTestUtil.h"
#include "images/DIB.h"
#include "images/DibResample.h"

#include <gtest/gtest.h>

using namespace dibtest;

namespace {

COLORREF Grey(int v) {
    return RGB(v, v, v);
}

// A W x H picture whose pixel at (x, y from the top) is grey 10 * (y * W + x).
HGLOBAL Numbered(int w, int h) {
    std::vector<COLORREF> px;
    for (int i = 0; i < w * h; ++i) {
        // The greys stay within a byte up to index 25, which is 250; beyond that RGB keeps the low
        // byte, so 260 becomes 4.
        px.push_back(Grey(10 * i));
    }
    return Make24(w, h, px);
}

TEST(Resample, NearestNeighbourWithAlignedCorners) {
    struct Case {
        int from, to;
        std::vector<int> columns;
    } cases[] = {
        {3, 5, {0, 1, 1, 2, 2}},
        {3, 1, {0}},
        {5, 2, {0, 4}},
        {1, 3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Numbered(c.from, 1));
        ASSERT_EQ(dib.Resample(c.to, 1), 1);
        std::vector<COLORREF> want;
        for (int col : c.columns) {
            want.push_back(Grey(10 * col));
        }
        EXPECT_EQ(Pixels(dib), want) << c.from << " -> " << c.to;
    }
}

TEST(Resample, PaletteDepthsAndMask) {
    CDIB dib;
    DibMaskBlock mask{MakeGreyDib8(3, 1, TRUE), 0, 3, 1};
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    ASSERT_EQ(dib.Attach(MakePalette(1, 3, 1, {0, 0xFFFFFF}, {1, 0, 1}), &mask), kDibOk);
    // Columns 0, 1, 1, 2, 2 as in the test above, and the single source row is used for both rows.
    ASSERT_EQ(dib.Resample(5, 2), 1);
    EXPECT_EQ(Pixels(dib), (std::vector<COLORREF>{0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0,
                                                  0, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(dib.GetMask().width, 5);
    EXPECT_EQ(dib.GetMask().height, 2);
    // A size of 0 is refused before anything changes, so the width stays 5.
    EXPECT_EQ(dib.Resample(0, 3), 0);
    EXPECT_EQ(dib.GetWidth(), 5);
}

std::vector<BYTE> BlockBytes(HGLOBAL block) {
    DibLock lock(block);
    const BYTE* bytes = lock.bytes();
    // The whole block is taken, header and padding included, so two pictures compare equal only if
    // they match byte for byte. A null handle gives an empty list, which lets two missing masks
    // compare as equal.
    return bytes != nullptr ? std::vector<BYTE>(bytes, bytes + GlobalSize(block))
                            : std::vector<BYTE>{};
}

// A resampled copy made straight from a picture is the one a copy then a resample makes, mask
// and mask switch included, whatever the target held; the source keeps its pixels.
TEST(Resample, IntoAnotherPictureIsACopyResampled) {
    struct Case {
        const char* name;
        bool masked;
        int maskOff;
        int width, height;
    } cases[] = {
        {"plain, smaller", false, 0, 2, 2},
        {"masked, larger", true, 0, 7, 5},
        {"masked, switched off", true, 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDIB source;
        DibMaskBlock mask{MakeGreyDib8(4, 3, TRUE), 0, 4, 3};
        mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
        ASSERT_EQ(source.Attach(Numbered(4, 3), c.masked ? &mask : nullptr), kDibOk);
        if (!c.masked) {
            // Not passed to Attach in this case, so nobody else would free it.
            GlobalFree(mask.hMask);
        }
        source.m_bMaskOff = c.maskOff;
        const std::vector<COLORREF> sourcePixels = Pixels(source);
        CDIB copied;
        ASSERT_EQ(copied.CopyFrom(source), 1);
        ASSERT_EQ(copied.Resample(c.width, c.height), 1);
        CDIB made;
        // The target starts with a larger picture and no mask, so leftovers in size, pixels or
        // mask would show.
        Attach(made, Numbered(9, 9));
        ASSERT_EQ(ResampleInto(made, source, c.width, c.height), 1);
        EXPECT_EQ(BlockBytes(made.GetHandle()), BlockBytes(copied.GetHandle()));
        EXPECT_EQ(BlockBytes(made.GetMask().hMask), BlockBytes(copied.GetMask().hMask));
        EXPECT_EQ(made.GetMask().size, copied.GetMask().size);
        EXPECT_EQ(made.m_bMaskOff, c.maskOff);
        EXPECT_EQ(Pixels(source), sourcePixels);
        // A size that cannot be made leaves the target as it was.
        EXPECT_EQ(ResampleInto(made, source, 0, 2), 0);
        EXPECT_EQ(made.GetWidth(), c.width);
    }
}

TEST(Rotate, QuarterTurnsAndFlips) {
    // Source 2 x 3, stored bottom-up; values by (x, y from the bottom).
    CDIB dib;
    Attach(dib, Numbered(2, 3));
    // GetPixel counts rows from the top, the formulas below from the bottom; with 3 rows, bottom
    // row 0 is top row 2.
    auto sourceAt = [&](int x, int yBottom) { return dib.GetPixel(x, 2 - yBottom); };

    HGLOBAL turned = CDIB::RotateDib90(dib.GetHandle(), 0, 90);
    CDIB out;
    Attach(out, turned);
    ASSERT_EQ(out.GetWidth(), 3);
    ASSERT_EQ(out.GetHeight(), 2);
    // Output (0, 0) counted from the bottom is the source (0, 2).
    EXPECT_EQ(out.GetPixel(0, 1), sourceAt(0, 2));
    for (int Y = 0; Y < 2; ++Y) {
        for (int X = 0; X < 3; ++X) {
            // Counted from the bottom, output (X, Y) comes from source (Y, 2 - X). The left column
            // 0, 20, 40 becomes the bottom row, a turn to the left on screen.
            EXPECT_EQ(out.GetPixel(X, 1 - Y), sourceAt(Y, 2 - X)) << X << "," << Y;
        }
    }
    CDIB back;
    Attach(back, CDIB::RotateDib90(dib.GetHandle(), 0, 270));
    for (int Y = 0; Y < 2; ++Y) {
        for (int X = 0; X < 3; ++X) {
            // 270 turns the other way: the left column, read from the bottom as 40, 20, 0, becomes
            // the top row.
            EXPECT_EQ(back.GetPixel(X, 1 - Y), sourceAt(1 - Y, X)) << X << "," << Y;
        }
    }
}

TEST(Rotate, HalfTurnEqualsBothFlips) {
    CDIB dib;
    Attach(dib, Numbered(3, 2));
    RECT r1{0, 0, 3, 2}, r2{0, 0, 3, 2};
    HGLOBAL half = dib.GetTransformed(r1, 0, 180, FALSE, FALSE);
    // Flag 3 flips in both directions. The last source pixel, grey 50, must come first in either
    // result.
    HGLOBAL both = CDIB::FlipDib(dib.GetHandle(), 3);
    CDIB a, b;
    Attach(a, half);
    Attach(b, both);
    EXPECT_EQ(Pixels(a), Pixels(b));
    EXPECT_EQ(Pixels(a).front(), Grey(50));
    // No flip and no angle leaves nothing to make, so no block is returned.
    EXPECT_EQ(dib.GetTransformed(r2, 0, 0, FALSE, FALSE), nullptr);
}

TEST(Rotate, CacheKeepsOneCopyPerKey) {
    CDIB dib;
    Attach(dib, Numbered(4, 4));
    RECT r{0, 0, 40, 40};
    HGLOBAL first = dib.GetTransformed(r, 0, -90, TRUE, FALSE);
    ASSERT_NE(first, nullptr);
    // With keep set, the returned handle is the cached one and stays with the picture, so the test
    // does not free it.
    EXPECT_EQ(first, dib.GetCacheHandle());
    RECT r2{0, 0, 40, 40};
    EXPECT_EQ(dib.GetTransformed(r2, 0, 270, TRUE, FALSE), first) << "-90 is 270";
    RECT r3{0, 0, 40, 40};
    HGLOBAL other = dib.GetTransformed(r3, 0, 270, FALSE, FALSE);
    EXPECT_EQ(dib.GetCacheHandle(), nullptr) << "asking without keep empties the cache";
    // Without keep the block is handed to the caller, who has to free it.
    GlobalFree(other);
}

TEST(Rotate, QuarterTurnTurnsTheRectangle) {
    CDIB dib;
    Attach(dib, Numbered(2, 2));
    RECT r{0, 0, 40, 20};
    GlobalFree(dib.GetTransformed(r, 0, 90, FALSE, FALSE));
    // The centre (20, 10) stays and the sides swap: 40 x 20 becomes 20 x 40, from 20 - 10 to 20 +
    // 10 across and from 10 - 20 to 10 + 20 down.
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, -10);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 30);
}

TEST(Rotate, AnyAngleFillsCornersAndDoubleFlipAddsAHalfTurn) {
    CDIB dib;
    Attach(dib, MakeSolidDib24(20, 20, RGB(255, 0, 0)));
    RECT r{0, 0, 20, 20};
    HGLOBAL h = dib.GetTransformed(r, 0, 45, FALSE, TRUE);
    CDIB out;
    Attach(out, h);
    // Turned by 45 degrees, a side of 20 needs a box about 28 wide, whose corners the picture does
    // not reach.
    EXPECT_GT(out.GetWidth(), 20);
    EXPECT_EQ(out.GetPixel(0, 0), RGB(0, 0, 0)) << "black fill in the corner";
    EXPECT_EQ(out.GetPixel(out.GetWidth() / 2, out.GetHeight() / 2), RGB(255, 0, 0));

    CDIB num;
    Attach(num, Numbered(5, 3));
    RECT a{0, 0, 50, 30}, b{0, 0, 50, 30};
    CDIB flipped, turned;
    // Flipping both ways is a half turn, so flag 3 with 30 degrees must equal 180 + 30 = 210
    // degrees without a flip.
    Attach(flipped, num.GetTransformed(a, 3, 30, FALSE, FALSE));
    Attach(turned, num.GetTransformed(b, 0, 210, FALSE, FALSE));
    EXPECT_EQ(Pixels(flipped), Pixels(turned));
}

} // namespace
