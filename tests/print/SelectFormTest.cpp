// The paper-form dialog: the maker and size filters, entries tied to their forms, what OK and
// Cancel write, the user's sheets kept safe, and the information and paper-change dialogs.
#include "print/SelectForm.h"

#include "DialogTestSupport.h"
#include "platform/ui/ListBox.h"
#include "print/AskPaperChangeDlg.h"
#include "print/SheetInfoDialog.h"
#include "resources/PaperFormResources.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Every form measures 210 by 297 whatever its class, so the size filter's results in these tests
// come from paperClass and not from the dimensions.
CSheetForm Form(const char* company, const char* product, int paperClass = 2,
                const char* group = "定型") {
    CSheetForm form;
    form.groupName = SJ(group);
    form.companyName = SJ(company);
    form.productName = SJ(product);
    form.paperClass = paperClass;
    form.unit = kFormUnitMillimetre;
    form.width = 210.0;
    form.height = 297.0;
    return form;
}

CSheetForm LabelForm(const char* company, const char* product) {
    CSheetForm form = Form(company, product);
    form.kind = kFormKindFixed;
    CSheetFormItem group;
    group.shape = 7;
    group.labelWidth = 86.0;
    group.labelHeight = 50.0;
    // Two columns and five rows place ten labels on the sheet.
    group.columnPositions = {14.0, 110.0};
    group.rowPositions = {21.0, 73.0, 125.0, 177.0, 229.0};
    form.items.emplace_back(group);
    return form;
}

class SelectFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the list shows forms in this order, and tests select them by
        // position.
        dialog.forms = {Form("コクヨ", "KJ-A4"), Form("ﾕｰｻﾞｰｼｰﾄ", "MINE", 0, "ﾕｰｻﾞｰｼｰﾄ"),
                        LabelForm("エーワン", "28185"), Form("(定形)", "A4"),
                        Form("Other Co", "POSTCARD", 6)};
        dialog.userFormFile = CString(dir / "USER.SFT");
    }
    // Kept out of SetUp because tests change the forms, the current form or the file state before
    // the window is created.
    void Open() {
        ASSERT_TRUE(dialog.Create(IDD_SELECT_FORM));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // Qt puts off deleteLater deletions until the event loop runs; sending them now removes
        // the widgets before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CListBox* List() { return dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_SELFORM_LIST)); }
    std::vector<std::string> Entries() {
        std::vector<std::string> texts;
        for (int i = 0; i < List()->GetCount(); ++i) {
            CString t;
            List()->GetText(i, t);
            // List texts are in code page 932 and are converted so that they compare with the
            // UTF-8 literals of the tests.
            texts.push_back(cp932::ToUtf8(t.c_str()));
        }
        return texts;
    }
    void Click(int id) {
        CWnd* control = dialog.GetDlgItem(id);
        // A range of one button checks it without clearing its neighbours, so callers uncheck the
        // rest of the group first. Checking sends no notification, so the click message follows
        // separately.
        dialog.CheckRadioButton(id, id, id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(control->m_hWnd));
    }
    void ChooseMaker(int row) {
        for (int id : kSelectFormMakerIds) {
            dialog.CheckDlgButton(id, 0);
        }
        Click(kSelectFormMakerIds[row]);
    }
    void Select(int entry) {
        // SetCurSel does not notify the parent, so the dialog would miss the new selection without
        // the message below.
        List()->SetCurSel(entry);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELFORM_LIST, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(List()->m_hWnd));
    }

    TempDir dir;
    ScopedTestProfile profile;
    AnsweredMessages messages;
    // Last member, so it is destroyed before the directory, profile and message answerer it was
    // used with.
    CSelectForm dialog;
};

std::string Entry(const char* product) {
    std::string text = product;
    // Names are padded to 20 characters and two blanks follow: "MINE" gets 16 blanks, then 2. A
    // longer name is not cut.
    text.resize(std::max<size_t>(text.size(), 20), ' ');
    return text + "  ";
}

TEST_F(SelectFormTest, MakerAndSizeFiltersListFormsInFileOrder) {
    Open();
    // Maker row 10 lists all makers and row 11 the user's sheets alone. MINE is absent under A4
    // although it measures 210 by 297, because its paper class is 0.
    const struct {
        int maker;
        int sizeButton;
        std::vector<std::string> entries;
    } cases[] = {
        {9, IDC_SELFORM_SIZE_ALL, {Entry("MINE"), Entry("POSTCARD")}},
        {10,
         IDC_SELFORM_SIZE_ALL,
         {Entry("KJ-A4"), Entry("MINE"), Entry("28185"), Entry("A4"), Entry("POSTCARD")}},
        {10, IDC_SELFORM_SIZE_A4, {Entry("KJ-A4"), Entry("28185"), Entry("A4")}},
        {10, IDC_SELFORM_SIZE_POSTCARD, {Entry("POSTCARD")}},
        {2, IDC_SELFORM_SIZE_ALL, {Entry("KJ-A4")}},
        {11, IDC_SELFORM_SIZE_ALL, {Entry("MINE")}},
    };
    for (const auto& c : cases) {
        // All four size buttons are cleared, since Click leaves the previous case's button
        // checked.
        for (int id : {IDC_SELFORM_SIZE_A4, IDC_SELFORM_SIZE_A5, IDC_SELFORM_SIZE_POSTCARD,
                       IDC_SELFORM_SIZE_ALL}) {
            dialog.CheckDlgButton(id, 0);
        }
        Click(c.sizeButton);
        ChooseMaker(c.maker);
        EXPECT_EQ(Entries(), c.entries) << c.maker;
        // Modifying and deleting are offered just while the user's own sheets are listed.
        const bool user = c.maker == 11;
        EXPECT_EQ(dialog.GetDlgItem(IDC_SELFORM_MODIFY)->IsWindowEnabled() != 0, user);
        EXPECT_EQ(dialog.GetDlgItem(IDC_SELFORM_DELETE)->IsWindowEnabled() != 0, user);
    }
}

TEST_F(SelectFormTest, ALongNameIsListedWholeAndTooManyLabelsAreNotOffered) {
    dialog.forms.push_back(Form("X", "ABCDEFGHIJKLMNOPQRSTUVWXY"));
    CSheetForm huge = LabelForm("X", "HUGE");
    auto& group = std::get<CSheetFormItem>(huge.items.front());
    // 101 columns by 100 rows make 10100 labels, too many for the form to be listed.
    group.columnPositions.assign(101, 0.0);
    group.rowPositions.assign(100, 0.0);
    dialog.forms.push_back(huge);
    Open();
    ChooseMaker(10);
    const std::vector<std::string> entries = Entries();
    EXPECT_EQ(entries.back(), "ABCDEFGHIJKLMNOPQRSTUVWXY  ");
    // The five forms of the fixture and the long name; HUGE is left out.
    EXPECT_EQ(entries.size(), 6u);
}

TEST_F(SelectFormTest, EntriesAreTiedToTheirFormsNotToTheirText) {
    // Both entries read the same, so a lookup by text would find the first form for either one.
    dialog.forms = {Form("コクヨ", "SAME"), Form("エーワン", "SAME")};
    Open();
    ChooseMaker(10);
    Select(0);
    ASSERT_NE(dialog.SelectedForm(), nullptr);
    EXPECT_EQ(dialog.SelectedForm()->companyName, SJ("コクヨ"));
    Select(1);
    EXPECT_EQ(dialog.SelectedForm()->companyName, SJ("エーワン"));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.chosenForm.companyName, SJ("エーワン"));
}

TEST_F(SelectFormTest, OkWritesTheChoiceAndTheGroupKeys) {
    Open();
    ChooseMaker(10);
    // The third entry with all makers and sizes listed is the label sheet 28185.
    Select(2);
    dialog.CheckDlgButton(IDC_SELFORM_PORTRAIT, 0);
    Click(IDC_SELFORM_LANDSCAPE);
    dialog.CheckDlgButton(IDC_SELFORM_SAME_LAYOUT, 0);
    Click(IDC_SELFORM_PER_LABEL);
    SaveScreenshot(dialog, "select_form_label_sheet.png");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.chosenForm.productName, CString("28185"));
    EXPECT_EQ(dialog.currentForm.productName, CString("28185"));
    EXPECT_EQ(dialog.resultPortrait, 0);
    EXPECT_EQ(dialog.resultSameLayout, 0);
    CProfile& p = profile.Get();
    // The filters are stored as indexes: maker row 10 and size 3, the button for all sizes. The
    // default -1 would show a missing key.
    EXPECT_EQ(p.GetProfileInt("Paper", "SelectCompanyName", -1), 10);
    EXPECT_EQ(p.GetProfileInt("Paper", "SelectSheetSize", -1), 3);
    EXPECT_EQ(p.GetProfileString("Paper", "SelectProduct", ""), CString("28185"));
    // The group name forms the key: "_01" holds the company and "_02" the product.
    EXPECT_EQ(p.GetProfileString("Paper", SJ("定型_01"), ""), SJ("エーワン"));
    EXPECT_EQ(p.GetProfileString("Paper", SJ("定型_02"), ""), CString("28185"));
    EXPECT_FALSE(std::filesystem::exists(dir / "USER.SFT")) << "nothing changed";
}

TEST_F(SelectFormTest, OkOnTheUserSheetsWritesOnlyTheGroupKeys) {
    Open();
    ChooseMaker(11);
    // A single entry that is not the remembered product is not selected by itself.
    EXPECT_EQ(dialog.SelectedForm(), nullptr);
    Select(0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    CProfile& p = profile.Get();
    // Getting the defaults back shows that the maker, size and product keys were not written.
    EXPECT_EQ(p.GetProfileInt("Paper", "SelectCompanyName", -1), -1);
    EXPECT_EQ(p.GetProfileInt("Paper", "SelectSheetSize", -1), -1);
    EXPECT_EQ(p.GetProfileString("Paper", "SelectProduct", "none"), CString("none"));
    EXPECT_EQ(p.GetProfileString("Paper", SJ("ﾕｰｻﾞｰｼｰﾄ_02"), ""), CString("MINE"));
}

TEST_F(SelectFormTest, NoSelectionKeepsTheDialogOpen) {
    // With no forms there is nothing to select, so OK must be refused.
    dialog.forms.clear();
    Open();
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(SelectFormTest, DeleteThenCancelWritesTheUserFileWithoutTheSheet) {
    dialog.forms.push_back(Form("ﾕｰｻﾞｰｼｰﾄ", "KEEP", 0, "ﾕｰｻﾞｰｼｰﾄ"));
    Open();
    ChooseMaker(11);
    ASSERT_EQ(Entries(), (std::vector<std::string>{Entry("MINE"), Entry("KEEP")}));
    Select(0);
    // Must be set before the delete message, which asks its question while it is being handled.
    messages.answer = IDYES;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELFORM_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"選択されている用紙を削除します。よろしいですか？"});
    EXPECT_EQ(Entries(), std::vector<std::string>{Entry("KEEP")});
    // Cancel does not bring the deleted sheet back: the user file is written on this way out too.
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    const std::string written = TempDir::Read(dir / "USER.SFT");
    EXPECT_NE(written.find("ProductName = KEEP"), std::string::npos);
    EXPECT_EQ(written.find("ProductName = MINE"), std::string::npos);
}

TEST_F(SelectFormTest, AUserFileReadWithLossIsKeptBeforeItIsRewritten) {
    dir.Write("USER.SFT", "ID = 1.0\r\n\r\nGroupName = broken\r\n");
    // Marks the file as read with loss, which makes the dialog copy it to USER.SFT.bak before
    // writing.
    dialog.userFileIntact = 0;
    Open();
    ChooseMaker(11);
    Select(0);
    messages.answer = IDYES;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELFORM_DELETE, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(TempDir::Read(dir / "USER.SFT.bak"), "ID = 1.0\r\n\r\nGroupName = broken\r\n");
    // The delete question and one further message.
    EXPECT_EQ(messages.texts.size(), 2u);
    // The text written at the start has no END, so finding it proves the file was rewritten.
    EXPECT_NE(TempDir::Read(dir / "USER.SFT").find("END"), std::string::npos);
}

// A user file edited by hand: deleting one sheet writes the others again, each record the
// program did not take whole as it stood, the lines it could not keep among them.
TEST_F(SelectFormTest, DeletingASheetKeepsTheLinesOfTheOthersItDidNotTakeWhole) {
    const std::string user = SJ("ﾕｰｻﾞｰｼｰﾄ").str();
    // Builds one record as it stands in the file. The user name is in code page 932 like the file
    // itself, so the records can be compared byte for byte.
    const auto sheet = [&user](const char* product, int kind) {
        return "GroupName = " + user + "\r\nCompanyName = " + user +
               "\r\nProductName = " + product + "\r\nSheetSurfaces = 1\r\nSheetType = 0," +
               std::to_string(kind) + ",2,0\r\nSheetSize = 210,297\r\n";
    };
    const std::string media = sheet("MEDIA", 0) + "MediaTypeE = 003\r\nWizardName = w\r\n"
                                                  "PrintOffset = -1,0\r\n";
    // The second Free line stops after two values, so this record cannot be taken whole.
    const std::string cut = sheet("CUT", 2) + "Free = 0,50,30,0,{0}\r\nFreePos = 10,10\r\n"
                                              "Free = 0,50\r\nFreePos = 100,10\r\n";
    const std::string path = dir.Write("USER.SFT", "ID = 1.0\r\n\r\n" + sheet("MINE", 0) + "\r\n" +
                                                       media + "\r\n" + cut + "END\r\n");
    // Drops the fixture's forms, leaving just those that LoadFormFile reads.
    dialog.forms.clear();
    ASSERT_TRUE(dialog.LoadFormFile(path.c_str(), TRUE));
    Open();
    ChooseMaker(11);
    // CUT is not offered in the list, yet it must still be in the file after the deletion.
    ASSERT_EQ(Entries(), (std::vector<std::string>{Entry("MINE"), Entry("MEDIA")}));
    Select(0);
    messages.answer = IDYES;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELFORM_DELETE, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    const std::string written = TempDir::Read(path);
    EXPECT_EQ(written.find("ProductName = MINE"), std::string::npos);
    // The search is for the complete record, so a changed, missing or reordered line would fail
    // it.
    EXPECT_NE(written.find(media), std::string::npos) << written;
    EXPECT_NE(written.find(cut), std::string::npos) << written;
}

TEST_F(SelectFormTest, TheOpenDesignsFormIsPreselected) {
    // Set before Open, because the dialog chooses its filters and selection from the current form
    // when it is created.
    dialog.currentForm = LabelForm("エーワン", "28185");
    dialog.portrait = 0;
    Open();
    EXPECT_EQ(dialog.makerIndex, 1);
    // Index 3 is the filter for all sizes, although the form's own class would fit the A4 filter.
    EXPECT_EQ(dialog.sizeIndex, 3);
    ASSERT_NE(dialog.SelectedForm(), nullptr);
    EXPECT_EQ(dialog.SelectedForm()->productName, CString("28185"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SELFORM_LANDSCAPE), 1u);
}

TEST(SheetInfoDialogTest, ShowsTheFactsOfTheForm) {
    CSheetInfoDialog info;
    info.form = LabelForm("エーワン", "28185");
    info.form.sheetSurfaces = SJ("10面");
    ASSERT_TRUE(info.Create(IDD_SHEET_INFO));
    info.ShowWindow(SW_SHOW);
    CString size;
    CString labels;
    info.GetDlgItemText(IDC_SHEETINFO_SIZE, size);
    info.GetDlgItemText(IDC_SHEETINFO_LABELS, labels);
    // The paper's name comes first, with the dimensions in brackets to one decimal place.
    EXPECT_EQ(size, SJ("A4(210.0×297.0mm)"));
    // The form has one label group, which gives one line with its line break.
    EXPECT_EQ(labels, SJ("ﾗﾍﾞﾙ1 : 86.0×50.0mm\r\n"));
    SaveScreenshot(info, "sheet_info.png");
    info.DestroyWindow();
}

TEST(AskPaperChangeDlgTest, TheChoiceIsReadOnYes) {
    CAskPaperChangeDlg ask;
    ASSERT_TRUE(ask.Create(IDD_ASK_PAPER_CHANGE));
    ask.ShowWindow(SW_SHOW);
    EXPECT_EQ(ask.IsDlgButtonChecked(IDC_ASKPAPER_SCALE), 1u);
    SaveScreenshot(ask, "ask_paper_change.png");
    // Moves the choice off the preset button, so the result below cannot be the initial state.
    ask.CheckRadioButton(IDC_ASKPAPER_SCALE, IDC_ASKPAPER_KEEP, IDC_ASKPAPER_KEEP);
    ask.SendMessage(WM_COMMAND, IDOK, 0);
    // The value is 1 for the KEEP button, and it is read from the buttons when OK is handled.
    EXPECT_EQ(ask.scaleChoice, 1);
    ask.DestroyWindow();
}

} // namespace
