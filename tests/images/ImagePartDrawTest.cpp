/*
 * Draws picture parts on a memory canvas and reads single pixels back to see what reached it. An
 * opaque picture goes straight to the canvas; transparency or a soft edge sends it through a
 * render that the part keeps in drawImage and finds again by size and settings. Several tests
 * therefore look at both the pixels and that cache, to show when the render is reused and when it
 * must be made again. Printing takes its own path, chosen by a profile setting, so those tests
 * work on a temporary profile. A golden image of all the effects together closes the set.
 */
#include "DibTestUtil.h"
#include "engine/PartParams.h"
#include "engine/Screen.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "platform/base/Profile.h"
#include "shapes/ShapeTestSupport.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using dibtest::Flat;
using dibtest::Make24;

std::unique_ptr<CVxImageParts> PictureBox(HGLOBAL dib, DPoint a, DPoint b,
                                          const DibMaskBlock* mask = nullptr) {
    auto part = PartWithPoints<CVxImageParts>(a, b);
    EXPECT_EQ(part->SetDib(dib, mask), 1);
    return part;
}

// A picture whose left half is masked out.
std::unique_ptr<CVxImageParts> HalfMaskedBox(COLORREF colour, DPoint a, DPoint b) {
    DibMaskBlock mask;
    mask.hMask = MakeGreyDib8(4, 2, TRUE);
    {
        DibLock lock(mask.hMask);
        for (int y = 0; y < 2; ++y) {
            BYTE* row = DibRow(lock.header(), y);
            // A mask value of 0 makes a pixel clear. Columns 0 and 1 of 4 are cleared in both
            // rows, so in a box from x = 10 to 90 the clear half ends at x = 50.
            row[0] = row[1] = 0;
        }
    }
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    mask.width = 4;
    mask.height = 2;
    return PictureBox(Make24(4, 2, Flat(8, colour)), a, b, &mask);
}

// The key of the first kept render, or null when nothing is cached. It belongs to the part's
// drawImage, so callers copy out what they need before they draw again.
const CStockParamParts* RenderKey(CVxParts& part) {
    const auto& keys = part.drawImage.GetSnapshots();
    return keys.empty() ? nullptr : static_cast<const CStockParamParts*>(keys[0].get());
}

// A profile of the test's own, so that the print settings are the test's.
class ProfileScope {
public:
    ProfileScope() { GetUserProfile().SetPath(m_dir / "Vexarin.ini"); }
    // A destructor's body runs before its members are destroyed, so the profile's path is changed
    // while the temporary folder still exists.
    ~ProfileScope() { GetUserProfile().SetPath(""); }
    // The profile is shared by the whole process; a copy going out of scope would reset its path
    // under the remaining one.
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;
    // Must be called before the draw it is meant to affect, and while this object is alive, as the
    // value is written to the temporary profile.
    void PrintDirect(int value) {
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", value);
    }

private:
    // Members are built before the constructor's body runs, so the folder is there when the path
    // is set.
    TempDir m_dir;
};

} // namespace

TEST(ImagePartDraw, OpaquePictureIsDrawnDirectlyWithNothingCached) {
    MemoryCanvas canvas(100, 60);
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(255, 0, 0))), {10, 10}, {60, 40});
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(30, 25), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(70, 25), RGB(255, 255, 255));
    // No image in drawImage means that the opaque picture took the direct path and left no render
    // behind.
    EXPECT_EQ(part->drawImage.GetImage(), nullptr);

    part->SetVisible(0);
    // The canvas is wiped first; otherwise the red of the earlier draw would still be there.
    canvas.Clear(RGB(255, 255, 255));
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(30, 25), RGB(255, 255, 255)) << "hidden on the screen";
}

TEST(ImagePartDraw, ShadowLiesTheOffsetPercentOfTheBoxAway) {
    MemoryCanvas canvas(600, 380);
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(0, 0, 255))), {20, 20}, {520, 320});
    part->m_photoLayout.shadowOn = 1;
    part->m_photoLayout.shadowColour = RGB(0, 128, 0);
    // Without blur the shadow has hard edges, so points 5 pixels either side of an edge can be
    // compared exactly.
    part->m_photoLayout.shadowBlur = 0;
    part->Draw(&canvas.dc, nullptr);
    // 10 % of 500 x 300: the shadow covers (70, 50) to (570, 350) under the picture.
    const COLORREF green = RGB(0, 128, 0);
    EXPECT_EQ(canvas.At(300, 200), RGB(0, 0, 255));
    // The picture ends at x = 520 and y = 320, so this point and the next two see the shadow
    // alone. The four white points after them lie just outside its top, right, left and bottom
    // edges.
    EXPECT_EQ(canvas.At(545, 60), green);
    EXPECT_EQ(canvas.At(565, 345), green);
    EXPECT_EQ(canvas.At(75, 345), green);
    EXPECT_EQ(canvas.At(545, 45), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(575, 200), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(65, 340), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(300, 355), RGB(255, 255, 255));
    // The margin is 10 % of the 500 wide side, not of the 300 high one, and it replaces the
    // smaller 5.0 passed in.
    EXPECT_EQ(part->GetEffectMargin(5.0), 50.0) << "the larger side's offset";
}

TEST(ImagePartDraw, FrameShapeEnlargesTheDrawRectangle) {
    struct Case {
        const char* name;
        int width, height, offsetX, offsetY;
        double angle;
        RECT expect;
    };
    // The box is 100 x 60 about (150, 130). At 50 % it grows to 200 x 120, giving 50 to 250 by 70
    // to 190. Offsets count in percent of the enlarged size: 10 % of 200 is 20 to the left and 25
    // % of 120 is 30 up. Turned by 180 degrees, the same offset goes right and down.
    const Case cases[] = {
        {"no shape size", 100, 100, 0, 0, 0.0, {100, 100, 200, 160}},
        {"50 % x 50 % doubles", 50, 50, 0, 0, 0.0, {50, 70, 250, 190}},
        {"offset moves left and up", 50, 50, 10, 25, 0.0, {30, 40, 230, 160}},
        {"half turn takes the offset round", 50, 50, 10, 25, 180.0, {70, 100, 270, 220}},
    };
    for (const Case& c : cases) {
        auto part = PartWithPoints<CVxImageParts>({100, 100}, {200, 160});
        part->m_settings.frameShapeKind = 32;
        part->m_settings.frameWidth = c.width;
        part->m_settings.frameHeight = c.height;
        part->m_settings.frameOffsetX = c.offsetX;
        part->m_settings.frameOffsetY = c.offsetY;
        part->SetAngle(c.angle);
        const RECT r = part->GetDrawRect();
        EXPECT_EQ(r.left, c.expect.left) << c.name;
        EXPECT_EQ(r.top, c.expect.top) << c.name;
        EXPECT_EQ(r.right, c.expect.right) << c.name;
        EXPECT_EQ(r.bottom, c.expect.bottom) << c.name;
    }
    // With no frame shape the fractional corners are cut, not rounded: 10.7 gives 10 and 30.9
    // gives 30.
    auto plain = PartWithPoints<CVxImageParts>({10.7, 20.2}, {30.9, 40.5});
    const RECT r = plain->GetDrawRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 30);
}

TEST(ImagePartDraw, MovingReusesTheRenderAndEveryChangeRendersAnew) {
    struct Change {
        const char* name;
        std::function<void(CVxImageParts&)> apply;
    };
    // Each entry alters one thing that shows in the finished picture, so each must make the lookup
    // of the kept render fail.
    const Change changes[] = {
        {"angle", [](CVxImageParts& p) { p.SetAngle(10.0); }},
        {"flip", [](CVxImageParts& p) { p.Flip(nullptr, 1); }},
        {"transparency", [](CVxImageParts& p) { p.transparency = 20; }},
        {"edge blur", [](CVxImageParts& p) { p.edgeBlur = 3; }},
        {"setting",
         [](CVxImageParts& p) {
             // This goes through SetParam, which also rebuilds the adjusted picture. The unapplied
             // case further down writes the field directly, and the kept render must be missed
             // there too.
             ImageAdjustSettings s = p.m_settings;
             s.brightness = 5;
             p.SetParam(kParamImageAdjust, &s, 0);
         }},
        {"unapplied setting", [](CVxImageParts& p) { p.m_settings.lineFrameColour = 1; }},
        {"picture", [](CVxImageParts& p) { p.SetDib(Make24(2, 2, Flat(4, 0))); }},
    };
    for (const Change& c : changes) {
        MemoryCanvas canvas(120, 80);
        auto part = PictureBox(Make24(2, 2, Flat(4, RGB(255, 0, 0))), {10, 10}, {60, 40});
        // Half transparency forces the draw through a render; an opaque picture would leave
        // nothing in the cache to look up.
        part->transparency = 50;
        part->Draw(&canvas.dc, nullptr);
        const CStockParamParts* key = RenderKey(*part);
        ASSERT_NE(key, nullptr) << c.name;
        // Width and height are copied because the key may not outlive the second draw.
        const int w = key->width;
        const int h = key->height;
        CScreen* kept = part->FindCachedRender(w, h);
        ASSERT_NE(kept, nullptr) << c.name;
        // The box moves to (40, 30) - (90, 60), which still contains the pixel (60, 45) read
        // below. Position is not part of the lookup, so the same render must be found.
        part->MoveBy(30, 20);
        EXPECT_EQ(part->FindCachedRender(w, h), kept) << c.name;
        canvas.Clear(RGB(255, 255, 255));
        part->Draw(&canvas.dc, nullptr);
        // Red at half strength over white leaves red at 255 and lifts green from 0 to about 128.
        EXPECT_NEAR(GetGValue(canvas.At(60, 45)), 128, 2) << "drawn at the new place";
        EXPECT_EQ(part->FindCachedRender(w, h), kept) << c.name;
        c.apply(*part);
        EXPECT_EQ(part->FindCachedRender(w, h), nullptr) << c.name;
    }
}

TEST(ImagePartDraw, ANewFillColourRendersAnew) {
    // The fill is not part of the kept render's key; the adjusted picture it recolours keeps its
    // address when rebuilt, so only dropping the render shows the new colour.
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(0, 0, 0))), {10, 10}, {60, 40});
    part->transparency = 50;
    ImageFillParam fill;
    fill.block.flags = 1;
    fill.block.fill.type = 1;
    fill.block.fill.colour1 = RGB(255, 0, 0);
    // The tone curve is on by default in a picture part, and any adjustment leads to the general
    // pipeline, which ignores the fill. It has to be off for the fill colour to show.
    part->m_settings.toneCurveOn = 0;
    part->SetParam(kParamImageFill, &fill, 0);
    MemoryCanvas canvas(120, 80);
    part->Draw(&canvas.dc, nullptr);
    // The black picture takes the fill colour. Half of red over white keeps red at 255 and brings
    // blue to about 128; for the blue fill below the two channels change places.
    EXPECT_NEAR(GetBValue(canvas.At(30, 25)), 128, 2) << "red at half strength";
    EXPECT_EQ(GetRValue(canvas.At(30, 25)), 255);

    fill.block.fill.colour1 = RGB(0, 0, 255);
    part->SetParam(kParamImageFill, &fill, 0);
    // Wiped so that the second half-transparent draw blends with white and not with the first
    // result.
    canvas.Clear(RGB(255, 255, 255));
    part->Draw(&canvas.dc, nullptr);
    EXPECT_NEAR(GetRValue(canvas.At(30, 25)), 128, 2) << "blue at half strength";
    EXPECT_EQ(GetBValue(canvas.At(30, 25)), 255);
}

TEST(ImagePartDraw, LargePartsRenderAtAReducedScale) {
    ProfileScope profile;
    // The paint rectangle with its margin of 5 is 4000 x 3000 device pixels.
    for (bool printing : {false, true}) {
        // The canvas holds just the top left corner of the part. The render is still drawn at full
        // size, so the pixel (100, 100) lies inside the picture.
        MemoryCanvas canvas(200, 150);
        canvas.dc.SetPrinting(printing);
        auto part = PictureBox(Make24(4, 3, Flat(12, RGB(0, 0, 255))), {0, 0}, {3990, 2990});
        part->transparency = 50;
        part->Draw(&canvas.dc, nullptr);
        const CStockParamParts* key = RenderKey(*part);
        ASSERT_NE(key, nullptr) << printing;
        EXPECT_EQ(key->width, printing ? 2000 : 1000);
        EXPECT_EQ(key->height, printing ? 1500 : 750);
        EXPECT_NEAR(GetRValue(canvas.At(100, 100)), 128, 2) << printing;
    }
}

// Printed directly the picture is not rendered over what lies under it, but its clear pixels
// still print white, not in their own colour (black, for a pasted picture).
TEST(ImagePartDraw, PictureMaskShowsThroughOnScreenAndInEveryPrint) {
    ProfileScope profile;
    struct Case {
        const char* name;
        bool printing;
        int printDirect;
        bool maskedOut;
    };
    const Case cases[] = {
        {"screen", false, 1, true},
        {"printed through the render", true, 0, true},
        {"printed directly", true, 1, true},
    };
    for (const Case& c : cases) {
        // Written for each case before drawing. On the screen the value 1 must make no difference,
        // which is why the first case sets it too.
        profile.PrintDirect(c.printDirect);
        MemoryCanvas canvas(100, 60);
        canvas.dc.SetPrinting(c.printing);
        auto part = HalfMaskedBox(RGB(255, 0, 0), {10, 10}, {90, 50});
        part->Draw(&canvas.dc, nullptr);
        // x = 70 lies in the opaque half of the picture and x = 25 in the clear half.
        EXPECT_EQ(canvas.At(70, 30), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(canvas.At(25, 30), c.maskedOut ? RGB(255, 255, 255) : RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(part->GetDib()->m_bMaskOff, 0) << "put back after the draw";
    }
}

// Printed straight onto the page, a masked picture's clear pixels leave what the page holds
// under them, wherever a flip takes them.
TEST(ImagePartDraw, PrintedDirectlyTheClearPixelsLeaveWhatLiesUnder) {
    ProfileScope profile;
    profile.PrintDirect(1);
    const COLORREF under = RGB(255, 255, 0);
    // In the flips value, 1 swaps left and right, 2 swaps top and bottom, and 3 does both. The
    // clear half spans the full height, so just 1 and 3 move it from x = 25 to x = 70.
    const struct {
        const char* name;
        short flips;
        POINT clear;
        POINT drawn;
    } cases[] = {
        {"as it is", 0, {25, 30}, {70, 30}},
        {"left to right", 1, {70, 30}, {25, 30}},
        {"top to bottom", 2, {25, 30}, {70, 30}},
        {"both ways", 3, {70, 30}, {25, 30}},
    };
    for (const auto& c : cases) {
        MemoryCanvas canvas(100, 60);
        // A yellow ground tells a pixel left alone from one printed white; on a white canvas the
        // two would look the same.
        canvas.Clear(under);
        canvas.dc.SetPrinting(TRUE);
        auto part = HalfMaskedBox(RGB(255, 0, 0), {10, 10}, {90, 50});
        part->SetFlips(c.flips);
        part->Draw(&canvas.dc, nullptr);
        EXPECT_EQ(canvas.At(c.clear.x, c.clear.y), under) << c.name;
        EXPECT_EQ(canvas.At(c.drawn.x, c.drawn.y), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(canvas.At(5, 5), under) << c.name << ": outside the picture";
    }
}

TEST(ImagePartDraw, SoftEdgeFadesTheCornersAndKeepsTheCentre) {
    MemoryCanvas canvas(120, 120);
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(0, 0, 0))), {10, 10}, {110, 110});
    ImageAdjustSettings s = part->m_settings;
    const int ellipse[6] = {2, 9, 0, 50, 0, 0};
    std::copy(std::begin(ellipse), std::end(ellipse), s.softEdge);
    // SetParam stores the settings and rebuilds the adjusted picture, so the draw below sees the
    // soft edge.
    part->SetParam(kParamImageAdjust, &s, 0);
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(60, 60), RGB(0, 0, 0));
    // The picture is black on a white canvas, so a higher red value means more fading. (11, 11) is
    // one pixel inside the corner, and (16, 16), further in, must be darker.
    EXPECT_GT(GetRValue(canvas.At(11, 11)), 180) << "the corner fades out";
    EXPECT_GT(GetRValue(canvas.At(11, 11)), GetRValue(canvas.At(16, 16)));
    // The middle of the top side, 4 pixels inside the box, lies within the fade: neither black nor
    // white.
    const int edge = GetRValue(canvas.At(60, 14));
    EXPECT_GT(edge, 20);
    EXPECT_LT(edge, 235) << "half way along the fade";
    // A soft edge has to be blended with the canvas, so this opaque picture does leave a render
    // behind.
    EXPECT_NE(part->drawImage.GetImage(), nullptr);
}

namespace {

// A small synthetic photograph: a sky gradient, a sun and a hill.
HGLOBAL Photo(int w, int h) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double sun = std::hypot(x - w * 0.7, y - h * 0.3);
            const bool hill = y > h * 0.65 + 10.0 * std::sin(x * 0.08);
            // Later tests overwrite earlier colours: the sky comes first, then the sun, then the
            // hill, which would cover the sun where they meet. At a height of 72 the hill's edge
            // swings 10 pixels either side of y = 46.8.
            COLORREF c = RGB(90 + 100 * y / h, 150 + 60 * y / h, 235);
            if (sun < h * 0.15) {
                c = RGB(255, 220, 60);
            }
            if (hill) {
                c = RGB(40, 140 - 40 * y / h, 50);
            }
            pixels.push_back(c);
        }
    }
    return Make24(w, h, pixels);
}

// A frame picture: a black ring on white.
HGLOBAL Ring(int side) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured between pixel centres, hence the added 0.5, so the ring is symmetrical.
            // With a side of 64 it is black from 19.2 to 30.4 pixels from the middle.
            const double d = std::hypot(x - side / 2.0 + 0.5, y - side / 2.0 + 0.5);
            const double t = d / (side / 2.0);
            pixels.push_back(t > 0.6 && t < 0.95 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
    }
    return Make24(side, side, pixels);
}

// Places a 140 x 105 photo in a grid with steps of 160 and 130, leaving gaps of 20 and 25 pixels.
// Column 1, row 1 is (170, 140) to (310, 245).
std::unique_ptr<CVxImageParts> PhotoAt(int column, int row) {
    const double x = 10 + column * 160;
    const double y = 10 + row * 130;
    return PictureBox(Photo(96, 72), {x, y}, {x + 140, y + 105});
}

} // namespace

TEST(ImagePartDraw, GoldenPicturePartEffects) {
    MemoryCanvas canvas(650, 280);
    // Dark bars drawn before the parts give the effects something to lie over. The photo turned by
    // 30 degrees reaches from about y = 112 to y = 273 and so crosses both.
    const RECT stripes[] = {{0, 120, 650, 140}, {0, 250, 650, 270}};
    for (const RECT& r : stripes) {
        canvas.dc.FillSolidRect(&r, RGB(60, 60, 60));
    }
    std::vector<std::unique_ptr<CVxImageParts>> parts;
    auto heart = PhotoAt(0, 0);
    heart->m_settings.frameShapeKind = 32;
    heart->m_settings.frameWidth = 90;
    heart->m_settings.frameHeight = 90;
    // Settings written directly into m_settings need this call to reach the adjusted picture. The
    // shadow, transparency and angle set further down are used by the draw itself and need no such
    // call.
    heart->UpdateAdjustedImage();
    parts.push_back(std::move(heart));

    auto vignette = PhotoAt(1, 0);
    const int ellipse[6] = {2, 9, 0, 40, 0, 0};
    std::copy(std::begin(ellipse), std::end(ellipse), vignette->m_settings.softEdge);
    vignette->UpdateAdjustedImage();
    parts.push_back(std::move(vignette));

    auto lined = PhotoAt(2, 0);
    lined->m_settings.lineFrameOn = 1;
    lined->m_settings.lineFrameColour = RGB(200, 30, 30);
    lined->m_settings.lineFrameWidth = 6;
    lined->UpdateAdjustedImage();
    parts.push_back(std::move(lined));

    auto shadowed = PhotoAt(3, 0);
    shadowed->m_photoLayout.shadowOn = 1;
    shadowed->m_photoLayout.shadowColour = RGB(70, 70, 90);
    shadowed->m_photoLayout.shadowOffsetX = 5;
    shadowed->m_photoLayout.shadowOffsetY = 5;
    shadowed->m_photoLayout.shadowBlur = 5;
    parts.push_back(std::move(shadowed));

    auto half = PhotoAt(0, 1);
    half->transparency = 50;
    parts.push_back(std::move(half));

    auto turned = PhotoAt(1, 1);
    turned->SetAngle(30.0);
    parts.push_back(std::move(turned));

    for (int i = 0; i < 2; ++i) {
        auto frame =
            PartWithPoints<CVxImageFrameParts>({330.0 + 160 * i, 140}, {440.0 + 160 * i, 250});
        frame->SetDib(Ring(64));
        ImageFillParam fill;
        fill.block.flags = 1;
        // The first ring is filled with a solid colour and the second with a gradient. Both
        // records carry all the colours, so the type alone decides what is shown.
        fill.block.fill.type = i == 0 ? 1 : 3;
        fill.block.fill.colour1 = RGB(30, 90, 200);
        fill.block.fill.gradient.colours[0] = RGB(230, 40, 120);
        fill.block.fill.gradient.colours[1] = RGB(250, 200, 40);
        frame->SetParam(kParamImageFill, &fill, 0);
        parts.push_back(std::move(frame));
    }
    for (auto& part : parts) {
        part->Draw(&canvas.dc, nullptr);
    }
    // Saved before the comparison, so the picture can be looked at whatever the comparison says.
    SaveForReview(canvas.Image(), "image_part_effects.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "images/image_part_effects.png", 200));
}
