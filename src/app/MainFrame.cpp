/*
 * Builds the main window and routes commands between its bars, the block editor view and the sheet
 * view. OnCreate makes the bars, restores their saved state and places the window; OnClose writes
 * both back under the same settings keys. The frame registers itself as recent-fonts host and
 * object list bar, and withdraws when it goes. Zoom commands first ask GetZoomTarget which view
 * should take them. Block changes reach the object list through the frame, and choices made in the
 * list come back through it to the layout view, which may be null.
 */
#include "app/MainFrame.h"

#include "app/DisplayDepth.h"
#include "app/SheetOperations.h"
#include "app/TabCtrlView.h"
#include "app/VexaroApp.h"
#include "app/WindowPlacementText.h"
#include "calendar/ScheduleDataArray.h"
#include "controls/ColourTable.h"
#include "document/HostedSheetView.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/HotBarResources.h"
#include "resources/ShellIds.h"
#include "resources/ToolBarResources.h"
#include "view/VexaroView.h"

IMPLEMENT_DYNCREATE(CMainFrame, CSDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CSDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_DROPFILES()
ON_COMMAND(ID_ENVIRONMENT, OnEnvironment)
ON_COMMAND(ID_SCHEDULE, OnSchedule)
ON_COMMAND(ID_TWAIN_SOURCE, OnTwainSource)
ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
ON_COMMAND(ID_HELP, OnHelp)
ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_COMMAND_RANGE(ID_ZOOM_PRESET_FIRST, ID_ZOOM_PRESET_LAST, OnZoomPreset)
ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_PRESET_FIRST, ID_ZOOM_PRESET_LAST, OnUpdateZoomPreset)
ON_COMMAND_RANGE(ID_ZOOM_FIT_WIDTH, ID_ZOOM_FIT_ALL, OnZoomFit)
ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_FIT_WIDTH, ID_ZOOM_FIT_ALL, OnUpdateZoomFit)
ON_COMMAND(ID_SHEET_DELETE, OnSheetDelete)
ON_UPDATE_COMMAND_UI(ID_SHEET_DELETE, OnUpdateSheetDelete)
ON_UPDATE_COMMAND_UI(ID_SHEET_MOVE, OnUpdateSheetDelete)
ON_COMMAND(ID_SHEET_ADD, OnSheetAdd)
ON_COMMAND(ID_SHEET_COPY, OnSheetCopy)
ON_UPDATE_COMMAND_UI(ID_SHEET_COPY, OnUpdateSheetCopy)
ON_COMMAND(ID_SHEET_MOVE, OnSheetMove)
ON_COMMAND(ID_SHEET_RENAME, OnSheetRename)
ON_COMMAND(ID_VIEW_LAYOUT, OnViewLayout)
ON_COMMAND(ID_VIEW_SHEET, OnViewSheet)
ON_COMMAND(ID_CHANGE_VIEW, OnChangeView)
ON_COMMAND(ID_PAPER_CHANGE, OnPaperChange)
ON_WM_DRAWITEM()
ON_COMMAND(ID_VIEW_OBJECT_LIST, OnViewObjectList)
ON_UPDATE_COMMAND_UI(ID_VIEW_OBJECT_LIST, OnUpdateViewObjectList)
ON_COMMAND(ID_RULER_CENTRE, OnRulerCentre)
ON_UPDATE_COMMAND_UI(ID_RULER_CENTRE, OnUpdateRulerCentre)
ON_CBN_SELCHANGE(IDC_FONT_NAME, OnFontNameSelected)
ON_CBN_DROPDOWN(IDC_FONT_NAME, OnFontNameDropDown)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnFontSizeSelected)
ON_UPDATE_COMMAND_UI(IDC_FONT_NAME, OnUpdateTextBarList)
ON_UPDATE_COMMAND_UI(IDC_FONT_SIZE, OnUpdateTextBarList)
ON_COMMAND(IDOK, OnTextBarEnter)
ON_BN_CLICKED(IDC_TEXT_COLOR, OnTextColor)
ON_BN_CLICKED(IDC_LINE_COLOR, OnLineColor)
ON_BN_CLICKED(IDC_FILL_COLOR, OnFillColor)
ON_UPDATE_COMMAND_UI(IDC_TEXT_COLOR, OnUpdateTextBarList)
ON_UPDATE_COMMAND_UI(IDC_LINE_COLOR, OnUpdateTextBarList)
ON_UPDATE_COMMAND_UI(IDC_FILL_COLOR, OnUpdateTextBarList)
ON_WM_FONTCHANGE()
ON_COMMAND(ID_LOCK_KEY, OnCtrlL)
END_MESSAGE_MAP()

namespace {

constexpr UINT kHotBarId = 0xE805;
constexpr UINT kObjectListId = 119;
constexpr UINT kHorzRulerId = 127;
constexpr UINT kVertRulerId = 128;

// Reading and writing share these names; changing one drops what users have already stored under
// it.
constexpr const char* kSettings = "Settings";
constexpr const char* kPlacementKey = "WindowsPosition";
constexpr const char* kBarState = "ToolbarInfo";

// A pane's place in this array is the index that SetPaneText and GetPaneText take, so reordering
// the entries redirects their callers.
const UINT kIndicators[] = {
    ID_SEPARATOR,          ID_INDICATOR_FORMS, ID_INDICATOR_SPARE,
    ID_INDICATOR_POSITION, ID_INDICATOR_ZOOM,  ID_INDICATOR_KANA,
    ID_INDICATOR_CAPS,     ID_INDICATOR_NUM,   ID_INDICATOR_SCRL,
};

} // namespace

CMainFrame::CMainFrame() {
    SetRecentFontsHost(this);
}

CMainFrame::~CMainFrame() {
    // Withdraws only its own registration, so that a host installed since then stays in place.
    if (GetRecentFontsHost() == this) {
        SetRecentFontsHost(nullptr);
    }
}

BOOL CMainFrame::LoadPlacement(WINDOWPLACEMENT& placement) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return FALSE;
    }
    const CString text = app->GetProfileString(kSettings, kPlacementKey, "");
    // The caller may use the placement only after TRUE; StartingPlacement replaces it whole
    // otherwise.
    return !text.IsEmpty() && ParsePlacementText(text, placement);
}

void CMainFrame::SavePlacement(const WINDOWPLACEMENT& placement) {
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kSettings, kPlacementKey, FormatPlacementText(placement));
    }
}

WINDOWPLACEMENT CMainFrame::PlacementToSave(const WINDOWPLACEMENT& placement, BOOL maximised) {
    WINDOWPLACEMENT saved = placement;
    saved.flags = 0;
    // A maximised frame with showCmd SW_SHOWMINIMIZED is saved as SW_SHOWNORMAL. Without the
    // maximised flag the minimised state is kept, and StartingPlacement deals with it at the next
    // start.
    if (maximised && (saved.showCmd == SW_HIDE || saved.showCmd == SW_SHOWMINIMIZED ||
                      saved.showCmd == 7 /* minimised without activation */)) {
        saved.showCmd = SW_SHOWNORMAL;
    }
    return saved;
}

// Returning -1 makes the window's creation fail. The bars must exist before their titles, their
// saved state and the final placement are applied, so the order of the steps matters.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CSDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    CVexaroApp* app = GetVexaroApp();
    if (app) {
        m_bSheetView = app->GetProfileInt(kSettings, "DisplaySheetFirst", 0) != 0;
        m_bRulerAtCentre = app->GetProfileInt(kSettings, "DisplayRulerCenter", 1) != 0;
    }

    // The frame takes its starting size hidden and shows once, when its bars are in place: shown
    // any earlier, every bar placed would lay the whole window out and size its views again.
    const std::optional<WINDOWPLACEMENT> placement = StartingPlacement();
    if (placement) {
        PlaceFrame(*placement, SW_HIDE);
    }
    ResetColourTable();
    LoadColourTable(nullptr);

    if (app) {
        if (CDC* dc = GetDC()) {
            // The installed fonts are listed against the window's own device context, which is
            // released straight afterwards.
            app->Sheets().installedFonts.Enumerate(*dc);
            ReleaseDC(dc);
        }
    }

    if (!m_wndHotBar.Create(this, IDD_HOTBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS,
                            kHotBarId) ||
        !m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        return -1;
    }
    // A frame without its text and edit bars would lack half its commands: fail instead.
    if (!CreateTextAndEditBars()) {
        return -1;
    }
    DragAcceptFiles(TRUE);
    // The object list docks at the right: its stored style turned from the top to the right.
    const DWORD listStyle =
        (m_objectListStyle & ~(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLOATING)) |
        CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
    if (!m_wndObjectList.Create(this, CPartsDlgBar::kTemplateId, listStyle, kObjectListId)) {
        return -1;
    }
    TitleTextAndEditBars();
    m_wndObjectList.SetWindowText("オブジェクトリスト"_sj);
    // Links both directions: the list reports the user's choices to the frame as its owner, and
    // SetObjectListBar lets block changes reach the list through the frame.
    m_wndObjectList.SetOwnerSide(this);
    SetObjectListBar(this);
    // The rulers go inside the other bars, next to the editing area.
    if (!m_wndHorzRuler.Create(this, WS_CHILD | CBRS_HIDE_INPLACE | CBRS_TOP, kHorzRulerId) ||
        !m_wndVertRuler.Create(this, WS_CHILD | CBRS_HIDE_INPLACE | CBRS_LEFT, kVertRulerId)) {
        return -1;
    }
    // DrawRulerMark tests this flag, so it must agree with the two calls that show the rulers.
    m_bRulersShown = TRUE;
    ShowControlBar(&m_wndHorzRuler, m_bRulersShown, FALSE);
    ShowControlBar(&m_wndVertRuler, m_bRulersShown, FALSE);
    // Comes after the last bar is created, because saved state can only be given to bars that
    // exist. It also follows the ruler calls, so a stored layout has the last word over them.
    LoadBarState(kBarState);
    // Without a placement, which means the frame was saved minimised, neither PlaceFrame call runs
    // and the normal showing of the window decides.
    if (placement) {
        PlaceFrame(*placement, placement->showCmd);
    }

    // Too few colours only brings up a message; the frame is still created.
    if (!ScreenHasEnoughColours()) {
        CString text;
        text.LoadString(IDS_NEEDS_16BIT_COLOUR);
        AfxShowMessageBox(this, text, AfxGetAppName(), MB_OK | MB_ICONERROR);
    }
    LoadCurrentSchedule();
    return 0;
}

BOOL CMainFrame::CreateTextAndEditBars() {
    constexpr UINT kDecoBarId = 123;
    constexpr UINT kEditBarId = 132;
    constexpr DWORD kBarStyle =
        WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC;
    // The edit bar is attempted only once the text bar has succeeded, and either failure makes
    // OnCreate give up.
    return m_wndDecoBar.Create(this, IDD_DECOBAR, kBarStyle | CBRS_TOP, kDecoBarId) &&
           m_wndEditBar.Create(this, IDD_EDITBAR, kBarStyle | CBRS_LEFT, kEditBarId);
}

void CMainFrame::TitleTextAndEditBars() {
    constexpr DWORD kExtraStyle = 0x0800;
    CString title;
    title.LoadString(IDS_TEXT_BAR_TITLE);
    m_wndDecoBar.SetWindowText(title);
    title.LoadString(IDS_EDIT_BAR_TITLE);
    m_wndEditBar.SetWindowText(title);
    m_wndDecoBar.ModifyStyle(0, kExtraStyle);
    m_wndEditBar.ModifyStyle(0, kExtraStyle);
}

std::optional<WINDOWPLACEMENT> CMainFrame::StartingPlacement() {
    WINDOWPLACEMENT placement{};
    // An absent or unreadable setting ends here as well, so a first run gets a default derived
    // from the full-screen client size and the menu height.
    if (!LoadPlacement(placement)) {
        placement =
            DefaultPlacement(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN),
                             GetSystemMetrics(SM_CYMENU));
    }
    // Stored before the minimised test below, so the application holds the placement even when
    // none is returned to be applied.
    if (CVexaroApp* app = GetVexaroApp()) {
        app->m_placement = placement;
    }
    // A window saved minimised comes up in its normal place instead of as an icon.
    if (placement.showCmd == SW_SHOWMINIMIZED) {
        return std::nullopt;
    }
    return placement;
}

// The placement is taken by value, so setting showCmd leaves the caller's copy alone. OnCreate
// relies on this: it passes SW_HIDE first and later the saved showCmd from the same object.
void CMainFrame::PlaceFrame(WINDOWPLACEMENT placement, UINT showCmd) {
    // A run that shows no window (a print from the command line) places the frame hidden.
    const CWinApp* app = AfxGetApp();
    placement.showCmd =
        app != nullptr && app->m_nCmdShow == SW_HIDE ? static_cast<UINT>(SW_HIDE) : showCmd;
    SetWindowPlacement(&placement);
}

void CMainFrame::LoadCurrentSchedule() {
    CVexaroApp* app = GetVexaroApp();
    if (!app) {
        return;
    }
    // The schedule object exists before loading starts, so GetSchedule has something to return
    // even if the load fails.
    m_schedule = std::make_unique<CScheduleDataArray>(app->m_strSettingsFolder);
    const CString name =
        app->GetProfileString(kScheduleSection, kScheduleNameKey, DefaultScheduleName());
    try {
        m_schedule->Load(name);
    } catch (const CException&) {
        // A damaged schedule file leaves the schedule empty; calendars then mark no days.
        m_schedule->RemoveAll();
    }
}

void CMainFrame::AddRecentFont(const CString& name) {
    // Trimmed before the addition, so the list may hold one more than this.
    constexpr INT_PTR kKept = 10;
    // With 11 names stored, the oldest one is removed and the new one makes 11 again. A name found
    // among those left keeps its place instead of moving to the end.
    if (m_recentFonts.GetSize() > kKept) {
        m_recentFonts.RemoveAt(0, m_recentFonts.GetSize() - kKept);
    }
    for (INT_PTR i = 0; i < m_recentFonts.GetSize(); ++i) {
        if (m_recentFonts[i] == name) {
            return;
        }
    }
    m_recentFonts.Add(name);
}

void CMainFrame::AddRecentFontName(const CString& name) {
    if (!name.IsEmpty()) {
        AddRecentFont(name);
    }
}

void CMainFrame::SetPaneText(int nIndex, const CString& text) {
    // Text for a status bar that has no window yet, or for an index outside its panes, is dropped
    // silently.
    if (m_wndStatusBar.GetWidget() && nIndex >= 0 && nIndex < m_wndStatusBar.GetCount()) {
        m_wndStatusBar.SetPaneText(nIndex, text);
    }
}

CString CMainFrame::GetPaneText(int nIndex) const {
    if (m_wndStatusBar.GetWidget() && nIndex >= 0 && nIndex < m_wndStatusBar.GetCount()) {
        return m_wndStatusBar.GetPaneText(nIndex);
    }
    return CString();
}

CVexaroView* CMainFrame::GetZoomTarget() const {
    // The sheet view takes the zoom only when it is both chosen and present. If it is chosen but
    // no tab hosts a view, the layout view still answers, and that may be null too.
    return m_bSheetView && GetSheetView() ? nullptr : m_pLayoutView;
}

void CMainFrame::OnZoomPreset(UINT nID) {
    // The message map passes only ids within the preset range, so the subtraction starts at 0 for
    // the first preset. The table must have an entry for each id in that range, in id order.
    const double entry = CVexaroView::kZoomTable[nID - ID_ZOOM_PRESET_FIRST];
    if (CVexaroView* view = GetZoomTarget()) {
        view->SetZoomPreset(nID);
    } else if (HostedSheetView* sheet = GetSheetView()) {
        sheet->SetZoom(zoomFixed, entry);
    }
}

void CMainFrame::OnUpdateZoomPreset(CCmdUI* pCmdUI) {
    const double entry = CVexaroView::kZoomTable[pCmdUI->m_nID - ID_ZOOM_PRESET_FIRST];
    const CVexaroView* view = GetZoomTarget();
    const HostedSheetView* sheet = view ? nullptr : GetSheetView();
    pCmdUI->Enable(view != nullptr || sheet != nullptr);
    // The comparison is exact: a fixed zoom that equals no table entry leaves the presets
    // unchecked, and so does a fit mode.
    pCmdUI->SetCheck(
        (view && view->GetZoomMode() == zoomFixed && view->GetStoredZoom() == entry) ||
        (sheet && sheet->GetZoomMode() == zoomFixed && sheet->GetZoomPercent() == entry));
}

void CMainFrame::OnZoomFit(UINT nID) {
    // Fit modes must follow the order of their command ids: ID_ZOOM_FIT_WIDTH gives zoomFitWidth,
    // the next id the next mode. The sheet view receives the mode as a number, while the layout
    // view has a method for each.
    const int mode = static_cast<int>(nID - ID_ZOOM_FIT_WIDTH) + zoomFitWidth;
    CVexaroView* view = GetZoomTarget();
    if (!view) {
        if (HostedSheetView* sheet = GetSheetView()) {
            sheet->SetZoom(mode, sheet->GetZoomPercent());
        }
        return;
    }
    switch (nID) {
    case ID_ZOOM_FIT_WIDTH:
        view->ZoomFitWidth();
        break;
    case ID_ZOOM_FIT_HEIGHT:
        view->ZoomFitHeight();
        break;
    default:
        view->ZoomFitAll();
        break;
    }
}

void CMainFrame::OnUpdateZoomFit(CCmdUI* pCmdUI) {
    const CVexaroView* view = GetZoomTarget();
    const HostedSheetView* sheet = view ? nullptr : GetSheetView();
    pCmdUI->Enable(view != nullptr || sheet != nullptr);
    // Counts from 1 where OnZoomFit counts from zoomFitWidth, so the check marks rely on that
    // constant being 1.
    const int mode = static_cast<int>(pCmdUI->m_nID - ID_ZOOM_FIT_WIDTH) + 1;
    pCmdUI->SetCheck((view && view->GetZoomMode() == mode) ||
                     (sheet && sheet->GetZoomMode() == mode));
}

void CMainFrame::OnSheetDelete() {
    CVexaroApp* app = GetVexaroApp();
    // The last remaining sheet cannot be deleted. The handler tests this itself, beyond the
    // disabled menu entry, and also needs a current sheet, since the index below would otherwise
    // go negative.
    if (!app || !app->Sheets().document || app->Sheets().sheetCount < 2 ||
        app->Sheets().currentSheet < 1) {
        return;
    }
    DocumentAppData& sheets = app->Sheets();
    // Sheet numbers start at 1 and the names at 0, so current sheet 3 reads sheetNames[2].
    const CString& name = sheets.sheetNames[static_cast<size_t>(sheets.currentSheet - 1)];
    if (AfxShowMessageBox(this, name + "を削除します。\nよろしいですか？"_sj, AfxGetAppName(),
                          MB_YESNO | MB_ICONQUESTION) == IDYES) {
        DeleteCurrentSheet();
    }
}

// The move command shares this handler: moving needs a second sheet just as deleting does.
void CMainFrame::OnUpdateSheetDelete(CCmdUI* pCmdUI) {
    CVexaroApp* app = GetVexaroApp();
    pCmdUI->Enable(app && app->Sheets().document && app->Sheets().sheetCount > 1);
}

void CMainFrame::AddToObjectList(CVxParts* part, int select, int redraw) {
    m_wndObjectList.AddPart(part, select, redraw);
}

int CMainFrame::PurgeObjectList(CVxParts* part, int purge) {
    return m_wndObjectList.RemovePart(part, purge);
}

void CMainFrame::RefreshObjectList() {
    // With no layout view or no current block, the list is given null instead of a block.
    m_wndObjectList.FillFromPartsList(ShownBlock());
}

void CMainFrame::ObjectListToFront(CVxParts* part) {
    m_wndObjectList.BringToFront(part);
}

void CMainFrame::ObjectListForward(CVxParts* part) {
    m_wndObjectList.BringForward(part);
}

void CMainFrame::ObjectListBackward(CVxParts* part) {
    m_wndObjectList.SendBackward(part);
}

void CMainFrame::ObjectListToBack(CVxParts* part) {
    m_wndObjectList.SendToBack(part);
}

void CMainFrame::ReplaceInObjectList(CVxParts* old, CVxParts* replacement) {
    // The list takes the new part first and the old one second, the reverse of this method's
    // parameters.
    m_wndObjectList.ReplacePart(replacement, old);
}

void CMainFrame::SyncObjectListSelection(CVxPartsList* page) {
    m_wndObjectList.SyncSelection(page);
}

void CMainFrame::ShowPart(CVxParts* part, bool show) {
    // The part's state changes before anything is invalidated, so the repaint already shows the
    // new visibility.
    part->SetVisible(show ? 1 : 0);
    if (m_pLayoutView) {
        part->Invalidate(&m_pLayoutView->GetEvent(), TRUE);
        m_pLayoutView->Invalidate(TRUE);
    }
}

void CMainFrame::SelectPart(CVxParts* part, bool select) {
    CVxPartsList* block = m_pLayoutView ? m_pLayoutView->GetCurrentBlock() : nullptr;
    // A block can only come from a layout view, so past this test m_pLayoutView is known not to be
    // null.
    if (!block) {
        return;
    }
    // Selecting a part that is already selected counts as no change and causes no repaint. The
    // status and the text bar are refreshed in either case.
    const bool changed =
        select ? (!block->IsSelected(part) && block->Select(part, 0)) : block->Deselect(part);
    if (changed) {
        m_pLayoutView->Invalidate(FALSE);
    }
    // The list is where the choice was made: it shows it already.
    m_pLayoutView->UpdateSelectionStatus();
    UpdateTextBar();
}

// Unlike the property command, which needs exactly one part selected, the list edits the first
// part of the selection it has just added to.
void CMainFrame::OpenPartProperties(CVxParts* part) {
    SelectPart(part, true);
    CVxPartsList* block = m_pLayoutView ? m_pLayoutView->GetCurrentBlock() : nullptr;
    // The selection can still be empty if the block did not accept the part, and GetHead needs at
    // least one entry.
    if (block && !block->GetSelection().IsEmpty()) {
        m_pLayoutView->EditPartProperties(block->GetSelection().GetHead());
    }
}

void CMainFrame::ReorderParts(const std::vector<CVxParts*>& order) {
    if (m_pLayoutView) {
        m_pLayoutView->ReorderParts(order);
    }
}

void CMainFrame::PostViewCommand(UINT nID) {
    if (m_pLayoutView) {
        // Posted, not sent, so the command runs from the message loop after the list's own handler
        // has returned.
        m_pLayoutView->PostMessage(WM_COMMAND, nID, 0);
    }
}

CVxPartsList* CMainFrame::ShownBlock() {
    return m_pLayoutView ? m_pLayoutView->GetCurrentBlock() : nullptr;
}

void CMainFrame::OnViewObjectList() {
    ShowControlBar(&m_wndObjectList, !m_wndObjectList.IsVisible(), FALSE);
}

void CMainFrame::OnUpdateViewObjectList(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndObjectList.IsVisible());
}

void CMainFrame::OnRulerCentre() {
    m_bRulerAtCentre = !m_bRulerAtCentre;
    if (CWinApp* app = AfxGetApp()) {
        // Written at once, not at close; OnCreate reads it back and takes 1 when nothing is
        // stored.
        app->WriteProfileInt(kSettings, "DisplayRulerCenter", m_bRulerAtCentre ? 1 : 0);
    }
    // Both rulers recompute their scale before they are redrawn, and the layout view follows
    // because its drawing is invalidated too.
    for (const bool horizontal : {true, false}) {
        Ruler(horizontal).UpdateScale();
        Ruler(horizontal).Invalidate(TRUE);
    }
    if (m_pLayoutView) {
        m_pLayoutView->Invalidate(TRUE);
        // The selection's place is counted from the new origin at once.
        m_pLayoutView->UpdateSelectionStatus();
    }
}

void CMainFrame::DrawRulerMark(bool horizontal, int at) {
    if (m_bRulersShown) {
        Ruler(horizontal).DrawCursorMark(at);
    }
}

void CMainFrame::OnUpdateRulerCentre(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bRulerAtCentre);
}

void CMainFrame::OnClose() {
    // What is shown decides, not the view the program was asked to start with.
    if (!m_bSheetView || !SheetViewActive()) {
        SaveBarState(kBarState);
    }
    WINDOWPLACEMENT placement{};
    // Must run before the base handler, which can destroy the window. If the base handler leaves
    // the frame open instead, the settings written here stay written.
    if (GetWindowPlacement(&placement)) {
        SavePlacement(PlacementToSave(placement, IsZoomed()));
    }
    // The guides stay with the layout view while the sheet view is shown.
    if (m_pLayoutView) {
        m_pLayoutView->SaveGuideLines();
    }
    CSDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() {
    // The object list is about to be destroyed with the frame, so block changes must stop reaching
    // it first.
    if (GetObjectListBar() == this) {
        SetObjectListBar(nullptr);
    }
    if (m_schedule) {
        // Only the contents go here; the object itself lives until the frame is destructed, so
        // GetSchedule stays usable in between.
        m_schedule->RemoveAll();
    }
    CSDIFrameWnd::OnDestroy();
}

namespace {

// Dropped files with these endings become pictures; any other file is opened as a design.
bool IsPictureFileName(const CString& path) {
    // Compares the last four characters in upper case: "photo.jpg" gives ".JPG" and matches, while
    // "photo.jpeg" gives "JPEG" and is opened as a design.
    CString tail = path.GetLength() > 4 ? path.Right(4) : path;
    tail.MakeUpper();
    for (const char* ending : {".JPG", ".GIF", ".BMP", ".PNG", ".TIF", ".PCD", ".WMF", ".EMF"}) {
        if (tail == ending) {
            return true;
        }
    }
    return false;
}

} // namespace

void CMainFrame::OnDropFiles(HDROP hDropInfo) {
    // Null when another kind of view is active; pictures are then handed to the application like
    // any other file.
    auto* view = dynamic_cast<CVexaroView*>(GetActiveView());
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    if (view != nullptr) {
        ActivateFrame();
    }
    // Shift is read once before the loop, so letting go of it midway does not split one drop
    // between background and parts.
    const bool background = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminating null, hence the extra character: a path of 12
        // needs a buffer of 13.
        const UINT length = DragQueryFile(hDropInfo, i, nullptr, 0);
        std::string buffer(length + 1, '\0');
        DragQueryFile(hDropInfo, i, buffer.data(), length + 1);
        const CString path(buffer.c_str());
        if (view != nullptr && IsPictureFileName(path)) {
            if (background) {
                view->DropBackgroundImage(path);
            } else {
                view->DropPictureFile(path);
            }
        } else if (CWinApp* app = AfxGetApp()) {
            app->OpenDocumentFile(path.c_str());
        }
    }
    // Frees the memory behind the drop handle, so it comes after the last name has been read.
    DragFinish(hDropInfo);
}
