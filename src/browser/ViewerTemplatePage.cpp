/*
 * Lists sample designs as albums in a tree with a thumbnail grid and passes the chosen design's
 * path to the enclosing sheet. The first activation reads the index, restores the last album key
 * and only then fills the tree. LoadAlbum turns an album into a folder, and ScanAlbumFolder
 * replaces the grid's items with the designs found there. UpdateSelectedPath copies the grid's
 * current item into m_strCurrentPath, the value OnOK relies on. The sheet is reached through a
 * dynamic_cast, so under another kind of sheet those steps are skipped.
 */
#include "browser/ViewerTemplatePage.h"

#include "browser/AlbumObj.h"
#include "browser/DesignThumbnails.h"
#include "browser/ViewerFileOpenSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WaitCursor.h"
#include "resources/BrowserIds.h"

#include <filesystem>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CViewerTemplatePage, CViewerAlbumPage)

BEGIN_MESSAGE_MAP(CViewerTemplatePage, CViewerAlbumPage)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewerSection = "Viewer";

// The splitter and the album key both build on this prefix. Changing it would leave the album a
// user chose last stored under the old name.
CString KeyPrefix() {
    return CViewerFileOpenSheet::GetKeyPrefix() + "Template";
}

// The endings of the designs the samples are kept in, in any case.
bool IsSampleDesign(const CString& name) {
    if (name.GetLength() < 4) {
        return false;
    }
    // Only the last four characters count, so "Card.MV3" gives ".mv3" and passes, while
    // "Card.mv3.bak" gives ".bak" and is passed over.
    CString ending = name.Right(4);
    ending.MakeLower();
    return ending == ".mv1" || ending == ".mv2" || ending == ".mv3" || ending == ".mvt";
}

} // namespace

CViewerTemplatePage::CViewerTemplatePage() : CViewerAlbumPage(IDD_VIEWER_TEMPLATE) {
    m_strIndexName = kIndexName;
}

BOOL CViewerTemplatePage::OnInitDialog() {
    // Calls the base of the album page, not the album page itself, so the grid, splitter, images
    // and folders must all be set up here.
    CViewerPropertyPage::OnInitDialog();
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        m_grid.SetThumbnailSize(sheet->m_nThumbWidth, sheet->m_nThumbHeight);
    }
    m_grid.Create(this, IDC_THUMB_AREA, ScrollBar());
    m_splitter.relayout = [this](bool force) {
        m_grid.RecalcLayout(force);
        if (force) {
            m_grid.Invalidate();
        }
    };
    m_splitter.Attach(Tree(), GetDlgItem(IDC_SPLITTER), &m_grid.Area(), ScrollBar(), KeyPrefix());
    m_images.Create(IDB_FOLDER_TREE, 16, 1, RGB(0, 128, 128));
    Tree()->SetImageList(&m_images, TVSIL_NORMAL);
    // A folder that is already set is kept; the default is filled in only when the string is
    // empty.
    if (m_strLocalFolder.IsEmpty()) {
        m_strLocalFolder = PathInFolder(GetProgramFolder(), kFolderName);
    }
    if (m_strCDFolder.IsEmpty()) {
        m_strCDFolder = kFolderName;
    }
    m_strLocalFolder = JoinMaterialPath(m_strLocalFolder, CString(), true);
    m_strCDFolder = JoinMaterialPath(m_strCDFolder, CString(), true);
    NotifySheet();
    m_nInitialized = 1;
    return TRUE;
}

BOOL CViewerTemplatePage::OnSetActive() {
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        TakeThumbnailSize(sheet->m_nThumbWidth, sheet->m_nThumbHeight);
    }
    NotifySheet();
    m_grid.RecalcLayout(false);
    // Read at the first activation, and again while the user has not yet found the samples.
    // The album chosen last is known before the tree is filled, so that it is the one shown.
    if (m_grid.Count() == 0 && LoadTemplateIndex()) {
        LoadAlbumKey(false);
        ResetTree();
    }
    return CViewerPropertyPage::OnSetActive();
}

BOOL CViewerTemplatePage::LoadTemplateIndex() {
    for (;;) {
        // Each try starts from an empty tree, so entries left by a failed read cannot mix with
        // those of the next one.
        m_tree.clear();
        if (LoadIndex()) {
            return TRUE;
        }
        if (AfxMessageBox(
                SJ("サンプルデータが見つかりません。\nゼルナー５のCDをセットしてください。"),
                MB_YESNO) != IDYES) {
            return FALSE;
        }
    }
}

// Works both ways despite its name: true stores the current key, false reads it back. With nothing
// stored the key becomes empty.
void CViewerTemplatePage::LoadAlbumKey(bool write) {
    const CString key = KeyPrefix() + "Album";
    if (write) {
        GetUserProfile().WriteProfileString(kViewerSection, key, m_strLastAlbumKey);
    } else {
        m_strLastAlbumKey = GetUserProfile().GetProfileString(kViewerSection, key, "");
    }
}

void CViewerTemplatePage::LoadAlbum(CAlbumInfo* album) {
    ScanAlbumFolder(JoinMaterialPath(album->m_strText2, album->m_strText3, true));
}

BOOL CViewerTemplatePage::ScanAlbumFolder(const CString& folder) {
    CWaitCursor wait;
    m_grid.ClearItems();
    // The file names are appended to this string directly further down, so it has to end with its
    // separator by then.
    m_strAlbumFolder = JoinMaterialPath(folder, CString(), true);
    std::error_code error;
    // Subfolders are not entered. A folder that cannot be opened sets error instead of throwing,
    // which skips the loop and leaves an empty grid and a FALSE result; an error midway keeps the
    // items found so far.
    std::filesystem::directory_iterator entries(PathToNative(m_strAlbumFolder), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const CString name = PathFromNative(entries->path().filename().string());
        if (!IsSampleDesign(name)) {
            continue;
        }
        struct stat status {};
        if (::stat(entries->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        const CString path = m_strAlbumFolder + name;
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            continue;
        }
        std::unique_ptr<CNewAlbumObj> item = ReadDocumentThumbnail(file);
        file.Close();
        // A design without a readable thumbnail gets no item, so it cannot be chosen on this page.
        if (!item) {
            continue;
        }
        item->m_strPath = path;
        item->m_strFileName = name;
        item->m_strCaption.Empty();
        item->m_nModified = static_cast<LONGLONG>(status.st_mtime);
        item->m_dwFileSize = static_cast<DWORD>(status.st_size);
        item->m_nMetafile = 0;
        m_grid.items.push_back(std::move(item));
    }
    m_grid.scrollPos = 0;
    m_grid.RecalcLayout(true);
    m_grid.Invalidate();
    return m_grid.Count() > 0 ? TRUE : FALSE;
}

void CViewerTemplatePage::NotifySheet() {
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        sheet->EnableOkButton(m_grid.selection.Count());
    }
}

void CViewerTemplatePage::UpdateSelectedPath() {
    const int current = m_grid.selection.current;
    if (current >= 0 && current < m_grid.Count()) {
        m_strCurrentPath = m_grid.Item(current).m_strPath;
    } else {
        m_strCurrentPath.Empty();
    }
}

void CViewerTemplatePage::OnOK() {
    // The sheet stays open in multi-selection or while no item is current.
    if (m_nMultiSelect || m_strCurrentPath.IsEmpty()) {
        return;
    }
    // The album is remembered here, on acceptance; the early return above leaves the stored key as
    // it was.
    LoadAlbumKey(true);
    if (auto* sheet = dynamic_cast<CViewerFileOpenSheet*>(GetSheet())) {
        sheet->m_strResultPath = m_strCurrentPath;
        sheet->EndDialog(IDOK);
    }
}
