#include "browser/ViewerFileOpenPage.h"

#include "browser/AlbumGrid.h"
#include "browser/DesignThumbnails.h"
#include "browser/ViewerFileOpenSheet.h"
#include "controls/BookmarkDialog.h"
#include "engine/UserFolders.h"
#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WaitCursor.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

BEGIN_MESSAGE_MAP(CViewerFileOpenPage, CPropertyPage)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_VOLUME_CHANGED, OnVolumeChanged)
ON_NOTIFY(TVN_SELCHANGING, IDC_FOLDER_TREE, OnTreeSelChanging)
ON_NOTIFY(TVN_SELCHANGED, IDC_FOLDER_TREE, OnTreeSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDING, IDC_FOLDER_TREE, OnTreeItemExpanding)
ON_NOTIFY(NM_SETFOCUS, IDC_FOLDER_TREE, OnTreeSetFocus)
ON_BN_CLICKED(IDC_BOOKMARK_ADD, OnAddBookmark)
ON_BN_CLICKED(IDC_BOOKMARK_EDIT, OnEditBookmarks)
ON_CBN_SELCHANGE(IDC_BOOKMARK_COMBO, OnBookmarkChosen)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewerSection = "Viewer";
constexpr const char* kBookmarkSection = "Bookmarks";
constexpr const char* kFolderKey = "File_Folder";

CString FolderKey(const char* suffix) {
    return CViewerFileOpenSheet::GetKeyPrefix() + "Folder" + suffix;
}

bool IsDesignName(const CString& name, bool withTemplates) {
    if (name.GetLength() < 4) {
        return false;
    }
    CString extension = name.Right(4);
    extension.MakeLower();
    for (const char* e : {".mv1", ".mv2", ".mv3", ".mv5", ".zn2", ".zn3", ".zn5"}) {
        if (extension == e) {
            return true;
        }
    }
    return withTemplates && extension == ".mvt";
}

} // namespace

CViewerFileOpenPage::CViewerFileOpenPage() : CPropertyPage(IDD_VIEWER_FILE_OPEN), m_area(*this) {
    RegisterBrowserResources();
}

CViewerFileOpenPage::~CViewerFileOpenPage() {
    if (m_nInitialized) {
        GetUserProfile().WriteProfileString(kViewerSection, kFolderKey, m_strCurrentFolder);
    }
}

CTreeCtrl* CViewerFileOpenPage::Tree() const {
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_FOLDER_TREE));
}

CScrollBar* CViewerFileOpenPage::ScrollBar() const {
    return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_THUMB_SCROLL));
}

CComboBox* CViewerFileOpenPage::Bookmarks() const {
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_BOOKMARK_COMBO));
}

BOOL CViewerFileOpenPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The template's frame marks where the grid goes; the grid is a window of its own.
    CWnd* frame = GetDlgItem(IDC_THUMB_AREA);
    const CRect areaRect = frame ? ChildRect(frame) : CRect(0, 0, 200, 200);
    if (frame) {
        frame->DestroyWindow();
    }
    m_area.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, areaRect, this, IDC_THUMB_AREA);

    m_pTree = std::make_unique<FolderTree>(*Tree(), *this, WM_VOLUME_CHANGED,
                                           m_pVolumes ? *m_pVolumes : m_systemVolumes);
    m_pTree->SetSpecialFolders(XdgDesktopFolder(), XdgFolderBases().documents);
    m_pTree->showFolders = [this](const std::vector<CString>& folders) { ShowFolderList(folders); };
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        m_grid.thumbWidth = sheet->m_nThumbWidth;
        m_grid.thumbHeight = sheet->m_nThumbHeight;
    }
    m_splitter.relayout = [this](bool force) {
        RecalcLayout(force);
        if (force) {
            m_area.Invalidate(FALSE);
        }
    };
    m_splitter.Attach(Tree(), GetDlgItem(IDC_SPLITTER), &m_area, ScrollBar(), FolderKey(""));

    CProfile& profile = GetUserProfile();
    m_strCurrentFolder = profile.GetProfileString(
        kViewerSection, kFolderKey, m_folders.empty() ? "" : m_folders.front().c_str());
    m_pTree->CreateImageList();
    m_pTree->Build();
    m_pTree->ArmSelectionGuard();
    GoToCurrentFolder();
    LoadBookmarks();
    TellSheet();
    m_nInitialized = 1;
    return TRUE;
}

void CViewerFileOpenPage::OnDestroy() {
    if (m_pTree) {
        m_pTree->StopWatchers();
    }
    ClearItems();
    m_splitter.SavePosition();
    m_pTree.reset();
    CPropertyPage::OnDestroy();
}

void CViewerFileOpenPage::SetThumbnailSize(int width, int height) {
    m_grid.thumbWidth = width;
    m_grid.thumbHeight = height;
    RecalcLayout(true);
    m_area.Invalidate(FALSE);
}

BOOL CViewerFileOpenPage::OnSetActive() {
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        if (sheet->m_nThumbWidth != m_grid.thumbWidth ||
            sheet->m_nThumbHeight != m_grid.thumbHeight) {
            m_grid.thumbWidth = sheet->m_nThumbWidth;
            m_grid.thumbHeight = sheet->m_nThumbHeight;
            m_area.Invalidate(FALSE);
        }
    }
    TellSheet();
    RecalcLayout(false);
    return CPropertyPage::OnSetActive();
}

void CViewerFileOpenPage::OnOK() {
    if (m_strSelectedPath.IsEmpty()) {
        return;
    }
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        sheet->m_strResultPath = m_strSelectedPath;
        sheet->EndDialog(IDOK);
    }
}

void CViewerFileOpenPage::TellSheet() {
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        sheet->EnableOkButton(GetSelectedCount());
    }
}

void CViewerFileOpenPage::ClearItems() {
    m_items.clear();
    m_selection.Clear();
}

void CViewerFileOpenPage::ShowFolderList(const std::vector<CString>& folders) {
    if (m_pTree && m_pTree->IsBusy()) {
        return;
    }
    m_folders = folders;
    if (!folders.empty()) {
        m_strCurrentFolder = folders.front();
    }
    ScanFolders(true);
    m_area.Invalidate(FALSE);
}

void CViewerFileOpenPage::ShowFolder(const CString& folder) {
    if (m_pTree && m_pTree->IsBusy()) {
        return;
    }
    m_folders = {folder};
    ScanFolders(false);
    m_area.Invalidate(FALSE);
}

void CViewerFileOpenPage::GoToCurrentFolder() {
    if (m_strCurrentFolder.IsEmpty()) {
        return;
    }
    Tree()->SetFocus();
    // The tree's own choice of its first item, when the focus came at once, has been refused;
    // a focus that comes later finds a selection and chooses nothing.
    m_pTree->DisarmSelectionGuard();
    if (!m_pTree->SelectPath(m_strCurrentFolder, true)) {
        ShowFolder(m_strCurrentFolder);
    }
}

void CViewerFileOpenPage::ScanFolders(bool withTemplates) {
    CWaitCursor wait;
    ClearItems();
    // A scan forgets the design chosen before it, so OK cannot open what is no longer shown.
    m_strSelectedPath.Empty();
    TellSheet();
    for (const CString& folder : m_folders) {
        std::error_code error;
        for (fs::directory_iterator it(PathToNative(folder), error), end; !error && it != end;
             it.increment(error)) {
            const std::string native = it->path().string();
            const CString path = PathFromNative(native);
            // A name without a code page 932 form would name another file once converted back.
            if (PathToNative(path) != native) {
                continue;
            }
            const int slash = path.ReverseFind('/');
            if (!IsDesignName(path.Mid(slash + 1), withTemplates)) {
                continue;
            }
            struct stat status {};
            if (::stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
                continue;
            }
            CFile file;
            if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
                continue;
            }
            std::unique_ptr<CNewAlbumObj> item = ReadDocumentThumbnail(file);
            file.Close();
            if (!item) {
                continue;
            }
            item->m_strPath = path;
            item->m_dwFileSize = static_cast<DWORD>(status.st_size);
            item->m_nModified = static_cast<LONGLONG>(status.st_mtime);
            item->m_strCaption.Empty();
            item->m_nMetafile = 0;
            m_items.push_back(std::move(item));
        }
    }
    RecalcLayout(true);
}

void CViewerFileOpenPage::RecalcLayout(bool force) {
    if (!m_area.GetSafeHwnd()) {
        return;
    }
    CRect area;
    m_area.GetWindowRect(&area);
    const int oldColumns = m_grid.columns;
    const int oldRows = m_grid.rows;
    ThumbnailGrid grid = m_grid;
    grid.Layout(area.Width(), area.Height(), GetItemCount());
    if (!force && grid.columns == oldColumns && grid.rows == oldRows) {
        return;
    }
    m_grid = grid;
    m_nScrollPos = m_selection.current >= 0 ? m_selection.current / m_grid.columns : 0;
    m_nScrollPos = std::clamp(m_nScrollPos, 0, m_grid.scrollMax);
    m_nFirstVisible = m_nScrollPos * m_grid.columns;
    if (CScrollBar* bar = ScrollBar()) {
        bar->SetScrollRange(0, m_grid.scrollMax, FALSE);
        bar->SetScrollPos(m_nScrollPos);
        bar->ShowWindow(GetItemCount() > m_grid.columns * m_grid.rows ? SW_SHOW : SW_HIDE);
    }
}

void CViewerFileOpenPage::PaintThumbnails(CDC& dc) {
    CRect inner;
    m_area.GetClientRect(&inner);
    inner.InflateRect(-1, -1);
    inner.NormalizeRect();
    dc.IntersectClipRect(&inner);
    if (m_items.empty()) {
        dc.FillSolidRect(&inner, GetSysColor(COLOR_MENU));
        return;
    }
    PaintThumbnailCells(
        dc, inner, m_grid, m_nFirstVisible, GetItemCount(),
        [this](int i) -> const CAlbumObj& { return *m_items[static_cast<size_t>(i)]; }, m_selection,
        true);
}

void CViewerFileOpenPage::SetSelection(int index) {
    m_selection.Click(index, false);
    m_strSelectedPath = m_items[static_cast<size_t>(index)]->m_strPath;
    TellSheet();
}

void CViewerFileOpenPage::OnThumbnailClick(CPoint point, bool open) {
    CRect inner;
    m_area.GetClientRect(&inner);
    inner.InflateRect(-1, -1);
    const int index = m_grid.HitTest(CPoint(inner.left + 4, inner.top + 4), point, m_nFirstVisible,
                                     GetItemCount());
    if (index < 0) {
        return;
    }
    SetSelection(index);
    if (open) {
        OnOK();
        return;
    }
    m_area.Invalidate(FALSE);
    if (GetItemCount() > m_grid.columns * m_grid.rows) {
        if (CScrollBar* bar = ScrollBar()) {
            bar->SetFocus();
        }
    }
}

void CViewerFileOpenPage::ScrollRows(int rows) {
    const int pos = std::clamp(m_nScrollPos + rows, 0, m_grid.scrollMax);
    if (pos == m_nScrollPos) {
        return;
    }
    m_nScrollPos = pos;
    m_nFirstVisible = pos * m_grid.columns;
    if (CScrollBar* bar = ScrollBar()) {
        bar->SetScrollPos(pos);
    }
    m_area.Invalidate(FALSE);
}

void CViewerFileOpenPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    if (const auto pos =
            ScrolledPosition(nSBCode, nPos, m_nScrollPos, m_grid.rows, 0, m_grid.scrollMax)) {
        ScrollRows(*pos - m_nScrollPos);
    }
}

BOOL CViewerFileOpenPage::OnMouseWheel(UINT, short zDelta, CPoint pt) {
    ScreenToClient(&pt);
    if (ChildRect(&m_area).PtInRect(pt)) {
        ScrollRows(zDelta < 0 ? 1 : zDelta > 0 ? -1 : 0);
    }
    return TRUE;
}

BOOL CViewerFileOpenPage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    if (m_splitter.Over(p) || m_splitter.IsDragging()) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CPropertyPage::OnSetCursor(pWnd, nHitTest, message);
}

void CViewerFileOpenPage::OnLButtonDown(UINT, CPoint point) {
    if (m_splitter.Over(point)) {
        m_splitter.BeginDrag(this, point);
    }
}

void CViewerFileOpenPage::OnMouseMove(UINT, CPoint point) {
    m_splitter.Drag(point);
}

void CViewerFileOpenPage::OnLButtonUp(UINT, CPoint) {
    if (m_splitter.EndDrag()) {
        Invalidate();
    }
}

void CViewerFileOpenPage::OnSize(UINT nType, int cx, int cy) {
    CPropertyPage::OnSize(nType, cx, cy);
    if (m_nInitialized) {
        m_splitter.OnSize(this);
    }
}

LRESULT CViewerFileOpenPage::OnVolumeChanged(WPARAM wParam, LPARAM) {
    if (m_pTree) {
        m_pTree->OnVolumeChanged(wParam);
    }
    return 0;
}

void CViewerFileOpenPage::OnTreeSelChanging(NMHDR* nm, LRESULT* result) {
    *result = m_pTree ? m_pTree->OnSelChanging(reinterpret_cast<NMTREEVIEW*>(nm)) : 0;
}

void CViewerFileOpenPage::OnTreeSelChanged(NMHDR* nm, LRESULT* result) {
    if (m_pTree) {
        m_pTree->OnSelChanged(reinterpret_cast<NMTREEVIEW*>(nm));
    }
    *result = 0;
}

void CViewerFileOpenPage::OnTreeItemExpanding(NMHDR* nm, LRESULT* result) {
    *result = m_pTree ? m_pTree->OnItemExpanding(reinterpret_cast<NMTREEVIEW*>(nm)) : 0;
}

void CViewerFileOpenPage::OnTreeSetFocus(NMHDR*, LRESULT* result) {
    // The wheel keeps reaching the page: the tree never keeps the focus.
    if (CScrollBar* bar = ScrollBar()) {
        bar->SetFocus();
    }
    *result = 0;
}

void CViewerFileOpenPage::LoadBookmarks() {
    CComboBox* combo = Bookmarks();
    CProfile& profile = GetUserProfile();
    const int count = std::clamp(profile.GetProfileInt(kBookmarkSection, "Count", 0), 0, 1000);
    combo->ResetContent();
    for (int i = 1; i <= count; ++i) {
        CString key;
        key.Format("Bookmark%d", i);
        const CString folder = profile.GetProfileString(kBookmarkSection, key, "");
        if (!folder.IsEmpty()) {
            combo->AddString(folder);
        }
    }
    combo->SetCurSel(combo->FindStringExact(-1, m_strCurrentFolder));
}

void CViewerFileOpenPage::SaveBookmarks() {
    CComboBox* combo = Bookmarks();
    CProfile& profile = GetUserProfile();
    profile.WriteProfileInt(kBookmarkSection, "Count", combo->GetCount());
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString key;
        CString folder;
        key.Format("Bookmark%d", i + 1);
        combo->GetLBText(i, folder);
        profile.WriteProfileString(kBookmarkSection, key, folder);
    }
}

void CViewerFileOpenPage::OnAddBookmark() {
    CComboBox* combo = Bookmarks();
    if (m_folders.empty() || combo->FindStringExact(-1, m_folders.front()) >= 0) {
        return;
    }
    combo->InsertString(0, m_folders.front());
    combo->SetCurSel(0);
    SaveBookmarks();
}

void CViewerFileOpenPage::JumpTo(const CString& folder) {
    if (folder.CompareNoCase(m_strCurrentFolder) == 0) {
        return;
    }
    m_strCurrentFolder = folder;
    ClearItems();
    GoToCurrentFolder();
    m_area.Invalidate(FALSE);
}

void CViewerFileOpenPage::OnEditBookmarks() {
    CComboBox* combo = Bookmarks();
    CBookmarkDialog dialog(this);
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString folder;
        combo->GetLBText(i, folder);
        dialog.m_bookmarks.Add(folder);
    }
    const INT_PTR result = dialog.DoModal();
    if (result == IDC_BOOKMARK_JUMP && dialog.m_nSel >= 0 &&
        dialog.m_nSel < dialog.m_bookmarks.GetSize()) {
        JumpTo(dialog.m_bookmarks[dialog.m_nSel]);
    }
    combo->ResetContent();
    for (int i = 0; i < dialog.m_bookmarks.GetSize(); ++i) {
        combo->AddString(dialog.m_bookmarks[i]);
    }
    SaveBookmarks();
    combo->SetCurSel(combo->FindStringExact(-1, m_strCurrentFolder));
}

void CViewerFileOpenPage::OnBookmarkChosen() {
    CComboBox* combo = Bookmarks();
    const int sel = combo->GetCurSel();
    if (sel < 0) {
        return;
    }
    CString folder;
    combo->GetLBText(sel, folder);
    JumpTo(folder);
}
