// The fill drop-down: texts for its text items, hatch swatches in the pattern numbering the
// parts draw with (2 and 3 swapped against the platform's constants), on the highlight when
// selected; classes and patterns it does not know draw only the background.
#include "controls/FillModeComboBox.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/SystemMetrics.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Draws single items of the drop-down into a small canvas and judges them by their pixels. The
// item data decides what appears: 0x20000 plus 0 to 5 gives a hatch, 0x10000 a text, and the other
// values tried leave bare background. Hatches are compared as rows of characters with the same
// pattern drawn directly by a brush, so no stored picture is needed.
void DrawFill(MemoryCanvas& canvas, DWORD_PTR data, UINT state) {
    CFillModeComboBox combo;
    canvas.dc.SetBkColor(RGB(255, 255, 255));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = 0;
    dis.itemState = state;
    dis.hDC = canvas.dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, 40, 16};
    dis.itemData = data;
    combo.DrawItem(&dis);
}

// The rows of a swatch drawn directly with the hatch style over the same shrunk rectangle.
std::string Reference(int hatch) {
    MemoryCanvas canvas(40, 16);
    CBrush brush(hatch, GetSysColor(COLOR_MENUTEXT));
    CRect inside(1, 1, 39, 15);
    // The gaps of a hatch take the background colour, so this must be the same white that DrawFill
    // sets.
    canvas.dc.SetBkColor(RGB(255, 255, 255));
    canvas.dc.FillRect(&inside, &brush);
    std::string rows;
    // Starts one pixel inside the shrunk rectangle. Swatch reads the same rows and columns, and
    // the two must change together or the strings no longer match.
    for (int y = 2; y < 14; ++y) {
        rows += canvas.Row(y, 2, 38) + "\n";
    }
    return rows;
}

std::string Swatch(DWORD_PTR data) {
    MemoryCanvas canvas(40, 16);
    DrawFill(canvas, data, 0);
    std::string rows;
    for (int y = 2; y < 14; ++y) {
        rows += canvas.Row(y, 2, 38) + "\n";
    }
    return rows;
}

TEST(FillModeComboBox, HatchItemsDrawTheirPatternsInThePartsNumbering) {
    // The platform's HS_BDIAGONAL is 3 and its HS_FDIAGONAL is 2, so passing the item's number
    // straight to a brush would swap these two.
    EXPECT_EQ(Swatch(0x20002), Reference(HS_BDIAGONAL));
    EXPECT_EQ(Swatch(0x20003), Reference(HS_FDIAGONAL));
    EXPECT_EQ(Swatch(0x20000), Reference(HS_HORIZONTAL));
    EXPECT_EQ(Swatch(0x20005), Reference(HS_DIAGCROSS));
    // If both diagonals gave the same rows, the first two checks could not notice a swap.
    EXPECT_NE(Reference(HS_BDIAGONAL), Reference(HS_FDIAGONAL));
}

TEST(FillModeComboBox, TheOwnerAddsSixHatchItemsWithTheirData) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, 0, CRect(0, 0, 200, 200), nullptr, 1));
    CFillModeComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_CHILD, RECT{0, 0, 100, 100},
                             &parent, 1103));
    combo.AddHatchItems();
    ASSERT_EQ(combo.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(combo.GetItemData(i), static_cast<DWORD_PTR>(0x20000 + i));
    }
    parent.DestroyWindow();
}

TEST(FillModeComboBox, SelectedItemsDrawOnTheHighlightAndUnknownOnesOnlyTheirBackground) {
    MemoryCanvas selected(40, 16);
    DrawFill(selected, 0x20004, ODS_SELECTED);
    // The corner lies outside the shrunk swatch, so it shows the item's background and no hatch
    // line.
    EXPECT_EQ(selected.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
    bool lines = false;
    for (int y = 1; y < 15; ++y) {
        for (int x = 1; x < 39; ++x) {
            lines = lines || selected.At(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
    }
    EXPECT_TRUE(lines) << "the swatch in the highlight text colour";

    // 0x20006 is the first number after the six patterns, and 0x40000 has another class
    // altogether.
    for (const DWORD_PTR unknown : {DWORD_PTR{0x20006}, DWORD_PTR{0x40000}}) {
        MemoryCanvas canvas(40, 16);
        DrawFill(canvas, unknown, ODS_SELECTED);
        for (int y = 0; y < 16; ++y) {
            // Each row may hold only the character of the top left pixel, which means one colour
            // over the whole item.
            EXPECT_EQ(canvas.Row(y, 0, 40).find_first_not_of(canvas.Row(0, 0, 1)[0]),
                      std::string::npos)
                << unknown;
        }
    }
    MemoryCanvas text(40, 16);
    DrawFill(text, 0x10000, 0);
    bool inked = false;
    for (int y = 0; y < 16; ++y) {
        // One character other than the dot in any row is enough, so the check does not depend on
        // the font's letter shapes.
        inked = inked || text.Row(y, 0, 40).find_first_not_of('.') != std::string::npos;
    }
    EXPECT_TRUE(inked) << "色";
}

} // namespace
