// The stamp: its size from the picture's pixels, where each stamp lies around its point, what
// it draws, the group of photo parts it turns into, and a stamp read back without a picture.
#include "shapes/ZelnarStampParts.h"

#include "engine/VxGroupParts.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A flat colour lets one pixel tell whether a stamp covers a place.
const COLORREF kRed = RGB(220, 0, 0);

// Makes a stamp with a picture of one colour and a point for each given position. The picture is
// moved in, so the stamp owns it; tests reach it again through GetPicture.
std::unique_ptr<CZelnarStampParts> Stamp(int width, int height,
                                         const std::vector<DPoint>& points = {}) {
    auto picture = std::make_unique<CVxImageParts>();
    EXPECT_EQ(picture->SetDib(dibtest::Make24(width, height, dibtest::Flat(width * height, kRed))),
              1);
    auto stamp = std::make_unique<CZelnarStampParts>();
    stamp->SetPicture(std::move(picture));
    for (const DPoint& p : points) {
        stamp->AddPoint(p.x, p.y);
    }
    return stamp;
}

TEST(ZelnarStamp, SizeAndRectangleAroundThePoint) {
    struct Case {
        const char* what;
        int width, height;
        DPoint at;
        RECT rect;
    };
    // A pixel counts half a unit, rounded down: 301 by 201 gives 150 by 100, which around (1000,
    // 2000) runs from 925 to 1075 and from 1950 to 2050. Points are cut toward zero, so -10.8
    // becomes -10 and the left edge -85. A half size is cut too: width 1 gives left 0 and right 1,
    // and a single pixel leaves an empty rectangle.
    const Case cases[] = {
        {"odd pixels", 301, 201, {1000.0, 2000.0}, {925, 1950, 1075, 2050}},
        {"the point truncated", 301, 201, {1000.9, 2000.7}, {925, 1950, 1075, 2050}},
        {"negative point toward zero", 300, 200, {-10.8, -0.5}, {-85, -50, 65, 50}},
        {"one pixel", 1, 1, {5.0, 5.0}, {5, 5, 5, 5}},
        {"three by five", 3, 5, {0.0, 0.0}, {0, -1, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto stamp = Stamp(c.width, c.height);
        const SIZE size = stamp->GetStampSize();
        EXPECT_EQ(size.cx, c.width / 2) << c.what;
        EXPECT_EQ(size.cy, c.height / 2) << c.what;
        const RECT r = stamp->GetStampRect(c.at);
        EXPECT_EQ(r.left, c.rect.left) << c.what;
        EXPECT_EQ(r.top, c.rect.top) << c.what;
        EXPECT_EQ(r.right, c.rect.right) << c.what;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.what;
    }
    // A coordinate too large for a POINT stops at the largest int instead of overflowing.
    const POINT far = DPointToPointTrunc({1e12, -7.9});
    EXPECT_EQ(far.x, 2147483647);
    EXPECT_EQ(far.y, -7);
}

TEST(ZelnarStamp, PaintCornersCoverWholeStamps) {
    const auto stamp = Stamp(301, 201, {{100, 100}, {300, 200}});
    struct Case {
        double margin;
        double widened;
    };
    // The widening is the larger of the asked margin and half the longer stamp side, not their
    // sum: 150 / 2 = 75 wins over 0 and 10, and 100 wins over 75. It applies to y as well, though
    // the stamp is only 100 high.
    for (const Case c : {Case{0.0, 75.0}, Case{10.0, 75.0}, Case{100.0, 100.0}}) {
        DPoint corners[4];
        stamp->GetPaintCorners(corners, c.margin);
        EXPECT_DOUBLE_EQ(corners[0].x, 100.0 - c.widened) << c.margin;
        EXPECT_DOUBLE_EQ(corners[0].y, 100.0 - c.widened) << c.margin;
        EXPECT_DOUBLE_EQ(corners[2].x, 300.0 + c.widened) << c.margin;
        EXPECT_DOUBLE_EQ(corners[2].y, 200.0 + c.widened) << c.margin;
    }
}

TEST(ZelnarStamp, DrawsThePictureAtEveryPointAndAtThePointer) {
    const auto stamp = Stamp(20, 10, {{20, 20}, {60, 40}});
    MemoryCanvas canvas(100, 100);
    stamp->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(60, 40), kRed);
    // This takes x from one point and y from the other, so mixed-up coordinates would colour it.
    EXPECT_EQ(canvas.At(20, 40), RGB(255, 255, 255));
    // 20 pixels make 10 units, from x 15 to 25, so 26 is just outside.
    EXPECT_EQ(canvas.At(26, 20), RGB(255, 255, 255)) << "10 units wide around x 20";
    const DPoint pointer{80, 80};
    stamp->DrawPreviewAt(&canvas.dc, &pointer);
    EXPECT_EQ(canvas.At(80, 80), kRed);
}

TEST(ZelnarStamp, CloneIsAGroupOfPhotosInClickOrder) {
    // The clicks are sorted neither by x nor by y, so a group that reordered them would fail.
    const std::vector<DPoint> clicks{{500, 300}, {100, 900}, {700, 700}};
    const auto stamp = Stamp(300, 200, clicks);
    std::unique_ptr<CVxParts> made(stamp->Clone());
    auto* group = dynamic_cast<CVxGroupParts*>(made.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildren().GetCount(), 3);
    // Starts with the stamp's own picture and grows with each photo, so every photo is compared
    // with the stamp and all photos before it.
    std::vector<const CVxImageItem*> items{stamp->GetPicture()->GetImageItem()};
    int i = 0;
    // GetNext moves pos on, and i follows it in step to pick the matching click; the count checked
    // above keeps i within clicks.
    for (POSITION pos = group->GetChildren().GetHeadPosition(); pos != nullptr; ++i) {
        auto* photo = dynamic_cast<CVexaPhotoParts*>(group->GetChildren().GetNext(pos));
        ASSERT_NE(photo, nullptr);
        const DPoint* pts = photo->GetPoints();
        // 15 mm by 10 mm around the click.
        EXPECT_DOUBLE_EQ(pts[0].x, clicks[i].x - 75);
        EXPECT_DOUBLE_EQ(pts[0].y, clicks[i].y - 50);
        EXPECT_DOUBLE_EQ(pts[1].x - pts[0].x, 150.0);
        EXPECT_DOUBLE_EQ(pts[1].y - pts[0].y, 100.0);
        ASSERT_NE(photo->GetImageItem(), nullptr);
        for (const CVxImageItem* other : items) {
            EXPECT_NE(photo->GetImageItem(), other) << "each photo has its own picture";
        }
        items.push_back(photo->GetImageItem());
    }
    // Without points the group is empty.
    std::unique_ptr<CVxParts> none(Stamp(300, 200)->Clone());
    ASSERT_NE(dynamic_cast<CVxGroupParts*>(none.get()), nullptr);
    EXPECT_EQ(static_cast<CVxGroupParts*>(none.get())->GetChildren().GetCount(), 0);
}

TEST(ZelnarStamp, ReadBackItHoldsNoPictureAndDrawsNothing) {
    const auto stamp = Stamp(301, 201, {{20, 20}, {60, 40}});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The cast to CObject selects the operator that writes the object with its class, which
        // ReadObject needs to create it again.
        ar << static_cast<const CObject*>(stamp.get());
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CZelnarStampParts> read(
        static_cast<CZelnarStampParts*>(ar.ReadObject(RUNTIME_CLASS(CZelnarStampParts))));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetPointCount(), 2);
    EXPECT_EQ(read->GetPicture(), nullptr);
    MemoryCanvas canvas(100, 100);
    read->Draw(&canvas.dc, nullptr);
    const DPoint pointer{50, 50};
    read->DrawPreviewAt(&canvas.dc, &pointer);
    for (int y = 0; y < 100; y += 3) {
        EXPECT_EQ(canvas.Row(y, 0, 100), std::string(100, '.')) << y;
    }
    DPoint corners[4];
    read->GetPaintCorners(corners, 0.0);
    // Without a picture there is no stamp size to add, so the corners are those of the points' own
    // box.
    EXPECT_DOUBLE_EQ(corners[0].x, 20.0);
    EXPECT_DOUBLE_EQ(corners[2].y, 40.0);
    // A missing picture gives no clone at all, unlike missing points, which give an empty group.
    EXPECT_EQ(read->Clone(), nullptr);
}

} // namespace
