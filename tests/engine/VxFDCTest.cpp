/*
 * Checks how CVxFDC turns line, arrow, fill and image records into its own drawing state, and what
 * it owns while doing so. SetAttributes is the way in for nearly all of it: a null record switches
 * its attribute off, and the derived values are then read straight from the members. Fill pictures
 * are borrowed from a CVxImageItem while their masks are copied, so several tests end the context
 * early and then look at what it was lent. The device context it wraps belongs to the
 * MemoryCanvas.
 */
#include "engine/VxFDC.h"

#include "images/DIB.h"
#include "images/DibUtil.h"
#include "images/ImageAdjustSettings.h"
#include "images/VxImageItem.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct Canvas : MemoryCanvas {
    Canvas() : MemoryCanvas(40, 40) {}
};

// An item holding a 4 x 2 picture, with a mask when asked.
std::unique_ptr<CVxImageItem> PictureItem(bool withMask) {
    auto item = std::make_unique<CVxImageItem>();
    DibMaskBlock mask{MakeGreyDib8(4, 2, TRUE), 0, 4, 2};
    // The size is read back from the block itself, because GlobalAlloc may hand out more bytes
    // than were asked for.
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    if (!withMask) {
        // An unused mask has to be freed here, since it is never handed to the item.
        GlobalFree(mask.hMask);
        mask = DibMaskBlock{};
    }
    EXPECT_TRUE(item->AttachDib(AllocDib(4, 2, 24), withMask ? &mask : nullptr));
    return item;
}

} // namespace

// Angle kinds 0 to 3 stand for 15, 30, 45 and 60 degrees; 4 and negative kinds use the record's
// angle. For sizes derived from the line, a width below 5 counts as 5 before it is multiplied:
// width 2 with kind 1 gives 5 * 2 = 10, not 4, while width 8 with kind 2 gives 24. The line's own
// width is left as given.
TEST(VxFDC, LineAndArrowRecordsSetTheLineAndTheHeads) {
    const struct {
        const char* name;
        double width;
        std::int32_t angleKind;
        std::int32_t angle;
        std::int32_t sizeKind;
        double size;
        double wantAngle;
        double wantSize;
    } cases[] = {
        {"size kind 1 doubles the width", 2.0, 1, 30, 1, 15.0, 30.0, 10.0},
        {"size kind 2 triples it", 8.0, 2, 30, 2, 15.0, 45.0, 24.0},
        {"size kind 3 is the record's own", 8.0, 0, 30, 3, 7.5, 15.0, 7.5},
        {"size kind 0 is the width, at least 5", 3.0, 3, 30, 0, 15.0, 60.0, 5.0},
        {"size kind 0 on a wide line", 12.0, 3, 30, 0, 15.0, 60.0, 12.0},
        {"other size kinds double", 6.0, 1, 30, 9, 15.0, 30.0, 12.0},
        {"angle kind 4 is the record's own", 2.0, 4, 25, 1, 15.0, 25.0, 10.0},
        {"negative angle kind is the record's own", 2.0, -1, 40, 1, 15.0, 40.0, 10.0},
    };
    Canvas canvas;
    for (const auto& c : cases) {
        CVxFDC fdc(canvas.dc.m_hDC);
        const LineAttr line{3, 0, c.width, RGB(1, 2, 3), 0};
        ArrowAttr arrow;
        arrow.shape = 2;
        arrow.ends = 3;
        arrow.angleKind = c.angleKind;
        arrow.angle = c.angle;
        arrow.sizeKind = c.sizeKind;
        arrow.size = c.size;
        fdc.SetAttributes(&line, &arrow, nullptr, nullptr, nullptr);
        EXPECT_EQ(fdc.m_lineStyle, 3) << c.name;
        EXPECT_EQ(fdc.m_lineWidth, c.width) << c.name;
        EXPECT_EQ(fdc.m_lineColour, RGB(1, 2, 3)) << c.name;
        EXPECT_EQ(fdc.m_arrowShape, 2) << c.name;
        EXPECT_EQ(fdc.m_arrowEnds, 3) << c.name;
        EXPECT_DOUBLE_EQ(fdc.m_arrowAngle, c.wantAngle) << c.name;
        EXPECT_DOUBLE_EQ(fdc.m_arrowSize, c.wantSize) << c.name;
        // The null fill record leaves the fill off while line and arrow are set.
        EXPECT_EQ(fdc.m_fillType, 0) << c.name;
    }
}

TEST(VxFDC, MissingRecordsSwitchTheirAttributeOff) {
    Canvas canvas;
    CVxFDC fdc(canvas.dc.m_hDC);
    const LineAttr line{1, 0, 4.0, 0, 0};
    ArrowAttr arrow;
    arrow.ends = 3;
    FillAttr fill;
    fill.type = 1;
    // Everything is switched on first, so the zeros checked later come from the missing records
    // and not from the initial state.
    fdc.SetAttributes(&line, &arrow, &fill, nullptr, nullptr);
    ASSERT_EQ(fdc.m_arrowEnds, 3);

    // Only a fill: no line, no heads.
    fdc.SetAttributes(nullptr, &arrow, &fill, nullptr, nullptr);
    EXPECT_EQ(fdc.m_lineStyle, 0);
    // Heads belong to a line: an arrow record is passed here with ends set to 3, yet without a
    // line record it has no effect.
    EXPECT_EQ(fdc.m_arrowEnds, 0);
    EXPECT_EQ(fdc.m_fillType, 1);

    // Only a line: no fill.
    fdc.SetAttributes(&line, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(fdc.m_lineStyle, 1);
    EXPECT_EQ(fdc.m_arrowEnds, 0);
    EXPECT_EQ(fdc.m_fillType, 0);
}

// Type 1 takes the first colour, type 2 takes both, and types 0, 3 and 4 leave both members as
// they were. The pattern is copied for each of these types, whether or not it is a hatch.
TEST(VxFDC, FillColoursAreTakenOnlyForTheTypesThatUseThem) {
    const struct {
        std::int32_t type;
        COLORREF wantFill;
        COLORREF wantHatch;
    } cases[] = {
        {1, RGB(10, 0, 0), RGB(0, 0, 99)}, {2, RGB(10, 0, 0), RGB(20, 0, 0)},
        {3, RGB(0, 0, 88), RGB(0, 0, 99)}, {4, RGB(0, 0, 88), RGB(0, 0, 99)},
        {0, RGB(0, 0, 88), RGB(0, 0, 99)},
    };
    Canvas canvas;
    for (const auto& c : cases) {
        CVxFDC fdc(canvas.dc.m_hDC);
        // These values differ from the record's colours, so a member that was not written can be
        // told from one that was.
        fdc.m_fillColour = RGB(0, 0, 88);
        fdc.m_hatchColour = RGB(0, 0, 99);
        FillAttr fill;
        fill.type = c.type;
        fill.pattern = 4;
        fill.colour1 = RGB(10, 0, 0);
        fill.colour2 = RGB(20, 0, 0);
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
        EXPECT_EQ(fdc.m_fillType, c.type);
        EXPECT_EQ(fdc.m_hatchPattern, 4);
        EXPECT_EQ(fdc.m_fillColour, c.wantFill) << "type " << c.type;
        EXPECT_EQ(fdc.m_hatchColour, c.wantHatch) << "type " << c.type;
    }
}

TEST(VxFDC, GradientIsCopiedAndValidated) {
    Canvas canvas;
    CVxFDC fdc(canvas.dc.m_hDC);
    FillAttr fill;
    fill.type = 3;
    // g refers to the gradient inside fill, so changing the stop count through it later alters the
    // record passed to the second call.
    GradientAttr& g = fill.gradient;
    g.kind = 9;
    g.resolution = 128;
    g.angle = 33.5;
    g.centre = {20.0, 80.0};
    g.waveFlags = 0x101;
    g.parameterA = 70;
    g.parameterB = 30;
    g.carried[0] = 5;
    g.carried[1] = 6;
    g.stopCount = 3;
    // Positions are limited to 0..100 and then sorted, with each colour moving along with its
    // stop. Here -5, 120, 50 become 0, 100, 50 and then 0, 50, 100, so the colours come out in the
    // order 1, 3, 2.
    g.positions[0] = -5;
    g.positions[1] = 120;
    g.positions[2] = 50;
    g.colours[0] = RGB(1, 0, 0);
    g.colours[1] = RGB(2, 0, 0);
    g.colours[2] = RGB(3, 0, 0);
    g.repeat = 3;
    fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
    const GradientAttr& got = fdc.m_gradient;
    EXPECT_EQ(got.kind, 9);
    EXPECT_EQ(got.resolution, 128);
    EXPECT_EQ(got.angle, 33.5);
    EXPECT_EQ(got.centre.x, 20.0);
    EXPECT_EQ(got.centre.y, 80.0);
    EXPECT_EQ(got.waveFlags, 0x101);
    EXPECT_EQ(got.parameterA, 70);
    EXPECT_EQ(got.parameterB, 30);
    EXPECT_EQ(got.carried[0], 5);
    EXPECT_EQ(got.carried[1], 6);
    EXPECT_EQ(got.repeat, 3);
    // The array checks below mean something only if all three stops were kept, so a wrong count
    // ends the test here.
    ASSERT_EQ(got.stopCount, 3);
    EXPECT_EQ(got.positions[0], 0);
    EXPECT_EQ(got.positions[1], 50);
    EXPECT_EQ(got.positions[2], 100);
    EXPECT_EQ(got.colours[0], RGB(1, 0, 0));
    EXPECT_EQ(got.colours[1], RGB(3, 0, 0));
    EXPECT_EQ(got.colours[2], RGB(2, 0, 0));

    // A stop count beyond the record's eight stops copies no more than eight, then becomes 2.
    g.stopCount = 9;
    fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
    EXPECT_EQ(fdc.m_gradient.stopCount, 2);
}

// The picture is shared, so its handle equals the item's, but the mask is a separate block with a
// handle of its own. The context must therefore free its mask copy and must leave the picture
// alone.
TEST(VxFDC, ImageFillBorrowsThePictureAndCopiesItsMask) {
    Canvas canvas;
    const auto item = PictureItem(true);
    const CDIB* picture = item->GetImage();
    ASSERT_NE(picture, nullptr);
    ImageAdjustSettings placement;
    placement.frameWidth = 200;
    placement.frameHeight = 150;
    placement.frameOffsetX = 50;
    placement.frameOffsetY = -20;
    FillAttr fill;
    fill.type = 4;
    {
        // The inner scope destroys the context before the last checks, so they see the item as the
        // destructor left it.
        CVxFDC fdc(canvas.dc.m_hDC);
        fdc.SetAttributes(nullptr, nullptr, &fill, item.get(), &placement);
        EXPECT_EQ(fdc.m_fillImage, item->GetDibHandle());
        EXPECT_EQ(fdc.m_imageScaleX, 200);
        EXPECT_EQ(fdc.m_imageScaleY, 150);
        EXPECT_EQ(fdc.m_imageOffsetX, 50);
        EXPECT_EQ(fdc.m_imageOffsetY, -20);
        ASSERT_NE(fdc.m_imageMask.hMask, nullptr);
        EXPECT_NE(fdc.m_imageMask.hMask, picture->GetMask().hMask);
        EXPECT_EQ(fdc.m_imageMask.width, 4);
        EXPECT_EQ(fdc.m_imageMask.height, 2);

        // Setting again gives the old copy back (the leak check sees one that is not).
        fdc.SetAttributes(nullptr, nullptr, &fill, item.get(), nullptr);
        EXPECT_NE(fdc.m_imageMask.hMask, nullptr);
        // Without placement settings the scale returns to 100 percent and the offsets to 0; the
        // 200 and 50 of the call before do not linger.
        EXPECT_EQ(fdc.m_imageScaleX, 100);
        EXPECT_EQ(fdc.m_imageScaleY, 100);
        EXPECT_EQ(fdc.m_imageOffsetX, 0);
        EXPECT_EQ(fdc.m_imageOffsetY, 0);

        // A picture without a mask leaves an empty copy.
        const auto plain = PictureItem(false);
        // plain is declared after fdc and so is destroyed before it. The context must not keep
        // this borrowed handle until then, and the last call in this scope clears it.
        fdc.SetAttributes(nullptr, nullptr, &fill, plain.get(), nullptr);
        EXPECT_EQ(fdc.m_imageMask.hMask, nullptr);
        EXPECT_EQ(fdc.m_fillImage, plain->GetDibHandle());

        // A fill without an image drops the borrowed picture.
        fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, &placement);
        EXPECT_EQ(fdc.m_fillImage, nullptr);
        // The placement passed here is ignored, because there is no image to place: the scale is
        // 100 rather than the 200 in the record.
        EXPECT_EQ(fdc.m_imageScaleX, 100);
    }
    // The item keeps its picture and mask: the context only borrowed them.
    EXPECT_NE(item->GetDibHandle(), nullptr);
    // A handle value survives the freeing of its block, so comparing it proves nothing; locking
    // the block shows that the memory is still there.
    EXPECT_NE(GlobalLock(picture->GetMask().hMask), nullptr);
    GlobalUnlock(picture->GetMask().hMask);
}

// The tracking pen replaces the whole state set before it. The test starts from a wide red line
// with heads and a fill, so each value checked afterwards had to be changed by SetTrackingPen
// itself.
TEST(VxFDC, TrackingPenIsAThinWhiteDottedLine) {
    Canvas canvas;
    CVxFDC fdc(canvas.dc.m_hDC);
    const LineAttr line{1, 0, 30.0, RGB(255, 0, 0), 0};
    ArrowAttr arrow;
    arrow.ends = 3;
    FillAttr fill;
    fill.type = 1;
    fdc.SetAttributes(&line, &arrow, &fill, nullptr, nullptr);
    EXPECT_EQ(fdc.SetTrackingPen(), 0);
    EXPECT_EQ(fdc.m_lineWidth, 0.0);
    EXPECT_EQ(fdc.m_lineStyle, 2);
    EXPECT_EQ(fdc.m_lineColour, RGB(255, 255, 255));
    EXPECT_EQ(fdc.m_arrowEnds, 0);
    EXPECT_EQ(fdc.m_fillType, 0);
}

TEST(VxFDC, GoingOutOfScopeLeavesTheDeviceContextToItsOwner) {
    Canvas canvas;
    {
        // The context is built on a handle that canvas.dc owns. Deleting that handle in the
        // destructor would break the pixel calls after this scope.
        CVxFDC fdc(canvas.dc.m_hDC);
        // Width 0 still draws a visible line, which the pixel at (10, 5) confirms.
        const LineAttr line{1, 0, 0.0, RGB(0, 0, 0), 0};
        fdc.SetAttributes(&line, nullptr, nullptr, nullptr, nullptr);
        fdc.DrawLine(2, 5, 30, 5);
    }
    EXPECT_EQ(canvas.At(10, 5), RGB(0, 0, 0));
    // The owner's context still draws.
    canvas.dc.SetPixel(20, 20, RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(20, 20), RGB(0, 255, 0));
}
