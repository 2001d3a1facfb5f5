#include "texteffects/TypeAlign.h"

#include "ArtTextTestSupport.h"
#include "engine/Geometry.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

ArtTextStyle Style(int preset, const char* text, std::uint16_t size = 120) {
    return ArtStyle(preset, text, size);
}

// A style of n characters of advance w and a fixed measured size, no font needed.
ArtTextStyle Cells(int preset, int n, int w, int width = 100, int height = 20) {
    ArtTextStyle s = Style(preset, "");
    for (int i = 0; i < n; ++i) {
        s.text[i] = 'x';
        s.advances[i] = static_cast<std::int16_t>(w);
    }
    s.textLength = s.charCount = static_cast<std::uint16_t>(n);
    s.measuredWidth = width;
    s.measuredHeight = height;
    return s;
}

std::vector<BYTE> Stored(CTypeAlign& t) {
    return StoredBytes([&](CArchive& ar) { t.Serialize(ar); });
}

void Load(CTypeAlign& t, std::vector<BYTE> bytes) {
    LoadBytes(std::move(bytes), [&](CArchive& ar) { t.Serialize(ar); });
}

class TypeAlignTest : public ::testing::Test {
protected:
    // Sets the style and its path without measuring.
    CTypeAlign Aligned(const ArtTextStyle& s) {
        CTypeAlign t;
        t.m_scale = 254.0;
        t.m_style = s;
        t.BuildPresetPath();
        return t;
    }

    std::vector<double> Distances(const CTypeAlign& t, double length) {
        std::vector<double> steps(64);
        for (int i = 0; i < t.CharCount(); ++i) {
            steps[static_cast<size_t>(i)] = t.m_style.advances[i];
        }
        std::vector<double> d(static_cast<size_t>(t.CharCount()));
        t.SpaceCharacters(length, steps.data(), d.data());
        return d;
    }

    MemoryCanvas canvas{400, 300};
};

TEST_F(TypeAlignTest, PresetPathsFollowTheTextSize) {
    // Preset 0: the top of a circle whose two-radian arc is as long as the text.
    CTypeAlign top = Aligned(Cells(0, 1, 10));
    EXPECT_EQ(top.m_pathKind, CTypeAlign::PathArc);
    EXPECT_EQ(top.m_reverse, 1);
    EXPECT_DOUBLE_EQ(top.m_ellipseBox.top, 20);
    EXPECT_DOUBLE_EQ(top.m_ellipseBox.right, 100);
    EXPECT_DOUBLE_EQ(top.m_ellipseBox.bottom, 120);
    EXPECT_NEAR(top.m_arcStart.x, 92.07, 0.005);
    EXPECT_NEAR(top.m_arcStart.y, 42.98, 0.005);
    EXPECT_NEAR(top.m_arcEnd.x, 7.93, 0.005);
    EXPECT_NEAR(top.GetPathLength(), 100.0, 1e-9);

    // Preset 2: a circle as long as the text; preset 3: radius (a + b) / pi.
    CTypeAlign circle = Aligned(Cells(2, 1, 10));
    EXPECT_EQ(circle.m_pathKind, CTypeAlign::PathEllipse);
    EXPECT_NEAR(circle.m_ellipseBox.right - circle.m_ellipseBox.left, 2 * 15.915, 0.001);
    EXPECT_NEAR(circle.GetPathLength(), 100.0, 0.01);
    CTypeAlign big = Aligned(Cells(3, 1, 10));
    EXPECT_NEAR(big.m_ellipseBox.right - big.m_ellipseBox.left, 2 * 38.197, 0.001);
    EXPECT_NEAR(big.GetPathLength(), 240.0, 0.01);

    // The lines and the diagonal, in both writing directions.
    ArtTextStyle vertical = Cells(9, 1, 10);
    vertical.horizontal = 0;
    CTypeAlign diagonal = Aligned(vertical);
    EXPECT_EQ(diagonal.m_pathKind, CTypeAlign::PathLine);
    EXPECT_DOUBLE_EQ(diagonal.m_line[0].x, 100);
    EXPECT_DOUBLE_EQ(diagonal.m_line[1].y, 20);
    CTypeAlign arch = Aligned(Cells(5, 1, 10));
    EXPECT_EQ(arch.m_pathKind, CTypeAlign::PathBezier);
    EXPECT_NEAR(arch.m_curve[1].y, 20 + 50 - 34.2, 1e-9);
}

TEST_F(TypeAlignTest, AnArcOnAnEllipseIsMeasuredByChords) {
    CTypeAlign t = Aligned(Cells(1, 1, 10));
    // The lower half of an ellipse of radii 100 and 50, from the left end to the right end.
    t.m_ellipseBox = {0, 0, 200, 100};
    t.m_arcStart = {0, 50};
    t.m_arcEnd = {200, 50};
    EXPECT_NEAR(t.GetPathLength(), 242.2, 0.1);
}

TEST_F(TypeAlignTest, CharactersSpreadOverTheWholePath) {
    struct Case {
        int preset;
        double length;
        int count;
        std::vector<double> centres;
    } cases[] = {
        {4, 100, 4, {5, 35, 65, 95}},
        {2, 100, 4, {12.5, 37.5, 62.5, 87.5}},
        {3, 100, 4, {12.5, 37.5, 62.5, 87.5}},
        // Longer than the path: the gap is negative and the two cells overlap.
        {4, 10, 2, {5, 5}},
        // One character on an open path starts where the path starts.
        {4, 100, 1, {5}},
    };
    for (const Case& c : cases) {
        const CTypeAlign t = Aligned(Cells(c.preset, c.count, 10));
        const std::vector<double> d = Distances(t, c.length);
        ASSERT_EQ(d.size(), c.centres.size());
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_DOUBLE_EQ(d[i], c.centres[i]) << "preset " << c.preset << " char " << i;
        }
    }
}

TEST_F(TypeAlignTest, PlacementOnTheFourPathKinds) {
    // Bottom arc, horizontal: the lowest point has the tangent (1, 0) and an upright character.
    CTypeAlign bottom = Aligned(Cells(1, 1, 10));
    const double lowest[1] = {bottom.GetPathLength() / 2.0};
    DPoint pos[1];
    DPoint dir[1];
    bottom.PlaceCharacters(lowest, pos, dir);
    EXPECT_NEAR(pos[0].x, 50, 1e-9);
    EXPECT_NEAR(pos[0].y, 20, 1e-9);
    EXPECT_NEAR(dir[0].x, 1, 1e-9);
    EXPECT_NEAR(dir[0].y, 0, 1e-9);
    EXPECT_NEAR(std::remainder(bottom.GetCharAngle(dir[0]), 2 * kPi), 0, 1e-9);

    // Top arc, walked backwards from B: the top of the circle, characters upright too.
    CTypeAlign top = Aligned(Cells(0, 1, 10));
    const double middle[1] = {50};
    top.PlaceCharacters(middle, pos, dir);
    EXPECT_NEAR(pos[0].x, 50, 1e-9);
    EXPECT_NEAR(pos[0].y, 20, 1e-9);
    EXPECT_NEAR(std::remainder(top.GetCharAngle(dir[0]), 2 * kPi), 0, 1e-9);

    // A line runs at its own angle.
    CTypeAlign diagonal = Aligned(Cells(8, 1, 10, 100, 100));
    const double along[1] = {std::hypot(50.0, 50.0)};
    diagonal.PlaceCharacters(along, pos, dir);
    EXPECT_NEAR(pos[0].x, 50, 1e-9);
    EXPECT_NEAR(pos[0].y, 50, 1e-9);
    EXPECT_NEAR(diagonal.GetCharAngle(dir[0]), kPi / 4, 1e-9);

    // A wave passes its middle rising to the right.
    CTypeAlign wave = Aligned(Cells(7, 1, 10));
    const double half[1] = {wave.GetPathLength() / 2.0};
    wave.PlaceCharacters(half, pos, dir);
    EXPECT_NEAR(pos[0].x, 50, 1.5);
    EXPECT_GT(dir[0].x, 0);
    EXPECT_LT(dir[0].y, 0);

    // Upright characters keep rotation 0 wherever they are.
    diagonal.m_style.crossOrientation = 1;
    EXPECT_EQ(diagonal.GetCharAngle(dir[0]), 0.0);
}

TEST_F(TypeAlignTest, AnEllipseWithinOnePercentIsWalkedAsACircle) {
    CTypeAlign t = Aligned(Cells(3, 1, 10));
    t.m_ellipseBox = {-100, -99.5, 100, 99.5};
    t.m_arcStart = t.m_arcEnd = {0, -99.5};
    const double s[1] = {100 * kPi / 2};
    DPoint pos[1];
    DPoint dir[1];
    t.PlaceCharacters(s, pos, dir);
    // A quarter of the circle of radius 100 counter-clockwise from the top: the left end.
    EXPECT_NEAR(pos[0].x, -100, 1e-9);
    EXPECT_NEAR(pos[0].y, 0, 1e-9);
    // Flatter than that: walked on the ellipse, near the same place.
    t.m_ellipseBox = {-100, -50, 100, 50};
    t.m_arcStart = t.m_arcEnd = {0, -50};
    const double quarter[1] = {t.GetPathLength() / 4};
    t.PlaceCharacters(quarter, pos, dir);
    EXPECT_NEAR(pos[0].x, -100, 0.5);
    EXPECT_NEAR(pos[0].y, 0, 3);
}

TEST_F(TypeAlignTest, DegeneratePathsEndAndPlaceNothingUsable) {
    // An ellipse flattened to a line or to a point: the walk ends.
    for (const DRect& box : {DRect{0, 0, 0, 100}, DRect{0, 0, 100, 0}, DRect{5, 5, 5, 5}}) {
        CTypeAlign t = Aligned(Cells(3, 3, 10));
        t.m_ellipseBox = box;
        const double s[3] = {-1e6, 0, 1e6};
        DPoint pos[3];
        DPoint dir[3];
        t.PlaceCharacters(s, pos, dir);
        for (const DPoint& p : pos) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    // A preset beyond the ten, or a stored path of another kind, places nothing.
    CTypeAlign beyond = Aligned(Cells(10, 3, 10));
    EXPECT_EQ(beyond.CharCount(), 0);
    EXPECT_EQ(beyond.GetPathLength(), 0.0);
    CTypeAlign mismatched = Aligned(Cells(4, 3, 10));
    mismatched.m_pathKind = CTypeAlign::PathBezier;
    EXPECT_EQ(mismatched.CharCount(), 0);
    EXPECT_EQ(mismatched.Draw(&canvas.dc, 0, 0, 0, 0, nullptr), 1);
    // A new effect starts from zero and lays out to nothing.
    CTypeAlign fresh;
    EXPECT_EQ(fresh.m_scale, 0.0);
    EXPECT_EQ(fresh.m_size.x, 0.0);
    fresh.Layout(&canvas.dc);
    EXPECT_EQ(fresh.m_displaySize.x, 0.0);
}

TEST_F(TypeAlignTest, CellBoxesBoundTheTurnedCharacters) {
    // Two cells of 10 by 20 (descent 4) standing on a horizontal line at y = 20.
    ArtTextStyle s = Cells(4, 2, 10);
    s.descents[0] = s.descents[1] = 4;
    CTypeAlign t = Aligned(s);
    const double adv[2] = {10, 10};
    const double em[2] = {20, 20};
    const DPoint pos[2] = {{5, 20}, {95, 20}};
    const DPoint dir[2] = {{1, 0}, {1, 0}};
    DPoint corners[8];
    t.ComputeCharBoxes(adv, em, pos, dir, corners);
    EXPECT_DOUBLE_EQ(t.m_size.x, 100);
    EXPECT_DOUBLE_EQ(t.m_size.y, 24);
    EXPECT_NEAR(t.m_layoutOffset.x, 0, 1e-9);
    EXPECT_NEAR(t.m_layoutOffset.y, -4, 1e-9);
    // Turned a quarter: the cell lies on its side.
    const DPoint up[2] = {{0, -1}, {0, -1}};
    t.ComputeCharBoxes(adv, em, pos, up, corners);
    EXPECT_NEAR(t.m_size.y, 10, 1e-9);
}

TEST_F(TypeAlignTest, ResetMeasuresAndLaysOut) {
    CTypeAlign t;
    const ArtTextStyle s = Style(4, "ABC");
    ArtTextStyle measured = s;
    ASSERT_EQ(CArtShared(254.0).MeasureText(&canvas.dc, &measured), 1);
    t.Reset(&canvas.dc, &measured, 254.0);
    EXPECT_NEAR(t.m_size.x, measured.measuredWidth, 1.0);
    EXPECT_GT(t.m_size.y, 0.0);
    EXPECT_EQ(t.m_displaySize.x, t.m_size.x);
    // A resized path survives a new text, a new preset does not.
    t.m_line[1].x *= 2;
    const double resized = t.m_line[1].x;
    std::strcpy(measured.text, "ABCD");
    measured.charCount = 4;
    t.SetStyle(&canvas.dc, &measured);
    EXPECT_EQ(t.m_line[1].x, resized);
    measured.shapeIndex = 6;
    t.SetStyle(&canvas.dc, &measured);
    EXPECT_EQ(t.m_pathKind, CTypeAlign::PathBezier);
    // With 3-D the shown size is the extruded one.
    measured.extrusionOn = 1;
    measured.depth = 100;
    measured.tiltX = 20;
    t.Reset(&canvas.dc, &measured, 254.0);
    EXPECT_NE(t.m_displaySize.y, t.m_size.y);
    EXPECT_EQ(t.m_displaySize.x, t.m_extent3D.x);
}

TEST_F(TypeAlignTest, StoredFieldByFieldWithTheGeometryOfItsKind) {
    struct Case {
        int preset;
        bool extruded;
        size_t bytes;
    } cases[] = {
        {0, false, 75 + 676 + 64}, {2, false, 75 + 676 + 64},     {4, false, 75 + 676 + 32},
        {5, false, 75 + 676 + 64}, {5, true, 75 + 676 + 64 + 42},
    };
    for (const Case& c : cases) {
        ArtTextStyle s = Cells(c.preset, 2, 10);
        s.extrusionOn = c.extruded ? 1 : 0;
        CTypeAlign t = Aligned(s);
        t.m_scale = 254.0;
        t.m_origin = {1.5, 2.5};
        t.m_offset3D = {3, 4};
        t.m_angle = 30;
        t.m_mirror = 1;
        const std::vector<BYTE> bytes = Stored(t);
        EXPECT_EQ(bytes.size(), c.bytes) << c.preset;
        CTypeAlign back;
        Load(back, bytes);
        EXPECT_EQ(Stored(back), bytes) << c.preset;
        EXPECT_EQ(back.m_origin.y, 2.5);
        EXPECT_EQ(back.m_angle, c.extruded ? 30.0 : 0.0);
    }
    // A path kind of no known shape stores no geometry.
    CTypeAlign odd = Aligned(Cells(4, 2, 10));
    odd.m_pathKind = 5;
    const std::vector<BYTE> bytes = Stored(odd);
    EXPECT_EQ(bytes.size(), 75u + 676u);
    CTypeAlign back;
    Load(back, bytes);
    EXPECT_EQ(back.m_pathKind, 5);
}

TEST_F(TypeAlignTest, ARecordWithAFarOffNumberIsRefused) {
    CTypeAlign t = Aligned(Cells(5, 2, 10));
    t.m_scale = 254.0;
    const std::vector<BYTE> good = Stored(t);
    // The scale, a size, the second curve point: each made NaN or far off in turn.
    for (size_t offset : {size_t{0}, size_t{8 + 16}, size_t{75 + 676 + 16}}) {
        for (double bad : {std::nan(""), 1e9}) {
            std::vector<BYTE> bytes = good;
            std::memcpy(&bytes[offset], &bad, 8);
            CTypeAlign target = Aligned(Cells(4, 1, 10));
            EXPECT_THROW(Load(target, bytes), CArchiveException) << offset;
            EXPECT_EQ(target.m_pathKind, CTypeAlign::PathLine);
            EXPECT_EQ(target.m_scale, 254.0);
        }
    }
    // Cut short.
    std::vector<BYTE> cut(good.begin(), good.end() - 1);
    CTypeAlign target;
    EXPECT_THROW(Load(target, cut), CArchiveException);
}

TEST_F(TypeAlignTest, ResizeSettlesOrGivesUp) {
    // The path and the font follow: the shown width reaches the target.
    ArtTextStyle s = Style(4, "ABCD");
    CArtShared(254.0).MeasureText(&canvas.dc, &s);
    CTypeAlign t;
    t.Reset(&canvas.dc, &s, 254.0);
    const double w = t.m_displaySize.x;
    const double h = t.m_displaySize.y;
    t.Resize(&canvas.dc, 2.0, 2.0, 2 * w, 2 * h, TRUE);
    EXPECT_NEAR(t.m_displaySize.x / (2 * w), 1.0, 0.1);
    EXPECT_NEAR(t.m_style.size, 240, 1);

    // The font stops at size 10.
    s.size = 10;
    t.Reset(&canvas.dc, &s, 254.0);
    t.Resize(&canvas.dc, 0.5, 0.5, t.m_displaySize.x / 2, t.m_displaySize.y / 2, TRUE);
    EXPECT_EQ(t.m_style.size, 10);

    // A path of no size cannot reach a target 10 % larger: the resize ends and puts back
    // what it started from.
    CTypeAlign stuck = Aligned(Cells(9, 3, 10, 0, 0));
    stuck.Layout(&canvas.dc);
    const DPoint before = stuck.m_displaySize;
    ASSERT_GT(before.x, 1.0);
    stuck.Resize(&canvas.dc, 1.1, 1.1, 1.1 * before.x, 1.1 * before.y, FALSE);
    EXPECT_EQ(stuck.m_displaySize.x, before.x);
}

// How many of the canvas's pixels are not white.
int Painted(const MemoryCanvas& c) {
    int n = 0;
    for (int y = 0; y < c.Image().height(); ++y) {
        for (int x = 0; x < c.Image().width(); ++x) {
            n += c.At(x, y) != RGB(255, 255, 255);
        }
    }
    return n;
}

TEST_F(TypeAlignTest, DrawsFlatGradientAndExtrudedText) {
    ArtTextStyle s = Style(4, "AB");
    CArtShared(254.0).MeasureText(&canvas.dc, &s);
    CTypeAlign t;
    t.Reset(&canvas.dc, &s, 254.0);
    EXPECT_EQ(t.Draw(&canvas.dc, 50, 50, 0, 0, nullptr), 1);
    const int flat = Painted(canvas);
    EXPECT_GT(flat, 100);
    // Nothing outside the laid-out box.
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (canvas.At(x, y) != RGB(255, 255, 255)) {
                EXPECT_GE(x, 48);
                EXPECT_LE(x, 52 + t.m_size.x);
            }
        }
    }

    // A gradient is painted only inside the glyphs.
    canvas.Clear(RGB(255, 255, 255));
    s.fillKind = 3;
    t.SetStyle(&canvas.dc, &s);
    EXPECT_EQ(t.Draw(&canvas.dc, 50, 50, 0, 0, nullptr), 1);
    EXPECT_NEAR(Painted(canvas), flat, flat / 5);

    // Extruded: the sides add to the letters.
    canvas.Clear(RGB(255, 255, 255));
    s.fillKind = 1;
    s.extrusionOn = 1;
    s.depth = 100;
    s.tiltX = 20;
    s.tiltY = 20;
    s.sideColour = RGB(200, 0, 0);
    t.SetStyle(&canvas.dc, &s);
    EXPECT_EQ(t.Draw(&canvas.dc, 50, 50, 0, 0, nullptr), 1);
    EXPECT_GT(Painted(canvas), flat);
    EXPECT_GT(t.m_contourCount, 0);
}

TEST_F(TypeAlignTest, TooManyContoursDrawNothingInThreeD) {
    const std::string text = TooManyContoursText(canvas.dc, Style(4, "%"));
    ASSERT_FALSE(text.empty());
    const int n = static_cast<int>(text.size());
    ArtTextStyle s = Style(4, text.c_str(), 40);
    CArtShared(254.0).MeasureText(&canvas.dc, &s);
    s.extrusionOn = 1;
    s.depth = 50;
    CTypeAlign t;
    t.Reset(&canvas.dc, &s, 254.0);
    EXPECT_EQ(t.Draw(&canvas.dc, 10, 100, 0, 0, nullptr), 0);
    EXPECT_EQ(Painted(canvas), 0);
    // One character fewer fits.
    s.text[n - 1] = '\0';
    s.charCount = s.textLength = static_cast<std::uint16_t>(n - 1);
    t.SetStyle(&canvas.dc, &s);
    EXPECT_EQ(t.Draw(&canvas.dc, 10, 100, 0, 0, nullptr), 1);
    EXPECT_GT(Painted(canvas), 0);
}

} // namespace
