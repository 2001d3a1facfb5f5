/*
 * Fills the thumbnail grid with the pictures of the chosen folders and hands the picked one to the
 * sheet. A scan lists the picture files, reuses cached thumbnails, decodes the rest and writes the
 * cache back when it changed. A selection goes through UpdateSelectedPath into the sheet's result,
 * and OnOK adds the path. ShowFolder and ShowFolderList leave the enlarged view before the folder
 * changes, which also unlocks the tree.
 */
#include "browser/ViewerFolderPage.h"

#include "browser/FolderThumbnailCache.h"
#include "browser/MaterialPicture.h"
#include "browser/ViewerSheet.h"
#include "images/DIB.h"
#include "images/WMF.h"
#include "platform/base/Profile.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WaitCursor.h"
#include "resources/BrowserIds.h"

IMPLEMENT_DYNAMIC(CViewerFolderPage, CViewerFileOpenPage)

BEGIN_MESSAGE_MAP(CViewerFolderPage, CViewerFileOpenPage)
ON_WM_DESTROY()
ON_WM_RBUTTONDOWN()
ON_COMMAND(IDC_ALBUM_PREVIEW, OnPreviewCommand)
END_MESSAGE_MAP()

namespace {

// Compares the last four characters in upper case, so photo.jpg gives .JPG and passes, while
// photo.jpeg gives JPEG and is left out.
bool IsPictureName(const CString& name) {
    if (name.GetLength() < 4) {
        return false;
    }
    CString extension = name.Right(4);
    extension.MakeUpper();
    for (const char* e : {".BMP", ".JPG", ".PCD", ".PNG", ".TIF", ".GIF", ".EMF", ".WMF"}) {
        if (extension == e) {
            return true;
        }
    }
    return false;
}

// The profile value of the current folder for the sheet's kind; the other kinds keep none.
const char* FolderValueFor(int kind) {
    switch (kind) {
    case CViewerSheet::kPhoto:
        return "Photo_Folder";
    case CViewerSheet::kIllust:
        return "Illust_Folder";
    case CViewerSheet::kBackground:
        return "bg_Folder";
    default:
        return "";
    }
}

} // namespace

CViewerFolderPage::CViewerFolderPage() : CViewerFileOpenPage(IDD_VIEWER_FOLDER) {
    // A picture's label keeps its extension.
    m_grid.designLabels = false;
    m_nSaveAlbum = GetUserProfile().GetProfileInt("Config", "SaveAlbum", 1);
}

CViewerFolderPage::~CViewerFolderPage() = default;

void CViewerFolderPage::ReadSheetSettings() {
    auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet());
    if (!sheet) {
        return;
    }
    m_grid.SetThumbnailSize(sheet->m_nThumbWidth, sheet->m_nThumbHeight);
    m_nMultiSelect = sheet->m_nMultiSelect;
    m_strFolderValue = FolderValueFor(sheet->m_nKind);
}

// The prefix keeps the kinds apart: the illustration sheet gives BrowsIllustFolder, a page outside
// a browser sheet BrowsFolder.
CString CViewerFolderPage::SplitterKey() const {
    auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet());
    return (sheet ? sheet->GetKeyPrefix() : CString("Brows")) + "Folder";
}

void CViewerFolderPage::NotifySheet() {
    // The material browser's buttons follow the counts and the preview, not the open
    // browser's OK alone.
    CViewerGridPage::NotifySheet();
}

// The base runs first, because the result is judged from the m_strSelectedPath it leaves.
void CViewerFolderPage::UpdateSelectedPath() {
    CViewerFileOpenPage::UpdateSelectedPath();
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        sheet->m_nResult =
            m_strSelectedPath.IsEmpty() ? CViewerSheet::kResultNone : CViewerSheet::kResultFile;
    }
}

void CViewerFolderPage::OnDestroy() {
    m_grid.ReleasePreview();
    CViewerFileOpenPage::OnDestroy();
}

// The sheet tells only its active page of a new size or selection mode, so a page coming to the
// front catches up here. The settings come before NotifySheet, since a changed mode empties the
// selection being counted.
BOOL CViewerFolderPage::OnSetActive() {
    TakeSheetSettings();
    NotifySheet();
    m_grid.RecalcLayout(false);
    return CViewerGridPage::OnSetActive();
}

void CViewerFolderPage::OnOK() {
    if (m_nMultiSelect || m_strSelectedPath.IsEmpty()) {
        return;
    }
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        sheet->m_strResultPath = m_strSelectedPath;
        sheet->m_nResult = CViewerSheet::kResultFile;
        sheet->EndDialog(IDOK);
    }
}

void CViewerFolderPage::ShowFolderList(const std::vector<CString>& folders) {
    LeavePreview();
    CViewerFileOpenPage::ShowFolderList(folders);
}

void CViewerFolderPage::ShowFolder(const CString& folder) {
    LeavePreview();
    CViewerFileOpenPage::ShowFolder(folder);
}

void CViewerFolderPage::ScanFolders(bool) {
    CWaitCursor wait;
    ClearItems();
    // A scan forgets the picture chosen before it, so OK cannot hand on what is not shown.
    UpdateSelectedPath();
    NotifySheet();
    AlbumItems cached = m_folders.empty() ? AlbumItems() : ReadFolderCache(m_folders.front());
    bool made = false;
    for (const CString& folder : m_folders) {
        for (const FolderFile& found : ListFolderFiles(folder, IsPictureName)) {
            std::unique_ptr<CAlbumObj> item =
                TakeCachedItem(cached, found.name, found.size, found.modified);
            if (item) {
                item->m_strPath = found.path;
            } else {
                auto fresh = std::make_unique<CNewAlbumObj>();
                // A file that does not load is left out of the grid, and the scan goes on with the
                // next.
                if (fresh->LoadFromFile(found.path) != CNewAlbumObj::kTaken) {
                    continue;
                }
                fresh->ShrinkThumbnail(120, 120);
                fresh->m_strPath = found.path;
                // Time and size stay with the thumbnail because the next scan matches the cached
                // entry against them.
                fresh->m_nModified = found.modified;
                fresh->m_dwFileSize = found.size;
                made = true;
                item = std::move(fresh);
            }
            // The cache holds only pictures of files.
            static_cast<CNewAlbumObj&>(*item).m_strCaption.Empty();
            item->m_nMetafile = IsMetafilePath(found.path) ? 1 : 0;
            m_grid.items.push_back(std::move(item));
        }
    }
    // Entries left in cached matched no file as it now stands. Ten unchanged files with ten
    // entries cause no write; delete one file and its leftover entry does. Either condition needs
    // a folder, so WriteAlbumCache can take the front of m_folders.
    if (!m_grid.items.empty() && (made || !cached.empty())) {
        WriteAlbumCache();
    }
    m_grid.RecalcLayout(true);
}

void CViewerFolderPage::WriteAlbumCache() {
    const CString& folder = m_folders.front();
    if (!MayWriteFolderCache(folder, Volumes(), m_nSaveAlbum)) {
        return;
    }
    CWaitCursor wait;
    // A folder the user may not write to keeps its pictures shown; only the cache is missing.
    WriteFolderCache(folder, m_grid.items);
}

void CViewerFolderPage::LeavePreview() {
    m_grid.LeavePreview();
    if (CTreeCtrl* tree = Tree()) {
        tree->EnableWindow(TRUE);
    }
}

// A right click has put its item in previewIndex, which wins over the selection: with item 2
// current, a right click on item 5 enlarges 5. While a picture is enlarged, or with no valid item,
// the call goes back to the list.
void CViewerFolderPage::TogglePreview() {
    const int index = m_grid.previewIndex >= 0 ? m_grid.previewIndex : m_grid.selection.current;
    if (m_grid.InPreview() || index < 0 || index >= m_grid.Count()) {
        LeavePreview();
    } else {
        // A picture that does not load is shown as an empty preview.
        if (!LoadPreview(m_grid.Item(index).m_strPath)) {
            m_grid.ShowPreview(nullptr, nullptr);
        }
        if (CTreeCtrl* tree = Tree()) {
            tree->EnableWindow(FALSE);
        }
    }
    NotifySheet();
    m_grid.Area().Invalidate(TRUE);
}

// Dropping previewIndex makes this command enlarge the current item, not the one last
// right-clicked.
void CViewerFolderPage::OnPreviewCommand() {
    m_grid.previewIndex = -1;
    TogglePreview();
}

void CViewerFolderPage::OnRButtonDown(UINT, CPoint) {
    // A right click anywhere on the page returns from the enlarged picture.
    if (m_grid.InPreview()) {
        OnPreviewCommand();
    }
}

// The caller owns the image. With no current item, or a file that does not load, the answer is
// null with itemValue 0.
CDIB* CViewerFolderPage::GetSelectedDib(int& itemValue) {
    itemValue = 0;
    const int current = m_grid.selection.current;
    if (current < 0 || current >= m_grid.Count()) {
        return nullptr;
    }
    return LoadPicture(m_grid.Item(current).m_strPath).release();
}
