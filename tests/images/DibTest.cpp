/*
 * Checks how CDIB takes over, reads, copies and expands image blocks. Attach inspects a block's
 * header first: on success the CDIB owns the block and an optional mask, on refusal it ends up
 * empty and the block stays with the caller. The copy tests then compare pixels, mask handles and
 * the cached turned copy of source and target, since two pictures must not share a block. Pixels
 * are compared in top-down order, although the rows are stored from the bottom.
 */
#include "images/DIB.h"

#include "DibTestUtil.h"

#include <gtest/gtest.h>

using namespace dibtest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(DibAttach, RefusesShortCompressedAndUnusableBlocksAndFreesThePreviousImage) {
    struct Case {
        const char* name;
        // Damages one header field of an otherwise valid block, so a refusal can have no other
        // cause.
        void (*spoil)(BITMAPINFOHEADER*);
    } cases[] = {
        {"more rows than the block holds", [](BITMAPINFOHEADER* b) { b->biHeight = 50; }},
        {"run-length compressed", [](BITMAPINFOHEADER* b) { b->biCompression = BI_RLE8; }},
        {"top-down rows", [](BITMAPINFOHEADER* b) { b->biHeight = -2; }},
        {"unknown depth", [](BITMAPINFOHEADER* b) { b->biBitCount = 3; }},
        {"16-bit pixels", [](BITMAPINFOHEADER* b) { b->biBitCount = 16; }},
        {"a header longer than the held form", [](BITMAPINFOHEADER* b) { b->biSize = 124; }},
    };
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Make24(2, 2, Flat(4, kRed)));
        HGLOBAL h = Make24(2, 2, Flat(4, kBlue));
        {
            // The inner scope ends the lock before Attach looks at the block.
            DibLock lock(h);
            c.spoil(lock.header());
        }
        EXPECT_EQ(dib.Attach(h), kDibBadSize) << c.name;
        // The red picture attached before must be gone too: a failed Attach does not fall back to
        // the old image.
        EXPECT_TRUE(dib.IsEmpty()) << c.name;
        // A refused block was not taken over, so freeing it is left to the test.
        GlobalFree(h);
    }
}

TEST(DibAttach, SetsTheComputedSizeAndTheHeaderImageSize) {
    CDIB dib;
    HGLOBAL h = Make24(3, 2, Flat(6, kRed));
    {
        DibLock lock(h);
        // Uncompressed images may leave this field at 0, so the size has to come from width,
        // height and depth.
        lock.header()->biSizeImage = 0;
    }
    ASSERT_EQ(dib.Attach(h), kDibOk);
    // Three 24-bit pixels are 9 bytes, padded to 12 per row: a 40-byte header plus 2 * 12 gives
    // 64.
    EXPECT_EQ(dib.GetByteSize(), 40u + 12u * 2);
    DibLock lock(dib.GetHandle());
    EXPECT_EQ(lock.header()->biSizeImage, 24u);
}

TEST(DibPixels, GetPixelReadsEveryDepthFromTheTop) {
    const std::vector<COLORREF> table = {RGB(0, 0, 0), RGB(10, 20, 30), RGB(40, 50, 60)};
    CDIB four;
    // Row 0 is the top: indices 1, 2; the low nibble of the first byte is x = 1.
    Attach(four, MakePalette(4, 2, 2, table, {1, 2, 0, 0}));
    EXPECT_EQ(four.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(four.GetPixel(1, 0), RGB(40, 50, 60));
    EXPECT_EQ(four.GetPixel(1, 1), RGB(0, 0, 0));
    CDIB one;
    // Nine 1-bit pixels spill into a second byte. The leftmost pixel is the highest bit, so x = 7
    // is the lowest bit of the first byte and x = 8 the highest of the second.
    Attach(one, MakePalette(1, 9, 1, {RGB(1, 2, 3), RGB(4, 5, 6)}, {0, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(one.GetPixel(1, 0), RGB(4, 5, 6));
    EXPECT_EQ(one.GetPixel(8, 0), RGB(4, 5, 6));
    EXPECT_EQ(one.GetPixel(7, 0), RGB(1, 2, 3));
    CDIB rgb;
    Attach(rgb, Make24(2, 2, {kRed, kBlue, RGB(1, 2, 3), RGB(4, 5, 6)}));
    EXPECT_EQ(rgb.GetPixel(1, 0), kBlue);
    EXPECT_EQ(rgb.GetPixel(0, 1), RGB(1, 2, 3));
    // x = 2 is just past the last column. The row has padding there, so without a range check the
    // call would return bytes that are not a pixel.
    EXPECT_EQ(rgb.GetPixel(2, 0), 0u) << "outside the image";
    EXPECT_EQ(rgb.GetPixel(0, -1), 0u);
}

TEST(DibCopies, CopyFromAndCloneKeepPixelsAndMask) {
    CDIB src;
    DibMaskBlock mask{MakeGreyDib8(2, 1, TRUE), 0, 2, 1};
    {
        DibLock lock(mask.hMask);
        mask.size = static_cast<DWORD>(DibByteSize(lock.header()));
    }
    ASSERT_EQ(src.Attach(Make24(2, 1, {kRed, kBlue}), &mask), kDibOk);
    // Both are set to values other than 0, so the checks below can tell a copied field from a
    // fresh one.
    src.m_bMaskOff = 1;
    src.m_nUseCount = 3;

    CDIB copy;
    ASSERT_EQ(copy.CopyFrom(src), 1);
    EXPECT_EQ(Pixels(copy), Pixels(src));
    EXPECT_NE(copy.GetMask().hMask, nullptr);
    EXPECT_NE(copy.GetMask().hMask, src.GetMask().hMask);
    EXPECT_EQ(copy.m_bMaskOff, 1);
    // The use count belongs to the object and is not copied. The mask switch comes along with
    // CopyFrom, whereas Clone starts with it at 0.
    EXPECT_EQ(copy.m_nUseCount, 0);

    CDIB* clone = src.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Pixels(*clone), Pixels(src));
    EXPECT_EQ(clone->GetMask().size, src.GetMask().size);
    EXPECT_EQ(clone->m_bMaskOff, 0);
    // Clone returns a new object that belongs to the caller.
    delete clone;

    CDIB empty;
    EXPECT_EQ(empty.Clone(), nullptr);
}

TEST(DibCopies, AMaskRecordOfSizeZeroIsNotCopied) {
    CDIB src;
    HGLOBAL maskBlock = MakeGreyDib8(1, 1, TRUE);
    DibMaskBlock mask{maskBlock, 0, 1, 1};
    ASSERT_EQ(src.Attach(Make24(1, 1, {kRed}), &mask), kDibOk);
    CDIB copy;
    EXPECT_EQ(copy.CopyFrom(src), 1);
    // The picture is copied and the call succeeds; with size 0 there is nothing to say how much of
    // the mask to copy, so the copy has none.
    EXPECT_EQ(copy.GetMask().hMask, nullptr);
}

TEST(DibCopies, CopyingOverAnImageLeavesNothingOfItsPixelsMaskOrTurnedCopy) {
    // Same size as the source and a different one, each with and without a mask.
    struct Case {
        const char* name;
        int width;
        bool targetMasked;
        bool sourceMasked;
    };
    const Case cases[] = {
        {"same size, mask dropped", 2, true, false},
        {"same size, mask taken", 2, false, true},
        {"other size, mask dropped", 3, true, false},
        {"other size, mask taken", 3, false, true},
    };
    for (const Case& c : cases) {
        CDIB src;
        DibMaskBlock srcMask{MakeGreyDib8(2, 1, FALSE), 0, 2, 1};
        srcMask.size = static_cast<DWORD>(GlobalSize(srcMask.hMask));
        if (!c.sourceMasked) {
            // A record that is not used must give up its block here, because Attach then gets an
            // empty record, which counts as no mask.
            GlobalFree(srcMask.hMask);
            srcMask = DibMaskBlock{};
        }
        ASSERT_EQ(src.Attach(Make24(2, 1, {kRed, kBlue}), &srcMask), kDibOk) << c.name;

        CDIB target;
        DibMaskBlock mask{MakeGreyDib8(c.width, 1, TRUE), 0, c.width, 1};
        mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
        if (!c.targetMasked) {
            GlobalFree(mask.hMask);
            mask = DibMaskBlock{};
        }
        ASSERT_EQ(target.Attach(Make24(c.width, 1, Flat(c.width, kBlue)), &mask), kDibOk);
        RECT r{0, 0, 20, 10};
        // TRUE asks the picture to keep the flipped copy, so there is something in the cache that
        // CopyFrom has to drop.
        ASSERT_NE(target.GetTransformed(r, 1, 0, TRUE, FALSE), nullptr) << c.name;

        ASSERT_EQ(target.CopyFrom(src), 1) << c.name;
        EXPECT_EQ(Pixels(target), Pixels(src)) << c.name;
        EXPECT_EQ(target.GetByteSize(), src.GetByteSize()) << c.name;
        // The block must fit the new picture exactly. A row 2 pixels wide makes 40 + 8 = 48 bytes,
        // one 3 pixels wide 40 + 12 = 52, so keeping the larger old block would fail.
        EXPECT_EQ(GlobalSize(target.GetHandle()), src.GetByteSize()) << c.name;
        EXPECT_EQ(target.GetCacheHandle(), nullptr) << c.name << ": the turned copy is stale";
        EXPECT_EQ(target.GetMask().hMask != nullptr, c.sourceMasked) << c.name;
        if (c.sourceMasked) {
            EXPECT_NE(target.GetMask().hMask, src.GetMask().hMask) << c.name;
            EXPECT_EQ(target.GetMask().width, 2) << c.name;
        }
    }

    CDIB self;
    Attach(self, Make24(2, 1, {kRed, kBlue}));
    // Releasing the target's block before reading the source would destroy the picture here, as
    // both are the same object.
    EXPECT_EQ(self.CopyFrom(self), 1);
    EXPECT_EQ(Pixels(self), (std::vector<COLORREF>{kRed, kBlue})) << "a copy onto itself";
    CDIB empty;
    // Copying an empty picture returns 0 and still clears the target, so the old image does not
    // survive.
    EXPECT_EQ(self.CopyFrom(empty), 0);
    EXPECT_TRUE(self.IsEmpty());
}

TEST(DibConvert, ExpandsPaletteImagesToTrueColourKeepingTheMask) {
    CDIB dib;
    DibMaskBlock mask{MakeGreyDib8(3, 1, TRUE), 0, 3, 1};
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    ASSERT_EQ(dib.Attach(MakePalette(8, 3, 1, {kRed, kBlue}, {1, 0, 1}), &mask), kDibOk);
    ASSERT_EQ(dib.ConvertTo24(), 1);
    EXPECT_EQ(dib.GetBitCount(), 24);
    EXPECT_EQ(Pixels(dib), (std::vector<COLORREF>{kBlue, kRed, kBlue}));
    // The same handle as before: the conversion replaces the pixel block and leaves the mask in
    // place.
    EXPECT_EQ(dib.GetMask().hMask, mask.hMask);
}

TEST(DibUtil, SolidAndGreyBlocks) {
    CDIB solid;
    Attach(solid, MakeSolidDib24(3, 2, RGB(1, 2, 3)));
    EXPECT_EQ(Pixels(solid), Flat(6, RGB(1, 2, 3)));
    CDIB grey;
    Attach(grey, MakeGreyDib8(5, 2, TRUE));
    EXPECT_EQ(Pixels(grey), Flat(10, RGB(255, 255, 255)));
    DibLock lock(grey.GetHandle());
    // Five 8-bit pixels are padded to 8 bytes, so byte 5 is the first one after the pixels and
    // must not get the white fill.
    EXPECT_EQ(DibRow(lock.header(), 0)[5], 0) << "row padding stays zero";
}

} // namespace
