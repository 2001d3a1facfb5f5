/*
 * Draws text bent along an envelope by CHenkei onto a white 400 x 300 memory canvas and checks the
 * pixels that changed. Laid measures and lays out a style, Draw paints it at a position, and InkOf
 * reduces the canvas to a pixel count and a bounding box. Ink from successive draws adds up, so
 * the canvas must be cleared before a second picture is measured on its own.
 */
#include "ArtTextTestSupport.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "texteffects/Henkei.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The starting bounds are inside out, so the first pixel found replaces all four. A blank canvas
// leaves count 0, left 1 << 30 and right -1.
struct Ink {
    int count = 0;
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
};

Ink InkOf(const MemoryCanvas& c) {
    Ink ink;
    for (int y = 0; y < c.Image().height(); ++y) {
        for (int x = 0; x < c.Image().width(); ++x) {
            // Anything but pure white is ink, so pale edge pixels count too.
            if (c.At(x, y) != RGB(255, 255, 255)) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

class HenkeiDrawTest : public ::testing::Test {
protected:
    // The style comes by value: MeasureText changes this copy only, and Reset builds the envelope
    // from it. A caller that needs a measured style later must measure its own.
    CHenkei Laid(ArtTextStyle s) {
        CArtShared(254.0).MeasureText(&canvas.dc, &s);
        CHenkei h;
        h.Reset(&canvas.dc, &s, 254.0);
        return h;
    }

    MemoryCanvas canvas{400, 300};
};

TEST_F(HenkeiDrawTest, TheTextFillsItsEnvelope) {
    CHenkei h = Laid(ArtStyle(9, "ABC", 240));
    h.Resize(&canvas.dc, 1, 1, 300, 150);
    ASSERT_EQ(h.Draw(&canvas.dc, 50, 60, 0, 0, {}), 1);
    const Ink ink = InkOf(canvas);
    ASSERT_GT(ink.count, 500);
    // The glyphs reach from one end of the envelope to the other and stay inside its box.
    EXPECT_GE(ink.left, 50 - 2);
    // For a width of 300 the leftmost ink may lie from 48 to 80 and the rightmost from 320 to 352.
    EXPECT_LE(ink.left, 50 + 0.1 * h.m_size.x);
    EXPECT_LE(ink.right, 50 + h.m_size.x + 2);
    EXPECT_GE(ink.right, 50 + 0.9 * h.m_size.x);
    EXPECT_GE(ink.top, 60 - 2);
    EXPECT_LE(ink.bottom, 60 + h.m_size.y + 2);
    EXPECT_EQ(h.m_origin.x, 50);
}

TEST_F(HenkeiDrawTest, ASpaceLeavesAGapAndAMirrorTurnsTheTextOver) {
    CHenkei spaced = Laid(ArtStyle(0, "I I", 240));
    ASSERT_EQ(spaced.Draw(&canvas.dc, 20, 20, 0, 0, {}), 1);
    const Ink both = InkOf(canvas);
    // A column in the middle of the text stays empty.
    const int middle = 20 + static_cast<int>(spaced.m_size.x / 2);
    for (int y = 0; y < 300; ++y) {
        EXPECT_EQ(canvas.At(middle, y), RGB(255, 255, 255)) << y;
    }

    // Mirrored left-right about the part's centre: the ink lands on the other side of it.
    canvas.Clear(RGB(255, 255, 255));
    CHenkei h = Laid(ArtStyle(15, "L", 240));
    ASSERT_EQ(h.Draw(&canvas.dc, 0, 0, 0, 0, {}), 1);
    const Ink plain = InkOf(canvas);
    canvas.Clear(RGB(255, 255, 255));
    // The 1 turns the picture over about x = 200, so column x lands on 400 - x: ink that ended at
    // 150 would now begin at 250.
    ASSERT_EQ(h.Draw(&canvas.dc, 0, 0, 0, 1, {200, 0}), 1);
    const Ink mirrored = InkOf(canvas);
    EXPECT_NEAR(mirrored.left, 400 - plain.right, 2);
    EXPECT_NEAR(mirrored.count, plain.count, plain.count / 20);
    // Without this check, a canvas left blank would also pass the empty-column loop.
    EXPECT_GT(both.count, 0);
}

TEST_F(HenkeiDrawTest, GradientLettersAreFilledInsideTheirOutlines) {
    ArtTextStyle s = ArtStyle(0, "OK", 240);
    // Measured here as well as in Laid, because SetStyle below is handed s itself and not Laid's
    // copy.
    CArtShared(254.0).MeasureText(&canvas.dc, &s);
    CHenkei h = Laid(s);
    ASSERT_EQ(h.Draw(&canvas.dc, 20, 20, 0, 0, {}), 1);
    const Ink solid = InkOf(canvas);
    canvas.Clear(RGB(255, 255, 255));
    s.fillKind = 3;
    GradientAttr g = s.Gradient();
    g.colours[0] = RGB(200, 0, 0);
    g.colours[1] = RGB(0, 0, 200);
    // g is a separate copy, so the new colours reach the style only through this call.
    s.SetGradient(g);
    h.SetStyle(&canvas.dc, &s);
    ASSERT_EQ(h.Draw(&canvas.dc, 20, 20, 0, 0, {}), 1);
    const Ink gradient = InkOf(canvas);
    EXPECT_NEAR(gradient.count, solid.count, solid.count / 10);
    EXPECT_NEAR(gradient.left, solid.left, 2);
    EXPECT_NEAR(gradient.right, solid.right, 2);
}

TEST_F(HenkeiDrawTest, ExtrudedTextAddsItsSidesOrNothingWhenTooManyContours) {
    ArtTextStyle s = ArtStyle(0, "AB", 240);
    CHenkei flat = Laid(s);
    ASSERT_EQ(flat.Draw(&canvas.dc, 40, 40, 0, 0, {}), 1);
    const int letters = InkOf(canvas).count;
    canvas.Clear(RGB(255, 255, 255));
    s.extrusionOn = 1;
    s.depth = 100;
    s.tiltX = 20;
    s.tiltY = 20;
    s.sideColour = RGB(0, 150, 0);
    CHenkei solid = Laid(s);
    ASSERT_EQ(solid.Draw(&canvas.dc, 40, 40, 0, 0, {}), 1);
    EXPECT_GT(InkOf(canvas).count, letters);
    EXPECT_GT(solid.m_polygonCount, 0);

    // A text that needs 301 contours draws nothing at all.
    const std::string text = TooManyContoursText(canvas.dc, s);
    // An empty text would draw nothing for another reason and say nothing about the contour limit.
    ASSERT_FALSE(text.empty());
    canvas.Clear(RGB(255, 255, 255));
    ArtTextStyle many = ArtStyle(0, text.c_str(), 40);
    many.extrusionOn = 1;
    many.depth = 50;
    CHenkei h = Laid(many);
    // Refusal is reported as 0, whereas the unmeasured text of the next test returns 1 although it
    // leaves no ink either.
    EXPECT_EQ(h.Draw(&canvas.dc, 10, 10, 0, 0, {}), 0);
    EXPECT_EQ(InkOf(canvas).count, 0);
}

TEST_F(HenkeiDrawTest, ATextOfNoMeasuredLengthDrawsNothing) {
    ArtTextStyle s = ArtStyle(0, "A", 240);
    CHenkei h;
    h.Reset(&canvas.dc, &s, 254.0);
    EXPECT_EQ(h.Draw(&canvas.dc, 10, 10, 0, 0, {}), 1);
    EXPECT_EQ(InkOf(canvas).count, 0);
}

} // namespace
