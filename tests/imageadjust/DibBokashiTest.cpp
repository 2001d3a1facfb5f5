// The soft-edge pattern page used as a user does: the arrow keys move the chosen pattern within
// the grid of six by five, the two amounts give way to each other so that they add up to at
// most 99, a shape of no pattern leaves the amounts disabled and asks for a pattern on leaving,
// and clearing the check stores shape 0 only.
#include "imageadjust/DibBokashi.h"

#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/ui/SliderCtrl.h"
#include "resources/DibBokashiPageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Windows virtual-key codes, the form in which MoveSelection takes its keys.
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;

class DibBokashiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            picture.Attach(dibtest::Make24(
                2, 2, {RGB(200, 40, 90), RGB(0, 160, 220), RGB(250, 200, 40), RGB(60, 180, 60)})),
            kDibOk);
    }

    // The type-0 sheet on the soft-edge page with settings; act runs on the page, then
    // キャンセル unless act leaves the page.
    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibSheet&, CDibBokashi&)>& act) {
        CDibSheet sheet("イメージ", 0);
        sheet.workSettings = settings;
        sheet.sourceImage = &picture;
        auto* page = dynamic_cast<CDibBokashi*>(sheet.Page(DibPage::bokashi));
        EXPECT_NE(page, nullptr);
        // Must be in place before DoModal, which does not return until the sheet is answered: the
        // callback runs while the sheet is open, and its IDCANCEL closes it.
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            s.SetActivePage(page);
            act(sheet, *page);
            return IDCANCEL;
        });
        sheet.DoModal();
        // The page writes its edits into workSettings as they are made, so the results can be read
        // here even though the sheet was cancelled.
        return sheet.workSettings;
    }

    static ImageAdjustSettings WithPattern(int n, int visible, int fade) {
        // The first three values are the pattern's row in the table, and from them the page finds
        // the selected button again. Index 3 is the visible amount and 4 the fade; index 5 keeps
        // its default.
        ImageAdjustSettings s;
        const auto& row = CDibBokashi::PatternTable()[n];
        for (int i = 0; i < 3; ++i) {
            s.softEdge[i] = row[i];
        }
        s.softEdge[3] = visible;
        s.softEdge[4] = fade;
        return s;
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibBokashiTest, ArrowKeysMoveWithinTheGrid) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // The index is row * 6 + column, so up and down step by 6 and left and right by 1. A move off
    // the grid is ignored and does not wrap: 6 is the start of the second row, and left from there
    // stays at 6 instead of going to 5. From 24, in the last row, down would give 30, beyond the
    // last pattern 29.
    const Case cases[] = {
        {5, kRight, 5},  {5, kDown, 11},   {5, kLeft, 4},    {0, kLeft, 0},
        {0, kUp, 0},     {6, kLeft, 6},    {13, kUp, 7},     {24, kDown, 24},
        {23, kDown, 29}, {29, kRight, 29}, {28, kRight, 29},
    };
    for (const Case c : cases) {
        int selected = -1;
        const ImageAdjustSettings after =
            Run(WithPattern(c.from, 15, 0), [&](CDibSheet&, CDibBokashi& page) {
                EXPECT_EQ(page.SelectedPattern(), c.from);
                page.MoveSelection(c.key);
                selected = page.SelectedPattern();
            });
        EXPECT_EQ(selected, c.to) << "from " << c.from << " key " << c.key;
        const auto& row = CDibBokashi::PatternTable()[c.to];
        EXPECT_EQ(after.softEdge[2], row[2]) << "from " << c.from << " key " << c.key;
    }
}

// The edited amount wins and the other shrinks to 99 minus it: visible 80 cuts fade from 30 to 19,
// and fade 90 cuts visible to 9. Visible 69 leaves fade alone, as 69 + 30 is exactly 99. Text that
// is out of range or no number changes neither stored amount.
TEST_F(DibBokashiTest, TheAmountsGiveWayToEachOther) {
    struct Case {
        int edit;
        const char* text;
        int visible;
        int fade;
    };
    // Stored: visible 50, fade 30.
    const Case cases[] = {
        {IDC_BOKASHI_VISIBLE_EDIT, "80", 80, 19}, {IDC_BOKASHI_FADE_EDIT, "90", 9, 90},
        {IDC_BOKASHI_VISIBLE_EDIT, "69", 69, 30}, {IDC_BOKASHI_VISIBLE_EDIT, "100", 50, 30},
        {IDC_BOKASHI_FADE_EDIT, "x", 50, 30},
    };
    for (const Case c : cases) {
        int fadeSlider = -1;
        const ImageAdjustSettings after =
            Run(WithPattern(0, 50, 30), [&](CDibSheet&, CDibBokashi& page) {
                page.SetDlgItemText(c.edit, c.text);
                // Read while the sheet is still open, because the controls are gone once Run
                // returns.
                fadeSlider =
                    static_cast<CSliderCtrl*>(page.GetDlgItem(IDC_BOKASHI_FADE_SLIDER))->GetPos();
            });
        EXPECT_EQ(after.softEdge[3], c.visible) << c.text;
        EXPECT_EQ(after.softEdge[4], c.fade) << c.text;
        // The transparency slider runs the other way.
        EXPECT_EQ(fadeSlider, 99 - c.fade) << c.text;
    }
}

TEST_F(DibBokashiTest, APatternButtonTakesItsRowAndResetTheAmounts) {
    ImageAdjustSettings s = WithPattern(0, 40, 20);
    // Set to 1 beforehand so that the 0 expected at the end proves a change. The reset restores
    // the amounts to 50 and 0 but keeps the row taken from button 26.
    s.softEdge[5] = 1;
    const ImageAdjustSettings after = Run(s, [](CDibSheet&, CDibBokashi& page) {
        ClickControl(page, BokashiButtonId(26));
        ClickControl(page, IDC_BOKASHI_RESET);
    });
    const auto& row = CDibBokashi::PatternTable()[26];
    EXPECT_EQ(after.softEdge[0], row[0]);
    EXPECT_EQ(after.softEdge[1], row[1]);
    EXPECT_EQ(after.softEdge[2], row[2]);
    EXPECT_EQ(after.softEdge[3], 50);
    EXPECT_EQ(after.softEdge[4], 0);
    EXPECT_EQ(after.softEdge[5], 0);
}

TEST_F(DibBokashiTest, AShapeOfNoPatternAsksForOneOnLeaving) {
    ImageAdjustSettings s;
    // No row of the pattern table holds these three values. The shape is not 0, so the check is
    // on, yet no button is selected and the amounts stay disabled.
    s.softEdge[0] = 4;
    s.softEdge[1] = 8;
    s.softEdge[2] = 7;
    MessageRecorder messages;
    BOOL left = TRUE;
    bool amountsEnabled = true;
    bool checked = false;
    Run(s, [&](CDibSheet&, CDibBokashi& page) {
        checked = page.IsDlgButtonChecked(IDC_BOKASHI_ON) == 1;
        amountsEnabled = page.GetDlgItem(IDC_BOKASHI_VISIBLE_EDIT)->IsWindowEnabled() != FALSE;
        // OnKillActive is what the sheet calls when a page is about to be left; FALSE keeps the
        // user there. The single recorded message also shows that the cancel that follows does not
        // ask again.
        left = static_cast<CPropertyPage&>(page).OnKillActive();
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(amountsEnabled);
    EXPECT_FALSE(left);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "ぼかしパターンを指定してください。");
}

TEST_F(DibBokashiTest, ClearingTheCheckStoresShapeZeroOnlyOnLeaving) {
    const ImageAdjustSettings s = WithPattern(13, 32, 27);
    int shapeWhileOpen = -1;
    BOOL left = FALSE;
    const ImageAdjustSettings after = Run(s, [&](CDibSheet& sheet, CDibBokashi& page) {
        ClickControl(page, IDC_BOKASHI_ON);
        // Read between the click and OnKillActive: clearing the check alone leaves the shape as it
        // was, and 0 is written on leaving. The other five values survive, so the pattern's
        // remaining data and the amounts are not lost.
        shapeWhileOpen = sheet.workSettings.softEdge[0];
        left = static_cast<CPropertyPage&>(page).OnKillActive();
    });
    EXPECT_EQ(shapeWhileOpen, s.softEdge[0]);
    EXPECT_TRUE(left);
    EXPECT_EQ(after.softEdge[0], 0);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(after.softEdge[i], s.softEdge[i]) << i;
    }
}

TEST_F(DibBokashiTest, AnAmountOutOfRangeKeepsTheUserOnThePage) {
    MessageRecorder messages;
    BOOL left = TRUE;
    Run(WithPattern(2, 15, 0), [&](CDibSheet&, CDibBokashi& page) {
        // Typing a value above 99 raises no message by itself; the range is checked and reported
        // when the page is left, and the page then refuses to close.
        page.SetDlgItemText(IDC_BOKASHI_FADE_EDIT, "120");
        left = static_cast<CPropertyPage&>(page).OnKillActive();
    });
    EXPECT_FALSE(left);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "消える量は 0 ～ 99 の間で指定してください。");
}

} // namespace
