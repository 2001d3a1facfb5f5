/*
 * Tests the page background: its fill and frame blocks, the layout of tiles, the fitting and
 * adjusting of its picture, and how it is drawn, stored and cloned. Pictures are shared items with
 * a use count; SetImageItem takes part in that count, while a picture put straight into a field
 * needs its count set by hand. Changes to the adjustments reach the picture through
 * RebuildAdjusted, so that call must follow them.
 */
#include "shapes/VxBackGround.h"

#include "ShapeTestSupport.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"

#include <gtest/gtest.h>

namespace {

// The caller passes the raw item on to a background. EXPECT is used because ASSERT needs a
// function that returns void.
CVxImageItem* SquarePicture(COLORREF colour) {
    auto* item = new CVxImageItem;
    EXPECT_TRUE(item->AttachDib(dibtest::Make24(4, 4, dibtest::Flat(16, colour))));
    return item;
}

std::unique_ptr<CVxBackGround> Background(DRect r) {
    auto b = std::make_unique<CVxBackGround>();
    b->SetRect(r.left, r.top, r.right, r.bottom);
    return b;
}

} // namespace

TEST(VxBackGround, BlocksStartFromTheirResetValuesWithZeroPadding) {
    CVxBackGround b;
    // Reading the blocks as bytes ties each value to its offset, and reaches the padding, which
    // has no field name.
    const auto* fill = reinterpret_cast<const unsigned char*>(&b.m_fillBlock);
    EXPECT_EQ(fill[8], 0xFF) << "white";
    EXPECT_EQ(fill[48], 2) << "two stops";
    EXPECT_EQ(fill[52], 100);
    EXPECT_EQ(fill[110], 1) << "multiplier";
    // Joined with OR, the bytes give 0 only if each of them is 0.
    EXPECT_EQ(fill[2] | fill[3] | fill[66] | fill[67] | fill[124], 0);
    const auto* frame = reinterpret_cast<const unsigned char*>(&b.m_frameBlock);
    EXPECT_EQ(frame[0], 1) << "width";
    EXPECT_EQ(frame[16], 0xFF) << "second colour white";
    EXPECT_EQ(b.m_edgeShape, 3);
    EXPECT_EQ(b.m_fitMode, 3);
}

TEST(VxBackGround, TilesMakeAGridAndBricksShiftTheOddRows) {
    BackgroundFillBlock fill{};
    fill.tiled = 1;
    fill.tilesPerRow = 2;
    const RECT area{0, 0, 600, 600};
    // Tiles are 100 units wide and high here, so the area takes 6 rows of 6.
    EXPECT_EQ(CVxBackGround::TileRects(area, fill).size(), 36u);
    fill.brickOffset = 1;
    const std::vector<RECT> bricks = CVxBackGround::TileRects(area, fill);
    // A shifted row needs a seventh tile to cover the right edge: three even rows of 6 and three
    // odd rows of 7 make 39. Row 1 therefore starts at index 6 and row 2 at 13.
    EXPECT_EQ(bricks.size(), 39u);
    EXPECT_EQ(bricks[6].left, -50) << "row 1 starts half a tile to the left";
    EXPECT_EQ(bricks[6].top, 100);
    EXPECT_EQ(bricks[13].left, 0) << "row 2 is not shifted";
    fill.tiled = 0;
    EXPECT_EQ(CVxBackGround::TileRects(area, fill).size(), 1u);
}

TEST(VxBackGround, FitToHeightCentresTheSquarePicture) {
    MemoryCanvas canvas(200, 100);
    auto b = Background({0, 0, 200, 100});
    ASSERT_EQ(b->SetImageItem(SquarePicture(RGB(200, 0, 0))), 1);
    b->m_fitMode = 0;
    b->DrawBackground(&canvas.dc, nullptr, nullptr, 0, 0);
    // The square grows to the full height of 100 and is centred: (200 - 100) / 2 = 50, so it
    // covers columns 50 to 149.
    EXPECT_EQ(canvas.Row(50, 45, 55), ".....ooooo") << "from x = 50";
    EXPECT_EQ(canvas.At(149, 99), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(150, 50), RGB(255, 255, 255));
}

TEST(VxBackGround, NeutralAdjustmentsKeepNoAdjustedPicture) {
    auto b = Background({0, 0, 10, 10});
    b->SetImageItem(SquarePicture(RGB(100, 100, 100)));
    EXPECT_EQ(b->m_adjusted, nullptr);
    // Setting the field alone changes no picture; the rebuild makes the adjusted copy, or drops it
    // once the values are neutral again.
    b->m_adjust.brightness = 10;
    b->RebuildAdjusted();
    ASSERT_NE(b->m_adjusted, nullptr);
    EXPECT_GT(GetRValue(b->m_adjusted->GetPixel(0, 0)), 100);
    b->m_adjust.brightness = 0;
    b->RebuildAdjusted();
    EXPECT_EQ(b->m_adjusted, nullptr);
}

TEST(VxBackGround, FrameRingFollowsTheShape) {
    const struct {
        const char* name;
        int width;
        int shape;
        bool cornerInked;
        bool edgeInked;
    } cases[] = {
        {"no width, no frame", 0, 1, false, false},
        {"ellipse ring leaves the corner", 20, 1, false, true},
        {"rectangle ring takes the corner", 20, 0, true, true},
    };
    for (const auto& c : cases) {
        MemoryCanvas canvas(200, 100);
        auto b = Background({0, 0, 200, 100});
        b->m_frameOn = 1;
        b->m_frameBlock.width = c.width;
        b->m_frameBlock.colour = RGB(0, 0, 255);
        b->m_fillBlock.colour = RGB(255, 255, 255);
        b->DrawBackground(&canvas.dc, nullptr, nullptr, c.shape, 0);
        // In a 200 x 100 box, (2, 2) lies outside the ellipse but within 20 of the rectangle's
        // corner. (100, 5) lies in the top of both rings, and (100, 50) is the centre, which a
        // frame must leave alone.
        EXPECT_EQ(canvas.At(2, 2) == RGB(0, 0, 255), c.cornerInked) << c.name;
        EXPECT_EQ(canvas.At(100, 5) == RGB(0, 0, 255), c.edgeInked) << c.name;
        EXPECT_EQ(canvas.At(100, 50), RGB(255, 255, 255)) << c.name;
    }
}

TEST(VxBackGround, PicturesAndBlocksTravelThroughTheArchive) {
    auto b = Background({0, 0, 100, 50});
    b->SetImageItem(SquarePicture(RGB(1, 2, 3)));
    b->m_frameBlock.kind = 3;
    b->m_framePicture = SquarePicture(RGB(4, 5, 6));
    // The frame picture is assigned directly, so its one use is counted here; SetImageItem did
    // that for the main picture.
    b->m_framePicture->m_nUseCount = 1;
    b->m_frameOn = 1;
    b->m_fitMode = 1;
    b->m_fillBlock.brickOffset = 1;
    const std::string bytes = StorePart(*b);
    auto back = LoadPart<CVxBackGround>(bytes, 0x311);
    ASSERT_NE(back->m_picture, nullptr);
    ASSERT_NE(back->m_framePicture, nullptr);
    EXPECT_EQ(back->m_picture->GetImage()->GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(back->m_framePicture->GetImage()->GetPixel(0, 0), RGB(4, 5, 6));
    EXPECT_EQ(back->m_frameOn, 1);
    EXPECT_EQ(back->m_fitMode, 1);
    EXPECT_EQ(back->m_fillBlock.brickOffset, 1);
    // Storing the loaded part again also covers the fields that are not compared by name.
    EXPECT_EQ(StorePart(*back), bytes);
}

TEST(VxBackGround, ClonesShareOrCopyThePictures) {
    auto b = Background({0, 0, 10, 10});
    b->SetImageItem(SquarePicture(RGB(9, 9, 9)));
    // Clone(1) points to the same picture and adds a use, whereas Clone(0) gets a picture of its
    // own. The count is back at 1 after the first clone goes, although the second is still alive.
    std::unique_ptr<CVxParts> shared(b->Clone(1));
    EXPECT_EQ(static_cast<CVxBackGround&>(*shared).m_picture, b->m_picture);
    EXPECT_EQ(b->m_picture->m_nUseCount, 2);
    std::unique_ptr<CVxParts> own(b->Clone(0));
    EXPECT_NE(static_cast<CVxBackGround&>(*own).m_picture, b->m_picture);
    shared.reset();
    EXPECT_EQ(b->m_picture->m_nUseCount, 1);
}
