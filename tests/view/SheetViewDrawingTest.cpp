// What the sheet view draws: the canvas colour around the paper, the paper with its shadow, and
// every label with its contents at its place. The sample picture is saved as SheetView.png in
// the working folder, for a person to look at.
#include "SheetViewFixture.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "images/DibTestUtil.h"
#include "images/VxImageParts.h"
#include "support/GoldenImage.h"

#include <cstring>

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

constexpr COLORREF kCanvas = RGB(170, 200, 255);

// A picture of four coloured quarters.
HGLOBAL Quarters() {
    const COLORREF a = RGB(240, 160, 30);
    const COLORREF b = RGB(40, 150, 90);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels.push_back((x < 4) == (y < 4) ? a : b);
        }
    }
    return dibtest::Make24(8, 8, pixels);
}

CVxParts* Picture(const DRect& r) {
    auto* part = new CVxImageParts;
    const DPoint pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    EXPECT_EQ(part->SetDib(Quarters()), 1);
    return part;
}

// A year or month label in dark blue letters of 30 points.
template <class Label>
CVxParts* DateLabel(int value, const DRect& r) {
    auto* part = new Label;
    const CString face = SJ("ＭＳ ゴシック");
    std::memcpy(part->m_decoration.faceName, face.c_str(), face.GetLength());
    part->m_decoration.size = 300;
    part->m_decoration.letterFill.type = 1;
    part->m_decoration.letterFill.colour1 = RGB(40, 60, 110);
    part->SetFrame(r.left, r.top, r.right, r.bottom);
    if constexpr (std::is_same_v<Label, CVexaYearParts>) {
        part->SetYear(value);
    } else {
        part->SetMonth(value);
    }
    return part;
}

TEST_F(SheetViewTest, TheSheetShowsEveryLabelWithItsContentsOnThePaper) {
    MakeView(700, 820);
    for (int label = 0; label < 6; ++label) {
        CVxPartsList* page = PageOfLabel(label);
        page->AddPart(new ShapePart(false, RGB(230, 60, 50), {-380.0, -280.0, -200.0, -100.0}));
        page->AddPart(Picture({-150.0, -280.0, 350.0, 50.0}));
        page->AddPart(DateLabel<CVexaYearParts>(2026, {-380.0, 80.0, 0.0, 260.0}));
        page->AddPart(DateLabel<CVexaMonthParts>(label + 1, {50.0, 80.0, 350.0, 260.0}));
    }
    Repaint();
    // The click marks the new current label in a pass that redraws only the two outlines.
    Mouse(WM_LBUTTONDOWN, LabelCentre(3), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, LabelCentre(3));
    view->UpdateWindow();

    const QPixmap shot = view->GetWidget()->grab();
    SaveForReview(shot.toImage(), "SheetView.png");

    EXPECT_EQ(PixelAt(OnPaper(-100.0, 1000.0)), kCanvas);
    EXPECT_EQ(PixelAt(OnPaper(2150.0, 20.0)), kCanvas);
    // The paper is white between the labels, with its shadow beyond the right edge.
    EXPECT_EQ(PixelAt(OnPaper(1000.0, 900.0)), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(OnPaper(2120.0, 1500.0)), RGB(64, 64, 64));
    for (int label = 0; label < 6; ++label) {
        const DPoint c = LabelCentre(label);
        EXPECT_EQ(PixelAt({c.x - 290.0, c.y - 190.0}), RGB(230, 60, 50)) << label;
        EXPECT_EQ(PixelAt({c.x - 100.0, c.y - 200.0}), RGB(240, 160, 30)) << label;
    }
}

TEST_F(SheetViewTest, APaperWithoutSizeShowsOnlyTheCanvas) {
    CSheetForm form = SixLabels();
    form.width = 0.0;
    MakeView(300, 200, form);
    PageOfLabel(0)->AddPart(new ShapePart(false, RGB(230, 60, 50), {-100.0, -100.0, 100.0, 100.0}));
    Repaint();
    CClientDC dc(view);
    for (const POINT p : {POINT{150, 100}, POINT{5, 5}, POINT{250, 150}}) {
        EXPECT_EQ(dc.GetPixel(p.x, p.y), kCanvas) << p.x << "," << p.y;
    }
}

// The printable area's frame: dotted in the profile's colour, 5 mm inside the paper's corner for a
// printer that cannot print the outer 5 mm. The view hands the print-frame choice on.
TEST_F(SheetViewTest, ThePrintableAreaIsFramedInTheProfilesColour) {
    profile.Get().WriteProfileInt("Config", "MarginColor", RGB(0, 160, 0));
    profile.Get().WriteProfileInt("Config", "PrintFrame", 1);
    host.metricsKnown = true;
    host.metrics = {50, 50, 2000, 2870};
    MakeView(700, 820);
    EXPECT_EQ(host.printFrame, 1);
    EXPECT_EQ(view->GetPrintFrameColour(), RGB(0, 160, 0));
    Repaint();
    CClientDC dc(view);
    const POINT corner = ToDevice(OnPaper(50.0, 50.0));
    int green = 0;
    for (int i = 0; i < 40; ++i) {
        green += dc.GetPixel(corner.x + i, corner.y) == RGB(0, 160, 0) ? 1 : 0;
        green += dc.GetPixel(corner.x, corner.y + i) == RGB(0, 160, 0) ? 1 : 0;
    }
    EXPECT_GT(green, 10);
    const POINT outside = ToDevice(OnPaper(30.0, 30.0));
    EXPECT_EQ(dc.GetPixel(outside.x, outside.y), RGB(255, 255, 255));
}

} // namespace
