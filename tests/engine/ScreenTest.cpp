#include "engine/Screen.h"

#include "FakeViewWindow.h"
#include "platform/gdi/GdiFunctions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

int Stride24(int width) {
    return ((width * 24 + 31) / 32) * 4;
}

// Pixel (x, y) of a 24-bit DIB, y counted from the top.
BYTE* Pixel24(BITMAPINFOHEADER* dib, int x, int y) {
    BYTE* bits = reinterpret_cast<BYTE*>(dib) + 40;
    return bits + (dib->biHeight - 1 - y) * Stride24(dib->biWidth) + 3 * x;
}

BYTE& Mask(BITMAPINFOHEADER* dib, int x, int y) {
    BYTE* bits = reinterpret_cast<BYTE*>(dib) + 1064;
    const int stride = ((dib->biWidth * 8 + 31) / 32) * 4;
    return bits[(dib->biHeight - 1 - y) * stride + x];
}

void Fill(BITMAPINFOHEADER* dib, BYTE b, BYTE g, BYTE r) {
    for (int y = 0; y < dib->biHeight; ++y) {
        for (int x = 0; x < dib->biWidth; ++x) {
            BYTE* p = Pixel24(dib, x, y);
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

void MakeImage(CScreen& s, int w, int h, bool mask = false) {
    const int size[2] = {w, h};
    ASSERT_EQ(s.Create(size, mask ? 1 : 0), 1);
}

} // namespace

TEST(Screen, CreateMakesABlackImageAndAnEmptyMaskOrNothing) {
    CScreen s;
    MakeImage(s, 5, 3, true);
    const BITMAPINFOHEADER* image = s.GetImage();
    EXPECT_EQ(image->biSize, 40u);
    EXPECT_EQ(image->biBitCount, 24);
    EXPECT_EQ(image->biSizeImage, 16u * 3);
    EXPECT_EQ(s.GetMask()->biBitCount, 8);
    EXPECT_EQ(Pixel24(s.GetImage(), 4, 2)[0], 0);

    const int none[2] = {0, 10};
    EXPECT_EQ(s.Create(none, 1), 0);
    EXPECT_EQ(s.GetImage(), nullptr);
    EXPECT_EQ(s.GetMask(), nullptr);
}

TEST(Screen, PixelsThatAgreeOnWhiteAndBlackBecomeOpaqueByTheTransparency) {
    const struct {
        int transparency;
        int opaque;
    } cases[] = {{0, 255}, {50, 127}, {100, 0}, {-5, 255}, {150, 0}, {11, 226}};
    for (const auto& c : cases) {
        CScreen white;
        CScreen black;
        MakeImage(white, 3, 2);
        MakeImage(black, 3, 2);
        Fill(white.GetImage(), 255, 255, 255);
        // Content in column 0 of both renders; the background shows elsewhere.
        for (int y = 0; y < 2; ++y) {
            Pixel24(white.GetImage(), 0, y)[0] = 40;
            Pixel24(black.GetImage(), 0, y)[0] = 40;
        }
        ASSERT_NE(black.MakeMaskFromDiff(white.GetImage(), black.GetImage(), c.transparency),
                  nullptr);
        EXPECT_EQ(Mask(black.GetMask(), 0, 1), c.opaque) << c.transparency;
        EXPECT_EQ(Mask(black.GetMask(), 1, 1), 0);
        EXPECT_EQ(Mask(black.GetMask(), 2, 0), 0);
    }
}

TEST(Screen, RendersOfDifferentShapesMakeNoMask) {
    CScreen a;
    CScreen b;
    MakeImage(a, 3, 2);
    MakeImage(b, 2, 3);
    EXPECT_EQ(b.MakeMaskFromDiff(a.GetImage(), b.GetImage(), 0), nullptr);
    EXPECT_EQ(b.GetMask(), nullptr);
    EXPECT_EQ(b.MakeMaskFromDiff(nullptr, b.GetImage(), 0), nullptr);
}

TEST(Screen, ComposingBlendsByTheRawMaskByte) {
    CScreen s;
    MakeImage(s, 2, 1, true);
    Fill(s.GetImage(), 200, 100, 0);
    Mask(s.GetMask(), 0, 0) = 255;
    Mask(s.GetMask(), 1, 0) = 0;
    CScreen background;
    MakeImage(background, 2, 1);
    Fill(background.GetImage(), 10, 20, 30);

    CScreen out;
    out.AttachImage(s.ComposeOver(background.GetImage()), nullptr);
    ASSERT_NE(out.GetImage(), nullptr);
    const BYTE* opaque = Pixel24(out.GetImage(), 0, 0);
    EXPECT_EQ(opaque[0], (255 * 200 + 10) >> 8); // not exactly the image
    EXPECT_EQ(opaque[1], (255 * 100 + 20) >> 8);
    const BYTE* clear = Pixel24(out.GetImage(), 1, 0);
    EXPECT_EQ(clear[0], 10);
    EXPECT_EQ(clear[2], 30);

    // Over white without a background; attaching again releases the first result.
    out.AttachImage(nullptr, s.ComposeOver());
    EXPECT_EQ(Pixel24(out.GetImage(), 1, 0)[0], 255);

    CScreen small;
    MakeImage(small, 1, 1);
    EXPECT_EQ(s.ComposeOver(small.GetImage()), nullptr);
}

TEST(Screen, RowsAreCopiedOnlyBetweenImagesOfOneWidth) {
    CScreen whole;
    MakeImage(whole, 4, 6);
    CScreen band;
    MakeImage(band, 4, 3);
    Fill(band.GetImage(), 9, 9, 9);
    EXPECT_EQ(whole.CopyRows(band, 2, 1, -1), 1); // band rows 1 and 2 to rows 2 and 3
    EXPECT_EQ(Pixel24(whole.GetImage(), 0, 1)[0], 0);
    EXPECT_EQ(Pixel24(whole.GetImage(), 3, 2)[0], 9);
    EXPECT_EQ(Pixel24(whole.GetImage(), 3, 3)[0], 9);
    EXPECT_EQ(Pixel24(whole.GetImage(), 0, 4)[0], 0);
    EXPECT_EQ(whole.CopyRows(band, 5, 0, -1), 1); // clipped at the bottom
    EXPECT_EQ(Pixel24(whole.GetImage(), 0, 5)[0], 9);

    CScreen wide;
    MakeImage(wide, 9, 3);
    EXPECT_EQ(whole.CopyRows(wide, 0, 0, -1), 0);

    CScreen masked;
    MakeImage(masked, 4, 6, true);
    EXPECT_EQ(masked.CopyRows(band, 0, 0, -1), 0); // the band has no mask to copy
}

TEST(Screen, CropsFillWhatLiesOutsideTheSource) {
    CScreen s;
    MakeImage(s, 3, 3, true);
    Fill(s.GetImage(), 50, 60, 70);
    CScreen crop;
    EXPECT_EQ(crop.CopyCropFrom(-1, 1, 3, 3, s), 1);
    EXPECT_EQ(crop.GetImage()->biWidth, 3);
    EXPECT_EQ(Pixel24(crop.GetImage(), 0, 0)[0], 0); // left of the source
    EXPECT_EQ(Pixel24(crop.GetImage(), 1, 0)[0], 50);
    EXPECT_EQ(Pixel24(crop.GetImage(), 2, 1)[2], 70);
    EXPECT_EQ(Pixel24(crop.GetImage(), 1, 2)[0], 0); // below the source

    CScreen filled;
    filled.AttachImage(s.CropBlock(2, 2, 2, 1, 0xAB), nullptr);
    EXPECT_EQ(Pixel24(filled.GetImage(), 0, 0)[0], 50);
    EXPECT_EQ(Pixel24(filled.GetImage(), 1, 0)[0], 0xAB);
}

TEST(Screen, CopiesKeepWhatTheSourceHas) {
    CScreen s;
    MakeImage(s, 2, 2);
    Fill(s.GetImage(), 1, 2, 3);
    CScreen copy;
    EXPECT_EQ(copy.CopyFrom(s), 1);
    EXPECT_EQ(copy.GetMask(), nullptr);
    EXPECT_NE(copy.GetImage(), s.GetImage());
    EXPECT_EQ(Pixel24(copy.GetImage(), 1, 1)[2], 3);
}

TEST(Screen, BlurFadesOpaqueEdgesAndNeverFillsTransparentPixels) {
    for (int step : {0, 1, 100, 1000, 5000}) {
        CScreen s;
        MakeImage(s, 40, 40, true);
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 30; ++x) {
                Mask(s.GetMask(), x, y) = 255;
            }
        }
        EXPECT_EQ(s.BlurMask(3, step), 1) << step;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                    ASSERT_EQ(Mask(s.GetMask(), x, y), 0) << step << " " << x << "," << y;
                }
            }
        }
        EXPECT_LT(Mask(s.GetMask(), 10, 20), 255) << step;
    }
    CScreen noMask;
    MakeImage(noMask, 4, 4);
    EXPECT_EQ(noMask.BlurMask(3, 10), 0);
    EXPECT_EQ(noMask.BlurMask(3, 10, noMask.GetImage()), 0);
}

TEST(Screen, CapturesAndDrawsThroughTheDevice) {
    MemoryCanvas canvas(8, 6);
    const RECT red{2, 1, 5, 4};
    canvas.dc.FillSolidRect(&red, RGB(255, 0, 0));
    CScreen s;
    const RECT all{0, 0, 8, 6};
    ASSERT_EQ(s.CaptureFromDC(&canvas.dc, &all), 1);
    EXPECT_EQ(s.GetImage()->biWidth, 8);
    EXPECT_EQ(Pixel24(s.GetImage(), 3, 2)[2], 255);
    EXPECT_EQ(Pixel24(s.GetImage(), 3, 2)[0], 0);
    EXPECT_EQ(Pixel24(s.GetImage(), 0, 0)[0], 255);

    const struct {
        int colours;
        int bits;
    } depths[] = {{24, 24}, {9, 24}, {8, 8}, {5, 8}, {4, 4}, {1, 1}};
    for (const auto& d : depths) {
        CScreen capture;
        ASSERT_NE(capture.CaptureBitmap(canvas.dc.GetSafeHdc(),
                                        static_cast<HBITMAP>(canvas.bitmap.GetSafeHandle()),
                                        d.colours, 0, -1),
                  nullptr);
        EXPECT_EQ(capture.GetImage()->biBitCount, d.bits) << d.colours;
    }

    MemoryCanvas target(8, 6);
    // One pixel short of the source is drawn unscaled: the red column ends where it did.
    EXPECT_GT(
        s.StretchDraw(target.dc.GetSafeHdc(), 0, 0, 7, 6, 0, 0, 8, 6, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(target.dc.GetPixel(4, 2), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(5, 2), RGB(255, 255, 255));
    MemoryCanvas copy(8, 6);
    EXPECT_GT(s.SetBitsToDevice(copy.dc.GetSafeHdc(), 0, 0, 8, 6, 0, 0, DIB_RGB_COLORS), 0);
    EXPECT_EQ(copy.dc.GetPixel(2, 1), RGB(255, 0, 0));
}
