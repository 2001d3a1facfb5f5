/*
 * Checks the passes that draw decorated text on an arch, in an envelope or along curved lines,
 * from their angle arithmetic up to painted pixels. The fixture installs the shared
 * DecoratedTextPasses in DecoratedTextRenderer and owns the part and canvas its tests change. The
 * arch tests first set the geometry with Arch, then run Layout to break the text into lines, and
 * only then ask TurnAngles where the characters fall. The wedge and side code tests need no part
 * and call the static functions directly.
 */
#include "texteffects/DecoratedTextPasses.h"

#include "FakeDecoratedText.h"
#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Angles run counter-clockwise from the right while y grows downwards, hence the minus before the
// sine: 90 degrees is the top of the circle. For centre (300, 300), radius 200 and 60 degrees the
// point is about (400, 126.8).
DPoint OnCircle(DPoint c, double r, double degrees) {
    return {c.x + r * std::cos(Radians(degrees)), c.y - r * std::sin(Radians(degrees))};
}

// The installed passes are shared by all renderers, so the destructor takes them out again and
// later tests do not inherit them. The part has a 600 by 600 frame at the origin, with its middle
// at (300, 300), and twenty letters.
class PassesTest : public ::testing::Test {
protected:
    PassesTest() : part(0, 0, 600, 600, "ABCDEFGHIJKLMNOPQRST") {
        DecoratedTextRenderer::InstallDeformedPasses(&DecoratedTextPasses::Shared());
    }
    ~PassesTest() override { DecoratedTextRenderer::InstallDeformedPasses(nullptr); }

    // A ring round (300, 300) of radii 200 and 150 from 60 to 120 degrees: over the top.
    void Arch(int side) {
        const DPoint c{300, 300};
        TextArchGeometry g;
        // The boxes are the centre plus and minus the radius: 300 - 200 = 100 and 300 + 200 = 500
        // for the outer circle. The end points at index 0 belong to the start angle, those at
        // index 1 to the end angle.
        g.outer = {100, 100, 500, 500};
        g.inner = {150, 150, 450, 450};
        g.outerEnds[0] = OnCircle(c, 200, 60);
        g.outerEnds[1] = OnCircle(c, 200, 120);
        g.innerEnds[0] = OnCircle(c, 150, 60);
        g.innerEnds[1] = OnCircle(c, 150, 120);
        part.arch = g;
        part.deformation.mode = 1;
        part.deformation.archSide = side;
        part.deformation.archCentreX = 300;
        part.deformation.archCentreY = 300;
    }
    void Layout() {
        CFont font;
        part.CreateTextFont(&canvas.dc, font, 0.0);
        CFont* old = canvas.dc.SelectObject(&font);
        part.LayoutText(&canvas.dc, 1, 0);
        canvas.dc.SelectObject(old);
    }
    // The turn angles of the characters of line 0 that stay on the arc, in order; -1 for
    // those that fall off.
    std::vector<double> TurnAngles() {
        DecoratedTextRenderer r(part);
        const GlyphTransform t = r.BuildTransform();
        std::vector<double> out;
        for (int k = 0; k < part.GetLineCharCount(0); ++k) {
            double a = -1.0;
            const DPoint p =
                DecoratedTextPasses::GetArchGlyphPosition(r, &canvas.dc, 0, k, TRUE, FALSE, t, &a);
            // A character without a place on the arc is marked in the x of its position, so x is
            // tested before the angle is used.
            out.push_back(p.x == DecoratedTextPasses::kOffArc ? -1.0 : a);
        }
        return out;
    }

    MemoryCanvas canvas{600, 600};
    FakeDecoratedText part;
};

} // namespace

TEST(ArcWedgeTest, PolygonRunsCounterClockwiseRoundTheSquare) {
    const DPoint tl{0, 0};
    const DPoint bl{0, 100};
    const DPoint br{100, 100};
    const DPoint tr{100, 0};
    struct Case {
        const char* name;
        double a;
        double b;
        double c;
        std::vector<DPoint> corners;
    };
    // The angles are start, middle and end; the middle tells which way round the wedge goes.
    // Corners lie at 45 (tr), 135 (tl), 225 (bl) and 315 (br) degrees, so going from 10 through
    // 135 to 260 passes tr, tl and bl.
    const Case cases[] = {
        {"top to left", 100, 135, 170, {tl}},
        {"within the top", 80, 90, 100, {}},
        {"within the top, the long way", 100, 270, 80, {tl, bl, br, tr}},
        {"ends on the top, middle below", 80, 270, 100, {tl, bl, br, tr}},
        {"across angle 0", 350, 0, 10, {}},
        {"right to bottom", 10, 135, 260, {tr, tl, bl}},
        {"bottom to right above 0", 260, 300, 20, {br}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four corners and two end points make at most six entries in these cases.
        DPoint out[8];
        const int n = DecoratedTextPasses::BuildArcWedge(Radians(c.a), Radians(c.b), Radians(c.c),
                                                         0, 0, 100, 100, out);
        ASSERT_EQ(n, static_cast<int>(c.corners.size()) + 2);
        // The end points lie on the circle through the corners of the square, whose radius is half
        // the diagonal, about 70.71, not on the sides.
        const double r = std::sqrt(2.0) * 50.0;
        EXPECT_NEAR(out[0].x, OnCircle({50, 50}, r, c.a).x, 1e-9);
        EXPECT_NEAR(out[0].y, OnCircle({50, 50}, r, c.a).y, 1e-9);
        for (size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_EQ(out[i + 1].x, c.corners[i].x);
            EXPECT_EQ(out[i + 1].y, c.corners[i].y);
        }
        EXPECT_NEAR(out[n - 1].x, OnCircle({50, 50}, r, c.c).x, 1e-9);
        EXPECT_NEAR(out[n - 1].y, OnCircle({50, 50}, r, c.c).y, 1e-9);
    }
}

TEST(ArcWedgeTest, SideCodes) {
    // An angle on a boundary belongs to the side before it: 135 is still code 1, 136 is code 2.
    // The right side has two codes, 4 up to the full turn and 5 from 0 to 45.
    const std::pair<double, int> cases[] = {{0, 5},   {45, 5},  {46, 1},  {135, 1}, {136, 2},
                                            {225, 2}, {226, 3}, {315, 3}, {316, 4}, {359, 4}};
    for (const auto& [degrees, code] : cases) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(DecoratedTextPasses::AngleSideCode(Radians(degrees)), code);
    }
}

TEST_F(PassesTest, ArchedLineRunsFromItsStartAndDropsWhatPassesTheEnd) {
    struct Case {
        const char* name;
        int side;
        bool clockwise;
    };
    // Over the top the text starts at the end angle and runs clockwise; under the circle it
    // starts at the start angle and runs counter-clockwise: both read left to right.
    const Case cases[] = {{"over", 0, true}, {"under", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arch(c.side);
        Layout();
        const std::vector<double> angles = TurnAngles();
        // The first two letters must lie on the arc and the last must not, so three is the least
        // that makes the checks meaningful.
        ASSERT_GE(angles.size(), 3u);
        EXPECT_GE(angles[0], 0.0);
        EXPECT_GE(angles[1], 0.0);
        EXPECT_EQ(angles.back(), -1.0) << "twenty letters are longer than the arc";
        for (size_t k = 1; k < angles.size() && angles[k] >= 0.0; ++k) {
            // Brings the difference into the range from -pi to pi, so that crossing angle 0 keeps
            // its direction: from 350 to 10 degrees is -340, which becomes +20.
            const double step = NormalizeAngle2Pi(angles[k] - angles[k - 1] + kPi) - kPi;
            EXPECT_EQ(step < 0.0, c.clockwise) << k;
        }
    }
}

TEST_F(PassesTest, JustifiedLineIsSqueezedOntoTheArc) {
    Arch(0);
    // The same arc drops the end of these twenty letters in the test above; with this alignment
    // each of them has to find a place.
    part.character.alignment = 3;
    Layout();
    for (double a : TurnAngles()) {
        EXPECT_GE(a, 0.0);
    }
}

TEST_F(PassesTest, RingWithoutRadiusPlacesNothing) {
    Arch(0);
    // Both boxes shrink to the centre, so the radius is 0 and there is no arc to place a character
    // on.
    part.arch->outer = {300, 300, 300, 300};
    part.arch->inner = {300, 300, 300, 300};
    Layout();
    for (double a : TurnAngles()) {
        EXPECT_EQ(a, -1.0);
    }
}

TEST_F(PassesTest, MirroredPartKeepsItsArchFields) {
    Arch(0);
    part.flips = 2;
    // The value differs from 300 on purpose: 300 is the middle of the frame and its own mirror
    // image, so a field left mirrored would go unnoticed.
    part.deformation.archCentreY = 200;
    part.deformation.reserved3 = 7;
    Layout();
    const std::vector<double> flipped = TurnAngles();
    EXPECT_EQ(part.deformation.archSide, 0);
    EXPECT_EQ(part.deformation.archCentreY, 200);
    EXPECT_EQ(part.deformation.reserved3, 7);
    part.flips = 0;
    // Flipped, the arch was computed with the other side: the text ran the other way.
    const std::vector<double> plain = TurnAngles();
    EXPECT_NE(flipped[0], plain[0]);
}

TEST_F(PassesTest, LineFrameSize) {
    struct Case {
        double height;
        int lines;
        int size;
    };
    // One inch of frame is 72 points; a text not laid out counts as one line.
    const Case cases[] = {{254, 0, 720}, {254, 1, 720}, {254, 2, 360}, {0, 1, 1}, {10, 3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " over " << c.lines);
        part.points[1].y = c.height;
        part.area.lines.assign(static_cast<size_t>(c.lines), TextLayoutLine{});
        DecoratedTextRenderer r(part);
        EXPECT_EQ(DecoratedTextPasses::GetLineFrameSize(r), c.size);
    }
}

TEST_F(PassesTest, GradientAngleFollowsThePartAndMirrorsInTheFlags) {
    struct Case {
        double partAngle;
        WORD mirror;
        double angle;
        std::uint16_t flags;
    };
    // The stored flag word keeps its other bits; bit 8 is top-bottom, bit 9 left-right.
    const Case cases[] = {
        {30, 0, 0, 0x0001},  {0, 0, -30, 0x0001},   {0, 1, -30, 0x0201},
        {0, 3, -30, 0x0301}, {90, 2, -300, 0x0101},
    };
    part.decoration.letterFill.gradientAngle = 30.0;
    part.decoration.letterFill.gradientOffsetX = 20.0;
    part.decoration.letterFill.stopCount = 3;
    part.decoration.letterFill.stopColours[2] = RGB(1, 2, 3);
    part.decoration.letterFill.repeatCount = 4;
    // The first word holds the flags, the next two become parameterA and parameterB, and the last
    // two are carried along unchanged.
    const std::uint16_t stored[5] = {0x0301, 7, 9, 11, 13};
    std::copy(stored, stored + 5, part.decoration.letterFill.extra);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.partAngle << " mirror " << c.mirror);
        part.angle = c.partAngle;
        DecoratedTextRenderer r(part);
        TextGradientRecord g;
        DecoratedTextPasses::GetFillGradient(r, g, FALSE, c.mirror);
        const FillAttr f = DecoratedTextPasses::MakeGradientFill(g);
        EXPECT_EQ(f.type, 3);
        EXPECT_DOUBLE_EQ(f.gradient.angle + 0.0, c.angle);
        EXPECT_EQ(f.gradient.waveFlags, c.flags);
        EXPECT_EQ(f.gradient.parameterA, 7);
        EXPECT_EQ(f.gradient.parameterB, 9);
        EXPECT_EQ(f.gradient.carried[0], 11);
        EXPECT_EQ(f.gradient.carried[1], 13);
        EXPECT_EQ(f.gradient.stopCount, 3);
        EXPECT_EQ(f.gradient.colours[2], RGB(1, 2, 3));
        EXPECT_EQ(f.gradient.repeat, 4);
        EXPECT_EQ(f.gradient.centre.x, 20.0);
        EXPECT_EQ(f.gradient.resolution, 256);
    }
}

TEST_F(PassesTest, MeasuringGivesThePaintedBoxOfEveryMode) {
    struct Case {
        const char* name;
        int mode;
        const char* text;
        bool painted;
    };
    const Case cases[] = {
        {"straight", 0, "AB", true},
        {"only spaces", 0, "   ", false},
        {"arch", 1, "AB", true},
        {"envelope", 2, "AB", true},
        {"envelope of spaces", 2, "  ", false},
        {"curved lines", 3, "AB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arch sets mode 1, so the mode of the case is written after it.
        Arch(0);
        part.deformation.mode = static_cast<std::uint16_t>(c.mode);
        part.text = c.text;
        part.decoration.letterFill.type = 3;
        DecoratedTextRenderer r(part);
        double box[4] = {0, 0, 0, 0};
        r.MeasureGlyphExtent(&canvas.dc, FALSE, &box[0], &box[1], &box[2], &box[3]);
        if (!c.painted) {
            // Spaces paint nothing, so the box must keep no width.
            EXPECT_EQ(box[2] - box[0], 0.0);
            continue;
        }
        EXPECT_GT(box[2] - box[0], 5.0);
        EXPECT_GT(box[3] - box[1], 5.0);
        // The box may pass the 600 unit frame by 5 units on the left and right.
        EXPECT_GE(box[0], -5.0);
        EXPECT_LE(box[2], 605.0);
    }
}

TEST_F(PassesTest, LayeredEnvelopeStrokesFollowAZoomedDC) {
    // Two device pixels a unit: the strokes must land where the letters are filled.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(1, 1);
    // The frame from 10 to 260 units covers pixels 20 to 520. Strokes drawn without the zoom would
    // end near pixel 260, leaving no red pixel from 300 on.
    canvas.dc.SetViewportExt(2, 2);
    part.points[0] = {10, 10};
    part.points[1] = {260, 110};
    part.text = "HH";
    part.deformation.mode = 2;
    part.deformation.patternIndex = 31;
    part.deformation.amount = 100;
    TextOutlineList& list = part.decoration.outlines;
    list.flags = DecoratedTextRenderer::kLayeredOutline;
    list.layerCount = 1;
    list.layers[0].width = 20;
    list.layers[0].colour = RGB(200, 0, 0);
    DecoratedTextRenderer(part).DrawGlyphLayers(&canvas.dc, FALSE);
    int right = 0;
    int left = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 600; ++x) {
            // At reads device pixels, so the letters are told apart at 300, not at 150.
            if (canvas.At(x, y) == RGB(200, 0, 0)) {
                (x >= 300 ? right : left) += 1;
            }
        }
    }
    EXPECT_GT(right, 50) << "the second letter lies past 150 units, 300 pixels";
    EXPECT_GT(left, 50);
}
