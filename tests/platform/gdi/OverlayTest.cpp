#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/WindowOverlay.h"
#include "platform/ui/PaintSurface.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace {

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : buffer(40, 30, QImage::Format_RGB32) {
        buffer.fill(qRgb(200, 180, 160));
        overlay.SetBackBuffer(&buffer);
        overlay.SetChangedCallback([this](const QRect& r) { changed |= r; });
        dc.CreateOverlayDC(&overlay);
    }

    void RubberBand(const RECT& r) {
        CPen pen(PS_DOT, 0, RGB(255, 255, 255));
        CPen* old = dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        const int rop = dc.SetROP2(R2_XORPEN);
        dc.Rectangle(&r);
        dc.SetROP2(rop);
        dc.SelectObject(old);
    }

    QImage Composed() const {
        QImage frame = buffer.copy();
        overlay.Compose(frame, frame.rect());
        return frame;
    }

    QImage buffer;
    WindowOverlay overlay;
    CDC dc;
    QRect changed;
};

TEST_F(OverlayTest, DrawingTheSameItemTwiceErasesIt) {
    const RECT band{2, 3, 30, 20};
    RubberBand(band);
    EXPECT_EQ(overlay.ItemCount(), 1);
    EXPECT_EQ(changed, QRect(2, 3, 28, 17));
    // The buffer itself is untouched; the item shows when composed.
    EXPECT_EQ(buffer.pixel(2, 3), qRgb(200, 180, 160));
    EXPECT_EQ(Composed().pixel(2, 3), qRgb(55, 75, 95));
    RubberBand(band);
    EXPECT_TRUE(overlay.IsEmpty());
    EXPECT_EQ(Composed(), buffer);
}

// A polyline drawn again is taken away without being drawn: only an exact repeat of the call,
// and only while all its pixels still show, as the pixels themselves would decide.
TEST_F(OverlayTest, ARepeatedOutlineIsTakenAwayOnlyWhileItIsWholeAndTheSame) {
    const POINT outline[] = {{2, 2}, {30, 4}, {28, 25}, {2, 2}};
    const auto draw = [&](COLORREF colour) {
        CPen pen(PS_DOT, 0, colour);
        CPen* old = dc.SelectObject(&pen);
        const int rop = dc.SetROP2(R2_XORPEN);
        dc.Polyline(outline, 4);
        dc.SetROP2(rop);
        dc.SelectObject(old);
    };
    draw(RGB(255, 255, 255));
    draw(RGB(255, 255, 255));
    EXPECT_TRUE(overlay.IsEmpty());
    EXPECT_EQ(Composed(), buffer);

    draw(RGB(255, 255, 255));
    draw(RGB(0, 255, 0));
    EXPECT_EQ(overlay.ItemCount(), 2) << "another pen is another drawing";
    draw(RGB(0, 255, 0));
    draw(RGB(255, 255, 255));
    EXPECT_TRUE(overlay.IsEmpty());

    // A paint over the left half covers the outline there; drawn again, the outline shows in
    // that half and is gone from the other.
    draw(RGB(255, 255, 255));
    overlay.Forget(QRegion(0, 0, 15, 30));
    draw(RGB(255, 255, 255));
    EXPECT_EQ(overlay.ItemCount(), 2);
    const QImage shown = Composed();
    int left = 0;
    int right = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (shown.pixel(x, y) != buffer.pixel(x, y)) {
                ++(x < 15 ? left : right);
            }
        }
    }
    EXPECT_GT(left, 5);
    EXPECT_EQ(right, 0);
}

TEST_F(OverlayTest, ItemsToggleIndependently) {
    const RECT a{2, 3, 30, 20};
    const RECT b{5, 5, 35, 25};
    RubberBand(a);
    RubberBand(b);
    RubberBand(a);
    EXPECT_EQ(overlay.ItemCount(), 1);
    QImage onlyB = buffer.copy();
    {
        WindowOverlay other;
        other.SetBackBuffer(&onlyB);
        CDC odc;
        odc.CreateOverlayDC(&other);
        CPen pen(PS_DOT, 0, RGB(255, 255, 255));
        odc.SelectObject(&pen);
        odc.SelectStockObject(NULL_BRUSH);
        odc.SetROP2(R2_XORPEN);
        odc.Rectangle(&b);
        odc.SelectStockObject(BLACK_PEN);
        other.Compose(onlyB, onlyB.rect());
    }
    EXPECT_EQ(Composed(), onlyB);
}

TEST_F(OverlayTest, InversionsAndPatternInversionsToggle) {
    const RECT r{4, 4, 20, 12};
    dc.InvertRect(&r);
    dc.DrawFocusRect(&r);
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 255));
    dc.SelectObject(&hatch);
    dc.PatBlt(1, 1, 10, 10, PATINVERT);
    EXPECT_EQ(overlay.ItemCount(), 3);
    EXPECT_EQ(Composed().pixel(15, 8), qRgb(55, 75, 95));
    dc.PatBlt(1, 1, 10, 10, PATINVERT);
    dc.DrawFocusRect(&r);
    dc.InvertRect(&r);
    EXPECT_TRUE(overlay.IsEmpty());
    dc.SelectStockObject(WHITE_BRUSH);
}

// An inverting call works on the rectangle its shape and pen can reach: what shows must be what
// the same call paints on a plain bitmap, up to the wide pen's mitred tips, and a call leaves
// nothing behind for the next one.
TEST_F(OverlayTest, InvertedShapesShowAsOnABitmap) {
    const POINT spike[] = {{4, 26}, {20, 4}, {22, 27}, {30, 22}};
    const RECT box{6, 8, 14, 14};
    const RECT ellipse{24, 2, 38, 12};
    const struct {
        const char* name;
        int style;
        int width;
    } pens[] = {
        {"cosmetic", PS_SOLID, 0},
        {"wide, mitred", PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 4},
    };
    for (const auto& p : pens) {
        SCOPED_TRACE(p.name);
        const auto draw = [&](CDC& target) {
            LOGBRUSH lb{BS_SOLID, RGB(90, 200, 30), 0};
            CPen pen;
            if (p.style & PS_GEOMETRIC) {
                pen.CreatePen(p.style, p.width, &lb);
            } else {
                pen.CreatePen(p.style, p.width, RGB(90, 200, 30));
            }
            CPen* old = target.SelectObject(&pen);
            target.SelectStockObject(NULL_BRUSH);
            const int rop = target.SetROP2(R2_XORPEN);
            target.Polyline(spike, 4);
            target.Rectangle(&box);
            target.Ellipse(&ellipse);
            target.MoveTo(1, 1);
            target.LineTo(38, 28);
            target.SetROP2(rop);
            target.SelectObject(old);
        };
        draw(dc);
        EXPECT_EQ(overlay.ItemCount(), 4);
        CBitmap bitmap;
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CDC screen;
        screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&screen, buffer.width(), buffer.height());
        *bitmap.Image() = buffer.convertToFormat(bitmap.Image()->format());
        CBitmap* old = memory.SelectObject(&bitmap);
        draw(memory);
        memory.SelectObject(old);
        EXPECT_EQ(Composed(), bitmap.Image()->convertToFormat(QImage::Format_RGB32));
        draw(dc);
        EXPECT_TRUE(overlay.IsEmpty());
    }
}

// Drag feedback: dotted outlines long enough that the raster engine blends them in batches of
// many spans. Every dot must stay where it was (the picture is kept), and the second drawing
// must find each item again.
TEST(OverlayDragFeedbackTest, LongDottedOutlinesKeepTheirDots) {
    QImage buffer(400, 300, QImage::Format_RGB32);
    buffer.fill(qRgb(200, 180, 160));
    WindowOverlay overlay;
    overlay.SetBackBuffer(&buffer);
    CDC dc;
    dc.CreateOverlayDC(&overlay);
    const POINT turned[] = {{30, 120}, {190, 20}, {260, 130}, {100, 230}, {30, 120}};
    const POINT zigzag[] = {{5, 295}, {395, 250}, {10, 200}, {390, 160}};
    const auto draw = [&](COLORREF colour) {
        CPen pen(PS_DOT, 0, colour);
        CPen* old = dc.SelectObject(&pen);
        const int rop = dc.SetROP2(R2_XORPEN);
        dc.Polyline(turned, 5);
        dc.Polyline(zigzag, 4);
        dc.SetROP2(rop);
        dc.SelectObject(old);
    };
    draw(RGB(255, 255, 255));
    draw(RGB(10, 200, 90));
    EXPECT_EQ(overlay.ItemCount(), 4);
    QImage frame = buffer.copy();
    overlay.Compose(frame, frame.rect());
    EXPECT_TRUE(MatchesGolden(frame, "platform/overlay_dotted_feedback.png", 0));
    draw(RGB(10, 200, 90));
    draw(RGB(255, 255, 255));
    EXPECT_TRUE(overlay.IsEmpty());
}

// A window's paint shows only what it is asked to: a drag's feedback repaints the boxes the
// feedback touched, composed as the whole window would show them, and leaves the rest alone.
TEST(OverlayPaintTest, APaintShowsTheExposedAreaComposedAndNothingElse) {
    PaintSurface surface;
    surface.Resize(QSize(120, 90));
    surface.Buffer().fill(qRgb(200, 180, 160));
    QRegion exposed;
    surface.Overlay().SetChangedCallback([&](const QRect& r) { exposed += r; });
    CDC dc;
    dc.CreateOverlayDC(&surface.Overlay());
    CPen pen(PS_DOT, 0, RGB(255, 255, 255));
    CPen* old = dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    const POINT first[] = {{10, 10}, {50, 15}, {40, 40}, {10, 10}};
    const POINT second[] = {{70, 50}, {110, 60}, {90, 85}, {70, 50}};
    dc.Polyline(first, 4);
    dc.Polyline(second, 4);
    // An inversion crossing the first outline: items over one another compose in either order.
    dc.SetROP2(R2_NOT);
    const POINT crossing[] = {{5, 30}, {60, 5}};
    dc.Polyline(crossing, 2);
    dc.SelectObject(old);
    ASSERT_FALSE(exposed.isEmpty());
    const QImage before = surface.Buffer().copy();
    EXPECT_FALSE(exposed.contains(QPoint(100, 10))) << "only the boxes the outlines touched";

    QImage whole(120, 90, QImage::Format_RGB32);
    whole.fill(Qt::red);
    {
        QPainter painter(&whole);
        surface.Present(painter, QRegion(whole.rect()));
    }
    QImage screen(120, 90, QImage::Format_RGB32);
    screen.fill(Qt::red);
    {
        QPainter painter(&screen);
        surface.Present(painter, exposed);
    }
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            const QRgb want = exposed.contains(QPoint(x, y)) ? whole.pixel(x, y) : qRgb(255, 0, 0);
            ASSERT_EQ(screen.pixel(x, y), want) << x << "," << y;
        }
    }
    EXPECT_EQ(surface.Buffer(), before) << "showing the overlay leaves the buffer as it was";
    QImage composed = surface.Buffer().copy();
    surface.Overlay().Compose(composed, composed.rect());
    EXPECT_EQ(whole, composed);
    EXPECT_NE(whole, surface.Buffer()) << "the outlines show";
}

TEST_F(OverlayTest, PlainDrawingGoesToTheBackBuffer) {
    const RECT r{0, 0, 5, 5};
    dc.FillSolidRect(&r, RGB(1, 2, 3));
    EXPECT_TRUE(overlay.IsEmpty());
    EXPECT_EQ(buffer.pixel(4, 4), qRgb(1, 2, 3));
    EXPECT_TRUE(changed.contains(QRect(0, 0, 5, 5)));
}

} // namespace
