/*
 * Hosts the design page and the template page, or the template page alone, in a resizable dialog
 * with a thumbnail size slider. The pages read the shared size from m_nThumbWidth and
 * m_nThumbHeight, report their selection count through EnableOkButton, and close the sheet
 * themselves when OK is forwarded to them. Slider position, active page and window placement come
 * from the user profile under a common key prefix.
 */
#include "browser/ViewerFileOpenSheet.h"

#include "platform/base/Profile.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"

IMPLEMENT_DYNAMIC(CViewerFileOpenSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CViewerFileOpenSheet, CPropertySheet)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewerSection = "Viewer";

} // namespace

CViewerFileOpenSheet::CViewerFileOpenSheet(UINT nIDCaption, CWnd* pParentWnd, int templatesOnly)
    : CPropertySheet(nIDCaption, pParentWnd, static_cast<UINT>(templatesOnly)),
      m_nIDCaption(nIDCaption), m_nTemplatesOnly(templatesOnly) {
    RegisterBrowserResources();
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    if (!templatesOnly) {
        AddPage(&m_filePage);
    }
    AddPage(&m_templatePage);
    m_nSliderPos =
        GetUserProfile().GetProfileInt(kViewerSection, GetKeyPrefix() + "ThumbSizePos", 50);
    // Computed before any page window exists, because the file page reads these sizes while it
    // initializes.
    UpdateThumbnailSize();
}

CViewerFileOpenSheet::~CViewerFileOpenSheet() {
    DestroyWindow();
}

void CViewerFileOpenSheet::UpdateThumbnailSize() {
    const int edge = ThumbnailEdgeFromSlider(m_nSliderPos);
    m_nThumbWidth = edge;
    m_nThumbHeight = edge;
}

BOOL CViewerFileOpenSheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    LayoutSizeControls();
    constexpr DWORD kRightTop = CArrangeItem::kRight | CArrangeItem::kTop;
    m_layout.arrange.AddItem(GetDlgItem(IDOK), kRightTop);
    m_layout.arrange.AddItem(GetDlgItem(IDCANCEL), kRightTop);
    m_layout.arrange.AddItem(GetTabControl(), 15);
    m_layout.AnchorSizeControls();
    ModifyStyle(0, WS_THICKFRAME);
    CString title;
    title.LoadString(m_nIDCaption);
    SetWindowText(title);
    // Must precede EnableOkButton, which returns at once until this is set. The resize handlers
    // rely on it too, so it follows the anchoring of the controls.
    m_nInitialized = 1;
    EnableOkButton(0);
    if (GetPageCount() > 1) {
        SetActivePage(
            GetUserProfile().GetProfileInt(kViewerSection, GetKeyPrefix() + "ActivePage", 0));
    }
    // Restored last, so that the resize it causes moves controls that are already anchored.
    BrowserSheetLayout::LoadWindowRect(*this, GetKeyPrefix() + "Wnd");
    return TRUE;
}

void CViewerFileOpenSheet::LayoutSizeControls() {
    SheetMeasures s;
    // If the buttons cannot be placed, no size controls are created and the window keeps its
    // width.
    if (!BrowserSheetLayout::PlaceOkAndCancel(*this, s)) {
        return;
    }
    const int w = s.w;
    const int gap = s.g;
    m_layout.CreateSizeControls(this, s.P.right + s.m, s.P.top + 2 * (s.h + s.m), w, s.h, s.m,
                                m_nSliderPos);
    CRect window;
    GetWindowRect(&window);
    // Only the width grows, by w + 3 * gap: with w at 80 and gap at 7 the window becomes 101
    // wider.
    MoveWindow(window.left, window.top, window.Width() + w + 3 * gap, window.Height());
    m_layout.Finish(*this);
}

BOOL CViewerFileOpenSheet::DestroyWindow() {
    // The state is saved before the base class destroys the window it is read from.
    BrowserSheetLayout::SaveState(*this, GetKeyPrefix(), m_nSliderPos);
    return CPropertySheet::DestroyWindow();
}

void CViewerFileOpenSheet::EnableOkButton(int selectedCount) {
    if (!m_nInitialized) {
        return;
    }
    if (CWnd* ok = GetDlgItem(IDOK)) {
        // Exactly one selected item enables OK; none or several disable it.
        ok->EnableWindow(selectedCount == 1);
    }
}

void CViewerFileOpenSheet::OnOK() {
    if (CPropertyPage* page = GetActivePage()) {
        page->OnOK();
    }
}

void CViewerFileOpenSheet::OnCancel() {
    EndDialog(IDCANCEL);
}

void CViewerFileOpenSheet::OnSize(UINT nType, int cx, int cy) {
    CPropertySheet::OnSize(nType, cx, cy);
    if (m_nInitialized) {
        m_layout.OnSize(*this);
    }
}

void CViewerFileOpenSheet::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (m_layout.TakeSliderMove(m_nSliderPos)) {
        UpdateThumbnailSize();
        // Only the page in front is resized at once. The file page catches up in its OnSetActive.
        if (GetActivePage() == &m_filePage) {
            m_filePage.SetThumbnailSize(m_nThumbWidth, m_nThumbHeight);
        } else if (GetActivePage() == &m_templatePage) {
            m_templatePage.SetThumbnailSize(m_nThumbWidth, m_nThumbHeight);
        }
    }
    CPropertySheet::OnHScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CViewerFileOpenSheet::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    if (m_nInitialized) {
        m_layout.FillMinMaxInfo(*this, reinterpret_cast<MINMAXINFO*>(lParam));
    }
    return 0;
}
