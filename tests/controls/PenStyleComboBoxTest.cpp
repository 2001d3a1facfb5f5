// The line-style drop-down: which styles it offers, and each item drawn as its sample line on
// the highlight when selected.
#include "controls/PenStyleComboBox.h"

#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(PenStyleComboBox, OffersEveryStyleOrTheBasicOnesWithTheirNumbers) {
    // Both item sets number their styles from 0 without gaps: 0 to 5 for the full set and 0 to 3
    // for the basic one. An item's index and its data are therefore the same number.
    for (const BOOL all : {TRUE, FALSE}) {
        CWnd parent;
        ASSERT_TRUE(parent.Create(nullptr, nullptr, 0, CRect(0, 0, 200, 200), nullptr, 1));
        CPenStyleComboBox combo;
        ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_CHILD,
                                 RECT{0, 0, 100, 100}, &parent, 1093));
        combo.AddStyleItems(all);
        const int expected = all ? 6 : 4;
        ASSERT_EQ(combo.GetCount(), expected) << all;
        for (int i = 0; i < expected; ++i) {
            EXPECT_EQ(combo.GetItemData(i), static_cast<DWORD_PTR>(i)) << all;
        }
        EXPECT_EQ(combo.GetCurSel(), 0) << all;
        parent.DestroyWindow();
    }
}

// Draws one item over a 60 x 16 rectangle of a white canvas.
void DrawStyle(MemoryCanvas& canvas, DWORD_PTR style, UINT state) {
    CPenStyleComboBox combo;
    canvas.dc.SetBkColor(RGB(255, 255, 255));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    // The style goes in as both the item number and the item data. The combo box has no window
    // here, so DrawItem has to work from this structure alone.
    dis.itemID = static_cast<UINT>(style);
    dis.itemState = state;
    dis.hDC = canvas.dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, 60, 16};
    dis.itemData = style;
    combo.DrawItem(&dis);
}

TEST(PenStyleComboBox, DrawsEachStyleAsASampleLine) {
    struct Case {
        DWORD_PTR style;
        // Whether the middle row of the sample has gaps between its ink.
        bool gaps;
    };
    // Style 0 is missing because it is written as text, which a later test covers.
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {5, true}};
    for (const Case& c : cases) {
        MemoryCanvas canvas(60, 16);
        DrawStyle(canvas, c.style, 0);
        // Row 8 is the middle of the 16 rows. The end column is excluded, so 1 to 40 gives 39
        // characters, with '#' for ink and '.' for background.
        const std::string row = canvas.Row(8, 1, 40);
        EXPECT_NE(row.find('#'), std::string::npos) << c.style << " " << row;
        EXPECT_EQ(row.find('.') != std::string::npos, c.gaps) << c.style << " " << row;
        // Row 3 has to stay blank, which shows that the sample is a thin line and not a filled
        // box.
        EXPECT_EQ(canvas.Row(3, 1, 40), std::string(39, '.')) << c.style;
    }
}

TEST(PenStyleComboBox, SelectedItemDrawsOnTheHighlight) {
    MemoryCanvas canvas(60, 16);
    DrawStyle(canvas, 1, ODS_SELECTED);
    // The point at row 3 lies above the line and shows the background; the one at row 8 lies on
    // the line itself.
    EXPECT_EQ(canvas.At(5, 3), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(5, 8), GetSysColor(COLOR_HIGHLIGHTTEXT));
}

TEST(PenStyleComboBox, NoLineIsWrittenAsTextAndUnknownStylesDrawNothing) {
    MemoryCanvas none(60, 16);
    DrawStyle(none, 0, 0);
    bool inked = false;
    // All rows are searched, so the test doesn't depend on where the font puts the text.
    for (int y = 0; y < 16; ++y) {
        inked = inked || none.Row(y, 0, 60).find_first_not_of('.') != std::string::npos;
    }
    EXPECT_TRUE(inked);
    MemoryCanvas unknown(60, 16);
    // Style 6 is one past the last number offered. The highlight is still painted, and the centre,
    // where a line would run, keeps its colour.
    DrawStyle(unknown, 6, ODS_SELECTED);
    EXPECT_EQ(unknown.At(30, 8), GetSysColor(COLOR_HIGHLIGHT));
}

} // namespace
