// The deformation tab of the text settings sheet: which kinds a text may take, switching kinds,
// the pattern grid (scrolling, clicks, drawing), the amount, what OK takes back and what the
// preview and the styles see of the page.
#include "dialogs/FontSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontHenkeiPageTemplate.h"
#include "resources/FontInputPageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>

namespace {

// The tests fill the settings record of a fresh sheet, open the sheet, drive the deformation page
// through button clicks and window messages, then check the page's members, the record after OK or
// the pixels of the grid. What a test puts in the record has to be there before the sheet opens,
// since the page loads from it. Patterns are numbered from 0 and stand three to a row: 61 for the
// character kind (mode 2), twelve for the block kind (mode 3). TearDown closes the sheet before it
// clears the program folders, so no window outlives them.
class FontHenkeiPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both program folders are the test's own temporary directory, and they are set before the
        // first sheet is built.
        SetProgramFolders(CString(m_dir.path().c_str()), CString(m_dir.path().c_str()));
        NewSheet();
    }
    // A new text with a deformation amount but no deformation.
    void NewSheet() {
        // Tests that loop over cases call this again, so the sheet and window of the previous case
        // have to go first.
        Close();
        sheet = std::make_unique<CFontSheet>(IDS_TEXT_SETTINGS);
        sheet->settings.newPart = 1;
        sheet->settings.text = "Ag";
        std::strcpy(sheet->settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        sheet->settings.decoration.size = 240;
        sheet->settings.decoration.letterFill.type = 1;
        sheet->settings.deformation.amount = 60;
        // With no pattern stored, a test that sets only the mode sees the page stand in pattern 0.
        sheet->settings.deformation.patternIndex = CFontHenkeiPage::kNoPattern;
    }
    void TearDown() override {
        Close();
        SetProgramFolders("", "");
    }
    // Works with no sheet, with one whose window was never created and with an open one. The
    // window is destroyed while its object still exists, and Qt's deferred deletions are run by
    // hand, as they would otherwise wait for an event loop and reach into the next case.
    void Close() {
        if (sheet != nullptr && sheet->GetSafeHwnd() != nullptr) {
            sheet->DestroyWindow();
        }
        sheet.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the sheet on the deformation tab.
    CFontHenkeiPage& Open() {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(sheet->Create());
        sheet->ShowWindow(SW_SHOW);
        sheet->SetActivePage(&sheet->DeformationPage());
        return sheet->DeformationPage();
    }
    CFontHenkeiPage& Page() { return sheet->DeformationPage(); }
    void Click(int id) {
        // The click goes through the Qt button behind the control. QAbstractButton::click does
        // nothing on a disabled button, so a test can only switch to a kind the page allows at
        // that moment.
        auto* button = qobject_cast<QAbstractButton*>(Page().GetDlgItem(id)->GetWidget());
        ASSERT_NE(button, nullptr);
        button->click();
    }
    bool Enabled(int id) { return Page().GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The row counts from the first visible one, so the pattern hit is (firstRow + row) * 3 +
    // column: with firstRow 0, cell (1, 2) is pattern 5. Aiming at the middle of the cell keeps
    // the click off the lines between cells.
    void ClickCell(int row, int column) {
        const RECT grid = Page().GridRect();
        const int cellWidth = (grid.right - grid.left) / CFontHenkeiPage::kColumns;
        const int cellHeight = (grid.bottom - grid.top) / Page().VisibleRows();
        const int x = grid.left + column * cellWidth + cellWidth / 2;
        const int y = grid.top + row * cellHeight + cellHeight / 2;
        Page().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    void ScrollGrid(UINT code, int pos = 0) {
        // The page gets the bar as a CWnd pointer in lParam. The static_cast comes first because
        // reinterpret_cast alone would not adjust the address if CWnd were not at the start of the
        // derived object.
        Page().SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos),
                           reinterpret_cast<LPARAM>(static_cast<CWnd*>(&Page().GridScrollBar())));
    }
    // Gives 0 when every row fits and there is nothing to scroll.
    int GridRange() {
        int low = 0;
        int high = 0;
        Page().GridScrollBar().GetScrollRange(&low, &high);
        return high - low;
    }
    void MoveSlider(int pos) {
        auto* slider = dynamic_cast<CSliderCtrl*>(Page().GetDlgItem(IDC_HENKEI_AMOUNT));
        // A fatal assertion leaves only this helper; the test fails but runs on, with the slider
        // unmoved.
        ASSERT_NE(slider, nullptr);
        slider->SetPos(pos);
        Page().SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, pos),
                           reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    }
    void PressOk() { sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    // Members are destroyed in reverse order, so the directory goes last, after any sheet still
    // held.
    TempDir m_dir;
    MessageRecorder m_messages;
    std::unique_ptr<CFontSheet> sheet;
};

TEST_F(FontHenkeiPageTest, KindButtonsFollowTheWritingAndTheArch) {
    struct Case {
        const char* name;
        int mode;
        int direction;
        bool none;
        bool character;
        bool block;
    };
    const Case cases[] = {
        {"horizontal", 0, 1, true, true, true},
        {"vertical", 2, 0, true, true, false},
        {"arched", 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSheet();
        // The mode and direction are set on the new sheet before Open, because the button states
        // are checked as the page first shows them.
        sheet->settings.deformation.mode = static_cast<std::uint16_t>(c.mode);
        sheet->settings.character.direction = c.direction;
        Open();
        EXPECT_EQ(Enabled(IDC_HENKEI_NONE), c.none);
        EXPECT_EQ(Enabled(IDC_HENKEI_CHARACTER), c.character);
        EXPECT_EQ(Enabled(IDC_HENKEI_BLOCK), c.block);
        // Only the vertical case has a deformation here, so it alone expects the slider and the
        // grid's bar to be usable. The arch is mode 1 and counts as none.
        const bool deformed = c.mode == 2 || c.mode == 3;
        EXPECT_EQ(Enabled(IDC_HENKEI_AMOUNT), deformed);
        EXPECT_EQ(Page().GridScrollBar().IsWindowEnabled() != FALSE, deformed);
        PressOk();
        // OK without a change must return the mode it was given, even the arch, for which this
        // page has all three buttons disabled.
        EXPECT_EQ(sheet->settings.deformation.mode, c.mode);
    }
}

TEST_F(FontHenkeiPageTest, SwitchingKindsStartsAtTheFirstPatternOfTheTop) {
    sheet->settings.deformation.mode = 2;
    sheet->settings.deformation.patternIndex = 17;
    Open();
    EXPECT_EQ(Page().kind, CFontHenkeiPage::kPerCharacter);
    EXPECT_EQ(Page().selectedPattern, 17);
    // Pattern 17 lies in row 17 / 3 = 5, which becomes the top row unless the grid would then run
    // past its last row.
    EXPECT_EQ(Page().firstRow,
              std::min(17 / 3, CFontHenkeiPage::HighestFirstRow(61, Page().VisibleRows())));

    Click(IDC_HENKEI_BLOCK);
    EXPECT_EQ(Page().mode, 3);
    // Changing the kind drops the old choice: 17 means nothing among twelve block patterns.
    EXPECT_EQ(Page().selectedPattern, 0);
    EXPECT_EQ(Page().firstRow, 0);
    EXPECT_EQ(Page().block.patternIndex, 0);
    // The character page reads the mode from the record while the sheet is open.
    EXPECT_EQ(sheet->settings.deformation.mode, 3);

    ClickCell(1, 2);
    EXPECT_EQ(Page().selectedPattern, 5);
    Click(IDC_HENKEI_CHARACTER);
    EXPECT_EQ(Page().mode, 2);
    // Going back does not bring 17 back either; the character kind starts again at 0, and that is
    // what OK stores. The amount of 60 is kept through both switches.
    EXPECT_EQ(Page().selectedPattern, 0);
    PressOk();
    EXPECT_EQ(sheet->settings.deformation.mode, 2);
    EXPECT_EQ(sheet->settings.deformation.patternIndex, 0);
    EXPECT_EQ(sheet->settings.deformation.amount, 60);
}

TEST_F(FontHenkeiPageTest, TheGridScrollsOverTheRowsThatDoNotFit) {
    sheet->settings.deformation.mode = 3;
    Open();
    const int rows = Page().VisibleRows();
    // Twelve patterns in three columns take four rows, so with at least four visible rows the
    // block kind has no scroll range.
    ASSERT_GE(rows, 4) << "the twelve block patterns should fit";
    EXPECT_EQ(GridRange(), 0);

    Click(IDC_HENKEI_CHARACTER);
    const int highest = CFontHenkeiPage::HighestFirstRow(61, rows);
    // 61 patterns need 21 rows, the last one holding a single pattern. With 5 visible rows the
    // highest first row would be 16.
    EXPECT_EQ(highest, 21 - rows);
    EXPECT_EQ(GridRange(), highest);
    struct Step {
        UINT code;
        int pos;
        int row;
    };
    // The steps run in order, each from the row the last one left. Paging up from row 1 stops at
    // 0, and a thumb at 99 stops at the highest row.
    const Step steps[] = {
        {SB_LINEDOWN, 0, 1},     {SB_PAGEDOWN, 0, std::min(1 + rows, highest)},
        {SB_BOTTOM, 0, highest}, {SB_LINEDOWN, 0, highest},
        {SB_THUMBTRACK, 2, 2},   {SB_LINEUP, 0, 1},
        {SB_PAGEUP, 0, 0},       {SB_THUMBPOSITION, 99, highest},
        {SB_TOP, 0, 0},
    };
    for (const Step& s : steps) {
        ScrollGrid(s.code, s.pos);
        EXPECT_EQ(Page().firstRow, s.row) << "code " << s.code;
        EXPECT_EQ(Page().GridScrollBar().GetScrollPos(), s.row) << "code " << s.code;
    }
}

TEST_F(FontHenkeiPageTest, ACellClickChoosesItsPatternBelowTheCount) {
    sheet->settings.deformation.mode = 2;
    sheet->settings.deformation.patternIndex = 0;
    Open();
    ScrollGrid(SB_BOTTOM);
    // After scrolling to the bottom, the last visible row is row 20, which starts at pattern 20 *
    // 3 = 60.
    const int lastRow = Page().VisibleRows() - 1;
    // The last row holds pattern 60 and two empty cells.
    ClickCell(lastRow, 1);
    EXPECT_EQ(Page().selectedPattern, 0);
    ClickCell(lastRow, 0);
    EXPECT_EQ(Page().selectedPattern, 60);
    EXPECT_EQ(Page().block.patternIndex, 60);

    // Without a deformation the grid takes no clicks.
    Click(IDC_HENKEI_NONE);
    // This cell would be pattern 1 if the click were taken, so a selection still at 0 shows that
    // it was ignored.
    ClickCell(0, 1);
    EXPECT_EQ(Page().selectedPattern, 0);
    PressOk();
    EXPECT_EQ(sheet->settings.deformation.mode, 0);
    // Mode 0 is stored with kNoPattern, not with the 0 the page shows as selected.
    EXPECT_EQ(sheet->settings.deformation.patternIndex, CFontHenkeiPage::kNoPattern);
}

// A pattern the drawing does not know is drawn as the first one, so the grid marks that one,
// and OK leaves the stored index alone.
TEST_F(FontHenkeiPageTest, AnUnknownPatternShowsTheFirstOne) {
    struct Case {
        int mode;
        std::uint16_t index;
    };
    // Valid indices end at 60 for mode 2 and at 11 for mode 3, so 61 and 12 are the first ones
    // past each end.
    const Case cases[] = {{2, 61}, {2, CFontHenkeiPage::kNoPattern}, {3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        NewSheet();
        sheet->settings.deformation.mode = static_cast<std::uint16_t>(c.mode);
        sheet->settings.deformation.patternIndex = c.index;
        Open();
        EXPECT_EQ(Page().selectedPattern, 0);
        EXPECT_EQ(Page().firstRow, 0);
        PressOk();
        EXPECT_EQ(sheet->settings.deformation.patternIndex, c.index);
    }
}

TEST_F(FontHenkeiPageTest, TheSliderSetsTheAmountOnlyWithADeformation) {
    sheet->settings.deformation.mode = 2;
    sheet->settings.deformation.patternIndex = 4;
    Open();
    MoveSlider(85);
    EXPECT_EQ(Page().block.amount, 85);
    // With another tab active, the sheet must still gather the amount and pattern from the
    // deformation page.
    sheet->SetActivePage(&sheet->TextPage());
    EXPECT_EQ(sheet->GatherDeformation().amount, 85);
    EXPECT_EQ(sheet->GatherDeformation().patternIndex, 4);
    sheet->SetActivePage(&sheet->DeformationPage());
    PressOk();
    EXPECT_EQ(sheet->settings.deformation.amount, 85);
    EXPECT_EQ(sheet->settings.deformation.patternIndex, 4);
}

TEST_F(FontHenkeiPageTest, AnUnopenedPageLeavesTheRecordAsItWas) {
    sheet->settings.deformation.mode = 3;
    sheet->settings.deformation.patternIndex = 7;
    sheet->settings.deformation.archSide = 1;
    // Create alone, without Open, leaves the deformation page never activated, so OK has to hand
    // back every value of the record unchanged.
    ASSERT_TRUE(sheet->Create());
    PressOk();
    EXPECT_EQ(sheet->settings.deformation.mode, 3);
    EXPECT_EQ(sheet->settings.deformation.patternIndex, 7);
    EXPECT_EQ(sheet->settings.deformation.amount, 60);
    EXPECT_EQ(sheet->settings.deformation.archSide, 1);
}

TEST_F(FontHenkeiPageTest, TheGridMarksTheChoiceAndGreysCellsWithoutPatterns) {
    sheet->settings.deformation.mode = 2;
    sheet->settings.deformation.patternIndex = 60;
    Open();
    ScrollGrid(SB_BOTTOM);
    const RECT grid = Page().GridRect();
    const int cellWidth = (grid.right - grid.left) / 3;
    const int cellHeight = (grid.bottom - grid.top) / Page().VisibleRows();
    // Two pixels more than the grid's right and bottom edges leave room for its border lines.
    MemoryCanvas canvas(grid.right + 2, grid.bottom + 2);
    Page().DrawGrid(canvas.dc);
    // Measured up from the bottom edge, this is the top of the last visible row, where pattern 60
    // stands after the scroll.
    const int lastTop = grid.bottom - cellHeight;
    // Pattern 60 alone in the last row: its inner blue frame, then two grey cells.
    EXPECT_EQ(canvas.At(grid.left + cellWidth / 2, lastTop + 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(grid.left + 2, lastTop + cellHeight / 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(grid.left + cellWidth + cellWidth / 2, lastTop + cellHeight / 2),
              RGB(192, 192, 192));
    EXPECT_EQ(canvas.At(grid.left + cellWidth, lastTop + 3), RGB(0, 0, 0));
    // Other cells show their pattern picture: black letters on white, no blue.
    int black = 0;
    int blue = 0;
    // The scan starts one pixel inside the first cell and stops before the next lines, so the
    // black it counts comes from the picture and not from the grid.
    for (int y = grid.top + 1; y < grid.top + cellHeight; ++y) {
        for (int x = grid.left + 1; x < grid.left + cellWidth; ++x) {
            black += canvas.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
            blue += canvas.At(x, y) == RGB(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(black, 10);
    EXPECT_EQ(blue, 0);

    Click(IDC_HENKEI_NONE);
    // Without clearing, pixels of the first drawing could pass for those of the second. With no
    // deformation the outer frame stays, but the line between the cells is gone.
    canvas.Clear(RGB(255, 255, 255));
    Page().DrawGrid(canvas.dc);
    EXPECT_EQ(canvas.At(grid.left, grid.top + cellHeight / 2), RGB(0, 0, 0));
    EXPECT_NE(canvas.At(grid.left + cellWidth, grid.top + cellHeight / 2), RGB(0, 0, 0));
}

TEST_F(FontHenkeiPageTest, ThePreviewDrawsThePagesDeformation) {
    sheet->settings.deformation.mode = 0;
    Open();
    Click(IDC_HENKEI_BLOCK);
    ClickCell(0, 1);
    MemoryCanvas canvas(200, 120);
    // The preview takes its values without OK: the block button set mode 3, the click chose
    // pattern 1, and the amount is the 60 from NewSheet.
    sheet->CollectSettings(&canvas.dc, RECT{0, 0, 200, 120}, 0, 0, 0);
    EXPECT_EQ(sheet->WorkingPart().m_deformation.mode, 3);
    EXPECT_EQ(sheet->WorkingPart().m_deformation.patternIndex, 1);
    EXPECT_EQ(sheet->WorkingPart().m_deformation.amount, 60);
}

TEST_F(FontHenkeiPageTest, AStyleOrTheSnapshotReloadsThePage) {
    Open();
    Click(IDC_HENKEI_CHARACTER);
    ClickCell(0, 2);
    // The snapshot is taken while the page shows the character kind with pattern 2 and amount 60,
    // before a style replaces them.
    sheet->SaveSnapshot();
    TextStyle style;
    style.deformation.mode = 3;
    style.deformation.patternIndex = 5;
    style.deformation.amount = 30;
    style.actualSize = 1;
    sheet->UserStyles().Add(SJ("曲げ"), style);
    // The style just added is applied with 0, the arched one below with 1. The page must take over
    // its kind, pattern, amount and size flag at once.
    sheet->ApplyTextStyle(-1, 0, FALSE, FALSE);
    EXPECT_EQ(Page().kind, CFontHenkeiPage::kWholeBlock);
    EXPECT_EQ(Page().selectedPattern, 5);
    EXPECT_EQ(Page().amountSlider, 30);
    EXPECT_EQ(Page().actualSize, 1);

    // An arched style keeps what the page shows.
    TextStyle arch;
    arch.deformation.mode = 1;
    sheet->UserStyles().Add(SJ("アーチ"), arch);
    sheet->ApplyTextStyle(-1, 1, FALSE, FALSE);
    EXPECT_EQ(Page().mode, 3);
    EXPECT_EQ(Page().selectedPattern, 5);

    sheet->RestoreSnapshot();
    // Neither style may leave a trace: the kind, pattern and amount are those of the snapshot.
    EXPECT_EQ(Page().kind, CFontHenkeiPage::kPerCharacter);
    EXPECT_EQ(Page().selectedPattern, 2);
    EXPECT_EQ(Page().amountSlider, 60);
}

} // namespace
