// The outline preset list: sixteen samples at a time with a scroll bar only beyond them,
// choosing by sample or by list line, deleting after the question, and which ways out write
// the list back.
#include "dialogs/LoadBorderDlg.h"

#include "dialogs/FontSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/LoadBorderDialogTemplate.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// Runs the steps in place of the user while the dialog is up.
class DrivenLoadBorderDlg : public CLoadBorderDlg {
public:
    // Called from RunModalLoop, so the controls exist by then. Left empty, the dialog is cancelled
    // straight away.
    std::function<void(DrivenLoadBorderDlg&)> steps;

    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    CScrollBar* Bar() { return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_BORDER_SCROLL)); }
    void Scroll(UINT code) {
        // The cast goes through CWnd* first, so the number carries the address of the CWnd part
        // and not whatever address the derived pointer holds.
        SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0),
                    reinterpret_cast<LPARAM>(static_cast<CWnd*>(Bar())));
    }
    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Looks at each button's own WS_VISIBLE style, so the count does not depend on whether the
    // dialog around the buttons is on screen.
    int ShownButtons() {
        int shown = 0;
        for (int id = IDC_BORDER_FIRST; id <= IDC_BORDER_LAST; ++id) {
            shown += (GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0;
        }
        return shown;
    }

protected:
    // Stands in for the message loop, so DoModal runs the steps synchronously. If they end without
    // closing the dialog, for example because an ASSERT returned early from the lambda, the
    // IDCANCEL sent here still closes it.
    void RunModalLoop() override {
        if (steps) {
            steps(*this);
        }
        if (!IsEnded()) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }
};

class LoadBorderDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.path() / "Border");
        SetProgramFolders(CString((m_dir / "program").c_str()), CString(m_dir.path().c_str()));
        SetBorderFolder(CString((m_dir / "Border").c_str()));
        // The lambda reads answer at the moment of each question, so a test can change it between
        // two presses. It also holds the fixture's address, which is why TearDown must put the
        // previous answerer back.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            questions.push_back(cp932::ToUtf8(r.text.c_str()));
            return answer;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxAnswerer(m_old);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolders("", "");
        SetBorderFolder("");
    }
    // count presets whose single outline width is their number.
    static void Store(int count) {
        // The presets reach the file without a separate save call here; StoredCount finds them
        // again through a manager of its own.
        CBorderDataMng presets;
        for (int i = 0; i < count; ++i) {
            BorderPreset preset;
            preset.outlineOn = 1;
            // The width doubles as a label: current.outlineWidth tells which preset was taken
            // over, counting from 0.
            preset.outlineWidth = i;
            presets.AddPreset(&preset);
        }
    }
    // Loads into a fresh manager, so the number comes from the stored list and not from the one a
    // dialog holds in memory.
    static int StoredCount() {
        CBorderDataMng presets;
        presets.Load();
        return presets.GetCount();
    }

    TempDir m_dir;
    std::vector<std::string> questions;
    int answer = IDYES;
    MessageBoxAnswerer m_old;
};

TEST_F(LoadBorderDlgTest, TheScrollBarAppearsBeyondSixteenPresets) {
    struct Case {
        int count;
        bool bar;
        int last;
        int shown;
        bool choice;
    };
    // Samples stand in rows of four with four rows in view, and the last scroll position counts
    // rows: 17 presets need five rows, giving 0 to 1, and 21 need six, giving 0 to 2.
    const Case cases[] = {
        {0, false, 0, 0, false}, {5, false, 0, 5, true},  {16, false, 0, 16, true},
        {17, true, 1, 16, true}, {21, true, 2, 16, true},
    };
    for (const Case& c : cases) {
        // Each case must begin without the list of the one before, or its count would not be the
        // number given to Store.
        std::filesystem::remove(m_dir / "Border/Border.dat");
        Store(c.count);
        DrivenLoadBorderDlg dialog;
        dialog.steps = [&c](DrivenLoadBorderDlg& d) {
            EXPECT_EQ((d.Bar()->GetStyle() & WS_VISIBLE) != 0, c.bar) << c.count;
            int low = -1;
            int high = -1;
            d.Bar()->GetScrollRange(&low, &high);
            EXPECT_EQ(low, 0) << c.count;
            EXPECT_EQ(high, c.last) << c.count;
            EXPECT_EQ(d.ShownButtons(), c.shown) << c.count;
            EXPECT_EQ(d.Enabled(IDC_BORDER_LOAD), c.choice) << c.count;
            EXPECT_EQ(d.Enabled(IDC_BORDER_DELETE), c.choice) << c.count;
            // The first preset is chosen on opening whenever there is one; with an empty list
            // nothing is selected and both buttons are disabled.
            EXPECT_EQ(d.Button(0).m_bSelected != FALSE, c.choice) << c.count;
        };
        dialog.DoModal();
    }
}

TEST_F(LoadBorderDlgTest, ScrollingMovesARowAtATimeWithinTheRange) {
    Store(21);
    DrivenLoadBorderDlg dialog;
    dialog.steps = [](DrivenLoadBorderDlg& d) {
        // One line is one row of four, so the first sample now shows preset 4 and presets 4 to 19
        // fill all sixteen places.
        d.Scroll(SB_LINEDOWN);
        EXPECT_EQ(d.First(), 4);
        EXPECT_EQ(d.ShownButtons(), 16);
        EXPECT_EQ(d.Button(0).m_pPreset, d.Presets().GetAt(4));
        // Row 2 is the last position for 21 presets, so the page stops there: the first is 8 and
        // 21 - 8 = 13 samples remain to show.
        d.Scroll(SB_PAGEDOWN);
        EXPECT_EQ(d.First(), 8);
        EXPECT_EQ(d.ShownButtons(), 13);
        d.Scroll(SB_TOP);
        EXPECT_EQ(d.First(), 0);
        // Already at the top, so a further line up must not make the first index negative.
        d.Scroll(SB_LINEUP);
        EXPECT_EQ(d.First(), 0);
    };
    dialog.DoModal();
}

TEST_F(LoadBorderDlgTest, ASampleOrAListLineChoosesItsPreset) {
    Store(6);
    DrivenLoadBorderDlg dialog;
    dialog.steps = [](DrivenLoadBorderDlg& d) {
        // Nothing is scrolled, so the button's offset and the preset's index are the same, 3.
        d.Press(IDC_BORDER_FIRST + 3);
        EXPECT_EQ(d.Selected(), 3);
        EXPECT_EQ(d.current.outlineWidth, 3);
        EXPECT_TRUE(d.Button(3).m_bSelected);
        EXPECT_FALSE(d.Button(0).m_bSelected);
        auto* names = dynamic_cast<CListBox*>(d.GetDlgItem(IDC_BORDER_NAMES));
        ASSERT_EQ(names->GetCount(), 6);
        names->SetCurSel(5);
        // Setting the selection from code sends no notification in a Windows list box, so the
        // message a user's click would cause is sent by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BORDER_NAMES, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(static_cast<CWnd*>(names)));
        EXPECT_EQ(d.Selected(), 5);
        EXPECT_EQ(d.current.outlineWidth, 5);
        EXPECT_TRUE(d.Button(5).m_bSelected);
        EXPECT_FALSE(d.Button(3).m_bSelected);
        d.Press(IDC_BORDER_LOAD);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.current.outlineWidth, 5);
}

TEST_F(LoadBorderDlgTest, DeletingTheLastChosenPresetChoosesTheNewLast) {
    Store(17);
    DrivenLoadBorderDlg dialog;
    dialog.steps = [this](DrivenLoadBorderDlg& d) {
        // With 17 presets the bottom is row 1, so the first shown is 4 and button 12 stands for
        // preset 4 + 12 = 16, the last one.
        d.Scroll(SB_BOTTOM);
        d.Press(IDC_BORDER_FIRST + 12);
        ASSERT_EQ(d.Selected(), 16);
        // A refusal must leave the list alone. Both presses ask, which is why two questions are
        // recorded by the time the second is compared.
        answer = IDNO;
        d.Press(IDC_BORDER_DELETE);
        EXPECT_EQ(d.Presets().GetCount(), 17);
        answer = IDYES;
        d.Press(IDC_BORDER_DELETE);
        ASSERT_EQ(questions.size(), 2U);
        EXPECT_EQ(questions[1], "選択されているフチ取りを削除します。\n削除したフチ取りは元に戻せ"
                                "ません。\n削除しますか？");
        EXPECT_EQ(d.Presets().GetCount(), 16);
        // Index 16 no longer exists, so the choice falls to 15. Sixteen presets fit without
        // scrolling, so the first index returns to 0 and button 15 shows the chosen one.
        EXPECT_EQ(d.Selected(), 15);
        EXPECT_EQ(d.current.outlineWidth, 15);
        EXPECT_EQ(d.First(), 0);
        EXPECT_EQ(d.Bar()->GetStyle() & WS_VISIBLE, 0U);
        EXPECT_TRUE(d.Button(15).m_bSelected);
        d.Press(IDC_BORDER_CLOSE);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The close button ends with IDCANCEL like Esc, yet the deletion is stored.
    EXPECT_EQ(StoredCount(), 16);
}

TEST_F(LoadBorderDlgTest, OnlyTheButtonsWriteTheListBack) {
    struct Case {
        const char* name;
        int exit;
        INT_PTR result;
        int stored;
    };
    // Each case deletes one of three presets, so 2 means the list was written back and 3 that the
    // file was left alone. The close button and Esc give the same result, and only the stored
    // count tells them apart.
    const Case cases[] = {
        {"OK", IDC_BORDER_LOAD, IDOK, 2},
        {"close button", IDC_BORDER_CLOSE, IDCANCEL, 2},
        {"escape", IDCANCEL, IDCANCEL, 3},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(m_dir / "Border/Border.dat");
        Store(3);
        DrivenLoadBorderDlg dialog;
        dialog.steps = [&c](DrivenLoadBorderDlg& d) {
            d.Press(IDC_BORDER_DELETE);
            d.Press(c.exit);
        };
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(StoredCount(), c.stored) << c.name;
    }
}

TEST_F(LoadBorderDlgTest, DeletingEveryPresetLeavesNothingToChoose) {
    Store(1);
    DrivenLoadBorderDlg dialog;
    dialog.steps = [](DrivenLoadBorderDlg& d) {
        d.Press(IDC_BORDER_DELETE);
        EXPECT_EQ(d.ShownButtons(), 0);
        EXPECT_FALSE(d.Enabled(IDC_BORDER_LOAD));
        EXPECT_FALSE(d.Enabled(IDC_BORDER_DELETE));
        d.Press(IDC_BORDER_CLOSE);
    };
    dialog.DoModal();
    // An emptied list is written back too: closing with the button leaves no preset in storage,
    // not the one that was there.
    EXPECT_EQ(StoredCount(), 0);
}

} // namespace
