// Painters of label cells, looked at on a canvas where a unit is a pixel and the cell's centre
// sits at pixel (100, 100).
#include "document/CellOutlines.h"

#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTestSupport.h"
#include "print/SheetForm.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);

class Cell : public MemoryCanvas {
public:
    Cell() : MemoryCanvas(200, 200) { dc.SetViewportOrg(100, 100); }
    int CountNonWhite() const {
        int n = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                n += At(x, y) != RGB(255, 255, 255);
            }
        }
        return n;
    }
};

CSheetForm GridForm() {
    CSheetForm form;
    form.kind = kFormKindFixed;
    return form;
}

LabelCell Label(int shape, UINT radius = 0, double hole = 0) {
    LabelCell label;
    label.plain = false;
    label.shape = shape;
    label.width = 120;
    label.height = 80;
    label.radius = radius;
    label.holeDiameter = hole;
    return label;
}

} // namespace

TEST(CellOutlinesTest, OutlineStyles) {
    const CSheetForm form = GridForm();
    struct Case {
        const char* name;
        int style;
        bool inked;
        bool gaps;
    };
    const Case cases[] = {
        {"style 0 draws nothing", 0, false, true},
        {"style 1 is solid", 1, true, false},
        {"style 2 is dotted", 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cell cell;
        CellOutlines(form, 1).DrawCellOutlines(&cell.dc, Label(0), 1, c.style, nullptr);
        const std::string topEdge = cell.Row(60, 40, 100); // the label's top edge
        EXPECT_EQ(topEdge.find('#') != std::string::npos, c.inked) << topEdge;
        EXPECT_EQ(topEdge.find('.') != std::string::npos, c.gaps) << topEdge;
        if (c.style == 0) {
            EXPECT_EQ(cell.CountNonWhite(), 0);
        }
    }
}

TEST(CellOutlinesTest, MarginAndHoleAreOutlinedAroundTheDottedLabelEdge) {
    Cell cell;
    CellOutlines(GridForm(), 1).DrawCellOutlines(&cell.dc, Label(3, 1000, 40), 1, 1, nullptr);
    // Solid outline 10 units outside the label around a dotted true edge; a dotted hole of 40
    // with a solid one inside it shrunk by the margin (20 across).
    EXPECT_EQ(cell.At(100, 50), 0u);
    EXPECT_EQ(cell.At(100, 90), 0u);
    EXPECT_EQ(cell.At(100, 100), RGB(255, 255, 255));
}

TEST(CellOutlinesTest, DecorationsWithAnInsetAreDrawnTwice) {
    struct Case {
        const char* name;
        int kind;
        bool upright;
        bool inset;
        int insetLeft; // column of the inset copy's left edge
    };
    const Case cases[] = {
        {"a rectangle is drawn once", 0, true, false, 0},
        {"a line is drawn once", 2, true, false, 0},
        {"a rectangle of kind 5 gets its inset copy", 5, true, true, 60},
        {"lying, the inset widens sideways", 5, false, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FORMDATA_DECO> decos{{c.kind, {}, 10, 10, 110, 70}};
        LabelCell label = Label(0, 1000);
        label.decorations = &decos;
        Cell cell;
        CellOutlines(GridForm(), c.upright ? 1 : 0)
            .DrawCellDecorations(&cell.dc, label, DPoint{120, 80}, nullptr);
        // Moved by half the cell: (-50, -30) .. (50, 30), i.e. pixels 50 .. 150, 70 .. 130.
        EXPECT_EQ(cell.At(50, 70), kGrey);
        if (c.kind != 2) {
            EXPECT_EQ(cell.At(50, 100), kGrey);
        }
        const bool black = cell.At(c.inset ? c.insetLeft : 60, 100) == 0;
        EXPECT_EQ(black, c.inset);
        EXPECT_EQ(cell.At(100, 80) == 0, c.inset); // top of the copy at 70 + 10
    }
}

TEST(CellOutlinesTest, PlainPaperDecorationsStopAtTheFirstRectangleLineOrRoundedRectangle) {
    CSheetForm form;
    form.items.emplace_back(FORMDATA_DECO{1, {}, 10, 10, 50, 50});
    form.items.emplace_back(FORMDATA_DECO{2, {}, 60, 60, 100, 100});
    form.items.emplace_back(FORMDATA_DECO{1, {}, 120, 120, 160, 160});
    Cell cell;
    CellOutlines(form, 1).DrawCellDecorations(&cell.dc, LabelCell::Paper(200, 200),
                                              DPoint{200, 200}, nullptr);
    EXPECT_EQ(cell.At(30, 10), 0u);                   // the first ellipse's top
    EXPECT_EQ(cell.At(80, 80), RGB(255, 255, 255));   // the line is not drawn
    EXPECT_EQ(cell.At(140, 120), RGB(255, 255, 255)); // nor anything after it
}

TEST(CellOutlinesTest, StyleThreeMarksTheCornersOfARectangle) {
    Cell cell;
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = cell.dc.SelectObject(&black);
    CellOutlines(GridForm(), 1).DrawLabelShape(&cell.dc, -60, -40, 60, 40, 0, 3, nullptr);
    cell.dc.SelectObject(old);
    // Corner marks 20 long horizontally (120/3 > 20) and 20 vertically (80/3 > 20).
    EXPECT_EQ(cell.Row(60, 38, 84), ".." + std::string(20, '#') + std::string(24, '.'));
    EXPECT_EQ(cell.At(40, 79), 0u);
    EXPECT_EQ(cell.At(40, 100), RGB(255, 255, 255));
}
