/*
 * Drives an album tree and the thumbnail grid beside it. Choosing a tree item builds a
 * comma-separated key, which SelectAlbum looks up in m_tree; the album found becomes
 * m_pCurrentAlbum and its package fills the grid. OK, the preview and GetSelectedDib all go
 * through FindPicture, which tries a known path first and then the CDs, asking for a disc when
 * needed. Tree items exist only for opened groups, so the handlers delete and insert children as
 * groups open and close, with m_nRebuilding silencing the selection messages this causes.
 * m_pCurrentAlbum points into m_tree and must be cleared before the tree is.
 */
#include "browser/ViewerAlbumPage.h"

#include "browser/BrowserSheetLayout.h"
#include "browser/MaterialPicture.h"
#include "browser/ThumbnailPackage.h"
#include "browser/ViewerSheet.h"
#include "images/DIB.h"
#include "images/WMF.h"
#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WaitCursor.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"
#include "resources/ShellIds.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CViewerAlbumPage, CViewerGridPage)

BEGIN_MESSAGE_MAP(CViewerAlbumPage, CViewerGridPage)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_COMMAND(IDC_ALBUM_PREVIEW, OnPreviewCommand)
ON_NOTIFY(TVN_SELCHANGING, IDC_ALBUM_TREE, OnTreeSelChanging)
ON_NOTIFY(TVN_SELCHANGED, IDC_ALBUM_TREE, OnTreeSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDING, IDC_ALBUM_TREE, OnTreeItemExpanding)
ON_NOTIFY(NM_SETFOCUS, IDC_ALBUM_TREE, OnTreeSetFocus)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewerSection = "Viewer";
// The tree's pictures: a group closed and open, an album listed and chosen.
constexpr int kGroupImage = 7;
constexpr int kGroupOpenImage = 8;
constexpr int kAlbumImage = 9;
constexpr int kAlbumChosenImage = 10;

bool FileExists(const CString& path) {
    // The error_code overload answers false for a drive or path that cannot be read, where the
    // other one would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(PathToNative(path), error);
}

// The key split at its first two commas.
void SplitKey(const CString& key, CString& group, CString& subgroup, CString& title) {
    // "A,B,C,D" gives "A", "B" and "C,D"; a key without commas is all group, and the other two
    // come back empty.
    const int first = key.Find(',');
    group = first < 0 ? key : key.Left(first);
    subgroup.Empty();
    title.Empty();
    if (first >= 0) {
        const int second = key.Find(',', first + 1);
        subgroup = second < 0 ? key.Mid(first + 1) : key.Mid(first + 1, second - first - 1);
        title = second < 0 ? CString() : key.Mid(second + 1);
    }
}

} // namespace

CViewerAlbumPage::CViewerAlbumPage() : CViewerAlbumPage(IDD_VIEWER_ALBUM) {}

CViewerAlbumPage::CViewerAlbumPage(UINT nIDTemplate) : CViewerGridPage(nIDTemplate) {
    RegisterBrowserResources();
    // Named in the messages that ask for a CD.
    m_strTitle.LoadString(IDS_APP_TITLE);
}

CViewerAlbumPage::~CViewerAlbumPage() = default;

CTreeCtrl* CViewerAlbumPage::Tree() const {
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_ALBUM_TREE));
}

// A source set through m_pVolumes is borrowed: the page does not delete it.
VolumeSource& CViewerAlbumPage::Volumes() {
    return m_pVolumes ? *m_pVolumes : m_systemVolumes;
}

// The order matters: the thumbnail size is set before the grid is created, and the last album's
// key and the index are read before ResetTree, which needs both to fill the tree and select an
// album.
BOOL CViewerAlbumPage::OnInitDialog() {
    CViewerGridPage::OnInitDialog();
    int width = 0;
    int height = 0;
    GetSheetThumbnailSize(width, height);
    if (width > 0) {
        m_grid.SetThumbnailSize(width, height);
    }
    m_nKind = GetSheetKind();
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        m_nMultiSelect = sheet->m_nMultiSelect;
    }
    m_grid.Create(this, IDC_THUMB_AREA, ScrollBar());
    // Run by the splitter when the panes change; a forced layout also repaints the grid.
    m_splitter.relayout = [this](bool force) {
        m_grid.RecalcLayout(force);
        if (force) {
            m_grid.Invalidate();
        }
    };
    CString prefix = "Album";
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        prefix = sheet->GetKeyPrefix() + "Album";
    }
    m_splitter.Attach(Tree(), GetDlgItem(IDC_SPLITTER), &m_grid.Area(), ScrollBar(), prefix);
    LoadAlbumKey(false);
    m_images.Create(IDB_FOLDER_TREE, 16, 1, RGB(0, 128, 128));
    Tree()->SetImageList(&m_images, TVSIL_NORMAL);
    for (CString* folder : {&m_strLocalFolder, &m_strCDFolder}) {
        if (!folder->IsEmpty()) {
            *folder = JoinMaterialPath(*folder, CString(), true);
        }
    }
    LoadIndex();
    ResetTree();
    NotifySheet();
    // Set last, so that an earlier OnSize leaves the splitter alone.
    m_nInitialized = 1;
    return TRUE;
}

void CViewerAlbumPage::OnDestroy() {
    // Cleared before m_tree, which owns the album it points to.
    m_pCurrentAlbum = nullptr;
    m_grid.ReleasePreview();
    m_tree.clear();
    m_nTopCount = 0;
    m_grid.ClearItems();
    m_splitter.SavePosition();
    CViewerGridPage::OnDestroy();
}

// Each kind of sheet remembers its own last album. For any other kind nothing is read or written,
// so the key stays as it was.
void CViewerAlbumPage::LoadAlbumKey(bool write) {
    const char* name = nullptr;
    switch (m_nKind) {
    case CViewerSheet::kIllust:
        name = "Illust_Album";
        break;
    case CViewerSheet::kBackground:
        name = "bg_Album";
        break;
    case CViewerSheet::kFrame:
        name = "Frame";
        break;
    case CViewerSheet::kStamp:
        name = "Stamp";
        break;
    default:
        return;
    }
    if (write) {
        GetUserProfile().WriteProfileString(kViewerSection, name, m_strLastAlbumKey);
    } else {
        m_strLastAlbumKey = GetUserProfile().GetProfileString(kViewerSection, name, "");
    }
}

// The first index that can be read wins, and the rest are not merged in. The CDs are looked at
// only when the local folder is unset or its index cannot be read.
BOOL CViewerAlbumPage::LoadIndex() {
    if (!m_strLocalFolder.IsEmpty() && ReadIndexFile(m_strLocalFolder, m_strIndexName, m_tree)) {
        m_nTopCount = static_cast<int>(m_tree.size());
        return TRUE;
    }
    for (const CString& folder : CdCandidates(Volumes(), m_strCDFolder)) {
        if (ReadIndexFile(JoinMaterialPath(folder, CString(), true), m_strIndexName, m_tree)) {
            m_nTopCount = static_cast<int>(m_tree.size());
            return TRUE;
        }
    }
    return FALSE;
}

// Rebuilds the controls from m_tree without reading the index again. The preview is left first,
// which also enables the tree.
void CViewerAlbumPage::ResetTree() {
    m_grid.ClearItems();
    LeavePreview();
    CTreeCtrl* tree = Tree();
    // Deleting items can move the selection; the flag keeps OnTreeSelChanged from loading an album
    // for each step.
    m_nRebuilding = 1;
    tree->DeleteAllItems();
    m_nRebuilding = 0;
    // Armed for the selection the tree makes by itself on getting the focus; RestoreLastAlbum
    // disarms it before choosing on purpose.
    m_nSelectionGuard = 1;
    FillTree();
    RestoreLastAlbum();
    m_grid.Invalidate();
}

void CViewerAlbumPage::InsertNode(const CAlbumInfo& node, HTREEITEM parent) {
    CTreeCtrl* tree = Tree();
    if (node.GetChildCount() > 0) {
        HTREEITEM item = tree->InsertItem(node.m_strName, kGroupImage, kGroupOpenImage, parent);
        // An empty child gives the group its expand button until it is opened.
        tree->InsertItem("", item);
    } else {
        tree->InsertItem(node.m_strName, kAlbumImage, kAlbumChosenImage, parent);
    }
}

void CViewerAlbumPage::FillTree() {
    CTreeCtrl* tree = Tree();
    for (const auto& node : m_tree) {
        InsertNode(*node, TVI_ROOT);
    }
    // The first group opens, unless an album stands before it.
    HTREEITEM first = tree->GetRootItem();
    if (first && tree->ItemHasChildren(first)) {
        tree->Expand(first, TVE_EXPAND);
    }
}

// Walks from the item up to the root, putting each parent in front: for C under B under A the key
// grows from "C" to "B,C" to "A,B,C".
CString CViewerAlbumPage::GetItemKey(HTREEITEM item) const {
    CTreeCtrl* tree = Tree();
    CString key;
    for (HTREEITEM at = item; at; at = tree->GetParentItem(at)) {
        key = at == item ? tree->GetItemText(at) : tree->GetItemText(at) + "," + key;
    }
    return key;
}

// Children are made anew at each opening and dropped at each closing. A closed group keeps one
// empty child, as in InsertNode, so that its expand button stays.
void CViewerAlbumPage::OnTreeItemExpanding(NMHDR* nm, LRESULT* result) {
    auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    *result = 0;
    CTreeCtrl* tree = Tree();
    HTREEITEM item = tv->itemNew.hItem;
    // Removing a selected child moves the selection, which must not load another album here.
    m_nRebuilding = 1;
    while (HTREEITEM child = tree->GetChildItem(item)) {
        tree->DeleteItem(child);
    }
    m_nRebuilding = 0;
    if ((tv->action & TVE_EXPAND) == 0) {
        tree->InsertItem("", item);
        return;
    }
    CString group;
    CString subgroup;
    CString title;
    const CString key = GetItemKey(item);
    SplitKey(key, group, subgroup, title);
    // Only the group part is looked up, even for a subgroup; the comma in the key then tells which
    // of the two levels is opening.
    CAlbumInfo* node = FindAlbumByKey(m_tree, group);
    if (!node || node->GetChildCount() == 0) {
        return;
    }
    if (key.Find(',') >= 0) {
        CAlbumInfo* sub = node->FindChild(subgroup);
        for (int i = 0; sub && i < sub->GetChildCount(); ++i) {
            // Third-level items go in directly as albums, without a placeholder, so the tree ends
            // at group, subgroup, title.
            tree->InsertItem(sub->GetChild(i)->m_strName, kAlbumImage, kAlbumChosenImage, item);
        }
        return;
    }
    for (int i = 0; i < node->GetChildCount(); ++i) {
        InsertNode(*node->GetChild(i), item);
    }
}

void CViewerAlbumPage::OnTreeSelChanging(NMHDR* nm, LRESULT* result) {
    const auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    // The guard works once: the first change after it is armed uses it up, whatever the cause. A
    // nonzero result refuses the change, and only one made by neither mouse nor keyboard is
    // refused.
    const bool armed = m_nSelectionGuard != 0;
    m_nSelectionGuard = 0;
    *result = armed && tv->action != TVC_BYMOUSE && tv->action != TVC_BYKEYBOARD;
}

void CViewerAlbumPage::OnTreeSelChanged(NMHDR* nm, LRESULT* result) {
    *result = 0;
    if (m_nRebuilding) {
        return;
    }
    const auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    if (!tv->itemNew.hItem) {
        return;
    }
    const CString key = GetItemKey(tv->itemNew.hItem);
    if (!key.IsEmpty()) {
        // Kept in memory only; OnOK is what writes it to the profile.
        m_strLastAlbumKey = key;
        SelectAlbum(key);
    }
}

void CViewerAlbumPage::OnTreeSetFocus(NMHDR*, LRESULT* result) {
    // The wheel keeps reaching the page: the tree never keeps the focus.
    if (CScrollBar* bar = ScrollBar()) {
        bar->SetFocus();
    }
    *result = 0;
}

void CViewerAlbumPage::SelectAlbum(const CString& key) {
    if (m_nRebuilding) {
        return;
    }
    m_pCurrentAlbum = nullptr;
    CAlbumInfo* node = FindAlbumByKey(m_tree, key);
    if (!node) {
        return;
    }
    // Set before LoadAlbum, because CdAlbumFolder and ReadThumbnailPackage take the CD folder and
    // disc number from the current album.
    m_pCurrentAlbum = node;
    LeavePreview();
    LoadAlbum(node);
    NotifySheet();
    m_grid.Invalidate();
}

// Follows the saved key down the tree as far as it still matches. With "A,B,C" saved and C gone
// from the index, B is selected; if A is gone too, the first item is. The selection then loads the
// album through OnTreeSelChanged.
void CViewerAlbumPage::RestoreLastAlbum() {
    CTreeCtrl* tree = Tree();
    HTREEITEM root = tree->GetRootItem();
    if (!root) {
        return;
    }
    // The tree's own choice of an item when it gets the focus is refused by the guard; the
    // album chosen here is chosen on purpose.
    tree->SetFocus();
    m_nSelectionGuard = 0;
    if (m_strLastAlbumKey.IsEmpty()) {
        tree->SelectItem(root);
        return;
    }
    std::vector<CString> parts;
    // Splits at every comma, so there is at least one part and parts[0] below is valid.
    for (int start = 0;;) {
        const int comma = m_strLastAlbumKey.Find(',', start);
        parts.push_back(comma < 0 ? m_strLastAlbumKey.Mid(start)
                                  : m_strLastAlbumKey.Mid(start, comma - start));
        if (comma < 0) {
            break;
        }
        start = comma + 1;
    }
    HTREEITEM match = nullptr;
    for (HTREEITEM item = root; item; item = tree->GetNextSiblingItem(item)) {
        if (tree->GetItemText(item) != parts[0]) {
            // Other groups are closed, including the one FillTree opened. Of several items with
            // the same name, the first is taken.
            tree->Expand(item, TVE_COLLAPSE);
        } else if (!match) {
            match = item;
        }
    }
    if (!match) {
        tree->SelectItem(root);
        return;
    }
    if (parts.size() == 1) {
        tree->SelectItem(match);
        return;
    }
    // The children are created by OnTreeItemExpanding, so a group must be opened before its items
    // can be searched.
    tree->Expand(match, TVE_EXPAND);
    for (size_t part = 1; part < parts.size(); ++part) {
        HTREEITEM next = nullptr;
        for (HTREEITEM child = tree->GetChildItem(match); child;
             child = tree->GetNextSiblingItem(child)) {
            if (tree->GetItemText(child) == parts[part]) {
                next = child;
                break;
            }
        }
        if (!next) {
            break;
        }
        match = next;
        tree->Expand(match, TVE_EXPAND);
    }
    tree->SelectItem(match);
}

CString CViewerAlbumPage::CdAlbumFolder() const {
    // Without a current album this is the CD's material folder itself.
    return JoinMaterialPath(m_strCDFolder, m_pCurrentAlbum ? m_pCurrentAlbum->m_strText3 : "",
                            true);
}

void CViewerAlbumPage::LoadAlbum(CAlbumInfo* album) {
    m_grid.ClearItems();
    // Only an album with a disc number may ask for a CD. Any other is read from its own folder,
    // and a package that does not open leaves the grid empty without a message.
    if (album->m_nDisc > 0) {
        LoadDiscAlbum(album);
    } else if (!album->m_strText2.IsEmpty() || !album->m_strText3.IsEmpty()) {
        const CString folder = JoinMaterialPath(album->m_strText2, album->m_strText3, true);
        CFile file;
        if (file.Open(folder + kPackageName, CFile::modeRead | CFile::shareDenyWrite)) {
            ReadThumbnailPackage(file, folder);
        }
    }
    m_grid.RecalcLayout(true);
}

BOOL CViewerAlbumPage::LoadDiscAlbum(CAlbumInfo* album) {
    // Success means that the package file opened. One that opens but holds damaged data still ends
    // the search, with whatever entries could be read.
    auto open = [this](const CString& folder) {
        CFile file;
        if (!file.Open(folder + kPackageName, CFile::modeRead | CFile::shareDenyWrite)) {
            return false;
        }
        ReadThumbnailPackage(file, folder);
        return true;
    };
    if (open(JoinMaterialPath(album->m_strText2, album->m_strText3, true))) {
        return TRUE;
    }
    for (;;) {
        // Listed again on each round, since the user may have changed the disc while the message
        // was up.
        const std::vector<CString> folders = CdCandidates(Volumes(), CdAlbumFolder());
        if (folders.empty()) {
            // No CD-ROM is mounted: there is no disc to ask for.
            return FALSE;
        }
        for (const CString& folder : folders) {
            if (open(folder)) {
                return TRUE;
            }
        }
        if (AfxMessageBox(m_strTitle + SJ(" のCDをセットしてください。"), MB_YESNO) != IDYES) {
            return FALSE;
        }
    }
}

BOOL CViewerAlbumPage::ReadThumbnailPackage(CFile& file, const CString& folder) {
    // An album without a disc number counts as 128. The number is stored from bit 8 of m_nFlags
    // up, so disc 3 gives 0x300 and 128 gives 0x8000.
    const int disc =
        m_pCurrentAlbum && m_pCurrentAlbum->m_nDisc > 0 ? m_pCurrentAlbum->m_nDisc : 128;
    const CString cdFolder = CdAlbumFolder();
    // The leading :: picks the free function; without it the member would call itself. The sink
    // runs before the call returns, so capturing locals by reference holds.
    return ::ReadThumbnailPackage(file, [&](const CString& name, HGLOBAL dib) {
        auto item = std::make_unique<CAlbumObj>();
        if (!item->SetThumbnailDib(dib)) {
            // Refusing leaves the block with the reader, which frees it; once true is returned, it
            // is no longer the reader's to free.
            return false;
        }
        // The path beside the package; the picture itself may be missing there, which is why
        // FindPicture goes on to the CDs.
        item->m_strPath = JoinMaterialPath(folder, name, false);
        item->m_strFileName = name;
        item->m_strFolder = cdFolder;
        item->m_nMetafile = IsMetafilePath(name) ? 1 : 0;
        item->m_nFlags = (disc & 0xFFFF) << 8;
        m_grid.items.push_back(std::move(item));
        return true;
    });
}

void CViewerAlbumPage::UpdateSelectedPath() {
    auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet());
    const int current = m_grid.selection.current;
    if (current >= 0 && current < m_grid.Count()) {
        m_strCurrentPath = m_grid.Item(current).m_strPath;
        if (sheet) {
            sheet->m_nResult = CViewerSheet::kResultFile;
        }
    } else {
        m_strCurrentPath.Empty();
        if (sheet) {
            sheet->m_nResult = CViewerSheet::kResultNone;
        }
    }
}

BOOL CViewerAlbumPage::OnSetActive() {
    TakeSheetSettings();
    NotifySheet();
    m_grid.RecalcLayout(false);
    return CViewerGridPage::OnSetActive();
}

bool CViewerAlbumPage::FindPicture(const CAlbumObj& item, const CString& first,
                                   const std::function<bool(const CString&)>& accept,
                                   CString& found) {
    // accept may do more than test: for the preview and GetSelectedDib it loads the picture, so it
    // is called until it first succeeds and not again. found is written only on success.
    if (!first.IsEmpty() && accept(first)) {
        found = first;
        return true;
    }
    const CString relative = JoinMaterialPath(CdAlbumFolder(), item.m_strFileName, false);
    for (;;) {
        // A new list each round picks up a disc inserted meanwhile. The loop ends with a match,
        // with no candidates at all, or when the user answers anything but Yes.
        const std::vector<CString> candidates = CdCandidates(Volumes(), relative);
        if (candidates.empty()) {
            return false;
        }
        for (const CString& candidate : candidates) {
            if (accept(candidate)) {
                found = candidate;
                return true;
            }
        }
        const int disc = m_pCurrentAlbum ? m_pCurrentAlbum->m_nDisc : 0;
        CString message;
        if (disc == 0) {
            message.Format(SJ("%sのCDをセットしてください。"), m_strTitle.c_str());
        } else {
            message.Format(SJ("%sのDisc%dをセットしてください。"), m_strTitle.c_str(), disc);
        }
        if (AfxMessageBox(message, MB_YESNO) != IDYES) {
            return false;
        }
    }
}

void CViewerAlbumPage::OnOK() {
    // With multi-selection, OK does nothing here and the sheet stays open.
    if (m_nMultiSelect) {
        return;
    }
    const int current = m_grid.selection.current;
    if (current < 0 || current >= m_grid.Count()) {
        return;
    }
    const CAlbumObj& item = m_grid.Item(current);
    CString found;
    // The sheet is given only a path whose file was there a moment ago; if the user gives up the
    // search, the dialog stays open.
    if (!FindPicture(item, m_strCurrentPath, FileExists, found)) {
        return;
    }
    m_strCurrentPath = found;
    // The album is remembered only when a picture is accepted, not when the sheet is cancelled.
    LoadAlbumKey(true);
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        sheet->m_strResultPath = found;
        sheet->m_nItemFlag = (item.m_nFlags >> 16) & 0xFF;
        sheet->m_nResult = CViewerSheet::kResultFile;
        sheet->EndDialog(IDOK);
    }
}

CDIB* CViewerAlbumPage::GetSelectedDib(int& itemValue) {
    itemValue = 0;
    const int current = m_grid.selection.current;
    if (current < 0 || current >= m_grid.Count()) {
        return nullptr;
    }
    std::unique_ptr<CDIB> picture;
    CString found;
    FindPicture(
        m_grid.Item(current), m_strCurrentPath,
        [&picture](const CString& path) { return (picture = LoadPicture(path)) != nullptr; },
        found);
    return picture.release();
}

void CViewerAlbumPage::LeavePreview() {
    m_grid.LeavePreview();
    // Undoes the disabling in TogglePreview; the tree control may not exist.
    if (CTreeCtrl* tree = Tree()) {
        tree->EnableWindow(TRUE);
    }
}

void CViewerAlbumPage::TogglePreview() {
    // A given preview item goes before the current one. If a preview is already open, or there is
    // no valid item, the call closes the preview instead.
    const int index = m_grid.previewIndex >= 0 ? m_grid.previewIndex : m_grid.selection.current;
    if (m_grid.InPreview() || index < 0 || index >= m_grid.Count()) {
        LeavePreview();
    } else {
        const CAlbumObj& item = m_grid.Item(index);
        CString found;
        if (FindPicture(
                item, item.m_strPath, [this](const CString& path) { return LoadPreview(path); },
                found)) {
            // While the picture is enlarged, the album under it cannot be changed from the tree.
            Tree()->EnableWindow(FALSE);
        } else {
            LeavePreview();
        }
    }
    NotifySheet();
    m_grid.Area().Invalidate(TRUE);
}

void CViewerAlbumPage::OnPreviewCommand() {
    // Drops any earlier preview item, so that the command enlarges the current selection.
    m_grid.previewIndex = -1;
    TogglePreview();
}

BOOL CViewerAlbumPage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    // The drag test keeps the sizing cursor when the pointer runs ahead of the bar.
    if (m_splitter.Over(p) || m_splitter.IsDragging()) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CViewerGridPage::OnSetCursor(pWnd, nHitTest, message);
}

void CViewerAlbumPage::OnLButtonDown(UINT, CPoint point) {
    if (m_splitter.Over(point)) {
        m_splitter.BeginDrag(this, point);
    }
}

void CViewerAlbumPage::OnMouseMove(UINT, CPoint point) {
    m_splitter.Drag(point);
}

void CViewerAlbumPage::OnLButtonUp(UINT, CPoint) {
    if (m_splitter.EndDrag()) {
        Invalidate();
    }
}

void CViewerAlbumPage::OnCaptureChanged(CWnd* pWnd) {
    // The capture can be taken away without a button-up message, so a drag must also be able to
    // end here.
    m_splitter.LostMouse();
    CViewerGridPage::OnCaptureChanged(pWnd);
}

void CViewerAlbumPage::OnSize(UINT nType, int cx, int cy) {
    CViewerGridPage::OnSize(nType, cx, cy);
    // Size messages can arrive while the dialog is still being set up, before the splitter has its
    // windows.
    if (m_nInitialized) {
        m_splitter.OnSize(this);
    }
}
