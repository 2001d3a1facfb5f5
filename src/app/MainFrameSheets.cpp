// The main frame's view switch, its sheet commands and the drawing of the sheet tabs.
#include "app/MainFrame.h"
#include "app/SheetOperations.h"
#include "app/TabCtrlView.h"
#include "app/VexaroApp.h"
#include "dialogs/SheetAddDlg.h"
#include "dialogs/SheetCopyDlg.h"
#include "dialogs/SheetMoveDlg.h"
#include "dialogs/SheetRenameDlg.h"
#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/HostedSheetView.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TabCtrl.h"
#include "resources/ShellIds.h"
#include "view/VexaroView.h"

#include <algorithm>

namespace {

// Profile section in which WriteSheetViewChoice keeps the chosen view, as 1 for the sheet view and
// 0 for the layout view.
constexpr const char* kSettings = "Settings";
// Name for the stored state of the control bars. It is saved when the layout view is left, before
// the bars are hidden, and loaded when that view comes back, so both directions must use the same
// name.
constexpr const char* kBarState = "ToolbarInfo";

// Null both without an application object and without a current document, so callers need only one
// test.
CVexaroDoc* CurrentDesign() {
    CVexaroApp* app = GetVexaroApp();
    return app ? app->Sheets().document : nullptr;
}

// The page showing that label; the first page when the sheet has no such label.
CVxPartsList* PageAt(const CVexaroDoc& doc, int labelIndex) {
    // An empty design has no first page to fall back on, so the answer is null.
    if (doc.GetPageCount() == 0) {
        return nullptr;
    }
    CVxPartsList* page = doc.PageOfLabel(labelIndex);
    return page ? page : doc.GetPage(0);
}

// The sheets of the design when one more may be made; null without a design, and after telling
// the user when the design has as many sheets as it may.
const DocumentAppData* RoomForASheet(CWnd* owner) {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return nullptr;
    }
    const DocumentAppData& app = doc->Host().AppData();
    // Tested before a dialog opens, so that nobody is asked for the name and place of a sheet that
    // cannot be made.
    if (app.sheetCount >= DocumentAppData::kMaxSheets) {
        AfxShowMessageBox(owner, DocumentAppData::SheetLimitMessage(), AfxGetAppName(),
                          MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // This points into the host's own data and is no copy: what the caller reads through it
    // follows later changes to the sheets.
    return &app;
}

} // namespace

HostedSheetView* CMainFrame::GetSheetView() const {
    return m_pTabView ? m_pTabView->GetHostedView() : nullptr;
}

// Stores m_bSheetView as it stands, so the flag has to be set before the call.
void CMainFrame::WriteSheetViewChoice() {
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt(kSettings, "DisplaySheetFirst", m_bSheetView ? 1 : 0);
    }
}

// The page the layout view should show: the sheet view's current page, otherwise the page of label
// 0. It is null only when there is no page to be had.
CVxPartsList* CMainFrame::SheetViewPageOrFirst() const {
    if (const HostedSheetView* sheet = GetSheetView(); sheet && sheet->GetCurrentPage()) {
        return sheet->GetCurrentPage();
    }
    CVexaroDoc* doc = CurrentDesign();
    return doc ? PageAt(*doc, 0) : nullptr;
}

void CMainFrame::ShowSheetMenu() {
    auto menu = std::make_unique<CMenu>();
    // When the resource cannot be loaded, the frame keeps the menu it has.
    if (menu->LoadMenu(IDR_SHEETVIEW_MENU)) {
        // The frame gets the new menu before the member takes it over, because that assignment
        // destroys the sheet menu held until now, which the frame may still be using.
        SetMenu(menu.get());
        m_pSheetMenu = std::move(menu);
        DrawMenuBar();
    }
}

// Uses m_pTabView without a test, so a caller makes sure first that the tab view exists.
void CMainFrame::ShowTabView() {
    // The template switch finds the shown view by the active one, which is never the hosted
    // view: while that is active, the tab view is the one shown.
    if (GetActiveView() == m_pTabView->GetSheetView()) {
        SetActiveView(m_pTabView, FALSE);
    }
    SwitchTemplateView(RUNTIME_CLASS(CTabCtrlView));
}

// The order matters here: the state of the views is read first, the bars are saved and then
// hidden, editing in the layout view is ended, and only then do view and menu change. The label
// left behind is noted at the end, for OnViewLayout to compare with.
void CMainFrame::OnViewSheet() {
    // Read before the switch, since the last step must know whether the layout view was visible
    // when the command began.
    const bool editorShown =
        m_pLayoutView != nullptr && (m_pLayoutView->GetStyle() & WS_VISIBLE) != 0;
    // Asked again while it is shown, the bars are hidden already: saving them now would lose
    // the layout view's bars for good.
    const bool sheetViewShown = SheetViewActive();
    m_bSheetView = TRUE;
    WriteSheetViewChoice();
    if (!sheetViewShown) {
        SaveBarState(kBarState);
    }
    ShowControlBar(&m_wndEditBar, FALSE, FALSE);
    ShowControlBar(&m_wndDecoBar, FALSE, FALSE);
    ShowControlBar(&m_wndObjectList, FALSE, FALSE);
    if (m_pLayoutView) {
        // The undo steps do not outlive the visit to the sheet view.
        m_pLayoutView->GetEvent().ClearUndoRedo();
        m_pLayoutView->EndTextEditing();
        if (CVxPartsList* block = m_pLayoutView->GetCurrentBlock()) {
            block->Deselect(nullptr);
        }
        // Nothing can be selected in the sheet view: no part's place stays in the status bar.
        m_pLayoutView->SelectionChanged();
    }
    CVexaroDoc* doc = CurrentDesign();
    if (HostedSheetView* sheet = GetSheetView(); sheet && doc) {
        // The index was stored by OnViewLayout or InsertSheet. If no page has that label any more,
        // PageAt gives the first page.
        sheet->SetCurrentPage(PageAt(*doc, doc->Host().AppData().shownPageIndex));
    }
    // Without a tab view the choice is still stored and the bars are hidden; only the switch
    // itself is left out.
    if (!m_pTabView) {
        return;
    }
    ShowTabView();
    ShowSheetMenu();
    if (CView* hosted = m_pTabView->GetSheetView()) {
        SetActiveView(hosted);
    }
    // Noted last, after what showing the sheet view does to the design.
    if (editorShown && doc) {
        // editorShown is true only with a layout view, so the pointer needs no further test. Asked
        // again while the sheet view is shown, the command leaves the earlier note alone.
        m_labelLeft = EditorLabel::Of(*doc, m_pLayoutView->GetCurrentBlock());
    }
}

// Every active view other than the layout view counts, which takes in both the tab view and the
// view it hosts. With no active view the answer is false.
bool CMainFrame::SheetViewActive() {
    CView* active = GetActiveView();
    return active != nullptr && active != m_pLayoutView;
}

// The way back from OnViewSheet: bars, view and menu first, then the page to edit, and at the end
// the label from which the sheet view will start next time.
void CMainFrame::OnViewLayout() {
    m_bSheetView = FALSE;
    WriteSheetViewChoice();
    LoadBarState(kBarState);
    ShowControlBar(&m_wndObjectList, TRUE, FALSE);
    if (m_pTabView) {
        // Needed for the same reason as in ShowTabView: the template switch goes by the active
        // view, and that may be the hosted one.
        SetActiveView(m_pTabView, FALSE);
    }
    SwitchTemplateView(RUNTIME_CLASS(CVexaroView));
    // Released only after the switch, as the frame uses this menu while the sheet view is shown.
    m_pSheetMenu.reset();
    CVexaroDoc* doc = CurrentDesign();
    if (m_pLayoutView) {
        // Back to the label it left, unchanged, the editor stays where the user worked.
        CVxPartsList* page = SheetViewPageOrFirst();
        // Compares the label noted by OnViewSheet with the page about to be shown. If the user
        // chose another label in the sheet view, or the label changed meanwhile, the page is
        // handed over as a different one.
        const bool same = doc && m_labelLeft.IsSameUnchanged(EditorLabel::Of(*doc, page));
        m_pLayoutView->ShowBlock(page,
                                 same ? PageHandOver::sameLabelBack : PageHandOver::anotherPage);
        SetActiveView(m_pLayoutView);
    }
    // The note serves one return only; the next one compares with what OnViewSheet notes then.
    m_labelLeft = EditorLabel();
    // Loaded a second time so that the stored state has the last word, after the object list was
    // shown and the view was switched.
    LoadBarState(kBarState);
    RefreshObjectList();
    if (const HostedSheetView* sheet = GetSheetView(); sheet && doc) {
        // Kept as a label index, not as a page pointer, so PageAt can look the page up again when
        // the sheet view returns.
        doc->Host().AppData().shownPageIndex = sheet->GetLabelIndex();
    }
}

void CMainFrame::ToggleSheetView() {
    HostedSheetView* sheet = GetSheetView();
    // The view being left gives up its tool first: the hand tool in the sheet view, the current
    // tool in the layout view.
    if (m_bSheetView) {
        if (sheet) {
            sheet->EndHandTool();
        }
    } else if (m_pLayoutView) {
        m_pLayoutView->ResetToSelectTool();
    }
    // The command called below sets the flag to the same value again. Turning it early does no
    // harm, because OnViewSheet goes by the active view and not by this flag when it decides
    // whether the bars are to be saved.
    m_bSheetView = !m_bSheetView;
    if (m_bSheetView) {
        OnViewSheet();
    } else {
        OnViewLayout();
    }
}

// Same outcome as ToggleSheetView, but the flag is left for the called command to change.
void CMainFrame::OnChangeView() {
    if (m_bSheetView) {
        if (HostedSheetView* sheet = GetSheetView()) {
            sheet->EndHandTool();
        }
        OnViewLayout();
    } else {
        if (m_pLayoutView) {
            m_pLayoutView->ResetToSelectTool();
        }
        OnViewSheet();
    }
}

// Puts the sheet view on the screen again when it is the chosen view. Unlike OnViewSheet, it
// writes no choice to the profile, clears no undo steps and leaves the noted label as it is.
void CMainFrame::ReshowSheetView() {
    if (!m_bSheetView || !m_pTabView) {
        return;
    }
    CVexaroDoc* doc = CurrentDesign();
    if (HostedSheetView* sheet = GetSheetView(); sheet && doc) {
        sheet->SetCurrentPage(PageAt(*doc, doc->Host().AppData().shownPageIndex));
    }
    if (m_pLayoutView) {
        // The layout view follows to the same page although it is about to be hidden, so both
        // views stand on one label.
        m_pLayoutView->ShowBlock(SheetViewPageOrFirst(), PageHandOver::anotherPage);
    }
    // The bars belong to the layout view: the sheet view shows without them, and they come
    // back as they were.
    if (GetActiveView() == m_pLayoutView) {
        SaveBarState(kBarState);
    }
    ShowControlBar(&m_wndEditBar, FALSE, FALSE);
    ShowControlBar(&m_wndDecoBar, FALSE, FALSE);
    ShowControlBar(&m_wndObjectList, FALSE, FALSE);
    ShowTabView();
    ShowSheetMenu();
    if (CView* hosted = m_pTabView->GetSheetView()) {
        SetActiveView(hosted);
    }
}

// ---- Sheets ----

void CMainFrame::InsertSheet(int position, const CString& name) {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return;
    }
    // The host adds the tab, which makes the new sheet current.
    doc->Host().InsertSheet(position, name);
    DocumentAppData& app = doc->Host().AppData();
    // The position counts from 0 and is not checked here. The entry for the new sheet exists only
    // after the host's insertion, so this line cannot move above it.
    app.shownPageIndex = app.sheetViews[static_cast<size_t>(position)]->labelIndex;
    doc->SetModifiedFlag();
    if (CView* hosted = m_pTabView ? m_pTabView->GetSheetView() : nullptr) {
        hosted->Invalidate(TRUE);
    }
}

// The global function of the same name copies the sheet within the design, and this method adds
// the matching tab. For a new sheet, by contrast, the host adds the tab.
void CMainFrame::CopySheet(int position, const CString& name) {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return;
    }
    ::CopySheet(*doc, position, name);
    if (m_pTabView && m_pTabView->GetSafeHwnd()) {
        m_pTabView->InsertTab(position, name, GetHostedSheetViewClass());
    }
}

void CMainFrame::DeleteCurrentSheet() {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return;
    }
    DocumentAppData& app = doc->Host().AppData();
    // currentSheet counts from 1, the tabs and arrays from 0, so sheet 3 is tab 2. It is read
    // before the deletion, which can make another sheet current.
    const int deleted = app.currentSheet - 1;
    // Compared with the size afterwards: the tab is removed only if a sheet really went.
    const size_t before = app.sheets.size();
    // The label the sheet view shows belongs to the sheet that goes: it is kept nowhere.
    if (HostedSheetView* sheet = GetSheetView(); sheet && app.sheets.size() > 1) {
        sheet->SetSheetIndex(-1);
    }
    ::DeleteCurrentSheet(*doc);
    if (app.sheets.size() < before && m_pTabView && m_pTabView->GetSafeHwnd()) {
        // The tab goes before the current sheet is shown, so that tabs and sheets match one to one
        // again by then.
        m_pTabView->DeleteTab(deleted);
        m_pTabView->ShowCurrentSheet();
    }
}

void CMainFrame::MoveCurrentSheet(int position) {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return;
    }
    DocumentAppData& app = doc->Host().AppData();
    // Both places are read from currentSheet around the call, not taken from the argument, so the
    // tab goes where the sheet really ended up. With currentSheet 2 before and 4 after, the tab
    // moves from 1 to 3.
    const int from = app.currentSheet - 1;
    ::MoveCurrentSheet(*doc, position);
    const int to = app.currentSheet - 1;
    // The sheet view shows the sheet that moved: its label is kept with it.
    if (HostedSheetView* sheet = GetSheetView(); sheet && sheet->GetSheetIndex() == from) {
        sheet->SetSheetIndex(to);
    }
    if (to != from && m_pTabView && m_pTabView->GetSafeHwnd()) {
        m_pTabView->MoveTab(from, to);
        m_pTabView->ShowCurrentSheet();
    }
}

void CMainFrame::RenameCurrentSheet(const CString& name) {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return;
    }
    DocumentAppData& app = doc->Host().AppData();
    const int current = app.currentSheet - 1;
    // A currentSheet of 0 gives -1 here, so both ends are tested before the value serves as an
    // index.
    if (current < 0 || current >= static_cast<int>(app.sheetNames.size())) {
        return;
    }
    app.sheetNames[static_cast<size_t>(current)] = name;
    if (m_pTabView && m_pTabView->GetSafeHwnd()) {
        m_pTabView->SetTabName(current, name);
    }
    doc->SetModifiedFlag();
}

void CMainFrame::OnSheetAdd() {
    const DocumentAppData* sheets = RoomForASheet(this);
    if (!sheets) {
        return;
    }
    const DocumentAppData& app = *sheets;
    CSheetAddDlg dialog(this, app.sheetNames);
    dialog.m_strName = MakeSheetName("ｼｰﾄ"_sj, app.sheetNames);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    InsertSheet(dialog.m_nPosition, dialog.m_strName);
    // The hosted view becomes active only when the sheet view is the chosen one; a sheet added
    // from the layout view leaves that view active.
    if (m_bSheetView && m_pTabView && m_pTabView->GetSheetView()) {
        SetActiveView(m_pTabView->GetSheetView());
    }
}

void CMainFrame::OnSheetCopy() {
    const DocumentAppData* sheets = RoomForASheet(this);
    if (!sheets) {
        return;
    }
    const DocumentAppData& app = *sheets;
    const int current = app.currentSheet - 1;
    if (current < 0 || current >= static_cast<int>(app.sheetNames.size())) {
        return;
    }
    CSheetCopyDlg dialog(this, app.sheetNames);
    // For a sheet named A, the proposal starts from the Japanese for "copy of A". MakeSheetName
    // also gets the names in use.
    dialog.m_strName =
        MakeSheetName(app.sheetNames[static_cast<size_t>(current)] + "のｺﾋﾟｰ"_sj, app.sheetNames);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    CopySheet(dialog.m_nPosition, dialog.m_strName);
    if (m_pTabView && m_pTabView->GetSheetView()) {
        SetActiveView(m_pTabView->GetSheetView());
    }
}

void CMainFrame::OnUpdateSheetCopy(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bSheetView && CurrentDesign() != nullptr);
}

void CMainFrame::OnSheetMove() {
    CVexaroDoc* doc = CurrentDesign();
    // A single sheet has nowhere to move to.
    if (!doc || doc->Host().AppData().sheetCount < 2) {
        return;
    }
    const DocumentAppData& app = doc->Host().AppData();
    const int current = app.currentSheet - 1;
    if (current < 0 || current >= static_cast<int>(app.sheetNames.size())) {
        return;
    }
    CSheetMoveDlg dialog(this, app.sheetNames, current);
    // Both positions count from 0. Choosing the sheet's own place changes nothing, so the design
    // is left alone.
    if (dialog.DoModal() == IDOK && dialog.m_nPosition != current) {
        MoveCurrentSheet(dialog.m_nPosition);
    }
}

void CMainFrame::OnSheetRename() {
    CVexaroDoc* doc = CurrentDesign();
    if (!doc) {
        return;
    }
    const DocumentAppData& app = doc->Host().AppData();
    CSheetRenameDlg dialog(this, app.sheetNames, app.currentSheet - 1);
    if (dialog.DoModal() == IDOK) {
        RenameCurrentSheet(dialog.m_strName);
    }
}

// ---- The sheet tabs ----

void CMainFrame::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_TAB) {
        DrawSheetTab(*lpDrawItemStruct);
    }
    CSDIFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

// Draws one tab: the name first, then at its right end the box that shows the sheet's print mark.
// The box's rectangle is stored in the sheet's markRect on each drawing, so it holds the place
// last drawn.
void CMainFrame::DrawSheetTab(const DRAWITEMSTRUCT& item) {
    auto* tabs = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(item.hwndItem));
    CDC* dc = CDC::FromHandle(item.hDC);
    if (!tabs || !dc) {
        return;
    }
    // Room for 127 bytes of name and the closing zero.
    char buffer[128] = {};
    TCITEM tab{TCIF_TEXT, 0, 0, buffer, static_cast<int>(sizeof buffer), -1, 0};
    if (!tabs->GetItem(static_cast<int>(item.itemID), &tab)) {
        return;
    }
    const CString text(buffer);
    // The old font and background mode are put back at the end. A return added between here and
    // there would have to restore them too.
    CGdiObject* oldFont = dc->SelectStockObject(DEFAULT_GUI_FONT);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect textRect(item.rcItem);
    textRect.OffsetRect(0, -1);
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);

    // The name was padded with four spaces for the box; the box is as tall as the name.
    const CString name = text.Left(std::max(0, text.GetLength() - 4));
    int height = dc->GetTextExtent(name).cy;
    // An empty name may measure no height; a digit then stands in, so that the box keeps its usual
    // size.
    if (height <= 0) {
        height = dc->GetTextExtent("0").cy;
    }
    // With a name 14 high the side is 12. On a tab from 0 to 80 across and 0 to 20 down, the box
    // then spans 65 to 77 and 4 to 16.
    const int side = height - 2;
    const CRect itemRect(item.rcItem);
    CRect box(itemRect.right - 3 - side, itemRect.top + (itemRect.Height() - side) / 2,
              itemRect.right - 3, itemRect.top + (itemRect.Height() - side) / 2 + side);
    // The selected tab has its box 4 further left and 2 lower, which in that example gives 61 to
    // 73 and 6 to 18. This comes before the rectangle is stored, so markRect includes the shift.
    if (item.itemState & ODS_SELECTED) {
        box.OffsetRect(-4, 2);
    }

    CChildDoc* sheet = nullptr;
    if (CVexaroDoc* doc = CurrentDesign()) {
        DocumentAppData& app = doc->Host().AppData();
        // A tab without a sheet behind it still gets its box, but no mark, and no rectangle is
        // stored.
        if (item.itemID < app.sheets.size()) {
            sheet = app.sheets[item.itemID].get();
            sheet->markRect = box;
        }
    }

    // A sunken box: shadowed above and to the left, lit below and to the right.
    const int w = box.Width();
    const int h = box.Height();
    dc->FillSolidRect(box.left, box.top, w, 1, GetSysColor(COLOR_BTNSHADOW));
    dc->FillSolidRect(box.left, box.top, 1, h, GetSysColor(COLOR_BTNSHADOW));
    dc->FillSolidRect(box.left + 1, box.top + 1, w - 2, 1, GetSysColor(COLOR_3DDKSHADOW));
    dc->FillSolidRect(box.left + 1, box.top + 1, 1, h - 2, GetSysColor(COLOR_3DDKSHADOW));
    dc->FillSolidRect(box.left + 1, box.bottom - 2, w - 2, 1, GetSysColor(COLOR_3DLIGHT));
    dc->FillSolidRect(box.right - 2, box.top + 1, 1, h - 2, GetSysColor(COLOR_3DLIGHT));
    dc->FillSolidRect(box.left, box.bottom - 1, w, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->FillSolidRect(box.right - 1, box.top, 1, h, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The two rings drawn above take two pixels on each side, so a box of 12 has 8 by 8 left for
    // the inside.
    dc->FillSolidRect(box.left + 2, box.top + 2, w - 4, h - 4, GetSysColor(COLOR_WINDOW));

    if (sheet && sheet->printMark) {
        // The vertical offset of each column of the tick, growing downwards: two steps down, then
        // four up. With the centre at (71, 10), the columns start at (69, 8), reach their lowest
        // at (71, 10) and end at (75, 6), each one pixel wide and three high.
        static constexpr int kRise[7] = {0, 1, 2, 1, 0, -1, -2};
        const CPoint centre = box.CenterPoint();
        for (int k = 0; k < 7; ++k) {
            dc->FillSolidRect(centre.x - 2 + k, centre.y - 2 + kRise[k], 1, 3, RGB(0, 0, 0));
        }
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}
