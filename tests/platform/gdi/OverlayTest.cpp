#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/WindowOverlay.h"

#include <gtest/gtest.h>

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
        overlay.Compose(frame);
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
        other.Compose(onlyB);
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

TEST_F(OverlayTest, PlainDrawingGoesToTheBackBuffer) {
    const RECT r{0, 0, 5, 5};
    dc.FillSolidRect(&r, RGB(1, 2, 3));
    EXPECT_TRUE(overlay.IsEmpty());
    EXPECT_EQ(buffer.pixel(4, 4), qRgb(1, 2, 3));
    EXPECT_TRUE(changed.contains(QRect(0, 0, 5, 5)));
}

} // namespace
