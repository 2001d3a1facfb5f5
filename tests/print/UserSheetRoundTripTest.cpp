// Every sheet the user sheet editor makes, at each end of its fields and past its paper, is
// written to the user file and read back as it was, and a design on it is saved and opens again
// with its parts.
#include "DialogTestSupport.h"
#include "FormParts.h"
#include "document/DesignBuilder.h"
#include "platform/ui/ComboBox.h"
#include "print/PaperFormFiles.h"
#include "print/UserSheetEdit.h"
#include "resources/PaperFormResources.h"
#include "support/TempDir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The sheet begins as the form of an editor that was never opened, so its paper and other fields
// are the editor's own defaults. Only the fixed kind gets an item here; a caller that wants a free
// label adds it afterwards.
CSheetForm UserSheet(int kind) {
    CUserSheetEdit blank;
    CSheetForm form = blank.form;
    form.kind = kind;
    form.productName = "BIG";
    if (kind == kFormKindFixed) {
        // One label of 50 mm in the corner, as a new grid starts.
        CSheetFormItem group;
        // One column position and one row position, both 0, make a grid of a single label.
        group.labelWidth = group.labelHeight = 50.0;
        group.columnPositions = group.rowPositions = {0.0};
        form.items.emplace_back(std::move(group));
    }
    return form;
}

// The lines the form writes stand in for the form itself, since a vector of them compares line by
// line and shows the first difference. Only what WriteText puts out is compared.
std::vector<CString> TextOf(const CSheetForm& form) {
    CStringList lines;
    form.WriteText(lines);
    std::vector<CString> text;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        text.push_back(lines.GetNext(pos));
    }
    return text;
}

// The corners and the angle of the page's only part.
std::vector<double> PartOf(CVxPartsList* page) {
    // No page, or any count of parts other than one, gives an empty list, which can never equal
    // the five numbers of a real part.
    if (!page || page->GetParts().GetCount() != 1) {
        return {};
    }
    CVxParts* part = page->GetParts().GetHead();
    const DPoint* p = part->GetPoints();
    return {p[0].x, p[0].y, p[1].x, p[1].y, part->GetAngle()};
}

// One dialog object and one folder serve all cases of the test. Make opens and closes the window
// around each edit, and the helpers below work only while that window exists, so they are called
// from inside the edit.
class UserSheetRoundTrip : public ::testing::Test {
protected:
    // The editor opened on start (a new sheet when create is set), the fields typed in the order
    // given, OK, and every question answered はい.
    CSheetForm Make(const CSheetForm& start, int create, const std::function<void()>& edit) {
        // The answer is in place before the window is made, so a question at any point gets it.
        // Clearing the texts leaves the caller only the messages of this sheet.
        messages.answer = IDYES;
        messages.texts.clear();
        // The dialog is used again for each case, so form, mode and the save-as-new mark are all
        // set anew; otherwise the last case's result would leak into this one.
        dialog.form = start;
        dialog.createMode = create;
        dialog.saveAsNew = 0;
        EXPECT_TRUE(dialog.Create(IDD_USER_SHEET_EDIT));
        // The window has to be visible first, because the check after OK takes a hidden window as
        // the sign that OK was accepted.
        dialog.ShowWindow(SW_SHOW);
        edit();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(dialog.IsWindowVisible());
        const CSheetForm made = dialog.form;
        dialog.DestroyWindow();
        // No event loop runs here, so objects that Qt was asked to delete later would linger. They
        // are deleted now, before the same dialog is created again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return made;
    }
    // The fields are filled strictly in the order given and one may come twice, which the case of
    // the shrunk paper needs.
    void Type(std::initializer_list<std::pair<int, const char*>> fields) {
        for (const auto& [id, text] : fields) {
            dialog.SetDlgItemText(id, text);
        }
    }
    void ChoosePaperRow(int row) {
        auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_USEREDIT_PAPER_SIZE));
        // Selecting a row by code sends no notification, so the change message a user's click
        // would cause is sent by hand. Paper fields are typed after this, so that the row's own
        // sizes cannot replace them.
        combo->SetCurSel(row);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USEREDIT_PAPER_SIZE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->m_hWnd));
    }
    void ChooseGrid() {
        // As with the paper list, checking the button by code tells the dialog nothing until the
        // click message follows.
        dialog.CheckRadioButton(IDC_USEREDIT_PLAIN, IDC_USEREDIT_GRID, IDC_USEREDIT_GRID);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USEREDIT_GRID, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_USEREDIT_GRID)->m_hWnd));
    }
    // Drags the label under the preview's point (x, y) of an A4 sheet by dx pixels.
    void DragLabel(double x, double y, int dx) {
        const CRect box = dialog.GetPreviewRect(TRUE);
        // Millimetres per pixel, the larger of the two ratios, so that the whole sheet fits the
        // box. A box of 105 by 99 pixels gives 2 and 3, and 3 is used.
        const double perPixel = std::max(210.0 / box.Width(), 297.0 / box.Height());
        // The middle of the sheet, 105 by 148.5 mm, falls on the middle of the box. At 3 mm per
        // pixel, x = 100 gives -5 / 3, cut to 1 pixel left of the middle.
        const CPoint at(box.left + box.Width() / 2 + static_cast<int>((x - 105.0) / perPixel),
                        box.top + box.Height() / 2 + static_cast<int>((y - 148.5) / perPixel));
        CWnd* preview = dialog.GetDlgItem(IDC_FORM_PREVIEW);
        preview->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
        preview->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x + dx, at.y));
        preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x + dx, at.y));
    }

    // Declared before the dialog and therefore destroyed after it, so messages are still answered
    // while the dialog goes away.
    AnsweredMessages messages;
    CUserSheetEdit dialog;
    TempDir dir;
};

// Each case goes through the editor, the user file and a design file in turn, and each stage
// starts from the result of the one before. The design is made on the sheet that was read back,
// not on the one the editor left.
TEST_F(UserSheetRoundTrip, EverySheetTheEditorMakesIsReadBackAndADesignOnItOpensAgain) {
    const CSheetForm grid = UserSheet(kFormKindFixed);
    const CSheetForm plain = UserSheet(kFormKindPlain);
    CSheetForm free = UserSheet(kFormKindFree);
    free.items.emplace_back(FreeLabel(10.0, 10.0, 50.0, 50.0));
    // Copied before the width is changed, so the two starts differ only in it: 400 mm against the
    // 210 mm of A4.
    CSheetForm wideFree = free;
    std::get<CSheetFormFreeItem>(wideFree.items.front()).labelWidth = 400.0;
    // The starts are references and the edits capture by reference, so the sheets above must
    // outlive this table. The last field is the label count expected after OK.
    const struct {
        const char* name;
        const CSheetForm& start;
        int create;
        std::function<void()> edit;
        int labels;
    } cases[] = {
        {"a new grid with a label 400 wide on A4", plain, 1,
         [&] {
             // The start is a plain sheet, so the grid is chosen before a label width is typed.
             ChooseGrid();
             Type({{IDC_USEREDIT_PRODUCT, "BIG"}, {IDC_USEREDIT_LABEL_WIDTH, "400"}});
         },
         1},
        {"the smallest label", grid, 0,
         [&] {
             Type({{IDC_USEREDIT_LABEL_WIDTH, "3"}, {IDC_USEREDIT_LABEL_HEIGHT, "3"}});
         },
         1},
        {"the largest label on A4", grid, 0,
         [&] {
             Type({{IDC_USEREDIT_LABEL_WIDTH, "1030"}, {IDC_USEREDIT_LABEL_HEIGHT, "1456"}});
         },
         1},
        {"every count, gap, margin and size at its most", grid, 0,
         [&] {
             // 16 columns by 32 rows make the 512 labels expected below.
             Type({{IDC_USEREDIT_COLUMNS, "16"},
                   {IDC_USEREDIT_ROWS, "32"},
                   {IDC_USEREDIT_COLUMN_GAP, "2054"},
                   {IDC_USEREDIT_ROW_GAP, "2906"},
                   {IDC_USEREDIT_LABEL_WIDTH, "1030"},
                   {IDC_USEREDIT_LABEL_HEIGHT, "1456"},
                   {IDC_USEREDIT_LEFT_MARGIN, "1027"},
                   {IDC_USEREDIT_TOP_MARGIN, "1453"}});
         },
         512},
        {"the most labels, each the smallest", grid, 0,
         [&] {
             Type({{IDC_USEREDIT_COLUMNS, "16"},
                   {IDC_USEREDIT_ROWS, "32"},
                   {IDC_USEREDIT_LABEL_WIDTH, "3"},
                   {IDC_USEREDIT_LABEL_HEIGHT, "3"}});
         },
         512},
        {"the largest label on the smallest free paper", grid, 0,
         [&] {
             // Row 0 is the free paper, whose width and height are typed; the label is then far
             // larger than the paper.
             ChoosePaperRow(0);
             Type({{IDC_USEREDIT_PAPER_WIDTH, "55"},
                   {IDC_USEREDIT_PAPER_HEIGHT, "90"},
                   {IDC_USEREDIT_LABEL_WIDTH, "1030"},
                   {IDC_USEREDIT_LABEL_HEIGHT, "1456"}});
         },
         1},
        {"the largest label filling the largest free paper", grid, 0,
         [&] {
             ChoosePaperRow(0);
             Type({{IDC_USEREDIT_PAPER_WIDTH, "1030"},
                   {IDC_USEREDIT_PAPER_HEIGHT, "1456"},
                   {IDC_USEREDIT_LABEL_WIDTH, "1030"},
                   {IDC_USEREDIT_LABEL_HEIGHT, "1456"}});
         },
         1},
        {"the longest roll paper under a taller label", grid, 0,
         [&] {
             // Row 1 is the roll paper, where only the length is typed.
             ChoosePaperRow(1);
             Type({{IDC_USEREDIT_PAPER_HEIGHT, "1000"}, {IDC_USEREDIT_LABEL_HEIGHT, "1456"}});
         },
         1},
        {"the paper shrunk under its label", grid, 0,
         [&] {
             // The order matters: the 400 mm label is typed while the paper is 1030 wide, and only
             // then does the paper shrink to 55, leaving the label 345 mm wider than its sheet.
             ChoosePaperRow(0);
             Type({{IDC_USEREDIT_PAPER_WIDTH, "1030"},
                   {IDC_USEREDIT_LABEL_WIDTH, "400"},
                   {IDC_USEREDIT_PAPER_WIDTH, "55"}});
         },
         1},
        {"a plain sheet of the smallest free paper", plain, 1,
         [&] {
             ChoosePaperRow(0);
             Type({{IDC_USEREDIT_PRODUCT, "BIG"},
                   {IDC_USEREDIT_PAPER_WIDTH, "55"},
                   {IDC_USEREDIT_PAPER_HEIGHT, "90"}});
         },
         1},
        {"a plain sheet of the largest free paper", plain, 1,
         [&] {
             ChoosePaperRow(0);
             Type({{IDC_USEREDIT_PRODUCT, "BIG"},
                   {IDC_USEREDIT_PAPER_WIDTH, "1030"},
                   {IDC_USEREDIT_PAPER_HEIGHT, "1456"}});
         },
         1},
        {"a free label put as far and as large as the fields take", free, 0,
         [&] {
             // For a free label the margin fields give its place on the sheet.
             Type({{IDC_USEREDIT_LABEL_WIDTH, "1030"},
                   {IDC_USEREDIT_LABEL_HEIGHT, "1456"},
                   {IDC_USEREDIT_LEFT_MARGIN, "1027"},
                   {IDC_USEREDIT_TOP_MARGIN, "1453"}});
         },
         1},
        {"a free label wider than the paper dragged to its edge", wideFree, 0,
         [&] { DragLabel(100.0, 30.0, 40); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSheetForm made = Make(c.start, c.create, c.edit);
        // Questions and notices are allowed, but a message with the word for "invalid" means the
        // editor refused a value the case holds to be good.
        for (const std::string& text : messages.texts) {
            EXPECT_EQ(text.find("不正"), std::string::npos) << text;
        }
        ASSERT_EQ(made.GetLabelCount(), c.labels);

        const std::string userFile = dir / "USER.SFT";
        // The file has the same name in each case and is written over, so it must hold this one
        // sheet alone.
        ASSERT_TRUE(SaveUserForms({made}, userFile.c_str()));
        SheetFormList back;
        // Starts at -1, so the 0 expected below can only come from the loader having counted.
        int dropped = -1;
        ASSERT_TRUE(LoadFormFile(back, userFile.c_str(), TRUE, nullptr, nullptr, &dropped));
        EXPECT_EQ(dropped, 0);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(TextOf(back.front()), TextOf(made));

        for (const int upright : {1, 0}) {
            SCOPED_TRACE(upright ? "upright" : "sideways");
            DesignFixture f;
            f.NewDesign(back.front(), upright, 0);
            CVexaroDoc& doc = *f.document;
            const int pages = doc.GetPageCount();
            doc.GetPage(0)->AddPart(RectPart(-100.0, -50.0, 100.0, 50.0));
            // A sheet of one label has one page, which is both first and last. A second part there
            // would make PartOf return nothing, so it is added only when the last page is another
            // one.
            if (pages > 1) {
                doc.GetPage(pages - 1)->AddPart(RectPart(-30.0, -20.0, 40.0, 10.0, 15.0));
            }
            // Taken from the document before saving, so the comparison is with what the pages
            // really held.
            const std::vector<double> first = PartOf(doc.GetPage(0));
            const std::vector<double> last = PartOf(doc.GetPage(pages - 1));
            // A copy from before the save; the reopened form is held against the document's form
            // rather than the sheet it was made from.
            CSheetForm designed = doc.form;
            const std::string design = dir / "big.zn5";
            ASSERT_TRUE(doc.OnSaveDocument(design.c_str()));

            DesignFixture reopened;
            ASSERT_TRUE(reopened.document->OnOpenDocument(design.c_str()));
            CVexaroDoc& opened = *reopened.document;
            EXPECT_EQ(StoredForm(opened.form), StoredForm(designed));
            EXPECT_EQ(opened.form.GetLabelCount(), designed.GetLabelCount());
            ASSERT_EQ(opened.GetPageCount(), pages);
            // Exact equality of doubles is meant: saving and opening may not round a corner or an
            // angle.
            EXPECT_EQ(PartOf(opened.GetPage(0)), first);
            EXPECT_EQ(PartOf(opened.GetPage(pages - 1)), last);
        }
    }
}

} // namespace
