// The outline tab of the text settings sheet: which list buttons a ring count allows, editing
// the rings (add, delete, keep only the selected, move in and out), widths typed and refused,
// the link check, the modes and their layout, the joins, the presets registered and loaded,
// and the record coming back unchanged or as edited.
#include "controls/PaletteDialog.h"
#include "dialogs/BorderDataMng.h"
#include "dialogs/FontSheet.h"
#include "dialogs/LoadBorderDlg.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontOutlinePageTemplate.h"
#include "resources/LoadBorderDialogTemplate.h"
#include "support/ModalAnswer.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// Written in UTF-8 like the rest of the source. The answerer in SetUp converts a box's text from
// Shift-JIS before storing it, so the two compare directly.
constexpr char kWidthMessage[] = "太さは 1 ～ 50 の間で指定してください";

// The colour palette's answer: colour, then OK.
std::function<void(CPaletteDialog&)> PickInPalette(COLORREF colour) {
    // The colour is captured by value because the returned function runs later, when the page
    // opens the palette and this parameter is long gone.
    return [colour](CPaletteDialog& picker) {
        picker.m_color = colour;
        picker.EndDialog(IDOK);
    };
}

// Fixture around one sheet. A test changes m_sheet.settings before Open; from then on the page
// edits its own copy, read through List() and Page().outline, and the settings receive it at OK.
// Controls are driven by the messages a user's action would send, so the page's handlers run as
// they do in the program.
class FontOutlinePageTest : public ::testing::Test {
protected:
    // Sets up the folders and the message answerer before a test opens the sheet. Both are global
    // to the process, which is why TearDown has to put them back.
    void SetUp() override {
        std::filesystem::create_directories(m_dir.path() / "Border");
        SetProgramFolders(CString((m_dir / "program").c_str()), CString(m_dir.path().c_str()));
        SetBorderFolder(CString((m_dir / "Border").c_str()));
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(cp932::ToUtf8(r.text.c_str()));
            // A yes/no question gets the answer the test has set; other boxes are answered with
            // OK, so no test waits for a user.
            return (r.type & MB_YESNO) == MB_YESNO ? answer : IDOK;
        });
        std::strcpy(m_sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        m_sheet.settings.decoration.size = 240;
        m_sheet.settings.decoration.letterFill.type = 1;
        m_sheet.settings.text = "Ag";
        m_sheet.settings.newPart = 1;
        Rings(3);
    }
    // Tests that open the sheet in a loop have destroyed it already, hence the handle check. The
    // answerer captures this fixture, so the old one must be back before the fixture dies.
    void TearDown() override {
        if (m_sheet.GetSafeHwnd() != nullptr) {
            m_sheet.DestroyWindow();
        }
        // Qt frees objects passed to deleteLater only when that event is handled, and no event
        // loop runs here, so the events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxSetMessageBoxAnswerer(m_old);
        SetBorderFolder("");
        SetProgramFolders("", "");
    }
    // count rings on, ring i 2 + i percent wide in colour i.
    void Rings(int count) {
        // All ten layers are filled whatever the count, so a test storing a count of 0 or above 10
        // still finds known rings. Widths are in tenths of a percent: ring 2 gets 20 + 20 = 40,
        // shown as "4 %".
        TextOutlineList& list = m_sheet.settings.decoration.outlines;
        list.flags = CFontOutlinePage::kListOn;
        list.layerCount = static_cast<std::uint16_t>(count);
        for (int i = 0; i < 10; ++i) {
            list.layers[i].width = static_cast<std::int16_t>(20 + 10 * i);
            list.layers[i].colour = static_cast<COLORREF>(i);
        }
    }
    // Must follow the changes to the settings, since the page takes its rings from there. A failed
    // ASSERT leaves this helper and not the calling test.
    void Open() {
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_sheet.SetActivePage(&Page()));
    }
    CFontOutlinePage& Page() { return m_sheet.OutlinePage(); }
    // The page's working copy, not the sheet's settings; the two may differ until OK.
    const TextOutlineList& List() { return Page().outline.outlines; }
    CListBox& ListBox() { return *dynamic_cast<CListBox*>(Page().GetDlgItem(IDC_OUTLINE_LIST)); }
    // Sends only the notification and leaves the check state alone, so ChooseMode and Tick set
    // that state first. It also reaches the page when the button is disabled, which lets a test
    // try a command the user could not click.
    void Click(int id) {
        Page().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(Page().GetDlgItem(id)->GetSafeHwnd()));
    }
    void ChooseMode(int id) {
        Page().CheckRadioButton(IDC_OUTLINE_SINGLE, IDC_OUTLINE_MULTIPLE, id);
        Click(id);
    }
    void Tick(int id, bool on) {
        Page().CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(id);
    }
    // In Win32 a selection set by program sends no LBN_SELCHANGE, so the page would keep its old
    // ring without the message sent here.
    void SelectLine(int index) {
        ListBox().SetCurSel(index);
        Page().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OUTLINE_LIST, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(ListBox().GetSafeHwnd()));
    }
    // Relies on the page following the edit field's change at once; the tests read the stored
    // width right after this call, with no further message.
    void TypeWidth(const char* text) { Page().SetDlgItemText(IDC_OUTLINE_WIDTH, text); }
    CString Text(int id) {
        CString text;
        Page().GetDlgItemText(id, text);
        return text;
    }
    // What the list box shows, as opposed to Widths(), which reads the record. Checking both
    // catches a list that was not refreshed after the record changed.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (int i = 0; i < ListBox().GetCount(); ++i) {
            CString line;
            ListBox().GetText(i, line);
            lines.emplace_back(line.c_str());
        }
        return lines;
    }
    std::vector<int> Widths() {
        std::vector<int> widths;
        // Stops at layerCount, so layers left over behind the last ring do not show up in a
        // comparison.
        for (int i = 0; i < List().layerCount; ++i) {
            widths.push_back(List().layers[i].width);
        }
        return widths;
    }
    bool Enabled(int id) { return Page().GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Reads the control's own style bit. IsWindowVisible would also depend on the parents being
    // visible, and so on which page is in front.
    bool Shown(int id) { return (Page().GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    // A screen coordinate, useful only for comparison with another control of the page while the
    // sheet stays where it is.
    int Top(int id) {
        RECT r;
        Page().GetDlgItem(id)->GetWindowRect(&r);
        return r.top;
    }
    int SliderPos() {
        return dynamic_cast<CSliderCtrl*>(Page().GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER))->GetPos();
    }

    TempDir m_dir;
    std::vector<std::string> messages;
    int answer = IDYES;
    MessageBoxAnswerer m_old;
    // Declared last and therefore destroyed first, while the folder and the message list it may
    // still use exist.
    CFontSheet m_sheet{IDS_TEXT_SETTINGS};
};

// Checks the enabling rules at their edges: add needs fewer than ten rings, delete, keep only and
// link need at least two, inward a ring before the selected one, outward a ring after it.
TEST_F(FontOutlinePageTest, TheListButtonsFollowTheCountAndTheSelection) {
    struct Case {
        int count;
        int selected;
        bool add, remove, others, inward, outward, link;
    };
    const Case cases[] = {
        {1, 0, true, false, false, false, false, false},
        {2, 0, true, true, true, false, true, true},
        {3, 1, true, true, true, true, true, true},
        {3, 2, true, true, true, true, false, true},
        {10, 9, false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        Rings(c.count);
        Open();
        SelectLine(c.selected);
        EXPECT_EQ(Page().Selected(), c.selected) << c.count;
        EXPECT_EQ(Enabled(IDC_OUTLINE_ADD), c.add) << c.count;
        EXPECT_EQ(Enabled(IDC_OUTLINE_DELETE), c.remove) << c.count;
        EXPECT_EQ(Enabled(IDC_OUTLINE_DELETE_OTHERS), c.others) << c.count;
        EXPECT_EQ(Enabled(IDC_OUTLINE_INWARD), c.inward) << c.count;
        EXPECT_EQ(Enabled(IDC_OUTLINE_OUTWARD), c.outward) << c.count;
        EXPECT_EQ(Enabled(IDC_OUTLINE_LINK), c.link) << c.count;
        // The same sheet object is created anew for the next count, so its window has to go first.
        m_sheet.DestroyWindow();
    }
}

// Follows one list through several edits, each step starting from the result of the one before, so
// the order of the clicks matters.
TEST_F(FontOutlinePageTest, RingsAreAddedDeletedAndMoved) {
    Open();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"2 %", "3 %", "4 %"}));
    // Deleting the selected last ring selects the new last.
    SelectLine(2);
    Click(IDC_OUTLINE_DELETE);
    EXPECT_EQ(Widths(), (std::vector<int>{20, 30}));
    EXPECT_EQ(Page().Selected(), 1);
    EXPECT_EQ(ListBox().GetCurSel(), 1);
    // The width field and the colour must move to the newly selected ring 1: 20 + 10 = 30 tenths,
    // shown as 3, in colour 1.
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("3"));
    EXPECT_EQ(Page().CurrentColour(), 1U);
    // A new ring copies the last and is selected.
    Click(IDC_OUTLINE_ADD);
    EXPECT_EQ(Widths(), (std::vector<int>{20, 30, 30}));
    EXPECT_EQ(Page().Selected(), 2);
    EXPECT_EQ(List().layers[2].colour, 1U);
    // Outward swaps ring 0 with ring 1, so 20, 30, 30 becomes 30, 20, 30. The selection goes with
    // the moved ring to index 1, which is why inward then undoes the step without selecting again.
    SelectLine(0);
    Click(IDC_OUTLINE_OUTWARD);
    EXPECT_EQ(Widths(), (std::vector<int>{30, 20, 30}));
    EXPECT_EQ(Page().Selected(), 1);
    Click(IDC_OUTLINE_INWARD);
    EXPECT_EQ(Widths(), (std::vector<int>{20, 30, 30}));
    EXPECT_EQ(Page().Selected(), 0);
    EXPECT_FALSE(Enabled(IDC_OUTLINE_INWARD));
}

// Answers the question with no and then with yes, so the refusal is tested on the same three rings
// that the second click removes.
TEST_F(FontOutlinePageTest, KeepingOnlyTheSelectedRingAsksFirst) {
    Open();
    SelectLine(1);
    answer = IDNO;
    Click(IDC_OUTLINE_DELETE_OTHERS);
    EXPECT_EQ(List().layerCount, 3);
    answer = IDYES;
    Click(IDC_OUTLINE_DELETE_OTHERS);
    // Two messages, because the refused click asked as well; the second one is compared below.
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1], "選択されている縁以外を削除します。\nよろしいですか？");
    // The kept ring moves from index 1 to index 0 with its width and colour, and the selection
    // follows it. With one ring left, delete and link have nothing to work on.
    EXPECT_EQ(Widths(), (std::vector<int>{30}));
    EXPECT_EQ(List().layers[0].colour, 1U);
    EXPECT_EQ(Page().Selected(), 0);
    EXPECT_FALSE(Enabled(IDC_OUTLINE_DELETE));
    EXPECT_FALSE(Enabled(IDC_OUTLINE_LINK));
}

// Shows what one typed width does to the record, the list line, the slider and the page's
// readiness to be left. A refused width leaves the record and the line at the last good value,
// while the slider still goes to the nearer end of its range.
TEST_F(FontOutlinePageTest, TypedWidthsAreStoredInTenthsOnlyWithinRange) {
    struct Case {
        const char* typed;
        int stored;
        const char* line;
        int slider;
        bool leaves;
    };
    // 12.5 is stored as 125 but shown cut, as "12 %" with the slider at 12. 0.5, an empty field
    // and "abc" put the slider at 1, and 51 puts it at 50, while the stored 30 stays.
    const Case cases[] = {
        {"5", 50, "5 %", 5, true},     {"12.5", 125, "12 %", 12, true},
        {"50", 500, "50 %", 50, true}, {"0.5", 30, "3 %", 1, false},
        {"51", 30, "3 %", 50, false},  {"", 30, "3 %", 1, false},
        {"abc", 30, "3 %", 1, false},
    };
    Open();
    for (const Case& c : cases) {
        messages.clear();
        // The record is set behind the page's back, so ring 0 is selected and then ring 1 again to
        // make the page show the reset width.
        Page().outline.outlines.layers[1].width = 30;
        SelectLine(0);
        SelectLine(1);
        TypeWidth(c.typed);
        EXPECT_EQ(List().layers[1].width, c.stored) << c.typed;
        EXPECT_EQ(Lines()[1], c.line) << c.typed;
        EXPECT_EQ(SliderPos(), c.slider) << c.typed;
        // Leaving the page triggers the width check: an accepted width lets the text page come up,
        // a refused one shows the message and keeps this page active.
        m_sheet.SetActivePage(&m_sheet.TextPage());
        EXPECT_EQ(m_sheet.GetActivePage() != &Page(), c.leaves) << c.typed;
        if (c.leaves) {
            EXPECT_TRUE(messages.empty()) << c.typed;
            m_sheet.SetActivePage(&Page());
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{kWidthMessage}) << c.typed;
            // Puts a valid width back, so that the next case does not start on a field that is
            // already refused.
            TypeWidth("3");
        }
    }
}

// OK runs the same check as leaving the page. After a refusal the sheet stays visible and the
// settings still hold the 20 that Rings stored.
TEST_F(FontOutlinePageTest, ARefusedWidthKeepsTheSheetOpenAtOk) {
    Open();
    TypeWidth("0.5");
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(m_sheet.IsWindowVisible());
    EXPECT_EQ(messages, std::vector<std::string>{kWidthMessage});
    EXPECT_EQ(m_sheet.settings.decoration.outlines.layers[0].width, 20);
}

// While linked, a width typed for one ring goes to all of them. Unlinking leaves the widths equal
// but apart again, so the 9 reaches just the selected ring 2.
TEST_F(FontOutlinePageTest, LinkedWidthsFollowTheEditedRing) {
    Open();
    Tick(IDC_OUTLINE_LINK, true);
    // Ticking copies the selected ring's width at once.
    EXPECT_EQ(Widths(), (std::vector<int>{20, 20, 20}));
    SelectLine(2);
    TypeWidth("8");
    EXPECT_EQ(Widths(), (std::vector<int>{80, 80, 80}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8 %", "8 %", "8 %"}));
    Tick(IDC_OUTLINE_LINK, false);
    TypeWidth("9");
    EXPECT_EQ(Widths(), (std::vector<int>{80, 80, 90}));
}

// The spin and the slider go through the width field to the record. At 50 a step up and at 1 a
// step down change nothing, so stepping cannot produce a width that the check refuses.
TEST_F(FontOutlinePageTest, TheSpinAndTheSliderStepTheWidth) {
    Open();
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(Page().GetDlgItem(IDC_OUTLINE_WIDTH_SPIN));
    ASSERT_NE(spin, nullptr);
    spin->Step(true);
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("3"));
    EXPECT_EQ(List().layers[0].width, 30);
    TypeWidth("50");
    spin->Step(true);
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("50"));
    TypeWidth("1");
    spin->Step(false);
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("1"));
    auto* slider = dynamic_cast<CSliderCtrl*>(Page().GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER));
    // Setting the position by program sends no scroll message, so the page is told by hand. The 25
    // then has to arrive as the text "25" and as 250 tenths.
    slider->SetPos(25);
    Page().SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 25),
                       reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("25"));
    EXPECT_EQ(List().layers[0].width, 250);
}

// Takes one sheet from multiple to single, none and back to multiple. The single outline lives in
// header fields of the record and the rings in its list, so switching must change the flags
// without losing either side's values.
TEST_F(FontOutlinePageTest, TheModesSetTheHeaderAndTheLayout) {
    m_sheet.settings.decoration.outlineWidth = 4;
    m_sheet.settings.decoration.outlineColour = RGB(9, 9, 9);
    Open();
    // Read while the multiple layout is up, because the single mode moves the width group to this
    // height.
    const int listTop = Top(IDC_OUTLINE_LIST_LABEL);
    EXPECT_EQ(Page().Mode(), CFontOutlinePage::kMultiple);
    // The dummy control is never shown here; it marks where the width group belongs when the list
    // is above it.
    EXPECT_EQ(Top(IDC_OUTLINE_WIDTH_GROUP), Top(IDC_OUTLINE_DUMMY));
    EXPECT_FALSE(Shown(IDC_OUTLINE_DUMMY));

    ChooseMode(IDC_OUTLINE_SINGLE);
    EXPECT_EQ(Page().outline.outlineOn, 1);
    EXPECT_EQ(Page().outline.outlineWidthCode, 6);
    // The stored header width of 4 becomes 10, which is 1 percent in tenths, the lowest width the
    // field accepts.
    EXPECT_EQ(Page().outline.outlineWidth, 10);
    // Only the flag is cleared. The rings stay in the list, so going back to multiple can show
    // ring 0 with its 2 percent again.
    EXPECT_EQ(List().flags & CFontOutlinePage::kListOn, 0);
    EXPECT_EQ(Page().CurrentColour(), RGB(9, 9, 9));
    EXPECT_FALSE(Shown(IDC_OUTLINE_LIST));
    EXPECT_FALSE(Shown(IDC_OUTLINE_REGISTER));
    EXPECT_TRUE(Shown(IDC_OUTLINE_WIDTH));
    EXPECT_TRUE(Enabled(IDC_OUTLINE_WIDTH));
    EXPECT_EQ(Top(IDC_OUTLINE_WIDTH_GROUP), listTop);
    // In single mode the field writes to the header, 7 percent as 70, and not to a ring.
    TypeWidth("7");
    EXPECT_EQ(Page().outline.outlineWidth, 70);

    ChooseMode(IDC_OUTLINE_NONE);
    EXPECT_EQ(Page().outline.outlineOn, 0);
    EXPECT_FALSE(Shown(IDC_OUTLINE_LIST));
    EXPECT_FALSE(Shown(IDC_OUTLINE_WIDTH));
    // Nothing to check when the page has no outline.
    TypeWidth("0");
    m_sheet.SetActivePage(&m_sheet.TextPage());
    EXPECT_NE(m_sheet.GetActivePage(), &Page());
    m_sheet.SetActivePage(&Page());

    ChooseMode(IDC_OUTLINE_MULTIPLE);
    EXPECT_NE(List().flags & CFontOutlinePage::kListOn, 0);
    EXPECT_EQ(Page().Selected(), 0);
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("2"));
    EXPECT_TRUE(Shown(IDC_OUTLINE_LIST));
    EXPECT_EQ(Top(IDC_OUTLINE_WIDTH_GROUP), Top(IDC_OUTLINE_DUMMY));
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Multiple mode is stored as the list flag with outlineOn at 0. The 70 typed in single mode is
    // still in the header, untouched by the "0" typed while there was no outline.
    EXPECT_EQ(m_sheet.settings.decoration.outlineOn, 0);
    EXPECT_EQ(m_sheet.settings.decoration.outlineWidth, 70);
    EXPECT_NE(m_sheet.settings.decoration.outlines.flags & CFontOutlinePage::kListOn, 0);
}

// The colour button and a double click on a list line open the same palette. Its answer goes to
// the selected ring in multiple mode and to the header in single mode, leaving the other place
// alone.
TEST_F(FontOutlinePageTest, AChosenColourGoesToTheSelectedRingOrTheSingleOutline) {
    Open();
    SelectLine(1);
    {
        // This local hides the fixture's yes/no answer. The braces end it right after the click,
        // before the next palette gets its own answer.
        ModalAnswer<CPaletteDialog> answer(PickInPalette(RGB(10, 20, 30)));
        Click(IDC_OUTLINE_COLOUR);
    }
    EXPECT_EQ(List().layers[1].colour, RGB(10, 20, 30));
    EXPECT_EQ(List().layers[0].colour, 0U);
    {
        ModalAnswer<CPaletteDialog> answer(PickInPalette(RGB(40, 50, 60)));
        Page().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OUTLINE_LIST, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(ListBox().GetSafeHwnd()));
    }
    EXPECT_EQ(List().layers[1].colour, RGB(40, 50, 60));
    EXPECT_EQ(Page().CurrentColour(), RGB(40, 50, 60));
    ChooseMode(IDC_OUTLINE_SINGLE);
    {
        ModalAnswer<CPaletteDialog> answer(PickInPalette(RGB(70, 80, 90)));
        Click(IDC_OUTLINE_COLOUR);
    }
    EXPECT_EQ(Page().outline.outlineColour, RGB(70, 80, 90));
    EXPECT_EQ(List().layers[1].colour, RGB(40, 50, 60));
}

// Join kinds and join buttons share one numbering: kind 1 presses button 1, and the bevel button
// stores 2 and releases the other.
TEST_F(FontOutlinePageTest, AJoinButtonChoosesTheJoinAndShowsItPressed) {
    m_sheet.settings.decoration.outlines.joinKind = 1;
    Open();
    EXPECT_EQ(Page().Join(), 1);
    EXPECT_TRUE(Page().JoinButton(1).IsPressed());
    Click(IDC_OUTLINE_JOIN_BEVEL);
    EXPECT_EQ(List().joinKind, 2);
    EXPECT_TRUE(Page().JoinButton(2).IsPressed());
    EXPECT_FALSE(Page().JoinButton(1).IsPressed());
    // The pressed button alone of these two carries the tab stop, as in a radio group, so Tab
    // lands on the current choice.
    EXPECT_NE(Page().JoinButton(2).GetStyle() & WS_TABSTOP, 0U);
    EXPECT_EQ(Page().JoinButton(1).GetStyle() & WS_TABSTOP, 0U);
    Tick(IDC_OUTLINE_ALT_DISPLAY, true);
    EXPECT_NE(List().flags & CFontOutlinePage::kAltDisplay, 0);
    Tick(IDC_OUTLINE_ALT_DISPLAY, false);
    EXPECT_EQ(List().flags & CFontOutlinePage::kAltDisplay, 0);
}

// Sends a preset through the file and back, then hands the page one directly. The steps build on
// each other: the link ticked first makes the widths 20, 20, 20, which the stored and the reloaded
// preset must both show.
TEST_F(FontOutlinePageTest, ARegisteredOutlineIsStoredAndALoadedOneReplacesTheList) {
    Open();
    Tick(IDC_OUTLINE_LINK, true);
    answer = IDNO;
    Click(IDC_OUTLINE_REGISTER);
    CBorderDataMng stored;
    // Answering no must not write a file, so there is nothing to load yet.
    EXPECT_FALSE(stored.Load());
    answer = IDYES;
    Click(IDC_OUTLINE_REGISTER);
    ASSERT_TRUE(stored.Load());
    ASSERT_EQ(stored.GetCount(), 1);
    const BorderPreset& preset = *stored.GetAt(0);
    EXPECT_EQ(preset.link, 1);
    EXPECT_EQ(preset.outlines.layerCount, 3);
    EXPECT_EQ(preset.outlines.layers[2].width, 20);

    // The preset list, answered with its first preset, brings the three rings back.
    SelectLine(1);
    // The answer is still yes from registering, so the two other rings go without a further
    // setting.
    Click(IDC_OUTLINE_DELETE_OTHERS);
    ASSERT_EQ(List().layerCount, 1);
    {
        // Clicking load opens a modal list that would otherwise wait for the user, so its answer
        // has to be in place before the click.
        ModalAnswer<CLoadBorderDlg> answer([](CLoadBorderDlg& list) {
            list.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BORDER_LOAD, BN_CLICKED), 0);
        });
        Click(IDC_OUTLINE_LOAD);
    }
    EXPECT_EQ(Widths(), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(ListBox().GetCount(), 3);

    BorderPreset loaded;
    loaded.outlines.flags = CFontOutlinePage::kListOn;
    loaded.outlines.layerCount = 2;
    loaded.outlines.joinKind = 2;
    loaded.outlines.layers[0] = {70, 0, RGB(1, 2, 3)};
    // A width of 0 is below what may be typed, but a preset's widths are taken as they are and
    // listed as "0 %".
    loaded.outlines.layers[1] = {0, 0, RGB(4, 5, 6)};
    SelectLine(2);
    Page().TakePreset(loaded);
    EXPECT_EQ(Widths(), (std::vector<int>{70, 0}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"7 %", "0 %"}));
    EXPECT_EQ(Page().Selected(), 0);
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("7"));
    EXPECT_EQ(Page().CurrentColour(), RGB(1, 2, 3));
    EXPECT_EQ(Page().Join(), 2);
    // The link ticked at the start is replaced by the preset's own value. Both buttons are on
    // because two rings are enough to link and fewer than ten.
    EXPECT_EQ(Page().link, 0);
    EXPECT_TRUE(Enabled(IDC_OUTLINE_ADD));
    EXPECT_TRUE(Enabled(IDC_OUTLINE_LINK));
}

TEST_F(FontOutlinePageTest, TheRecordComesBackUnchangedAndRestoresShowAgain) {
    // A ring of a width in between whole percents is shown cut, and must stay as it was.
    m_sheet.settings.decoration.outlines.layers[0].width = 55;
    // Copied after the width is changed and before the sheet opens, so it holds exactly what the
    // page is given.
    const TextDecorationBlock before = m_sheet.settings.decoration;
    Open();
    EXPECT_EQ(Text(IDC_OUTLINE_WIDTH), CString("5"));
    m_sheet.SaveSnapshot();
    Click(IDC_OUTLINE_ADD);
    EXPECT_EQ(List().layerCount, 4);
    // Restoring has to refresh the list box as well as the record; the count goes from 4 back to 3
    // in both.
    m_sheet.RestoreSnapshot();
    EXPECT_EQ(List().layerCount, 3);
    EXPECT_EQ(ListBox().GetCount(), 3);
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Compares the whole block byte by byte, so fields the page does not show count too. Writing
    // the shown 5 back as 50 over the stored 55 would fail here.
    EXPECT_EQ(std::memcmp(&m_sheet.settings.decoration, &before, sizeof before), 0);
}

// A count read from a record may be out of range while the list has room for ten layers. The page
// has to bring it to 1 to 10 on opening, or later loops over the rings would run past the array.
TEST_F(FontOutlinePageTest, AStoredCountBeyondTheListIsHeldToIt) {
    struct Case {
        int stored;
        int lines;
    };
    // 0 becomes one ring, 10 stays, and 11 and 0xFFFF, the largest value of the 16-bit count,
    // become 10.
    const Case cases[] = {{0, 1}, {10, 10}, {11, 10}, {0xFFFF, 10}};
    for (const Case& c : cases) {
        Rings(c.stored);
        Open();
        EXPECT_EQ(ListBox().GetCount(), c.lines) << c.stored;
        EXPECT_EQ(List().layerCount, c.lines) << c.stored;
        // The command is sent even where the button is disabled, so the handler itself has to stop
        // at ten rings. From a stored 0, held to 1, it may still add one.
        Click(IDC_OUTLINE_ADD);
        EXPECT_LE(List().layerCount, 10) << c.stored;
        m_sheet.DestroyWindow();
    }
}

} // namespace
