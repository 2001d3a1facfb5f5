// The character settings page of the text settings sheet: the size as typed and as stored, its
// range check when leaving the page and at OK, the record shown and taken back whole, the width
// modes sharing their percentage, the spacing limits, the enabling by deformation, automatic
// size and conversion, the alignment buttons, the script filter kept in the profile, and styles
// applied to or restored on the page.
#include "dialogs/FontSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontStylePageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>

namespace {

// The message is compared as a plain literal, whereas face names in these tests go through SJ()
// before they are compared with faceName.
constexpr char kSizeMessage[] = "フォントサイズは 1.0 ～ 999.0 の間で指定してください";

TEST(FontStylePageRules, SizesAreShownAsTypedAndStoredInTenths) {
    // The accepted rows use all four fields. The rejected rows hold 0 and nullptr as fillers that
    // are not read.
    struct Case {
        const char* typed;
        bool accepted;
        int tenths;
        const char* shown;
    };
    // Sizes are held in tenths of a point, so "10.5" becomes 105. 8.25 has no exact tenth: it is
    // stored as 82 and shown as "8.2", not as typed. 4.1 has no exact binary form, so a conversion
    // that cut off a slightly low product would give 40 instead of 41.
    const Case cases[] = {
        {"10.5", true, 105, "10.5"}, {"12", true, 120, "12"},     {"1", true, 10, "1"},
        {"999", true, 9990, "999"},  {"4.1", true, 41, "4.1"},    {"8.25", true, 82, "8.2"},
        {"0.5", false, 0, nullptr},  {"1000", false, 0, nullptr}, {"abc", false, 0, nullptr},
        {"", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        int tenths = 0;
        EXPECT_EQ(CFontStylePage::ParseSize(CString(c.typed), &tenths), c.accepted) << c.typed;
        // The guard keeps the nullptr of the rejected rows away from CString and leaves the value
        // of tenths after a refusal unspecified.
        if (c.accepted) {
            EXPECT_EQ(tenths, c.tenths) << c.typed;
            EXPECT_EQ(CFontStylePage::SizeText(tenths), CString(c.shown)) << c.typed;
        }
    }
}

// The sheet is a member but gets its window in Open(), not in SetUp(). A test can therefore still
// change m_sheet.settings after SetUp() and have the page start from those values.
class FontStylePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both program folders and the profile point into the test's temporary folder before a
        // sheet window is created, so what one test saves there is not found by the next one.
        SetProgramFolders(CString(m_dir.path().c_str()), CString(m_dir.path().c_str()));
        GetUserProfile().SetPath(m_dir / "Vexarin.ini");
        // faceName is a character array filled by strcpy, so the converted name and its
        // terminating zero must fit into it.
        std::strcpy(m_sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        // 240 tenths is 24 points. Tests that expect a different size set or type their own.
        m_sheet.settings.decoration.size = 240;
        m_sheet.settings.decoration.letterFill.type = 1;
        m_sheet.settings.text = "Ag";
        m_sheet.settings.newPart = 1;
    }
    void TearDown() override {
        // A test may have destroyed the window itself, as the script test does before it opens a
        // second sheet, so the handle is checked first.
        if (m_sheet.GetSafeHwnd() != nullptr) {
            m_sheet.DestroyWindow();
        }
        // No event loop runs between the tests, so Qt objects waiting for deleteLater() are
        // deleted here by hand. This happens while the profile and folders still point into the
        // temporary folder; resetting them comes last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetUserProfile().SetPath("");
        SetProgramFolders("", "");
    }
    // Opens the sheet on the character page.
    void Open() {
        // The settings must be complete before this call. A failed ASSERT returns from Open()
        // alone, and the calling test carries on.
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_sheet.SetActivePage(&m_sheet.CharacterPage()));
    }
    CFontStylePage& Page() { return m_sheet.CharacterPage(); }
    // A control's notice as the control sends it.
    static void Notify(CWnd& page, int id, UINT code) {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
    }
    // This sends the notice without touching the control's state, so clicking a check box this way
    // leaves its tick as it was.
    void Click(int id) { Notify(Page(), id, BN_CLICKED); }
    // A radio or check clicked by the user: its state, then the notice.
    void Choose(int id, int first, int last) {
        Page().CheckRadioButton(first, last, id);
        Click(id);
    }
    // The state is set before the notice for the same reason as in Choose().
    void Tick(int id, bool on) {
        Page().CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(id);
    }
    // Setting a combo box's text from code raises no CBN_EDITCHANGE, so it is sent by hand. The
    // plain edits are filled with SetDlgItemText alone, because an edit control reports EN_CHANGE
    // itself.
    void TypeSize(const char* text) {
        Page().GetDlgItem(IDC_STYLE_SIZE)->SetWindowText(text);
        Notify(Page(), IDC_STYLE_SIZE, CBN_EDITCHANGE);
    }
    CString Text(int id) {
        CString text;
        Page().GetDlgItemText(id, text);
        return text;
    }
    bool Enabled(int id) { return Page().GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Sheet buttons such as OK get their command at the sheet, not at the page, which is why
    // Notify() is not used here.
    void Press(int id) { m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    // Members are destroyed in reverse order, so the temporary folder and the message recorder
    // both outlive the sheet.
    TempDir m_dir;
    MessageRecorder m_messages;
    CFontSheet m_sheet{IDS_TEXT_SETTINGS};
};

TEST_F(FontStylePageTest, ItIsTheSecondTab) {
    Open();
    // Page indexes count from 0, so 1 is the second tab.
    EXPECT_EQ(m_sheet.GetPageIndex(&Page()), 1);
    EXPECT_EQ(Page().GetDlgItem(IDC_FONT_AUTO_ARCH)->IsWindowVisible(), FALSE);
}

TEST_F(FontStylePageTest, TheRecordIsShownAndTakenBackUnchanged) {
    TextDecorationBlock& head = m_sheet.settings.decoration;
    head.size = 105;
    // Bits 1 and 4 are bold and underline; the italic bit, 2, stays clear. The checks below expect
    // exactly this pattern.
    head.style = 1 | 4;
    head.widthMode = 1;
    head.widthPercent = 70;
    // Width mode 1 shows widthPercent, so 90 appears nowhere on the page and must still come back
    // untouched.
    head.heightPercent = 90;
    TextCharacterBlock& block = m_sheet.settings.character;
    block.direction = 0;
    block.alignment = 2;
    block.lineAlignment = 1;
    block.columnSpacing = 10;
    block.lineSpacing = -20;
    block.fullWidth = 1;
    block.minusException = 1;
    block.kanjiNumerals = 1;
    // The copies are taken before the window exists, so a value altered while the page is being
    // filled shows up too, not just one altered at OK.
    const TextDecorationBlock headBefore = head;
    const TextCharacterBlock blockBefore = block;
    Open();

    EXPECT_EQ(Text(IDC_STYLE_SIZE), CString("10.5"));
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_BOLD), 1U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_ITALIC), 0U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_UNDERLINE), 1U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_VERTICAL), 1U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_LINE_MIDDLE), 1U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_WIDTH_CONDENSED), 1U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_KEEP_MINUS), 1U);
    EXPECT_EQ(Text(IDC_STYLE_PERCENT), CString("70"));
    EXPECT_EQ(Text(IDC_STYLE_COLUMN_SPACING), CString("10"));
    EXPECT_EQ(Text(IDC_STYLE_LINE_SPACING), CString("-20"));
    auto* face = dynamic_cast<CFontComboBox*>(Page().GetDlgItem(IDC_STYLE_FACE));
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->GetFontName(face->GetCurSel()), head.faceName);

    // Clicking what is already set changes nothing.
    Click(IDC_STYLE_BOLD);
    Press(IDOK);
    // Comparing the whole record also covers values that have no visible control at the time, such
    // as heightPercent here.
    EXPECT_EQ(std::memcmp(&m_sheet.settings.decoration, &headBefore, sizeof headBefore), 0);
    EXPECT_EQ(std::memcmp(&m_sheet.settings.character, &blockBefore, sizeof blockBefore), 0);
}

TEST_F(FontStylePageTest, ASizeThatBeginsAListedOneStaysAsItIs) {
    // "1" is how "10" begins: showing it must not pick 10 points from the list.
    m_sheet.settings.decoration.size = 10;
    Open();
    EXPECT_EQ(Text(IDC_STYLE_SIZE), CString("1"));
    Click(IDC_STYLE_BOLD);
    Press(IDOK);
    EXPECT_EQ(m_sheet.settings.decoration.size, 10);
}

TEST_F(FontStylePageTest, ChangesReachTheRecordAtOk) {
    Open();
    TypeSize("10.5");
    Tick(IDC_STYLE_ITALIC, true);
    Choose(IDC_STYLE_VERTICAL, IDC_STYLE_VERTICAL, IDC_STYLE_HORIZONTAL);
    Choose(IDC_STYLE_LINE_BOTTOM, IDC_STYLE_LINE_TOP, IDC_STYLE_LINE_BOTTOM);
    // The four alignment buttons have consecutive ids, and the offset from the first one is the
    // stored alignment, here 3.
    Click(IDC_STYLE_ALIGN_FIRST + 3);
    Tick(IDC_STYLE_KANJI_NUMERALS, true);
    Page().SetDlgItemText(IDC_STYLE_LINE_SPACING, "25");
    // The preview draws what the page holds before OK.
    EXPECT_EQ(m_sheet.GatherDecoration().size, 105);
    EXPECT_EQ(m_sheet.GetCharacterBlock().direction, 0);
    Press(IDOK);
    EXPECT_EQ(m_sheet.settings.decoration.size, 105);
    // Italic alone gives 2, as the fixture sets no style bits.
    EXPECT_EQ(m_sheet.settings.decoration.style, 2);
    EXPECT_EQ(m_sheet.settings.character.direction, 0);
    EXPECT_EQ(m_sheet.settings.character.lineAlignment, 2);
    EXPECT_EQ(m_sheet.settings.character.alignment, 3);
    EXPECT_EQ(m_sheet.settings.character.kanjiNumerals, 1);
    EXPECT_EQ(m_sheet.settings.character.lineSpacing, 25);
}

TEST_F(FontStylePageTest, ASizeOutOfRangeKeepsThePageAndTheSheetOpen) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"0.5", false}, {"1000", false}, {"1", true}, {"999", true}};
    // OK closes the sheet when the size is accepted, so every row gets a sheet of its own. The
    // recorder is shared and must be cleared for the message count to hold.
    for (const Case& c : cases) {
        m_messages.texts.clear();
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.text = "x";
        sheet.settings.decoration.size = 120;
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        CFontStylePage& page = sheet.CharacterPage();
        sheet.SetActivePage(&page);
        page.GetDlgItem(IDC_STYLE_SIZE)->SetWindowText(c.typed);
        Notify(page, IDC_STYLE_SIZE, CBN_EDITCHANGE);
        // Leaving the page.
        sheet.SetActivePage(0);
        EXPECT_EQ(sheet.GetActivePage() == &page, !c.accepted) << c.typed;
        // After an accepted size the page was really left, so it is activated again for OK. After
        // a refusal it is still the active one, and this call adds no message.
        sheet.SetActivePage(&page);
        // OK.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // An accepted OK hides the window; the test destroys it at the end of the loop.
        EXPECT_EQ(sheet.IsWindowVisible() == FALSE, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(m_messages.texts.empty()) << c.typed;
        } else {
            // One message comes from trying to leave the page and one from OK.
            ASSERT_EQ(m_messages.texts.size(), 2U) << c.typed;
            EXPECT_EQ(m_messages.texts[0], kSizeMessage);
            // The last valid size stays in the head.
            EXPECT_EQ(sheet.GatherDecoration().size, 120) << c.typed;
        }
        sheet.DestroyWindow();
    }
}

TEST_F(FontStylePageTest, TheDefaultButtonChecksTheSizeFirst) {
    // Fill type 4 is an image, which the default button refuses as well. With "1000" typed, both
    // reasons apply and just the size message appears; once the size is valid, the second press
    // reaches the image check.
    m_sheet.settings.decoration.letterFill.type = 4;
    Open();
    TypeSize("1000");
    Press(IDC_FONT_DEFAULT);
    ASSERT_EQ(m_messages.texts.size(), 1U);
    EXPECT_EQ(m_messages.texts[0], kSizeMessage);
    TypeSize("12");
    Press(IDC_FONT_DEFAULT);
    // The recorder was not cleared, so the count includes the size message from the first press.
    ASSERT_EQ(m_messages.texts.size(), 2U);
    EXPECT_EQ(m_messages.texts[1], "文字の色がイメージの場合デフォルトとして設定できません");
}

TEST_F(FontStylePageTest, TheWidthModesShareTheirPercentage) {
    m_sheet.settings.decoration.widthMode = 1;
    m_sheet.settings.decoration.widthPercent = 70;
    // 40 differs from the 70 on display, so the switch below shows which of the two values wins.
    m_sheet.settings.decoration.heightPercent = 40;
    Open();
    EXPECT_TRUE(Enabled(IDC_STYLE_PERCENT));
    // Mode 1 works on widthPercent and mode 2 on heightPercent. On switching, the percentage shown
    // moves to the other field: 70 replaces the stored 40 instead of 40 being shown.
    Choose(IDC_STYLE_WIDTH_FLATTENED, IDC_STYLE_WIDTH_NORMAL, IDC_STYLE_WIDTH_FLATTENED);
    EXPECT_EQ(Text(IDC_STYLE_PERCENT), CString("70"));
    EXPECT_EQ(Page().head.widthMode, 2);
    EXPECT_EQ(Page().head.heightPercent, 70);

    // The edit's own change notice updates head and the slider at once, without OK or a gather.
    Page().SetDlgItemText(IDC_STYLE_PERCENT, "55");
    EXPECT_EQ(Page().head.heightPercent, 55);
    EXPECT_EQ(dynamic_cast<CSliderCtrl*>(Page().GetDlgItem(IDC_STYLE_PERCENT_SLIDER))->GetPos(),
              55);
    // Out of range is ignored.
    Page().SetDlgItemText(IDC_STYLE_PERCENT, "5");
    EXPECT_EQ(Page().head.heightPercent, 55);

    // Going back carries the 55 over in the same way, replacing the original widthPercent of 70.
    Choose(IDC_STYLE_WIDTH_CONDENSED, IDC_STYLE_WIDTH_NORMAL, IDC_STYLE_WIDTH_FLATTENED);
    EXPECT_EQ(Page().head.widthPercent, 55);
    Choose(IDC_STYLE_WIDTH_NORMAL, IDC_STYLE_WIDTH_NORMAL, IDC_STYLE_WIDTH_FLATTENED);
    EXPECT_EQ(Page().head.widthMode, 0);
    EXPECT_FALSE(Enabled(IDC_STYLE_PERCENT));
    EXPECT_FALSE(Enabled(IDC_STYLE_PERCENT_SLIDER));
}

TEST_F(FontStylePageTest, SpacingsStayWithinFiftyPercent) {
    Open();
    struct Case {
        int edit;
        int slider;
        const char* typed;
        const char* shown;
        int stored;
    };
    // A spacing beyond the limit is pulled to the nearest end and the edit is rewritten: "60"
    // becomes "50" and "-70" becomes "-50". The width percentage behaves differently, ignoring a
    // value out of range.
    const Case cases[] = {
        {IDC_STYLE_COLUMN_SPACING, IDC_STYLE_COLUMN_SLIDER, "60", "50", 50},
        {IDC_STYLE_COLUMN_SPACING, IDC_STYLE_COLUMN_SLIDER, "-70", "-50", -50},
        {IDC_STYLE_LINE_SPACING, IDC_STYLE_LINE_SLIDER, "-12", "-12", -12},
    };
    for (const Case& c : cases) {
        Page().SetDlgItemText(c.edit, c.typed);
        EXPECT_EQ(Text(c.edit), CString(c.shown)) << c.typed;
        const TextCharacterBlock block = m_sheet.GetCharacterBlock();
        // The edit's id decides which of the two spacing fields the row is checked against.
        EXPECT_EQ(c.edit == IDC_STYLE_COLUMN_SPACING ? block.columnSpacing : block.lineSpacing,
                  c.stored)
            << c.typed;
        EXPECT_EQ(dynamic_cast<CSliderCtrl*>(Page().GetDlgItem(c.slider))->GetPos(), c.stored)
            << c.typed;
    }
    // The slider writes the edit, which the block follows.
    auto* slider = dynamic_cast<CSliderCtrl*>(Page().GetDlgItem(IDC_STYLE_LINE_SLIDER));
    // SetPos moves the thumb without any notice, so the scroll message has to be sent separately.
    slider->SetPos(30);
    // The position goes in the high word. The last parameter carries a CWnd pointer here, not a
    // window handle as in Notify(); the cast to CWnd first matters because a base class may lie at
    // a different address than the derived object.
    Page().SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 30),
                       reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    EXPECT_EQ(Text(IDC_STYLE_LINE_SPACING), CString("30"));
    EXPECT_EQ(m_sheet.GetCharacterBlock().lineSpacing, 30);
}

TEST_F(FontStylePageTest, TheDeformationDecidesWhatCanBeChanged) {
    struct Case {
        int mode;
        bool size;
        bool underline;
        bool direction;
        bool linePlacement;
    };
    // Underlining is available in mode 0 alone. Mode 1 also locks the line placement, mode 2 the
    // size, and mode 3 the direction.
    const Case cases[] = {
        {0, true, true, true, true},
        {1, true, false, true, false},
        {2, false, false, true, true},
        {3, true, false, false, true},
    };
    for (const Case& c : cases) {
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.deformation.mode = static_cast<std::uint16_t>(c.mode);
        // Starting from vertical makes the forced change visible: mode 3 must turn this 0 into 1,
        // while the other modes keep it.
        sheet.settings.character.direction = 0;
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        CFontStylePage& page = sheet.CharacterPage();
        sheet.SetActivePage(&page);
        const auto enabled = [&page](int id) {
            return page.GetDlgItem(id)->IsWindowEnabled() != FALSE;
        };
        EXPECT_EQ(enabled(IDC_STYLE_SIZE), c.size) << c.mode;
        EXPECT_EQ(enabled(IDC_STYLE_UNDERLINE), c.underline) << c.mode;
        EXPECT_EQ(enabled(IDC_STYLE_HORIZONTAL), c.direction) << c.mode;
        EXPECT_EQ(enabled(IDC_STYLE_VERTICAL), c.direction) << c.mode;
        EXPECT_EQ(enabled(IDC_STYLE_LINE_TOP), c.linePlacement) << c.mode;
        // A block envelope is horizontal.
        const bool horizontal = c.mode == 3;
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_STYLE_HORIZONTAL) == 1U, horizontal) << c.mode;
        EXPECT_EQ(sheet.GetCharacterBlock().direction, horizontal ? 1 : 0) << c.mode;
        sheet.DestroyWindow();
    }
}

TEST_F(FontStylePageTest, AutomaticSizeAndTheConversionsEnableTheirDependants) {
    Open();
    EXPECT_TRUE(Enabled(IDC_STYLE_LINE_TOP));
    Tick(IDC_STYLE_AUTO_SIZE, true);
    // Automatic size takes over the line placement, so its buttons are disabled while adjust is 1
    // and return when it is cleared.
    EXPECT_FALSE(Enabled(IDC_STYLE_LINE_MIDDLE));
    EXPECT_EQ(m_sheet.GetCharacterBlock().adjust, 1);
    Tick(IDC_STYLE_AUTO_SIZE, false);
    EXPECT_TRUE(Enabled(IDC_STYLE_LINE_MIDDLE));

    // The fixture leaves fullWidth unset, so the exception starts out disabled and must be enabled
    // before it is ticked below.
    EXPECT_FALSE(Enabled(IDC_STYLE_KEEP_MINUS));
    Tick(IDC_STYLE_FULL_WIDTH, true);
    EXPECT_TRUE(Enabled(IDC_STYLE_KEEP_MINUS));
    Tick(IDC_STYLE_KEEP_MINUS, true);
    EXPECT_EQ(m_sheet.GetCharacterBlock().minusException, 1);
    // Without the full-width conversion the minus exception is stored as 0.
    Tick(IDC_STYLE_FULL_WIDTH, false);
    EXPECT_FALSE(Enabled(IDC_STYLE_KEEP_MINUS));
    EXPECT_EQ(m_sheet.GetCharacterBlock().fullWidth, 0);
    EXPECT_EQ(m_sheet.GetCharacterBlock().minusException, 0);
}

TEST_F(FontStylePageTest, OneAlignmentButtonIsPressedAndTakesTheTabStop) {
    Open();
    // True requires both the pressed look and WS_TABSTOP, so the chosen button is also the one the
    // Tab key reaches.
    const auto pressed = [this](int index) {
        auto* button = dynamic_cast<CIconButton*>(Page().GetDlgItem(IDC_STYLE_ALIGN_FIRST + index));
        return button->IsPressed() != FALSE && (button->GetStyle() & WS_TABSTOP) != 0;
    };
    EXPECT_TRUE(pressed(0));
    Click(IDC_STYLE_ALIGN_FIRST + 1);
    EXPECT_EQ(m_sheet.GetCharacterBlock().alignment, 1);
    // The keyboard focus reaching a button chooses it too.
    Notify(Page(), IDC_STYLE_ALIGN_FIRST + 2, BN_SETFOCUS);
    EXPECT_EQ(m_sheet.GetCharacterBlock().alignment, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pressed(i), i == 2) << i;
    }
}

TEST_F(FontStylePageTest, TheScriptChoiceFiltersTheFacesAndIsRemembered) {
    Open();
    auto* scripts = dynamic_cast<CComboBox*>(Page().GetDlgItem(IDC_STYLE_SCRIPT));
    auto* faces = dynamic_cast<CFontComboBox*>(Page().GetDlgItem(IDC_STYLE_FACE));
    ASSERT_NE(scripts, nullptr);
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(scripts->GetCurSel(), CFontStylePage::kAllScripts);
    // The default of 0 would be returned for an absent key, so 1 shows that it was written.
    EXPECT_EQ(GetUserProfile().GetProfileInt("Config", "Working", 0), 1);
    const auto count = [faces](BYTE charset) {
        int n = 0;
        for (int i = 0; i < faces->GetCount(); ++i) {
            n += faces->GetItemFont(i)->logFont.lfCharSet == charset ? 1 : 0;
        }
        return n;
    };
    // Without at least one Japanese face beforehand, the count of 0 after filtering would prove
    // nothing.
    ASSERT_GT(count(SHIFTJIS_CHARSET), 0);
    // The list dropped down starts with the text's face.
    Notify(Page(), IDC_STYLE_FACE, CBN_DROPDOWN);
    EXPECT_EQ(faces->GetCurSel(), 0);
    EXPECT_STREQ(faces->GetFontName(0), SJ("ＭＳ ゴシック").c_str());
    // Selecting from code sends no CBN_SELCHANGE, so the notice that triggers the filter and the
    // saving follows by hand.
    scripts->SetCurSel(CFontStylePage::kWesternScript);
    Notify(Page(), IDC_STYLE_SCRIPT, CBN_SELCHANGE);
    EXPECT_EQ(count(SHIFTJIS_CHARSET), 0);
    EXPECT_GT(faces->GetCount(), 0);
    // The default of -1 tells a missing key apart from any stored choice.
    EXPECT_EQ(GetUserProfile().GetProfileInt("Config", "FontType", -1), 1);
    // The text keeps its Japanese face while the list leaves it out.
    Click(IDC_STYLE_BOLD);
    EXPECT_STREQ(m_sheet.GatherDecoration().faceName, SJ("ＭＳ ゴシック").c_str());

    // The second sheet shares nothing with the first but the profile, so the script it shows must
    // have been read from there.
    m_sheet.DestroyWindow();
    CFontSheet again(IDS_TEXT_SETTINGS);
    again.settings.newPart = 1;
    ASSERT_TRUE(again.Create());
    again.SetActivePage(&again.CharacterPage());
    auto* next = dynamic_cast<CComboBox*>(again.CharacterPage().GetDlgItem(IDC_STYLE_SCRIPT));
    EXPECT_EQ(next->GetCurSel(), CFontStylePage::kWesternScript);
    again.DestroyWindow();
}

TEST_F(FontStylePageTest, AStyleAppliedOrUndoneShowsOnThePage) {
    Open();
    TextStyle style;
    std::strcpy(style.decoration.faceName, SJ("ＭＳ 明朝").c_str());
    style.decoration.size = 360;
    style.decoration.style = 1;
    style.character.direction = 0;
    style.character.columnSpacing = 20;
    m_sheet.UserStyles().Add(CString("s"), style);
    // 18 is typed before the snapshot, so the snapshot must pick up the page's current edits:
    // restoring has to give 180, not the 240 the sheet was opened with.
    TypeSize("18");

    m_sheet.SaveSnapshot();
    // The results below match the style just added: 360 tenths shows as "36", with bold, vertical
    // direction and a column spacing of 20.
    m_sheet.ApplyTextStyle(-1, 0, FALSE, FALSE);
    EXPECT_EQ(Text(IDC_STYLE_SIZE), CString("36"));
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_BOLD), 1U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_VERTICAL), 1U);
    EXPECT_EQ(Text(IDC_STYLE_COLUMN_SPACING), CString("20"));
    // Without the style's font the face stays.
    EXPECT_STREQ(m_sheet.GatherDecoration().faceName, SJ("ＭＳ ゴシック").c_str());

    m_sheet.RestoreSnapshot();
    EXPECT_EQ(Text(IDC_STYLE_SIZE), CString("18"));
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_BOLD), 0U);
    EXPECT_EQ(Page().IsDlgButtonChecked(IDC_STYLE_HORIZONTAL), 1U);
    EXPECT_EQ(m_sheet.GatherDecoration().size, 180);
    // The spacing the style had set to 20 goes back as well, so the snapshot covers the character
    // block along with the decoration.
    EXPECT_EQ(m_sheet.GetCharacterBlock().columnSpacing, 0);
}

} // namespace
