// Every way another page reaches the block editor, taken as a user takes it in the running
// program, on a design of two sheets: ten business cards designed label by label, and a
// postcard. After a rectangle is drawn and the route is taken, the page shown starts without
// the last page's undo steps (元に戻す is greyed and Ctrl+Z leaves the page alone), the editing
// area shows that page, drawn whole, in sight and at its own fit zoom, with its parts in the
// object list and no part's place in the status bar, and the file saved then holds every
// label's parts. What the editor keeps is also followed: a click mode through a save, and its
// zoom and scroll place on the way back to the label it showed.
#include "AppFixture.h"
#include "app/PartsDlgBar.h"
#include "app/TabCtrlView.h"
#include "dialogs/SheetAddDlg.h"
#include "dialogs/SheetCopyDlg.h"
#include "dialogs/SheetMoveDlg.h"
#include "document/ChildDoc.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Menu.h"
#include "print/AskPaperChangeDlg.h"
#include "support/ModalAnswer.h"
#include "view/ArrangeDlg.h"
#include "view/CommandProbe.h"
#include "view/ToolSet.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtWidgets/QTabBar>

namespace fs = std::filesystem;

namespace {

using Counts = std::vector<std::vector<int>>;

constexpr int kCardSheet = 0;
constexpr int kPostcardSheet = 1;

// Ten cards of 91 x 55 mm in two columns on A4.
CSheetForm Cards() {
    return GridForm({{910.0, 550.0, {140.0, 1050.0}, {210.0, 760.0, 1310.0, 1860.0, 2410.0}}});
}

// Twelve address labels of 86.4 x 42.3 mm.
CSheetForm AddressLabels() {
    return GridForm(
        {{864.0, 423.0, {186.0, 1050.0}, {220.0, 643.0, 1066.0, 1489.0, 1912.0, 2335.0}}});
}

CSheetForm Postcard() {
    CSheetForm form;
    form.kind = kFormKindPlain;
    form.width = 1000.0;
    form.height = 1480.0;
    return form;
}

std::string Text(const Counts& counts) {
    std::ostringstream out;
    for (const auto& sheet : counts) {
        out << "[";
        for (size_t i = 0; i < sheet.size(); ++i) {
            out << (i ? " " : "") << sheet[i];
        }
        out << "]";
    }
    return out.str();
}

void Settle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

// A way to another page: what it does to the labels of the design besides the rectangle drawn
// before it, and the sheet and label the editor shows after it.
struct Route {
    const char* what;
    std::function<void()> route;
    std::function<void(Counts&)> expect;
    int sheet;
    int label;
};

// A route that changes no label.
void Unchanged(Counts&) {}

class PageHandOverTest : public AppFixture {
protected:
    // The design is made and written before the program starts, each label of the cards with a
    // rectangle of its own width, the postcard with one rectangle.
    void SetUp() override {
        m_pristine = m_root / "pristine.zn5";
        {
            DesignFixture design;
            design.NewDesign(Cards(), 1, 0);
            for (int i = 0; i < design.document->GetPageCount(); ++i) {
                design.document->GetPage(i)->AddPart(RectPart(-300 + 20 * i, -150, 300, 150));
            }
            design.host.InsertSheet(kPostcardSheet, SJ("ﾊｶﾞｷ"));
            design.SwitchToSheet(kPostcardSheet);
            design.document->form = Postcard();
            design.document->BuildPages(FALSE);
            design.document->GetPage(0)->AddPart(RectPart(-400, -600, 400, 600));
            design.SwitchToSheet(kCardSheet);
            ASSERT_TRUE(design.document->OnSaveDocument(m_pristine.c_str()));
        }
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
        Frame()->GetWidget()->resize(1000, 750);
    }

    CVexaroDoc* Doc() const { return m_app->Sheets().document; }
    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        Settle();
    }
    bool Enabled(UINT id) {
        Frame()->UpdateMenuItems(Frame()->GetMenu());
        return (Frame()->GetMenu()->GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) ==
               0;
    }

    // A case's own copy of the design, open in the layout view at the cards' first label.
    void OpenDesign() {
        m_path = m_root / "design.zn5";
        fs::copy_file(m_pristine, m_path, fs::copy_options::overwrite_existing);
        m_answer = IDNO;
        ASSERT_NE(m_app->OpenDocumentFile(CString(m_path)), nullptr);
        if (Frame()->IsSheetViewShown()) {
            Command(ID_VIEW_LAYOUT);
        }
        Settle();
        m_expected = {std::vector<int>(10, 1), {1}};
    }

    // As a click on the sheet's tab does it, in the sheet view.
    void ChooseTab(int index) {
        auto* bar = qobject_cast<QTabBar*>(Frame()->GetTabView()->Tabs()->GetWidget());
        bar->setCurrentIndex(index);
        Settle();
    }
    // Where the middle of a label shows in the sheet view.
    CPoint LabelPoint(int label) {
        CVexaSheetView* sheet = SheetView();
        CVexaroDoc* doc = sheet->GetDocument();
        DRect rect;
        DPoint at{0.0, 0.0};
        if (!doc->form.IsPlain() && doc->form.GetLabelRect(label, rect)) {
            const DRect paper = doc->GetPaperRect();
            at = {paper.left + (rect.left + rect.right) / 2,
                  paper.top + (rect.top + rect.bottom) / 2};
        }
        CDC* dc = sheet->GetViewWindow()->GetClientDC(true);
        POINT p{static_cast<LONG>(at.x), static_cast<LONG>(at.y)};
        dc->LPtoDP(&p, 1);
        sheet->GetViewWindow()->ReleaseClientDC(dc);
        return CPoint(p.x, p.y);
    }
    void SheetMouse(UINT message, int label, UINT flags = 0) {
        const CPoint p = LabelPoint(label);
        SheetView()->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }
    void ClickLabel(int label) {
        SheetMouse(WM_LBUTTONDOWN, label, MK_LBUTTON);
        SheetMouse(WM_LBUTTONUP, label);
        Settle();
    }
    // A double click on a label, which takes the user to the editor.
    void DoubleClickLabel(int label) {
        SheetMouse(WM_LBUTTONDOWN, label, MK_LBUTTON);
        SheetMouse(WM_LBUTTONUP, label);
        SheetMouse(WM_LBUTTONDBLCLK, label, MK_LBUTTON);
        SheetMouse(WM_LBUTTONUP, label);
        Settle();
    }
    // Ctrl+W, the sheet's tab, a click on the label and Ctrl+Q.
    void EditLabel(int sheet, int label) {
        Command(ID_VIEW_SHEET);
        ChooseTab(sheet);
        ClickLabel(label);
        Command(ID_VIEW_LAYOUT);
        ASSERT_EQ(View()->GetCurrentBlock(), Doc()->GetPage(label));
    }
    // A rectangle drawn on the page the editor shows, one undo step.
    void Draw(int sheet, int label) {
        View()->GetEvent().BeforeModify();
        View()->GetCurrentBlock()->AddPart(RectPart(-100, -100, 100, 100));
        Doc()->UpdateAllViews(nullptr);
        ++m_expected[static_cast<size_t>(sheet)][static_cast<size_t>(label)];
        ASSERT_TRUE(Enabled(ID_EDIT_UNDO_STEP));
    }
    // The runs a command and hands the first dialog of its kind to answer, which ends it.
    template <typename Dialog>
    void CommandWithDialog(UINT id, const std::function<void(Dialog&)>& answer) {
        ModalAnswer<Dialog> answering([&](Dialog& dialog) {
            answer(dialog);
            dialog.EndDialog(IDOK);
        });
        Command(id);
        EXPECT_EQ(answering.answered, 1) << id;
    }
    // 用紙の設定 to another paper, with the design scaled to it.
    void ChangePaper(const CSheetForm& form) {
        m_paperTimer.stop();
        ModalAnswer<CAskPaperChangeDlg> scale([](CAskPaperChangeDlg& ask) {
            ask.scaleChoice = 0;
            ask.EndDialog(IDOK);
        });
        CommandWithDialog<CSelectForm>(ID_PAPER_CHANGE, [&form](CSelectForm& paper) {
            paper.chosenForm = form;
            paper.resultPortrait = 1;
            paper.resultSameLayout = 0;
        });
        m_paperTimer.start();
    }

    // The parts of every label of every sheet, as a design read from the file holds them.
    Counts Written() {
        Counts counts;
        for (const auto& sheet : m_app->Sheets().sheets) {
            counts.emplace_back();
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                counts.back().push_back(static_cast<int>(sheet->GetPage(i)->GetParts().GetCount()));
            }
        }
        return counts;
    }
    // The label's cell on the screen, in the view's client pixels.
    CRect CellOnScreen() {
        const DRect cell = View()->GetCellRect();
        POINT corners[2] = {{static_cast<LONG>(cell.left), static_cast<LONG>(cell.top)},
                            {static_cast<LONG>(cell.right), static_cast<LONG>(cell.bottom)}};
        CDC* dc = View()->GetViewWindow()->GetClientDC(true);
        dc->LPtoDP(corners, 2);
        View()->GetViewWindow()->ReleaseClientDC(dc);
        return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    // The corners of the page's parts, front to back.
    std::vector<double> Corners() {
        std::vector<double> corners;
        const CVxPartsPtrList& parts = View()->GetCurrentBlock()->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
            const DPoint* points = parts.GetNext(pos)->GetPoints();
            corners.insert(corners.end(), {points[0].x, points[0].y, points[1].x, points[1].y});
        }
        return corners;
    }

    // The checks after a route; the editor is to show that label of that sheet.
    void ExpectAFreshPage(const char* what, int sheet, int label) {
        SCOPED_TRACE(what);
        Settle();
        ASSERT_FALSE(Frame()->IsSheetViewShown());
        EXPECT_EQ(m_app->Sheets().currentSheet, sheet + 1);
        CVxPartsList* page = View()->GetCurrentBlock();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page, Doc()->GetPage(label));

        EXPECT_FALSE(Enabled(ID_EDIT_UNDO_STEP)) << "元に戻す is offered";
        const std::vector<double> before = Corners();
        Command(ID_EDIT_UNDO_STEP);
        EXPECT_EQ(Corners(), before) << "Ctrl+Z changed the page";

        // What the screen shows against the page drawn whole.
        const QImage shown = View()->GetWidget()->grab().toImage();
        View()->Invalidate(TRUE);
        EXPECT_TRUE(shown == View()->GetWidget()->grab().toImage())
            << "the editing area shows another page's picture";
        std::vector<CVxParts*> listed;
        for (POSITION pos = page->GetParts().GetHeadPosition(); pos != nullptr;) {
            listed.push_back(page->GetParts().GetNext(pos));
        }
        EXPECT_EQ(Frame()->ObjectList().Parts(), listed) << "the object list";
        EXPECT_TRUE(Frame()->GetPaneText(2).IsEmpty()) << "a part's place stays in the status bar";

        // In sight at the fit zoom: the whole cell inside the window and nearly as wide or as
        // tall as it.
        ASSERT_EQ(View()->GetZoomMode(), zoomFitAll);
        CRect client;
        View()->GetClientRect(&client);
        const CRect cell = CellOnScreen();
        EXPECT_TRUE(client.PtInRect(cell.TopLeft()) && client.PtInRect(cell.BottomRight()))
            << "the cell (" << cell.left << ", " << cell.top << ")-(" << cell.right << ", "
            << cell.bottom << ") is not in the window of " << client.Width() << " x "
            << client.Height();
        EXPECT_GT(std::max(static_cast<double>(cell.Width()) / client.Width(),
                           static_cast<double>(cell.Height()) / client.Height()),
                  0.85)
            << "the cell is not fitted to the window";

        ExpectTheFileHoldsEveryLabel();
    }
    void ExpectTheFileHoldsEveryLabel() {
        Command(ID_FILE_SAVE);
        ASSERT_FALSE(Doc()->IsModified());
        m_answer = IDNO;
        ASSERT_NE(m_app->OpenDocumentFile(CString(m_path)), nullptr);
        EXPECT_EQ(Text(Written()), Text(m_expected)) << "the parts of each label in the file";
    }

    // A press and a release of the left button over a point of the page.
    void ClickPage(const DPoint& at) {
        POINT p{static_cast<LONG>(at.x), static_cast<LONG>(at.y)};
        CDC* dc = View()->GetViewWindow()->GetClientDC(true);
        dc->LPtoDP(&p, 1);
        View()->GetViewWindow()->ReleaseClientDC(dc);
        View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        Settle();
    }
    // The select tool is the current one, and its button shows it.
    bool SelectToolChecked() {
        return View()->GetTools().GetCurrentId() == toolSelect &&
               QueryCommandState(Frame(), ID_BLOCK_EDIT).check == 1;
    }
    // 位置合わせ with the left edges lined up, for the selection.
    void AlignLeftEdgesByClick() {
        CommandWithDialog<CArrangeDlg>(ID_ALIGN_TO_POINT, [](CArrangeDlg& d) {
            d.horizontal = 0;
            d.vertical = 3;
        });
        ASSERT_EQ(View()->GetClickMode(), clickAlignToPoint);
    }

    // The zoom and the scroll place of the editor.
    struct Place {
        int zoomMode;
        double zoom;
        CPoint scroll;
        bool operator==(const Place&) const = default;
    };
    Place Where() {
        return {View()->GetZoomMode(), View()->GetZoomPercent(), View()->GetScrollPosition()};
    }
    // 400 % and the scroll bars at their top and left, far from the cell's middle.
    void WorkInTheCorner() {
        Command(ID_ZOOM_PRESET_LAST);
        View()->SendMessage(WM_HSCROLL, SB_TOP, 0);
        View()->SendMessage(WM_VSCROLL, SB_TOP, 0);
        Settle();
        ASSERT_EQ(View()->GetZoomMode(), zoomFixed);
    }
    // The cell's middle is at the middle of the window, give or take a pixel.
    bool Centred() {
        CRect client;
        View()->GetClientRect(&client);
        const CPoint middle = CellOnScreen().CenterPoint();
        return std::abs(middle.x - client.Width() / 2) <= 1 &&
               std::abs(middle.y - client.Height() / 2) <= 1;
    }
    // Label 4 of the cards drawn on and worked on in its corner at 400 %, then the route back to
    // the editor taken; where the editor was before the route.
    Place FromTheCornerAlong(const Route& c) {
        OpenDesign();
        EditLabel(kCardSheet, 4);
        Draw(kCardSheet, 4);
        WorkInTheCorner();
        const Place before = Where();
        EXPECT_FALSE(Centred()) << "the corner is the cell's middle";
        c.route();
        c.expect(m_expected);
        EXPECT_FALSE(Frame()->IsSheetViewShown());
        EXPECT_EQ(View()->GetCurrentBlock(), Doc()->GetPage(c.label));
        return before;
    }

    std::string m_pristine;
    std::string m_path;
    Counts m_expected;
};

TEST_F(PageHandOverTest, SheetCommandsInTheLayoutView) {
    const Route cases[] = {
        {"シートの追加 before the current sheet",
         [&] {
             CommandWithDialog<CSheetAddDlg>(ID_SHEET_ADD,
                                             [](CSheetAddDlg& d) { d.m_nPosition = 0; });
         },
         [](Counts& c) { c.insert(c.begin(), std::vector<int>(10, 0)); }, 0, 0},
        {"シートの追加 after the current sheet",
         [&] {
             CommandWithDialog<CSheetAddDlg>(ID_SHEET_ADD,
                                             [](CSheetAddDlg& d) { d.m_nPosition = 1; });
         },
         [](Counts& c) { c.insert(c.begin() + 1, std::vector<int>(10, 0)); }, 1, 0},
        {"シートの削除 of the cards",
         [&] {
             m_answer = IDYES;
             Command(ID_SHEET_DELETE);
         },
         [](Counts& c) { c.erase(c.begin()); }, 0, 0},
        {"シートの移動 of the cards after the postcard",
         [&] {
             CommandWithDialog<CSheetMoveDlg>(ID_SHEET_MOVE,
                                              [](CSheetMoveDlg& d) { d.m_nPosition = 1; });
         },
         [](Counts& c) { std::swap(c[0], c[1]); }, 1, 0},
        {"用紙の設定 to twelve address labels", [&] { ChangePaper(AddressLabels()); },
         [](Counts& c) { c[0].resize(12, 0); }, 0, 0},
    };
    for (const auto& c : cases) {
        OpenDesign();
        EditLabel(kCardSheet, 4);
        Draw(kCardSheet, 4);
        c.route();
        c.expect(m_expected);
        ExpectAFreshPage(c.what, c.sheet, c.label);
    }
}

TEST_F(PageHandOverTest, TheSheetDrawnOnDeletedLeavesTheOtherAlone) {
    OpenDesign();
    EditLabel(kPostcardSheet, 0);
    Draw(kPostcardSheet, 0);
    m_answer = IDYES;
    Command(ID_SHEET_DELETE);
    m_expected.erase(m_expected.begin() + kPostcardSheet);
    ExpectAFreshPage("シートの削除 of the postcard", kCardSheet, 0);
}

// One design for each group of labels (すべて同じ) on a form of two groups: the label chosen in
// the sheet view stays chosen, in that view and in the editor, whether it is in the first group
// or the second; and the save that follows hands the editor its page back with the undo steps.
TEST_F(PageHandOverTest, TheLabelChosenStaysChosenOnAFormOfTwoLabelGroups) {
    const std::string groups = m_root / "groups.zn5";
    {
        DesignFixture design;
        design.NewDesign(GridForm({{910.0, 550.0, {140.0, 1050.0}, {210.0, 760.0}},
                                   {864.0, 423.0, {186.0, 1050.0}, {1489.0, 1912.0}}}),
                         1, 1);
        ASSERT_EQ(design.document->GetPageCount(), 2);
        ASSERT_TRUE(design.document->OnSaveDocument(groups.c_str()));
    }
    const struct {
        const char* what;
        int label;
        std::function<void()> route;
    } cases[] = {
        {"シートのコピー on a label of the first group", 1,
         [&] {
             CommandWithDialog<CSheetCopyDlg>(ID_SHEET_COPY,
                                              [](CSheetCopyDlg& d) { d.m_nPosition = 0; });
         }},
        {"シートのコピー on a label of the second group", 5,
         [&] {
             CommandWithDialog<CSheetCopyDlg>(ID_SHEET_COPY,
                                              [](CSheetCopyDlg& d) { d.m_nPosition = 0; });
         }},
        {"Ctrl+Q and Ctrl+W", 1,
         [&] {
             Command(ID_VIEW_LAYOUT);
             Command(ID_VIEW_SHEET);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_path = m_root / "design.zn5";
        fs::copy_file(groups, m_path, fs::copy_options::overwrite_existing);
        m_answer = IDNO;
        ASSERT_NE(m_app->OpenDocumentFile(CString(m_path)), nullptr);
        Command(ID_VIEW_SHEET);
        ClickLabel(c.label);
        const int page = c.label < 4 ? 0 : 1;

        c.route();
        ASSERT_TRUE(Frame()->IsSheetViewShown());
        EXPECT_EQ(SheetView()->GetLabelIndex(), c.label) << "the label the sheet view shows";
        EXPECT_EQ(Doc()->GetPageIndex(SheetView()->GetCurrentPage()), page);
        Command(ID_VIEW_LAYOUT);
        EXPECT_EQ(Doc()->GetPageIndex(View()->GetCurrentBlock()), page)
            << "the page the editor shows";

        View()->GetEvent().BeforeModify();
        View()->GetCurrentBlock()->AddPart(RectPart(-100, -100, 100, 100));
        Doc()->UpdateAllViews(nullptr);
        Command(ID_FILE_SAVE);
        ASSERT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Doc()->GetPageIndex(View()->GetCurrentBlock()), page)
            << "the page handed back after the save";
        EXPECT_TRUE(Enabled(ID_EDIT_UNDO_STEP)) << "the save kept the undo steps";
    }
}

// Back from the sheet view to the editor, on another sheet whose label is another size.
TEST_F(PageHandOverTest, BackFromTheSheetViewOnAnotherSheet) {
    const Route cases[] = {
        {"Ctrl+Q", [&] { Command(ID_VIEW_LAYOUT); }, Unchanged, kPostcardSheet, 0},
        {"the hot bar's button", [&] { Command(ID_CHANGE_VIEW); }, Unchanged, kPostcardSheet, 0},
        {"a double click on the label", [&] { DoubleClickLabel(0); }, Unchanged, kPostcardSheet, 0},
    };
    for (const auto& c : cases) {
        OpenDesign();
        EditLabel(kCardSheet, 4);
        Draw(kCardSheet, 4);
        Command(ID_VIEW_SHEET);
        ChooseTab(kPostcardSheet);
        c.route();
        c.expect(m_expected);
        ExpectAFreshPage(c.what, c.sheet, c.label);
    }
}

// What the sheet view does to the labels reaches the editor's picture on the way back.
TEST_F(PageHandOverTest, SheetViewChangesThenBackToTheEditor) {
    const Route cases[] = {
        {"the label's parts moved to another label",
         [&] {
             m_answer = IDYES;
             SheetMouse(WM_LBUTTONDOWN, 4, MK_LBUTTON);
             SheetMouse(WM_MOUSEMOVE, 7, MK_LBUTTON);
             SheetMouse(WM_LBUTTONUP, 7);
         },
         [](Counts& c) {
             c[0][7] = c[0][4];
             c[0][4] = 0;
         },
         0, 4},
        {"シートのコピー before the sheet",
         [&] {
             CommandWithDialog<CSheetCopyDlg>(ID_SHEET_COPY,
                                              [](CSheetCopyDlg& d) { d.m_nPosition = 0; });
         },
         [](Counts& c) { c.insert(c.begin(), c[0]); }, 0, 4},
        {"用紙の設定", [&] { ChangePaper(AddressLabels()); }, [](Counts& c) { c[0].resize(12, 0); },
         0, 0},
    };
    for (const auto& c : cases) {
        OpenDesign();
        EditLabel(kCardSheet, 4);
        Draw(kCardSheet, 4);
        Command(ID_VIEW_SHEET);
        c.route();
        c.expect(m_expected);
        Command(ID_VIEW_LAYOUT);
        ExpectAFreshPage(c.what, c.sheet, c.label);
    }
}

// The design on the screen is another one: the routes' sheet and label are those it shows.
TEST_F(PageHandOverTest, ANewOrOpenedDesignStartsWithoutUndo) {
    const Route cases[] = {
        {"the same design opened again", [&] { m_app->OpenDocumentFile(CString(m_path)); },
         Unchanged, kCardSheet, 0},
        {"ファイル ▸ 新規作成", [&] { Command(ID_FILE_NEW); }, Unchanged, kCardSheet, 0},
    };
    for (const auto& c : cases) {
        OpenDesign();
        EditLabel(kCardSheet, 4);
        Draw(kCardSheet, 4);
        m_answer = IDNO;
        c.route();
        Settle();
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO_STEP)) << c.what;
        ASSERT_NE(View()->GetCurrentBlock(), nullptr) << c.what;
        EXPECT_EQ(m_app->Sheets().currentSheet, c.sheet + 1) << c.what;
        EXPECT_EQ(View()->GetCurrentBlock(), Doc()->GetPage(c.label)) << c.what;
        const int parts = static_cast<int>(View()->GetCurrentBlock()->GetParts().GetCount());
        Command(ID_EDIT_UNDO_STEP);
        EXPECT_EQ(View()->GetCurrentBlock()->GetParts().GetCount(), parts) << c.what;
    }
}

// 位置合わせ waits for its click through a save, which hands the same page back; the selection
// the save gave up is chosen again and the click lines it up.
TEST_F(PageHandOverTest, ASaveInAClickModeKeepsItForTheNextClick) {
    OpenDesign();
    EditLabel(kCardSheet, 4);
    Command(ID_EDIT_SELECT_ALL_PARTS);
    AlignLeftEdgesByClick();
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(Doc()->IsModified());
    EXPECT_EQ(View()->GetClickMode(), clickAlignToPoint) << "the save ended the click mode";
    Command(ID_EDIT_SELECT_ALL_PARTS);
    ClickPage({-400.0, 0.0});
    ASSERT_FALSE(Corners().empty());
    EXPECT_NEAR(Corners()[0], -400.0, 3.0) << "the click lined nothing up";
    EXPECT_EQ(View()->GetClickMode(), clickNone);
    EXPECT_TRUE(SelectToolChecked());
}

// A click mode was armed for the selection of the page shown before: with another page, or
// back from the sheet view, which clears the selection, it ends with its tool, and a click on
// the page selects.
TEST_F(PageHandOverTest, AnotherPageEndsTheClickModeWithItsTool) {
    const Route cases[] = {
        {"Ctrl+W and Ctrl+Q",
         [&] {
             Command(ID_VIEW_SHEET);
             Command(ID_VIEW_LAYOUT);
         },
         Unchanged, kCardSheet, 4},
        {"Ctrl+W, another label and Ctrl+Q",
         [&] {
             Command(ID_VIEW_SHEET);
             ClickLabel(7);
             Command(ID_VIEW_LAYOUT);
         },
         Unchanged, kCardSheet, 7},
        {"シートの移動 of the cards after the postcard",
         [&] {
             CommandWithDialog<CSheetMoveDlg>(ID_SHEET_MOVE,
                                              [](CSheetMoveDlg& d) { d.m_nPosition = 1; });
         },
         [](Counts& c) { std::swap(c[0], c[1]); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDesign();
        EditLabel(kCardSheet, 4);
        Command(ID_EDIT_SELECT_ALL_PARTS);
        AlignLeftEdgesByClick();
        c.route();
        c.expect(m_expected);
        ASSERT_FALSE(Frame()->IsSheetViewShown());
        EXPECT_EQ(m_app->Sheets().currentSheet, c.sheet + 1);
        ASSERT_EQ(View()->GetCurrentBlock(), Doc()->GetPage(c.label));
        EXPECT_EQ(View()->GetClickMode(), clickNone);
        EXPECT_TRUE(SelectToolChecked()) << "no tool button is checked";
        // Every label shown holds a rectangle over its middle.
        ClickPage({0.0, 0.0});
        EXPECT_EQ(View()->GetCurrentBlock()->GetSelection().GetCount(), 1)
            << "a click on a part does not select it";
        ExpectTheFileHoldsEveryLabel();
    }
}

// Back to the label it left, with nothing changed in the sheet view, the editor stays where the
// user worked, at the same zoom; the undo steps are given up all the same.
TEST_F(PageHandOverTest, BackToTheLabelItLeftTheEditorKeepsItsPlace) {
    const Route cases[] = {
        {"Ctrl+W and Ctrl+Q",
         [&] {
             Command(ID_VIEW_SHEET);
             Command(ID_VIEW_LAYOUT);
         },
         Unchanged, kCardSheet, 4},
        {"the hot bar's button there and back",
         [&] {
             Command(ID_CHANGE_VIEW);
             Command(ID_CHANGE_VIEW);
         },
         Unchanged, kCardSheet, 4},
        {"Ctrl+W and a double click on the label shown",
         [&] {
             Command(ID_VIEW_SHEET);
             DoubleClickLabel(4);
         },
         Unchanged, kCardSheet, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Place before = FromTheCornerAlong(c);
        const Place after = Where();
        EXPECT_TRUE(after == before)
            << "zoom " << before.zoom << " % at (" << before.scroll.x << ", " << before.scroll.y
            << ") became " << after.zoom << " % at (" << after.scroll.x << ", " << after.scroll.y
            << ")";
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO_STEP)) << "元に戻す is offered";
        ExpectTheFileHoldsEveryLabel();
    }
}

// Another label, or the same one changed in the sheet view, is brought to the middle of the
// window at the zoom the user chose.
TEST_F(PageHandOverTest, AnotherOrAChangedLabelIsCentred) {
    const Route cases[] = {
        {"Ctrl+W, another label and Ctrl+Q",
         [&] {
             Command(ID_VIEW_SHEET);
             ClickLabel(7);
             Command(ID_VIEW_LAYOUT);
         },
         Unchanged, kCardSheet, 7},
        {"the label's parts moved to another label",
         [&] {
             Command(ID_VIEW_SHEET);
             m_answer = IDYES;
             SheetMouse(WM_LBUTTONDOWN, 4, MK_LBUTTON);
             SheetMouse(WM_MOUSEMOVE, 7, MK_LBUTTON);
             SheetMouse(WM_LBUTTONUP, 7);
             Command(ID_VIEW_LAYOUT);
         },
         [](Counts& c) {
             c[0][7] = c[0][4];
             c[0][4] = 0;
         },
         kCardSheet, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Place before = FromTheCornerAlong(c);
        EXPECT_EQ(View()->GetZoomMode(), before.zoomMode);
        EXPECT_EQ(View()->GetZoomPercent(), before.zoom);
        EXPECT_TRUE(Centred()) << "the cell's middle is not in the middle of the window";
        ExpectTheFileHoldsEveryLabel();
    }
}

} // namespace
