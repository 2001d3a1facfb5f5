/*
 * Tests the figures that share one class and differ by m_kind: their vertices, flips, creation by
 * clicks, handles, parameters, storing and drawing. Each figure starts from a box of two corner
 * points, and m_geometry holds what the kind needs beyond it, with directions and radii kept
 * relative to the box. Several tests rely on numbers that callers pass in, such as flip 0 for
 * vertical and 1 for horizontal, or handle 8 for the corner radius.
 */
#include "shapes/VxFigParts.h"

#include "ShapeTestSupport.h"
#include "engine/VxEventDefine.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CVxFigParts> Figure(int kind, DRect box) {
    auto fig = PartWithPoints<CVxFigParts>({box.left, box.top}, {box.right, box.bottom});
    fig->m_kind = kind;
    return fig;
}

} // namespace

TEST(VxFigParts, StarHasTwiceTheCornersWithInnerVerticesAtTheRatio) {
    auto fig = Figure(CVxFigParts::kPolygon, {0, 0, 200, 200});
    fig->m_geometry.count = 5;
    fig->m_geometry.value = 1;
    fig->m_geometry.ratio = 38.0;
    // A star needs room for two vertices per corner: count 5 writes 10 points.
    DPoint pts[10];
    const int n = fig->MakePolygonPoints(pts, 0, 0, 200, 200, 0.0, DPoint{100, 100});
    ASSERT_EQ(n, 10);
    EXPECT_EQ(pts[0].x, 100.0);
    EXPECT_EQ(pts[0].y, 0.0);
    // Even indices are the tips and odd ones the inner vertices. The radius is 100, so a ratio of
    // 38 percent puts them 38 from the centre.
    for (int i = 1; i < n; i += 2) {
        const double r = std::hypot(pts[i].x - 100.0, pts[i].y - 100.0);
        EXPECT_NEAR(r, 38.0, 1.5) << i;
    }
    EXPECT_GT(pts[2].x, 100.0) << "clockwise on screen";
}

TEST(VxFigParts, VerticalFlipTurnsAnUprightPolygonOverAndMirrorsATurnedOne) {
    auto upright = Figure(CVxFigParts::kPolygon, {0, 0, 100, 100});
    // At angle 0 the flip leaves the angle alone and turns the vertices instead, which shows only
    // in the points made afterwards.
    upright->Flip(nullptr, 0);
    DPoint pts[10];
    upright->MakePolygonPoints(pts, 0, 0, 100, 100, upright->GetAngle(), DPoint{50, 50});
    EXPECT_EQ(upright->GetAngle(), 0.0);
    EXPECT_NEAR(pts[0].x, 50.0, 1e-6);
    EXPECT_NEAR(pts[0].y, 100.0, 1e-6) << "vertex 0 at the bottom";

    auto turned = Figure(CVxFigParts::kPolygon, {0, 0, 100, 100});
    turned->SetAngle(30.0);
    turned->Flip(nullptr, 0);
    // A turned polygon is mirrored through its angle, 180 - 30 = 150. Turning its vertices over as
    // well would flip it twice, hence the comparison with an unflipped figure at 150.
    EXPECT_DOUBLE_EQ(turned->GetAngle(), 150.0);
    auto plain = Figure(CVxFigParts::kPolygon, {0, 0, 100, 100});
    DPoint same[10];
    turned->MakePolygonPoints(pts, 0, 0, 100, 100, 150.0, DPoint{50, 50});
    plain->MakePolygonPoints(same, 0, 0, 100, 100, 150.0, DPoint{50, 50});
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(pts[i].x, same[i].x, 1e-9) << "not turned upside down";
        EXPECT_NEAR(pts[i].y, same[i].y, 1e-9);
    }
}

TEST(VxFigParts, FlippingAFanTwiceGivesItBack) {
    auto fan = Figure(CVxFigParts::kFan, {0, 0, 100, 50});
    fan->m_geometry.point2 = {1000, 0};
    fan->m_geometry.point3 = {0, 1000};
    fan->m_arrow.ends = 1;
    fan->Flip(nullptr, 1);
    // Mirroring reverses the sweep, so start and end trade places: the old end (0, 1000) mirrors
    // to itself and becomes the start, and the old start becomes the end at (-1000, 0). The arrow
    // bit moves with its end, from 1 to 2.
    EXPECT_EQ(fan->m_geometry.point2.x, 0.0);
    EXPECT_EQ(fan->m_geometry.point3.x, -1000.0);
    EXPECT_EQ(fan->m_arrow.ends, 2);
    fan->Flip(nullptr, 1);
    EXPECT_EQ(fan->m_geometry.point2.x, 1000.0);
    EXPECT_EQ(fan->m_geometry.point3.y, 1000.0);
    EXPECT_EQ(fan->m_arrow.ends, 1);
}

TEST(VxFigParts, ToggleVariantCyclesOnlyTheSectorKinds) {
    const struct {
        int from;
        int to;
    } cases[] = {{4, 5}, {5, 6}, {6, 4}, {1, 1}, {3, 3}};
    // Kinds 4, 5 and 6 form a ring, so three toggles give the first one back; other kinds stay as
    // they are.
    for (const auto& c : cases) {
        CVxFigParts fig;
        fig.m_kind = c.from;
        fig.ToggleVariant();
        EXPECT_EQ(fig.m_kind, c.to) << c.from;
    }
}

TEST(VxFigParts, SomeParametersAreTakenButNotGiven) {
    CVxFigParts fig;
    ArrowAttr arrow;
    SectorGeometry geometry;
    FillAttr fill;
    for (int id : {30, 40, 65}) {
        // The id decides which record the untyped pointer must point to, so the two have to be
        // chosen together.
        void* value = id == 30   ? static_cast<void*>(&arrow)
                      : id == 40 ? static_cast<void*>(&geometry)
                                 : static_cast<void*>(&fill);
        EXPECT_EQ(fig.SetParam(id, value, 0), 1) << id;
        EXPECT_EQ(fig.GetParam(id, value, 0), 0) << id;
    }
    fig.m_fill.type = 3;
    fig.m_fill.colour2 = RGB(1, 2, 3);
    int kind = 0;
    EXPECT_EQ(fig.GetParam(11, &kind, 0), 1);
    EXPECT_EQ(kind, 3);
    // The value goes both ways for id 12: the colour's index on the way in, the colour on the way
    // out. Index 1 is colour2, and index 2 is refused because a fill has two colours.
    int slot = 1;
    EXPECT_EQ(fig.GetParam(12, &slot, 0), 1);
    EXPECT_EQ(static_cast<COLORREF>(slot), RGB(1, 2, 3));
    slot = 2;
    EXPECT_EQ(fig.GetParam(12, &slot, 0), 0);
}

TEST(VxFigParts, SectorIsMadeInThreeClicks) {
    CVxEventDefine env;
    auto fan = Figure(CVxFigParts::kFan, {0, 0, 100, 100});
    EXPECT_TRUE(fan->NeedsMoreClicks(nullptr)) << "the frame asks for the start";
    // The click is turned into a direction from the centre (50, 50), scaled to a length of 1000:
    // (50, 0) becomes (1000, 0).
    fan->AddPoint(100, 50);
    EXPECT_EQ(fan->m_geometry.point2.x, 1000.0);
    EXPECT_EQ(fan->m_geometry.point2.y, 0.0);
    EXPECT_EQ(fan->GetPointCount(), 2) << "the start click leaves the frame alone";
    EXPECT_TRUE(fan->NeedsMoreClicks(&env)) << "then the end";
    // Handle -1 sets the end of the sector. A click on the centre has no direction to scale, so a
    // fixed one, (0, 100), is stored instead of a division by zero.
    fan->ResizeByHandle(nullptr, -1, 50, 50);
    EXPECT_EQ(fan->m_geometry.point3.x, 0.0) << "a click on the centre points down";
    EXPECT_EQ(fan->m_geometry.point3.y, 100.0);
    EXPECT_FALSE(fan->NeedsMoreClicks(&env));
    // Clears both directions, so the sector can be started over on the same frame.
    fan->ResetCreation();
    EXPECT_EQ(fan->m_geometry.point2.x, 0.0);
    EXPECT_EQ(fan->m_geometry.point3.y, 0.0);

    auto ellipse = Figure(CVxFigParts::kEllipse, {0, 0, 100, 100});
    EXPECT_FALSE(ellipse->NeedsMoreClicks(nullptr));
}

TEST(VxFigParts, RadiusHandleFollowsTheDragWithinTheBox) {
    CVxEventDefine env;
    auto fig = Figure(CVxFigParts::kRoundRect, {0, 0, 200, 100});
    EXPECT_EQ(fig->GetHandleCount(&env), 9);
    // Handles 0 to 7 belong to the frame. The radii are percentages of half the box: 50 of 100
    // across and 25 of 50 down both give 50.
    fig->ResizeByHandle(&env, 8, 50, 25);
    EXPECT_DOUBLE_EQ(fig->m_geometry.point1.x, 50.0);
    EXPECT_DOUBLE_EQ(fig->m_geometry.point1.y, 50.0);
    // Far outside the box, the radii stop at 100 and 0 percent, and the handle then sits at (100,
    // 0) instead of under the pointer.
    fig->ResizeByHandle(&env, 8, 500, -500);
    EXPECT_DOUBLE_EQ(fig->m_geometry.point1.x, 100.0);
    EXPECT_DOUBLE_EQ(fig->m_geometry.point1.y, 0.0);
    DPoint p;
    fig->GetHandlePoint(&p, &env, 8);
    EXPECT_DOUBLE_EQ(p.x, 100.0);
    EXPECT_DOUBLE_EQ(p.y, 0.0);
}

TEST(VxFigParts, FigureRoundTripsAndOlderFilesGetShadowDefaults) {
    auto fig = Figure(CVxFigParts::kPolygon, {-10, -20, 30, 40});
    fig->SetAngle(15.0);
    fig->m_fill.type = 3;
    fig->m_geometry.count = 7;
    fig->m_shadow = 1;
    fig->m_shadowX = 3;
    fig->m_shadowSoft = 9;
    const std::string bytes = StorePart(*fig);
    auto back = LoadPart<CVxFigParts>(bytes, 0x311);
    EXPECT_EQ(back->m_kind, CVxFigParts::kPolygon);
    EXPECT_EQ(back->m_geometry.count, 7);
    EXPECT_EQ(back->m_shadow, 1);
    EXPECT_EQ(back->m_shadowSoft, 9);
    EXPECT_DOUBLE_EQ(back->GetAngle(), 15.0);
    // Equal bytes after a second store also cover the fields not compared above.
    EXPECT_EQ(StorePart(*back), bytes);

    // Version 0x310 has no shadow block. Cutting it off gives such a file only because the block
    // comes last; fields stored after it would break this step.
    const std::string older = bytes.substr(0, bytes.size() - ShadowBlockSize());
    auto old = LoadPart<CVxFigParts>(older, 0x310);
    EXPECT_EQ(old->m_shadow, 0);
    EXPECT_EQ(old->m_shadowX, 10);
    EXPECT_EQ(old->m_shadowY, 10);
    EXPECT_EQ(old->m_geometry.count, 7);
}

// Shadow offsets are percentages of the part's size; far-off ones read from a damaged file
// would widen the painted area past the integers, and are brought back to ten times the size.
TEST(VxFigParts, FarOffShadowOffsetsAreBoundedWhenRead) {
    // One pair inside the bounds, one exactly on them, which must stay, and one far beyond, which
    // is cut to the nearest bound with its sign kept.
    const struct {
        int x, y, readX, readY;
    } cases[] = {
        {-50, 50, -50, 50},
        {1000, -1000, 1000, -1000},
        {1513917530, -1940243316, 1000, -1000},
    };
    for (const auto& c : cases) {
        auto fig = Figure(CVxFigParts::kRectangle, {0, 0, 2, 2});
        fig->m_shadow = 1;
        fig->m_shadowX = c.x;
        fig->m_shadowY = c.y;
        auto back = LoadPart<CVxFigParts>(StorePart(*fig), 0x311);
        EXPECT_EQ(back->m_shadowX, c.readX) << c.x;
        EXPECT_EQ(back->m_shadowY, c.readY) << c.y;
    }
}

TEST(VxFigParts, FlatFrameAnswersTheLowestHandleUnderThePoint) {
    class Env : public CVxEventDefine {
    public:
        // Every handle gets the same rectangle around (0, 0), so all of them are hit and the order
        // of the search alone decides the answer.
        DRect* GetHandleRect(DRect* out, CVxParts*, int) override {
            *out = DRect{-100, -100, 100, 100};
            return out;
        }
    } env;
    auto flat = Figure(CVxFigParts::kRectangle, {0, 0, 50, 0});
    int handle = -1;
    ASSERT_EQ(flat->HitTestShapeHandle(0, 0, &handle, &env), 1);
    EXPECT_EQ(handle, 0);
    auto tall = Figure(CVxFigParts::kRectangle, {0, 0, 50, 50});
    // With some height the search answers the highest handle instead, so a handle beyond the
    // frame's own wins over the frame handles it covers.
    ASSERT_EQ(tall->HitTestShapeHandle(0, 0, &handle, &env), 1);
    EXPECT_EQ(handle, tall->GetHandleCount(&env) - 1);
    // A locked part offers no handle, even under the same point.
    tall->SetLocked(1);
    EXPECT_EQ(tall->HitTestShapeHandle(0, 0, &handle, &env), 0);
}

TEST(VxFigParts, DrawingLeavesColoursAndPictureAsTheyWere) {
    MemoryCanvas canvas(120, 120);
    canvas.dc.SetPrinting(TRUE);
    auto fig = Figure(CVxFigParts::kEllipse, {10, 10, 100, 100});
    fig->m_fill.type = 1;
    fig->m_fill.colour1 = RGB(10, 200, 30);
    fig->m_line.colour = RGB(1, 2, 3);
    fig->m_shadow = 1;
    fig->m_shadowFill.colour1 = RGB(90, 90, 90);
    fig->Draw(&canvas.dc, nullptr);
    // The stored colours must outlast a printed draw with a shadow, since the same part can be
    // drawn or saved again afterwards.
    EXPECT_EQ(fig->m_fill.colour1, RGB(10, 200, 30));
    EXPECT_EQ(fig->m_line.colour, RGB(1, 2, 3));
    EXPECT_EQ(fig->GetFillImage(), nullptr);
    // The centre of the ellipse shows the fill and not the grey shadow, which lies beneath it.
    EXPECT_EQ(canvas.At(55, 55), RGB(10, 200, 30));
}
