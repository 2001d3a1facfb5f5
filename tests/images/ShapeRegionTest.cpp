/*
 * Checks the regions, masks and line frames that CDIB derives from a rectangle and a shape
 * setting. Regions are probed by single points chosen to tell the right shape from a near miss,
 * and drawn results by single pixels.
 */
#include "DibTestUtil.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace dibtest;

namespace {

// Leaves the other settings at their defaults, so a test sets just the fields it depends on.
ImageAdjustSettings Kind(int kind) {
    ImageAdjustSettings s;
    s.frameShapeKind = static_cast<WORD>(kind);
    return s;
}

TEST(ShapeRegions, TurnedRectangles) {
    CDIB dib;
    CRgn none;
    RECT r{0, 0, 40, 20};
    // At 0 and 180 degrees the rectangle covers itself, so no region is made and the result is 0.
    // The same r goes on to the quarter turn, whose expected bounds start from 0, 0, 40, 20.
    EXPECT_EQ(dib.MakeRotatedRectRegion(none, r, 180), 0);
    EXPECT_EQ(dib.MakeRotatedRectRegion(none, r, 0), 0);
    CRgn quarter;
    ASSERT_EQ(dib.MakeRotatedRectRegion(quarter, r, -90), 1);
    // The call rewrites r with the turned bounds. The centre (20, 10) stays put while the half
    // sizes 20 and 10 change places: x runs from 20 - 10 to 20 + 10, y from 10 - 20 to 10 + 20.
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, -10);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 30);
    EXPECT_TRUE(quarter.PtInRegion(20, 25));
    EXPECT_FALSE(quarter.PtInRegion(2, 10));
    CRgn turned;
    RECT t{0, 0, 100, 100};
    ASSERT_EQ(dib.MakeRotatedRectRegion(turned, t, 30), 1);
    EXPECT_TRUE(turned.PtInRegion(50, 50));
    EXPECT_FALSE(turned.PtInRegion(1, 1)) << "the corner of the frame is turned away";
}

TEST(ShapeRegions, InvertedShapeCutsTheShapeOut) {
    CDIB dib;
    CRgn shape;
    ASSERT_EQ(dib.MakeShapeRegion(shape, RECT{0, 0, 100, 100}, Kind(1), 0, 0), 1);
    EXPECT_TRUE(shape.PtInRegion(50, 50));
    EXPECT_FALSE(shape.PtInRegion(2, 2));
    dib.m_bInvertShape = 1;
    CRgn cut;
    ASSERT_EQ(dib.MakeShapeRegion(cut, RECT{0, 0, 100, 100}, Kind(1), 0, 0), 1);
    EXPECT_FALSE(cut.PtInRegion(50, 50));
    EXPECT_TRUE(cut.PtInRegion(2, 2));
    // The invert flag is still set here, yet kind 255 gives no region instead of the full
    // rectangle.
    ImageAdjustSettings empty = Kind(255);
    CRgn nothing;
    EXPECT_EQ(dib.MakeShapeRegion(nothing, RECT{0, 0, 10, 10}, empty, 0, 0), 0);
}

TEST(ShapeRegions, ShapeMaskIsBlackInside) {
    CDIB dib;
    HGLOBAL h = dib.MakeShapeMaskDib(Kind(1), 21, 15);
    ASSERT_NE(h, nullptr);
    CDIB mask;
    Attach(mask, h);
    EXPECT_EQ(mask.GetBitCount(), 1);
    // 48 is a 40-byte header plus two 4-byte colours. A row of 21 one-bit pixels is padded to 32
    // bits, so 15 rows take 4 bytes each, 108 bytes in total.
    EXPECT_EQ(mask.GetByteSize(), 48u + 4 * 15);
    EXPECT_EQ(mask.GetPixel(10, 7), RGB(0, 0, 0));
    EXPECT_EQ(mask.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.GetPixel(20, 14), RGB(255, 255, 255));
}

TEST(ShapeRegions, LineFrameFollowsTheShape) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(&image));
    ImageAdjustSettings s = Kind(5);
    // The frame sizes act as percentages: 50 of 60 pixels is 30, centred from 15 to 45. Taken as
    // pixels they would put the left side at x 5, which the last check rules out.
    s.frameWidth = 50;
    s.frameHeight = 50;
    s.lineFrameColour = RGB(255, 0, 0);
    s.lineFrameWidth = 1;
    CDIB dib;
    dib.DrawLineFrame(&dc, RECT{0, 0, 60, 60}, s, 0, 0);
    dc.DeleteDC();
    EXPECT_EQ(image.pixel(15, 30), qRgb(255, 0, 0)) << "left side of the shape box";
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255)) << "no fill inside";
    EXPECT_EQ(image.pixel(5, 30), qRgb(255, 255, 255));
}

} // namespace
