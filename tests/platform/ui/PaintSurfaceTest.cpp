// A window's paint surface follows its client size. A frame sizes its windows many times while
// it places its bars, before anything is painted; whatever the surface went through by then,
// it shows the last size, white and wholly invalid, and keeps what was drawn into it since.
#include "platform/ui/PaintSurface.h"

#include "platform/gdi/CDC.h"

#include <gtest/gtest.h>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QRegion>

namespace {

// The buffer's pixels that are not the colour; none when the buffer is that colour all over.
int PixelsNot(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != colour;
        }
    }
    return count;
}

TEST(PaintSurfaceTest, SizedManyTimesItStartsWhiteAndWhollyInvalidAtTheLastSize) {
    EXPECT_TRUE(PaintSurface().Buffer().isNull()) << "a window never sized has nothing to show";
    // Each case sizes a fresh surface through the sizes and, before the first paint, does
    // what a window may do then.
    struct Case {
        const char* what;
        std::vector<QSize> sizes;
        void (*before)(PaintSurface&);
    };
    const Case cases[] = {
        {"sized once", {QSize(80, 50)}, [](PaintSurface&) {}},
        {"grown and shrunk as bars are placed",
         {QSize(30, 20), QSize(120, 90), QSize(80, 50)},
         [](PaintSurface&) {}},
        {"scrolled before its paint",
         {QSize(30, 20), QSize(80, 50)},
         [](PaintSurface& s) { s.Scroll(-10, 5, QRect(0, 0, 80, 50)); }},
        {"sized again after being shown",
         {QSize(30, 20), QSize(80, 50)},
         [](PaintSurface& s) {
             s.Resize(QSize(30, 20));
             s.Buffer().fill(qRgb(1, 2, 3));
             bool erase = false;
             s.TakeInvalid(&erase);
             s.Resize(QSize(80, 50));
         }},
    };
    for (const Case& c : cases) {
        PaintSurface s;
        for (const QSize& size : c.sizes) {
            s.Resize(size);
        }
        c.before(s);
        EXPECT_EQ(s.Size(), QSize(80, 50)) << c.what;
        EXPECT_EQ(s.Invalid(), QRegion(0, 0, 80, 50)) << c.what;
        bool erase = false;
        s.TakeInvalid(&erase);
        EXPECT_TRUE(erase) << c.what;
        ASSERT_EQ(s.Buffer().size(), QSize(80, 50)) << c.what;
        EXPECT_EQ(PixelsNot(s.Buffer(), qRgb(255, 255, 255)), 0) << c.what;
    }
}

// Drawing outside a paint lands in the buffer at once, also before the window's first paint.
TEST(PaintSurfaceTest, PlainDrawingBeforeTheFirstPaintLandsInTheBuffer) {
    PaintSurface surface;
    surface.Resize(QSize(30, 20));
    surface.Resize(QSize(60, 40));
    CDC dc;
    dc.CreateOverlayDC(&surface.Overlay());
    const RECT box{50, 30, 60, 40};
    dc.FillSolidRect(&box, RGB(10, 20, 30));
    ASSERT_EQ(surface.Buffer().size(), QSize(60, 40));
    EXPECT_EQ(surface.Buffer().pixel(55, 35), qRgb(10, 20, 30));
    EXPECT_EQ(PixelsNot(surface.Buffer(), qRgb(255, 255, 255)), 100);
}

} // namespace
