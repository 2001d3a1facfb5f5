// The grid dialog: its data both ways, the pitch read from its leading digits, the refusal of a
// pitch outside 1 to 100, the display method following the show box, and what the view stores.
#include "view/GridDialog.h"

#include "BlockViewFixture.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/GridDialogTemplate.h"

#include <QtWidgets/QAbstractButton>

namespace {

// Drives the grid dialog through its controls and checks what comes back in its fields. Open fills
// the fields and then creates the window; a test changes controls and sends the OK command, and
// the fields or the recorded messages show the outcome. The last two tests use the block view
// instead: one hands it a dialog's fields, the other sends it the grid commands, and both compare
// its settings with the profile entries.
class GridDialogTest : public ::testing::Test {
protected:
    void Open(int pitch, int show, int snap, int method) {
        dialog.pitch = pitch;
        dialog.show = show;
        dialog.snap = snap;
        dialog.displayMethod = method;
        // The fields are set before this call because the controls take their values from them as
        // the window is made. A failed assertion leaves only Open, so the test body would still
        // run on.
        ASSERT_TRUE(dialog.Create(IDD_GRID));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // No event loop runs between tests, so Qt objects waiting for deletion are deleted here
        // and not during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Text(int id) {
        CString s;
        dialog.GetDlgItemText(id, s);
        return s;
    }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }

    MessageRecorder messages;
    CGridDialog dialog;
};

TEST_F(GridDialogTest, FieldsGoToTheControls) {
    Open(12, 1, 0, 1);
    EXPECT_EQ(Text(IDC_GRID_PITCH), CString("12"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_GRID_SHOW), 1u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_GRID_SNAP), 0u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_GRID_DOTS), 1u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_GRID_LINES), 0u);
    for (const int id : {IDC_GRID_METHOD, IDC_GRID_LINES, IDC_GRID_DOTS}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    // The up-down steps the pitch within 1 to 100.
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_GRID_PITCH_SPIN));
    ASSERT_NE(spin, nullptr);
    dialog.SetDlgItemText(IDC_GRID_PITCH, "100");
    // A step up from the top of the range must leave 100, not 101.
    spin->Step(true);
    EXPECT_EQ(Text(IDC_GRID_PITCH), CString("100"));
}

TEST_F(GridDialogTest, OkTakesTheLeadingDigitsOfAPitchFromOneToAHundred) {
    // Leading blanks are skipped and reading stops at the first character that is no digit: "25mm"
    // gives 25 and " 7" gives 7. 1 and 100 are the ends of the range and are both accepted.
    const struct {
        const char* text;
        int pitch;
    } accepted[] = {{"25mm", 25}, {"1", 1}, {"100", 100}, {" 7", 7}};
    for (const auto& c : accepted) {
        Open(10, 1, 1, 0);
        dialog.SetDlgItemText(IDC_GRID_PITCH, c.text);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(messages.texts.empty()) << c.text;
        EXPECT_EQ(dialog.pitch, c.pitch) << c.text;
        EXPECT_FALSE(dialog.IsWindowVisible()) << c.text;
        // Destroyed so that the next pass can create the window again from the same dialog object.
        dialog.DestroyWindow();
    }
}

TEST_F(GridDialogTest, APitchOutsideTheRangeIsRefusedAndTheDialogStays) {
    Open(10, 1, 1, 0);
    // 0 and 101 lie just outside the range, "abc" and "" hold no digits, and the twenty nines
    // exceed a 64-bit integer, so they must not wrap round to a pitch that would be accepted.
    for (const char* text : {"0", "101", "abc", "", "-5", "99999999999999999999"}) {
        // Cleared on each pass, so the comparison below asks for exactly one message per refusal.
        messages.texts.clear();
        dialog.SetDlgItemText(IDC_GRID_PITCH, text);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(
            messages.texts,
            std::vector<std::string>{"グリッドのピッチは１から１００の間で指定してください。"})
            << text;
        EXPECT_TRUE(dialog.IsWindowVisible()) << text;
    }
}

TEST_F(GridDialogTest, ClearingShowDisablesTheMethodButItsValueIsStillReturned) {
    Open(10, 1, 0, 0);
    auto* show = static_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_GRID_SHOW)->GetWidget());
    // The click toggles the box as a user would, and show turns to 0 at once, before OK is sent.
    show->click();
    EXPECT_EQ(dialog.show, 0);
    for (const int id : {IDC_GRID_METHOD, IDC_GRID_LINES, IDC_GRID_DOTS}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    dialog.CheckRadioButton(IDC_GRID_DOTS, IDC_GRID_LINES, IDC_GRID_DOTS);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.displayMethod, 1);
    EXPECT_EQ(dialog.show, 0);
}

TEST_F(BlockViewTest, TheViewStoresTheDialogsChoicesInTenthsAndAsAGridType) {
    MakeView(320, 240);
    CGridDialog dialog;
    // A pitch of 12 is stored as 120. Method 0 gives grid type 0, while 1 and also -1 give type 2.
    const struct {
        int pitch;
        int method;
        int type;
    } cases[] = {{5, 0, 0}, {12, 1, 2}, {12, -1, 2}};
    for (const auto& c : cases) {
        dialog.pitch = c.pitch;
        dialog.displayMethod = c.method;
        dialog.show = 1;
        dialog.snap = 1;
        view->ApplyGridDialog(dialog);
        EXPECT_EQ(view->GetSettings().gridPitch, c.pitch * 10);
        EXPECT_EQ(view->GetSettings().gridType, c.type);
        // The defaults passed here and below differ from the expected values, so a missing entry
        // fails the test.
        EXPECT_EQ(profile.Get().GetProfileInt("Config", "GridPitch", 0), c.pitch * 10);
        EXPECT_EQ(profile.Get().GetProfileInt("Config", "GridType", -1), c.type);
        EXPECT_EQ(profile.Get().GetProfileInt("Config", "GridUse", -1), 1);
        EXPECT_EQ(profile.Get().GetProfileInt("Config", "GridFit", -1), 1);
        EXPECT_TRUE(view->GetGrid().use && view->GetGrid().fit);
        EXPECT_EQ(view->GetGrid().pitch, c.pitch * 10);
    }
}

} // namespace

namespace {

TEST_F(BlockViewTest, GridTogglesAreWrittenToTheProfileAtOnce) {
    MakeView(320, 240);
    view->SendMessage(WM_COMMAND, ID_GRID_SHOW, 0);
    EXPECT_EQ(view->GetSettings().gridUse, 1);
    EXPECT_EQ(profile.Get().GetProfileInt("Config", "GridUse", -1), 1);
    view->SendMessage(WM_COMMAND, ID_GRID_FIT, 0);
    // The second toggle brings the setting back to 0, which shows that switching off is written as
    // well as switching on.
    view->SendMessage(WM_COMMAND, ID_GRID_FIT, 0);
    EXPECT_EQ(view->GetSettings().gridFit, 0);
    EXPECT_EQ(profile.Get().GetProfileInt("Config", "GridFit", -1), 0);
    // Without a block the commands do nothing.
    view->ShowBlock(nullptr, PageHandOver::anotherPage);
    // If the command still acted without a block, gridUse would turn from 1 to 0.
    view->SendMessage(WM_COMMAND, ID_GRID_SHOW, 0);
    EXPECT_EQ(view->GetSettings().gridUse, 1);
}

} // namespace
