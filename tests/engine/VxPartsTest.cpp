/*
 * Checks the plain point-list part: the byte layout of its archive, its answer to damaged
 * archives, and the edits that move, turn, mirror, scale and resize its points. PartWith builds a
 * part from literal points, a test edits it, and ExpectPoints compares what PointsOf reads back.
 * The archive tests go through StoreToBytes and LoadFromBytes, so a part is written to a byte
 * string and read into a fresh one. Coordinates are y-down, which decides the signs of the
 * expected rotations.
 */
#include "engine/VxParts.h"

#include "ArchiveBytes.h"
#include "platform/base/CArchiveException.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::vector<DPoint> PointsOf(const CVxParts& part) {
    return {part.GetPoints(), part.GetPoints() + part.GetPointCount()};
}

// The vector is a by-value parameter that dies on return, so the tests rely on SetPoints copying
// the points into the part.
std::unique_ptr<CVxParts> PartWith(std::vector<DPoint> pts) {
    auto part = std::make_unique<CVxParts>();
    part->SetPoints(pts.data(), static_cast<int>(pts.size()));
    return part;
}

// A failed ASSERT_EQ leaves just this helper, before the loop could index past a shorter list; the
// calling test runs on. The tolerance absorbs rounding in sines and cosines.
void ExpectPoints(const CVxParts& part, std::vector<DPoint> expected) {
    const auto actual = PointsOf(part);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

template <typename T>
T At(const std::string& bytes, size_t offset) {
    // Copied bytewise because the archive is packed: the int at offset 54, for one, is not aligned
    // for a read through a cast pointer.
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

} // namespace

TEST(VxParts, ArchiveOfATwoPointPartIsFiftyEightBytesInFieldOrder) {
    auto part = PartWith({{1.5, -2.0}, {300.0, 400.25}});
    part->SetLocked(1);
    part->noPrint = 1;
    part->transparency = 33;
    part->edgeBlur = 8;
    part->SetVisible(0);
    part->extraValue = 0x12345678;
    const std::string bytes = StoreToBytes([&](CArchive& ar) { part->Serialize(ar); });

    // A count of 4 bytes, two points of 16, four ints, a short and the 4 bytes of extraValue: 4 +
    // 32 + 16 + 2 + 4 = 58.
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(At<int>(bytes, 0), 2);
    EXPECT_EQ(At<double>(bytes, 4), 1.5);
    EXPECT_EQ(At<double>(bytes, 12), -2.0);
    EXPECT_EQ(At<double>(bytes, 20), 300.0);
    EXPECT_EQ(At<double>(bytes, 28), 400.25);
    EXPECT_EQ(At<int>(bytes, 36), 1);  // locked
    EXPECT_EQ(At<int>(bytes, 40), 1);  // noPrint
    EXPECT_EQ(At<int>(bytes, 44), 33); // transparency
    EXPECT_EQ(At<int>(bytes, 48), 8);  // edgeBlur
    // The stored word has the opposite sense of SetVisible: the part was hidden with 0 and the
    // archive holds 1.
    EXPECT_EQ(At<short>(bytes, 52), 1);
    EXPECT_EQ(At<int>(bytes, 54), 0x12345678);

    CVxParts read;
    LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ExpectPoints(read, PointsOf(*part));
    EXPECT_EQ(read.IsLocked(), 1);
    EXPECT_EQ(read.noPrint, 1);
    EXPECT_EQ(read.transparency, 33);
    EXPECT_EQ(read.edgeBlur, 8);
    EXPECT_FALSE(read.IsVisible());
    EXPECT_EQ(read.extraValue, 0x12345678);
    EXPECT_EQ(read.parentGroup, nullptr);
    EXPECT_EQ(read.ownerList, nullptr);
}

TEST(VxParts, DamagedArchivesRaiseTheArchiveExceptionAndLeaveNoPartBehind) {
    auto part = PartWith({{1, 2}, {3, 4}, {5, 6}});
    const std::string whole = StoreToBytes([&](CArchive& ar) { ar << part.get(); });
    std::string hugeCount = whole;
    // The point count sits behind the class record (tag, schema, name length and name).
    const size_t countAt = whole.size() - (4 + 3 * 16 + 4 * 4 + 2 + 4);
    // Taken at its word, this count would ask for 0x7FFFFFFF * 16 bytes, about 34 GB. The load has
    // to end in CArchiveException, not in a failed allocation.
    const int huge = 0x7FFFFFFF;
    std::memcpy(hugeCount.data() + countAt, &huge, 4);
    std::string negativeCount = whole;
    const int negative = -1;
    std::memcpy(negativeCount.data() + countAt, &negative, 4);

    std::vector<std::string> damaged = {hugeCount, negativeCount};
    // The cuts start with an empty archive and fall in the class record as well as in the fields.
    // The loop stops short of the full length, which would load.
    for (size_t cut = 0; cut < whole.size(); cut += 3) {
        damaged.push_back(whole.substr(0, cut));
    }
    for (const std::string& bytes : damaged) {
        EXPECT_THROW(LoadFromBytes(bytes,
                                   [](CArchive& ar) {
                                       CObject* read = nullptr;
                                       ar >> read;
                                       delete read;
                                   }),
                     CArchiveException)
            << "length " << bytes.size();
    }
}

TEST(VxParts, LockedPartsRefuseEveryGeometryEdit) {
    auto part = PartWith({{0, 0}, {10, 20}});
    part->SetLocked(1);
    EXPECT_EQ(part->MoveBy(5, 5), 0);
    EXPECT_EQ(part->RotateBy(90, nullptr), 0);
    part->ScaleAbout(nullptr, 2, 2, 0, 0);
    part->ResizeByHandle(nullptr, 1, 5, 5);
    part->Flip(nullptr, 1);
    part->RestoreStandardRatio();
    ExpectPoints(*part, {{0, 0}, {10, 20}});
}

TEST(VxParts, GeometryEditsMoveEveryPoint) {
    auto part = PartWith({{0, 0}, {10, 20}});
    EXPECT_EQ(part->MoveBy(5, -5), 1);
    ExpectPoints(*part, {{5, -5}, {15, 15}});

    // With a null pivot the points turn about the middle of their own box, here (0, 0), so the
    // right-hand point goes up to y = -10.
    part = PartWith({{-10, 0}, {10, 0}});
    part->RotateBy(90, nullptr);
    ExpectPoints(*part, {{0, 10}, {0, -10}}); // counter-clockwise on a y-down screen

    part = PartWith({{0, 0}, {10, 0}});
    const DPoint origin{0, 0};
    part->RotateBy(90, &origin);
    ExpectPoints(*part, {{0, 0}, {0, -10}});

    part = PartWith({{7, 7}});
    part->RotateBy(45, nullptr);
    ExpectPoints(*part, {{7, 7}});

    // Direction 1 mirrors x within the box of the points, 0 + 30 - x, so 10 becomes 20. Direction
    // 0 mirrors y in the same way: 20 - 5 = 15.
    part = PartWith({{0, 0}, {10, 5}, {30, 20}});
    part->Flip(nullptr, 1);
    ExpectPoints(*part, {{30, 0}, {20, 5}, {0, 20}});
    part->Flip(nullptr, 0);
    ExpectPoints(*part, {{30, 20}, {20, 15}, {0, 0}});

    part = PartWith({{0, 0}, {10, 10}});
    // For this class a handle number is a point index: 1 moves the second point alone, and 2
    // equals the point count and is ignored.
    part->ResizeByHandle(nullptr, 1, 5, -5);
    ExpectPoints(*part, {{0, 0}, {15, 5}});
    part->ResizeByHandle(nullptr, 2, 100, 100); // no such point
    ExpectPoints(*part, {{0, 0}, {15, 5}});

    part = PartWith({{10, 10}, {20, 30}});
    part->ScaleAbout(nullptr, 2, 0.5, 10, 10);
    ExpectPoints(*part, {{10, 10}, {30, 20}});
}

TEST(VxParts, StandardRatioSquaresTheBoxAboutItsTopLeftCorner) {
    struct Case {
        std::vector<DPoint> points;
        std::vector<DPoint> expected;
    };
    // The shorter side gives the side of the square: 40 x 10 shrinks to 10 x 10, and in the second
    // row y = 45 becomes 5 + 40 * 10 / 40 = 15. With one side 0, the other collapses to 0 as well.
    const Case cases[] = {
        {{{0, 0}, {40, 10}}, {{0, 0}, {10, 10}}},
        {{{5, 5}, {15, 45}}, {{5, 5}, {15, 15}}},
        {{{3, 3}, {3, 3}}, {{3, 3}, {3, 3}}}, // no size: nothing to square, no 0 / 0
        {{{0, 0}, {0, 20}}, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        auto part = PartWith(c.points);
        part->RestoreStandardRatio();
        ExpectPoints(*part, c.expected);
    }
}

TEST(VxParts, PointsAreAddedAndRemovedAtTheEnd) {
    CVxParts part;
    part.AddPoint(1, 2);
    part.AddPoint(3, 4);
    part.AddPoint(5, 6);
    ExpectPoints(part, {{1, 2}, {3, 4}, {5, 6}});
    part.RemoveLastPoint(0);
    ExpectPoints(part, {{1, 2}, {3, 4}});
    part.RemoveLastPoint(0);
    ExpectPoints(part, {{1, 2}});
    part.AddPoint(3, 4);
    part.AddPoint(5, 6);
    ExpectPoints(part, {{1, 2}, {3, 4}, {5, 6}});
    // A non-zero argument drops all points at once and leaves a null point array; the part must
    // still accept new points afterwards.
    part.RemoveLastPoint(1);
    EXPECT_EQ(part.GetPointCount(), 0);
    EXPECT_EQ(part.GetPoints(), nullptr);

    part.AddPoint(1, 1);
    part.RemoveLastPoint(0);
    EXPECT_EQ(part.GetPointCount(), 0);
}

TEST(VxParts, CloneCopiesEverythingButTheGroup) {
    auto part = PartWith({{1, 2}, {3, 4}});
    // Made-up addresses with no object behind them: Clone may copy or drop these pointers but must
    // not follow them. The list is carried over, the group is not.
    auto* list = reinterpret_cast<CVxPartsList*>(0x1000);
    auto* group = reinterpret_cast<CVxGroupParts*>(0x2000);
    part->SetOwnerList(list);
    part->parentGroup = group;
    part->noPrint = 1;
    part->transparency = 11;
    part->edgeBlur = 4;
    part->extraValue = 7;
    part->SetLocked(1);
    std::unique_ptr<CVxParts> clone(part->Clone());
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CVxParts));
    ExpectPoints(*clone, {{1, 2}, {3, 4}});
    EXPECT_NE(clone->GetPoints(), part->GetPoints());
    EXPECT_EQ(clone->ownerList, list);
    EXPECT_EQ(clone->parentGroup, nullptr);
    EXPECT_EQ(clone->noPrint, 1);
    EXPECT_EQ(clone->transparency, 11);
    EXPECT_EQ(clone->edgeBlur, 4);
    EXPECT_EQ(clone->extraValue, 7);
    EXPECT_EQ(clone->IsLocked(), 1);
}

TEST(VxParts, EndingAnInPlaceEditClearsItsActiveWord) {
    CVxParts part;
    InPlaceEditRecord record{5, 1};
    EXPECT_EQ(part.EndInPlaceEdit(&record), &record);
    EXPECT_EQ(record.owner, 5);
    EXPECT_EQ(record.active, 0);
}
