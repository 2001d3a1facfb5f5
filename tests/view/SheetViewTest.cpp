// The sheet view on a real window: choosing, opening, moving, copying and clearing labels, the
// keys, the hand tool, the zoom and what the view draws.
#include "SheetViewFixture.h"
#include "platform/ui/Menu.h"
#include "resources/SheetViewResources.h"
#include "support/GoldenImage.h"

#include <functional>

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

// The tests compare these with the recorded box texts as whole strings and in order, so the
// half-width kana, the punctuation and the line break have to match the view's own wording
// exactly.
const char* const kCopyQuestion = "ﾗﾍﾞﾙをｺﾋﾟｰします。よろしいですか？";
const char* const kMoveQuestion = "ﾗﾍﾞﾙを移動します。よろしいですか？";
// Comes up alone, in place of kMoveQuestion, when the two labels differ in size.
const char* const kMoveOtherSize =
    "移動先のﾗﾍﾞﾙｻｲｽﾞが異なっています。\nﾗﾍﾞﾙのﾚｲｱｳﾄが変わってしまいますが良いですか？";
const char* const kCopyClears = "ｺﾋﾟｰ先のﾗﾍﾞﾙはｸﾘｱされます。よろしいですか？";
const char* const kMoveClears = "移動先のﾗﾍﾞﾙはｸﾘｱされます。よろしいですか？";
const char* const kClearQuestion = "ﾗﾍﾞﾙを削除します。よろしいですか？";

TEST_F(SheetViewTest, TheViewStartsAtTheLabelItsSheetRemembersAndGivesItBack) {
    // The last two arguments are the switch for one design per group and the label index the sheet
    // remembers.
    MakeView(600, 400, SixLabels(), 0, 3);
    EXPECT_EQ(view->GetCurrentLabelIndex(), 3);
    EXPECT_EQ(view->GetCurrentPage(), PageOfLabel(3));
    // Down takes the index from 3 to 4, so the value read at the end can only be one the view
    // wrote back, not the one it started from.
    Key(VK_DOWN);
    view->DestroyWindow();
    // Qt holds back deletions posted with deleteLater until an event loop runs, and this test runs
    // none, so they are carried out by hand before the sheet's index is read. The fixture's
    // pointer is dropped straight after, as it may no longer point to a view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view = nullptr;
    EXPECT_EQ(design.host.data.sheetViews[0]->labelIndex, 4);
}

TEST_F(SheetViewTest, AClickChoosesTheCurrentLabelAndMarksItQuickly) {
    MakeView(600, 400);
    Mouse(WM_LBUTTONDOWN, LabelCentre(3), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, LabelCentre(3));
    EXPECT_EQ(view->GetCurrentLabelIndex(), 3);
    EXPECT_EQ(view->GetCurrentPage(), PageOfLabel(3));
    EXPECT_EQ(view->GetPreviousLabelIndex(), 0);
    EXPECT_EQ(design.host.data.shownPageIndex, 3);
    // Taking the mark also clears it: the first call answers true for the click above, the second
    // false.
    EXPECT_TRUE(view->TakeQuickMark());
    EXPECT_FALSE(view->TakeQuickMark());

    // The current label again: no quick mark; beside every label: nothing.
    Mouse(WM_LBUTTONDOWN, LabelCentre(3), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, LabelCentre(3));
    EXPECT_FALSE(view->TakeQuickMark());
    // Paper positions are in tenths of a millimetre, so this press lands 5 mm in from the paper's
    // corner.
    Mouse(WM_LBUTTONDOWN, OnPaper(50.0, 50.0), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, OnPaper(50.0, 50.0));
    EXPECT_EQ(view->GetCurrentLabelIndex(), 3);
    EXPECT_FALSE(view->TakeQuickMark());
    EXPECT_EQ(sheetHost.editorOpened, 0);
}

TEST_F(SheetViewTest, ADoubleClickOpensTheLabelInTheBlockEditorAtTheRelease) {
    MakeView(600, 400);
    // Windows sends a double click as down, up, double-click, up. The first pair is therefore an
    // ordinary click that makes label 4 current, and only the release after the double-click
    // message may open the editor.
    Mouse(WM_LBUTTONDOWN, LabelCentre(4), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, LabelCentre(4));
    Mouse(WM_LBUTTONDBLCLK, LabelCentre(4), MK_LBUTTON);
    EXPECT_EQ(sheetHost.editorOpened, 0);
    Mouse(WM_LBUTTONUP, LabelCentre(4));
    EXPECT_EQ(sheetHost.editorOpened, 1);
    EXPECT_EQ(Doc().GetCurrentPage(), PageOfLabel(4));
    EXPECT_EQ(design.host.data.shownPageIndex, 4);
    // The flag is spent: the next release opens nothing.
    Mouse(WM_LBUTTONDOWN, LabelCentre(4), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, LabelCentre(4));
    EXPECT_EQ(sheetHost.editorOpened, 1);
}

struct LabelDragCase {
    const char* name;
    // The key state sent with the mouse messages: MK_CONTROL makes the drag a copy, 0 a move.
    UINT flags;
    bool targetFilled;
    // One answer for each question, in the order the boxes come up. The last one decides: a drag
    // goes through only if it is IDYES.
    std::vector<int> answers;
    std::vector<std::string> questions;
    // Parts expected after the drag. Label 1 always starts with two; label 2 starts with one if
    // targetFilled, else with none. A copy over the filled label thus ends at 2, not 3, because
    // the old part is cleared first.
    int sourceParts;
    int targetParts;
};

TEST_F(SheetViewTest, DraggingALabelMovesOrCopiesItsContentsWhenTheUserAgrees) {
    const std::vector<LabelDragCase> cases = {
        {"move", 0, false, {IDYES}, {kMoveQuestion}, 0, 2},
        {"copy with Ctrl", MK_CONTROL, false, {IDYES}, {kCopyQuestion}, 2, 2},
        {"move refused", 0, false, {IDNO}, {kMoveQuestion}, 2, 0},
        {"copy over a filled label",
         MK_CONTROL,
         true,
         {IDYES, IDYES},
         {kCopyQuestion, kCopyClears},
         2,
         2},
        {"copy, keeping the filled label",
         MK_CONTROL,
         true,
         {IDYES, IDNO},
         {kCopyQuestion, kCopyClears},
         2,
         1},
    };
    MakeView(600, 400);
    for (const LabelDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view and document, so what the last drag left on the labels goes
        // first.
        for (int i = 0; i < Doc().GetPageCount(); ++i) {
            PageOfLabel(i)->DeleteAll();
        }
        // An agreed drag leaves the flag set, which would spoil the check of a refused one after
        // it.
        Doc().SetModifiedFlag(FALSE);
        PageOfLabel(1)->AddPart(new ShapePart(false, RGB(200, 0, 0), {-100, -100, 0, 0}));
        PageOfLabel(1)->AddPart(new ShapePart(false, RGB(0, 200, 0), {0, 0, 100, 100}));
        if (c.targetFilled) {
            PageOfLabel(2)->AddPart(new ShapePart(false, RGB(0, 0, 200), {0, 0, 50, 50}));
        }
        AnsweringBoxes boxes(c.answers);
        Drag(1, 2, c.flags);
        EXPECT_EQ(boxes.texts, c.questions);
        EXPECT_EQ(PageOfLabel(1)->GetParts().GetCount(), c.sourceParts);
        EXPECT_EQ(PageOfLabel(2)->GetParts().GetCount(), c.targetParts);
        // With the answers IDYES, IDNO the copy is agreed to but the clearing is not: label 2
        // keeps its one part and the document stays unmodified.
        EXPECT_EQ(Doc().IsModified() != FALSE, c.answers.back() == IDYES);
        EXPECT_FALSE(view->HasCapture());
    }
}

// A label drag that is interrupted with the button held moves only the label it began on, or
// nothing: the mouse taken from the view (a command's cancel, the window layer letting it go)
// or a page set from outside gives the drag up, asking nothing; Up and Down leave the label
// being dragged current. Label n holds n + 1 parts; label 1 is dragged onto label 2.
TEST_F(SheetViewTest, AnInterruptedLabelDragMovesOnlyTheLabelItBeganOn) {
    const struct {
        const char* what;
        // Runs between the first move over label 2 and the release, while the view holds the
        // mouse.
        std::function<void()> interrupt;
        bool moves;
    } cases[] = {
        {"cancelled", [&] { view->SendMessage(WM_CANCELMODE, 0, 0); }, false},
        {"the mouse let go", [] { ::ReleaseCapture(); }, false},
        {"a page set from the tabs", [&] { view->SetCurrentPage(PageOfLabel(4)); }, false},
        {"Up", [&] { Key(VK_UP); }, true},
        {"Down four times",
         [&] {
             // Four steps down from label 1 would end on label 5 if the keys still moved the
             // current label, so a drop that used the current label would take the wrong parts.
             for (int i = 0; i < 4; ++i) {
                 Key(VK_DOWN);
             }
         },
         true},
    };
    MakeView(600, 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count expected on each label, starting at 1, 2, 3 and so on. Since no two labels
        // hold the same number, a wrong source or target shows up in the counts.
        std::vector<int> parts;
        for (int label = 0; label < Doc().GetPageCount(); ++label) {
            PageOfLabel(label)->DeleteAll();
            for (int i = 0; i <= label; ++i) {
                PageOfLabel(label)->AddPart(
                    new ShapePart(false, RGB(200, 0, 0), {-100, -100, 10.0 * i, 0}));
            }
            parts.push_back(label + 1);
        }
        // Two answers are needed for a move, because label 2 already holds parts and the view asks
        // about clearing them as well.
        AnsweringBoxes boxes({IDYES, IDYES});
        Mouse(WM_LBUTTONDOWN, LabelCentre(1), MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, LabelCentre(2), MK_LBUTTON);
        // Without the capture no drag is under way, and the interruption would prove nothing.
        ASSERT_TRUE(view->HasCapture());
        c.interrupt();
        // The button is still reported as held, so this move would take up the drag again if any
        // of its state had outlived the interruption.
        Mouse(WM_MOUSEMOVE, LabelCentre(2), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, LabelCentre(2));

        EXPECT_FALSE(view->HasCapture());
        if (c.moves) {
            EXPECT_EQ(boxes.texts, (std::vector<std::string>{kMoveQuestion, kMoveClears}));
            // Label 2 now holds what label 1 had, and label 1 nothing: 1, 2, 3, 4 becomes 1, 0, 2,
            // 4.
            parts[2] = parts[1];
            parts[1] = 0;
        } else {
            EXPECT_TRUE(boxes.texts.empty());
        }
        for (int label = 0; label < Doc().GetPageCount(); ++label) {
            EXPECT_EQ(PageOfLabel(label)->GetParts().GetCount(), parts[static_cast<size_t>(label)])
                << "label " << label;
        }
        // The next drag starts afresh.
        view->SetCurrentPage(PageOfLabel(0));
    }
}

// The press that makes another label current marks it with a paint of its own; the drop marks
// of the drag that follows go over that paint, wherever it comes in.
TEST_F(SheetViewTest, ADragFromAnotherLabelLeavesNoDropMarkBehind) {
    MakeView(600, 400);
    // Painting everything first leaves the paint caused by the press below as the only one
    // outstanding.
    Repaint();
    Mouse(WM_LBUTTONDOWN, LabelCentre(1), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, LabelCentre(2), MK_LBUTTON);
    // Forces the outstanding paint while the drop mark is on label 2. The move to label 4 and the
    // cancel then have to remove marks that were drawn around that paint.
    view->UpdateWindow();
    Mouse(WM_MOUSEMOVE, LabelCentre(4), MK_LBUTTON);
    view->SendMessage(WM_CANCELMODE, 0, 0);
    // The picture as the drag left it has to be taken before Repaint(), which would wipe out any
    // mark left behind.
    const QImage shown = view->GetWidget()->grab().toImage();
    Repaint();
    const QImage repainted = view->GetWidget()->grab().toImage();
    // Counting the differing pixels, rather than stopping at the first, lets a failure report how
    // much was left over.
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            changed += shown.pixel(x, y) != repainted.pixel(x, y);
        }
    }
    EXPECT_EQ(changed, 0);
}

TEST_F(SheetViewTest, MovingOntoALabelOfAnotherSizeAsksAboutTheLayout) {
    // The argument gives label 5 another size than label 0.
    MakeView(600, 400, SixLabels(500.0));
    PageOfLabel(0)->AddPart(new ShapePart(false, RGB(200, 0, 0), {-100, -100, 0, 0}));
    AnsweringBoxes boxes({IDYES});
    Drag(0, 5, 0);
    // The question about the layout is the only one: label 5 is empty, so there is nothing to ask
    // about clearing.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{kMoveOtherSize});
    EXPECT_EQ(PageOfLabel(5)->GetParts().GetCount(), 1);
    EXPECT_TRUE(PageOfLabel(0)->GetParts().IsEmpty());
}

TEST_F(SheetViewTest, LabelsOfOneDesignPerGroupAreNotDragged) {
    MakeView(600, 400, SixLabels(), 1);
    // Pages are fetched by their own index here, since with one design per group several labels
    // share a page.
    Doc().GetPage(0)->AddPart(new ShapePart(false, RGB(200, 0, 0), {-100, -100, 0, 0}));
    AnsweringBoxes boxes({IDYES});
    Mouse(WM_LBUTTONDOWN, LabelCentre(1), MK_LBUTTON);
    EXPECT_FALSE(view->HasCapture());
    // Label 5 shows page 1 and the press was on a label of page 0, so a drag that had started
    // would have changed both pages checked below.
    Mouse(WM_LBUTTONUP, LabelCentre(5));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(Doc().GetPage(0)->GetParts().GetCount(), 1);
    EXPECT_TRUE(Doc().GetPage(1)->GetParts().IsEmpty());
}

TEST_F(SheetViewTest, ClearingTheCurrentLabelAsksFirst) {
    MakeView(600, 400);
    CVxPartsList* page = view->GetCurrentPage();
    // An empty label has nothing to clear, so the command is off until a part is added.
    EXPECT_FALSE(Update(ID_SHEET_CLEAR_LABEL).enabled);
    page->AddPart(new ShapePart(false, RGB(200, 0, 0), {-100, -100, 0, 0}));
    EXPECT_TRUE(Update(ID_SHEET_CLEAR_LABEL).enabled);
    {
        // The inner scope ends this set of answers before the next one is made, so the refusal
        // cannot reach the second command.
        AnsweringBoxes boxes({IDNO});
        view->SendMessage(WM_COMMAND, ID_SHEET_CLEAR_LABEL, 0);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{kClearQuestion});
        EXPECT_EQ(page->GetParts().GetCount(), 1);
        EXPECT_FALSE(Doc().IsModified());
    }
    AnsweringBoxes boxes({IDYES});
    view->SendMessage(WM_COMMAND, ID_SHEET_CLEAR_LABEL, 0);
    EXPECT_TRUE(page->GetParts().IsEmpty());
    EXPECT_TRUE(Doc().IsModified());
}

struct KeyCase {
    const char* name;
    int groupDesign;
    int start;
    UINT key;
    // The expected label index, followed by the expected index of the document's page. The two
    // agree with one design per label but part company with group designs: Up from label 0 wraps
    // to label 5, which shows page 1.
    int label;
    int page;
};

TEST_F(SheetViewTest, UpAndDownStepThroughTheLabelsAndWrapRound) {
    const std::vector<KeyCase> cases = {
        {"down", 0, 2, VK_DOWN, 3, 3},
        {"up", 0, 2, VK_UP, 1, 1},
        {"up from the first label", 0, 0, VK_UP, 5, 5},
        {"down from the last label", 0, 5, VK_DOWN, 0, 0},
        // One design per group: the pages are the groups', the labels still count singly.
        {"up from the first label of a group design", 1, 0, VK_UP, 5, 1},
        {"down within the first group", 1, 1, VK_DOWN, 2, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeView(600, 400, SixLabels(), c.groupDesign, c.start);
        Key(c.key);
        EXPECT_EQ(view->GetCurrentLabelIndex(), c.label);
        EXPECT_EQ(view->GetCurrentPage(), Doc().GetPage(c.page));
        // Each case needs a view of its own, so the fixture is taken down by hand. GoogleTest
        // calls TearDown once more after the last case, and the pointer is null by then.
        TearDown();
        view = nullptr;
    }
}

// The sheet tabs hand the view a page; the current label follows it unless it shows on it.
TEST_F(SheetViewTest, APageFromTheTabsMakesItsFirstLabelCurrent) {
    MakeView(600, 400, SixLabels(), 1, 3);
    view->SetCurrentPage(Doc().GetPage(0));
    // Label 3 already shows page 0, so it stays current instead of giving way to label 0.
    EXPECT_EQ(view->GetLabelIndex(), 3);
    view->SetCurrentPage(Doc().GetPage(1));
    // Label 3 does not show page 1, so the view goes to label 4, the first one that does.
    EXPECT_EQ(view->GetLabelIndex(), 4);
    EXPECT_EQ(view->GetCurrentPage(), Doc().GetPage(1));
}

TEST_F(SheetViewTest, ZoomPresetsFitsAndSteps) {
    MakeView(600, 400);
    // The modes, as this test meets them: 3 fits the whole sheet, 1 its width, 2 its height, and 0
    // is a percentage from the table.
    EXPECT_EQ(view->GetZoomMode(), 3);
    const double fitAll = view->GetZoomPercent();
    EXPECT_GE(fitAll, 25.0);
    EXPECT_LT(fitAll, 100.0);
    CString shown;
    // The pane cuts the fraction off and pads to three places, so 66.7 would read " 66% ".
    shown.Format("%3d%% ", static_cast<int>(fitAll));
    EXPECT_EQ(host.panes[4], shown);

    view->SetZoomPreset(5);
    EXPECT_EQ(view->GetZoomMode(), 0);
    EXPECT_DOUBLE_EQ(view->GetZoomPercent(), 200.0);
    EXPECT_EQ(host.panes[4], CString("200% "));

    view->ZoomFitWidth();
    EXPECT_EQ(view->GetZoomMode(), 1);
    const double width = view->GetZoomPercent();
    view->ZoomFitHeight();
    EXPECT_EQ(view->GetZoomMode(), 2);
    EXPECT_LT(view->GetZoomPercent(), width);

    // From a fit, a step goes to the next entry of the table.
    view->ZoomFitAll();
    view->SendMessage(WM_COMMAND, ID_ZOOM_IN, 0);
    // The step leaves the fit for a fixed percentage, hence mode 0, and the entry it picks lies
    // above the fitted value.
    EXPECT_EQ(view->GetZoomMode(), 0);
    EXPECT_GT(view->GetStoredZoom(), fitAll);

    view->ShowCurrentCell();
    EXPECT_EQ(view->GetZoomMode(), 3);
    // The stored zoom is kept apart from the one in effect: it goes back to 100 while the fit
    // decides what is shown.
    EXPECT_DOUBLE_EQ(view->GetStoredZoom(), 100.0);
}

TEST_F(SheetViewTest, ZoomStepsStopAtTheEndsOfTheTable) {
    MakeView(600, 400);
    // Has to exist before the steps, because both refusals bring up a message box.
    MessageRecorder boxes;
    view->SetZoomPreset(7);
    EXPECT_FALSE(view->ZoomIn());
    view->SetZoomPreset(0);
    EXPECT_FALSE(view->ZoomOut());
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"これ以上の拡大表示はできません！",
                                                     "これ以上の縮小表示はできません！"}));
    // The refused step left the zoom at the lowest entry, 25, so the next step in gives 50.
    EXPECT_DOUBLE_EQ(view->GetStoredZoom(), 25.0);
    EXPECT_TRUE(view->ZoomIn());
    EXPECT_DOUBLE_EQ(view->GetStoredZoom(), 50.0);
}

TEST_F(SheetViewTest, TheHandToolScrollsAndEndsOnARightClickWithoutAMenu) {
    MakeView(400, 300);
    // A fixed zoom makes the sheet larger than the small window; fitted, there would be nothing to
    // scroll.
    view->SetZoomPreset(3);
    view->SendMessage(WM_COMMAND, ID_HAND_TOOL, 0);
    ASSERT_TRUE(view->HandToolOn());
    const POINT before = view->GetScrollPosition();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 120));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 120));
    const POINT after = view->GetScrollPosition();
    // The paper follows the hand: dragging from (200, 150) to (150, 120) moves it 50 left and 30
    // up, so the scroll position grows by 50 and 30.
    EXPECT_EQ(after.x - before.x, 50);
    EXPECT_EQ(after.y - before.y, 30);
    // With the hand tool on, a press scrolls and does not choose the label under it.
    EXPECT_EQ(view->GetCurrentLabelIndex(), 0);

    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
    EXPECT_FALSE(view->HandToolOn());
    // The right click is used up by ending the tool, so no context menu is due.
    EXPECT_EQ(view->GetEvent().contextMenuFlag, 0);

    view->SendMessage(WM_COMMAND, ID_HAND_TOOL, 0);
    view->SendMessage(WM_COMMAND, ID_ESCAPE, 0);
    EXPECT_FALSE(view->HandToolOn());
}

TEST_F(SheetViewTest, TheContextMenuOffersTheSheetCommands) {
    MakeView(400, 300);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_VX_SHEET_MENU));
    // A menu resource has a bar at the top, and the popup to show is its first submenu.
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        ids.push_back(popup->GetMenuItemID(i));
    }
    // A separator reports the id 0, so the second entry is the line below the first command.
    EXPECT_EQ(ids, (std::vector<UINT>{32879, 0, 33043, 33044, 33045}));
}

TEST_F(SheetViewTest, ThePointerShowsInMillimetresFromThePapersCorner) {
    MakeView(600, 400);
    view->SetZoomPreset(3);
    const struct {
        // In tenths of a millimetre. The pane cuts towards zero rather than rounding: 567 gives
        // 56, 5 gives 0 and -25 gives -2.
        DPoint at;
        const char* text;
    } cases[] = {
        {OnPaper(5.0, 5.0), "(   0,   0 )"},
        {OnPaper(1234.0, 567.0), "( 123,  56 )"},
        {OnPaper(-25.0, -15.0), "(  -2,  -1 )"},
    };
    for (const auto& c : cases) {
        Mouse(WM_MOUSEMOVE, c.at);
        EXPECT_EQ(host.panes[3], CString(c.text)) << c.text;
    }
}

TEST_F(SheetViewTest, CopyCutAndPasteAreOffNothingIsEditedHere) {
    MakeView(400, 300);
    // With a part on the page, copy and cut cannot be off merely because there is nothing to take.
    view->GetCurrentPage()->AddPart(new ShapePart(false, RGB(200, 0, 0), {-100, -100, 0, 0}));
    for (const UINT id : {ID_EDIT_COPY_PARTS, ID_EDIT_CUT_PARTS, ID_EDIT_PASTE_PARTS}) {
        EXPECT_FALSE(Update(id).enabled) << id;
    }
    // The counter-check: a command the view does handle comes back enabled through the same
    // helper.
    EXPECT_TRUE(Update(ID_ZOOM_IN).enabled);
    EXPECT_FALSE(Update(ID_ZOOM_IN).check != 0);
}

} // namespace
