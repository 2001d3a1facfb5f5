/*
 * Keeps a row of tabs in step with the design's sheets and hosts one child view for the current
 * sheet. A switch runs in a fixed order: build the creation context, let SelectSheet store the old
 * sheet and load the new one, replace the hosted view, then hand the page to the editor and that
 * view. SelectTab does this for callers, OnTabChanged for the user's choice and OnInitialUpdate
 * for the first display, while ShowCurrentSheet skips the store and load. The sheets themselves
 * live in the application data; a tab holds just its text and, in its item parameter, the class of
 * view to host.
 */
#include "app/TabCtrlView.h"

#include "app/MainFrame.h"
#include "app/SheetOperations.h"
#include "app/WaitDlg.h"
#include "document/ChildDoc.h"
#include "document/HostedSheetView.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTabCtrlView, CView)

BEGIN_MESSAGE_MAP(CTabCtrlView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_DRAWITEM()
ON_NOTIFY(TCN_SELCHANGE, CTabCtrlView::kTabsId, OnTabChanged)
END_MESSAGE_MAP()

namespace {

// The strip along the bottom that the tabs take; the hosted view keeps 2 pixels off the
// other edges.
constexpr int kTabStrip = 26;
constexpr int kViewMargin = 2;

CMainFrame* MainFrameOf(const CWnd* wnd) {
    return dynamic_cast<CMainFrame*>(wnd->GetParentFrame());
}

} // namespace

CTabCtrlView::CTabCtrlView() = default;

CTabCtrlView::~CTabCtrlView() {
    // Clears the frame's pointer so it does not outlive the view, but leaves it alone if another
    // view has registered since.
    if (CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        frame && frame->GetTabView() == this) {
        frame->SetTabView(nullptr);
    }
}

CString CTabCtrlView::TabText(const CString& name) {
    return name + "    ";
}

CVexaroDoc* CTabCtrlView::Design() const {
    return dynamic_cast<CVexaroDoc*>(GetDocument());
}

DocumentAppData* CTabCtrlView::Sheets() const {
    CVexaroDoc* doc = Design();
    return doc ? &doc->Host().AppData() : nullptr;
}

int CTabCtrlView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | TCS_OWNERDRAWFIXED | TCS_BOTTOM;
    m_pTabs = new CSheetTabCtrl(*this);
    if (!m_pTabs->Create(style, CRect(0, 0, 0, 0), this, kTabsId)) {
        delete m_pTabs;
        m_pTabs = nullptr;
        return -1;
    }
    if (CMainFrame* frame = MainFrameOf(this)) {
        frame->SetTabView(this);
    }
    return 0;
}

int CTabCtrlView::TabStripHeight() const {
    // Tabs drawn taller than the strip would lose the bottom of their names.
    CRect tab;
    // GetItemRect fails while there are no tabs, and the fixed height then applies. The control
    // gets one pixel less than the strip, hence the added one: a tab 30 high makes the strip 31
    // and the control 30.
    if (m_pTabs && m_pTabs->GetItemRect(0, &tab)) {
        return std::max(kTabStrip, tab.Height() + 1);
    }
    return kTabStrip;
}

CRect CTabCtrlView::SheetViewPlacement() const {
    CRect client;
    GetClientRect(&client);
    // In a client area of 400 by 300 with a strip of 26 this is (2, 2) to (398, 274). The tabs
    // start at 275, which leaves a one-pixel gap.
    return CRect(client.left + kViewMargin, client.top + kViewMargin, client.right - kViewMargin,
                 client.bottom - TabStripHeight());
}

void CTabCtrlView::LayOut() {
    CRect client;
    GetClientRect(&client);
    const int strip = TabStripHeight();
    if (m_pTabs) {
        m_pTabs->MoveWindow(0, client.bottom - strip + 1, client.Width(), strip - 1);
    }
    if (m_pSheetView && m_pSheetView->GetSafeHwnd()) {
        m_pSheetView->MoveWindow(SheetViewPlacement());
    }
}

void CTabCtrlView::OnSize(UINT, int, int) {
    LayOut();
}

void CTabCtrlView::OnDestroy() {
    // Done while this window still exists, since finding the parent frame and handing over the
    // active view depend on it.
    DestroySheetView();
    // The tabs' window goes with this one and takes the control with it.
    m_pTabs = nullptr;
    CView::OnDestroy();
}

void CTabCtrlView::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
    // The frame draws the sheet tabs, as it draws them for every sheet tab control it holds.
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                           reinterpret_cast<LPARAM>(lpDrawItemStruct));
    }
}

int CTabCtrlView::GetTabCount() const {
    return m_pTabs ? m_pTabs->GetItemCount() : 0;
}

CString CTabCtrlView::GetTabText(int index) const {
    // Text that does not fit the buffer is cut. The result includes the trailing blanks added by
    // TabText, so it is not the bare sheet name.
    char text[128] = {};
    TCITEM item{TCIF_TEXT, 0, 0, text, static_cast<int>(sizeof text), -1, 0};
    return m_pTabs && m_pTabs->GetItem(index, &item) ? CString(text) : CString();
}

// Reads back the class that InsertTabItem stored as the item's parameter. A bad index gives null,
// for which CreateSheetView hosts nothing.
CRuntimeClass* CTabCtrlView::GetTabViewClass(int index) const {
    TCITEM item{TCIF_PARAM, 0, 0, nullptr, 0, -1, 0};
    return m_pTabs && m_pTabs->GetItem(index, &item) ? reinterpret_cast<CRuntimeClass*>(item.lParam)
                                                     : nullptr;
}

void CTabCtrlView::SetTabName(int index, const CString& name) {
    if (!m_pTabs) {
        return;
    }
    CString text = TabText(name);
    // The mask names the text alone, so the view class in the item's parameter survives a
    // renaming.
    TCITEM item{TCIF_TEXT, 0, 0, text.GetBuffer(), 0, -1, 0};
    m_pTabs->SetItem(index, &item);
    text.ReleaseBuffer();
}

// Setting the selection from code sends no TCN_SELCHANGE, so callers must switch the sheet and the
// hosted view themselves.
void CTabCtrlView::SetTabSelection(int index) {
    if (m_pTabs) {
        m_pTabs->SetCurSel(index);
    }
}

// Adds the tab without choosing it or touching a sheet; -1 when there is no control or the
// insertion fails.
int CTabCtrlView::InsertTabItem(int index, const CString& name, CRuntimeClass* viewClass) {
    if (!m_pTabs) {
        return -1;
    }
    CString text = TabText(name);
    TCITEM item{
        TCIF_TEXT | TCIF_PARAM, 0, 0, text.GetBuffer(), 0, -1, reinterpret_cast<LPARAM>(viewClass)};
    const int at = static_cast<int>(m_pTabs->InsertItem(index, &item));
    text.ReleaseBuffer();
    // The strip's height is measured on the first tab, so the layout is redone once that tab
    // exists.
    if (GetTabCount() == 1) {
        LayOut();
    }
    return at;
}

void CTabCtrlView::MoveTab(int from, int to) {
    // Text and class have to be read before the item is deleted. As in MoveEntry, the target index
    // is the one after the removal, so the tabs and the sheet vectors end in the same order.
    const CString text = GetTabText(from);
    CRuntimeClass* viewClass = GetTabViewClass(from);
    if (from == to || !m_pTabs || !m_pTabs->DeleteItem(from)) {
        return;
    }
    // The text already carries the room for the mark.
    CString copy = text;
    TCITEM item{
        TCIF_TEXT | TCIF_PARAM, 0, 0, copy.GetBuffer(), 0, -1, reinterpret_cast<LPARAM>(viewClass)};
    m_pTabs->InsertItem(to, &item);
    copy.ReleaseBuffer();
}

// Meant for use after the sheet vectors and the document already agree; a second store or load is
// not needed then. Without a tab for the current sheet nothing changes.
void CTabCtrlView::ShowCurrentSheet() {
    DocumentAppData* app = Sheets();
    const int current = app ? app->currentSheet - 1 : -1;
    if (current < 0 || current >= GetTabCount()) {
        return;
    }
    SetTabSelection(current);
    CCreateContext context = MakeContext(current);
    CreateSheetView(&context);
    ShowPage(app->shownPageIndex);
}

// The sheet must already be in the application data at this index, because SelectTab ends in
// SelectSheet, which throws for an index past the sheets.
int CTabCtrlView::InsertTab(int index, const CString& name, CRuntimeClass* viewClass) {
    const int at = InsertTabItem(index, name, viewClass);
    if (at < 0) {
        return at;
    }
    // The sheet shown moved one place on: the label its view keeps goes with it, not to the
    // new sheet.
    if (HostedSheetView* hosted = GetHostedView(); hosted && at <= hosted->GetSheetIndex()) {
        hosted->SetSheetIndex(hosted->GetSheetIndex() + 1);
    }
    if (GetTabCount() > 1) {
        SelectTab(at);
    } else {
        SetTabSelection(at);
        // The sole tab goes through the notification handler, which keeps the modified flag; later
        // tabs go through SelectTab, which does not restore it.
        LRESULT result = 0;
        OnTabChanged(nullptr, &result);
    }
    return at;
}

// Removes the tab alone. The sheet data and the hosted view stay as they are.
void CTabCtrlView::DeleteTab(int index) {
    if (m_pTabs) {
        m_pTabs->DeleteItem(index);
    }
}

void CTabCtrlView::DeleteAllTabs() {
    if (m_pTabs) {
        m_pTabs->DeleteAllItems();
    }
}

CCreateContext CTabCtrlView::MakeContext(int index) {
    const int selected = GetCurSel();
    CCreateContext context;
    // The selected tab decides the class; the index counts only when nothing is selected.
    context.m_pNewViewClass = GetTabViewClass(selected >= 0 ? selected : index);
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = m_pSheetView;
    context.m_pCurrentFrame = GetParentFrame();
    return context;
}

void CTabCtrlView::ShowPage(int labelIndex) {
    CVexaroDoc* doc = Design();
    if (!doc || doc->GetPageCount() == 0) {
        return;
    }
    CVxPartsList* page = doc->PageOfLabel(labelIndex);
    if (!page) {
        page = doc->GetPage(0);
    }
    // The editor gets the page first, then the hosted view gets its sheet index, page and cell.
    // This has to follow CreateSheetView, or the page would go to the view about to be replaced.
    doc->Host().SetEditorPage(page, PageHandOver::anotherPage);
    if (HostedSheetView* hosted = GetHostedView()) {
        hosted->SetSheetIndex(doc->Host().AppData().currentSheet - 1);
        hosted->SetCurrentPage(page);
        hosted->ShowCurrentCell();
    }
}

void CTabCtrlView::SelectTab(int index) {
    CVexaroDoc* doc = Design();
    if (!doc) {
        return;
    }
    CCreateContext context = MakeContext(index);
    // Throws for a bad index before the tab selection or the hosted view has changed.
    SelectSheet(*doc, index, false);
    SetTabSelection(index);
    CreateSheetView(&context);
    ShowPage(doc->Host().AppData().shownPageIndex);
}

void CTabCtrlView::OnTabChanged(NMHDR*, LRESULT* pResult) {
    CVexaroDoc* doc = Design();
    // The control has already moved its selection when the notification arrives, while
    // currentSheet still names the old sheet, so SelectSheet stores the old pages in the right
    // place.
    const int index = GetCurSel();
    if (doc && index >= 0 && index < static_cast<int>(doc->Host().AppData().sheets.size())) {
        CCreateContext context = MakeContext(index);
        // Choosing a sheet to look at changes nothing of the design.
        SelectSheet(*doc, index, true);
        CreateSheetView(&context);
        ShowPage(doc->Host().AppData().shownPageIndex);
    }
    if (pResult) {
        *pResult = 0;
    }
}

void CTabCtrlView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    CMainFrame* frame = MainFrameOf(this);
    if (frame) {
        frame->SetTabView(this);
    }
    CVexaroDoc* doc = Design();
    DocumentAppData* app = Sheets();
    if (!doc || !app) {
        return;
    }
    if (!app->sheets.empty() && GetTabCount() == 0) {
        CWaitDlg wait(frame);
        wait.ShowMessage("ｼｰﾄを読込み中です."_sj);
        // Every tab first, then the sheet the design was left on, read once.
        CRuntimeClass* viewClass = GetHostedSheetViewClass();
        // InsertTab would select each new tab, loading a sheet and building a view every time.
        for (size_t i = 0; i < app->sheets.size(); ++i) {
            InsertTabItem(static_cast<int>(i), app->sheetNames[i], viewClass);
        }
        // The remembered index may not fit the tabs; the first sheet is shown then.
        const int shown = app->shownSheetIndex >= 0 && app->shownSheetIndex < GetTabCount()
                              ? app->shownSheetIndex
                              : 0;
        // SelectSheet resets the page to 0 when the shown index changes, so the remembered page is
        // kept here and put back afterwards.
        const int page = app->shownPageIndex;
        SetTabSelection(shown);
        CCreateContext context = MakeContext(shown);
        SelectSheet(*doc, shown, true);
        app->shownPageIndex = page;
        CreateSheetView(&context);
        ShowPage(page);
        wait.ShowMessage(CString());
    } else if (app->sheets.empty()) {
        doc->Host().InsertSheet(0, CString());
    }
    // Filling the view is not an edit, so the design starts out unmodified.
    doc->SetModifiedFlag(FALSE);
    if (frame) {
        frame->RefreshObjectList();
    }
}

HostedSheetView* CTabCtrlView::GetHostedView() const {
    return dynamic_cast<HostedSheetView*>(m_pSheetView);
}

void CTabCtrlView::DestroySheetView() {
    CView* old = m_pSheetView;
    // Cleared before the window goes, so that a command or layout arriving during destruction does
    // not reach the old view.
    m_pSheetView = nullptr;
    if (old && old->GetSafeHwnd()) {
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == old) {
            // Keeps the frame from holding an active view that is about to disappear.
            frame->SetActiveView(this, FALSE);
        }
        // The view deletes itself with its window, so there is no delete here.
        old->DestroyWindow();
    }
}

CView* CTabCtrlView::CreateSheetView(CCreateContext* pContext) {
    // Comes before the checks: a call that cannot make a new view still leaves none hosted, and
    // the member null.
    DestroySheetView();
    if (!pContext || !pContext->m_pNewViewClass || !GetSafeHwnd()) {
        return nullptr;
    }
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL;
    if (!view->Create(nullptr, nullptr, style, SheetViewPlacement(), this, 0, pContext)) {
        return nullptr; // a view deletes itself when its creation fails
    }
    // Set before the initial update, so code run from there already finds the hosted view.
    m_pSheetView = view;
    view->OnInitialUpdate();
    return view;
}

void CTabCtrlView::OnTabsButtonUp(CPoint point) {
    CFrameWnd* frame = GetParentFrame();
    if (frame && m_pSheetView) {
        // Runs for every release over the tabs, on the mark or not, so that the sheet view is the
        // active view again after a tab was used.
        frame->SetActiveView(m_pSheetView);
    }
    DocumentAppData* app = Sheets();
    if (!app) {
        return;
    }
    const int current = app->currentSheet - 1;
    if (current < 0 || current >= static_cast<int>(app->sheets.size())) {
        return;
    }
    CChildDoc& sheet = *app->sheets[static_cast<size_t>(current)];
    // The rectangle is compared with a point in the tab control's client coordinates, and the
    // control is also what gets repainted.
    if (!sheet.markRect.IsRectEmpty() && sheet.markRect.PtInRect(point)) {
        sheet.printMark = sheet.printMark ? 0 : 1;
        if (m_pTabs) {
            m_pTabs->InvalidateRect(&sheet.markRect, FALSE);
        }
    }
}

BOOL CTabCtrlView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pSheetView && m_pSheetView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTabCtrlView::OnPreparePrinting(CPrintInfo* pInfo) {
    // Without a hosted view, FALSE cancels the print job.
    return m_pSheetView ? m_pSheetView->OnPreparePrinting(pInfo) : FALSE;
}

void CTabCtrlView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (m_pSheetView) {
        m_pSheetView->OnBeginPrinting(pDC, pInfo);
    }
}

void CTabCtrlView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (m_pSheetView) {
        m_pSheetView->OnEndPrinting(pDC, pInfo);
    }
}
