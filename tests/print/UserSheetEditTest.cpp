// The user label-sheet editor: the grid it builds and reads back, its paper rows, the checks
// on OK, the duplicate name, the overlap of free labels, and labels moved and resized with the
// mouse in its preview, a drag the mouse is taken from moving nothing.
#include "print/UserSheetEdit.h"

#include "DialogTestSupport.h"
#include "FormParts.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/gdi/WindowOverlay.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WndWidget.h"
#include "print/FitRect.h"
#include "resources/PaperFormResources.h"
#include "support/MouseTaken.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds a user sheet on A4 with one group: the given columns and a single row at 20 mm. Tests
// change the few fields they need afterwards.
CSheetForm UserGrid(std::vector<double> columns, double labelWidth) {
    CSheetForm form;
    form.Clear();
    form.groupName = form.companyName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    form.productName = "GRID";
    form.width = 210.0;
    form.height = 297.0;
    form.unit = kFormUnitMillimetre;
    form.kind = kFormKindFixed;
    form.paperClass = 2;
    CSheetFormItem group;
    group.labelWidth = labelWidth;
    group.labelHeight = 40.0;
    group.columnPositions = std::move(columns);
    group.rowPositions = {20.0};
    form.items.emplace_back(group);
    return form;
}

CSheetForm UserFree(std::vector<CSheetFormFreeItem> labels) {
    // Borrows the names, paper size and unit from the grid form. The grid group must then be
    // cleared out, or the first item would not be a free label and std::get would throw.
    CSheetForm form = UserGrid({}, 10.0);
    form.kind = kFormKindFree;
    form.productName = "FREE";
    form.items.clear();
    for (auto& l : labels) {
        form.items.emplace_back(l);
    }
    return form;
}

// The free label alone on an A4 sheet after a drag by (dx, dy) on the handle, or moved when
// handle is -1 and moved is set, as the release takes it into the form and the fields.
CSheetFormFreeItem Dragged(CUserSheetEdit& edit, const CSheetFormFreeItem& start, int handle,
                           int moved, double dx, double dy) {
    // The editor has no window here, so the drag works on its members alone. The form has to be in
    // place before the selection, which is an index into its items.
    edit.form = UserFree({start});
    edit.selectedLabel = 0;
    edit.dragHandle = handle;
    edit.labelMoved = moved;
    MemoryCanvas canvas(50, 50);
    const double offset[2] = {dx, dy};
    // The offset is in millimetres on the sheet, not pixels, and the small canvas is only
    // something to draw on. This call changes the form, so the label is read back after it.
    edit.DrawDragFeedback(&canvas.dc, offset, TRUE, TRUE);
    return std::get<CSheetFormFreeItem>(edit.form.items.front());
}

void ExpectLabel(const CSheetFormFreeItem& label, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(label.x, x);
    EXPECT_DOUBLE_EQ(label.y, y);
    EXPECT_DOUBLE_EQ(label.labelWidth, w);
    EXPECT_DOUBLE_EQ(label.labelHeight, h);
}

// Each test gets its own dialog and message recorder. Tests fill in the form, createMode or
// formList first and call Open after that, so the window starts from those values.
class UserSheetEditTest : public ::testing::Test {
protected:
    void Open() {
        // A failed ASSERT leaves only Open, not the test that called it.
        ASSERT_TRUE(dialog.Create(IDD_USER_SHEET_EDIT));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // DeferredDelete events are normally handled by a running event loop, and none runs
        // between tests. Sending them here removes the widgets now, so they don't linger into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Text(int id) {
        CString s;
        dialog.GetDlgItemText(id, s);
        return s;
    }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    void ChoosePaperRow(int row) {
        auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_USEREDIT_PAPER_SIZE));
        combo->SetCurSel(row);
        // SetCurSel changes the selection without notifying the parent, as in Windows, so the
        // change message is sent by hand. Without it the size fields would not follow the new row.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USEREDIT_PAPER_SIZE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->m_hWnd));
    }
    void Press(int id) { dialog.SendMessage(WM_COMMAND, id, 0); }
    void Mouse(UINT message, int x, int y) {
        dialog.GetDlgItem(IDC_FORM_PREVIEW)->SendMessage(message, 0, MAKELPARAM(x, y));
    }
    // Millimetres per pixel of the preview of an A4 sheet: the paper fills the box one way.
    double PerPixel() const {
        const CRect box = dialog.GetPreviewRect(TRUE);
        // The larger ratio belongs to the side that limits the scale. In a box of 200 by 400
        // pixels the width gives 1.05 and the height about 0.74, so one pixel is 1.05 mm.
        return std::max(210.0 / box.Width(), 297.0 / box.Height());
    }
    // The preview's point of a point of the A4 sheet.
    CPoint PreviewAt(double x, double y) const {
        const CRect box = dialog.GetPreviewRect(TRUE);
        // The sheet's centre, 105 by 148.5 mm, sits at the centre of the box. At 0.5 mm per pixel,
        // x = 130 lands 50 pixels right of it. The cast cuts to whole pixels, so points should be
        // chosen well clear of label edges.
        return {box.left + box.Width() / 2 + static_cast<int>((x - 105.0) / PerPixel()),
                box.top + box.Height() / 2 + static_cast<int>((y - 148.5) / PerPixel())};
    }

    // Declared before the dialog and so destroyed after it: the recorder is still there while the
    // dialog goes away.
    AnsweredMessages messages;
    CUserSheetEdit dialog;
};

TEST_F(UserSheetEditTest, AGridIsLaidOutFromItsMarginsAndGapsAndReadBack) {
    dialog.form = UserGrid({0.0}, 60.0);
    dialog.columns = 3;
    dialog.labelWidth = 60.0;
    dialog.leftMargin = 10.0;
    dialog.columnGap = 5.0;
    // Each column starts one label width plus one gap after the last: 10, then 10 + 60 + 5 = 75,
    // then 140. The single column at 0 that the form came with is replaced.
    dialog.ApplyFieldsToForm(FALSE);
    const auto& group = std::get<CSheetFormItem>(dialog.form.items.front());
    EXPECT_EQ(group.columnPositions, (std::vector<double>{10.0, 75.0, 140.0}));

    // The gap is worked out as pitch minus label width. A pitch of 65 gives 65 - 60 = 5, a pitch
    // of 40 would give -20 and is held at 0, and a single column has no pitch, so its gap is 0
    // too.
    const struct {
        const char* name;
        std::vector<double> columns;
        double gap;
    } reopened[] = {
        {"pitch of 65", {10.0, 75.0, 140.0}, 5.0},
        {"pitch below the width", {10.0, 50.0, 90.0}, 0.0},
        {"one column", {10.0}, 0.0},
    };
    for (const auto& c : reopened) {
        CUserSheetEdit again;
        again.form = UserGrid(c.columns, 60.0);
        again.LoadNumbersFromForm();
        EXPECT_EQ(again.columns, static_cast<int>(c.columns.size())) << c.name;
        EXPECT_DOUBLE_EQ(again.leftMargin, 10.0) << c.name;
        EXPECT_DOUBLE_EQ(again.columnGap, c.gap) << c.name;
    }
}

TEST_F(UserSheetEditTest, OkRefusesTheFirstWrongFieldAndKeepsTheDialog) {
    // An empty field and a value out of range get different messages. Each case spoils one field
    // of a form that is otherwise accepted, so the message can be tied to that field.
    const struct {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_USEREDIT_PRODUCT, "", "用紙名（型番）を入力してください。"},
        {IDC_USEREDIT_COLUMNS, "17", "ラベルの横方向の面数が不正です。"},
        {IDC_USEREDIT_ROWS, "", "ラベルの縦方向の面数を入力してください。"},
        {IDC_USEREDIT_COLUMN_GAP, "2054.1", "ラベルの左右間隔が不正です。"},
        {IDC_USEREDIT_LABEL_WIDTH, "2.9", "ラベルの幅が不正です。"},
        {IDC_USEREDIT_TOP_MARGIN, "", "ラベルの上余白を入力してください。"},
    };
    for (const auto& c : cases) {
        dialog.form = UserGrid({10.0, 75.0}, 60.0);
        Open();
        dialog.SetDlgItemText(c.id, c.text);
        // Typing a value outside its limits changes nothing yet.
        EXPECT_EQ(std::get<CSheetFormItem>(dialog.form.items.front()).columnPositions.size(), 2u)
            << c.text;
        // Drops whatever was recorded up to here, so the comparison below sees only what OK brings
        // up.
        messages.texts.clear();
        Press(IDOK);
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message}) << c.message;
        EXPECT_TRUE(dialog.IsWindowVisible()) << c.message;
        // The same dialog object is created again for the next case, so its window has to go
        // first.
        dialog.DestroyWindow();
    }
}

TEST_F(UserSheetEditTest, PaperRowsFixOrFreeTheSize) {
    dialog.createMode = 1;
    Open();
    // A new sheet needs a product name, or OK would stop at that field before the paper size is
    // stored.
    dialog.SetDlgItemText(IDC_USEREDIT_PRODUCT, "MINE");
    ChoosePaperRow(7); // A3
    EXPECT_FALSE(Enabled(IDC_USEREDIT_PAPER_WIDTH));
    EXPECT_FALSE(Enabled(IDC_USEREDIT_PAPER_HEIGHT));
    Press(IDOK);
    EXPECT_TRUE(messages.texts.empty());
    // The size comes from the chosen row, A3 at 297 by 420, because both size fields are disabled
    // and nothing was typed into them.
    EXPECT_EQ(dialog.form.width, 297.0);
    EXPECT_EQ(dialog.form.height, 420.0);
    EXPECT_EQ(dialog.form.paperClass, 1);
    EXPECT_EQ(dialog.form.banner, 0);
}

TEST_F(UserSheetEditTest, ARollPaperSheetKeepsItsRowAndBannerWhenEditedAgain) {
    dialog.createMode = 1;
    Open();
    dialog.SetDlgItemText(IDC_USEREDIT_PRODUCT, "ROLL");
    ChoosePaperRow(1);
    // The roll paper row fixes the width at 210 and leaves the height to the user, up to 1000.0.
    EXPECT_FALSE(Enabled(IDC_USEREDIT_PAPER_WIDTH));
    EXPECT_TRUE(Enabled(IDC_USEREDIT_PAPER_HEIGHT));
    // Just over the limit. The refusal keeps the dialog open, so the height can be corrected and
    // OK pressed again on the same window.
    dialog.SetDlgItemText(IDC_USEREDIT_PAPER_HEIGHT, "1000.1");
    Press(IDOK);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"用紙の高さが不正です。"});
    messages.texts.clear();
    dialog.SetDlgItemText(IDC_USEREDIT_PAPER_HEIGHT, "1000.0");
    Press(IDOK);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(dialog.form.width, 210.0);
    EXPECT_EQ(dialog.form.height, 1000.0);
    EXPECT_EQ(dialog.form.banner, 1);

    CUserSheetEdit again;
    again.form = dialog.form;
    ASSERT_TRUE(again.Create(IDD_USER_SHEET_EDIT));
    again.ShowWindow(SW_SHOW);
    // The form stores no row number in this test's view, only size and banner. The editor must
    // find row 1 again from what the form holds, or the next OK would store the sheet as another
    // paper.
    EXPECT_EQ(again.paperSizeIndex, 1);
    again.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(again.form.banner, 1);
    EXPECT_EQ(again.form.height, 1000.0);
    // TearDown closes only the fixture's dialog, so this second one is closed here.
    again.DestroyWindow();
}

TEST_F(UserSheetEditTest, ANewSheetNamedLikeAnotherIsRefused) {
    SheetFormList others = {UserGrid({10.0}, 60.0)};
    others.front().productName = "TAKEN";
    dialog.createMode = 1;
    // The dialog gets a pointer to the list, not a copy, so the list must outlive both presses of
    // OK.
    dialog.formList = &others;
    Open();
    dialog.SetDlgItemText(IDC_USEREDIT_PRODUCT, "TAKEN");
    Press(IDOK);
    ASSERT_EQ(messages.texts.size(), 1u);
    // Only the start of the message is compared. The Japanese characters take three bytes each in
    // UTF-8, so 30 bytes are ten whole characters and the cut splits none.
    EXPECT_EQ(messages.texts[0].substr(0, 30),
              std::string("同じメーカー名と型番の用紙があります。").substr(0, 30));
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.SetDlgItemText(IDC_USEREDIT_PRODUCT, "FREE NAME");
    Press(IDOK);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(UserSheetEditOverlap, LabelsOverlapOnlyWhereTheirShapesMeet) {
    // The last FreeLabel argument, 1, makes a circle. Circles of 40 at 0,0 and 35,35 have centres
    // about 49.5 apart, more than the two radii of 20 together, so they miss although their boxes
    // share a corner. Edges that only touch, at x = 40, are no overlap. The last case needs all
    // pairs compared, not just neighbours.
    const struct {
        const char* name;
        std::vector<CSheetFormFreeItem> labels;
        bool overlap;
    } cases[] = {
        {"circles meeting only in their boxes' corners",
         {FreeLabel(0, 0, 40, 40, 1), FreeLabel(35, 35, 40, 40, 1)},
         false},
        {"circles that cross", {FreeLabel(0, 0, 40, 40, 1), FreeLabel(20, 0, 40, 40, 1)}, true},
        {"rectangles in the same corners",
         {FreeLabel(0, 0, 40, 40), FreeLabel(35, 35, 40, 40)},
         true},
        {"rectangles side by side", {FreeLabel(0, 0, 40, 40), FreeLabel(40, 0, 40, 40)}, false},
        {"the third over the first",
         {FreeLabel(0, 0, 20, 20), FreeLabel(50, 0, 20, 20), FreeLabel(10, 10, 5, 5)},
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUserSheetEdit::HasOverlappingLabels(UserFree(c.labels)), c.overlap) << c.name;
    }
}

TEST_F(UserSheetEditTest, HandlesResizeAndMovesStopAtTheEdges) {
    // Handle 3 is the right edge, 5 the bottom and 7 the left. A side stops at 3 mm, so 20 - 30
    // gives 3. The left handle keeps the right edge at 30, so x becomes 0 and the width 30. The
    // bottom stops at 297 - 50 = 247, and a move stops at x = 210 - 20 = 190.
    const struct {
        const char* name;
        int handle;
        int moved;
        double dx, dy;
        double x, y, w, h;
    } cases[] = {
        {"right handle 30 to the left", 3, 0, -30.0, 0.0, 10.0, 50.0, 3.0, 20.0},
        {"left handle past the paper", 7, 0, -30.0, 0.0, 0.0, 50.0, 30.0, 20.0},
        {"bottom handle past the paper", 5, 0, 0.0, 500.0, 10.0, 50.0, 20.0, 247.0},
        {"moved past the right edge", -1, 1, 500.0, 10.0, 190.0, 60.0, 20.0, 20.0},
        {"moved past the top", -1, 1, 0.0, -80.0, 10.0, 0.0, 20.0, 20.0},
        {"pressed without a move", -1, 0, 40.0, 40.0, 10.0, 50.0, 20.0, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUserSheetEdit edit;
        ExpectLabel(Dragged(edit, FreeLabel(10.0, 50.0, 20.0, 20.0), c.handle, c.moved, c.dx, c.dy),
                    c.x, c.y, c.w, c.h);
        // The margin and width fields must follow the drag, because OK takes its values from the
        // fields and would otherwise undo it.
        EXPECT_DOUBLE_EQ(edit.leftMargin, c.x);
        EXPECT_DOUBLE_EQ(edit.labelWidth, c.w);
    }
}

// The fields may put a label past the A4 paper or make it larger than the paper; a drag then
// keeps it whole and at a place the margin fields take back on OK.
TEST_F(UserSheetEditTest, ALabelPastOrLargerThanThePaperStaysWholeWhenDragged) {
    // Here the limits contradict each other. A label at 300 has 210 - 300 = -90 mm of room, so the
    // minimum of 3 wins and the label stays where it is. One 400 wide would have to sit at 210 -
    // 400 = -190, so it is held at 0, since a negative margin would not be taken back.
    const struct {
        const char* name;
        CSheetFormFreeItem label;
        int handle;
        double dx, dy;
        double x, y, w, h;
    } cases[] = {
        {"right handle of a label past the right edge", FreeLabel(300.0, 50.0, 20.0, 20.0), 3, -5.0,
         0.0, 300.0, 50.0, 3.0, 20.0},
        {"bottom handle of a label past the bottom", FreeLabel(10.0, 400.0, 20.0, 20.0), 5, 0.0,
         5.0, 10.0, 400.0, 20.0, 3.0},
        {"a label wider than the paper moved right", FreeLabel(0.0, 10.0, 400.0, 20.0), -1, 30.0,
         0.0, 0.0, 10.0, 400.0, 20.0},
        {"a label taller than the paper moved down", FreeLabel(10.0, 0.0, 20.0, 400.0), -1, 0.0,
         30.0, 10.0, 0.0, 20.0, 400.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUserSheetEdit edit;
        // A handle below 0 means a move of the whole label, which counts only with the moved flag
        // set. Resizing cases leave the flag at 0.
        ExpectLabel(Dragged(edit, c.label, c.handle, c.handle < 0 ? 1 : 0, c.dx, c.dy), c.x, c.y,
                    c.w, c.h);
    }
}

TEST_F(UserSheetEditTest, TheMousePicksAndDragsALabelInThePreviewScale) {
    dialog.form =
        UserFree({FreeLabel(10.0, 10.0, 50.0, 50.0), FreeLabel(100.0, 150.0, 60.0, 40.0)});
    Open();
    ASSERT_EQ(dialog.selectedLabel, 0);
    const double perPixel = PerPixel();
    // A press on nothing selects nothing and starts no drag.
    const CPoint empty = PreviewAt(190.0, 280.0);
    Mouse(WM_LBUTTONDOWN, empty.x, empty.y);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // A press beside the labels keeps the selection as it was, label 0 from opening the dialog.
    EXPECT_EQ(dialog.selectedLabel, 0);

    // The centre of the second label, which covers 100 to 160 across and 150 to 190 down. That is
    // far from its edges, so the press starts a move and not a resize.
    const CPoint second = PreviewAt(130.0, 170.0);
    Mouse(WM_LBUTTONDOWN, second.x, second.y);
    EXPECT_EQ(dialog.selectedLabel, 1);
    EXPECT_EQ(Text(IDC_USEREDIT_LABEL_WIDTH), CString("60.0"));
    auto* preview = dynamic_cast<WndWidget*>(dialog.GetDlgItem(IDC_FORM_PREVIEW)->GetWidget());
    ASSERT_NE(preview, nullptr);
    const WindowOverlay& overlay = preview->Surface().Overlay();
    Mouse(WM_MOUSEMOVE, second.x + 10, second.y);
    Mouse(WM_MOUSEMOVE, second.x + 20, second.y);
    EXPECT_NE(CWnd::GetCapture(), nullptr);
    // One dotted outline shows; the one before was drawn again and is gone.
    EXPECT_EQ(overlay.ItemCount(), 1);
    // The form changes only at the release.
    EXPECT_DOUBLE_EQ(std::get<CSheetFormFreeItem>(dialog.form.items[1]).x, 100.0);
    Mouse(WM_LBUTTONUP, second.x + 20, second.y);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(overlay.IsEmpty());
    const auto& moved = std::get<CSheetFormFreeItem>(dialog.form.items[1]);
    // The pixel distance is turned into millimetres with the preview's scale. A label 60 wide
    // stops at x = 150, so this holds only while 20 pixels stay below 50 mm.
    EXPECT_NEAR(moved.x, 100.0 + 20 * perPixel, 0.01);
    EXPECT_DOUBLE_EQ(moved.y, 150.0);
    EXPECT_DOUBLE_EQ(moved.labelWidth, 60.0);
    SaveScreenshot(dialog, "user_sheet_editor_free.png");
}

TEST_F(UserSheetEditTest, ALabelDragTheMouseIsTakenFromMovesNothingAndLeavesNoOutline) {
    dialog.form =
        UserFree({FreeLabel(10.0, 10.0, 50.0, 50.0), FreeLabel(100.0, 150.0, 60.0, 40.0)});
    Open();
    CWnd& preview = *dialog.GetDlgItem(IDC_FORM_PREVIEW);
    auto* widget = dynamic_cast<WndWidget*>(preview.GetWidget());
    ASSERT_NE(widget, nullptr);
    const WindowOverlay& overlay = widget->Surface().Overlay();
    const CPoint second = PreviewAt(130.0, 170.0);
    // All the ways run on the same open dialog, so anything one of them leaves behind, such as a
    // shifted label or a drag still under way, shows up in the next turn.
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        PressAt(preview, second);
        MoveTo(preview, {second.x + 10, second.y});
        MoveTo(preview, {second.x + 20, second.y + 5});
        // Makes sure a drag is really running before the mouse is taken; otherwise the checks
        // after it would prove nothing.
        ASSERT_EQ(overlay.ItemCount(), 1) << way.what;
        way.take(preview);
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << way.what;
        EXPECT_TRUE(overlay.IsEmpty()) << way.what;
        // The late move and release arrive without a drag. They must neither draw an outline nor
        // take the 30 pixels into the form.
        HoverAt(preview, {second.x + 30, second.y});
        ReleaseAt(preview, {second.x + 30, second.y});
        EXPECT_TRUE(overlay.IsEmpty()) << way.what;
        const auto& label = std::get<CSheetFormFreeItem>(dialog.form.items[1]);
        EXPECT_DOUBLE_EQ(label.x, 100.0) << way.what;
        EXPECT_DOUBLE_EQ(label.y, 150.0) << way.what;
        EXPECT_EQ(Text(IDC_USEREDIT_LEFT_MARGIN), CString("100.0")) << way.what;
    }
    // After all the interrupted drags an ordinary one must still work from the first press, and it
    // starts from the untouched x of 100.
    PressAt(preview, second);
    MoveTo(preview, {second.x + 20, second.y});
    ReleaseAt(preview, {second.x + 20, second.y});
    EXPECT_NEAR(std::get<CSheetFormFreeItem>(dialog.form.items[1]).x, 100.0 + 20 * PerPixel(),
                0.01);
}

TEST(FitRect, ASizeIsFittedWithoutEnlargingAndCentred) {
    // The box comes first, then the size. 400 by 100 is scaled by a quarter to 100 by 25, and a
    // size that fits is left alone. A zero width comes back unscaled even though 400 is taller
    // than the box. For 3 by 1000 the scale is 1/20, and a width of 0.15 becomes 0.
    EXPECT_EQ(FitSizeInside(100, 50, 400, 100), CSize(100, 25));
    EXPECT_EQ(FitSizeInside(100, 50, 80, 40), CSize(80, 40));
    EXPECT_EQ(FitSizeInside(100, 50, 0, 400), CSize(0, 400));
    EXPECT_EQ(FitSizeInside(100, 50, 3, 1000), CSize(0, 50));
    // The fitted 100 by 25 leaves 25 pixels of height. Half of that, cut to 12, goes above, so the
    // top is 10 + 12 = 22 and the bottom 47.
    EXPECT_EQ(FitRectCentered(CRect(10, 10, 110, 60), CSize(400, 100)), CRect(10, 22, 110, 47));
}

} // namespace
