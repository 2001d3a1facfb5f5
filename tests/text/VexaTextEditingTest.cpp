/*
 * Checks what editing does to a decorated text's frame, font and settings without drawing it.
 * Resizing, scaling, flipping and rotating are called with world distances, and the tests then
 * read the frame box, angle and decoration. A scaled font is kept as a size plus a percentage that
 * narrows or flattens it, so uneven scaling changes both. Whether a handle drag touches the font
 * at all depends on the adjust and m_layoutReady fields, which the helper sets to the state of a
 * finished text.
 */
#include "DecoratedTextFixture.h"
#include "engine/PartParams.h"

#include <gtest/gtest.h>

namespace {

// An auto-sized 12-point text fitted to its frame, as a tool leaves it.
std::unique_ptr<CVexaTextParts> AutoSized() {
    auto part = MakeText("ABC", 0, 0, 200, 50);
    part->m_character.adjust = 1;
    part->m_layoutReady = 1;
    return part;
}

} // namespace

TEST(VexaTextEditing, PlainTextHasAMiddleHandleUntilItsBoxGetsALine) {
    auto part = MakeText("字", 0, 0, 200, 50);
    EXPECT_EQ(part->GetHandleCount(nullptr), 9);
    part->m_frame.m_line.style = 1;
    // Handle 8, the ninth, is the one that bends the text. A line round the box takes it away, and
    // the arch brings it back although the line is still there.
    EXPECT_EQ(part->GetHandleCount(nullptr), 8);
    part->MakeArch();
    EXPECT_EQ(part->GetHandleCount(nullptr), 9) << "an arch is always archable";
}

TEST(VexaTextEditing, HandlesSitOnTheBoxWidenedByItsMargin) {
    auto part = MakeText("字", 0, 0, 200, 50);
    part->m_frameMargin = {10.0, 4.0};
    DPoint p;
    part->GetHandlePoint(&p, nullptr, 4);
    EXPECT_EQ(p.x, 200.0) << "no box, no margin";
    part->m_frame.m_fill.type = 1;
    part->GetHandlePoint(&p, nullptr, 4);
    EXPECT_EQ(p.x, 210.0);
    EXPECT_EQ(p.y, 60.0);
    // The margin widens the box equally on opposite sides, so the middle handle stays at the
    // frame's centre.
    part->GetHandlePoint(&p, nullptr, 8);
    EXPECT_EQ(p.x, 100.0);
    EXPECT_EQ(p.y, 25.0);
}

TEST(VexaTextEditing, DraggingAnAutoSizedFrameScalesTheFont) {
    struct Case {
        const char* name;
        int handle;
        double dx;
        double dy;
        int widthMode;
        int heightPercent;
    };
    for (const Case c :
         {Case{"corner", 4, 200.0, 25.0, 0, 0}, Case{"right edge", 3, 200.0, 0.0, 2, 50}}) {
        auto part = AutoSized();
        // The corner drag scales by 400 / 200 = 2 across and 75 / 50 = 1.5 down. The larger factor
        // wins and the letters keep their shape. The edge drag scales by 2 across only, so the
        // size doubles and a height of 50 percent keeps the letters as tall as before.
        part->ResizeByHandle(nullptr, c.handle, c.dx, c.dy);
        EXPECT_EQ(part->m_decoration.size, 240) << c.name;
        EXPECT_EQ(part->m_decoration.widthMode, c.widthMode) << c.name;
        if (c.widthMode == 2) {
            EXPECT_EQ(part->m_decoration.heightPercent, c.heightPercent) << c.name;
        }
    }
}

TEST(VexaTextEditing, FrameOfANewPartResizesWithoutScalingTheFont) {
    auto part = AutoSized();
    // While this is 0 the frame is still being pulled out for the first time, so the drag sets its
    // extent and the font stays at 120.
    part->m_layoutReady = 0;
    part->ResizeByHandle(nullptr, 4, 100.0, 50.0);
    EXPECT_EQ(part->m_decoration.size, 120);
    EXPECT_EQ(part->FrameBox().right, 300.0);
    EXPECT_EQ(part->FrameBox().bottom, 100.0);
}

TEST(VexaTextEditing, GroupScalingFlattensTheFontEvenWithoutAutoSize) {
    auto part = MakeText("AB", 0, 0, 200, 50);
    part->ScaleAbout(nullptr, 2.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(part->m_decoration.size, 240);
    EXPECT_EQ(part->m_decoration.widthMode, 2);
    EXPECT_EQ(part->m_decoration.heightPercent, 50);
    EXPECT_EQ(part->FrameBox().right, 400.0);

    part->ScaleAbout(nullptr, 1.0, 8.0, 0.0, 0.0);
    EXPECT_EQ(part->m_decoration.widthMode, 1) << "taller than wide";
    // Both calls add up. The letters are now 120 * 2 = 240 wide and 120 * 8 = 960 high, and 240 /
    // 960 gives 25 percent.
    EXPECT_EQ(part->m_decoration.widthPercent, 25);
}

TEST(VexaTextEditing, RotationTurnsMirroredTextTheOtherWayAndFoldsAHalfTurn) {
    auto part = MakeText("回", 0, 0, 200, 50);
    part->Flip(nullptr, 1);
    part->RotateBy(30.0, nullptr);
    // On a mirrored text a turn of 30 is subtracted and wrapped into the full circle: 360 - 30 =
    // 330.
    EXPECT_DOUBLE_EQ(part->GetAngle(), 330.0);

    auto both = MakeText("回", 0, 0, 200, 50);
    both->SetAngle(180.0);
    both->Flip(nullptr, 1);
    both->Flip(nullptr, 0);
    // Mirroring both ways equals a half turn. With the 180 already set that makes a full turn, so
    // the angle and both flip bits go back to 0.
    EXPECT_EQ(both->GetAngle(), 0.0);
    EXPECT_EQ(both->GetFlips() & 3, 0);

    both->SetLocked(1);
    both->RotateBy(45.0, nullptr);
    EXPECT_EQ(both->GetAngle(), 0.0) << "a locked part stays";
}

TEST(VexaTextEditing, AutoArchTurnsAboutTheOrigin) {
    auto part = MakeText("まる", -100, -300, 200, 40);
    part->m_autoArch = 1;
    part->ApplyAutoArch();
    part->RotateBy(90.0, nullptr);
    const DRect f = part->FrameBox();
    DPoint a{f.left + part->m_deformation.archCentreX, f.top + part->m_deformation.archCentreY};
    // The stored centre belongs to the unturned frame, so it must be rotated with the part before
    // it can be compared with the origin.
    part->RotateWithPart(a, false);
    EXPECT_NEAR(a.x, 0.0, 1e-9);
    EXPECT_NEAR(a.y, 0.0, 1e-9);
    DPoint c[4];
    part->GetFrameCorners(c, 0.0);
    // Opposite corners average to the frame's centre. It started 280 above the origin, and a
    // quarter turn anticlockwise takes it about as far to the left.
    EXPECT_LT((c[0].x + c[2].x) / 2.0, -200.0) << "the text went round to the left";
}

TEST(VexaTextEditing, ParametersReadAndSetTheTextSettings) {
    auto part = MakeText("設定", 0, 0, 200, 50);
    double size = 0;
    ASSERT_EQ(part->GetParam(kParamTextSize, &size, 0), 1);
    EXPECT_EQ(size, 120.0);

    const std::int32_t style[8] = {1, 0, 1, 1, 1, 0, 0, 1};
    ASSERT_EQ(part->SetParam(kParamTextStyle, style, 0), 1);
    EXPECT_EQ(part->m_decoration.style, 1) << "underline is not in the mask";
    EXPECT_EQ(part->m_decoration.shadowOn, 1);
    EXPECT_EQ(part->m_decoration.shadowOffsetX, 7);

    part->m_decoration.letterFill.type = 3;
    part->m_decoration.letterFill.stopCount = 2;
    // The stops are deliberately out of order: the one at position 0 has index 1. The colour must
    // go to the stop found by position, and the plain colour stays untouched.
    part->m_decoration.letterFill.stopPositions[1] = 0;
    part->m_decoration.letterFill.stopPositions[0] = 100;
    const COLORREF red = RGB(255, 0, 0);
    part->SetParam(kParamTextColour, &red, 0);
    EXPECT_EQ(part->m_decoration.letterFill.stopColours[1], red) << "the stop at 0";
    EXPECT_EQ(part->m_decoration.letterFill.colour1, RGB(0, 0, 0));

    const std::int32_t vertical = 1;
    part->SetParam(kParamVertical, &vertical, 0);
    EXPECT_EQ(part->m_character.direction, 0);
    EXPECT_EQ(part->FrameBox().right, 50.0) << "width and height exchanged";
    EXPECT_EQ(part->FrameBox().bottom, 200.0);

    FaceSubstitutionList pairs{{SJ("ＭＳ ゴシック"), 0, CString("IPAGothic"), 0}};
    part->SetParam(kParamFaceNames, &pairs, 0);
    EXPECT_STREQ(part->m_decoration.faceName, "IPAGothic");
    FaceNameRequest request;
    part->GetParam(kParamFaceNames, &request, 0);
    EXPECT_EQ(request.names.GetCount(), 1);

    int unknown = 0;
    // A parameter this part does not handle returns 0 in both directions.
    EXPECT_EQ(part->GetParam(kParamFill, &unknown, 0), 0);
    EXPECT_EQ(part->SetParam(kParamLine, &unknown, 0), 0);
}

TEST(VexaTextEditing, ClickCreatedTextFitsItsFrameToTheText) {
    auto part = MakeText("新しい", 50, 50, 10, 10);
    part->InitNewPart(nullptr);
    EXPECT_EQ(part->m_layoutReady, 1);
    // A 10 by 10 frame is too small for three characters, so a width above 60 shows that it was
    // fitted to the text.
    EXPECT_GT(part->FrameBox().right - part->FrameBox().left, 60.0);
}
