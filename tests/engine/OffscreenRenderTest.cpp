/*
 * Draws through COffscreenRender into a small memory canvas and checks the pixels that arrive. The
 * constructor picks the reduction factor from the target rectangle, Render draws the content into
 * an image, and Compose puts that image on the canvas, so the clip and background have to be in
 * place before Compose.
 */
#include "engine/OffscreenRender.h"

#include "engine/Screen.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Red left of x = 40 and blue from there on, drawn the same on both papers.
void RedThenBlue(CDC* band, COffscreenRender::Pass) {
    const RECT red{0, 0, 40, 1000};
    const RECT blue{40, 0, 2000, 1000};
    band->FillSolidRect(&red, RGB(255, 0, 0));
    band->FillSolidRect(&blue, RGB(0, 0, 255));
}

} // namespace

TEST(OffscreenRender, LargeRenderIsHalvedAndAMidBlockClipIsWidenedToWholeBlocks) {
    MemoryCanvas canvas(64, 32);
    const COffscreenRender render(&canvas.dc, RECT{0, 0, 2000, 1000});
    // 2000 x 1000 is 2,000,000 pixels, over the screen budget of 1280 x 960 = 1,228,800, so one
    // halving gives 1000 x 500.
    ASSERT_EQ(render.GetFactor(), 2);
    EXPECT_EQ(render.GetSize()[0], 1000);
    EXPECT_EQ(render.GetSize()[1], 500);
    auto image = render.Render(RedThenBlue, 0, false);
    ASSERT_NE(image, nullptr);
    // With factor 2 the clip edges 33, 3 and 47 fall inside 2 x 2 blocks. The blocks are drawn
    // whole, yet columns 32 and 47 must stay white.
    canvas.dc.IntersectClipRect(33, 3, 47, 20);
    render.Compose(*image, false);
    EXPECT_EQ(canvas.At(33, 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(39, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(40, 10), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(46, 19), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(32, 10), RGB(255, 255, 255)) << "nothing outside the clip";
    EXPECT_EQ(canvas.At(47, 10), RGB(255, 255, 255));
}

TEST(OffscreenRender, TransparencyBlendsOverWhatTheTargetShows) {
    MemoryCanvas canvas(40, 20);
    const RECT black{20, 0, 40, 20};
    canvas.dc.FillSolidRect(&black, RGB(0, 0, 0));
    const COffscreenRender render(&canvas.dc, RECT{0, 0, 40, 20});
    EXPECT_EQ(render.GetFactor(), 1);
    auto image = render.Render(
        [](CDC* band, COffscreenRender::Pass) {
            const RECT all{5, 5, 35, 15};
            band->FillSolidRect(&all, RGB(255, 0, 0));
        },
        50, false);
    ASSERT_NE(image, nullptr);
    render.Compose(*image, false);
    const COLORREF overWhite = canvas.At(10, 10);
    const COLORREF overBlack = canvas.At(30, 10);
    // Half of red over white gives about (255, 128, 128), and over black about (127, 0, 0).
    EXPECT_EQ(GetRValue(overWhite), 255);
    EXPECT_NEAR(GetGValue(overWhite), 128, 2);
    EXPECT_NEAR(GetRValue(overBlack), 127, 2);
    EXPECT_EQ(GetGValue(overBlack), 0);
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255)) << "paper around the content stays";
    EXPECT_EQ(canvas.At(38, 2), RGB(0, 0, 0));
}
