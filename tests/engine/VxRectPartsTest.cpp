/*
 * Checks the two-corner frame part, which keeps its unturned corners, an angle and flip bits apart
 * from each other. Frame builds one and refreshes its draw points; ExpectFrame then compares the
 * stored, unturned corners, so a turn about the frame's own centre shows up in the angle alone.
 * The edit environment decides whether a turned frame offers eight handles or four, and with that
 * how it scales. The archive tests append angle and flips to the fields of the base part.
 */
#include "engine/VxRectParts.h"

#include "ArchiveBytes.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchiveException.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An environment that edits parts as a whole, so turned frames are not freely editable.
class WholePartEnv : public CVxEventDefine {
public:
    // Answering 0 for any part switches a turned frame to four handles and uniform scaling. The
    // base class CVxEventDefine, used at the end of the handle test, gives eight handles again.
    int IsPointEditMode(CVxParts* /*part*/) override { return 0; }
};

class FoldingPart : public CVxRectParts {
public:
    using CVxRectParts::FlipWithFold;
    using CVxRectParts::RotateFrameAboutCentre;
};

template <typename Part = CVxRectParts>
std::unique_ptr<Part> Frame(double l, double t, double r, double b) {
    auto part = std::make_unique<Part>();
    const DPoint pts[2] = {{l, t}, {r, b}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

void ExpectFrame(CVxParts& part, DRect expected) {
    const DPoint* p = part.GetPoints();
    ASSERT_EQ(part.GetPointCount(), 2);
    EXPECT_NEAR(p[0].x, expected.left, 1e-9);
    EXPECT_NEAR(p[0].y, expected.top, 1e-9);
    EXPECT_NEAR(p[1].x, expected.right, 1e-9);
    EXPECT_NEAR(p[1].y, expected.bottom, 1e-9);
}

void ExpectNear(DPoint actual, DPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

} // namespace

TEST(VxRectParts, AnglesAreFoldedIntoOneTurn) {
    const struct {
        double in;
        double stored;
    } cases[] = {{-90, 270}, {360, 0}, {450, 90}, {45, 45}};
    for (const auto& c : cases) {
        CVxRectParts part;
        part.SetAngle(c.in);
        EXPECT_DOUBLE_EQ(part.GetAngle(), c.stored) << c.in;
    }
}

// One AddPoint is enough for a frame of two corners. The drag of handle 4 then sets the size to
// the drag vector itself: the right edge lands on 100 + 50 = 150, not one unit further.
TEST(VxRectParts, CreationDragGrowsTheOneUnitFrameToTheDragVector) {
    CVxRectParts part;
    part.AddPoint(100, 100);
    part.ResizeByHandle(nullptr, 4, 50, 30);
    ExpectFrame(part, {100, 100, 150, 130});
}

TEST(VxRectParts, HandleDragsResizeAboutTheOppositeCorner) {
    // Handle 4 is the bottom right corner, 3 the right edge, 5 the bottom edge, 6 the bottom left
    // and 0 the top left. Dragging handle 0 by 150 puts the left side at 150, past the right side
    // at 100, and the two are swapped so that left stays the smaller.
    const struct {
        int handle;
        double dx, dy;
        DRect expected;
    } cases[] = {
        {4, 10, 10, {0, 0, 110, 60}},
        {5, 10, 10, {0, 0, 100, 60}}, // edge handle: one side only
        {3, 10, 10, {0, 0, 110, 50}},
        {0, 150, 0, {100, 0, 150, 50}}, // across the opposite side, re-ordered
        {6, -10, 10, {-10, 0, 100, 60}},
        {8, 10, 10, {0, 0, 100, 50}},  // not a handle: ignored
        {-1, 10, 10, {0, 0, 100, 50}}, // not a handle: ignored
    };
    for (const auto& c : cases) {
        auto part = Frame(0, 0, 100, 50);
        part->ResizeByHandle(nullptr, c.handle, c.dx, c.dy);
        SCOPED_TRACE(c.handle);
        ExpectFrame(*part, c.expected);
    }
}

TEST(VxRectParts, AFrameWithoutWidthKeepsItWhenResized) {
    auto part = Frame(10, 0, 10, 50);
    // The sideways drag of 20 is dropped because the width is 0, while the height still grows from
    // 50 to 60.
    part->ResizeByHandle(nullptr, 4, 20, 10);
    ExpectFrame(*part, {10, 0, 10, 60});
}

TEST(VxRectParts, TurnedFramesEditedAsAWholeShowFourHandlesAndScaleUniformly) {
    WholePartEnv env;
    auto part = Frame(0, 0, 100, 50);
    part->SetAngle(90);
    EXPECT_TRUE(part->IsRotated());
    EXPECT_EQ(part->GetHandleCount(&env), 4);
    // The turned frame covers (25, -25)-(75, 75); the handles sit on that box's corners.
    const DPoint expected[4] = {{25, -25}, {75, -25}, {75, 75}, {25, 75}};
    for (int i = 0; i < 4; ++i) {
        DPoint p;
        part->GetHandlePoint(&p, &env, i);
        ExpectNear(p, expected[i]);
    }
    DPoint opposite;
    // With four handles the opposite one is two steps on, so 1 pairs with 3.
    part->GetOppositeHandlePoint(&opposite, &env, 1);
    ExpectNear(opposite, expected[3]);

    // The factors 2 and 3 come out as 2 on both axes, because a turned frame stretched unevenly
    // would no longer be a rectangle. The centre (50, 25) lies (25, 50) from the fixed point (25,
    // -25); doubled, that gives (75, 75).
    part->ScaleAbout(&env, 2, 3, 25, -25);
    ExpectFrame(*part, {-25, 25, 175, 125}); // 200 x 100 about the new centre (75, 75)

    CVxEventDefine pointEnv; // point by point: freely editable again
    EXPECT_EQ(part->GetHandleCount(&pointEnv), 8);
}

TEST(VxRectParts, RotationTurnsTheDrawnFrameAboutItsCentreOrAPivot) {
    auto part = Frame(0, 0, 100, 50);
    part->RotateBy(90, nullptr);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 90);
    ExpectFrame(*part, {0, 0, 100, 50});

    part = Frame(0, 0, 100, 50);
    const DPoint pivot{0, 0};
    // The angle changes and the stored corners are shifted with the centre, without being turned:
    // half the size, 50 by 25, is laid around the new centre.
    part->RotateBy(90, &pivot);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 90);
    // The centre (50, 25) goes a quarter turn counter-clockwise about the origin: (25, -50).
    ExpectFrame(*part, {-25, -75, 75, -25});
}

TEST(VxRectParts, FlipsToggleBitsAndOnlyTheFoldRuleUndoesAHalfTurn) {
    auto part = Frame<FoldingPart>(0, 0, 10, 10);
    part->SetAngle(180);
    part->Flip(nullptr, 1);
    part->Flip(nullptr, 0);
    EXPECT_EQ(part->GetFlips(), 3);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 180);

    part->SetFlips(0);
    part->FlipWithFold(1);
    EXPECT_EQ(part->GetFlips(), 1);
    // The second mirror would give flips 3, which equals a half turn. Together with the stored 180
    // that makes a full turn, so both are reset to 0.
    part->FlipWithFold(0);
    EXPECT_EQ(part->GetFlips(), 0);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 0);
}

TEST(VxRectParts, AFrameMirroredOnceTurnsTheOtherWayAndAMirroredHalfTurnFoldsAway) {
    // One flip bit reverses the turn, 30 - 20 = 10, and two cancel out, 30 + 20 = 50. Below zero
    // the angle wraps, 10 - 20 = 350. In the last row 90 + 90 reaches 180 with both bits set,
    // which folds to angle 0 and flips 0; at 50 the bits stay.
    const struct {
        short flips;
        double angle;
        double turn;
        double angleAfter;
        short flipsAfter;
    } cases[] = {
        {0, 30, 20, 50, 0}, {1, 30, 20, 10, 1},  {2, 30, 20, 10, 2},
        {3, 30, 20, 50, 3}, {1, 10, 20, 350, 1}, {3, 90, 90, 0, 0},
    };
    for (const auto& c : cases) {
        auto part = Frame<FoldingPart>(0, 0, 100, 50);
        part->SetAngle(c.angle);
        part->SetFlips(c.flips);
        part->RotateFrameAboutCentre(nullptr, c.turn, nullptr);
        EXPECT_NEAR(part->GetAngle(), c.angleAfter, 1e-9) << c.flips << " " << c.angle;
        EXPECT_EQ(part->GetFlips(), c.flipsAfter) << c.flips << " " << c.angle;
        // Turning about its own centre leaves the unturned frame where it was.
        ExpectFrame(*part, {0, 0, 100, 50});
    }

    auto locked = Frame<FoldingPart>(0, 0, 100, 50);
    locked->SetLocked(1);
    EXPECT_EQ(locked->RotateFrameAboutCentre(nullptr, 45, nullptr), 0);
    EXPECT_EQ(locked->GetAngle(), 0);
}

TEST(VxRectParts, LockedFramesIgnoreEditsButStillScale) {
    auto part = Frame(0, 0, 100, 50);
    part->SetLocked(1);
    part->ResizeByHandle(nullptr, 4, 10, 10);
    part->RotateBy(30, nullptr);
    part->SetAngle(30);
    part->Flip(nullptr, 1);
    ExpectFrame(*part, {0, 0, 100, 50});
    EXPECT_EQ(part->GetAngle(), 0);
    EXPECT_EQ(part->GetFlips(), 0);
    // Scaling gets through the lock here, unlike in the plain CVxParts, which refuses it too.
    part->ScaleAbout(nullptr, 2, 2, 0, 0);
    ExpectFrame(*part, {0, 0, 200, 100});
}

TEST(VxRectParts, StandardRatioSquaresTheFrameInItsOwnAxesAboutItsFirstCornerUnlessLocked) {
    const struct {
        double angle;
        int locked;
        double side; // of the square, 0 when the frame stays as it was
    } cases[] = {{0, 0, 10}, {90, 0, 10}, {30, 0, 10}, {30, 1, 0}, {90, 1, 0}};
    for (const auto& c : cases) {
        auto part = Frame(0, 0, 40, 10);
        part->SetAngle(c.angle);
        // The lock must come after SetAngle, which a locked frame ignores; the other way round the
        // locked rows would keep angle 0.
        part->SetLocked(c.locked);
        DPoint before[4];
        part->GetFrameCorners(before, 0.0);
        part->RestoreStandardRatio();
        const DPoint* p = part->GetPoints();
        // Only the size is compared, since squaring moves the centre and the stored corners of a
        // turned frame shift to hold its first turned corner in place.
        EXPECT_NEAR(p[1].x - p[0].x, c.side ? c.side : 40, 1e-9) << c.angle << " " << c.locked;
        EXPECT_NEAR(p[1].y - p[0].y, 10, 1e-9) << c.angle << " " << c.locked;
        EXPECT_DOUBLE_EQ(part->GetAngle(), c.angle);
        DPoint after[4];
        part->GetFrameCorners(after, 0.0);
        ExpectNear(after[0], before[0]);
    }
    auto unturned = Frame(0, 0, 40, 10);
    unturned->RestoreStandardRatio();
    ExpectFrame(*unturned, {0, 0, 10, 10});
}

TEST(VxRectParts, ArchiveKeepsPointsAngleAndFlipsAndRebuildsTheDrawPoints) {
    auto part = Frame(-5, 10, 95, 60);
    part->SetAngle(30);
    part->SetFlips(2);
    const std::string bytes = StoreToBytes([&](CArchive& ar) { part->Serialize(ar); });
    EXPECT_EQ(bytes.size(), 58u + 8 + 2);

    CVxRectParts read;
    LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ExpectFrame(read, {-5, 10, 95, 60});
    EXPECT_DOUBLE_EQ(read.GetAngle(), 30);
    EXPECT_EQ(read.GetFlips(), 2);
    // The draw points are not in the archive, whose extra 10 bytes are angle and flips. The
    // source's are refreshed first so that both sides come from the same calculation and can be
    // compared exactly.
    part->UpdateDrawPoints();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read.GetDrawPoints()[i].x, part->GetDrawPoints()[i].x);
        EXPECT_EQ(read.GetDrawPoints()[i].y, part->GetDrawPoints()[i].y);
    }
}

TEST(VxRectParts, AFrameStoredWithOtherThanTwoPointsIsRejected) {
    CVxParts polyline;
    const DPoint pts[3] = {{0, 0}, {1, 1}, {2, 2}};
    polyline.SetPoints(pts, 3);
    // Imitates a frame's archive, base fields followed by angle and flips, so that the point count
    // of 3 is the one thing wrong with it.
    const std::string bytes = StoreToBytes([&](CArchive& ar) {
        polyline.Serialize(ar);
        ar << 0.0 << static_cast<short>(0);
    });
    CVxRectParts read;
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); }),
                 CArchiveException);
    EXPECT_EQ(read.GetPointCount(), 0);
}

TEST(VxRectParts, AStoredAngleOutsideTheCircleIsFoldedIntoIt) {
    const struct {
        double stored;
        double read;
    } cases[] = {{390.0, 30.0}, {-30.0, 330.0}, {-7.2329059722977908e+307, -1}};
    // 390 - 360 = 30 and -30 + 360 = 330. The last angle is so large that adding 360 does not
    // change it, so stepping by full turns would never end. Its -1 means that no exact result is
    // expected, just one within the range and finite corners.
    for (const auto& c : cases) {
        CVxParts frame;
        const DPoint pts[2] = {{-10, 0}, {90, 50}};
        frame.SetPoints(pts, 2);
        const std::string bytes = StoreToBytes([&](CArchive& ar) {
            frame.Serialize(ar);
            ar << c.stored << static_cast<short>(0);
        });
        CVxRectParts read;
        LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        const double angle = read.GetAngle();
        EXPECT_TRUE(angle >= 0.0 && angle < 360.0) << c.stored;
        if (c.read >= 0) {
            EXPECT_NEAR(angle, c.read, 1e-9) << c.stored;
        }
        DPoint corners[4];
        read.GetFrameCorners(corners, 0.0);
        for (const DPoint& p : corners) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.stored;
        }
    }
}

TEST(VxRectParts, CloneKeepsTheTurnedFrame) {
    auto part = Frame(0, 0, 100, 50);
    part->SetAngle(45);
    part->SetFlips(1);
    std::unique_ptr<CVxParts> clone(part->Clone());
    ASSERT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CVxRectParts));
    EXPECT_DOUBLE_EQ(clone->GetAngle(), 45);
    // The cast relies on the ASSERT_EQ above, which stops the test if the clone is of another
    // class.
    EXPECT_EQ(static_cast<CVxRectParts*>(clone.get())->GetFlips(), 1);
    ExpectNear(clone->GetDrawPoints()[0], part->GetDrawPoints()[0]);
}
