#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/gdi/PatternResolution.h"
#include "platform/gdi/RasterBlit.h"
#include "support/PdfPages.h"
#include "support/PrintQueues.h"
#include "support/ProgramPrinter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

// A4 pages at 300 dpi without margins, so that device pixels are the page's pixels at 300 dpi,
// each drawn by one of draws into a PDF file.
void PrintPages(const QString& path, const std::vector<std::function<void(CDC&)>>& draws) {
    ASSERT_TRUE(PrintOnPdfWriter(path, 300, draws));
}

void PrintPage(const QString& path, const std::function<void(CDC&)>& draw) {
    PrintPages(path, {draw});
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsBlack(const QImage& page, int x, int y) {
    return qGray(page.pixel(x, y)) < 64;
}

bool IsWhite(const QImage& page, int x, int y) {
    return qGray(page.pixel(x, y)) > 192;
}

TEST(PrinterDc, ReportsThePageAndPrintsATestPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.pdf");
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(5, 6, 5, 6), QPageLayout::Millimeter));
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(&writer));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    // A4 is 210 x 297 mm: 2480 x 3508 pixels at 300 dpi; the margins are 59 and 71 pixels. The
    // offset is where the writer puts the page's origin, which it counts in whole points.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2480);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508);
    const QPoint origin = writer.pageLayout().paintRectPixels(300).topLeft();
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), origin.x());
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), origin.y());
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2480 - 2 * 59);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 3508 - 2 * 71);

    ASSERT_GT(dc.StartDoc("test"), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
        CPen pen(PS_SOLID, 5, RGB(200, 0, 0));
        CBrush hatch(HS_CROSS, RGB(0, 0, 200));
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&hatch);
        dc.Rectangle(0, 0, 1000, 500);
        dc.Ellipse(100, 600, 1900, 1500);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        // Nothing can be read back from paper.
        EXPECT_EQ(dc.GetPixel(10, 10), CLR_INVALID);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
    // The media box of an A4 page in points.
    EXPECT_TRUE(pdf.contains("595") && pdf.contains("842"));
}

// A clip made of shapes reaches the page as their outline: a few curves where the rows of its
// pixels would be hundreds of rectangles, and exactly where the shapes are.
TEST(PrinterDc, ClipOfShapesReachesThePageAsItsOutline) {
    const struct {
        const char* name;
        int rightEdge; // the clip's right end along the middle row
        std::function<void(CRgn&)> make;
    } cases[] = {
        {"an ellipse", 1100, [](CRgn& clip) { clip.CreateEllipticRgn(300, 300, 1100, 900); }},
        {"an ellipse less a rectangle clear of it", 1100,
         [](CRgn& clip) {
             clip.CreateEllipticRgn(300, 300, 1100, 900);
             CRgn far;
             far.CreateRectRgn(1500, 300, 1900, 900);
             clip.CombineRgn(&clip, &far, RGN_DIFF);
         }},
        {"an ellipse cut by a rectangle", 800,
         [](CRgn& clip) {
             CRgn ellipse;
             CRgn left;
             ellipse.CreateEllipticRgn(300, 300, 1100, 900);
             left.CreateRectRgn(0, 0, 800, 1200);
             clip.CreateRectRgn(0, 0, 0, 0);
             clip.CombineRgn(&ellipse, &left, RGN_AND);
         }},
        {"an ellipse cut by a rectangle, then moved twice", 900,
         [](CRgn& clip) {
             CRgn ellipse;
             CRgn left;
             ellipse.CreateEllipticRgn(250, 300, 1050, 900);
             left.CreateRectRgn(0, 0, 750, 1200);
             clip.CreateRectRgn(0, 0, 0, 0);
             clip.CombineRgn(&ellipse, &left, RGN_AND);
             clip.OffsetRgn(100, 0);
             clip.OffsetRgn(50, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("clip.pdf");
        PrintPage(path, [&](CDC& dc) {
            CRgn clip;
            c.make(clip);
            dc.SelectClipRgn(&clip);
            dc.FillSolidRect(0, 0, 2000, 1200, RGB(0, 0, 0));
        });
        const QByteArray content = InflatedPdfStreams(FileBytes(path));
        ASSERT_FALSE(content.isEmpty());
        // Rows of pixels would take more than 20 KB for an ellipse 600 pixels high.
        EXPECT_LT(content.size(), 2000) << content.left(400).toStdString();
        EXPECT_TRUE(content.contains(" c\n")) << "the outline keeps its curves";

        const QImage page = RenderedPdfPage(path, dir.path(), 300);
        if (page.isNull()) {
            GTEST_SKIP() << "pdftoppm is missing";
        }
        EXPECT_TRUE(IsBlack(page, 700, 600));
        EXPECT_TRUE(IsBlack(page, c.rightEdge - 10, 600));
        EXPECT_TRUE(IsWhite(page, c.rightEdge + 10, 600));
        // The box's corner lies outside the ellipse.
        EXPECT_TRUE(IsWhite(page, 330, 330));
        EXPECT_TRUE(IsWhite(page, 700, 1000));
    }
}

// A polygon's outline is made only when a device that keeps vectors asks for it, whether its
// pixels were worked out before or the region was moved.
TEST(PrinterDc, PolygonClipReachesThePageAsItsOutline) {
    const POINT triangle[3] = {{200, 900}, {600, 300}, {1000, 900}};
    const struct {
        const char* name;
        bool pixelsFirst;
        int move;
    } cases[] = {
        {"as made", false, 0},
        {"moved", false, 100},
        {"moved after its pixels", true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("clip.pdf");
        PrintPage(path, [&](CDC& dc) {
            POINT points[3];
            for (int i = 0; i < 3; ++i) {
                points[i] = {triangle[i].x - c.move, triangle[i].y};
            }
            CRgn clip;
            clip.CreatePolygonRgn(points, 3, ALTERNATE);
            if (c.pixelsFirst) {
                RECT box;
                clip.GetRgnBox(&box);
            }
            clip.OffsetRgn(c.move, 0);
            dc.SelectClipRgn(&clip);
            dc.FillSolidRect(0, 0, 2000, 1200, RGB(0, 0, 0));
        });
        const QByteArray content = InflatedPdfStreams(FileBytes(path));
        ASSERT_FALSE(content.isEmpty());
        // Rows of pixels would take kilobytes for a triangle 600 pixels high.
        EXPECT_LT(content.size(), 1000) << content.left(400).toStdString();

        const QImage page = RenderedPdfPage(path, dir.path(), 300);
        if (page.isNull()) {
            GTEST_SKIP() << "pdftoppm is missing";
        }
        EXPECT_TRUE(IsBlack(page, 600, 800));
        EXPECT_TRUE(IsBlack(page, 590, 320));
        EXPECT_TRUE(IsWhite(page, 500, 320));
        EXPECT_TRUE(IsWhite(page, 150, 880));
    }
}

// A picture of black and white alone goes to the page at one bit a pixel, a fraction of the
// colour form's size; a coloured one keeps its colours.
TEST(PrinterDc, BlackAndWhitePicturesGoToThePageAtOneBitAPixel) {
    const struct {
        const char* name;
        COLORREF left; // the picture's left half; its right half is white
        bool oneBit;
    } cases[] = {
        {"black and white", RGB(0, 0, 0), true},
        {"red and white", RGB(255, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An odd width leaves a part byte at the end of each row.
        MemoryCanvas picture(203, 100);
        picture.dc.FillSolidRect(0, 0, 101, 100, c.left);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("picture.pdf");
        PrintPage(path, [&](CDC& dc) {
            EXPECT_TRUE(dc.StretchBlt(300, 300, 812, 400, &picture.dc, 0, 0, 203, 100, SRCCOPY));
        });
        const QByteArray pdf = FileBytes(path);
        EXPECT_EQ(pdf.contains("/BitsPerComponent 1"), c.oneBit);
        EXPECT_EQ(pdf.contains("/BitsPerComponent 8"), !c.oneBit);
        // Either form keeps the pixels as they were drawn.
        EXPECT_FALSE(pdf.contains("/DCTDecode"));

        const QImage page = RenderedPdfPage(path, dir.path(), 300);
        if (page.isNull()) {
            GTEST_SKIP() << "pdftoppm is missing";
        }
        // Four page pixels a picture pixel: column 100 of the picture ends at 704.
        const QRgb inside = page.pixel(690, 500);
        EXPECT_NEAR(qRed(inside), GetRValue(c.left), 24);
        EXPECT_NEAR(qGreen(inside), GetGValue(c.left), 24);
        EXPECT_NEAR(qBlue(inside), GetBValue(c.left), 24);
        EXPECT_TRUE(IsWhite(page, 720, 500));
        EXPECT_TRUE(IsWhite(page, 1100, 690));
        EXPECT_TRUE(IsWhite(page, 290, 500));
    }
}

// A transparent hatch reaches the page as lines in its colour, not as a picture: a picture's
// clear gaps need an image mask, and printers that ignore it print them in their own colour,
// black. Its gaps keep what lies under them. An opaque hatch reaches it as a picture of its
// lines and gaps in their own colours, which needs no mask and loses no colour.
TEST(PrinterDc, HatchesReachThePageAsLinesOverWhatLiesUnder) {
    const COLORREF under = RGB(255, 255, 0);
    const COLORREF lines = RGB(0, 0, 200);
    const struct {
        const char* name;
        int bkMode;
        COLORREF gaps;
        bool picture;
    } cases[] = {
        {"transparent", TRANSPARENT, under, false},
        {"opaque", OPAQUE, RGB(255, 255, 255), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("hatch.pdf");
        PrintPage(path, [&](CDC& dc) {
            dc.FillSolidRect(200, 200, 400, 400, under);
            CBrush hatch(HS_CROSS, lines);
            CBrush* oldBrush = dc.SelectObject(&hatch);
            CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
            dc.SetBkMode(c.bkMode);
            dc.SetBkColor(RGB(255, 255, 255));
            dc.Rectangle(250, 250, 550, 550);
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
        });
        const QByteArray pdf = FileBytes(path);
        const std::vector<PdfPicture> pictures = PdfPictures(pdf);
        EXPECT_EQ(!pictures.empty(), c.picture);
        for (const PdfPicture& picture : pictures) {
            EXPECT_EQ(picture.filter, "FlateDecode");
        }
        // No picture carries a mask or a soft mask of its own.
        static const QRegularExpression masked(QStringLiteral("/S?Mask\\s+\\d+\\s+0\\s+R"));
        EXPECT_FALSE(masked.match(QString::fromLatin1(pdf)).hasMatch());

        // As a printer puts it on paper.
        const QImage page = PrintedPdfPage(path, dir.path(), 300);
        if (page.isNull()) {
            GTEST_SKIP() << "Ghostscript is missing";
        }
        int gapPixels = 0;
        int linePixels = 0;
        int total = 0;
        for (int y = 300; y < 500; ++y) {
            for (int x = 300; x < 500; ++x) {
                const QRgb p = page.pixel(x, y);
                const COLORREF colour = RGB(qRed(p), qGreen(p), qBlue(p));
                gapPixels += colour == c.gaps;
                linePixels += qBlue(p) > 128 && qRed(p) < 64 && qGreen(p) < 64;
                ++total;
            }
        }
        // Two lines of eight pixels cross in every eight by eight square.
        EXPECT_GT(linePixels, total / 8);
        EXPECT_GT(gapPixels, total / 3);
    }
}

// A hatch printed straight on a page has the pixels a picture of the page made at the page's
// pattern resolution gives it: a line every 8 of those pixels and the same darkness, whatever
// the page's own resolution and however the shape is filled. Each shape of each hatch has a
// 400 x 400 cell of the page at 300 dpi; the picture is the same drawing on a raster at 300 dpi.
TEST(PrinterDc, HatchesOnAPageHaveThePixelsOfTheirPicture) {
    const int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL,
                           HS_BDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
    // Drawn in 300 dpi pixels times s, the cell's corner at (x, y).
    using Shape = std::function<void(CDC&, CBrush&, int x, int y, int s)>;
    const std::pair<const char*, Shape> shapes[] = {
        {"rectangle",
         [](CDC& dc, CBrush&, int x, int y, int s) {
             dc.Rectangle((x + 100) * s, (y + 100) * s, (x + 300) * s, (y + 260) * s);
         }},
        {"ellipse",
         [](CDC& dc, CBrush&, int x, int y, int s) {
             dc.Ellipse((x + 80) * s, (y + 80) * s, (x + 320) * s, (y + 280) * s);
         }},
        {"polygon",
         [](CDC& dc, CBrush&, int x, int y, int s) {
             const POINT diamond[4] = {{(x + 200) * s, (y + 60) * s},
                                       {(x + 340) * s, (y + 180) * s},
                                       {(x + 200) * s, (y + 300) * s},
                                       {(x + 60) * s, (y + 180) * s}};
             dc.Polygon(diamond, 4);
         }},
        {"region",
         [](CDC& dc, CBrush& brush, int x, int y, int s) {
             CRgn region;
             region.CreateEllipticRgn((x + 80) * s, (y + 80) * s, (x + 320) * s, (y + 280) * s);
             dc.FillRgn(&region, &brush);
         }},
    };
    const auto drawAll = [&](CDC& dc, int s) {
        CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
        dc.SetBkMode(TRANSPARENT);
        for (size_t row = 0; row < std::size(shapes); ++row) {
            for (size_t column = 0; column < std::size(hatches); ++column) {
                CBrush brush(hatches[column], RGB(0, 0, 0));
                CBrush* oldBrush = dc.SelectObject(&brush);
                shapes[row].second(dc, brush, static_cast<int>(column) * 400,
                                   static_cast<int>(row) * 400, s);
                dc.SelectObject(oldBrush);
            }
        }
        dc.SelectObject(oldPen);
    };
    MemoryCanvas picture(2400, 1600);
    drawAll(picture.dc, 1);

    const struct {
        int dpi;
        int patternDpi;
    } pages[] = {{300, 0}, {600, 300}, {1200, 300}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.dpi);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("hatches.pdf");
        ASSERT_TRUE(PrintOnPdfWriter(path, page.dpi, {[&](CDC& dc) {
                                         SetPatternResolution(&dc, page.patternDpi);
                                         drawAll(dc, page.dpi / 300);
                                     }}));
        EXPECT_FALSE(FileBytes(path).contains("/Subtype /Image"));

        const QImage printed = RenderedPdfPage(path, dir.path(), 300);
        if (printed.isNull()) {
            GTEST_SKIP() << "pdftoppm is missing";
        }
        for (size_t row = 0; row < std::size(shapes); ++row) {
            for (size_t column = 0; column < std::size(hatches); ++column) {
                SCOPED_TRACE(std::string(shapes[row].first) + " of hatch " +
                             std::to_string(hatches[column]));
                // Well inside every shape.
                const int left = static_cast<int>(column) * 400 + 150;
                const int top = static_cast<int>(row) * 400 + 140;
                int differing = 0;
                double printedDark = 0;
                double pictureDark = 0;
                for (int y = top; y < top + 80; ++y) {
                    for (int x = left; x < left + 100; ++x) {
                        const int onPage = qGray(printed.pixel(x, y));
                        const int inPicture = qGray(picture.Image().pixel(x, y));
                        differing += (onPage < 128) != (inPicture < 128);
                        printedDark += 1.0 - onPage / 255.0;
                        pictureDark += 1.0 - inPicture / 255.0;
                    }
                }
                EXPECT_EQ(differing, 0);
                EXPECT_NEAR(printedDark / 8000, pictureDark / 8000, 0.02);
            }
        }
    }
}

// Text drawn a character at a time reaches the page as one text object for the characters
// drawn one after another in the same font, colour and clip, and still in its place among the
// other drawings: under what is drawn later, cut by the clip it was drawn with, on its page.
TEST(PrinterDc, TextDrawnACharacterAtATimeKeepsItsPlaceAmongOtherDrawing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("text.pdf");
    const auto text = [](CDC& dc) {
        CFont font;
        font.CreateFont(-200, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                        FIXED_PITCH | FF_MODERN, SJ("ＭＳ ゴシック"));
        CFont* old = dc.SelectObject(&font);
        dc.SetTextAlign(TA_BASELINE);
        dc.SetBkMode(TRANSPARENT);
        const std::string square = cp932::FromUtf8("■");
        // Squares whose middles lie at x + 100, y = 330 (the baseline at 400).
        const auto draw = [&](int x) { dc.TextOut(x, 400, square.c_str(), 2); };
        draw(100);
        draw(400);
        dc.FillSolidRect(0, 320, 700, 20, RGB(255, 255, 255)); // a band across both
        draw(700);
        CRgn clip;
        clip.CreateRectRgn(1000, 0, 1100, 1200);
        dc.SelectClipRgn(&clip);
        draw(1000); // its left half
        dc.SelectClipRgn(nullptr);
        dc.SetTextColor(RGB(255, 0, 0));
        draw(1300);
        dc.SelectObject(old);
    };
    PrintPages(path, {text, [](CDC& dc) { dc.FillSolidRect(0, 0, 2000, 2000, RGB(0, 0, 255)); }});

    const QByteArray content = InflatedPdfStreams(FileBytes(path));
    EXPECT_EQ(content.count("BT\n"), 4) << "the first two squares make one text object";
    const QImage page = RenderedPdfPage(path, dir.path(), 300);
    if (page.isNull()) {
        GTEST_SKIP() << "pdftoppm is missing";
    }
    for (const int x : {200, 500}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(IsBlack(page, x, 290));
        EXPECT_TRUE(IsWhite(page, x, 330)) << "the band lies over the squares";
        EXPECT_TRUE(IsBlack(page, x, 370));
    }
    EXPECT_TRUE(IsBlack(page, 800, 330)) << "drawn after the band";
    EXPECT_TRUE(IsBlack(page, 1050, 330));
    EXPECT_TRUE(IsWhite(page, 1150, 330)) << "cut by its clip";
    const QRgb red = page.pixel(1400, 330);
    EXPECT_GT(qRed(red), 192);
    EXPECT_LT(qGreen(red), 64);
    EXPECT_LT(qBlue(red), 64);
}

} // namespace

namespace {

// A bitmap whose black-and-white check packed it goes to the page as it holds it when blitted:
// packed again for a new drawing, and not in its packed form once drawn on after the check. A
// drawing packed as it was before is stored on the page once.
TEST(PrinterDc, ACheckedBitmapReachesThePageAsItHoldsItWhenBlitted) {
    MemoryCanvas picture(200, 100);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pictures.pdf");
    // Four copies, each 400 page pixels wide one below the other: the left half black, then
    // the right half, then the left half drawn after the check, then the right half again.
    PrintPage(path, [&](CDC& dc) {
        picture.dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 0));
        EXPECT_TRUE(picture.dc.HoldsBlackAndWhiteOnly());
        EXPECT_TRUE(dc.StretchBlt(100, 100, 400, 200, &picture.dc, 0, 0, 200, 100, SRCCOPY));
        picture.Clear(RGB(255, 255, 255));
        picture.dc.FillSolidRect(100, 0, 100, 100, RGB(0, 0, 0));
        EXPECT_TRUE(picture.dc.HoldsBlackAndWhiteOnly());
        EXPECT_TRUE(dc.StretchBlt(100, 400, 400, 200, &picture.dc, 0, 0, 200, 100, SRCCOPY));
        picture.Clear(RGB(255, 255, 255));
        picture.dc.FillSolidRect(100, 0, 100, 100, RGB(0, 0, 0));
        EXPECT_TRUE(picture.dc.HoldsBlackAndWhiteOnly());
        picture.dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 0));
        picture.dc.FillSolidRect(100, 0, 100, 100, RGB(255, 255, 255));
        EXPECT_TRUE(dc.StretchBlt(100, 700, 400, 200, &picture.dc, 0, 0, 200, 100, SRCCOPY));
        picture.Clear(RGB(255, 255, 255));
        picture.dc.FillSolidRect(100, 0, 100, 100, RGB(0, 0, 0));
        EXPECT_TRUE(picture.dc.HoldsBlackAndWhiteOnly());
        EXPECT_TRUE(dc.StretchBlt(100, 1000, 400, 200, &picture.dc, 0, 0, 200, 100, SRCCOPY));
    });
    EXPECT_EQ(FileBytes(path).count("/Subtype /Image"), 3) << "the second picture stored twice";
    const QImage page = RenderedPdfPage(path, dir.path(), 300);
    if (page.isNull()) {
        GTEST_SKIP() << "pdftoppm is missing";
    }
    EXPECT_TRUE(IsBlack(page, 200, 200));
    EXPECT_TRUE(IsWhite(page, 400, 200));
    EXPECT_TRUE(IsWhite(page, 200, 500)) << "the first picture again";
    EXPECT_TRUE(IsBlack(page, 400, 500));
    EXPECT_TRUE(IsBlack(page, 200, 800)) << "the picture as packed before it was drawn on";
    EXPECT_TRUE(IsWhite(page, 400, 800));
    EXPECT_TRUE(IsWhite(page, 200, 1100));
    EXPECT_TRUE(IsBlack(page, 400, 1100));
}

// Rows of 250 page pixels from y = 100, each drawing 400 x 200 pixels at x = 400 over a yellow
// ground reaching 100 pixels further each side.
constexpr int kRowHeight = 250;
constexpr COLORREF kUnder = RGB(255, 255, 0);

int RowTop(int row) {
    return 100 + row * kRowHeight;
}

// A page drawn by draw, printed by the program's printer of the queue and put on paper as the
// printer puts it: Ghostscript's rendering at the queue's resolution without smoothing, and
// where the device's origin lies on it.
struct Paper {
    QImage page;
    QPoint origin;
};

Paper PrintedThroughQueue(const TestQueue& queue, const std::function<void(CDC&)>& draw,
                          const QString& folder) {
    static int jobs = 0;
    const std::string job = "vx-dc" + std::to_string(++jobs) + "-" + std::to_string(queue.dpi) +
                            "-" + std::to_string(getpid());
    QueueOutput output;
    output.Watch();
    std::unique_ptr<CPrinterDC> dc = QueuePrinterDc(QueueName(queue), QString::fromStdString(job));
    if (!dc) {
        ADD_FAILURE() << "no printer for the queue " << QueueName(queue);
        return {};
    }
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), queue.dpi);
    const QPoint origin(dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(PHYSICALOFFSETY));
    const bool printed = PrintJob(*dc, {draw});
    dc.reset();
    if (!printed) {
        ADD_FAILURE() << "the job " << job << " did not go out";
        return {};
    }
    const std::vector<std::string> files = output.Printed(job, 1);
    if (files.empty()) {
        ADD_FAILURE() << "the queue wrote no file for " << job;
        return {};
    }
    return {PrintedPdfPage(QString::fromStdString(files.front()), folder, queue.dpi), origin};
}

// The edges of the rows' drawings and clips, where a dot may fall either way.
constexpr int kEdges[] = {300, 400, 450, 650, 800, 900};

// Draws the rows (draw(dc, row) after their ground) on pixels and through each CUPS queue on
// paper, and finds on paper the colours the pixels show across each row, its drawing and the
// ground beside it.
void ExpectPaperAsPixels(const std::vector<const char*>& rows,
                         const std::function<void(CDC&, int)>& draw) {
    const auto drawRows = [&](CDC& dc) {
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            dc.FillSolidRect(300, RowTop(i) - 20, 600, 240, kUnder);
            draw(dc, i);
        }
    };
    MemoryCanvas pixels(1000, RowTop(static_cast<int>(rows.size())));
    drawRows(pixels.dc);
    int printed = 0;
    for (const TestQueue& queue : {kQueueAt300, kQueueAt600}) {
        if (!QueueOutput::Present(queue)) {
            continue;
        }
        SCOPED_TRACE(std::to_string(queue.dpi) + " dpi");
        ++printed;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const Paper paper = PrintedThroughQueue(queue, drawRows, dir.path());
        ASSERT_FALSE(paper.page.isNull()) << "Ghostscript is missing";
        // Every dot of each row away from the edges of what is drawn and clipped, exactly: the
        // page's pictures arrive as they were made, so a flat area stays the colour it was.
        const auto nearAnEdge = [](int x) {
            return std::any_of(std::begin(kEdges), std::end(kEdges),
                               [x](int edge) { return std::abs(x - edge) <= 8; });
        };
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            int off = 0;
            for (int y = RowTop(i) + 20; y <= RowTop(i) + 180; y += 5) {
                for (int x = 310; x <= 890; x += 5) {
                    if (nearAnEdge(x)) {
                        continue;
                    }
                    const COLORREF want = pixels.At(x, y);
                    const QRgb got = paper.page.pixel(paper.origin + QPoint(x, y));
                    off += qRgb(GetRValue(want), GetGValue(want), GetBValue(want)) !=
                           qRgb(qRed(got), qGreen(got), qBlue(got));
                }
            }
            EXPECT_EQ(off, 0) << rows[i];
        }
    }
    if (printed == 0) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(220, 0, 0);

// A rectangle filled in mode by a brush of colour, without a pen.
void FillInMode(CDC& dc, int left, int top, int right, int bottom, int mode, COLORREF colour) {
    CBrush brush(colour);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    const int oldMode = dc.SetROP2(mode);
    dc.Rectangle(left, top, right, bottom);
    dc.SetROP2(oldMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// A metafile of 1000 units an inch whose frame is one rectangle, filled by a brush of colour
// without a pen in the drawing mode its SetROP2 record sets.
QByteArray ClipArtInMode(int mode, COLORREF colour) {
    QByteArray bytes;
    const auto word = [&bytes](int value) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>((value >> 8) & 0xFF));
    };
    const auto record = [&word](int function, std::initializer_list<int> parameters) {
        const int words = 3 + static_cast<int>(parameters.size());
        word(words);
        word(0);
        word(function);
        for (const int p : parameters) {
            word(p);
        }
    };
    // The placeable header: its key, the frame, the units an inch and the check of its words.
    const int placeable[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 1000, 1000, 0, 0};
    int check = 0;
    for (const int w : placeable) {
        word(w);
        check ^= w;
    }
    word(check);
    const int colourLow = static_cast<int>(colour & 0xFFFF);
    const int colourHigh = static_cast<int>(colour >> 16);
    constexpr int kRecordWords = 7 + 4 + 8 + 4 + 5 + 7 + 3;
    // The header: a metafile in memory of version 3, its length in words, two objects.
    for (const int w : {1, 9, 0x300, 9 + kRecordWords, 0, 2, 8, 0, 0}) {
        word(w);
    }
    record(0x02FC, {BS_SOLID, colourLow, colourHigh, 0}); // CreateBrushIndirect
    record(0x012D, {0});                                  // SelectObject
    record(0x02FA, {PS_NULL, 0, 0, 0, 0});                // CreatePenIndirect
    record(0x012D, {1});                                  // SelectObject
    record(0x0104, {mode, 0});                            // SetROP2
    record(0x041B, {1000, 1000, 0, 0});                   // Rectangle: bottom, right, top, left
    record(0x0000, {});                                   // the end
    return bytes;
}

// Each raster operation gives on paper what it gives on pixels wherever a page can show it:
// where the destination plays no part, and where the operation leaves it as it was. Every
// case below keeps to those pixels; a mix with or an inversion of what lies under cannot be
// shown, as a page cannot be read back.
TEST(PrinterDc, RasterOperationsGiveOnPaperWhatTheyGiveOnPixels) {
    // A source whose left half is one colour and right half another, stretched into the row,
    // turned over left to right when mirrored.
    struct Blit {
        DWORD rop;
        COLORREF left;
        COLORREF right;
        bool mirrored;
    };
    const struct {
        const char* name;
        COLORREF brush;
        std::vector<Blit> blits;
    } cases[] = {
        {"and: black prints, white keeps", kRed, {{SRCAND, kBlack, kWhite, false}}},
        {"or: white prints, black keeps", kRed, {{SRCPAINT, kWhite, kBlack, false}}},
        {"a picture through its mask",
         kRed,
         {{SRCAND, kBlack, kWhite, false}, {SRCPAINT, kRed, kBlack, false}}},
        {"the same turned over",
         kRed,
         {{SRCAND, kBlack, kWhite, true}, {SRCPAINT, kRed, kBlack, true}}},
        {"inverted twice about a mask",
         kRed,
         {{SRCINVERT, kRed, kBlack, false},
          {SRCAND, kBlack, kWhite, false},
          {SRCINVERT, kRed, kBlack, false}}},
        {"brush and source", kRed, {{MERGECOPY, kWhite, kBlack, false}}},
        {"source inverted or destination", kRed, {{MERGEPAINT, kWhite, kBlack, false}}},
        {"a black brush inverting", kBlack, {{PATINVERT, kBlack, kBlack, false}}},
    };
    std::vector<const char*> rows;
    for (const auto& c : cases) {
        rows.push_back(c.name);
    }
    MemoryCanvas picture(20, 10);
    ExpectPaperAsPixels(rows, [&](CDC& dc, int row) {
        const int top = RowTop(row);
        CBrush brush(cases[row].brush);
        CBrush* old = dc.SelectObject(&brush);
        for (const Blit& b : cases[row].blits) {
            picture.dc.FillSolidRect(0, 0, 10, 10, b.left);
            picture.dc.FillSolidRect(10, 0, 10, 10, b.right);
            EXPECT_TRUE(b.mirrored
                            ? dc.StretchBlt(800, top, -400, 200, &picture.dc, 0, 0, 20, 10, b.rop)
                            : dc.StretchBlt(400, top, 400, 200, &picture.dc, 0, 0, 20, 10, b.rop));
        }
        dc.SelectObject(old);
    });
}

// A shape filled in a drawing mode other than a copy gives on paper what it gives on pixels
// wherever a page can show it, as the raster operations do.
TEST(PrinterDc, DrawingModesGiveOnPaperWhatTheyGiveOnPixels) {
    const struct {
        const char* name;
        int mode;
        COLORREF colour;
    } cases[] = {
        {"white and destination", R2_MASKPEN, kWhite},
        {"black and destination", R2_MASKPEN, kBlack},
        {"black or destination", R2_MERGEPEN, kBlack},
        {"black exclusive-or destination", R2_XORPEN, kBlack},
        {"the colour inverted", R2_NOTCOPYPEN, kRed},
        {"black whatever the colour", R2_BLACK, kRed},
        {"white whatever the colour", R2_WHITE, kRed},
    };
    std::vector<const char*> rows;
    for (const auto& c : cases) {
        rows.push_back(c.name);
    }
    // Clip art of one rectangle filled red in the colour inverted, by its metafile's SetROP2
    // record, as the shapes' rows are.
    rows.push_back("a metafile's rectangle in the colour inverted");
    const int clipArtRow = static_cast<int>(std::size(cases));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("clipart.wmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ClipArtInMode(R2_NOTCOPYPEN, kRed));
    file.close();
    CWMF clipArt;
    ASSERT_EQ(clipArt.LoadFile(path.toLocal8Bit().constData()), kWmfOk);
    MemoryCanvas played(100, 100);
    clipArt.Play(&played.dc, RECT{0, 0, 100, 100});
    ASSERT_EQ(played.At(50, 50), RGB(255 - 220, 255, 255)) << "the clip art's rectangle, inverted";
    ExpectPaperAsPixels(rows, [&](CDC& dc, int row) {
        if (row == clipArtRow) {
            clipArt.Play(&dc, RECT{400, RowTop(row), 800, RowTop(row) + 200});
            return;
        }
        FillInMode(dc, 400, RowTop(row), 801, RowTop(row) + 201, cases[row].mode,
                   cases[row].colour);
    });
}

// A drawing mode on a page is worked out on a picture no finer than the picture print's, and a
// band of rows at a time when the memory for it is bounded: the page still shows what pixels
// show, up to the clip's edge.
TEST(PrinterDc, DrawingModesGiveThePixelsInBandsAndAtThePictureResolution) {
    const struct {
        const char* name;
        int pictureDpi;
        qsizetype limit;
    } ways[] = {
        {"at the page's resolution in bands of a few rows", 0, 16 * 1024},
        {"at 150 dpi", 150, 0},
        {"at 150 dpi in bands", 150, 4 * 1024},
    };
    const struct {
        const char* name;
        int mode;
        COLORREF colour;
        bool clipped;
    } cases[] = {
        {"black and destination", R2_MASKPEN, kBlack, false},
        {"black exclusive-or destination", R2_XORPEN, kBlack, false},
        {"the colour inverted", R2_NOTCOPYPEN, kRed, false},
        {"black and destination, clipped short of its right", R2_MASKPEN, kBlack, true},
        {"the colour inverted, clipped short of its right", R2_NOTCOPYPEN, kRed, true},
    };
    std::vector<const char*> rows;
    for (const auto& c : cases) {
        rows.push_back(c.name);
    }
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        SetPaperPictureLimit(way.limit);
        ExpectPaperAsPixels(rows, [&](CDC& dc, int row) {
            SetPatternResolution(&dc, way.pictureDpi);
            if (cases[row].clipped) {
                dc.IntersectClipRect(450, RowTop(row) - 50, 650, RowTop(row) + 250);
            }
            FillInMode(dc, 400, RowTop(row), 801, RowTop(row) + 201, cases[row].mode,
                       cases[row].colour);
            dc.SelectClipRgn(nullptr);
        });
        SetPaperPictureLimit(0);
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The address space the process holds now, in bytes.
rlim_t AddressSpaceInUse() {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) {
            pages = 0;
        }
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// An A4 page drawn by draw on the PDF file printer at its 1200 dpi in a child process whose
// address space reaches 256 MB past what it holds: its status as waitpid gives it.
int StatusOfPrintWithMemoryShort(const QString& path, const std::function<void(CDC&)>& draw) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t bound = AddressSpaceInUse() + (rlim_t(256) << 20);
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
        std::unique_ptr<CPrinterDC> dc = FilePrinterDc(path);
        if (dc) {
            PrintJob(*dc, {draw});
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// A rectangle over the whole printable page in mode.
void FillPageInMode(CDC& dc, int mode) {
    FillInMode(dc, 0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), mode, kRed);
}

// With memory short, a page-wide drawing in a mode and page-wide blits that read the page
// cost the drawing, never the program.
TEST(PrinterDc, PageWideModesAndBlitsEndNoProgramWhenMemoryIsShort) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's shadow memory needs the whole address space";
    }
    // A picture of the page at 600 dpi, made before the memory runs short.
    constexpr int kWidth = 4961;
    constexpr int kHeight = 7016;
    MemoryCanvas picture(kWidth, kHeight);
    picture.dc.FillSolidRect(0, 0, kWidth / 2, kHeight, RGB(0, 90, 200));
    const struct {
        const char* name;
        std::function<void(CDC&)> draw;
    } cases[] = {
        {"a rectangle exclusive-or'd", [](CDC& dc) { FillPageInMode(dc, R2_XORPEN); }},
        {"the brush inverting the page",
         [](CDC& dc) {
             CBrush brush(kRed);
             CBrush* old = dc.SelectObject(&brush);
             dc.PatBlt(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), PATINVERT);
             dc.SelectObject(old);
         }},
        {"the picture inverting the page",
         [&](CDC& dc) {
             dc.StretchBlt(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), &picture.dc,
                           0, 0, kWidth, kHeight, SRCINVERT);
         }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const int status = StatusOfPrintWithMemoryShort(dir.filePath("short.pdf"), c.draw);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.name << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
}

} // namespace
