/*
 * Builds small pictures by hand and checks what CScreen makes of them: masks taken from a white
 * and a black render, blends over a background, copied rows, crops, blurs, opacity and transfers
 * to and from a device context. A CScreen here holds a 24-bit image and, when asked for, an 8-bit
 * mask of the same size. The helpers address both by column and by row from the top, although the
 * rows lie bottom-up in memory. The expected values come from integer arithmetic that rounds down,
 * so the tests pin the rounding as well.
 */
#include "engine/Screen.h"

#include "FakeViewWindow.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiFunctions.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// DIB rows are padded to whole 32-bit units: 5 pixels are 120 bits, which take 4 units or 16
// bytes.
int Stride24(int width) {
    return ((width * 24 + 31) / 32) * 4;
}

// Pixel (x, y) of a 24-bit DIB, y counted from the top.
BYTE* Pixel24(BITMAPINFOHEADER* dib, int x, int y) {
    // A 24-bit DIB has no colour table here, so the pixels follow the 40-byte header directly,
    // three bytes each in the order blue, green, red.
    BYTE* bits = reinterpret_cast<BYTE*>(dib) + 40;
    return bits + (dib->biHeight - 1 - y) * Stride24(dib->biWidth) + 3 * x;
}

// An 8-bit DIB carries 256 palette entries of 4 bytes after its 40-byte header, so its pixels
// start at 1064. Returning a reference lets the tests both read and set a mask byte.
BYTE& Mask(BITMAPINFOHEADER* dib, int x, int y) {
    BYTE* bits = reinterpret_cast<BYTE*>(dib) + 1064;
    const int stride = ((dib->biWidth * 8 + 31) / 32) * 4;
    return bits[(dib->biHeight - 1 - y) * stride + x];
}

// Sets the pixels only; the row padding and the mask of the same screen are left as they were.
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

// ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the calling
// test is marked failed but carries on.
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
    // A row of 5 pixels is 15 bytes padded to 16, times 3 rows.
    EXPECT_EQ(image->biSizeImage, 16u * 3);
    EXPECT_EQ(s.GetMask()->biBitCount, 8);
    EXPECT_EQ(Pixel24(s.GetImage(), 4, 2)[0], 0);

    // A zero width is refused, and the call also drops the image and mask the screen held before
    // instead of keeping them.
    const int none[2] = {0, 10};
    EXPECT_EQ(s.Create(none, 1), 0);
    EXPECT_EQ(s.GetImage(), nullptr);
    EXPECT_EQ(s.GetMask(), nullptr);
}

TEST(Screen, PixelsThatAgreeOnWhiteAndBlackBecomeOpaqueByTheTransparency) {
    // The opacity is 255 * (100 - transparency) / 100 rounded down: 50 gives 127 and 11 gives 226.
    // Values outside 0 to 100 count as the nearer limit.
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
            // Only the blue bytes are made to agree; green and red still differ as 255 against 0.
            // The pixel is expected to count as content all the same.
            Pixel24(white.GetImage(), 0, y)[0] = 40;
            Pixel24(black.GetImage(), 0, y)[0] = 40;
        }
        // The black screen is both the source of one render and the receiver of the result. It had
        // no mask before, so the mask read below was made by this call.
        ASSERT_NE(black.MakeMaskFromDiff(white.GetImage(), black.GetImage(), c.transparency),
                  nullptr);
        EXPECT_EQ(Mask(black.GetMask(), 0, 1), c.opaque) << c.transparency;
        EXPECT_EQ(Mask(black.GetMask(), 1, 1), 0);
        EXPECT_EQ(Mask(black.GetMask(), 2, 0), 0);
    }
}

TEST(Screen, AReferenceMaskWeighsByATransparencyHeldToZeroToHundred) {
    // The fill page offers 110 and files may hold anything: the opacity never turns negative.
    const struct {
        // The full value is the reference's 200 instead of 255, so a transparency of 50 gives 200
        // * 50 / 100 = 100.
        int transparency;
        int opaque;
    } cases[] = {{0, 200}, {50, 100}, {100, 0}, {110, 0}, {-5, 200}};
    for (const auto& c : cases) {
        CScreen white;
        CScreen black;
        CScreen reference;
        MakeImage(white, 2, 1);
        MakeImage(black, 2, 1);
        MakeImage(reference, 2, 1, true);
        Fill(white.GetImage(), 255, 255, 255);
        Fill(reference.GetImage(), 200, 200, 200);
        for (BITMAPINFOHEADER* dib : {white.GetImage(), black.GetImage()}) {
            Pixel24(dib, 0, 0)[0] = 40;
        }
        // The reference carries weight where its mask is set, so the one pixel under test needs
        // this.
        Mask(reference.GetMask(), 0, 0) = 255;
        ASSERT_NE(black.MakeMaskFromDiffRef(white.GetImage(), black.GetImage(), c.transparency,
                                            &reference),
                  nullptr);
        EXPECT_EQ(Mask(black.GetMask(), 0, 0), c.opaque) << c.transparency;
    }
}

// Both shapes hold 6 pixels and take 24 bytes with padding (2 rows of 12, 3 rows of 8), so neither
// count tells them apart; width and height must be compared.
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
    // ComposeOver returns a new picture, and attaching it hands it to the screen, which then has
    // to release it.
    out.AttachImage(s.ComposeOver(background.GetImage()), nullptr);
    ASSERT_NE(out.GetImage(), nullptr);
    // The weights are the mask byte and 256 minus it. A mask of 255 therefore leaves 1/256 to the
    // background, (51000 + 10) >> 8 = 199, while a mask of 0 gives it back exactly, (256 * 10) >>
    // 8 = 10.
    const BYTE* opaque = Pixel24(out.GetImage(), 0, 0);
    EXPECT_EQ(opaque[0], (255 * 200 + 10) >> 8); // not exactly the image
    EXPECT_EQ(opaque[1], (255 * 100 + 20) >> 8);
    const BYTE* clear = Pixel24(out.GetImage(), 1, 0);
    EXPECT_EQ(clear[0], 10);
    EXPECT_EQ(clear[2], 30);

    // Over white without a background; attaching again releases the first result.
    out.AttachImage(nullptr, s.ComposeOver());
    // The picture given as the second argument is found through GetImage too. This pixel has mask
    // 0, so it shows pure white.
    EXPECT_EQ(Pixel24(out.GetImage(), 1, 0)[0], 255);

    // Unlike the scaled composition, this one refuses a background whose size differs from the
    // image.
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
    // The arguments are the target row, the first source row and the number of rows, where -1
    // takes what is left of the source.
    EXPECT_EQ(whole.CopyRows(band, 2, 1, -1), 1); // band rows 1 and 2 to rows 2 and 3
    EXPECT_EQ(Pixel24(whole.GetImage(), 0, 1)[0], 0);
    EXPECT_EQ(Pixel24(whole.GetImage(), 3, 2)[0], 9);
    EXPECT_EQ(Pixel24(whole.GetImage(), 3, 3)[0], 9);
    EXPECT_EQ(Pixel24(whole.GetImage(), 0, 4)[0], 0);
    // Only band row 0 fits, into row 5; the other two are dropped and the call still succeeds.
    EXPECT_EQ(whole.CopyRows(band, 5, 0, -1), 1); // clipped at the bottom
    EXPECT_EQ(Pixel24(whole.GetImage(), 0, 5)[0], 9);

    CScreen wide;
    MakeImage(wide, 9, 3);
    EXPECT_EQ(whole.CopyRows(wide, 0, 0, -1), 0);

    // With a mask in the target, a source lacking one is refused rather than copying the image
    // rows alone.
    CScreen masked;
    MakeImage(masked, 4, 6, true);
    EXPECT_EQ(masked.CopyRows(band, 0, 0, -1), 0); // the band has no mask to copy
}

TEST(Screen, CropsFillWhatLiesOutsideTheSource) {
    CScreen s;
    MakeImage(s, 3, 3, true);
    Fill(s.GetImage(), 50, 60, 70);
    CScreen crop;
    // Crop pixel (x, y) comes from source pixel (x - 1, y + 1), so crop column 0 and crop row 2
    // fall outside the 3 x 3 source and turn black.
    EXPECT_EQ(crop.CopyCropFrom(-1, 1, 3, 3, s), 1);
    EXPECT_EQ(crop.GetImage()->biWidth, 3);
    EXPECT_EQ(Pixel24(crop.GetImage(), 0, 0)[0], 0); // left of the source
    EXPECT_EQ(Pixel24(crop.GetImage(), 1, 0)[0], 50);
    EXPECT_EQ(Pixel24(crop.GetImage(), 2, 1)[2], 70);
    EXPECT_EQ(Pixel24(crop.GetImage(), 1, 2)[0], 0); // below the source

    CScreen filled;
    // Here the caller names the fill byte. The block starts at the source's last pixel (2, 2), so
    // its second column has no source and takes 0xAB.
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
    // The pointers must differ: each screen owns its picture, and changing one must not show in
    // the other.
    EXPECT_NE(copy.GetImage(), s.GetImage());
    EXPECT_EQ(Pixel24(copy.GetImage(), 1, 1)[2], 3);
}

TEST(Screen, BlurFadesOpaqueEdgesAndNeverFillsTransparentPixels) {
    // The steps include values beyond both ends of the useful range, which must work rather than
    // fail.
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
                // The blur may only lower values inside the square. Had it spread outwards, pixels
                // that were fully transparent would show up as a fringe.
                if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                    ASSERT_EQ(Mask(s.GetMask(), x, y), 0) << step << " " << x << "," << y;
                }
            }
        }
        // Column 10 is the square's leftmost opaque column, half way down, so it has transparent
        // neighbours on one side and must fade.
        EXPECT_LT(Mask(s.GetMask(), 10, 20), 255) << step;
    }
    CScreen noMask;
    MakeImage(noMask, 4, 4);
    EXPECT_EQ(noMask.BlurMask(3, 10), 0);
    // Handing over a 24-bit image does not stand in for the missing mask.
    EXPECT_EQ(noMask.BlurMask(3, 10, noMask.GetImage()), 0);
}

TEST(Screen, CapturesAndDrawsThroughTheDevice) {
    MemoryCanvas canvas(8, 6);
    // The right and bottom edges of a RECT are exclusive: red covers columns 2 to 4 and rows 1 to
    // 3, on the canvas's white ground.
    const RECT red{2, 1, 5, 4};
    canvas.dc.FillSolidRect(&red, RGB(255, 0, 0));
    CScreen s;
    const RECT all{0, 0, 8, 6};
    ASSERT_EQ(s.CaptureFromDC(&canvas.dc, &all), 1);
    EXPECT_EQ(s.GetImage()->biWidth, 8);
    EXPECT_EQ(Pixel24(s.GetImage(), 3, 2)[2], 255);
    EXPECT_EQ(Pixel24(s.GetImage(), 3, 2)[0], 0);
    EXPECT_EQ(Pixel24(s.GetImage(), 0, 0)[0], 255);

    // The requested depth is raised to the next one used here: 5 becomes 8 and 9 becomes 24, while
    // 1, 4, 8 and 24 stay as they are.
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
    // Pixel (2, 1) is the red corner, while its mirror images in row 4 or column 5 are white, so a
    // picture drawn upside down or reversed would fail.
    EXPECT_EQ(copy.dc.GetPixel(2, 1), RGB(255, 0, 0));
}

namespace {

// A 2 x 2 8-bit source of 10, 20 (top row) and 30, 40 in a buffer's mask.
void MakeSource(CScreen& s) {
    // Four different values make it visible in a result which source pixel landed where, so a
    // shift or a flip cannot pass.
    MakeImage(s, 2, 2, true);
    Mask(s.GetMask(), 0, 0) = 10;
    Mask(s.GetMask(), 1, 0) = 20;
    Mask(s.GetMask(), 0, 1) = 30;
    Mask(s.GetMask(), 1, 1) = 40;
}

void FillMask(BITMAPINFOHEADER* mask, BYTE value) {
    for (int y = 0; y < mask->biHeight; ++y) {
        for (int x = 0; x < mask->biWidth; ++x) {
            Mask(mask, x, y) = value;
        }
    }
}

// The mask as rows of values from the top.
std::vector<std::vector<int>> MaskRows(BITMAPINFOHEADER* mask) {
    // Nested vectors compare as a whole, and gtest prints both sides, so a failure shows the full
    // mask.
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < mask->biHeight; ++y) {
        rows.emplace_back();
        for (int x = 0; x < mask->biWidth; ++x) {
            rows.back().push_back(Mask(mask, x, y));
        }
    }
    return rows;
}

using Rows = std::vector<std::vector<int>>;

} // namespace

TEST(Screen, OpacityScalesOpaqueMaskPixelsByTheSourceAtItsOffset) {
    // Despite its name, the argument weakens the source as it grows: an opaque pixel becomes
    // source * (100 - opacity) / 100 rounded down, so 30 at 75 gives 7. Pixels the source does not
    // cover keep 255.
    const struct {
        int opacity;
        Rows expected;
    } cases[] = {
        {0, {{255, 255, 255, 255}, {255, 10, 0, 255}, {255, 30, 40, 255}}},
        {50, {{255, 255, 255, 255}, {255, 5, 0, 255}, {255, 15, 20, 255}}},
        {75, {{255, 255, 255, 255}, {255, 2, 0, 255}, {255, 7, 10, 255}}},
        {100, {{255, 255, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}},
        // Out of range is held at the limits rather than wrapping the byte.
        {150, {{255, 255, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}},
        {-20, {{255, 255, 255, 255}, {255, 10, 0, 255}, {255, 30, 40, 255}}},
    };
    CScreen source;
    MakeSource(source);
    for (const auto& c : cases) {
        // The mask is changed in place, so each case needs a fresh one. The corners passed below
        // are inclusive: columns 1 to 2 and rows 5 to 6 span the 2 x 2 source.
        CScreen s;
        MakeImage(s, 4, 3, true);
        FillMask(s.GetMask(), 255);
        Mask(s.GetMask(), 2, 1) = 0; // transparent stays transparent
        // The plane's row 4 is the mask's top row; the source's top-left lies at (1, 5).
        EXPECT_NE(s.ApplyMaskOpacity(source.GetMask(), 1, 5, 2, 6, 4, c.opacity, nullptr), nullptr);
        EXPECT_EQ(MaskRows(s.GetMask()), c.expected) << c.opacity;
    }
}

TEST(Screen, OpacityStaysInsideTheMaskAndTheSource) {
    CScreen source;
    MakeSource(source);
    // x0 and y0 place the source's top-left in the plane, and rowOrigin is the plane row of the
    // mask's top. At (-1, -1) only the source's 40 reaches the mask, at its corner. In the third
    // case the source fills rows -5 and -4, and the mask begins at -3. In the last, the end lies
    // before the start, so nothing is walked.
    const struct {
        int x0, y0, x1, y1, rowOrigin;
        Rows expected;
    } cases[] = {
        // The source hangs over the mask's top-left corner.
        {-1, -1, 5, 5, 0, {{40, 255, 255}, {255, 255, 255}}},
        // A walk far past both ends of the source and the mask.
        {1, 0, 1000, 1000, 0, {{255, 10, 20}, {255, 30, 40}}},
        // Rows of the plane above the mask.
        {0, -5, 2, 5, -3, {{255, 255, 255}, {255, 255, 255}}},
        {0, 0, -1, -1, 0, {{255, 255, 255}, {255, 255, 255}}},
    };
    for (const auto& c : cases) {
        CScreen s;
        MakeImage(s, 3, 2, true);
        FillMask(s.GetMask(), 255);
        // With 0 here the source values arrive unscaled and can be recognised in the result.
        s.ApplyMaskOpacity(source.GetMask(), c.x0, c.y0, c.x1, c.y1, c.rowOrigin, 0, nullptr);
        EXPECT_EQ(MaskRows(s.GetMask()), c.expected) << c.x0 << "," << c.y0;
    }
    CScreen noMask;
    MakeImage(noMask, 3, 2);
    EXPECT_EQ(noMask.ApplyMaskOpacity(source.GetMask(), 0, 0, 2, 2, 0, 0, nullptr), nullptr);
    CScreen s;
    MakeImage(s, 3, 2, true);
    // A 24-bit picture is no source.
    EXPECT_EQ(s.ApplyMaskOpacity(source.GetImage(), 0, 0, 2, 2, 0, 0, nullptr), nullptr);
}

TEST(Screen, AReferenceWeightsTheSourceWhereItsMaskIsSet) {
    CScreen source;
    MakeSource(source);
    CScreen reference;
    MakeImage(reference, 2, 2, true);
    // The weight is read from the blue byte: green and red are 0 and would wipe out the result.
    Fill(reference.GetImage(), 128, 0, 0);
    // Values of 1 and 200 both count as set; the size of the mask byte does not scale the weight.
    // The two pixels left at 0 take the source alone, 20 and 30, halved to 10 and 15.
    Mask(reference.GetMask(), 0, 0) = 1;
    Mask(reference.GetMask(), 1, 1) = 200;
    CScreen s;
    MakeImage(s, 2, 2, true);
    FillMask(s.GetMask(), 255);
    s.ApplyMaskOpacity(source.GetMask(), 0, 0, 1, 1, 0, 50, &reference);
    // 128 * 10 / 255 = 5, halved 2; 128 * 40 / 255 = 20, halved 10.
    EXPECT_EQ(MaskRows(s.GetMask()), (Rows{{2, 10}, {15, 10}}));
}

TEST(Screen, MaskAndOpacityInOneStepFromAHeldSource) {
    CScreen white;
    CScreen black;
    MakeImage(white, 2, 2);
    MakeImage(black, 2, 2);
    Fill(white.GetImage(), 255, 255, 255);
    // Blue is now 0 in both renders, so this pixel agrees; elsewhere white meets black and the
    // mask stays empty.
    Pixel24(white.GetImage(), 0, 0)[0] = 0; // content at (0, 0) only
    CScreen source;
    MakeSource(source);
    // Header and palette take 1064 bytes, and each of the two rows is 2 pixels padded to 4 bytes,
    // 1072 in all.
    const size_t bytes = 1064 + 2 * 4;
    HGLOBAL held = GlobalAlloc(GHND, bytes);
    // A movable block has no fixed address, so it is locked for the copy and unlocked before its
    // handle is passed on.
    std::memcpy(GlobalLock(held), source.GetMask(), bytes);
    GlobalUnlock(held);

    CScreen s;
    ASSERT_NE(
        s.MakeMaskAndApply(white.GetImage(), black.GetImage(), 50, held, 0, 0, 1, 1, 0, nullptr),
        nullptr);
    // The source's 10 halved once gives 5; the three other pixels are background, so their source
    // values have no effect.
    EXPECT_EQ(MaskRows(s.GetMask()), (Rows{{5, 0}, {0, 0}}));

    // A block shorter than the picture its header announces is not read.
    HGLOBAL shortBlock = GlobalAlloc(GHND, bytes - 1);
    // The byte left out is mere row padding, yet the block is refused because it falls short of
    // the full 1072.
    std::memcpy(GlobalLock(shortBlock), source.GetMask(), bytes - 1);
    GlobalUnlock(shortBlock);
    CScreen t;
    EXPECT_EQ(t.MakeMaskAndApply(white.GetImage(), black.GetImage(), 50, shortBlock, 0, 0, 1, 1, 0,
                                 nullptr),
              nullptr);
    // Renders of different sizes make no mask at all.
    CScreen wider;
    MakeImage(wider, 3, 2);
    CScreen u;
    EXPECT_EQ(
        u.MakeMaskAndApply(white.GetImage(), wider.GetImage(), 50, held, 0, 0, 1, 1, 0, nullptr),
        nullptr);
    // Failure shows in the screen as well as in the result: no half-made mask is left behind.
    EXPECT_EQ(u.GetMask(), nullptr);
    // The calls only read the blocks; ownership stays here, which is also why one handle could
    // serve two calls.
    GlobalFree(shortBlock);
    GlobalFree(held);
}

TEST(Screen, EdgeBlurKindsChooseTheBorderAndTheCellShape) {
    // A fully opaque square: with an opaque border nothing fades; the other kinds are the
    // plain blur, which fades the picture border.
    CScreen plain;
    MakeImage(plain, 40, 40, true);
    FillMask(plain.GetMask(), 255);
    ASSERT_EQ(plain.BlurMask(3, 100), 1);
    // The plain blur treats what lies beyond the picture as transparent, so even a fully opaque
    // mask fades at its corner.
    EXPECT_LT(Mask(plain.GetMask(), 0, 0), 255);
    // In a square picture the plain cells are square already, so kinds 1 to 3 must match the plain
    // blur exactly. The wide picture below separates kinds 1 and 3.
    for (int kind : {0, 1, 2, 3}) {
        CScreen s;
        MakeImage(s, 40, 40, true);
        FillMask(s.GetMask(), 255);
        ASSERT_EQ(s.BlurMaskEdge(3, 100, kind), 1);
        if (kind == 0) {
            EXPECT_EQ(MaskRows(s.GetMask()), Rows(40, std::vector<int>(40, 255)));
        } else {
            EXPECT_EQ(MaskRows(s.GetMask()), MaskRows(plain.GetMask())) << kind;
        }
    }

    // With an opaque border the edges of a hole still fade, and the hole stays empty.
    CScreen hole;
    MakeImage(hole, 40, 40, true);
    FillMask(hole.GetMask(), 255);
    for (int y = 18; y < 22; ++y) {
        for (int x = 18; x < 22; ++x) {
            Mask(hole.GetMask(), x, y) = 0;
        }
    }
    ASSERT_EQ(hole.BlurMaskEdge(2, 100, 0), 1);
    EXPECT_EQ(Mask(hole.GetMask(), 20, 20), 0);
    // Column 17 is the last opaque one before the hole, which spans 18 to 21. The picture's
    // corners lie beyond the reach of the fade.
    EXPECT_LT(Mask(hole.GetMask(), 17, 20), 255);
    EXPECT_EQ(Mask(hole.GetMask(), 0, 0), 255);
    EXPECT_EQ(Mask(hole.GetMask(), 39, 39), 255);

    // A wide picture: the plain blur's cells are 21 x 3 pixels, square cells 3 x 3, so the
    // fade at the left edge is seven times narrower. Memory row 9 is the middle cell row.
    for (int kind : {1, 3}) {
        CScreen wide;
        MakeImage(wide, 200, 20, true);
        FillMask(wide.GetMask(), 255);
        // Row 10 from the top is memory row 20 - 1 - 10 = 9. For kind 1, column 30 comes to 159 +
        // 96 * 9 / 21 = 200. For kind 3 the narrow fade has ended long before that column.
        ASSERT_EQ(wide.BlurMaskEdge(1, 100, kind), 1);
        // Cells 2 and 3 hold 5/8 of 255 and 255; column 30 lies 9/21 of the way between.
        EXPECT_EQ(Mask(wide.GetMask(), 30, 10), kind == 1 ? 200 : 255);
        EXPECT_LT(Mask(wide.GetMask(), 0, 10), 255);
    }

    // Steps out of range are held to 1..1000 rather than dividing by zero.
    for (int step : {0, -3, 1001}) {
        CScreen s;
        MakeImage(s, 10, 10, true);
        FillMask(s.GetMask(), 255);
        EXPECT_EQ(s.BlurMaskEdge(1, step, 3), 1) << step;
    }
    CScreen noMask;
    MakeImage(noMask, 4, 4);
    EXPECT_EQ(noMask.BlurMaskEdge(1, 10, 0), 0);
}

TEST(Screen, ScaledCompositionEnlargesEachPixelToABlock) {
    CScreen s;
    MakeImage(s, 2, 1, true);
    Pixel24(s.GetImage(), 0, 0)[0] = 100;
    Pixel24(s.GetImage(), 1, 0)[0] = 200;
    Mask(s.GetMask(), 0, 0) = 255;
    Mask(s.GetMask(), 1, 0) = 128;
    // The blend is the same as without scaling: a is 25755 >> 8 = 100 and b is 58240 >> 8 = 227.
    const int a = (100 * 255 + 255 * 1) >> 8; // over white
    const int b = (200 * 128 + 255 * 128) >> 8;

    CScreen out;
    out.AttachImage(s.ComposeScaled(nullptr, 2), nullptr);
    ASSERT_NE(out.GetImage(), nullptr);
    EXPECT_EQ(out.GetImage()->biWidth, 4);
    EXPECT_EQ(out.GetImage()->biHeight, 2);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(Pixel24(out.GetImage(), 0, y)[0], a);
        EXPECT_EQ(Pixel24(out.GetImage(), 1, y)[0], a);
        EXPECT_EQ(Pixel24(out.GetImage(), 2, y)[0], b);
        EXPECT_EQ(Pixel24(out.GetImage(), 3, y)[2], (0 * 128 + 255 * 128) >> 8);
    }

    // A background of another size sets the size: cut where it is smaller, shown unchanged
    // where it is larger.
    const struct {
        int width, height;
        std::vector<int> topRow; // blue values
        // The number of background rows the enlarged picture reaches, at most 2 since one source
        // row is doubled.
        int rowsCovered;
    } cases[] = {
        {5,
         3,
         {(100 * 255 + 10) >> 8, (100 * 255 + 10) >> 8, (200 * 128 + 10 * 128) >> 8,
          (200 * 128 + 10 * 128) >> 8, 10},
         2},
        {3, 1, {(100 * 255 + 10) >> 8, (100 * 255 + 10) >> 8, (200 * 128 + 10 * 128) >> 8}, 1},
        // Cut by more than one block: only the first block's first pixel remains.
        {1, 1, {(100 * 255 + 10) >> 8}, 1},
    };
    for (const auto& c : cases) {
        CScreen background;
        MakeImage(background, c.width, c.height);
        Fill(background.GetImage(), 10, 20, 30);
        CScreen result;
        result.AttachImage(s.ComposeScaled(background.GetImage(), 2), nullptr);
        ASSERT_NE(result.GetImage(), nullptr);
        EXPECT_EQ(result.GetImage()->biWidth, c.width);
        EXPECT_EQ(result.GetImage()->biHeight, c.height);
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(Pixel24(result.GetImage(), x, 0)[0], c.topRow[x]) << c.width << " " << x;
        }
        // Below the enlarged picture the background's green must remain. Where rowsCovered equals
        // the height there is nothing to check.
        for (int y = c.rowsCovered; y < c.height; ++y) {
            EXPECT_EQ(Pixel24(result.GetImage(), 0, y)[1], 20);
        }
    }

    CScreen byThree;
    byThree.AttachImage(s.ComposeScaled(nullptr, 3), nullptr);
    EXPECT_EQ(byThree.GetImage()->biWidth, 6);
    EXPECT_EQ(Pixel24(byThree.GetImage(), 5, 2)[0], b);
    EXPECT_EQ(s.ComposeScaled(nullptr, 0), nullptr);
    EXPECT_EQ(s.ComposeScaled(nullptr, 1 << 30), nullptr); // too large to hold
    // The mask has the image's width and height, so it is its 8-bit depth that gets it refused.
    CScreen grey;
    MakeImage(grey, 2, 1, true);
    EXPECT_EQ(s.ComposeScaled(grey.GetMask(), 2), nullptr); // the background must be 24-bit
}

TEST(Screen, DrawingHasHardEdgesSoTheMaskIsAllOrNothing) {
    // An ellipse and a slanted polygon drawn the same way on white and on black: every pixel
    // is either content on both or background on both.
    CScreen renders[2];
    // A softened edge would mix the drawing with its ground, giving different colours in the two
    // renders that are neither content nor pure background.
    const COLORREF grounds[2] = {RGB(255, 255, 255), RGB(0, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        MemoryCanvas canvas(40, 30);
        const RECT all{0, 0, 40, 30};
        canvas.dc.FillSolidRect(&all, grounds[i]);
        CBrush brush(RGB(200, 50, 20));
        CPen pen(PS_SOLID, 3, RGB(20, 90, 160));
        CBrush* oldBrush = canvas.dc.SelectObject(&brush);
        CPen* oldPen = canvas.dc.SelectObject(&pen);
        canvas.dc.Ellipse(3, 2, 25, 27);
        const POINT slant[] = {{22, 3}, {38, 11}, {30, 28}};
        canvas.dc.Polygon(slant, 3);
        // The old objects go back first because brush and pen are destroyed before the canvas, and
        // a GDI object should not be deleted while it is selected.
        canvas.dc.SelectObject(oldBrush);
        canvas.dc.SelectObject(oldPen);
        ASSERT_EQ(renders[i].CaptureFromDC(&canvas.dc, &all), 1);
    }
    CScreen s;
    ASSERT_NE(s.MakeMaskFromDiff(renders[0].GetImage(), renders[1].GetImage(), 0), nullptr);
    int opaque = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const BYTE* w = Pixel24(renders[0].GetImage(), x, y);
            const BYTE* k = Pixel24(renders[1].GetImage(), x, y);
            const bool content = w[0] == k[0] && w[1] == k[1] && w[2] == k[2];
            const bool background =
                w[0] == 255 && w[1] == 255 && w[2] == 255 && k[0] == 0 && k[1] == 0 && k[2] == 0;
            ASSERT_TRUE(content || background) << x << "," << y;
            opaque += Mask(s.GetMask(), x, y) == 255 ? 1 : 0;
        }
    }
    // Guards against an empty drawing, which would pass the loop as pure background. The ellipse
    // alone covers roughly 430 pixels.
    EXPECT_GT(opaque, 300);
}
