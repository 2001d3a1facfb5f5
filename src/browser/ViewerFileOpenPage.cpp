/*
 * Shows the designs of a chosen folder as thumbnails and hands the selected one's path to the
 * sheet. A folder arrives from the tree through ShowFolderList, or from a bookmark or the profile
 * through GoToCurrentFolder, which asks the tree to select it and falls back to ShowFolder. Both
 * end in ScanFolders, which refills the grid from m_folders. OnInitDialog builds the grid, tree
 * and splitter in an order the later steps depend on, and OnDestroy takes them down. The current
 * folder and the bookmarks are kept in the user profile between runs.
 */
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

IMPLEMENT_DYNAMIC(CViewerFileOpenPage, CViewerGridPage)

BEGIN_MESSAGE_MAP(CViewerFileOpenPage, CViewerGridPage)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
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

// Tests the last four characters, ignoring case: "Card.MV3" is compared as ".mv3" and passes.
// Names shorter than four characters cannot hold an extension and are refused. Templates (.mvt)
// pass only when asked for, which is how a folder picked in the tree differs from one shown
// directly.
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

CViewerFileOpenPage::CViewerFileOpenPage() : CViewerFileOpenPage(IDD_VIEWER_FILE_OPEN) {}

CViewerFileOpenPage::CViewerFileOpenPage(UINT nIDTemplate) : CViewerGridPage(nIDTemplate) {
    RegisterBrowserResources();
    m_grid.designLabels = true;
}

CViewerFileOpenPage::~CViewerFileOpenPage() {
    // Both the value name and the current folder are set in OnInitDialog, so a page that was never
    // opened must not overwrite the folder kept from an earlier run.
    if (m_nInitialized && !m_strFolderValue.IsEmpty()) {
        GetUserProfile().WriteProfileString(kViewerSection, m_strFolderValue, m_strCurrentFolder);
    }
}

const CNewAlbumObj& CViewerFileOpenPage::GetItem(int i) const {
    // Every item the page makes is a picture of a file.
    return static_cast<const CNewAlbumObj&>(m_grid.Item(i));
}

CTreeCtrl* CViewerFileOpenPage::Tree() const {
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_FOLDER_TREE));
}

CComboBox* CViewerFileOpenPage::Bookmarks() const {
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_BOOKMARK_COMBO));
}

BOOL CViewerFileOpenPage::OnInitDialog() {
    CViewerGridPage::OnInitDialog();
    // The grid comes first because the splitter is later attached to its area, and the tree has to
    // exist before GoToCurrentFolder uses it.
    m_grid.Create(this, IDC_THUMB_AREA, ScrollBar());
    m_pTree = std::make_unique<FolderTree>(*Tree(), *this, WM_VOLUME_CHANGED, Volumes());
    m_pTree->SetSpecialFolders(XdgDesktopFolder(), XdgFolderBases().documents);
    m_pTree->showFolders = [this](const std::vector<CString>& folders) { ShowFolderList(folders); };
    // Has to run before the profile is read below, because it sets m_strFolderValue, the name
    // under which the current folder is stored.
    ReadSheetSettings();
    m_splitter.relayout = [this](bool force) {
        m_grid.RecalcLayout(force);
        if (force) {
            m_grid.Invalidate();
        }
    };
    m_splitter.Attach(Tree(), GetDlgItem(IDC_SPLITTER), &m_grid.Area(), ScrollBar(), SplitterKey());

    // With no stored folder, the first entry of m_folders is used. If that list is empty too, the
    // path stays empty and GoToCurrentFolder does nothing.
    m_strCurrentFolder = GetUserProfile().GetProfileString(
        kViewerSection, m_strFolderValue, m_folders.empty() ? "" : m_folders.front().c_str());
    m_pTree->CreateImageList();
    m_pTree->Build();
    // The guard is armed before GoToCurrentFolder moves the focus to the tree, which could
    // otherwise make the tree pick its first item and trigger a scan of the wrong folder.
    m_pTree->ArmSelectionGuard();
    GoToCurrentFolder();
    LoadBookmarks();
    NotifySheet();
    m_nInitialized = 1;
    return TRUE;
}

// Virtual so that a page built on this one can supply its own value name and sizes. Under another
// kind of sheet the cast gives null and the grid keeps its size.
void CViewerFileOpenPage::ReadSheetSettings() {
    m_strFolderValue = kFolderKey;
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        m_grid.SetThumbnailSize(sheet->m_nThumbWidth, sheet->m_nThumbHeight);
    }
}

CString CViewerFileOpenPage::SplitterKey() const {
    return CViewerFileOpenSheet::GetKeyPrefix() + "Folder";
}

// Watchers are stopped before anything they report to is taken down, and the splitter position is
// saved while its windows still exist. The tree object is then gone, which is why the message
// handlers test m_pTree before using it.
void CViewerFileOpenPage::OnDestroy() {
    if (m_pTree) {
        m_pTree->StopWatchers();
    }
    ClearItems();
    m_splitter.SavePosition();
    m_pTree.reset();
    CViewerGridPage::OnDestroy();
}

BOOL CViewerFileOpenPage::OnSetActive() {
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        // The sheet passes slider moves only to its active page, so a size changed while another
        // page was in front is picked up here.
        TakeThumbnailSize(sheet->m_nThumbWidth, sheet->m_nThumbHeight);
    }
    NotifySheet();
    m_grid.RecalcLayout(false);
    return CViewerGridPage::OnSetActive();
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

void CViewerFileOpenPage::NotifySheet() {
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        sheet->EnableOkButton(GetSelectedCount());
    }
}

void CViewerFileOpenPage::UpdateSelectedPath() {
    const int current = m_grid.selection.current;
    m_strSelectedPath =
        current >= 0 && current < m_grid.Count() ? m_grid.Item(current).m_strPath : CString();
}

void CViewerFileOpenPage::ClearItems() {
    m_grid.ClearItems();
}

// Ignored while the tree reports itself busy. An empty list still clears the grid through the scan
// but leaves the current folder as it was; otherwise the first folder becomes the current one and
// is what the destructor stores.
void CViewerFileOpenPage::ShowFolderList(const std::vector<CString>& folders) {
    if (m_pTree && m_pTree->IsBusy()) {
        return;
    }
    m_folders = folders;
    if (!folders.empty()) {
        m_strCurrentFolder = folders.front();
    }
    ScanFolders(true);
    m_grid.Invalidate();
}

// Replaces the scanned folders without touching m_strCurrentFolder, which GoToCurrentFolder has
// already made the target.
void CViewerFileOpenPage::ShowFolder(const CString& folder) {
    if (m_pTree && m_pTree->IsBusy()) {
        return;
    }
    m_folders = {folder};
    ScanFolders(false);
    m_grid.Invalidate();
}

void CViewerFileOpenPage::GoToCurrentFolder() {
    if (m_strCurrentFolder.IsEmpty()) {
        return;
    }
    Tree()->SetFocus();
    // The tree's own choice of its first item, when the focus came at once, has been refused;
    // a focus that comes later finds a selection and chooses nothing.
    m_pTree->DisarmSelectionGuard();
    // When the tree can select the path, its selection change brings the folder in through
    // ShowFolderList. When it cannot, the folder is scanned directly, without templates.
    if (!m_pTree->SelectPath(m_strCurrentFolder, true)) {
        ShowFolder(m_strCurrentFolder);
    }
}

std::vector<CViewerFileOpenPage::FolderFile>
CViewerFileOpenPage::ListFolderFiles(const CString& folder,
                                     const std::function<bool(const CString&)>& accept) {
    std::vector<FolderFile> files;
    std::error_code error;
    // Errors are taken through the error code and not as exceptions: a folder that cannot be
    // opened gives an empty list, and a failure midway keeps the files found so far.
    for (fs::directory_iterator it(PathToNative(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string native = it->path().string();
        const CString path = PathFromNative(native);
        // A name without a code page 932 form would name another file once converted back.
        if (PathToNative(path) != native) {
            continue;
        }
        const CString name = path.Mid(path.ReverseFind('/') + 1);
        if (!accept(name)) {
            continue;
        }
        struct stat status {};
        // stat follows symbolic links, so a link to a regular file is listed with its target's
        // size and time, while directories and broken links are skipped.
        if (::stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        files.push_back({path, name, static_cast<DWORD>(status.st_size),
                         static_cast<LONGLONG>(status.st_mtime)});
    }
    return files;
}

// Rebuilds the grid from every folder in m_folders. A file that cannot be opened, or from which no
// thumbnail can be read, is left out silently, so the grid may show fewer designs than the folder
// holds.
void CViewerFileOpenPage::ScanFolders(bool withTemplates) {
    CWaitCursor wait;
    ClearItems();
    // A scan forgets the design chosen before it, so OK cannot open what is no longer shown.
    m_strSelectedPath.Empty();
    NotifySheet();
    const auto isDesign = [withTemplates](const CString& name) {
        return IsDesignName(name, withTemplates);
    };
    for (const CString& folder : m_folders) {
        for (const FolderFile& found : ListFolderFiles(folder, isDesign)) {
            CFile file;
            if (!file.Open(found.path, CFile::modeRead | CFile::shareDenyWrite)) {
                continue;
            }
            std::unique_ptr<CNewAlbumObj> item = ReadDocumentThumbnail(file);
            file.Close();
            if (!item) {
                continue;
            }
            // The path, size and time come from the directory listing, not from the thumbnail
            // reader. UpdateSelectedPath later takes the path from here.
            item->m_strPath = found.path;
            item->m_dwFileSize = found.size;
            item->m_nModified = found.modified;
            item->m_strCaption.Empty();
            item->m_nMetafile = 0;
            m_grid.items.push_back(std::move(item));
        }
    }
    m_grid.RecalcLayout(true);
}

BOOL CViewerFileOpenPage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // The cursor position is in screen coordinates and must be converted to the client coordinates
    // the mouse handlers also pass to the splitter. Testing IsDragging as well keeps the resize
    // cursor when the pointer runs ahead of the bar.
    CPoint p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    if (m_splitter.Over(p) || m_splitter.IsDragging()) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CViewerGridPage::OnSetCursor(pWnd, nHitTest, message);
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

// Ends the splitter's drag when the capture goes elsewhere, since no button release may reach the
// page after that.
void CViewerFileOpenPage::OnCaptureChanged(CWnd* pWnd) {
    m_splitter.LostMouse();
    CViewerGridPage::OnCaptureChanged(pWnd);
}

void CViewerFileOpenPage::OnSize(UINT nType, int cx, int cy) {
    CViewerGridPage::OnSize(nType, cx, cy);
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

// A nonzero result makes the tree control refuse the new selection, which is how the guard takes
// effect. Without a tree object the change is allowed.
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
    // The stored count is limited to 0 to 1000, so a damaged profile cannot cause a huge loop.
    // Keys start at 1 and empty values are skipped: a count of 3 with an empty Bookmark2 gives two
    // entries.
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
    // A current folder that is not bookmarked gives -1, which leaves the combo with nothing
    // selected.
    combo->SetCurSel(combo->FindStringExact(-1, m_strCurrentFolder));
}

// Entry 0 is written as Bookmark1, matching LoadBookmarks. After the list shrinks, higher keys may
// remain in the profile, but the smaller count keeps them from being read.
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
    // Nothing is added when no folder is shown or when the folder is already in the list. With
    // several folders shown, only the first is bookmarked.
    if (m_folders.empty() || combo->FindStringExact(-1, m_folders.front()) >= 0) {
        return;
    }
    combo->InsertString(0, m_folders.front());
    combo->SetCurSel(0);
    SaveBookmarks();
}

// The folder already current is left alone, so choosing its bookmark again does not rescan it.
// Otherwise m_strCurrentFolder must be set first, because GoToCurrentFolder reads its target from
// there.
void CViewerFileOpenPage::JumpTo(const CString& folder) {
    if (folder.CompareNoCase(m_strCurrentFolder) == 0) {
        return;
    }
    m_strCurrentFolder = folder;
    ClearItems();
    GoToCurrentFolder();
    m_grid.Invalidate();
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
    // The index is checked against the dialog's own list, which may have been edited and no longer
    // match the combo.
    if (result == IDC_BOOKMARK_JUMP && dialog.m_nSel >= 0 &&
        dialog.m_nSel < dialog.m_bookmarks.GetSize()) {
        JumpTo(dialog.m_bookmarks[dialog.m_nSel]);
    }
    // The combo is refilled after the jump so that the final lookup selects the entry for the new
    // current folder. SaveBookmarks reads from the combo and therefore has to follow the refill.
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
