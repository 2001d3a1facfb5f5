// The block editor as the user sees it: an A4 page on the canvas with a rectangle and an
// ellipse, the grid and two guide lines. The picture is saved as BlockView.png in the working
// folder, for a person to look at, and its pixels are checked where each layer shows.
#include "BlockViewFixture.h"
#include "engine/VxRectParts.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/ClientDC.h"

#include <cstdlib>
#include <filesystem>

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

// A frame part that fills its frame as a rectangle or an ellipse.
class ShapePart : public CVxRectParts {
public:
    ShapePart(bool ellipse, COLORREF fill, const DRect& r) : m_ellipse(ellipse), m_fill(fill) {
        const DPoint pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    void Draw(CDC* dc, const PartDrawOptions* /*options*/) override {
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        CBrush brush(m_fill);
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CBrush* oldBrush = dc->SelectObject(&brush);
        CPen* oldPen = dc->SelectObject(&pen);
        const auto l = static_cast<int>(c[0].x);
        const auto t = static_cast<int>(c[0].y);
        const auto r = static_cast<int>(c[2].x);
        const auto b = static_cast<int>(c[2].y);
        if (m_ellipse) {
            dc->Ellipse(l, t, r, b);
        } else {
            dc->Rectangle(l, t, r, b);
        }
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }

private:
    bool m_ellipse;
    COLORREF m_fill;
};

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
    const std::filesystem::path file = std::filesystem::current_path() / "BlockView.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string())));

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
