// The block editor as the user sees it: an A4 page on the canvas with a rectangle and an
// ellipse, the grid and two guide lines. The picture is saved as BlockView.png in the working
// folder, for a person to look at, and its pixels are checked where each layer shows.
#include "BlockViewFixture.h"
#include "ShapePart.h"
#include "platform/ui/ClientDC.h"
#include "support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

class ViewScreenshotTest : public BlockViewTest {
protected:
    COLORREF PixelAt(double x, double y) {
        const POINT p = ToDevice(x, y);
        CClientDC dc(view);
        return dc.GetPixel(p.x, p.y);
    }
    // Whether the colour shows within a pixel of the document point.
    bool ShowsNear(double x, double y, COLORREF colour) {
        const POINT p = ToDevice(x, y);
        CClientDC dc(view);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dc.GetPixel(p.x + dx, p.y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ViewScreenshotTest, PageWithPartsGridAndGuides) {
    CProfile& p = profile.Get();
    p.WriteProfileInt("Config", "GridUse", 1);
    p.WriteProfileInt("Config", "GridPitch", 100);
    p.WriteProfileInt("Config", "HorzCount", 1);
    p.WriteProfileInt("Config", "HorzLine0", -500);
    p.WriteProfileInt("Config", "VertCount", 1);
    p.WriteProfileInt("Config", "VertLine0", 300);
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    block->AddPart(new ShapePart(false, RGB(230, 60, 50), {-800.0, -1200.0, -200.0, -700.0}));
    auto* ellipse = new ShapePart(true, RGB(40, 110, 220), {100.0, -1200.0, 900.0, -600.0});
    block->AddPart(ellipse);
    block->Select(ellipse, 0);
    view->Invalidate(TRUE);
    view->UpdateWindow();

    const QPixmap shot = view->GetWidget()->grab();
    SaveForReview(shot.toImage(), "BlockView.png");

    EXPECT_EQ(PixelAt(-1300.0, 0.0), host.margin);
    EXPECT_EQ(PixelAt(-1000.0, 1390.0), RGB(255, 255, 255));
    EXPECT_TRUE(ShowsNear(-950.0, 1390.0, host.grid));
    // A 10 mm grid colours no line.
    EXPECT_FALSE(ShowsNear(-50.0, 1390.0, RGB(0, 255, 0)));
    EXPECT_EQ(PixelAt(-500.0, -950.0), RGB(230, 60, 50));
    EXPECT_EQ(PixelAt(500.0, -900.0), RGB(40, 110, 220));
    // Guides are drawn over the parts and beyond the paper.
    EXPECT_TRUE(ShowsNear(-500.0, -500.0, host.guide));
    EXPECT_TRUE(ShowsNear(-1300.0, -500.0, host.guide));
    EXPECT_TRUE(ShowsNear(300.0, -900.0, host.guide));
}

TEST_F(ViewScreenshotTest, APaperWithoutSizeShowsOnlyTheCanvas) {
    MakeView(300, 200, PlainPaper(0.0, 2970.0));
    view->GetCurrentBlock()->AddPart(
        new ShapePart(false, RGB(230, 60, 50), {-100.0, -100.0, 100.0, 100.0}));
    view->Invalidate(TRUE);
    view->UpdateWindow();
    EXPECT_EQ(PixelAt(0.0, 0.0), host.margin);
}

} // namespace
