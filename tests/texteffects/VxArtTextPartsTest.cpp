/*
 * Exercises an art text part from the outside: gradient mirroring, attributes, face replacement,
 * handle drags, scaling, storage and restored proportions. The fixture measures, styles, places
 * and then initialises a part, and the tests read the outcome from its points, its style or its
 * stored bytes. A part keeps its own m_style and a copy in the effect it uses, looked up here in
 * m_henkei for envelope mode and in m_typeAlign otherwise, so a style change has to reach both.
 */
#include "texteffects/VxArtTextParts.h"

#include "ArtTextTestSupport.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/GdiTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// An editor that lets no part be edited freely.
class LockedEditor : public CVxEventDefine {
public:
    int IsPointEditMode(CVxParts* /*part*/) override { return 0; }
};

class ArtTextPartTest : public ::testing::Test {
protected:
    // Builds a part ready for use. The mode, scale and style are set before Remeasure and
    // ApplyStyle, which work from them, and the frame starts as a one-unit square at (100, 100)
    // before InitNewPart runs. Tests that scale or restore a part use that corner as the fixed
    // point.
    std::unique_ptr<CVxArtTextParts> Part(bool envelope, int shape, const char* text,
                                          std::uint16_t size = 120) {
        auto p = std::make_unique<CVxArtTextParts>();
        p->m_envelopeMode = envelope;
        p->m_scale = 254.0;
        p->m_style = ArtStyle(shape, text, size);
        p->Remeasure(&canvas.dc);
        p->ApplyStyle(&canvas.dc, FALSE);
        const DPoint corner[2] = {{100, 100}, {101, 101}};
        p->SetPoints(corner, 2);
        p->InitNewPart();
        return p;
    }

    static DRect Box(CVxArtTextParts& p) {
        DRect box;
        GetPointsBoundingBox(&box, p.GetPoints(), p.GetPointCount());
        return box;
    }

    // Serialize stores or loads depending on the archive's direction, so this and Load run the
    // same method. Comparing two results of Stored covers every stored field without naming them.
    static std::vector<BYTE> Stored(CVxArtTextParts& p) {
        return StoredBytes([&](CArchive& ar) { p.Serialize(ar); });
    }

    static void Load(CVxArtTextParts& p, std::vector<BYTE> bytes) {
        LoadBytes(std::move(bytes), [&](CArchive& ar) { p.Serialize(ar); });
    }

    MemoryCanvas canvas{500, 400};
};

TEST_F(ArtTextPartTest, AFlipMirrorsTheGradientOnlyWhileDrawing) {
    // From 30 degrees, flip 1 gives 180 - 30 = 150, flip 2 gives 360 - 30 = 330, and both give 360
    // - 150 = 210. A mirrored centre goes from 20 to 100 - 20 = 80 and from 30 to 70. In these
    // cases kind 0 changes its angle, kinds 1 and 2 their centre, kind 3 both and kind 4 neither.
    struct Case {
        int kind;
        short flips;
        double angle;
        double cx;
        double cy;
    } cases[] = {
        {0, 1, 150, 20, 30}, {0, 2, 330, 20, 30}, {0, 3, 210, 20, 30}, {1, 1, 30, 80, 30},
        {2, 3, 30, 80, 70},  {3, 1, 150, 80, 30}, {3, 2, 330, 20, 70}, {4, 3, 30, 20, 30},
    };
    for (const Case& c : cases) {
        auto p = Part(false, 4, "AB");
        GradientAttr g = p->m_style.Gradient();
        g.kind = c.kind;
        g.angle = 30;
        g.centre = {20, 30};
        p->m_style.SetGradient(g);
        p->SyncStyle();
        p->SetFlips(c.flips);
        // The mirroring is tried on a copy, because p must still hold 30 degrees when Draw is
        // checked below.
        CVxArtTextParts mirrored(*p);
        mirrored.MirrorGradient();
        EXPECT_DOUBLE_EQ(mirrored.m_style.Gradient().angle, c.angle) << c.kind << " " << c.flips;
        EXPECT_DOUBLE_EQ(mirrored.m_style.Gradient().centre.x, c.cx) << c.kind;
        EXPECT_DOUBLE_EQ(mirrored.m_style.Gradient().centre.y, c.cy) << c.kind;
        // Draw has to leave the stored angle alone in the part and in its effect. If the mirrored
        // value stayed behind, the next drawing would mirror it again.
        p->Draw(&canvas.dc, nullptr);
        EXPECT_EQ(p->m_style.Gradient().angle, 30.0);
        EXPECT_EQ(p->m_typeAlign.m_style.Gradient().angle, 30.0);
    }
}

TEST_F(ArtTextPartTest, AttributesReadAndSet) {
    auto p = Part(true, 9, "Art", 240);
    p->m_style.styleBits = 1;
    // Filled with 9 so that the zeros expected below prove that GetParam writes all four entries.
    std::int32_t bits[4] = {9, 9, 9, 9};
    ASSERT_EQ(p->GetParam(kParamTextStyle, bits, 0), 1);
    EXPECT_EQ(std::vector<std::int32_t>(bits, bits + 4), (std::vector<std::int32_t>{1, 0, 0, 0}));
    double size = 0;
    ASSERT_EQ(p->GetParam(kParamTextSize, &size, 0), 1);
    EXPECT_EQ(size, 240.0);
    FaceNameRequest faces;
    ASSERT_EQ(p->GetParam(kParamFaceNames, &faces, 0), 1);
    EXPECT_STREQ(faces.names.GetHead().c_str(), CArtShared::kFallbackFace);
    EXPECT_EQ(p->GetParam(5, bits, 0), 0);

    // Bold cleared, italic left as it was.
    p->m_style.styleBits = 1;
    // An entry of values counts where mask is 1. Italic is given as 1 but masked out, so the bits
    // must end at 0; ignoring the mask would switch italic on.
    const std::int32_t values[2] = {0, 1};
    const std::int32_t mask[2] = {1, 0};
    EXPECT_EQ(p->ApplyAttribute(&canvas.dc, 3, values, mask), 1);
    EXPECT_EQ(p->m_style.styleBits, 0);
    EXPECT_EQ(p->m_henkei.m_style.styleBits, 0);

    // The same size changes nothing; a larger one grows the frame from its corner.
    const DRect before = Box(*p);
    // Kept in a local, since the later size change overwrites the measured width it is compared
    // with.
    const std::int32_t width = p->m_style.measuredWidth;
    const std::int16_t same = 240;
    EXPECT_EQ(p->ApplyAttribute(&canvas.dc, 2, &same, nullptr), 1);
    EXPECT_EQ(Box(*p).right, before.right);
    const std::int16_t larger = 480;
    EXPECT_EQ(p->ApplyAttribute(&canvas.dc, 2, &larger, nullptr), 1);
    const std::uint16_t size480 = p->m_style.size;
    EXPECT_EQ(size480, 480);
    // Twice the font size must widen the measured text; the factor 1.5 leaves room for rounding of
    // the glyph widths. The measured width and the frame are separate values, and in envelope mode
    // just the first one moves.
    const std::int32_t grown = p->m_style.measuredWidth;
    EXPECT_GT(grown, 1.5 * width);
    // The envelope keeps its shape and size: the frame stays where it was.
    EXPECT_EQ(Box(*p).left, before.left);
    EXPECT_NEAR(Box(*p).right, before.right, 1e-9);

    // A colour needs no new layout.
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(p->ApplyAttribute(&canvas.dc, 4, &red, nullptr), 1);
    const COLORREF drawn = p->m_henkei.m_style.fillColour;
    EXPECT_EQ(drawn, red);
    EXPECT_EQ(p->ApplyAttribute(&canvas.dc, 5, &red, nullptr), 0);
}

TEST_F(ArtTextPartTest, FaceReplacementsAfterLoading) {
    auto p = Part(false, 4, "AB");
    const std::int32_t width = p->m_style.measuredWidth;
    // A null list and an empty one both count as handled and return 1, and the text keeps its
    // measured width.
    EXPECT_EQ(p->SetParam(kParamFaceNames, nullptr, 0), 1);
    FaceSubstitutionList none;
    EXPECT_EQ(p->SetParam(kParamFaceNames, &none, 0), 1);
    const std::int32_t unchanged = p->m_style.measuredWidth;
    EXPECT_EQ(unchanged, width);
    FaceSubstitutionList list(1);
    list[0].oldName = CArtShared::kFallbackFace;
    list[0].newName = "IPAGothic";
    EXPECT_EQ(p->SetParam(kParamFaceNames, &list, 0), 1);
    EXPECT_STREQ(p->m_style.faceName, "IPAGothic");
    EXPECT_STREQ(p->m_typeAlign.m_style.faceName, "IPAGothic");
    // The text size can be read through GetParam but not set through SetParam, which answers 0.
    EXPECT_EQ(p->SetParam(kParamTextSize, &list, 0), 0);
}

TEST_F(ArtTextPartTest, AHandleDragStopsAtTheSmallestFrame) {
    auto p = Part(true, 0, "AB");
    const DPoint frame[2] = {{0, 0}, {200, 100}};
    p->SetPoints(frame, 2);
    p->UpdateDrawPoints();
    CVxEventDefine editor;
    int handle = 3;
    // The frame is 200 wide, so this offset would leave 20. The least width is 50, and
    // BeginHandleDrag rewrites the offset to 50 - 200 = -150. It does not move the points, so the
    // right side still reads 200.
    DPoint offset{-180, 0};
    p->BeginHandleDrag(&editor, 0, handle, offset, {});
    EXPECT_DOUBLE_EQ(offset.x, 50 - 200);
    EXPECT_EQ(Box(*p).right, 200);
    // A drag that stays larger keeps its offset; the left side stops the same way.
    offset = {-100, 0};
    p->BeginHandleDrag(&editor, 0, handle, offset, {});
    EXPECT_EQ(offset.x, -100);
    handle = 7;
    // Handle 7 moves the left side: 190 would leave 10, so the offset is cut to 200 - 50 = 150.
    offset = {190, 0};
    p->BeginHandleDrag(&editor, 0, handle, offset, {});
    EXPECT_DOUBLE_EQ(offset.x, 150);

    // With 3-D on it stops at the extruded width of a 50 x 50 box.
    p->m_style.extrusionOn = 1;
    p->m_style.depth = 120;
    p->m_style.tiltY = 40;
    DPoint corners[8];
    // The expected limit is measured here from a 50 x 50 square given as one contour of four
    // corners. The assertion that its width differs from 50 keeps the check from passing with the
    // flat limit.
    RectToCorners(0, 0, 50, 50, corners);
    int total = 4;
    int sizes[1] = {4};
    int contours = 1;
    DPoint extruded{50, 50};
    CText3D().MeasureExtent(&p->m_style, 0, 0, &extruded, corners, &total, sizes, &contours);
    ASSERT_NE(extruded.x, 50);
    handle = 3;
    offset = {-195, 0};
    p->BeginHandleDrag(&editor, 4, handle, offset, {});
    EXPECT_NEAR(offset.x, extruded.x - 200, 1e-9);
    EXPECT_EQ(p->m_dragKeys, 4u);
}

TEST_F(ArtTextPartTest, PathTextStopsAtOneAndAHalfOfItsWidestCharacter) {
    auto p = Part(false, 4, "iWi", 240);
    const DPoint frame[2] = {{0, 0}, {400, 100}};
    p->SetPoints(frame, 2);
    p->UpdateDrawPoints();
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const DPoint minimum = p->GetMinimumSize(&display);
    // Index 1 is the W of "iWi", the widest of the three characters.
    const std::int16_t widest = p->m_style.advances[1];
    EXPECT_NEAR(minimum.x, 1.5 * widest, 1.0);
    // The height follows from the font size: 240 * 254 / 720 is about 84.67, and one and a half
    // times that is 127.
    EXPECT_NEAR(minimum.y, 1.5 * 240 * 254.0 / 720, 1e-9);
    CVxEventDefine editor;
    int handle = 3;
    DPoint offset{-395, 0};
    p->BeginHandleDrag(&editor, 0, handle, offset, {});
    EXPECT_NEAR(offset.x, minimum.x - 400, 1e-9);
    // Shift scales the font with the frame: the smallest font sets the limit, and the style is
    // left as it was.
    offset = {-399.5, 0};
    p->BeginHandleDrag(&editor, CVxArtTextParts::kShiftKey, handle, offset, {});
    // The offset is still cut, so the result lies above -399.5, yet the frame may become narrower
    // than the minimum that holds without Shift.
    EXPECT_GT(offset.x, -399.5);
    EXPECT_LT(offset.x, minimum.x - 400);
    const std::uint16_t size = p->m_style.size;
    EXPECT_EQ(size, 240);
}

TEST_F(ArtTextPartTest, ScalingFollowsTheFrame) {
    // Freely: the path and the frame grow together.
    auto p = Part(false, 4, "ABC");
    const DRect before = Box(*p);
    // A null editor leaves the part free to change, in contrast to LockedEditor below.
    p->ScaleAbout(nullptr, 2.0, 2.0, before.left, before.top);
    EXPECT_NEAR(p->m_typeAlign.m_displaySize.x / (Box(*p).right - Box(*p).left), 1.0, 0.1);
    // A turned part that may not be edited freely takes the smaller factor both ways.
    auto turned = Part(true, 0, "ABC");
    turned->SetAngle(30);
    const DRect b = Box(*turned);
    LockedEditor locked;
    // The factors 2.0 and 1.5 differ, so a width that grew by 2.0 would show that the smaller one
    // was not used for both directions.
    turned->ScaleAbout(&locked, 2.0, 1.5, b.left, b.top);
    EXPECT_NEAR((Box(*turned).right - Box(*turned).left) / (b.right - b.left), 1.5, 1e-6);
    EXPECT_NEAR((Box(*turned).bottom - Box(*turned).top) / (b.bottom - b.top), 1.5, 1e-6);
    // Freely, no side falls below the minimum size.
    auto envelope = Part(true, 0, "ABC");
    const DRect e = Box(*envelope);
    envelope->ScaleAbout(nullptr, 0.01, 0.01, e.left, e.top);
    EXPECT_NEAR(Box(*envelope).right - Box(*envelope).left, 50, 1e-6);
}

TEST_F(ArtTextPartTest, AHandleOnAFrameOfNoSizeScalesByOne) {
    auto p = Part(true, 0, "A");
    // Both corners coincide, so a factor worked out as new size over old size would divide by
    // zero. The factors must come out as 1, and the resized frame must hold finite numbers.
    const DPoint frame[2] = {{10, 10}, {10, 10}};
    p->SetPoints(frame, 2);
    p->UpdateDrawPoints();
    DPoint factors;
    p->ScaleFrameByHandle(4, 20, 20, factors);
    EXPECT_EQ(factors.x, 1.0);
    EXPECT_EQ(factors.y, 1.0);
    p->ResizeByHandle(nullptr, 4, 20, 20);
    EXPECT_TRUE(std::isfinite(Box(*p).right));
}

TEST_F(ArtTextPartTest, StoresOnlyTheActiveEffect) {
    for (bool envelope : {false, true}) {
        auto p = Part(envelope, envelope ? 12 : 2, "Round");
        const std::vector<BYTE> bytes = Stored(*p);
        CVxArtTextParts back;
        Load(back, bytes);
        EXPECT_EQ(back.m_envelopeMode, envelope);
        EXPECT_EQ(back.m_scale, 254.0);
        EXPECT_STREQ(back.m_style.text, "Round");
        // Storing the loaded part again must give the same bytes, which also catches a field that
        // is read but not kept. The clone is held to the same test.
        EXPECT_EQ(Stored(back), bytes);
        std::unique_ptr<CVxParts> copy(back.Clone());
        EXPECT_EQ(Stored(static_cast<CVxArtTextParts&>(*copy)), bytes);
    }
    // The mode byte and the scale follow the frame's record; a far-off scale is refused.
    auto p = Part(false, 4, "AB");
    std::vector<BYTE> bytes = Stored(*p);
    // The length of the base class's own record gives the position of the mode byte. The scale is
    // the eight bytes after it, written with memcpy because that address need not be aligned for a
    // double.
    const size_t at = StoredBytes([&](CArchive& ar) { p->CVxRectParts::Serialize(ar); }).size();
    EXPECT_EQ(bytes[at], 0);
    const double far = 1e12;
    std::memcpy(&bytes[at + 1], &far, 8);
    CVxArtTextParts refused;
    EXPECT_THROW(Load(refused, bytes), CArchiveException);
}

TEST_F(ArtTextPartTest, RestoringTheRatioLaysTheTextOutAfresh) {
    auto p = Part(false, 4, "ABC");
    const DPoint natural = p->GetContentSize();
    // Tripling the width alone spoils the proportions. Restoring them must bring back the natural
    // width with the left side still at 100.
    p->ScaleAbout(nullptr, 3.0, 1.0, 100, 100);
    p->RestoreStandardRatio();
    EXPECT_NEAR(p->GetContentSize().x, natural.x, 1.0);
    EXPECT_NEAR(Box(*p).left, 100, 1e-6);
    EXPECT_NEAR(Box(*p).right - Box(*p).left, natural.x, 1.0);
}

} // namespace
