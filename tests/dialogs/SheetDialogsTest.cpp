// The four sheet dialogs: where the add, copy and move dialogs place the sheet as the list is
// clicked and the arrows pressed, the copy's line following its name as it is typed, and the
// names each dialog refuses (another sheet's, an empty one for a rename, one over 40 bytes).
#include "dialogs/SheetAddDlg.h"
#include "dialogs/SheetCopyDlg.h"
#include "dialogs/SheetMoveDlg.h"
#include "dialogs/SheetRenameDlg.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ListBox.h"
#include "resources/SheetDialogTemplates.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// The order is the order of the sheets, and the tests name the current sheet by its index here.
// The strings are in code page 932, where a half-width letter takes one byte and a full-width one
// two.
const std::vector<CString> kNames = {SJ("表紙"), SJ("ｼｰﾄ1"), SJ("裏")};

// Drives a dialog made modeless as the user would: list clicks, buttons, typing.
template <typename Dialog>
class Driven : public Dialog {
public:
    using Dialog::Dialog;
    using Dialog::IsEnded;

    // A dialog that was never created or is already gone has no handle and is not destroyed again.
    // The deferred deletions are then sent by hand, as no event loop runs in between.
    ~Driven() override {
        if (this->GetSafeHwnd()) {
            this->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The dialog is created modeless, so the call returns with the window up and the test itself
    // plays the user.
    bool Open(UINT id) { return this->Create(id) != FALSE; }
    // The bare id is enough because the high word of a button click's notification, BN_CLICKED, is
    // 0.
    void Press(UINT id) { this->SendMessage(WM_COMMAND, id, 0); }
    CListBox* Positions() { return dynamic_cast<CListBox*>(this->GetDlgItem(IDC_SHEET_POSITIONS)); }
    void Click(int line) {
        // Setting the selection from code sends no notification, so the selection change is sent
        // by hand. Without it the dialog would keep its old position.
        Positions()->SetCurSel(line);
        this->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHEET_POSITIONS, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(Positions()->GetSafeHwnd()));
    }
    void Type(UINT edit, const CString& text) {
        // Replaces the whole text at once. The tests count on the dialog hearing of the change as
        // it does when someone types.
        this->SetDlgItemText(static_cast<int>(edit), text);
    }
    // The lines of the list, "|"-separated, the selected one in brackets.
    std::string Lines() {
        std::string lines;
        for (int i = 0; i < Positions()->GetCount(); ++i) {
            CString line;
            Positions()->GetText(i, line);
            // Converted because the expected strings in the tests are UTF-8 while the list holds
            // code page 932.
            const std::string text = cp932::ToUtf8(line.c_str());
            lines += (i ? "|" : "") + (i == Positions()->GetCurSel() ? "[" + text + "]" : text);
        }
        return lines;
    }
};

TEST(SheetAddDlgTest, ThePlaceStartsAfterTheLastSheetAndFollowsClicksAndArrows) {
    Driven<CSheetAddDlg> dialog(nullptr, kNames);
    // Set before the dialog opens, as a caller would, and checked again after OK to show that an
    // untouched name comes back unchanged.
    dialog.m_strName = SJ("ｼｰﾄ2");
    ASSERT_TRUE(dialog.Open(IDD_SHEET_ADD));
    // The list has one line more than there are sheets, for the place after the last one. That
    // line is selected at first, so the position starts at 3, the number of sheets.
    EXPECT_EQ(dialog.Lines(), "表紙|ｼｰﾄ1|裏|[(末尾へ)]");
    EXPECT_EQ(dialog.m_nPosition, 3);
    dialog.Press(IDC_SHEET_DOWN);
    EXPECT_EQ(dialog.m_nPosition, 3) << "nothing comes after the end";
    dialog.Click(1);
    EXPECT_EQ(dialog.m_nPosition, 1);
    // Two presses from position 1: the first reaches 0 and the second has to stay there.
    dialog.Press(IDC_SHEET_UP);
    dialog.Press(IDC_SHEET_UP);
    EXPECT_EQ(dialog.m_nPosition, 0) << "nothing comes before the first sheet";
    EXPECT_EQ(dialog.Lines(), "[表紙]|ｼｰﾄ1|裏|(末尾へ)");
    dialog.Press(IDC_SHEET_DOWN);
    dialog.Press(IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nPosition, 1);
    EXPECT_EQ(dialog.m_strName, SJ("ｼｰﾄ2"));
}

TEST(SheetCopyDlgTest, TheCopysLineMovesAndFollowsItsNameAsItIsTyped) {
    Driven<CSheetCopyDlg> dialog(nullptr, kNames);
    dialog.m_strName = SJ("裏のｺﾋﾟｰ1");
    ASSERT_TRUE(dialog.Open(IDD_SHEET_COPY));
    // The copy has a line of its own among the three sheets, and the bracketed line is also its
    // position, here 3.
    EXPECT_EQ(dialog.Lines(), "表紙|ｼｰﾄ1|裏|[裏のｺﾋﾟｰ1]");
    dialog.Press(IDC_SHEET_DOWN);
    EXPECT_EQ(dialog.m_nPosition, 3);
    // The copy's line moves from 3 to 1 and the sheets it passes slide down one place. The click
    // names the place to take, not a sheet to replace.
    dialog.Click(1);
    EXPECT_EQ(dialog.Lines(), "表紙|[裏のｺﾋﾟｰ1]|ｼｰﾄ1|裏");
    // Typing renames the copy's line where it stands, and neither the order nor the position
    // changes.
    dialog.Type(IDC_SHEET_NAME, SJ("中"));
    EXPECT_EQ(dialog.Lines(), "表紙|[中]|ｼｰﾄ1|裏");
    dialog.Press(IDC_SHEET_UP);
    dialog.Press(IDC_SHEET_UP);
    EXPECT_EQ(dialog.Lines(), "[中]|表紙|ｼｰﾄ1|裏");
    dialog.Press(IDC_SHEET_DOWN);
    dialog.Press(IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nPosition, 1);
    EXPECT_EQ(dialog.m_strName, SJ("中"));
}

TEST(SheetMoveDlgTest, TheCurrentSheetsLineMovesUpToTheLastPlace) {
    // The last argument is the index of the sheet to move, so the list opens with that line
    // selected.
    Driven<CSheetMoveDlg> dialog(nullptr, kNames, 1);
    ASSERT_TRUE(dialog.Open(IDD_SHEET_MOVE));
    EXPECT_EQ(dialog.Lines(), "表紙|[ｼｰﾄ1]|裏");
    // Moving adds no line, so the places run from 0 to 2. The first press goes from 1 to 2 and the
    // second changes nothing.
    dialog.Press(IDC_SHEET_DOWN);
    dialog.Press(IDC_SHEET_DOWN);
    EXPECT_EQ(dialog.Lines(), "表紙|裏|[ｼｰﾄ1]") << "the last sheet's place is the last";
    EXPECT_EQ(dialog.m_nPosition, 2);
    dialog.Click(0);
    EXPECT_EQ(dialog.Lines(), "[ｼｰﾄ1]|表紙|裏");
    dialog.Press(IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nPosition, 0);
}

TEST(SheetDialogsTest, NamesTheDialogsRefuse) {
    const std::string taken = "同名のｼｰﾄがあります。";
    // The limit counts bytes, not characters: 40 pass and 41 do not. Twenty full-width characters
    // make exactly 40 bytes and are accepted as well.
    const CString longest(std::string(40, 'a').c_str());
    const CString tooLong(std::string(41, 'a').c_str());
    const struct {
        const char* what;
        UINT dialog; // which of the three
        CString name;
        bool accepted;
        // An empty string asks for exactly one message without comparing its text; any other
        // string must match the message in full.
        const char* said; // nullptr: nothing
    } cases[] = {
        {"add: another sheet's name", IDD_SHEET_ADD, SJ("裏"), false, taken.c_str()},
        {"add: an empty name", IDD_SHEET_ADD, CString(), true, nullptr},
        {"add: 40 bytes", IDD_SHEET_ADD, longest, true, nullptr},
        {"add: 41 bytes", IDD_SHEET_ADD, tooLong, false, ""},
        {"copy: another sheet's name", IDD_SHEET_COPY, SJ("表紙"), false, taken.c_str()},
        {"copy: 41 bytes", IDD_SHEET_COPY, tooLong, false, ""},
        {"rename: its own name", IDD_SHEET_RENAME, SJ("ｼｰﾄ1"), true, nullptr},
        {"rename: another sheet's name", IDD_SHEET_RENAME, SJ("表紙"), false, taken.c_str()},
        {"rename: an empty name", IDD_SHEET_RENAME, CString(), false, nullptr},
        {"rename: 41 bytes", IDD_SHEET_RENAME, tooLong, false, ""},
        {"rename: 20 full-width characters", IDD_SHEET_RENAME,
         SJ("あいうえおかきくけこさしすせそたちつてと"), true, nullptr},
    };
    for (const auto& c : cases) {
        MessageRecorder messages;
        bool ended = false;
        CString name;
        // Types the name into the dialog's edit box and presses OK.
        const auto tryName = [&](auto& dialog, UINT edit) {
            ASSERT_TRUE(dialog.Open(c.dialog));
            dialog.Type(edit, c.name);
            dialog.Press(IDOK);
            ended = dialog.IsEnded();
            name = dialog.m_strName;
        };
        if (c.dialog == IDD_SHEET_ADD) {
            Driven<CSheetAddDlg> dialog(nullptr, kNames);
            tryName(dialog, IDC_SHEET_NAME);
        } else if (c.dialog == IDD_SHEET_COPY) {
            Driven<CSheetCopyDlg> dialog(nullptr, kNames);
            tryName(dialog, IDC_SHEET_NAME);
        } else {
            // The current sheet is number 1, so its own name ｼｰﾄ1 is accepted here while 表紙 counts
            // as another sheet's.
            Driven<CSheetRenameDlg> dialog(nullptr, kNames, 1);
            tryName(dialog, IDC_SHEET_NEW_NAME);
        }
        EXPECT_EQ(ended, c.accepted) << c.what;
        // The name is compared only after an accepted OK; what a refused dialog holds is left
        // open.
        if (c.accepted) {
            EXPECT_EQ(name, c.name) << c.what;
        }
        // The null test has to come first, because the next branch reads the first character. An
        // empty name for a rename lands here too: it is refused without a message.
        if (!c.said) {
            EXPECT_TRUE(messages.texts.empty()) << c.what;
        } else if (*c.said) {
            ASSERT_EQ(messages.texts.size(), 1u) << c.what;
            EXPECT_EQ(messages.texts[0], c.said) << c.what;
        } else {
            EXPECT_EQ(messages.texts.size(), 1u) << c.what << ": the length is refused";
        }
    }
}

TEST(SheetRenameDlgTest, StartsWithTheCurrentSheetsName) {
    Driven<CSheetRenameDlg> dialog(nullptr, kNames, 2);
    ASSERT_TRUE(dialog.Open(IDD_SHEET_RENAME));
    CString shown;
    dialog.GetDlgItemText(IDC_SHEET_NEW_NAME, shown);
    EXPECT_EQ(shown, SJ("裏"));
    // No OK follows, so the member can only have its new value from the change of the text itself.
    dialog.Type(IDC_SHEET_NEW_NAME, SJ("裏面"));
    EXPECT_EQ(dialog.m_strName, SJ("裏面")) << "each change is taken at once";
}

} // namespace
