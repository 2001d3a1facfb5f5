/*
 * Checks how device-independent bitmaps are drawn, stretched, combined, read back and refused, and
 * how black and white pictures are packed to one bit a pixel. Small helpers build a DIB in one
 * block of memory; the tests draw it on a MemoryCanvas and compare single pixels. Two row orders
 * meet here: DIB rows run from the bottom up unless the height is negative, while canvas rows run
 * from the top down. The largest test takes the conversion of the whole DIB as its reference and
 * compares the direct drawing with it pixel by pixel.
 */
#include "GdiTestSupport.h"
#include "platform/gdi/DibConvert.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/RasterBlit.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// A packed DIB: header, colour table, bits.
struct Dib {
    // Info and Bits work out their pointers from this vector at each call, so a copied Dib refers
    // to its own bytes. A pointer taken earlier is lost if the vector is resized.
    std::vector<BYTE> bytes;
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
    // The pixels follow the header and, up to 8 bits, a full colour table of 4 bytes an entry. At
    // 8 bits they start at 40 + 256 * 4 = 1064. The depth in the header must be set before this is
    // called.
    BYTE* Bits() {
        const int colors =
            Info()->bmiHeader.biBitCount <= 8 ? 1 << Info()->bmiHeader.biBitCount : 0;
        return bytes.data() + sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD);
    }
};

// Builds a DIB with black or index 0 pixels and a filled colour table where the depth has one. A
// negative height marks a top-down DIB; it stays negative in the header, while sizes use its
// absolute value.
Dib MakeDib(int width, int height, int bitCount) {
    const int colors = bitCount <= 8 ? 1 << bitCount : 0;
    // Rows are padded to a multiple of 4 bytes: 13 pixels at 24 bits take 39 bytes, so the stride
    // is 40.
    const int stride = DibStride(width, bitCount);
    Dib d;
    d.bytes.assign(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD) + stride * std::abs(height),
                   0);
    BITMAPINFOHEADER& h = d.Info()->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(stride * std::abs(height));
    if (colors) {
        FillDibColorTable(bitCount, d.Info()->bmiColors);
    }
    return d;
}

// Bottom-up 24-bit DIB from top-down rows of colours.
Dib Dib24(const std::vector<std::vector<COLORREF>>& rows) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    const int w = static_cast<int>(rows[0].size());
    Dib d = MakeDib(w, h, 24);
    const int stride = DibStride(w, 24);
    for (int y = 0; y < h; ++y) {
        // The top row is stored last: of two rows, y = 0 goes to stored row 1.
        BYTE* row = d.Bits() + (h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const COLORREF c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // A 24-bit pixel is stored as blue, green, red.
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return d;
}

constexpr COLORREF R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255), K = RGB(0, 0, 0),
                   W = RGB(255, 255, 255);

TEST(Dib, StretchDIBitsDrawsRowsBottomUpAndMirrorsNegativeExtents) {
    Dib d = Dib24({{R, G}, {B, K}});
    struct Case {
        const char* name;
        int x, y, w, h;
        COLORREF topLeft, topRight, bottomLeft;
    };
    // The three cases cover the same 2 x 2 pixels. From x = 2 a width of -2 runs back over columns
    // 1 and 0, so only the order of the colours changes.
    const Case cases[] = {
        {"plain", 0, 0, 2, 2, R, G, B},
        {"left-right", 2, 0, -2, 2, G, R, K},
        {"top-bottom", 0, 2, 2, -2, B, K, R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Larger than the drawing, so a mirrored picture that lands in the wrong place does not
        // hide at the edge.
        MemoryCanvas canvas(4, 4);
        // A negative extent runs from the given corner back toward the origin.
        EXPECT_EQ(StretchDIBits(canvas.dc, c.x, c.y, c.w, c.h, 0, 0, 2, 2, d.Bits(), d.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  2);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
        EXPECT_EQ(canvas.At(1, 0), c.topRight);
        EXPECT_EQ(canvas.At(0, 1), c.bottomLeft);
    }
}

TEST(Dib, StretchDIBitsStretchesAndTakesTheSourceFromTheLowerLeft) {
    Dib d = Dib24({{R, G}, {B, K}});
    MemoryCanvas canvas(4, 4);
    // Source row 0 counts from the bottom: (0, 0, 2, 1) is the lower row, blue and black.
    StretchDIBits(canvas.dc, 0, 0, 4, 2, 0, 0, 2, 1, d.Bits(), d.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), B);
    EXPECT_EQ(canvas.At(1, 1), B);
    EXPECT_EQ(canvas.At(2, 0), K);
    EXPECT_EQ(canvas.At(3, 1), K);
    // Row 2 lies just below the drawn area and must keep its white.
    EXPECT_EQ(canvas.At(0, 2), W);
}

TEST(Dib, StretchDIBitsFarBeyondTheBitmapShowsTheSameQuarters) {
    // 200,000 pixels a side, far more than one picture of it could hold: the quarters of the
    // 2 x 2 source still meet in the middle of the bitmap.
    Dib d = Dib24({{R, G}, {B, K}});
    struct Case {
        const char* name;
        int x, w;
        COLORREF topLeft, topRight, bottomLeft, bottomRight;
    };
    // Half of the 200,000 pixels is 100,000, so a start at 32 - 100000 puts the border between the
    // two source columns at x = 32. The mirrored case starts at 32 + 100000 and runs back, which
    // gives the same middle.
    const Case cases[] = {
        {"plain", 32 - 100000, 200000, R, G, B, K},
        {"left-right", 32 + 100000, -200000, G, R, K, B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(64, 64);
        EXPECT_EQ(StretchDIBits(canvas.dc, c.x, 32 - 100000, c.w, 200000, 0, 0, 2, 2, d.Bits(),
                                d.Info(), DIB_RGB_COLORS, SRCCOPY),
                  2);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
        // This pixel and the next two lie right at the middle, so an error of one pixel in the
        // scaling shows up.
        EXPECT_EQ(canvas.At(31, 31), c.topLeft);
        EXPECT_EQ(canvas.At(32, 31), c.topRight);
        EXPECT_EQ(canvas.At(31, 32), c.bottomLeft);
        EXPECT_EQ(canvas.At(63, 63), c.bottomRight);
    }
}

TEST(Dib, StretchDIBitsShowsThePixelsOfTheWholeConvertedDib) {
    // A stretch reads only the pixels it shows; what it shows must be what converting the whole
    // DIB and stretching the image gives, at every depth, scale, mirroring and source window.
    struct Case {
        int bits, width, height;
        int srcX, srcY, srcW, srcH;
        int dstW, dstH; // negative: drawn from the far corner
    };
    // The list mixes shrinking, enlarging, one direction unchanged, no scaling at all, mirroring,
    // partial source windows, the depths from 1 to 32 bits and a top-down DIB.
    const Case cases[] = {
        {24, 400, 300, 0, 0, 400, 300, 106, 79},
        {24, 997, 743, 0, 0, 997, 743, 263, 197},
        {24, 3, 2, 0, 0, 3, 2, 11, 7},
        {24, 40, 30, 0, 0, 40, 30, 40, 17},
        {24, 40, 30, 0, 0, 40, 30, 13, 30},
        {24, 40, 30, 0, 0, 40, 30, 40, 30},
        {24, 40, 30, 0, 0, 40, 30, -23, -19},
        {24, 40, 30, 5, 7, 20, 11, 33, 5},
        {24, 40, 30, 39, 0, -30, 20, 17, 9},
        {24, 7, 5, 0, 0, 7, 5, 3, 1},
        {24, 1, 1, 0, 0, 1, 1, 5, 4},
        {8, 61, 37, 0, 0, 61, 37, 20, -45},
        {4, 61, 37, 3, 2, 50, 30, 19, 13},
        {1, 61, 37, 0, 0, 61, 37, 29, 41},
        {16, 61, 37, 0, 0, 61, 37, -17, 12},
        {32, 61, 37, 1, 1, 60, 36, 31, 11},
        {24, -40, -30, 0, 0, 40, 30, 13, 9},
    };
    // A fixed seed gives the same pixels in each run, so a failure can be repeated.
    std::mt19937 noise(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.width << "x" << c.height
                                        << " to " << c.dstW << "x" << c.dstH);
        // A negative width stands for a top-down DIB of that size.
        Dib d = MakeDib(std::abs(c.width), c.width < 0 ? c.height : std::abs(c.height), c.bits);
        for (BYTE& b : d.bytes) {
            // Only bytes from the start of the pixels on are filled with noise; the header and
            // colour table must stay valid.
            b = static_cast<BYTE>(&b >= d.Bits() ? noise() : b);
        }
        DibLayout layout;
        ASSERT_TRUE(ReadDibLayout(d.Info(), layout));
        const QImage whole = DibRowsToImage(layout, d.Bits(), layout.height);
        // A negative source extent runs back from its corner too: 39 with a width of -30 gives a
        // window that starts at 9 and is 30 wide.
        const int sx0 = std::min(c.srcX, c.srcX + c.srcW);
        const int sy0 = std::min(c.srcY, c.srcY + c.srcH);
        const int sh = std::abs(c.srcH);
        // The source window counts rows from the bottom in a bottom-up DIB, but image rows count
        // from the top. With height 30, a window at 7 that is 11 high starts at image row 30 - 7 -
        // 11 = 12.
        const QRect srcRect(sx0, layout.topDown ? sy0 : layout.height - sy0 - sh, std::abs(c.srcW),
                            sh);
        // The picture is mirrored when exactly one of the two extents is negative; two negative
        // ones cancel out.
        const QImage expected = PrepareSource(
            whole, srcRect, QSize(std::abs(c.dstW), std::abs(c.dstH)), (c.dstW < 0) != (c.srcW < 0),
            (c.dstH < 0) != (c.srcH < 0), false, BlitColors{});
        MemoryCanvas canvas(std::abs(c.dstW), std::abs(c.dstH));
        // With a negative extent the given corner is the far one. Starting at the canvas width
        // makes the drawing cover columns 0 up to the last.
        const int x = c.dstW < 0 ? -c.dstW : 0;
        const int y = c.dstH < 0 ? -c.dstH : 0;
        EXPECT_EQ(StretchDIBits(canvas.dc, x, y, c.dstW, c.dstH, c.srcX, c.srcY, c.srcW, c.srcH,
                                d.Bits(), d.Info(), DIB_RGB_COLORS, SRCCOPY),
                  sh);
        ASSERT_EQ(expected.size(), canvas.Image().size());
        int differing = 0;
        for (int py = 0; py < expected.height(); ++py) {
            for (int px = 0; px < expected.width(); ++px) {
                // Setting the top byte on both sides leaves only the colours to compare.
                differing += (expected.pixel(px, py) | 0xFF000000) !=
                             (canvas.Image().pixel(px, py) | 0xFF000000);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// In the halftone mode a shrinking stretch shows the average of what each pixel covers, read
// from a few pixels of the source rather than from all of it; the other modes take one pixel.
TEST(Dib, HalftoneShrinksByAveraging) {
    // Black and white rows, one pixel each, 400 x 400.
    std::vector<std::vector<COLORREF>> rows(400, std::vector<COLORREF>(400, W));
    // The even rows turn black and the odd ones stay white, so a single sample can only be 0 or
    // 255.
    for (size_t y = 0; y < rows.size(); y += 2) {
        rows[y].assign(400, K);
    }
    Dib d = Dib24(rows);
    for (const int mode : {HALFTONE, COLORONCOLOR}) {
        // At 100 each drawn pixel covers 4 source rows, two black and two white, for an average
        // near 127. At 37 it covers about 10.8 rows, so the limits are wide enough for uneven
        // shares.
        for (const int size : {100, 37}) {
            MemoryCanvas canvas(size, size);
            canvas.dc.SetStretchBltMode(mode);
            StretchDIBits(canvas.dc, 0, 0, size, size, 0, 0, 400, 400, d.Bits(), d.Info(),
                          DIB_RGB_COLORS, SRCCOPY);
            for (int y = 0; y < size; ++y) {
                // The picture holds only greys, so the red part gives the brightness.
                const int level = GetRValue(canvas.At(size / 2, y));
                if (mode == HALFTONE) {
                    EXPECT_TRUE(level > 20 && level < 235)
                        << size << ", row " << y << ": " << level;
                } else {
                    EXPECT_TRUE(level == 0 || level == 255) << size << ", row " << y;
                }
            }
        }
    }
}

// SRCAND keeps the background under white and clears it to black under the black of the mask.
// SRCPAINT then adds the image: at (1, 0) blue becomes black and then red, while at (0, 0) blue is
// kept and black adds nothing.
TEST(Dib, MaskAndThenImageComposeATransparentPicture) {
    // The mask is white where the picture is transparent; the image is black there.
    Dib mask = Dib24({{W, K}, {K, W}});
    Dib image = Dib24({{K, R}, {G, K}});
    MemoryCanvas canvas(2, 2);
    canvas.Clear(B);
    StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, mask.Bits(), mask.Info(), DIB_RGB_COLORS,
                  SRCAND);
    StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, image.Bits(), image.Info(), DIB_RGB_COLORS,
                  SRCPAINT);
    EXPECT_EQ(canvas.At(0, 0), B);
    EXPECT_EQ(canvas.At(1, 0), R);
    EXPECT_EQ(canvas.At(0, 1), G);
    EXPECT_EQ(canvas.At(1, 1), B);
}

TEST(Dib, RasterOperationsCombineSourceAndDestination) {
    const COLORREF dst = RGB(0x0F, 0xF0, 0x55);
    const COLORREF src = RGB(0x33, 0x33, 0xFF);
    // The operations work bit by bit on each colour part. For red, SRCERASE is source and not
    // destination, 0x33 & 0xF0 = 0x30, and MERGEPAINT is not source or destination, 0xCC | 0x0F =
    // 0xCF.
    const std::pair<DWORD, COLORREF> ops[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0x03, 0x30, 0x55)},
        {SRCPAINT, RGB(0x3F, 0xF3, 0xFF)},
        {SRCINVERT, RGB(0x3C, 0xC3, 0xAA)},
        {SRCERASE, RGB(0x30, 0x03, 0xAA)},
        {NOTSRCCOPY, RGB(0xCC, 0xCC, 0x00)},
        {MERGEPAINT, RGB(0xCF, 0xFC, 0x55)},
        {DSTINVERT, RGB(0xF0, 0x0F, 0xAA)},
        {BLACKNESS, K},
        {WHITENESS, W},
    };
    Dib d = Dib24({{src}});
    for (const auto& [rop, expected] : ops) {
        SCOPED_TRACE(rop);
        // Each operation starts from a new canvas, since the result depends on what was there
        // before.
        MemoryCanvas canvas(1, 1);
        canvas.Clear(dst);
        StretchDIBits(canvas.dc, 0, 0, 1, 1, 0, 0, 1, 1, d.Bits(), d.Info(), DIB_RGB_COLORS, rop);
        EXPECT_EQ(canvas.At(0, 0), expected);
    }
}

TEST(Dib, GetDIBitsRoundTripsAtEveryDepth) {
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const int w = 13, h = 5;
        Dib in = MakeDib(w, h, bits);
        const int stride = DibStride(w, bits);
        // Every byte of the pixel rows, except the padding, gets a pattern of table indexes.
        const int usedBits = w * bits;
        // The padding stays 0 because the comparison at the end takes in whole rows, padding
        // included.
        for (int y = 0; y < h; ++y) {
            for (int i = 0; i < usedBits / 8; ++i) {
                in.Bits()[y * stride + i] = static_cast<BYTE>(y * 37 + i * 11);
            }
            if (usedBits % 8) {
                // Keeps only the bits that belong to pixels in a partly used last byte. At 1 bit,
                // 13 pixels fill one byte and 5 bits of the next, so the mask keeps the upper 5
                // (0xF8).
                const int keep = 0xFF << (8 - usedBits % 8);
                in.Bits()[y * stride + usedBits / 8] = static_cast<BYTE>((y * 53) & keep);
            }
        }
        MemoryCanvas canvas(w, h);
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, w, h, 0, 0, 0, h, in.Bits(), in.Info(),
                                    DIB_RGB_COLORS),
                  h);
        Dib out = MakeDib(w, h, bits);
        // The table is cleared, 4 bytes for each of its entries, so that GetDIBits has to fill it
        // in. At 24 bits there is none to clear.
        std::memset(out.Info()->bmiColors, 0, bits <= 8 ? (4u << bits) : 0u);
        EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, h, out.Bits(), out.Info(), DIB_RGB_COLORS),
                  h);
        // Covers the header, colour table, pixels and padding in one comparison.
        EXPECT_EQ(in.bytes, out.bytes);
    }
}

TEST(Dib, SetDIBitsToDeviceDrawsABandOfScanLines) {
    // Scan lines 1 and 2 of a 4-line DIB (counted from the bottom) are rows 1 and 2 from the top.
    Dib band = Dib24({{R, R}, {G, G}});
    band.Info()->bmiHeader.biHeight = 4;
    MemoryCanvas canvas(2, 4);
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 2, 4, 0, 0, 1, 2, band.Bits(), band.Info(),
                                DIB_RGB_COLORS),
              2);
    EXPECT_EQ(canvas.At(0, 0), W);
    EXPECT_EQ(canvas.At(0, 1), R);
    EXPECT_EQ(canvas.At(0, 2), G);
    EXPECT_EQ(canvas.At(0, 3), W);
}

TEST(Dib, GetDIBitsWithoutBitsDescribesTheBitmap) {
    MemoryCanvas canvas(10, 7);
    BITMAPINFO info{};
    // Only the size of the header is filled in; the call must supply the rest.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 7, nullptr, &info, DIB_RGB_COLORS), 7);
    EXPECT_EQ(info.bmiHeader.biWidth, 10);
    EXPECT_EQ(info.bmiHeader.biHeight, 7);
    EXPECT_EQ(info.bmiHeader.biBitCount, 24);
    // 10 pixels at 3 bytes make 30, padded to 32 bytes a row, for 7 rows.
    EXPECT_EQ(info.bmiHeader.biSizeImage, 32u * 7u);
}

TEST(Dib, MalformedHeadersAreRefused) {
    Dib d = Dib24({{R}});
    MemoryCanvas canvas(1, 1);
    struct Bad {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
    };
    // Each entry spoils one thing in a valid 1 x 1 header, so a refusal can be traced to that one
    // thing. The huge case asks for 2^40 pixels, far more than a 32-bit size can express.
    const Bad bad[] = {
        {"small header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 1 << 20; }},
        {"odd depth", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // A new copy for each case keeps one spoiled field from carrying over to the next.
        Dib copy = d;
        b.spoil(copy.Info()->bmiHeader);
        EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 1, 1, 0, 0, 1, 1, copy.Bits(), copy.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  0);
    }
}

} // namespace

namespace {

// Packing a picture of black and white at one bit a pixel: widths below, at and past the steps
// the packing takes at once, each with the part byte at the end of its rows; packed again, the
// same picture keeps its key; any other colour, even in the first or the last pixel of the last
// row, refuses the picture.
TEST(Dib, BlackAndWhitePicturesPackAtOneBitAPixelAndOthersAreRefused) {
    std::mt19937 random(7);
    // Kept across the widths, so packing must also replace an earlier result of another size.
    QImage mono;
    for (const int width : {1, 7, 8, 15, 16, 17, 31, 33, 203}) {
        SCOPED_TRACE(width);
        QImage picture(width, 5, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                picture.setPixel(x, y, random() % 2 ? 0xFFFFFFFFu : 0xFF000000u);
            }
        }
        // QImage gives changed contents a new cache key, so the key shows whether the packed
        // picture was written again.
        const qint64 before = mono.cacheKey();
        ASSERT_TRUE(PackBlackAndWhite(picture, mono));
        EXPECT_NE(mono.cacheKey(), before) << "a page would take the earlier picture again";
        const qint64 packed = mono.cacheKey();
        // Packing the same picture a second time must leave the result untouched, not merely make
        // an equal one.
        ASSERT_TRUE(PackBlackAndWhite(picture, mono));
        EXPECT_EQ(mono.cacheKey(), packed) << "the same picture would be stored again";
        ASSERT_EQ(mono.size(), picture.size());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(mono.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
            }
        }
        for (const int x : {0, width - 1}) {
            QImage coloured = picture.copy();
            // One step above black in each colour part: the check must be exact, since a threshold
            // would let this pass as black.
            coloured.setPixel(x, picture.height() - 1, 0xFF010101u);
            EXPECT_FALSE(PackBlackAndWhite(coloured, mono)) << "grey at " << x;
        }
    }
}

} // namespace
