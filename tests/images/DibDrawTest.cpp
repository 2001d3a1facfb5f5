/*
 * Draws small pictures into an image-backed device context and checks single pixels of the result.
 * A typical test attaches a picture to a CDIB, fills a Canvas with a colour that the picture
 * lacks, draws through Plain or DrawInRect, and reads back points inside and outside the target
 * rectangle. The cases cover key colours, print gamma, turning, flipping, masks, shrinking, frame
 * shapes, palettes and mirrored mappings, many of them both as a screen and as a printer. Print
 * gamma comes from a globally installed source, so a FakeGamma has to live across the draw it is
 * meant to affect.
 */
#include "DibTestUtil.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "images/OutputGammaSource.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPalette.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

using namespace dibtest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A context over an image filled with one colour; printing is only a flag of the context, so
// a raster target stands in for a printer and its pixels can be checked.
struct Canvas {
    // Fills the image before the context is attached, so a pixel that drawing leaves alone can be
    // recognised by the fill colour.
    Canvas(int width, int height, COLORREF fill, bool printing = false)
        : image(width, height, QImage::Format_RGB32) {
        image.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
        dc.CreateImageDC(&image);
        dc.SetPrinting(printing);
    }
    // The coordinates go through the context's current mapping, so a test that changes the mapping
    // has to reset it before reading pixels.
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    // Declared before dc so that it is constructed first and destroyed last, because dc draws into
    // it.
    QImage image;
    CDC dc;
};

// Installs itself as the current gamma source for its own lifetime. The destructor installs null
// instead of a previous source, so two of these must not overlap.
class FakeGamma : public OutputGammaSource {
public:
    explicit FakeGamma(double gamma) : m_gamma(gamma) { Install(this); }
    ~FakeGamma() override { Install(nullptr); }
    double GetOutputGamma() const override { return m_gamma; }

private:
    double m_gamma;
};

// Switches key colours on and fills the first slot; the other slots keep their defaults, which
// must not count as black.
ImageAdjustSettings Keyed(COLORREF key) {
    ImageAdjustSettings s;
    s.keyColoursOn = 1;
    s.keyColours[0] = key;
    return s;
}

ImageAdjustSettings Shaped(int kind) {
    ImageAdjustSettings s;
    s.frameShapeKind = static_cast<WORD>(kind);
    return s;
}

// A picture of one colour with an 8-bit mask whose top rows are opaque and bottom rows clear.
void MakeHalfMasked(CDIB& dib, int size, COLORREF colour) {
    DibMaskBlock mask;
    mask.hMask = MakeGreyDib8(size, size, FALSE);
    {
        DibLock lock(mask.hMask);
        mask.size = static_cast<DWORD>(DibByteSize(lock.header()));
        for (int y = size / 2; y < size; ++y) { // stored bottom-up: these are the top rows
            std::memset(DibRow(lock.header(), y), 255, static_cast<size_t>(size));
        }
    }
    mask.width = size;
    mask.height = size;
    ASSERT_EQ(dib.Attach(Make24(size, size, Flat(size * size, colour)), &mask), kDibOk);
}

// Shortens the calls to Draw by fixing the arguments that these tests rarely vary. The final FALSE
// means that a turned or flipped copy is not kept after the draw.
void Plain(CDIB& dib, CDC& dc, const RECT& r, const ImageAdjustSettings* s = nullptr, int flags = 0,
           int angle = 0, BOOL xorPrint = FALSE, int paleMode = 0, BOOL fillBlack = FALSE) {
    dib.Draw(&dc, r, s, flags, angle, FALSE, FALSE, xorPrint, paleMode, fillBlack, FALSE);
}

TEST(DibDraw, KeyColouredPixelsShowTheBackground) {
    const struct {
        bool printing;
        BOOL xorPrint;
    } cases[] = {{false, FALSE}, {false, TRUE}, {true, FALSE}, {true, TRUE}};
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Make24(2, 1, {kWhite, kBlue}));
        // The target is 8 x 4, so each picture pixel covers 4 x 4: white spans x 2 to 5 and blue x
        // 6 to 9. The right and bottom edges, 10 and 5, are exclusive.
        Canvas canvas(12, 6, kRed, c.printing);
        const ImageAdjustSettings s = Keyed(0xFFFFFF);
        Plain(dib, canvas.dc, RECT{2, 1, 10, 5}, &s, 0, 0, c.xorPrint);
        const std::string label = std::to_string(c.printing) + " " + std::to_string(c.xorPrint);
        EXPECT_EQ(canvas.At(3, 2), kRed) << label;  // white picture pixel
        EXPECT_EQ(canvas.At(8, 3), kBlue) << label; // the picture
        EXPECT_EQ(canvas.At(0, 0), kRed) << label;  // outside stays as it was
        EXPECT_EQ(canvas.At(11, 5), kRed) << label;
    }
    // The other slots take part only when they hold a colour.
    CDIB dib;
    Attach(dib, Make24(3, 1, {kWhite, kBlue, kBlack}));
    // The first slot holds a colour that the picture does not contain, so the blue in the third
    // slot is the one that cuts. The second slot stays unset.
    ImageAdjustSettings s = Keyed(0x123456);
    s.keyColours[2] = kBlue;
    Canvas canvas(3, 1, kRed);
    Plain(dib, canvas.dc, RECT{0, 0, 3, 1}, &s);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(2, 0), kBlack) << "an unused slot is not black";
}

TEST(DibDraw, PrintGammaOnlyOnPrintersAndNotWithFade) {
    const COLORREF grey = RGB(64, 64, 64);
    const COLORREF lifted = RGB(128, 128, 128); // 64 under gamma 2
    // The first case meets the conditions for correction: 255 * (64 / 255)^(1/2) = 127.7, so 128.
    // Each of the others breaks one of them: a screen instead of a printer, gamma 1, fade switched
    // on, or no settings at all.
    const struct {
        double gamma;
        bool printing;
        bool withSettings;
        bool fade;
        COLORREF expected;
    } cases[] = {
        {2.0, true, true, false, lifted}, {2.0, false, true, false, grey},
        {1.0, true, true, false, grey},   {2.0, true, true, true, grey},
        {2.0, true, false, false, grey},
    };
    for (const auto& c : cases) {
        // Lives for one round of the loop, so no source is installed when the check after the loop
        // runs.
        FakeGamma gamma(c.gamma);
        CDIB dib;
        Attach(dib, Make24(2, 2, Flat(4, grey)));
        ImageAdjustSettings s;
        s.fadeOn = c.fade;
        Canvas canvas(2, 2, kRed, c.printing);
        Plain(dib, canvas.dc, RECT{0, 0, 2, 2}, c.withSettings ? &s : nullptr);
        EXPECT_EQ(canvas.At(1, 1), c.expected)
            << c.gamma << " " << c.printing << c.withSettings << c.fade;
    }
    EXPECT_EQ(OutputGammaSource::Current(), 1.0) << "without a source no correction";
}

TEST(DibDraw, PrintGammaCorrectsTheKeyColoursWithThePicture) {
    FakeGamma gamma(2.0);
    CDIB dib;
    Attach(dib, Make24(2, 1, {RGB(64, 64, 64), RGB(0, 0, 200)}));
    // The key is given in the picture's uncorrected colours. Gamma turns the grey 64 into 128, so
    // a key left at 64 would no longer match and the pixel would be drawn.
    const ImageAdjustSettings s = Keyed(RGB(64, 64, 64));
    Canvas canvas(2, 1, kRed, true);
    Plain(dib, canvas.dc, RECT{0, 0, 2, 1}, &s);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    // 255 * (200 / 255)^(1/2) = 225.8, which rounds to 226.
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 226)) << "200 under gamma 2";
}

TEST(DibDraw, TurnedPicturesShowNoFillCorners) {
    const struct {
        bool printing;
        BOOL xorPrint;
    } cases[] = {{false, FALSE}, {true, FALSE}, {true, TRUE}};
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Make24(8, 8, Flat(64, kGreen)));
        Canvas canvas(80, 80, kRed, c.printing);
        // Black fill corners would show at the bounding box's corners without the clip.
        Plain(dib, canvas.dc, RECT{20, 20, 60, 60}, nullptr, 0, 30, c.xorPrint, 0, TRUE);
        const std::string label = std::to_string(c.printing) + " " + std::to_string(c.xorPrint);
        EXPECT_EQ(canvas.At(40, 40), kGreen) << label;
        for (const POINT p : {POINT{14, 14}, POINT{65, 14}, POINT{14, 65}, POINT{65, 65}}) {
            EXPECT_EQ(canvas.At(p.x, p.y), kRed) << label << " at " << p.x << "," << p.y;
        }
        // The upright picture would end at y 20, so green at y 16 shows that a turned picture
        // extends beyond the rectangle it was given.
        EXPECT_EQ(canvas.At(40, 16), kGreen) << label << ": the turned corner reaches out";
    }
}

TEST(DibDraw, FlipsAndHalfTurnsMirrorThePicture) {
    // The picture has red and green on top, blue and white below. Flag 1 swaps left and right, 2
    // swaps top and bottom, and 3 does both, which brings the same corner to the top left as a
    // half turn.
    const struct {
        int flags;
        int angle;
        COLORREF topLeft;
    } cases[] = {{0, 0, kRed}, {1, 0, kGreen}, {2, 0, kBlue}, {3, 0, kWhite}, {0, 180, kWhite}};
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Make24(2, 2, {kRed, kGreen, kBlue, kWhite}));
        Canvas canvas(4, 4, kBlack);
        Plain(dib, canvas.dc, RECT{0, 0, 4, 4}, nullptr, c.flags, c.angle);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft) << c.flags << " " << c.angle;
        EXPECT_EQ(dib.GetCacheHandle(), nullptr) << "made for one draw only";
    }
    // With the keep flag the flipped copy stays for the next draw.
    CDIB dib;
    Attach(dib, Make24(2, 2, {kRed, kGreen, kBlue, kWhite}));
    Canvas canvas(4, 4, kBlack);
    dib.Draw(&canvas.dc, RECT{0, 0, 4, 4}, nullptr, 1, 0, FALSE, FALSE, FALSE, 0, FALSE, TRUE);
    const HGLOBAL kept = dib.GetCacheHandle();
    ASSERT_NE(kept, nullptr);
    // An identical second draw must reuse the kept copy, so the handle stays the same.
    dib.Draw(&canvas.dc, RECT{0, 0, 4, 4}, nullptr, 1, 0, FALSE, FALSE, FALSE, 0, FALSE, TRUE);
    EXPECT_EQ(dib.GetCacheHandle(), kept);
    EXPECT_EQ(canvas.At(0, 0), kGreen);
}

TEST(DibDraw, MaskBlendsOverWhiteInDrawAndOverTheDeviceInDrawInRect) {
    CDIB dib;
    MakeHalfMasked(dib, 4, kGreen);
    Canvas drawn(8, 8, kRed);
    // Each picture pixel covers 2 x 2, so canvas rows 0 to 3 lie under the opaque half of the mask
    // and rows 4 to 7 under the clear half.
    Plain(dib, drawn.dc, RECT{0, 0, 8, 8});
    EXPECT_EQ(drawn.At(3, 1), kGreen);
    EXPECT_EQ(drawn.At(3, 6), kWhite);

    Canvas inRect(8, 8, kRed);
    // Opaque green comes out as 255 * 255 / 256, cut to 254, and the red below as 255 * 1 / 256,
    // cut to 0.
    dib.DrawInRect(&inRect.dc, RECT{0, 0, 8, 8}, FALSE, FALSE);
    // 255 of the picture and 1/256 of the red under it.
    EXPECT_EQ(inRect.At(3, 1), RGB(0, 254, 0));
    EXPECT_EQ(inRect.At(3, 6), kRed);

    // Printed straight (the exclusive-or way a printer clips), the clear rows are white too,
    // with key colours or without.
    const ImageAdjustSettings keyed = Keyed(kBlue);
    // The cast gives both list elements the same pointer type, without which the loop's list could
    // not be deduced. The blue key occurs nowhere in the picture, so it must not change the
    // result.
    for (const ImageAdjustSettings* settings :
         {static_cast<const ImageAdjustSettings*>(nullptr), &keyed}) {
        Canvas printed(8, 8, kRed, true);
        Plain(dib, printed.dc, RECT{0, 0, 8, 8}, settings, 0, 0, TRUE);
        EXPECT_EQ(printed.At(3, 1), kGreen) << (settings != nullptr);
        EXPECT_EQ(printed.At(3, 6), kWhite) << (settings != nullptr);
    }

    // With the mask switched off, the rows it had cleared show the picture again in both drawing
    // functions.
    dib.m_bMaskOff = 1;
    Canvas off(8, 8, kRed);
    Plain(dib, off.dc, RECT{0, 0, 8, 8});
    EXPECT_EQ(off.At(3, 6), kGreen);
    Canvas offInRect(8, 8, kRed);
    dib.DrawInRect(&offInRect.dc, RECT{0, 0, 8, 8}, FALSE, FALSE);
    EXPECT_EQ(offInRect.At(3, 6), kGreen);
}

// A picture drawn smaller on a screen or into a bitmap shows the average of what each pixel
// covers, so that one-pixel lines stay as grey instead of vanishing or thickening with the
// rows dropped (the sheet view of a label, thumbnails); a picture drawn at its size or larger
// keeps whole pixels, and printers get the picture's own pixels to scale.
TEST(DibDraw, PicturesShrunkOnScreenAverageTheirPixels) {
    // Black and white rows, one pixel each.
    std::vector<COLORREF> rows;
    for (int y = 0; y < 40; ++y) {
        const std::vector<COLORREF> row = Flat(40, y % 2 ? kWhite : kBlack);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    CDIB dib;
    Attach(dib, Make24(40, 40, rows));
    struct Case {
        const char* name;
        int size;
        bool printing;
        bool grey;
    };
    // At size 10 a target pixel covers four rows, two black and two white, so the average is near
    // the middle. At size 7 it covers 40 / 7 = 5.7 rows and the shares are uneven, hence the wide
    // range accepted for grey.
    for (const Case& c : {Case{"a quarter on a screen", 10, false, true},
                          Case{"7 pixels on a screen", 7, false, true},
                          Case{"twice the size on a screen", 80, false, false},
                          Case{"a quarter on a printer", 10, true, false}}) {
        Canvas canvas(c.size, c.size, kRed, c.printing);
        Plain(dib, canvas.dc, RECT{0, 0, c.size, c.size});
        for (int y = 0; y < c.size; ++y) {
            // The picture is black and white, so the red channel alone gives the grey level.
            const int level = GetRValue(canvas.At(c.size / 2, y));
            if (c.grey) {
                EXPECT_TRUE(level > 20 && level < 235) << c.name << ", row " << y << ": " << level;
            } else {
                EXPECT_TRUE(level == 0 || level == 255) << c.name << ", row " << y << ": " << level;
            }
        }
    }
}

TEST(DibDraw, FrameShapesCutThePictureAndThePaleViewShowsTheRest) {
    // The pale rest appears just on the screen and with a pale mode other than 0; the printer
    // cases keep the background in the corner even in mode 2.
    const struct {
        bool printing;
        BOOL xorPrint;
        int paleMode;
        bool paleCorner;
    } cases[] = {
        {false, FALSE, 0, false}, {false, FALSE, 1, true}, {false, FALSE, 2, true},
        {true, FALSE, 2, false},  {true, TRUE, 0, false},  {true, TRUE, 2, false},
    };
    for (const auto& c : cases) {
        CDIB dib;
        Attach(dib, Make24(10, 10, Flat(100, RGB(0, 0, 128))));
        Canvas canvas(60, 60, kRed, c.printing);
        const ImageAdjustSettings s = Shaped(1);
        Plain(dib, canvas.dc, RECT{10, 10, 50, 50}, &s, 0, 0, c.xorPrint, c.paleMode);
        const std::string label = std::to_string(c.printing) + " " + std::to_string(c.xorPrint) +
                                  " " + std::to_string(c.paleMode);
        EXPECT_EQ(canvas.At(30, 30), RGB(0, 0, 128)) << label;
        EXPECT_EQ(canvas.At(5, 5), kRed) << label;
        // The point (11, 11) is inside the target rectangle but outside the shape, so it tells
        // whether the cut-off part was drawn.
        const COLORREF corner = canvas.At(11, 11);
        if (c.paleCorner) {
            EXPECT_NE(corner, kRed) << label;
            // The picture has no red and a blue of 128, so mixing it with white raises both
            // channels.
            EXPECT_GT(GetRValue(corner), 0) << label << ": paler than the picture";
            EXPECT_GT(GetBValue(corner), 128) << label;
        } else {
            EXPECT_EQ(corner, kRed) << label;
        }
    }
    // Half pale is paler than three quarters.
    CDIB dib;
    Attach(dib, Make24(10, 10, Flat(100, RGB(0, 0, 128))));
    const ImageAdjustSettings s = Shaped(1);
    Canvas one(60, 60, kRed);
    Canvas two(60, 60, kRed);
    Plain(dib, one.dc, RECT{10, 10, 50, 50}, &s, 0, 0, FALSE, 1);
    Plain(dib, two.dc, RECT{10, 10, 50, 50}, &s, 0, 0, FALSE, 2);
    EXPECT_NE(one.At(11, 11), two.At(11, 11));
}

TEST(DibDraw, PaletteOfTheColourTable) {
    CDIB palette8;
    Attach(palette8, MakePalette(8, 2, 1, {kRed, RGB(1, 2, 3)}, {0, 1}));
    CPalette made;
    // Two colours were supplied, but the palette has the full 256 entries of an 8-bit colour
    // table.
    ASSERT_EQ(palette8.CreateDibPalette(made, TRUE), 1);
    EXPECT_EQ(made.GetEntryCount(), 256);
    PALETTEENTRY entries[2]{};
    EXPECT_EQ(made.GetPaletteEntries(0, 2, entries), 2u);
    EXPECT_EQ(entries[1].peRed, 1);
    EXPECT_EQ(entries[1].peGreen, 2);
    EXPECT_EQ(entries[1].peBlue, 3);
    EXPECT_EQ(entries[1].peFlags, 0);

    CPalette notAsked;
    // Passing FALSE declines the palette: the call returns 0 and leaves the object without a
    // handle.
    EXPECT_EQ(palette8.CreateDibPalette(notAsked, FALSE), 0);
    EXPECT_EQ(notAsked.GetSafeHandle(), nullptr);
    CDIB trueColour;
    Attach(trueColour, Make24(1, 1, {kRed}));
    CPalette none;
    // A 24-bit picture has no colour table to build a palette from.
    EXPECT_EQ(trueColour.CreateDibPalette(none, TRUE), 0);

    // Drawing with the palette selected changes nothing on a true-colour device.
    Canvas canvas(2, 1, kBlack);
    palette8.DrawInRect(&canvas.dc, RECT{0, 0, 2, 1}, TRUE, FALSE);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), RGB(1, 2, 3));
}

TEST(DibDraw, PrintersTurnedBothWaysGetThePictureFromTheOppositeCorner) {
    // Both viewport extents negative: logical (x, y) lands at (8 - x, 4 - y).
    for (bool printing : {false, true}) {
        CDIB dib;
        Attach(dib, Make24(2, 1, {kRed, kBlue}));
        Canvas canvas(8, 4, kBlack, printing);
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(1, 1);
        canvas.dc.SetViewportExt(-1, -1);
        canvas.dc.SetViewportOrg(8, 4);
        dib.DrawInRect(&canvas.dc, RECT{0, 0, 8, 4}, FALSE, FALSE);
        // Restores the plain mapping, because At reads through the same context and would
        // otherwise look at the mirrored position.
        canvas.dc.SetMapMode(MM_TEXT);
        canvas.dc.SetViewportOrg(0, 0);
        // On a screen the mapping mirrors the picture, so its right-hand blue pixel lands at the
        // top left. On a printer the picture stays upright and red is there.
        EXPECT_EQ(canvas.At(0, 0), printing ? kRed : kBlue) << printing;
    }
}

// Not a check: a sheet of the drawing variants to look at.
// Four ways of drawing one picture side by side: plain, turned, with white as its key colour and
// in a cut-out shape with the outside pale.
TEST(DibDraw, SampleSheetOfTheDrawingVariants) {
    QImage picture(64, 48, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 64, 48);
    gradient.setColorAt(0, QColor(30, 90, 200));
    gradient.setColorAt(1, QColor(250, 200, 40));
    painter.fillRect(picture.rect(), gradient);
    // The disc is drawn without antialiasing, QPainter's default, so it is pure white up to its
    // edge and matches the key colour exactly.
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(24, 14, 18, 18));
    painter.end();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb p = picture.pixel(x, y);
            pixels.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    // Four cells of 150 pixels, each with a drawing of 120 x 90 set in by 15.
    Canvas sheet(4 * 150, 120, RGB(200, 60, 60));
    const ImageAdjustSettings keyed = Keyed(0xFFFFFF);
    const ImageAdjustSettings shaped = Shaped(1);
    const struct {
        const ImageAdjustSettings* settings;
        int angle;
        int paleMode;
    } variants[] = {{nullptr, 0, 0}, {nullptr, 30, 0}, {&keyed, 0, 0}, {&shaped, 0, 2}};
    int left = 15;
    for (const auto& v : variants) {
        CDIB dib;
        Attach(dib, Make24(64, 48, pixels));
        Plain(dib, sheet.dc, RECT{left, 15, left + 120, 105}, v.settings, 0, v.angle, FALSE,
              v.paleMode);
        left += 150;
    }
    // Ends the context's work on the image before it is saved and read directly.
    sheet.dc.DeleteDC();
    SaveForReview(sheet.image, "image_drawing.png");
    // The white disc of the picture sits about (62, 43) into each 120 x 90 drawing.
    const auto at = [&](int variant, int x, int y) {
        const QRgb p = sheet.image.pixel(15 + 150 * variant + x, 15 + y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    EXPECT_EQ(at(0, 62, 43), RGB(255, 255, 255)) << "plain: the disc is drawn";
    EXPECT_EQ(at(2, 62, 43), RGB(200, 60, 60)) << "keyed: the sheet shows through the disc";
    EXPECT_NE(at(2, 4, 4), RGB(200, 60, 60)) << "keyed: the rest of the picture is drawn";
}

} // namespace
