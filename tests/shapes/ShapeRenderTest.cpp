/*
 * Checks the steps between a part's attributes and its pixels: gamma correction, the working copy
 * of a fill, and the offscreen render for transparent or soft parts. Draw keeps such a render in
 * the part's drawImage together with snapshots of the attributes it was made from, and a later
 * Draw compares against them to reuse it or render anew. The tests tell the two apart by the image
 * pointer and by the values in the snapshots. Gamma source and print job flag are shared by the
 * whole process, so each test that sets one puts it back.
 */
#include "images/ShapeRender.h"

#include "ShapeTestSupport.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "images/OutputGammaSource.h"
#include "shapes/VxFigParts.h"

#include <gtest/gtest.h>

namespace {

// Serves as the installed gamma source for as long as it lives. The destructor installs null, not
// the source before it, so a nested one would leave the outer without effect.
class FixedGamma : public OutputGammaSource {
public:
    explicit FixedGamma(double g) : m_gamma(g) { Install(this); }
    ~FixedGamma() override { Install(nullptr); }
    double GetOutputGamma() const override { return m_gamma; }

private:
    double m_gamma;
};

// Snapshot 0 holds the general attributes of the part. The result is 0 while no render is kept.
int CachedWidth(CVxParts& part) {
    const auto& keys = part.drawImage.GetSnapshots();
    return keys.empty() ? 0 : static_cast<const CStockParamParts*>(keys[0].get())->width;
}

// Needs a kept render: unlike CachedWidth it does not check for an empty list.
double CachedFirstX(CVxParts& part) {
    const auto& keys = part.drawImage.GetSnapshots();
    return static_cast<const CStockParamParts*>(keys[0].get())->points[0].x;
}

} // namespace

TEST(ShapeRender, OutputGammaLeavesColoursAloneAtOne) {
    {
        FixedGamma one(1.0);
        EXPECT_EQ(ApplyOutputGamma(RGB(10, 100, 200)), RGB(10, 100, 200));
    }
    FixedGamma two(2.0);
    // sqrt(64 / 255) * 255 + 0.5 = 128.2
    EXPECT_EQ(ApplyOutputGamma(RGB(64, 0, 255)), RGB(128, 0, 255));
}

TEST(ShapeRender, WorkingFillTurnsTheGradientAndFlipsFollowThePart) {
    MemoryCanvas canvas(4, 4);
    FillAttr fill;
    fill.gradient.angle = 30.0;
    fill.gradient.resolution = 16;
    fill.gradient.waveFlags = 0x301;
    FillAttr screen = MakeWorkingFill(fill, &canvas.dc);
    EXPECT_EQ(screen.gradient.angle, -30.0);
    EXPECT_EQ(screen.gradient.resolution, 256);
    // The printing flag is read when the working fill is made: the screen copy above was raised to
    // 256 steps, while a printer keeps the stored 16.
    canvas.dc.SetPrinting(TRUE);
    EXPECT_EQ(MakeWorkingFill(fill, &canvas.dc).gradient.resolution, 16);
    // Each call replaces both flip bits and leaves the low bit alone: 0x301 becomes 0x101 for flip
    // 2, and that becomes 0x201 for flip 1.
    SetGradientFlipFlags(screen.gradient, 2);
    EXPECT_EQ(screen.gradient.waveFlags, 0x101);
    SetGradientFlipFlags(screen.gradient, 1);
    EXPECT_EQ(screen.gradient.waveFlags, 0x201);
}

TEST(ShapeRender, HalfTransparentFigureShowsThePatternThrough) {
    MemoryCanvas canvas(100, 60);
    const RECT stripe{50, 0, 100, 60};
    canvas.dc.FillSolidRect(&stripe, RGB(0, 0, 0));
    auto fig = PartWithPoints<CVxFigParts>({10, 10}, {90, 50});
    fig->m_kind = CVxFigParts::kRectangle;
    fig->m_fill.type = 1;
    fig->m_fill.colour1 = RGB(255, 0, 0);
    fig->m_line.style = 0;
    fig->transparency = 50;
    fig->Draw(&canvas.dc, nullptr);
    // Half of red over white leaves green at 255 / 2, about 128; over the black stripe red itself
    // drops to about 127.
    EXPECT_NEAR(GetGValue(canvas.At(30, 30)), 128, 2);
    EXPECT_NEAR(GetRValue(canvas.At(70, 30)), 127, 2);
    EXPECT_EQ(canvas.At(70, 55), RGB(0, 0, 0));
    EXPECT_NE(fig->drawImage.GetImage(), nullptr) << "the render is kept";
}

TEST(ShapeRender, MovingReusesTheRenderAndAZoomChangeRendersAnew) {
    MemoryCanvas canvas(200, 200);
    auto fig = PartWithPoints<CVxFigParts>({10, 10}, {60, 60});
    fig->m_fill.type = 1;
    fig->transparency = 30;
    fig->Draw(&canvas.dc, nullptr);
    const CScreen* first = fig->drawImage.GetImage();
    ASSERT_NE(first, nullptr);
    fig->MoveBy(25.0, 40.0);
    fig->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(fig->drawImage.GetImage(), first);
    // The snapshot still has the old x of 10, so position does not count when a render is matched.
    EXPECT_EQ(CachedFirstX(*fig), 10.0) << "not stored again";
    const int width = CachedWidth(*fig);

    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(1, 1);
    // One world unit now covers two device pixels, so the kept render has the wrong size. The new
    // one is twice as wide and records the moved position, 10 + 25 = 35.
    canvas.dc.SetViewportExt(2, 2);
    fig->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(CachedWidth(*fig), 2 * width);
    EXPECT_EQ(CachedFirstX(*fig), 35.0);

    fig->m_fill.colour1 = RGB(0, 0, 200);
    fig->Draw(&canvas.dc, nullptr);
    // Snapshot 2 is the figure's own record, which holds the fill; the cast is valid for that
    // index only.
    EXPECT_EQ(static_cast<const CStockParamFigParts*>(fig->drawImage.GetSnapshots()[2].get())
                  ->fill.colour1,
              RGB(0, 0, 200))
        << "a changed attribute renders anew";
}

TEST(ShapeRender, PartWithoutEffectsNeverRendersOffscreen) {
    MemoryCanvas canvas(100, 100);
    auto fig = PartWithPoints<CVxFigParts>({10, 10}, {60, 60});
    fig->m_fill.type = 1;
    fig->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(fig->drawImage.GetImage(), nullptr);
    EXPECT_EQ(canvas.At(30, 30), RGB(0, 0, 0));
}

TEST(ShapeRender, RenderMadeDuringAPrintJobIsShownButNotKept) {
    MemoryCanvas canvas(100, 100);
    auto fig = PartWithPoints<CVxFigParts>({10, 10}, {60, 60});
    fig->m_fill.type = 1;
    fig->edgeBlur = 10;
    SetPrintJobRunning(TRUE);
    fig->Draw(&canvas.dc, nullptr);
    SetPrintJobRunning(FALSE);
    EXPECT_EQ(fig->drawImage.GetImage(), nullptr);
    // The blur works on the edge, so the centre of the 50 unit box stays nearly black.
    EXPECT_LT(GetRValue(canvas.At(35, 35)), 32) << "shown all the same";
}
