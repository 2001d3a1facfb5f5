// Golden pictures of the fill controls as a person checks them: gradient swatch buttons
// (plain, chosen, without a gradient), the sixteen style cells of the chooser's grid with one
// chosen, and the soft-edge pattern button enabled, chosen and disabled.
#include "controls/BokashiButton.h"
#include "controls/GradButton.h"
#include "controls/GradientChooser.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

// Draws the controls into memory canvases without opening a window, probes a few telling pixels,
// and then compares the whole picture with a stored one. The pixel checks name the rule that
// broke, while the golden picture catches the rest. Each picture is saved before it is compared,
// so it is there to look at when the comparison fails.
GradientAttr ThreeStops(int kind) {
    GradientAttr g;
    g.kind = kind;
    g.centre = DPoint{50, 50};
    g.stopCount = 3;
    g.positions[1] = 50;
    g.positions[2] = 100;
    g.colours[0] = RGB(255, 85, 0);
    g.colours[1] = RGB(255, 255, 255);
    g.colours[2] = RGB(0, 106, 144);
    return g;
}

// Plays the part of the owner-draw message. Fields not set here stay zero, so a button that begins
// to read another one needs it filled in here.
template <typename Button>
void Draw(Button& button, CDC& dc, const CRect& rect, UINT state) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemState = state;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = rect;
    button.DrawItem(&dis);
}

TEST(ControlPictures, GradientSwatchButtons) {
    // Three swatches of 48 with four gaps of 6 make 168 across, which puts the left edges at 6, 60
    // and 114.
    MemoryCanvas canvas(3 * 48 + 4 * 6, 48 + 12);
    canvas.Clear(RGB(192, 192, 192));
    // The buttons hold pointers to these gradients, so both must live until the last Draw.
    const GradientAttr linear = ThreeStops(0);
    GradientAttr turned = ThreeStops(1);
    turned.angle = 45;
    CGradButton plain;
    plain.m_pGradient = &linear;
    plain.m_nBorder = 2;
    CGradButton chosen;
    chosen.m_pGradient = &turned;
    chosen.m_bSelected = TRUE;
    chosen.m_nBorder = 2;
    CGradButton empty;
    Draw(plain, canvas.dc, CRect(6, 6, 54, 54), 0);
    Draw(chosen, canvas.dc, CRect(60, 6, 108, 54), 0);
    Draw(empty, canvas.dc, CRect(114, 6, 162, 54), 0);
    EXPECT_EQ(canvas.At(60, 30), RGB(0, 0, 0)) << "the chosen swatch's frame";
    EXPECT_EQ(canvas.At(138, 30), RGB(255, 255, 255)) << "no gradient: white";
    SaveForReview(canvas.Image(), "controls-grad-buttons.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "controls/grad_buttons.png", 60));
}

TEST(ControlPictures, TheSixteenStyleCells) {
    CGradientChooser chooser;
    chooser.SetFillSettings(ThreeStops(0), TRUE);
    chooser.LayoutStyleGrid(CRect(0, 0, 310, 170));
    chooser.ChooseStyleCell(5);
    MemoryCanvas canvas(310, 170);
    chooser.PaintStyleGrid(canvas.dc);
    SaveForReview(canvas.Image(), "controls-style-cells.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "controls/style_cells.png", 200));
}

TEST(ControlPictures, SoftEdgeButtonEnabledChosenAndDisabled) {
    // An ellipse fading from its middle.
    const int pattern[6] = {2, 0, 0, 30, 10, 0};
    // The same layout with cells of 56: each left edge is 62 after the one before, giving 6, 68
    // and 130.
    MemoryCanvas canvas(3 * 56 + 4 * 6, 56 + 12);
    canvas.Clear(RGB(192, 192, 192));
    const struct {
        BOOL selected;
        UINT state;
        int left;
    } cases[] = {{FALSE, 0, 6}, {TRUE, 0, 68}, {FALSE, ODS_DISABLED, 130}};
    for (const auto& c : cases) {
        CBokashiButton button;
        button.m_pPattern = pattern;
        button.m_bSelected = c.selected;
        Draw(button, canvas.dc, CRect(c.left, 6, c.left + 56, 62), c.state);
    }
    EXPECT_EQ(canvas.At(68, 30), RGB(0, 0, 255)) << "the chosen one framed blue";
    // The cell covers rows 6 to 61, as a rectangle's bottom edge of 62 is exclusive. Row 61 must
    // therefore still show the canvas grey.
    EXPECT_EQ(canvas.At(68 + 28, 61), RGB(192, 192, 192)) << "its bottom row left alone";
    // Disabled: lightened into the top quarter of the grey levels.
    const COLORREF faded = canvas.At(130 + 28, 6 + 28);
    // The top quarter of 0 to 255 starts at 192; the limit of 190 leaves two levels of slack.
    EXPECT_GE(GetRValue(faded), 190);
    SaveForReview(canvas.Image(), "controls-soft-edge-buttons.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "controls/soft_edge_buttons.png", 60));
}

} // namespace
