// The preview of a paper form: its mapping, the paper, labels with bleed, holes, decorations,
// the marked and hatched labels, turned forms and single outlines, looked at pixel by pixel.
#include "FormParts.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTestSupport.h"
#include "print/SheetForm.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The unit keeps the form's default, tenths of a millimetre, so 2000 by 3000 means 200 by 300 mm.
CSheetForm Paper(double width, double height, int kind) {
    CSheetForm form;
    form.width = width;
    form.height = height;
    form.kind = kind;
    return form;
}

// A 2000 x 3000 form fills a 200 x 300 canvas exactly: ten units a pixel, paper corner at (0, 0).
struct Preview : MemoryCanvas {
    // The form is copied, so one form can serve several previews. For a turned sheet pass exchange
    // as TRUE and swap w and h as well, or the paper no longer fills the canvas.
    explicit Preview(const CSheetForm& f, BOOL exchange = FALSE, int w = 200, int h = 300)
        : MemoryCanvas(w, h), form(f) {
        form.SetPreviewMapping(&dc, RECT{0, 0, w, h}, nullptr, exchange);
    }
    // Works in device pixels whatever the mapping is; right and bottom are excluded, so 15 to 85
    // covers 70 pixels.
    int Count(COLORREF c, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                n += At(x, y) == c ? 1 : 0;
            }
        }
        return n;
    }
    CSheetForm form;
};

// The window extent is the paper's size in whole units: 86.36 by 50.8 mm gives 86 by 50, while
// inches are first taken times 100, 8.5 giving 850. The viewport origin is the middle of the box
// in whole pixels, for instance (10 + 111) / 2 = 60 and (20 + 221) / 2 = 120.
TEST(SheetFormPreviewTest, MappingCentresThePaperInTheBoxWithTruncatedExtents) {
    const struct {
        const char* name;
        double width, height;
        int unit;
        BOOL exchange;
        RECT box;
        SIZE windowExt;
        POINT viewportOrg;
    } cases[] = {
        {"A4 in tenths", 2100.0, 2970.0, 2, FALSE, {0, 0, 200, 300}, {2100, 2970}, {100, 150}},
        {"A4 laid the other way",
         2100.0,
         2970.0,
         2,
         TRUE,
         {0, 0, 200, 300},
         {2970, 2100},
         {100, 150}},
        {"millimetres truncated", 86.36, 50.8, 0, FALSE, {10, 20, 111, 221}, {86, 50}, {60, 120}},
        {"inches in hundredths", 8.5, 11.0, 1, FALSE, {0, 0, 85, 110}, {850, 1100}, {42, 55}},
    };
    for (const auto& c : cases) {
        MemoryCanvas canvas(10, 10);
        CSheetForm form = Paper(c.width, c.height, 0);
        form.unit = c.unit;
        form.SetPreviewMapping(&canvas.dc, c.box, nullptr, c.exchange);
        EXPECT_EQ(canvas.dc.GetMapMode(), MM_ISOTROPIC) << c.name;
        EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(c.windowExt)) << c.name;
        // The paper fits the box and fills it one way.
        POINT corners[2] = {{-c.windowExt.cx / 2, -c.windowExt.cy / 2},
                            {c.windowExt.cx / 2, c.windowExt.cy / 2}};
        canvas.dc.LPtoDP(corners, 2);
        EXPECT_GE(corners[0].x, c.box.left - 1) << c.name;
        EXPECT_GE(corners[0].y, c.box.top - 1) << c.name;
        EXPECT_LE(corners[1].x, c.box.right + 1) << c.name;
        EXPECT_LE(corners[1].y, c.box.bottom + 1) << c.name;
        // An isotropic mapping has one scale for both axes, so usually one direction alone fills
        // the box. A4 in 200 by 300 pixels is held by its width and comes out about 283 pixels
        // high. The two pixels of slack allow for rounding at both ends.
        EXPECT_TRUE(corners[1].x - corners[0].x >= c.box.right - c.box.left - 2 ||
                    corners[1].y - corners[0].y >= c.box.bottom - c.box.top - 2)
            << c.name;
        EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(c.viewportOrg)) << c.name;
        EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(0, 0)) << c.name;
    }
}

TEST(SheetFormPreviewTest, AnOffsetMovesThePaperAndTheCornerBecomesTheOrigin) {
    MemoryCanvas canvas(200, 300);
    const CSheetForm form = Paper(2000.0, 3000.0, 0);
    const double offset[2] = {100.5, -50.0};
    form.SetPreviewMapping(&canvas.dc, RECT{0, 0, 200, 300}, offset, FALSE);
    // The offset goes into the window origin with its sign reversed and its fraction dropped:
    // 100.5 becomes -100 and -50 becomes 50.
    EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(-100, 50));
    // Mapping again without an offset clears the window origin. Logical (0, 0) is then the paper's
    // middle, pixel (100, 150), until MoveOriginToCorner shifts it to the top left corner.
    form.SetPreviewMapping(&canvas.dc, RECT{0, 0, 200, 300}, nullptr, FALSE);
    form.MoveOriginToCorner(&canvas.dc);
    POINT corner{0, 0};
    canvas.dc.LPtoDP(&corner);
    EXPECT_EQ(CPoint(corner), CPoint(0, 0));
}

TEST(SheetFormPreviewTest, AFormWithoutLabelsShowsOnlyThePaperOutline) {
    for (const int kind : {0, 1, 2}) {
        Preview p(Paper(2000.0, 3000.0, kind), FALSE, 220, 320);
        // Replaces the mapping made by the constructor. The box is still 200 by 300 pixels, so the
        // scale stays at ten units a pixel, and the ten pixels left around it show whether
        // anything is drawn outside the paper.
        p.form.SetPreviewMapping(&p.dc, RECT{10, 10, 210, 310}, nullptr, FALSE);
        const COLORREF cream = RGB(255, 250, 200);
        p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE, nullptr, {}, &cream);
        EXPECT_EQ(p.At(10, 100), kBlack) << kind;
        EXPECT_EQ(p.At(110, 10), kBlack) << kind;
        EXPECT_EQ(p.At(110, 160), cream) << kind;
        // Starts two pixels inside the outline, so the paper's own border is not counted.
        EXPECT_EQ(p.Count(kBlack, 12, 12, 208, 308), 0) << kind;
        EXPECT_EQ(p.At(5, 5), kWhite) << kind;
    }
}

TEST(SheetFormPreviewTest, BleedDrawsTwoOutlinesAndTheMarkedOnesOuterIsRed) {
    CSheetForm form = Paper(2000.0, 3000.0, 2);
    // Bleed is stored in hundredths of the form's unit, hence 200 * 100 for 200 units.
    form.items.emplace_back(FreeLabel(500.0, 500.0, 1000.0, 1000.0, 0, 200 * 100));
    for (const bool marked : {false, true}) {
        Preview p(form);
        const int index = 0;
        p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE, marked ? &index : nullptr);
        // Cut line at 50 pixels, the bleed's edge 200 units = 20 pixels further out.
        EXPECT_EQ(p.At(100, 50), kBlack) << marked;
        EXPECT_EQ(p.At(50, 100), kBlack) << marked;
        EXPECT_EQ(p.At(100, 30), marked ? kRed : kBlack) << marked;
        // The outer edge lies at 1500 + 200 = 1700 units, pixel 170, but GDI leaves out the right
        // and bottom edge of a rectangle, so the last line drawn is at 169.
        EXPECT_EQ(p.At(169, 100), marked ? kRed : kBlack) << marked;
        EXPECT_EQ(p.At(100, 40), kWhite) << marked;
    }
}

TEST(SheetFormPreviewTest, ADiscLabelShowsItsCentreHole) {
    CSheetForm form = Paper(2000.0, 3000.0, 2);
    CSheetFormFreeItem disc = FreeLabel(0.0, 0.0, 1170.0, 1170.0, 1);
    disc.holeDiameter = 410.0;
    form.items.emplace_back(disc);
    Preview p(form);
    p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE);
    // Centre (58.5, 58.5), hole radius 20.5 pixels; both circles lie on one line.
    EXPECT_EQ(p.At(58, 58), kWhite);
    // The hole's top and left edges are at 58.5 - 20.5 = 38, so each strip of four pixels
    // straddles one of them. Counting in a strip tolerates a pixel of rounding in the ellipse.
    EXPECT_GT(p.Count(kBlack, 55, 36, 62, 40), 0);
    EXPECT_GT(p.Count(kBlack, 36, 55, 40, 62), 0);
    EXPECT_EQ(p.Count(kBlack, 45, 45, 72, 72), 0);
}

TEST(SheetFormPreviewTest, APlainFormDrawsOnlyItsRoundDecorations) {
    CSheetForm form = Paper(2000.0, 3000.0, 0);
    form.items.emplace_back(Deco(0, 200.0, 200.0, 600.0, 600.0));
    form.items.emplace_back(Deco(1, 1000.0, 1000.0, 1400.0, 1400.0));
    Preview p(form);
    p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE);
    // The decoration of shape 0 would have its outline at pixels 20 to 60, wholly inside this
    // square, so a count of zero proves that it is skipped. The round one touches its box at (100,
    // 120) and (120, 100).
    EXPECT_EQ(p.Count(kBlack, 15, 15, 65, 65), 0);
    EXPECT_EQ(p.At(100, 120), kBlack);
    EXPECT_EQ(p.At(120, 100), kBlack);
}

TEST(SheetFormPreviewTest, AFormNotDrawnAsItIsIsTurnedClockwise) {
    CSheetForm form = Paper(2000.0, 3000.0, 2);
    form.items.emplace_back(FreeLabel(0.0, 0.0, 500.0, 500.0));
    form.items.emplace_back(FreeLabel(1000.0, 2000.0, 500.0, 500.0));
    Preview p(form, TRUE, 300, 200);
    const int first = 0;
    p.form.DrawPreview(&p.dc, FALSE, TRUE, FALSE, &first);
    // Turned clockwise, a point (x, y) goes to (3000 - y, x). The marked label at the top left
    // therefore lands at pixels 250 to 300 across and 0 to 50 down. The other label lands in the
    // left half, where no red may appear, so the mark has to follow its label through the turn.
    EXPECT_GT(p.Count(kRed, 245, 0, 300, 55), 0);
    EXPECT_EQ(p.Count(kRed, 0, 0, 150, 200), 0);
}

TEST(SheetFormPreviewTest, HatchedLabelsAreFilledAndOthersStayHollow) {
    CSheetForm form = Paper(2000.0, 3000.0, 1);
    CSheetFormItem group;
    group.labelWidth = 800.0;
    group.labelHeight = 800.0;
    group.columnPositions = {100.0, 1100.0};
    group.rowPositions = {100.0};
    form.items.emplace_back(group);
    Preview p(form);
    // One flag for each label in numbering order; nonzero means hatched. An empty list, as in the
    // other calls, hatches nothing.
    const std::vector<int> hatched = {0, 1};
    p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE, nullptr, hatched);
    EXPECT_EQ(p.Count(kBlack, 15, 15, 85, 85), 0);
    // The square has 4900 pixels; asking for just over 200 keeps the test free of the exact hatch
    // spacing.
    EXPECT_GT(p.Count(kBlack, 115, 15, 185, 85), 200);
}

TEST(SheetFormPreviewTest, ACutDiscIsTheRectangleInsideItsCircle) {
    MemoryCanvas canvas(120, 80);
    // No mapping is set here, so the coordinates are pixels. The circle has its centre at (60, 40)
    // and radius 50: a corner is about 58 away and is cut off, the middle of a long side is 30
    // away and stays.
    CSheetForm::DrawShape(&canvas.dc, DRect{10.0, 10.0, 110.0, 70.0}, 4, nullptr);
    // The corners lie outside the circle of diameter 100; the edges' middles and the circle's
    // arcs through the long sides remain.
    EXPECT_EQ(canvas.At(10, 10), kWhite);
    EXPECT_EQ(canvas.At(109, 69), kWhite);
    EXPECT_EQ(canvas.At(10, 40), kBlack);
    EXPECT_EQ(canvas.At(60, 10), kBlack);
    EXPECT_EQ(canvas.At(60, 69), kBlack);
}

TEST(SheetFormPreviewTest, AnOutlineDrawsOnlyTheCutLineOfOneLabel) {
    CSheetForm form = Paper(2000.0, 3000.0, 2);
    form.items.emplace_back(FreeLabel(500.0, 500.0, 1000.0, 1000.0, 0, 20000));
    // Index 1 is one past the only label and -1 lies before the first; both must draw nothing.
    for (const int index : {0, 1, -1}) {
        Preview p(form);
        p.form.DrawLabelOutline(&p.dc, TRUE, FALSE, index);
        EXPECT_EQ(p.At(100, 50), index == 0 ? kBlack : kWhite) << index;
        // The bleed's edge would be at row 30, so an empty band down to row 45 shows that it is
        // left out.
        EXPECT_EQ(p.Count(kBlack, 0, 0, 200, 45), 0) << index;
    }
}

CSheetForm GoldenGridForm() {
    CSheetForm form = Paper(2000.0, 3000.0, 1);
    CSheetFormItem group;
    group.shape = 1;
    group.labelWidth = 800.0;
    group.labelHeight = 800.0;
    group.columnPositions = {150.0, 1050.0};
    group.rowPositions = {200.0, 1100.0, 2000.0};
    // 40 units on each side. The labels are 100 units apart both ways, so neighbouring bleeds stay
    // 20 units clear of each other.
    group.bleed = 4000;
    group.holeDiameter = 250.0;
    group.decorations = {Deco(1, 100.0, 100.0, 300.0, 300.0), Deco(2, 0.0, 400.0, 800.0, 400.0),
                         Deco(3, 500.0, 500.0, 700.0, 700.0)};
    form.items.emplace_back(group);
    return form;
}

CSheetForm GoldenFreeForm() {
    CSheetForm form = Paper(2000.0, 3000.0, 2);
    form.items.emplace_back(FreeLabel(100.0, 100.0, 800.0, 500.0, 0));
    form.items.emplace_back(FreeLabel(1100.0, 100.0, 800.0, 800.0, 4, 3000));
    form.items.emplace_back(FreeLabel(100.0, 1200.0, 1800.0, 700.0, 7));
    CSheetFormFreeItem disc = FreeLabel(500.0, 2000.0, 900.0, 900.0, 1);
    disc.holeDiameter = 300.0;
    // Decorations are measured from the label's own corner: the second runs down the middle of the
    // 900 wide disc, at 450.
    disc.decorations = {Deco(0, 50.0, 50.0, 200.0, 150.0), Deco(2, 450.0, 0.0, 450.0, 900.0)};
    form.items.emplace_back(disc);
    return form;
}

TEST(SheetFormPreviewTest, GoldenGridFormWithBleedHoleMarkAndHatch) {
    Preview p(GoldenGridForm(), FALSE, 240, 320);
    p.form.SetPreviewMapping(&p.dc, RECT{10, 10, 230, 310}, nullptr, FALSE);
    const int marked = 1;
    // With two columns numbered row by row, labels 2 and 5 are the left one of the second row and
    // the right one of the third; the marked label 1 is the right one of the first row.
    const std::vector<int> hatched = {0, 0, 1, 0, 0, 1};
    const COLORREF paper = RGB(255, 255, 230);
    p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE, &marked, hatched, &paper);
    EXPECT_TRUE(MatchesGolden(p.Image(), "print/form_preview_grid.png"));
}

TEST(SheetFormPreviewTest, GoldenFreeForm) {
    Preview p(GoldenFreeForm(), FALSE, 240, 320);
    p.form.SetPreviewMapping(&p.dc, RECT{10, 10, 230, 310}, nullptr, FALSE);
    // Refers to the disc by its place in GoldenFreeForm, so reordering the labels there moves the
    // mark.
    const int marked = 3;
    p.form.DrawPreview(&p.dc, TRUE, TRUE, FALSE, &marked);
    EXPECT_TRUE(MatchesGolden(p.Image(), "print/form_preview_free.png"));
}

} // namespace
