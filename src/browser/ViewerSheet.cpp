/*
 * Runs the material browser as a modal sheet: it builds the pages for its kind, adds its own
 * buttons around them and ends with a result code. Button clicks are passed to the active page,
 * and the pages answer through UpdateButtons, which decides what is enabled. The selection mode
 * and thumbnail size live in the sheet, so pages can read them when they are activated.
 * m_nInitialized holds back layout and button updates until OnInitDialog has created and anchored
 * the controls. Slider, page and window settings are kept in the profile under a prefix for each
 * kind.
 */
#include "browser/ViewerSheet.h"

#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerPageKinds.h"
#include "browser/ViewerPropertyPage.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CViewerSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CViewerSheet, CPropertySheet)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_BN_CLICKED(IDC_VIEWER_NONE, OnNone)
ON_BN_CLICKED(IDC_VIEWER_DETAILS, OnDetails)
ON_BN_CLICKED(IDC_VIEWER_CLIPBOARD, OnClipboard)
ON_BN_CLICKED(IDC_VIEWER_TWAIN, OnTwain)
ON_BN_CLICKED(IDC_VIEWER_PREVIEW, OnPreview)
ON_BN_CLICKED(IDC_VIEWER_MULTI, OnMultiSelect)
ON_BN_CLICKED(IDC_VIEWER_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_VIEWER_CLEAR, OnClearSelection)
ON_BN_CLICKED(IDC_VIEWER_ADD_FAVORITE, OnAddFavorites)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
ON_MESSAGE(WM_MOVE, OnMoved)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewerSection = "Viewer";

} // namespace

CViewerSheet::CViewerSheet(UINT nIDCaption, int kind, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_nKind(kind), m_nIDCaption(nIDCaption) {
    RegisterBrowserResources();
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    if (ViewerPageKinds* kinds = GetViewerPageKinds()) {
        // Pages in tab order: album, picture folder, favourites, as far as the kind has them.
        if (kind != kPhoto) {
            m_pAlbumPage = kinds->CreateAlbumPage();
        }
        // Illustrations and backgrounds get all three pages, photos the folder and favourites
        // pages, and frames and stamps the album page alone.
        if (kind == kPhoto || kind == kIllust || kind == kBackground) {
            m_pFolderPage = kinds->CreateFolderPage();
            m_pFavoritesPage = kinds->CreateFavoritesPage();
        }
        for (CViewerPropertyPage* page :
             {m_pAlbumPage.get(), m_pFolderPage.get(), m_pFavoritesPage.get()}) {
            if (page) {
                AddPage(page);
            }
        }
    }
    // The stored position must be read before the size is worked out from it. An illustration
    // sheet reads BrowsIllustThumbSizePos and starts at 50 when nothing is stored.
    m_nSliderPos =
        GetUserProfile().GetProfileInt(kViewerSection, GetKeyPrefix() + "ThumbSizePos", 50);
    UpdateThumbnailSize();
}

// The page members still exist while this body runs, which DestroyWindow needs to save the
// favourites.
CViewerSheet::~CViewerSheet() {
    DestroyWindow();
}

// Without pages the sheet is not opened, and the caller gets -1 instead of a button id.
INT_PTR CViewerSheet::DoModal() {
    if (GetPageCount() == 0) {
        return -1;
    }
    return CPropertySheet::DoModal();
}

CString CViewerSheet::GetKeyPrefix() const {
    switch (m_nKind) {
    case kPhoto:
        return "BrowsAlbum";
    case kIllust:
        return "BrowsIllust";
    case kBackground:
        return "BrowsBack";
    case kFrame:
        return "BrowsFrame";
    default:
        return "Brows";
    }
}

void CViewerSheet::UpdateThumbnailSize() {
    const int edge = ThumbnailEdgeFromSlider(m_nSliderPos);
    m_nThumbWidth = edge;
    m_nThumbHeight = edge;
}

// Null when no page is active or the active one is of another class, so callers test it before
// use.
CViewerPropertyPage* CViewerSheet::ActiveViewerPage() const {
    return dynamic_cast<CViewerPropertyPage*>(GetActivePage());
}

// The order here is fixed: the controls are created, then anchored, then shown or hidden for the
// kind. Only after that is m_nInitialized set, because the stored page and window rectangle
// applied at the end can cause size messages and button updates that need finished controls.
BOOL CViewerSheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    CreateExtraControls();

    constexpr DWORD kRightTop = CArrangeItem::kRight | CArrangeItem::kTop;
    constexpr DWORD kLeftBottom = CArrangeItem::kLeft | CArrangeItem::kBottom;
    constexpr DWORD kRightBottom = CArrangeItem::kRight | CArrangeItem::kBottom;
    CArrangeItem& arrange = m_layout.arrange;
    arrange.AddItem(GetDlgItem(IDOK), kRightTop);
    arrange.AddItem(GetDlgItem(IDCANCEL), kRightTop);
    arrange.AddItem(GetTabControl(), 15);
    for (CWnd* w : {static_cast<CWnd*>(&m_none), static_cast<CWnd*>(&m_details),
                    static_cast<CWnd*>(&m_clipboard), static_cast<CWnd*>(&m_twain),
                    static_cast<CWnd*>(&m_preview)}) {
        arrange.AddItem(w, kRightTop);
    }
    m_layout.AnchorSizeControls();
    arrange.AddItem(&m_multi, kLeftBottom);
    arrange.AddItem(&m_selectAll, kLeftBottom);
    arrange.AddItem(&m_clear, kLeftBottom);
    arrange.AddItem(&m_addFavorite, kRightBottom);
    arrange.AddItem(&m_stampNote, kLeftBottom);

    // The thick frame lets the user drag the border; OnGetMinMaxInfo then supplies the size
    // limits.
    ModifyStyle(0, WS_THICKFRAME);
    CString title;
    title.LoadString(m_nIDCaption);
    SetWindowText(title);
    m_twain.EnableWindow(m_nTwainEnabled != 0);

    switch (m_nKind) {
    case kPhoto:
    case kIllust:
        m_details.SetWindowText(SJ("イメージ調整"));
        m_none.SetWindowText(SJ("イメージなし"));
        break;
    case kBackground:
        m_details.SetWindowText(SJ("背景詳細"));
        m_none.SetWindowText(SJ("背景なし"));
        break;
    default:
        if (m_nKind == kFrame) {
            m_details.SetWindowText(SJ("枠詳細"));
            m_none.SetWindowText(SJ("枠なし"));
        }
        // Frames and stamps come from the albums alone, one at a time.
        for (CWnd* w : {static_cast<CWnd*>(&m_twain), static_cast<CWnd*>(&m_clipboard),
                        static_cast<CWnd*>(&m_selectAll), static_cast<CWnd*>(&m_clear),
                        static_cast<CWnd*>(&m_addFavorite)}) {
            w->ShowWindow(SW_HIDE);
        }
        // Cleared before the ShowWindow calls below, which read it to hide the multi-selection
        // box.
        m_nShowMultiSelect = 0;
        break;
    }
    m_stampNote.ShowWindow(m_nKind == kStamp ? SW_SHOW : SW_HIDE);
    m_none.ShowWindow(m_nShowNone ? SW_SHOW : SW_HIDE);
    m_details.ShowWindow(m_nShowDetails ? SW_SHOW : SW_HIDE);
    m_multi.ShowWindow(m_nShowMultiSelect ? SW_SHOW : SW_HIDE);
    m_multi.SetCheck(m_nMultiSelect ? BST_CHECKED : BST_UNCHECKED);

    m_nInitialized = 1;
    // Starts with nothing selected; a page reports its real counts when it becomes active.
    UpdateButtons(0, 0, 0, nullptr);
    SetActivePage(GetUserProfile().GetProfileInt(kViewerSection, GetKeyPrefix() + "ActivePage", 0));
    BrowserSheetLayout::LoadWindowRect(*this, GetKeyPrefix() + "Wnd");
    return TRUE;
}

// Works in two passes, since the column's width is known only after its buttons exist: each is
// created at OK's width and asked for its ideal width, then all are moved into place. If OK and
// Cancel cannot be placed, none of the extra controls are created.
void CViewerSheet::CreateExtraControls() {
    SheetMeasures s;
    if (!BrowserSheetLayout::PlaceOkAndCancel(*this, s)) {
        return;
    }
    const CRect& P = s.P;
    const CRect& K = s.K;
    const int m = s.m;
    const int h = s.h;
    const int g = s.g;
    const int x = P.right + m;
    const struct {
        CButton& button;
        UINT id;
        const char* text;
    } column[] = {
        {m_none, IDC_VIEWER_NONE, "背景なし"},
        {m_details, IDC_VIEWER_DETAILS, "詳細"},
        {m_clipboard, IDC_VIEWER_CLIPBOARD, "クリップボード"},
        {m_twain, IDC_VIEWER_TWAIN, "TWAIN"},
        {m_preview, IDC_VIEWER_PREVIEW, "プレビュー"},
    };
    // The column is as wide as its widest text needs, and never narrower than OK.
    int w = s.w;
    for (const auto& c : column) {
        c.button.Create(SJ(c.text), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        CRect(x, 0, x + s.w, h), this, c.id);
        SIZE ideal{};
        // With OK 75 wide and one text needing 92, the whole column becomes 92. A button that
        // cannot tell its ideal size leaves w as it is.
        if (c.button.GetIdealSize(&ideal)) {
            w = std::max(w, static_cast<int>(ideal.cx));
        }
    }
    int y = P.top;
    // OK and Cancel move to the head of the column and take its width. With h 23 and m 7, rows
    // start 30 apart.
    for (CWnd* button : {GetDlgItem(IDOK), GetDlgItem(IDCANCEL)}) {
        button->MoveWindow(x, y, w, h);
        y += h + m;
    }
    for (const auto& c : column) {
        c.button.MoveWindow(x, y, w, h);
        y += h + m;
    }
    // y has passed seven buttons by now, so the size controls begin at P.top + 7 * (h + m).
    m_layout.CreateSizeControls(this, x, y, w, h, m, m_nSliderPos);

    m_multi.Create(SJ("複数画像を選択する"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                   CRect(P.left, K.top, P.left + 2 * w, K.top + h), this, IDC_VIEWER_MULTI);
    // The three buttons are placed from the right, the last one h wider for its longer text. With
    // w 90, g 4 and h 23 the first starts 305 left of P.right, and the last ends 4 short of it.
    int bx = P.right - 3 * (w + g) - h;
    m_selectAll.Create(SJ("全て選択"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                       CRect(bx, K.top, bx + w, K.top + h), this, IDC_VIEWER_SELECT_ALL);
    bx += w + g;
    m_clear.Create(SJ("選択解除"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                   CRect(bx, K.top, bx + w, K.top + h), this, IDC_VIEWER_CLEAR);
    bx += w + g;
    m_addFavorite.Create(SJ("お気に入りに追加"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                         CRect(bx, K.top, bx + w + h, K.top + h), this, IDC_VIEWER_ADD_FAVORITE);
    // Created without WS_VISIBLE; OnInitDialog shows it for stamps only.
    m_stampNote.Create(SJ("スタンプは確定するとグループ化されます。\nグループ化を解除すると、"
                          "個別に操作できるようになります。\nスタンプ機能はダブルクリックで終了("
                          "確定)します。"),
                       WS_CHILD | SS_LEFT, CRect(P.left, K.top, P.left + 5 * w, K.top + 2 * h),
                       this, IDC_VIEWER_STAMP_NOTE);
    // The stamp album's three lines of note take a band of their own under the pages, where the
    // other albums have their selection buttons, so they cover neither the tree nor the pictures.
    const int noteBand = m_nKind == kStamp ? h : 0;

    CRect window;
    GetWindowRect(&window);
    // The window grows to the right for the button column and downwards for the row below the
    // pages. The size message this sends leaves the layout alone, as m_nInitialized is still 0.
    MoveWindow(window.left, window.top, window.Width() + w + 3 * g,
               window.Height() + 2 * g + noteBand);
    m_layout.Finish(*this);
}

BOOL CViewerSheet::DestroyWindow() {
    // Favourites added from another page are kept even when their own page was never shown.
    if (auto* favorites = dynamic_cast<CViewerFavoritesPage*>(m_pFavoritesPage.get())) {
        favorites->SaveIfChanged();
    }
    // The state is saved while the window still exists, before the base destroys it.
    BrowserSheetLayout::SaveState(*this, GetKeyPrefix(), m_nSliderPos);
    return CPropertySheet::DestroyWindow();
}

// Pages call this after a change of selection or view. A null page means that none is reporting,
// and the favourites rules then do not apply.
void CViewerSheet::UpdateButtons(int itemCount, int selectedCount, int preview,
                                 CViewerPropertyPage* page) {
    if (!m_nInitialized) {
        return;
    }
    // One selected item enables OK in single selection, but not in multi-selection, where the
    // items can only go to the favourites.
    const bool okEnabled = !m_nMultiSelect && selectedCount == 1;
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(okEnabled);
    }
    const bool onFavorites = page && page == m_pFavoritesPage.get();
    // The favourites page has nothing to select while it holds no favourites.
    m_selectAll.EnableWindow(m_nMultiSelect != 0 && (!onFavorites || itemCount > 0));
    m_clear.EnableWindow(m_nMultiSelect && selectedCount > 0);
    m_addFavorite.EnableWindow(selectedCount > 0 && !onFavorites);
    // A background's details can be opened with nothing selected, which OnDetails ends as
    // kResultDetailsNoPicture.
    m_details.EnableWindow(m_nKind == kBackground || okEnabled);
    m_preview.EnableWindow(selectedCount > 0);
    // The button names what the next press does: back to the list while enlarged, preview
    // otherwise.
    m_preview.SetWindowText(preview ? SJ("一覧") : SJ("プレビュー"));
}

// The dialog ends with IDOK even for no picture, clipboard or TWAIN, so the caller must read
// m_nResult to tell them apart.
void CViewerSheet::EndWith(int result) {
    m_nResult = result;
    EndDialog(IDOK);
}

// The page decides whether the sheet closes; the folder page, for one, stays open in
// multi-selection or without a path.
void CViewerSheet::OnOK() {
    if (CViewerPropertyPage* page = ActiveViewerPage()) {
        page->OnOK();
    }
}

// A page may have set m_nResult while the user was choosing, so the caller must go by IDCANCEL and
// not by the result.
void CViewerSheet::OnCancel() {
    EndDialog(IDCANCEL);
}

void CViewerSheet::OnNone() {
    EndWith(kResultNone);
}

// A picture ends the sheet with kResultDetails. Without one only a background goes on, unless the
// page set itemValue to -1: the folder page gives 0 with nothing chosen, so the sheet closes with
// kResultDetailsNoPicture. In the other cases it stays open.
void CViewerSheet::OnDetails() {
    CViewerPropertyPage* page = ActiveViewerPage();
    int itemValue = 0;
    m_pChosenDib = page ? page->GetSelectedDib(itemValue) : nullptr;
    m_nItemFlag = page ? page->GetSelectedItemFlag() : 0;
    if (m_pChosenDib) {
        EndWith(kResultDetails);
    } else if (m_nKind == kBackground && itemValue != -1) {
        EndWith(kResultDetailsNoPicture);
    }
}

// Only the presence of a bitmap is tested; no data is read here. Without one the user gets a
// message and the sheet stays open.
void CViewerSheet::OnClipboard() {
    if (IsClipboardFormatAvailable(CF_DIB)) {
        EndWith(kResultClipboard);
        return;
    }
    MessageBox(SJ("クリップボードに読み込み可能なデータがありません。"), nullptr, MB_OK);
}

void CViewerSheet::OnTwain() {
    EndWith(kResultTwain);
}

void CViewerSheet::OnPreview() {
    if (CViewerPropertyPage* page = ActiveViewerPage()) {
        page->TogglePreview();
    }
}

// Only the active page is told, and it drops its selection. The folder page picks up the mode
// through TakeSheetSettings when it is next shown.
void CViewerSheet::OnMultiSelect() {
    m_nMultiSelect = m_multi.GetCheck() == BST_CHECKED ? 1 : 0;
    if (CViewerPropertyPage* page = ActiveViewerPage()) {
        page->SetMultiSelect(m_nMultiSelect);
    }
}

void CViewerSheet::OnSelectAll() {
    if (CViewerPropertyPage* page = ActiveViewerPage()) {
        page->SelectAll();
    }
}

void CViewerSheet::OnClearSelection() {
    if (CViewerPropertyPage* page = ActiveViewerPage()) {
        page->ClearSelection();
    }
}

// CollectSelection accepts a null favourites page and does nothing, so kinds without one need no
// test here.
void CViewerSheet::OnAddFavorites() {
    if (CViewerPropertyPage* page = ActiveViewerPage()) {
        page->CollectSelection(m_pFavoritesPage.get());
    }
}

// Size messages also arrive while the sheet is being created, before there are anchored controls
// to arrange.
void CViewerSheet::OnSize(UINT nType, int cx, int cy) {
    CPropertySheet::OnSize(nType, cx, cy);
    if (m_nInitialized) {
        m_layout.OnSize(*this);
    }
}

// m_nSliderPos is updated by TakeSliderMove, so the size is worked out only after a real move. The
// base gets the message in either case.
void CViewerSheet::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (m_layout.TakeSliderMove(m_nSliderPos)) {
        UpdateThumbnailSize();
        if (CViewerPropertyPage* page = ActiveViewerPage()) {
            page->SetThumbnailSize(m_nThumbWidth, m_nThumbHeight);
        }
    }
    CPropertySheet::OnHScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CViewerSheet::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    if (m_nInitialized) {
        m_layout.FillMinMaxInfo(*this, reinterpret_cast<MINMAXINFO*>(lParam));
    }
    return 0;
}

// The macros keep the sign of the coordinates, which are negative on a monitor left of or above
// the primary one. A page whose window does not exist yet is passed over.
LRESULT CViewerSheet::OnMoved(WPARAM, LPARAM lParam) {
    CViewerPropertyPage* page = ActiveViewerPage();
    if (page && page->GetSafeHwnd()) {
        page->OnSheetMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    }
    return 0;
}
