#include "app/MainFrame.h"

#include "app/DisplayDepth.h"
#include "app/VexaroApp.h"
#include "app/WindowPlacementText.h"
#include "calendar/ScheduleDataArray.h"
#include "platform/base/CException.h"
#include "platform/gdi/CDC.h"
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
ON_CBN_SELCHANGE(IDC_FONT_NAME, OnFontNameSelected)
ON_CBN_DROPDOWN(IDC_FONT_NAME, OnFontNameDropDown)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnFontSizeSelected)
ON_UPDATE_COMMAND_UI(IDC_FONT_NAME, OnUpdateTextBarList)
ON_UPDATE_COMMAND_UI(IDC_FONT_SIZE, OnUpdateTextBarList)
END_MESSAGE_MAP()

namespace {

constexpr UINT kHotBarId = 0xE805;

constexpr const char* kSettings = "Settings";
constexpr const char* kPlacementKey = "WindowsPosition";
constexpr const char* kBarState = "ToolbarInfo";

const UINT kIndicators[] = {
    ID_SEPARATOR,          ID_INDICATOR_FORMS, ID_INDICATOR_SPARE,
    ID_INDICATOR_POSITION, ID_INDICATOR_ZOOM,  ID_INDICATOR_KANA,
    ID_INDICATOR_CAPS,     ID_INDICATOR_NUM,   ID_INDICATOR_SCRL,
};

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::LoadPlacement(WINDOWPLACEMENT& placement) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return FALSE;
    }
    const CString text = app->GetProfileString(kSettings, kPlacementKey, "");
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
    if (maximised && (saved.showCmd == SW_HIDE || saved.showCmd == SW_SHOWMINIMIZED ||
                      saved.showCmd == 7 /* minimised without activation */)) {
        saved.showCmd = SW_SHOWNORMAL;
    }
    return saved;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CSDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    CVexaroApp* app = GetVexaroApp();
    if (app) {
        m_bSheetView = app->GetProfileInt(kSettings, "DisplaySheetFirst", 0) != 0;
        m_bRulerAtCentre = app->GetProfileInt(kSettings, "DisplayRulerCenter", 1) != 0;
    }

    ApplyStartingPlacement();

    if (app) {
        if (CDC* dc = GetDC()) {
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
    TitleTextAndEditBars();
    LoadBarState(kBarState);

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

void CMainFrame::ApplyStartingPlacement() {
    WINDOWPLACEMENT placement{};
    if (LoadPlacement(placement)) {
        // A window saved minimised comes up in its normal place instead of as an icon.
        if (placement.showCmd != SW_SHOWMINIMIZED) {
            SetWindowPlacement(&placement);
        }
    } else {
        placement =
            DefaultPlacement(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN),
                             GetSystemMetrics(SM_CYMENU));
        SetWindowPlacement(&placement);
    }
    if (CVexaroApp* app = GetVexaroApp()) {
        app->m_placement = placement;
    }
}

void CMainFrame::LoadCurrentSchedule() {
    CVexaroApp* app = GetVexaroApp();
    if (!app) {
        return;
    }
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

void CMainFrame::OnClose() {
    // In the sheet view the bars are hidden, and their state was saved when it was switched to.
    // What is shown decides, not the view the program was asked to start with.
    CView* active = GetActiveView();
    const bool sheetViewShown = m_bSheetView && active != nullptr && active != m_pLayoutView;
    if (!sheetViewShown) {
        SaveBarState(kBarState);
    }
    WINDOWPLACEMENT placement{};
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
    if (m_schedule) {
        m_schedule->RemoveAll();
    }
    CSDIFrameWnd::OnDestroy();
}
