// The owner-drawn colour, colour-text and icon buttons: the classic face raised and sunk, the
// swatch shifted with a press and left out when disabled or unset, the icon centred or, when
// larger than the button, drawn from the corner, and the toggle looks set by the owner.
#include "controls/ColorButton.h"
#include "controls/ColorTextButton.h"
#include "controls/IconButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kSwatch = RGB(200, 30, 60);
constexpr COLORREF kIconRed = RGB(255, 0, 0);

class ButtonPicture : public ::testing::Test {
protected:
    void SetUp() override {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 64, 64, RGB(1, 1, 1));
    }
    DRAWITEMSTRUCT Item(UINT state, int width, int height) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hDC = dc.GetSafeHdc();
        item.rcItem = RECT{0, 0, width, height};
        return item;
    }
    // The bitmap outlives the context it is selected into: a selected bitmap cannot be deleted.
    CBitmap bitmap;
    CDC dc;
};

TEST_F(ButtonPicture, TheSwatchShiftsWithAPressAndIsLeftOutWhenDisabledOrUnset) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const struct {
        const char* what;
        UINT state;
        COLORREF color;
        COLORREF at4;  // just inside the raised swatch
        COLORREF at16; // just right of the raised swatch, inside the pressed one
    } cases[] = {
        {"raised", 0, kSwatch, kSwatch, face},
        {"pressed", ODS_SELECTED, kSwatch, face, kSwatch},
        {"disabled", ODS_DISABLED, kSwatch, face, face},
        {"no colour", 0, static_cast<COLORREF>(-1), face, face},
    };
    for (const auto& c : cases) {
        CColorButton button;
        button.m_color = c.color;
        DRAWITEMSTRUCT item = Item(c.state, 20, 16);
        button.DrawItem(&item);
        EXPECT_EQ(dc.GetPixel(19, 15), RGB(0, 0, 0)) << c.what;
        EXPECT_EQ(dc.GetPixel(4, 4), c.at4) << c.what;
        EXPECT_EQ(dc.GetPixel(16, 12), c.at16) << c.what;
        EXPECT_EQ(dc.GetPixel(20, 16), RGB(1, 1, 1)) << "nothing outside the item: " << c.what;
    }
}

TEST_F(ButtonPicture, TheFaceIsLitTopLeftAndShadedBottomRightOrSunkWhenPressed) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF black = RGB(0, 0, 0);
    // Pixels along the diagonal from each corner of a 20 × 16 button.
    const struct {
        const char* what;
        UINT state;
        COLORREF topLeft[3];     // (0, 0), (1, 1), (2, 2)
        COLORREF bottomRight[3]; // (19, 15), (18, 14), (17, 13)
    } cases[] = {
        {"raised", 0, {light, face, face}, {black, shadow, face}},
        {"focused", ODS_FOCUS, {black, light, face}, {black, black, shadow}},
        {"pressed", ODS_SELECTED, {black, shadow, face}, {black, shadow, face}},
    };
    for (const auto& c : cases) {
        CColorButton button;
        DRAWITEMSTRUCT item = Item(c.state, 20, 16);
        button.DrawItem(&item);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dc.GetPixel(i, i), c.topLeft[i]) << c.what << " " << i;
            EXPECT_EQ(dc.GetPixel(19 - i, 15 - i), c.bottomRight[i]) << c.what << " " << i;
        }
    }
}

// A 16 × 16 red square icon whose hot spot is its middle.
const CursorResource kTestIcon = {64901,
                                  "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                                  "<rect x='8' y='8' width='16' height='16' fill='red'/></svg>",
                                  16, 16};

TEST_F(ButtonPicture, TheIconIsCentredAndALargerOneStartsAtTheCorner) {
    RegisterCursorResource(kTestIcon);
    CIconButton button;
    button.SetIcon(MAKEINTRESOURCE(kTestIcon.id), FALSE);
    ASSERT_NE(button.GetIcon(), nullptr);

    // 50 × 40, raised and without focus: the inside is (2, 2)-(47, 37), its middle (24, 19);
    // the 32-pixel icon starts at (8, 3) and its red square at (16, 11).
    DRAWITEMSTRUCT item = Item(0, 50, 40);
    button.DrawItem(&item);
    EXPECT_EQ(dc.GetPixel(16, 11), kIconRed);
    EXPECT_EQ(dc.GetPixel(31, 26), kIconRed);
    EXPECT_NE(dc.GetPixel(15, 11), kIconRed);
    EXPECT_NE(dc.GetPixel(32, 26), kIconRed);

    // 20 × 20: the centring offset would be negative, so the icon starts at (2, 2).
    dc.FillSolidRect(0, 0, 64, 64, RGB(1, 1, 1));
    item = Item(0, 20, 20);
    button.DrawItem(&item);
    EXPECT_EQ(dc.GetPixel(10, 10), kIconRed);
    EXPECT_NE(dc.GetPixel(9, 9), kIconRed);
}

TEST_F(ButtonPicture, OnlyAToggleButtonTakesItsOwnersPressedLook) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const BOOL toggle : {TRUE, FALSE}) {
        CIconButton button;
        button.SetIcon(MAKEINTRESOURCE(kTestIcon.id), toggle);
        button.SetToggleState(TRUE, TRUE);
        EXPECT_EQ(button.IsPressed(), toggle);
        EXPECT_EQ(button.IsDisabled(), toggle);
        DRAWITEMSTRUCT item = Item(0, 50, 40);
        button.DrawItem(&item);
        EXPECT_EQ(dc.GetPixel(1, 1), toggle ? shadow : face) << toggle;
    }
}

TEST_F(ButtonPicture, TheColourTextIsDrawnOnlyWhenEnabledAndSet) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const struct {
        UINT state;
        COLORREF color;
        bool text;
    } cases[] = {
        {0, RGB(0, 0, 255), true},
        {ODS_DISABLED, RGB(0, 0, 255), false},
        {0, static_cast<COLORREF>(-1), false},
    };
    for (const auto& c : cases) {
        CWnd parent;
        ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 80, 40), nullptr, 1));
        CColorTextButton button;
        ASSERT_TRUE(button.Create("MMM", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30),
                                  &parent, 2));
        button.m_color = c.color;
        dc.FillSolidRect(0, 0, 64, 64, RGB(1, 1, 1));
        DRAWITEMSTRUCT item = Item(c.state, 60, 30);
        button.DrawItem(&item);
        int inked = 0;
        for (int y = 3; y < 27; ++y) {
            for (int x = 3; x < 57; ++x) {
                inked += dc.GetPixel(x, y) != face;
            }
        }
        EXPECT_EQ(inked > 0, c.text) << c.state;
        button.DestroyWindow();
        parent.DestroyWindow();
    }
}

} // namespace
