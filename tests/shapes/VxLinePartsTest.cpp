/*
 * Drives a two-point line through turning, painting, parameter exchange, storing, drawing and hit
 * testing, with a fresh line in each test. Expected values are worked out by hand from simple
 * endpoints such as (0, 0) and (100, 0). Drawing is checked by reading single pixels of a memory
 * canvas that starts white, and storing by loading the bytes again under a chosen file version.
 */
#include "shapes/VxLineParts.h"

#include "ShapeTestSupport.h"
#include "engine/VxEventDefine.h"
#include "platform/gdi/CRgn.h"

#include <gtest/gtest.h>

TEST(VxLineParts, SetAngleTurnsTheLineAboutItsCentre) {
    auto line = PartWithPoints<CVxLineParts>({0, 0}, {100, 0});
    ASSERT_EQ(line->SetAngle(90.0), 1);
    const DPoint* p = line->GetPoints();
    EXPECT_NEAR(p[0].x, 50.0, 1e-9);
    EXPECT_NEAR(p[1].x, 50.0, 1e-9);
    // The absolute value leaves the direction of the turn open: either end may be the upper one,
    // as long as the length stays 100 and the middle stays at (50, 0).
    EXPECT_NEAR(std::abs(p[1].y - p[0].y), 100.0, 1e-9);
    EXPECT_NEAR((p[0].y + p[1].y) / 2.0, 0.0, 1e-9);
    EXPECT_NEAR(line->GetAngle(), 90.0, 1e-9);

    // A locked line answers 0 and keeps its angle, so a caller can tell a refusal from a turn.
    line->SetLocked(1);
    EXPECT_EQ(line->SetAngle(0.0), 0);
    EXPECT_NEAR(line->GetAngle(), 90.0, 1e-9);
}

TEST(VxLineParts, PaintAreaMakesRoomForPenArrowsAndShadow) {
    const struct {
        const char* name;
        double width;
        int ends;
        int sizeKind;
        int shadow;
        double expected; // margin around the points' box
    } cases[] = {
        {"thin line takes the asked margin", 0.0, 0, 1, 0, 5.0},
        {"wide pen", 20.0, 0, 1, 0, 12.0},
        {"arrow of size kind 1 is twice the larger of width and 5", 0.0, 2, 1, 0, 10.0},
        {"arrow of size kind 2 is three times", 10.0, 1, 2, 0, 36.0},
        {"shadow of 10 percent on a 100 long line", 0.0, 0, 1, 1, 10.0},
    };
    for (const auto& c : cases) {
        auto line = PartWithPoints<CVxLineParts>({0, 0}, {100, 0});
        line->m_line.width = c.width;
        line->m_arrow.ends = c.ends;
        line->m_arrow.sizeKind = c.sizeKind;
        line->m_shadow = c.shadow;
        DPoint corners[4];
        line->GetPaintCorners(corners, 5.0);
        // The points' box is flat, from (0, 0) to (100, 0), so corner 0 has x = -margin and corner
        // 2 has y = +margin. The shadow case expects 10 in y too, although a level line's shadow
        // moves only sideways: the margin is the same on both axes.
        EXPECT_NEAR(corners[0].x, -c.expected, 1e-9) << c.name;
        EXPECT_NEAR(corners[2].y, c.expected, 1e-9) << c.name;
    }
}

TEST(VxLineParts, OnlyLineArrowColourMapAndShadowFillAreExchanged) {
    CVxLineParts line;
    LineAttr l;
    l.colour = RGB(1, 2, 3);
    EXPECT_EQ(line.SetParam(20, &l, 0), 1);
    FillAttr shadow;
    shadow.colour1 = RGB(9, 9, 9);
    EXPECT_EQ(line.SetParam(65, &shadow, 0), 1);
    EXPECT_EQ(line.m_shadowFill.colour1, RGB(9, 9, 9));
    EXPECT_EQ(line.m_line.colour, RGB(1, 2, 3));
    FillAttr out;
    // The shadow fill can be set under 65 but not fetched: GetParam answers 0 for the same number.
    EXPECT_EQ(line.GetParam(65, &out, 0), 0);
    EXPECT_EQ(line.SetParam(10, &shadow, 0), 0);
    SectorGeometry g;
    EXPECT_EQ(line.SetParam(40, &g, 0), 0);
    // Each pair is an old colour and its replacement. The second pair matches the shadow's colour
    // on purpose, to prove that the map passes it by.
    const ColourMap map{{static_cast<int>(RGB(1, 2, 3)), static_cast<int>(RGB(4, 5, 6))},
                        {static_cast<int>(RGB(9, 9, 9)), 0}};
    EXPECT_EQ(line.SetParam(13, &map, 0), 1);
    EXPECT_EQ(line.m_line.colour, RGB(4, 5, 6));
    EXPECT_EQ(line.m_shadowFill.colour1, RGB(9, 9, 9)) << "the shadow keeps its colour";
}

TEST(VxLineParts, ShadowFieldsTravelOnlyInFilesNewerThan0x310) {
    auto line = PartWithPoints<CVxLineParts>({1, 2}, {30, 40});
    line->m_line.colour = RGB(200, 0, 0);
    line->m_arrow.ends = 3;
    line->m_shadow = 1;
    // The values differ from the defaults checked further down, so a field left out of the file
    // would show.
    line->m_shadowX = -7;
    line->m_shadowY = 22;
    line->m_shadowSoft = 4;
    line->m_shadowLink = 1;
    line->m_shadowFill.colour1 = RGB(0, 0, 99);
    const std::string bytes = StorePart(*line);

    auto newer = LoadPart<CVxLineParts>(bytes, 0x311);
    EXPECT_EQ(newer->m_shadow, 1);
    EXPECT_EQ(newer->m_shadowX, -7);
    EXPECT_EQ(newer->m_shadowY, 22);
    EXPECT_EQ(newer->m_shadowSoft, 4);
    EXPECT_EQ(newer->m_shadowLink, 1);
    EXPECT_EQ(newer->m_shadowFill.colour1, RGB(0, 0, 99));
    EXPECT_EQ(newer->m_arrow.ends, 3);
    EXPECT_EQ(StorePart(*newer), bytes);

    // An older file ends after the arrow record.
    const std::string older = bytes.substr(0, bytes.size() - ShadowBlockSize());
    // 0x310 is the last version without the block and 0x311 the first with it; testing both sides
    // of the limit catches a comparison that is off by one.
    for (int version : {0x30F, 0x310}) {
        auto old = LoadPart<CVxLineParts>(older, version);
        EXPECT_EQ(old->m_shadow, 0) << version;
        EXPECT_EQ(old->m_shadowX, 10);
        EXPECT_EQ(old->m_shadowY, 10);
        EXPECT_EQ(old->m_shadowFill.type, 1);
        EXPECT_EQ(old->m_shadowFill.gradient.colours[1], 0x0080FFu);
        EXPECT_EQ(old->m_line.colour, RGB(200, 0, 0));
    }
}

TEST(VxLineParts, ShadowOfALevelLineHasNoVerticalOffset) {
    MemoryCanvas canvas(200, 60);
    auto line = PartWithPoints<CVxLineParts>({20, 20}, {120, 20});
    line->m_line.width = 1.0;
    line->m_shadow = 1;
    // Offsets are percentages: 50 of the 100 long line moves the shadow from x 20..120 to 70..170,
    // so x 150 is reached by the shadow alone. The line's height is 0, and half of that leaves the
    // shadow at y 20.
    line->m_shadowX = 50;
    line->m_shadowY = 50;
    line->m_shadowFill.colour1 = RGB(255, 0, 0);
    line->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(150, 20), RGB(255, 0, 0)) << "shifted by half the length";
    EXPECT_EQ(canvas.At(60, 20), RGB(0, 0, 0)) << "the line over its shadow";
    EXPECT_EQ(canvas.At(150, 30), RGB(255, 255, 255));
    EXPECT_EQ(line->m_line.colour, RGB(0, 0, 0)) << "the line colour is put back";
}

TEST(VxLineParts, HiddenLineIsPrintedButNotShown) {
    MemoryCanvas canvas(100, 40);
    auto line = PartWithPoints<CVxLineParts>({10, 20}, {90, 20});
    line->SetVisible(0);
    // With the shadow on, the empty canvas also proves that a hidden line casts none.
    line->m_shadow = 1;
    line->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(CountOther(canvas, 0xFFFFFF), 0);
    canvas.dc.SetPrinting(TRUE);
    line->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(50, 20), RGB(0, 0, 0));
}

TEST(VxLineParts, HitRegionLiesAlongTheTurnedLine) {
    class Env : public CVxEventDefine {
    public:
        // Handles of 4 by 4 give the region a known, narrow width.
        DPoint* GetHandleSize(DPoint* out, CVxParts*) override {
            *out = DPoint{4, 4};
            return out;
        }
    } env;
    auto line = PartWithPoints<CVxLineParts>({0, 0}, {100, 100});
    CRgn region;
    ASSERT_TRUE(line->CreateRegion(&region, &env, FALSE));
    EXPECT_TRUE(region.PtInRegion(50, 50));
    EXPECT_TRUE(region.PtInRegion(98, 98));
    // This point is inside the box of the two ends but about 57 units away from the diagonal.
    EXPECT_FALSE(region.PtInRegion(90, 10)) << "a diagonal band, not the bounding box";
}

TEST(VxLineParts, CreationStartsWithBothPointsAtThePress) {
    CVxLineParts line;
    // One call on an empty line yields two points, so the line is complete at once; its length is
    // 0 and its angle must still be a plain 0.
    line.AddPoint(12.5, -3.0);
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.GetPoints()[0].x, 12.5);
    EXPECT_EQ(line.GetPoints()[1].y, -3.0);
    EXPECT_EQ(line.GetAngle(), 0.0);
}

TEST(VxLineParts, SoftTransparentLineShowsHalfToned) {
    MemoryCanvas canvas(120, 60);
    auto line = PartWithPoints<CVxLineParts>({10, 30}, {110, 30});
    line->m_line.width = 6.0;
    line->transparency = 50;
    line->Draw(&canvas.dc, nullptr);
    // Black at 50 percent over white gives about 128. The pixel is in the middle of the 6 wide
    // pen, away from its soft edges.
    EXPECT_NEAR(GetRValue(canvas.At(60, 30)), 128, 3);
    EXPECT_EQ(canvas.At(60, 10), RGB(255, 255, 255));
}
