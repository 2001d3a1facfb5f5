/*
 * Shows the special folders and the mounted volumes as a tree filled from the disk on demand.
 * Slots 0 and 1 of m_roots are the special folders and the later ones volumes; a slot's index is
 * also the number a folder watch reports to OnVolumeChanged. Child items are made when an item is
 * expanded and deleted when it is collapsed, leaving an expand button. Paths are rebuilt from the
 * item texts. SetSpecialFolders has to run before Build for its two roots to appear, and m_bBusy
 * silences the handlers while the code itself changes the tree.
 */
#include "browser/FolderTree.h"

#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/MessageBox.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Tree items show names; a name the system's code page cannot hold would be another file's
// name once converted back, so such folders are left out.
bool NameFits(const std::string& native, CString& name) {
    name = PathFromNative(native);
    return PathToNative(name) == native;
}

int ImageOf(VolumeKind kind) {
    switch (kind) {
    case VolumeKind::removable:
        return FolderTree::kRemovable;
    case VolumeKind::cdrom:
        return FolderTree::kCdrom;
    case VolumeKind::network:
        return FolderTree::kNetwork;
    case VolumeKind::ramDisk:
        return FolderTree::kRamDisk;
    default:
        return FolderTree::kFixed;
    }
}

// These kinds can change their medium while the root path stays the same, so their serial is
// compared before use.
bool NeedsMediumCheck(VolumeKind kind) {
    return kind == VolumeKind::removable || kind == VolumeKind::cdrom;
}

} // namespace

// "/" and "home" give "/home", "/home" and "a" give "/home/a", and an empty folder gives the bare
// name.
CString JoinFolder(const CString& folder, const CString& name) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// With the error code overload, a missing or unreadable path answers false and throws nothing.
bool IsFolder(const CString& path) {
    std::error_code error;
    return fs::is_directory(PathToNative(path), error);
}

// Stops at the first subfolder found. A folder that cannot be opened counts as having none.
bool HasSubfolders(const CString& path) {
    std::error_code error;
    for (fs::directory_iterator it(PathToNative(path), error), end; !error && it != end;
         it.increment(error)) {
        // A separate error code, so that one entry that cannot be queried does not end the loop.
        std::error_code ignored;
        if (it->is_directory(ignored)) {
            return true;
        }
    }
    return false;
}

FolderTree::FolderTree(CTreeCtrl& tree, CWnd& page, UINT message, VolumeSource& volumes)
    : m_tree(tree), m_page(page), m_message(message), m_volumes(volumes),
      m_watcher(page.GetSafeHwnd(), message) {
    RegisterBrowserResources();
    // The two special slots exist from the start, because SetSpecialFolders writes to them by
    // index.
    m_roots.resize(2);
    // Sends the same message as the folder watcher; kMountTableChanged in place of a slot index
    // tells the two apart.
    m_mounts = std::make_unique<MountTableWatcher>(page.GetSafeHwnd(), message, kMountTableChanged);
}

FolderTree::~FolderTree() {
    StopWatchers();
}

void FolderTree::SetSpecialFolders(const CString& desktop, const CString& documents) {
    m_roots[0].path = desktop;
    m_roots[0].image = kDesktop;
    m_roots[1].path = documents;
    m_roots[1].image = kDocuments;
}

void FolderTree::CreateImageList() {
    m_images.Create(IDB_FOLDER_TREE, 16, 1, RGB(0, 128, 128));
    // Add appends, so the order of these two calls fixes the image indexes that kDesktop and
    // kDocuments have to match.
    m_images.Add(AfxLoadCursor(IDI_TREE_DESKTOP));
    m_images.Add(AfxLoadCursor(IDI_TREE_DOCUMENTS));
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
}

void FolderTree::StopWatchers() {
    m_watcher.Clear();
}

bool FolderTree::Watched(const Root& root) const {
    return root.kind == VolumeKind::fixed || root.kind == VolumeKind::ramDisk;
}

void FolderTree::Build() {
    // The watches carry slot indexes, which are about to be given out anew.
    StopWatchers();
    m_bBusy = true;
    m_tree.DeleteAllItems();
    m_bBusy = false;
    for (Root& root : m_roots) {
        // The old handles died with DeleteAllItems and must not be matched by RootOfItem.
        root.item = nullptr;
        root.present = false;
    }
    // Drops the volumes but keeps the special folders' paths and images.
    m_roots.resize(2);
    for (int i = 0; i < 2; ++i) {
        Root& root = m_roots[static_cast<size_t>(i)];
        if (root.path.IsEmpty() || !IsFolder(root.path)) {
            continue;
        }
        root.present = true;
        const int slash = root.path.ReverseFind('/');
        // Shows the last component, "Desktop" for "/home/user/Desktop"; a path with nothing after
        // its last slash is shown whole.
        const CString text =
            slash >= 0 && slash + 1 < root.path.GetLength() ? root.path.Mid(slash + 1) : root.path;
        root.item = m_tree.InsertItem(text, root.image, root.image);
        UpdateExpandButton(root.item, root.path);
        WatchFolder(root.item, root.path);
    }
    for (const MountedVolume& volume : m_volumes.List()) {
        Root root;
        root.path = volume.root;
        root.kind = volume.kind;
        root.image = ImageOf(volume.kind);
        m_roots.push_back(root);
        AddRootItem(static_cast<int>(m_roots.size()) - 1);
    }
}

void FolderTree::AddRootItem(int index) {
    Root& root = m_roots[static_cast<size_t>(index)];
    root.present = true;
    // The handle is stored before WatchFolder runs, which finds the slot by comparing handles.
    root.item = m_tree.InsertItem(root.path, root.image, root.image);
    if (NeedsMediumCheck(root.kind)) {
        // Remembers the serial as the one to compare with later. The button is set without looking
        // for subfolders, so the root can be expanded even when no medium is in.
        root.hasSerial = m_volumes.ReadSerial(root.path, root.serial);
        AddExpandButton(root.item);
        return;
    }
    UpdateExpandButton(root.item, root.path);
    WatchFolder(root.item, root.path);
}

// The slot itself stays in m_roots: erasing it would shift the later indexes that the watches
// carry. AddRootItem uses it again when the volume returns.
void FolderTree::RemoveRootItem(int index) {
    Root& root = m_roots[static_cast<size_t>(index)];
    if (root.item) {
        m_bBusy = true;
        m_tree.Expand(root.item, TVE_COLLAPSE);
        DeleteChildren(root.item);
        m_tree.DeleteItem(root.item);
        m_bBusy = false;
    }
    root.item = nullptr;
    root.present = false;
}

void FolderTree::WatchFolder(HTREEITEM item, const CString& path) {
    const int index = RootOfItem(item);
    if (index >= 0 && Watched(m_roots[static_cast<size_t>(index)])) {
        // Every folder below a root reports that root's index, so a change deep in the tree
        // refreshes the whole root.
        m_watcher.Watch(path, static_cast<WPARAM>(index));
    }
}

void FolderTree::AddExpandButton(HTREEITEM item) {
    TVITEM tv{};
    tv.mask = TVIF_CHILDREN;
    tv.hItem = item;
    // Claims a child that does not exist yet, which makes the tree draw the button;
    // OnItemExpanding then reads the real ones.
    tv.cChildren = 1;
    m_tree.SetItem(&tv);
}

void FolderTree::DeleteChildren(HTREEITEM item) {
    // The former value is restored at the end, since callers such as CollapseToButton have set the
    // flag themselves and still need it.
    const bool wasBusy = m_bBusy;
    m_bBusy = true;
    for (HTREEITEM child = m_tree.GetChildItem(item); child;) {
        // Fetched before the deletion, after which the child's handle is no longer valid.
        HTREEITEM next = m_tree.GetNextSiblingItem(child);
        m_tree.DeleteItem(child);
        child = next;
    }
    TVITEM tv{};
    tv.mask = TVIF_CHILDREN;
    tv.hItem = item;
    // Takes the button away as well; a caller that wants one sets it again afterwards.
    tv.cChildren = 0;
    m_tree.SetItem(&tv);
    m_bBusy = wasBusy;
}

void FolderTree::UpdateExpandButton(HTREEITEM item, const CString& path) {
    if (HasSubfolders(path)) {
        AddExpandButton(item);
    }
}

// Unlike UpdateExpandButton, this also removes the children and the button once no subfolder is
// left. Existing children are not compared with the disk.
void FolderTree::RefreshExpandButton(HTREEITEM item, const CString& path) {
    if (HasSubfolders(path)) {
        if (!m_tree.GetChildItem(item)) {
            AddExpandButton(item);
        }
    } else {
        DeleteChildren(item);
    }
}

HTREEITEM FolderTree::InsertFolder(HTREEITEM parent, const CString& name, const CString& path) {
    HTREEITEM child = m_tree.InsertItem(name, kFolder, kOpenFolder, parent, TVI_SORT);
    UpdateExpandButton(child, path);
    // Has to follow the insertion, because the root is found by climbing from the new item.
    WatchFolder(child, path);
    return child;
}

// Returns the number of folders inserted; OnItemExpanding refuses to expand on 0.
int FolderTree::FillChildren(HTREEITEM item, const CString& path) {
    std::error_code error;
    fs::directory_iterator it(PathToNative(path), error);
    if (error) {
        // A root that cannot be read keeps its button, so the user can try again once it is ready.
        if (IsRootItem(item)) {
            AddExpandButton(item);
        }
        return 0;
    }
    int inserted = 0;
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        CString name;
        if (!it->is_directory(ignored) || !NameFits(it->path().filename().string(), name)) {
            continue;
        }
        InsertFolder(item, name, JoinFolder(path, name));
        ++inserted;
    }
    return inserted;
}

void FolderTree::CollapseToButton(HTREEITEM rootItem) {
    m_bBusy = true;
    m_tree.Expand(rootItem, TVE_COLLAPSE);
    DeleteChildren(rootItem);
    AddExpandButton(rootItem);
    m_bBusy = false;
}

LRESULT FolderTree::OnItemExpanding(NMTREEVIEW* nm) {
    HTREEITEM item = nm->itemNew.hItem;
    if (m_bBusy) {
        return 0;
    }
    const CString path = GetItemPath(item);
    // Asked before the folder test, because the same path may exist on a different medium. On a
    // change the whole root is collapsed, as its other items are out of date too.
    if (!IsMediumUnchanged(path)) {
        const int index = RootOfItem(item);
        if (index >= 0) {
            CollapseToButton(m_roots[static_cast<size_t>(index)].item);
        }
        return TRUE;
    }
    // The folder has vanished since it was shown, so its item goes and the expansion is refused.
    if (!IsFolder(path)) {
        m_bBusy = true;
        m_tree.DeleteItem(item);
        m_bBusy = false;
        return TRUE;
    }
    if (nm->action & TVE_EXPAND) {
        // Children are read anew at each expansion, so nothing from an earlier reading is shown
        // twice.
        DeleteChildren(item);
        return FillChildren(item, path) == 0 ? TRUE : FALSE;
    }
    DeleteChildren(item);
    // DeleteChildren has removed the button. A root gets it back in any case, another folder only
    // if it still has subfolders.
    if (IsRootItem(item)) {
        AddExpandButton(item);
    } else {
        UpdateExpandButton(item, path);
    }
    return 0;
}

// The guard works once: it is cleared whatever the outcome. While it is set, a selection change
// made neither by mouse nor by keyboard is refused.
LRESULT FolderTree::OnSelChanging(NMTREEVIEW* nm) {
    const bool armed = m_bGuard;
    m_bGuard = false;
    return armed && nm->action != TVC_BYMOUSE && nm->action != TVC_BYKEYBOARD;
}

void FolderTree::OnSelChanged(NMTREEVIEW* nm) {
    if (m_bBusy || !nm->itemNew.hItem) {
        return;
    }
    HTREEITEM item = nm->itemNew.hItem;
    const CString path = GetItemPath(item);
    // Goes round again only when the user chooses to retry; the other paths return.
    for (;;) {
        if (IsMediumUnchanged(path)) {
            if (!IsFolder(path)) {
                m_bBusy = true;
                m_tree.DeleteItem(item);
                m_bBusy = false;
                return;
            }
            // An open item with children is left as it is; otherwise the button is brought up to
            // date with the disk.
            if (!(m_tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) ||
                !m_tree.GetChildItem(item)) {
                RefreshExpandButton(item, path);
            }
            // The callback is optional.
            if (showFolders) {
                showFolders({path});
            }
            return;
        }
        const int index = RootOfItem(item);
        if (index < 0) {
            return;
        }
        const Root& root = m_roots[static_cast<size_t>(index)];
        if (NeedsMediumCheck(root.kind)) {
            CString text;
            text.Format(SJ("%s にｱｸｾｽできません。 \n\nﾃﾞﾊﾞｲｽの準備ができていません。"),
                        root.path.c_str());
            if (m_page.MessageBox(text, root.path, MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY) {
                continue;
            }
        }
        CollapseToButton(root.item);
        return;
    }
}

bool FolderTree::IsMediumUnchanged(const CString& path) {
    const int index = RootOfPath(path);
    // RootOfPath answers -1 or an index from 2 on, so a path below no present volume counts as
    // unchanged.
    if (index < 2) {
        return true;
    }
    Root& root = m_roots[static_cast<size_t>(index)];
    if (!NeedsMediumCheck(root.kind)) {
        return true;
    }
    CString serial;
    if (!m_volumes.ReadSerial(root.path, serial)) {
        // With the serial forgotten, the next readable medium is accepted whichever it is, so a
        // retry after inserting one succeeds.
        root.hasSerial = false;
        return false;
    }
    // The new serial is stored even when it differs, so a change is reported once: with "A1" kept
    // and "B2" read the answer is false, and the next call with "B2" gives true.
    const bool same = !root.hasSerial || root.serial == serial;
    root.hasSerial = true;
    root.serial = serial;
    return same;
}

void FolderTree::OnVolumeChanged(WPARAM index) {
    if (index == kMountTableChanged) {
        const std::vector<MountedVolume> now = m_volumes.List();
        // Handles the known volumes whose state differs from the slot's, each through a call with
        // its own index, which adds or removes the item.
        for (size_t i = 2; i < m_roots.size(); ++i) {
            const bool present = std::any_of(now.begin(), now.end(), [&](const MountedVolume& v) {
                return v.root == m_roots[i].path;
            });
            if (present != m_roots[i].present) {
                OnVolumeChanged(i);
            }
        }
        for (const MountedVolume& volume : now) {
            // A volume without a slot is appended, which leaves the existing indexes valid.
            if (RootIndexOf(volume.root) < 0) {
                Root root;
                root.path = volume.root;
                root.kind = volume.kind;
                root.image = ImageOf(volume.kind);
                m_roots.push_back(root);
                AddRootItem(static_cast<int>(m_roots.size()) - 1);
            }
        }
        return;
    }
    // A number left over from a longer list, as before a rebuild with fewer volumes, is ignored.
    if (index >= m_roots.size()) {
        return;
    }
    Root& root = m_roots[index];
    bool present = true;
    if (index >= 2) {
        const std::vector<MountedVolume> now = m_volumes.List();
        present = std::any_of(now.begin(), now.end(),
                              [&](const MountedVolume& v) { return v.root == root.path; });
    }
    // A returning volume gets its item again in the old slot. A special folder without an item
    // waits for the next Build.
    if (!root.item) {
        if (present && index >= 2) {
            AddRootItem(static_cast<int>(index));
        }
        return;
    }
    if (!present) {
        RemoveRootItem(static_cast<int>(index));
        return;
    }
    if (IsMediumUnchanged(root.path)) {
        RefreshSubtree(root.item, root.path);
    } else {
        CollapseToButton(root.item);
    }
}

void FolderTree::RefreshSubtree(HTREEITEM item, const CString& path) {
    const bool expanded = (m_tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    if (!expanded || !m_tree.GetChildItem(item)) {
        // Only below the root may the button disappear; a root can gain one here but does not lose
        // it.
        if (!IsRootItem(item)) {
            RefreshExpandButton(item, path);
            m_tree.Expand(item, TVE_COLLAPSE);
        } else {
            UpdateExpandButton(item, path);
        }
        return;
    }
    // An open item is merged, not refilled: vanished folders go first, new ones are added, and the
    // rest keep their open state and selection.
    m_bBusy = true;
    for (HTREEITEM child = m_tree.GetChildItem(item); child;) {
        HTREEITEM next = m_tree.GetNextSiblingItem(child);
        if (!IsFolder(JoinFolder(path, m_tree.GetItemText(child)))) {
            m_tree.DeleteItem(child);
        }
        child = next;
    }
    m_bBusy = false;
    std::error_code error;
    for (fs::directory_iterator it(PathToNative(path), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        CString name;
        if (it->is_directory(ignored) && NameFits(it->path().filename().string(), name) &&
            !FindChild(item, name)) {
            InsertFolder(item, name, JoinFolder(path, name));
        }
    }
    // Newly inserted children are still closed, so for them the recursion ends after the button.
    for (HTREEITEM child = m_tree.GetChildItem(item); child;
         child = m_tree.GetNextSiblingItem(child)) {
        RefreshSubtree(child, JoinFolder(path, m_tree.GetItemText(child)));
    }
}

HTREEITEM FolderTree::FindChild(HTREEITEM parent, const CString& text) const {
    for (HTREEITEM child = m_tree.GetChildItem(parent); child;
         child = m_tree.GetNextSiblingItem(child)) {
        if (m_tree.GetItemText(child) == text) {
            return child;
        }
    }
    return nullptr;
}

bool FolderTree::IsRootItem(HTREEITEM item) const {
    return item && !m_tree.GetParentItem(item);
}

// Climbs to the top item and looks for its handle among the slots; -1 for null or for an item no
// slot holds.
int FolderTree::RootOfItem(HTREEITEM item) const {
    while (item && m_tree.GetParentItem(item)) {
        item = m_tree.GetParentItem(item);
    }
    for (size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].item && m_roots[i].item == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FolderTree::RootOfPath(const CString& path) const {
    int best = -1;
    int bestLength = -1;
    for (size_t i = 2; i < m_roots.size(); ++i) {
        const CString& root = m_roots[i].path;
        // A prefix counts only at a component boundary: "/media/usb" holds "/media/usb/a" but not
        // "/media/usb2". "/" ends in the separator itself and is exempt from that test. Of several
        // matches the longest wins.
        const bool inside = path == root || (path.Left(root.GetLength()) == root &&
                                             (root == "/" || path[root.GetLength()] == '/'));
        if (m_roots[i].present && inside && root.GetLength() > bestLength) {
            best = static_cast<int>(i);
            bestLength = root.GetLength();
        }
    }
    return best;
}

// Also finds a slot whose volume is absent, so that a returning volume is not appended a second
// time.
int FolderTree::RootIndexOf(const CString& root) const {
    for (size_t i = 2; i < m_roots.size(); ++i) {
        if (m_roots[i].path == root) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HTREEITEM FolderTree::FindRootItem(const CString& root) const {
    const int index = RootIndexOf(root);
    return index >= 0 && m_roots[static_cast<size_t>(index)].present
               ? m_roots[static_cast<size_t>(index)].item
               : nullptr;
}

CString FolderTree::GetItemPath(HTREEITEM item) const {
    std::vector<HTREEITEM> chain;
    for (HTREEITEM i = item; i; i = m_tree.GetParentItem(i)) {
        chain.push_back(i);
    }
    if (chain.empty()) {
        return {};
    }
    const int index = RootOfItem(item);
    // The top item's text may be just the last component, so the slot's path replaces it: "a"
    // below "Desktop" becomes "/home/user/Desktop/a".
    CString path =
        index >= 0 ? m_roots[static_cast<size_t>(index)].path : m_tree.GetItemText(chain.back());
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        path = JoinFolder(path, m_tree.GetItemText(*it));
    }
    return path;
}

bool FolderTree::SelectPath(const CString& path, bool select) {
    const int index = RootOfPath(path);
    if (index < 0) {
        return false;
    }
    const Root& root = m_roots[static_cast<size_t>(index)];
    HTREEITEM item = root.item;
    // For the root "/media/usb" and the path "/media/usb/pics/a" the rest is "/pics/a"; the loop
    // drops each leading slash and then takes "pics" and "a".
    CString rest = path.Mid(root.path.GetLength());
    while (!rest.IsEmpty()) {
        if (rest[0] == '/') {
            rest = rest.Mid(1);
            continue;
        }
        const int slash = rest.Find('/');
        const CString component = slash < 0 ? rest : rest.Left(slash);
        rest = slash < 0 ? CString() : rest.Mid(slash);
        // Children exist only below an expanded item, so each level is opened before FindChild
        // searches it. On failure the levels already opened stay open.
        m_tree.Expand(item, TVE_EXPAND);
        item = FindChild(item, component);
        if (!item) {
            return false;
        }
    }
    m_tree.Expand(item, TVE_EXPAND);
    if (select) {
        m_tree.SelectItem(item);
    } else {
        // Without selection the item just expanded is toggled closed again, so its path has been
        // opened but the item itself has not.
        m_tree.Expand(item, TVE_TOGGLE);
    }
    return true;
}
