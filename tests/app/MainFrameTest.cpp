// The main frame: its status bar panes, the window placement it restores and saves, and closing
// a changed design, which asks to save first.
#include "AppFixture.h"
#include "app/WindowPlacementText.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/SystemMetrics.h"
#include "view/VexaroView.h"

#include <filesystem>

namespace {

// Settings go in before Start() and come back out through the user profile after a close.
// SavePosition() plants the ini file under the fixture's own root, and SavedPosition() reads the
// same key, giving an empty string when the key is missing.
class MainFrameTest : public AppFixture {
protected:
    // Call this before Start(): the placement is taken from the file while the application starts,
    // so a later write would not reach the window already open.
    void SavePosition(const char* text) {
        std::filesystem::create_directories(m_root.path() / ".config/HALVEK CORPORATION");
        m_root.Write(".config/HALVEK CORPORATION/Vexarin.ini",
                     std::string("[Settings]\nWindowsPosition=") + text + "\n");
    }
    CString SavedPosition() {
        return GetUserProfile().GetProfileString("Settings", "WindowsPosition", "");
    }
};

// Two placements count as equal when their saved text is equal, so just the ten numbers of that
// text are compared: flags, show command, minimised and maximised corners and the normal
// rectangle.
bool SamePlacement(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b) {
    return FormatPlacementText(a) == FormatPlacementText(b);
}

} // namespace

TEST_F(MainFrameTest, StatusBarHasTheNinePanes) {
    ASSERT_TRUE(Start());
    auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetMessageBar());
    ASSERT_NE(bar, nullptr);
    // The order matters as much as the ids, because panes are addressed by index elsewhere, as
    // SetPaneText(3, ...) does below.
    const UINT ids[] = {0, 32924, 32937, 32933, 32936, 59142, 59137, 59138, 59139};
    ASSERT_EQ(bar->GetCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bar->GetItemID(i), ids[i]) << i;
    }
    Frame()->SetPaneText(3, "( 12, 34 )");
    EXPECT_EQ(Frame()->GetPaneText(3), CString("( 12, 34 )"));
    // Nine panes have the indices 0 to 8, so 12 is out of range and must give an empty text.
    EXPECT_EQ(Frame()->GetPaneText(12), CString());
}

TEST_F(MainFrameTest, SavedPlacementIsRestored) {
    // The size is restored; the position only where the window system allows it.
    SavePosition("0,1,-1,-1,-1,-1,40,30,940,630");
    ASSERT_TRUE(Start());
    WINDOWPLACEMENT p{};
    ASSERT_TRUE(Frame()->GetWindowPlacement(&p));
    // The last four numbers are left, top, right and bottom: 940 - 40 gives the width 900 and 630
    // - 30 the height 600.
    EXPECT_EQ(p.rcNormalPosition.right - p.rcNormalPosition.left, 900);
    EXPECT_EQ(p.rcNormalPosition.bottom - p.rcNormalPosition.top, 600);
    EXPECT_EQ(FormatPlacementText(m_app->m_placement), CString("0,1,-1,-1,-1,-1,40,30,940,630"));

    // Closing saves it again, changed or not.
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(SavedPosition(), CString("0,1,-1,-1,-1,-1,40,30,940,630"));
}

TEST_F(MainFrameTest, IncompleteOrMinimisedPlacementGivesWayToTheDefault) {
    // Built from the same screen metrics as the running system reports, so the expected default
    // holds on whatever display the test meets.
    const WINDOWPLACEMENT fallback =
        DefaultPlacement(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN),
                         GetSystemMetrics(SM_CYMENU));
    // Nine numbers instead of ten: the bottom edge is missing, and the whole text is rejected
    // rather than filled up.
    SavePosition("0,1,-1,-1,-1,-1,100,80,700");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(SamePlacement(m_app->m_placement, fallback));

    // A minimised placement is kept by the application but not applied, neither at creation
    // nor after the opening.
    SavePosition("0,2,-1,-1,-1,-1,10,10,210,160");
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->m_placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    RunFirstMessage();
    WINDOWPLACEMENT p{};
    ASSERT_TRUE(Frame()->GetWindowPlacement(&p));
    EXPECT_NE(p.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The stored rectangle runs from 10 to 210, so a width of 200 would mean that it had been
    // applied after all.
    EXPECT_NE(p.rcNormalPosition.right - p.rcNormalPosition.left, 200);
}

TEST_F(MainFrameTest, PlacementToSaveClearsFlagsAndNeverSavesAHiddenMaximisedWindow) {
    // With the maximised flag set, each show command here other than SW_SHOWMAXIMIZED is saved as
    // SW_SHOWNORMAL; without the flag, a minimised state is saved as it is.
    const struct {
        UINT showCmd;
        BOOL maximised;
        UINT saved;
    } cases[] = {
        {SW_HIDE, TRUE, SW_SHOWNORMAL},
        {SW_SHOWMINIMIZED, TRUE, SW_SHOWNORMAL},
        {7, TRUE, SW_SHOWNORMAL},
        {SW_SHOWMAXIMIZED, TRUE, SW_SHOWMAXIMIZED},
        {SW_SHOWMINIMIZED, FALSE, SW_SHOWMINIMIZED},
        {SW_SHOWNORMAL, FALSE, SW_SHOWNORMAL},
    };
    for (const auto& c : cases) {
        WINDOWPLACEMENT p = DefaultPlacement(800, 600, 20);
        // A value other than zero, so that the check below can tell cleared flags from flags that
        // were zero from the start.
        p.flags = 3;
        p.showCmd = c.showCmd;
        const WINDOWPLACEMENT saved = CMainFrame::PlacementToSave(p, c.maximised);
        EXPECT_EQ(saved.flags, 0u);
        EXPECT_EQ(saved.showCmd, c.saved) << c.showCmd << " " << c.maximised;
    }
}

TEST_F(MainFrameTest, ClosingAChangedDesignAsksToSaveAndCancelKeepsTheWindow) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CVexaroDoc* doc = m_app->GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();

    // The reply must be set before the close, since SendMessage returns only after the question
    // has been asked and answered.
    m_answer = IDCANCEL;
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(Said("への変更を保存しますか")) << m_messages[0].c_str();
    ASSERT_NE(Frame(), nullptr) << "cancel keeps the window and the design";
    EXPECT_TRUE(doc->IsModified());
    WINDOWPLACEMENT saved{};
    // The placement is already in the profile although the close was cancelled, so saving it does
    // not depend on the answer.
    EXPECT_TRUE(ParsePlacementText(SavedPosition(), saved)) << SavedPosition().c_str();

    m_answer = IDNO;
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    // The count runs on from the first close: one question for the cancel and one for the no.
    EXPECT_EQ(m_messages.size(), 2u);
}

TEST_F(MainFrameTest, ClosingAnUnchangedDesignAsksNothing) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainFrameTest, ClosingKeepsTheGuideLinesAndBarsWhicheverViewTheProgramStartsWith) {
    for (const int sheetFirst : {0, 1}) {
        std::filesystem::create_directories(m_root.path() / ".config/HALVEK CORPORATION");
        m_root.Write(".config/HALVEK CORPORATION/Vexarin.ini",
                     "[Settings]\nDisplaySheetFirst=" + std::to_string(sheetFirst) + "\n");
        ASSERT_TRUE(Start());
        RunFirstMessage();
        CVexaroView* view = Frame()->GetLayoutView();
        ASSERT_NE(view, nullptr);
        // Lines are numbered from 0 in the profile, so HorzLine1 is the second entry, -40, and the
        // doubles come back as whole numbers.
        view->GetGuideLines().horizontal = {120.0, -40.0};
        view->GetGuideLines().vertical = {300.0};
        Frame()->SendMessage(WM_CLOSE);
        ASSERT_EQ(m_app->m_pMainWnd, nullptr);
        CProfile& profile = GetUserProfile();
        EXPECT_EQ(profile.GetProfileInt("Config", "HorzCount", 0), 2) << sheetFirst;
        EXPECT_EQ(profile.GetProfileInt("Config", "HorzLine1", 0), -40) << sheetFirst;
        EXPECT_EQ(profile.GetProfileInt("Config", "VertLine0", 0), 300) << sheetFirst;
        // The default of -1 tells a bar that was not saved at all from one saved as hidden.
        EXPECT_EQ(profile.GetProfileInt("ToolbarInfo-Bar59397", "Visible", -1), 1) << sheetFirst;
    }
}
